/*
 * Encodes generated pictures with both EncodeJPEG and stb's writer and requires the same bytes
 * from each. A case names a size, a fill pattern and a quality; JpegTestPicture turns it into
 * pixels, which both encoders then receive unchanged. The stb code is compiled into this file as
 * static functions without stdio, so its output is collected through a callback. A separate test
 * covers pictures that must give an empty result.
 */
#include "engine/image/jpeg_writer.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "gtest/gtest.h"

// stb's writer is what the gallery's JPEGs were always written with: the files must not change.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace engine {
namespace {

enum class JpegFill { Flat, Gradient, Noise, Stripes };

struct JpegCase {
  const char* name;
  int width, height;
  JpegFill fill;
  int quality;
};

// gtest finds this by argument-dependent lookup and uses it to describe a failing case; otherwise
// it would dump the raw bytes of the struct.
void PrintTo(const JpegCase& c, std::ostream* os) {
  *os << c.name << " " << c.width << " x " << c.height << " at quality " << c.quality;
}

Picture JpegTestPicture(const JpegCase& c) {
  Picture picture;
  picture.width = c.width;
  picture.height = c.height;
  picture.rgb.resize(static_cast<std::size_t>(c.width) * c.height * 3);
  // State of a xorshift generator. It must not be zero, which the shifts would keep at zero for
  // good, and being fixed it gives the same noise on every run.
  std::uint32_t state = 2463534242u;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      std::uint8_t* p = &picture.rgb[(static_cast<std::size_t>(y) * c.width + x) * 3];
      for (int k = 0; k < 3; ++k) {
        int v = 0;
        switch (c.fill) {
          case JpegFill::Flat:
            v = k == 0 ? 255 : k == 1 ? 0 : 200;
            break;
          case JpegFill::Gradient:
            // The max calls keep a one-pixel side from dividing by zero. The sum wraps: in the top
            // right pixel, green is 255 + 0 + 60 = 315, stored as 59.
            v = (x * 255 / std::max(1, c.width - 1) + y * 97 / std::max(1, c.height) + k * 60) % 256;
            break;
          case JpegFill::Noise:
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            v = static_cast<int>(state & 255);
            break;
          // Hard black and white edges give the largest coefficients (and runs of 0xFF bytes).
          case JpegFill::Stripes:
            // Makes cells 3 wide and 2 high: x 0 to 2 in rows 0 and 1 is black, x 3 to 5 white,
            // and row 2 starts with white.
            v = ((x / 3 + y / 2) % 2) * 255;
            break;
        }
        p[k] = static_cast<std::uint8_t>(v);
      }
    }
  }
  return picture;
}

std::vector<std::uint8_t> EncodeJPEGWithStb(const Picture& picture, int quality) {
  std::vector<std::uint8_t> out;
  // Without captures the lambda converts to the plain function pointer stb wants, so the vector
  // travels through the context pointer. stb hands over the file in pieces, hence the appending.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
    bytes->insert(bytes->end(), static_cast<const std::uint8_t*>(data), static_cast<const std::uint8_t*>(data) + size);
  };
  stbi_write_jpg_to_func(append, &out, picture.width, picture.height, 3, picture.rgb.data(), quality);
  return out;
}

class JpegWriterMatchesStb : public ::testing::TestWithParam<JpegCase> {};

TEST_P(JpegWriterMatchesStb, ByteForByte) {
  const Picture picture = JpegTestPicture(GetParam());
  const std::vector<std::uint8_t> ours = EncodeJPEG(picture, GetParam().quality);
  const std::vector<std::uint8_t> theirs = EncodeJPEGWithStb(picture, GetParam().quality);
  // Two failed encoders would both return nothing and pass as equal.
  ASSERT_FALSE(theirs.empty());
  // Checked before the loop, which indexes both vectors by the size of one.
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) ASSERT_EQ(ours[i], theirs[i]) << "first difference at byte " << i;
}

// 92 is the gallery's quality (colour whole); 90 and below halve the colour; 100 divides by one,
// the largest coefficients; 1 the coarsest.
const JpegCase kJpegCases[] = {
    {"OnePixel", 1, 1, JpegFill::Flat, 92},
    {"OnePixelHalvedColour", 1, 1, JpegFill::Noise, 90},
    {"Screen", 1280, 720, JpegFill::Gradient, 92},
    {"ScreenNoise", 1280, 720, JpegFill::Noise, 92},
    {"EightMultiple", 64, 40, JpegFill::Gradient, 92},
    {"NotEightMultiple", 61, 37, JpegFill::Noise, 92},
    {"SixteenMultipleHalvedColour", 64, 48, JpegFill::Gradient, 90},
    {"NotSixteenMultipleHalvedColour", 57, 35, JpegFill::Noise, 90},
    {"EightNotSixteenHalvedColour", 24, 40, JpegFill::Stripes, 75},
    {"WideStrip", 333, 1, JpegFill::Gradient, 92},
    {"TallStrip", 1, 333, JpegFill::Noise, 92},
    {"WideStripHalvedColour", 299, 3, JpegFill::Noise, 50},
    {"TallStripHalvedColour", 5, 301, JpegFill::Gradient, 90},
    {"FlatColour", 100, 60, JpegFill::Flat, 92},
    {"FlatColourHalvedColour", 100, 60, JpegFill::Flat, 90},
    {"StripesBest", 77, 45, JpegFill::Stripes, 100},
    {"NoiseBest", 77, 45, JpegFill::Noise, 100},
    {"NoiseCoarsest", 77, 45, JpegFill::Noise, 1},
    {"GradientNinetyOne", 50, 50, JpegFill::Gradient, 91},
};

INSTANTIATE_TEST_SUITE_P(Pictures, JpegWriterMatchesStb, ::testing::ValuesIn(kJpegCases),
                         [](const ::testing::TestParamInfo<JpegCase>& info) { return std::string(info.param.name); });

TEST(JpegWriter, RefusesPicturesItCannotName) {
  EXPECT_TRUE(EncodeJPEG(Picture{}, 92).empty());
  Picture tooWide;
  // JPEG stores each side in 16 bits, so 65535 is the largest. The buffer has the right size,
  // which leaves the width as the only reason to refuse.
  tooWide.width = 65536;
  tooWide.height = 1;
  tooWide.rgb.assign(65536 * 3, 0);
  EXPECT_TRUE(EncodeJPEG(tooWide, 92).empty());
}

}  // namespace
}  // namespace engine
