/*
 * Checks EncodePNG by decoding its output with a separate decoder, and PictureFromRGBA against
 * bytes worked out by hand. Generated pictures are encoded with several thread counts, so that
 * whole and banded packing both have to give back the same pixels. Another test fixes the bands
 * and varies only the number of packers, where the files themselves must be equal. The refusal
 * tests expect an empty result for sizes that do not fit their buffer.
 */
#include "engine/image/png.h"

#include <cstring>
#include <random>

#include "engine/image/png_reader.h"
#include "engine/platform/log.h"
#include "gtest/gtest.h"

namespace engine {
namespace {

enum class PixelFill { Noise, Flat, Gradient };

Picture MakePicture(int width, int height, PixelFill fill) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.rgb.resize(static_cast<std::size_t>(width) * height * 3);
  // Seeded from the size alone, so a case gets the same noise on every run and a failure can be
  // repeated.
  std::mt19937 random(static_cast<unsigned>(width * 7919 + height));
  for (std::size_t i = 0; i < picture.rgb.size(); ++i) {
    // i counts bytes, three to a pixel. With width 4, i = 17 is pixel 5, so x = 1, y = 1 and
    // channel 17 % 3 = 2.
    const std::size_t pixel = i / 3, x = pixel % width, y = pixel / width;
    switch (fill) {
      case PixelFill::Noise:
        picture.rgb[i] = static_cast<std::uint8_t>(random());
        break;
      case PixelFill::Flat:
        picture.rgb[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 200 : 17);
        break;
      // Wraps around, so row-to-row and pixel-to-pixel differences overflow a byte.
      case PixelFill::Gradient:
        picture.rgb[i] = static_cast<std::uint8_t>(x * 37 + y * 91 + i % 3 * 60);
        break;
    }
  }
  return picture;
}

struct RoundTripCase {
  const char* name;
  int width, height;
  PixelFill fill;
};

class PNGRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PNGRoundTripTest, DecodesToTheSamePixels) {
  const RoundTripCase& c = GetParam();
  const Picture picture = MakePicture(c.width, c.height, c.fill);
  // One thread packs the whole picture; with several, large pictures are packed in bands.
  for (int threads : {1, 4, 7}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    // A new capture for each thread count, so a warning is blamed on the right one.
    LogCapture log;
    const std::vector<std::uint8_t> png = EncodePNG(picture, PNGOptions{threads});
    EXPECT_EQ(log.count(LogLevel::Warning, "PNG"), 0);  // the bands were joined
    const auto decoded = testing::ReadPNG(png);
    // Stops here on a file that does not decode, as the lines below read through the optional.
    ASSERT_TRUE(decoded) << "not a valid PNG";
    EXPECT_EQ(decoded->bitDepth, 8);
    EXPECT_EQ(decoded->colorType, SPNG_COLOR_TYPE_TRUECOLOR);
    EXPECT_EQ(decoded->picture.width, c.width);
    EXPECT_EQ(decoded->picture.height, c.height);
    // Compared inside EXPECT_TRUE so that a mismatch does not make gtest print the vectors,
    // 2,764,800 bytes each for a 1280 x 720 picture.
    EXPECT_TRUE(decoded->picture.rgb == picture.rgb);
  }
}

// The bands follow the threads asked for; how many threads pack them never changes a byte.
TEST(PNGBandsTest, TheFileIsTheSameWhateverNumberOfThreadsPacksTheBands) {
  const Picture picture = MakePicture(1280, 720, PixelFill::Noise);
  // The first number asks for the bands, the second for the threads that pack them. One packer is
  // the reference for the rest.
  const std::vector<std::uint8_t> one = EncodePNG(picture, PNGOptions{8, 1});
  // Without this, an encoder that always returned nothing would pass the comparisons below.
  ASSERT_FALSE(one.empty());
  // Covers zero, fewer packers than the 8 threads asked for, just as many, and more.
  for (int packers : {0, 3, 8, 30}) {
    SCOPED_TRACE("packers " + std::to_string(packers));
    EXPECT_TRUE(EncodePNG(picture, PNGOptions{8, packers}) == one);
  }
}

// WideStrip has only 3 rows but 1,080,000 bytes of pixels, so asking for 4 or 7 threads gives more
// threads than rows.
INSTANTIATE_TEST_SUITE_P(Sizes, PNGRoundTripTest,
                         ::testing::Values(RoundTripCase{"OnePixel", 1, 1, PixelFill::Noise},
                                           RoundTripCase{"OneRow", 17, 1, PixelFill::Gradient},
                                           RoundTripCase{"OneColumn", 1, 23, PixelFill::Gradient},
                                           RoundTripCase{"OddNoise", 33, 19, PixelFill::Noise},
                                           RoundTripCase{"OddGradient", 101, 67, PixelFill::Gradient},
                                           RoundTripCase{"Flat", 64, 48, PixelFill::Flat},
                                           RoundTripCase{"ScreenNoise", 1280, 720, PixelFill::Noise},
                                           RoundTripCase{"ScreenFlat", 1280, 720, PixelFill::Flat},
                                           RoundTripCase{"ScreenGradient", 1280, 720, PixelFill::Gradient},
                                           // Fewer rows than bands.
                                           RoundTripCase{"WideStrip", 120000, 3, PixelFill::Gradient}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PNGTest, FlatPicturesCompress) {
  const Picture picture = MakePicture(1280, 720, PixelFill::Flat);
  // The limit is 2,764,800 / 100 = 27,648 bytes.
  EXPECT_LT(EncodePNG(picture).size(), picture.rgb.size() / 100);
}

TEST(PNGTest, RefusesPicturesWhoseBufferDoesNotFit) {
  Picture shortBuffer = MakePicture(4, 4, PixelFill::Flat);
  // 4 x 4 pixels need 48 bytes; this leaves 47.
  shortBuffer.rgb.pop_back();
  Picture noRows = MakePicture(4, 1, PixelFill::Flat);
  noRows.height = 0;
  Picture negative = MakePicture(1, 1, PixelFill::Flat);
  negative.width = -1;
  negative.height = -3;
  for (const Picture& picture : {shortBuffer, noRows, negative, Picture{}}) {
    LogCapture log;
    EXPECT_TRUE(EncodePNG(picture).empty());
    // Exactly one error for each refused picture, as the capture is new in each pass.
    EXPECT_EQ(log.count(LogLevel::Error, "PNG"), 1);
  }
}

struct ReadBackCase {
  const char* name;
  // Bytes from one row to the next; 0 stands for packed rows, here 3 * 4 = 12.
  int pitch;
  bool bottomUp;
};

class PictureFromRGBATest : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(PictureFromRGBATest, DropsAlphaAndPaddingAndOrdersRowsTopDown) {
  const ReadBackCase& c = GetParam();
  const int width = 3, height = 2, pitch = c.pitch == 0 ? width * 4 : c.pitch;
  // Neither 0xee (238) nor the alpha 0x55 (85) occurs among the expected bytes, so a padding or
  // alpha byte that slips through shows up.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(pitch) * height, 0xee);  // 0xee: padding
  for (int y = 0; y < height; ++y) {
    // y is the row in the finished picture. With two rows stored bottom up, picture row 0 is
    // written to buffer row 1.
    const int sourceRow = c.bottomUp ? height - 1 - y : y;
    for (int x = 0; x < width; ++x) {
      std::uint8_t* p = &rgba[static_cast<std::size_t>(sourceRow) * pitch + x * 4];
      // Each value tells its place: row 1, column 2 becomes 12, 112, 212.
      p[0] = static_cast<std::uint8_t>(10 * y + x);
      p[1] = static_cast<std::uint8_t>(100 + 10 * y + x);
      p[2] = static_cast<std::uint8_t>(200 + 10 * y + x);
      p[3] = 0x55;
    }
  }
  // Passes the pitch as given in the case, so that 0 reaches the function itself and not the 12
  // worked out above.
  const Picture picture = PictureFromRGBA(rgba, width, height, c.pitch, c.bottomUp);
  const std::vector<std::uint8_t> expected = {0,  100, 200, 1,  101, 201, 2,  102, 202,
                                              10, 110, 210, 11, 111, 211, 12, 112, 212};
  EXPECT_EQ(picture.width, width);
  EXPECT_EQ(picture.height, height);
  EXPECT_EQ(picture.rgb, expected);
}

// Pitch 16 leaves 4 bytes of padding after a 12-byte row, and 20 leaves 8.
INSTANTIATE_TEST_SUITE_P(Layouts, PictureFromRGBATest,
                         ::testing::Values(ReadBackCase{"Packed", 0, false}, ReadBackCase{"Padded", 16, false},
                                           ReadBackCase{"BottomUp", 0, true}, ReadBackCase{"PaddedBottomUp", 20, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFromRGBATest, RefusesBuffersThatDoNotFit) {
  const std::vector<std::uint8_t> rgba(2 * 2 * 4);
  // The full 16 bytes are accepted, so the refusals below come from the one thing each changes.
  EXPECT_TRUE(PictureFromRGBA(rgba, 2, 2).valid());
  EXPECT_TRUE(PictureFromRGBA(std::span(rgba).first(rgba.size() - 1), 2, 2).rgb.empty());
  EXPECT_TRUE(PictureFromRGBA(rgba, 2, 2, 4).rgb.empty());   // pitch shorter than a row
  // Row 1 would start at byte 12 and end at 20, but there are only 16.
  EXPECT_TRUE(PictureFromRGBA(rgba, 2, 2, 12).rgb.empty());  // last row would run past the end
  EXPECT_TRUE(PictureFromRGBA(rgba, 0, 2).rgb.empty());
  EXPECT_TRUE(PictureFromRGBA(rgba, 2, -1).rgb.empty());
}

}  // namespace
}  // namespace engine
