// Plays the dress-up and the photo shoot with the real program, headless: after a finished
// make-up, the girl is dressed, photographed for a cover, and the picture is saved and shared.
#include <gtest/gtest.h>
#include <spng.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "run_program.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Rgb {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
};

// A picture file as 8-bit RGB: PNG through libspng (which checks every chunk), JPEG through stb.
std::optional<Rgb> Decode(const fs::path& file) {
  const std::string bytes = e2e::ReadText(file);
  if (bytes.empty()) return std::nullopt;
  Rgb out;
  if (file.extension() == ".png") {
    spng_ctx* ctx = spng_ctx_new(0);
    spng_ihdr ihdr{};
    std::size_t size = 0;
    bool ok = spng_set_png_buffer(ctx, bytes.data(), bytes.size()) == 0 && spng_get_ihdr(ctx, &ihdr) == 0 &&
              spng_decoded_image_size(ctx, SPNG_FMT_RGB8, &size) == 0;
    if (ok) {
      out.width = static_cast<int>(ihdr.width);
      out.height = static_cast<int>(ihdr.height);
      out.pixels.resize(size);
      ok = spng_decode_image(ctx, out.pixels.data(), size, SPNG_FMT_RGB8, 0) == 0;
    }
    spng_ctx_free(ctx);
    if (!ok) return std::nullopt;
    return out;
  }
  int channels = 0;
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &out.width, &out.height, &channels, 3);
  if (!data) return std::nullopt;
  out.pixels.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 3);
  stbi_image_free(data);
  return out;
}

// Mean absolute difference per channel over a box (the whole picture by default).
double Difference(const Rgb& a, const Rgb& b, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0) x1 = a.width;
  if (y1 < 0) y1 = a.height;
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      for (int c = 0; c < 3; ++c) {
        const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 3 + c;
        sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
      }
  return sum / (static_cast<double>(x1 - x0) * (y1 - y0) * 3);
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(DressUpFlowTest, AMadeUpGirlIsDressedPhotographedSavedAndShared) {
  engine::testing::ScopedTempFolder temp;
  const e2e::Outcome r =
      e2e::RunProgram({"--headless", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/dressup_flow.txt", "--data-dir",
                       (temp / "data").string(), "--pictures-dir", (temp / "pictures").string(), "--shots-dir",
                       (temp / "shots").string(), "--log", (temp / "log.txt").string()},
                      temp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.err, "Three is Press"));
  // Everything the run keeps is whole once the program has ended: the log down to the script's
  // last line, the settings it made, the shared picture and its gallery copy (below).
  EXPECT_TRUE(Has(e2e::ReadText(temp / "log.txt"), "dressup_flow.txt:112: quit\n")) << e2e::ReadText(temp / "log.txt");
  const std::string settings =
      e2e::RunProgram({"--data-dir", (temp / "data").string(), "--print-settings"}, temp.path()).out;
  EXPECT_TRUE(Has(settings, "shopingStore=1\n")) << settings;
  EXPECT_TRUE(Has(settings, "dressUp=1\n")) << settings;
  EXPECT_TRUE(Has(r.err, "Frame Appear"));
  const fs::path shared = temp / "data" / "ScreenshotApp.png";
  // Headless: the intent is logged and nothing is opened.
  EXPECT_TRUE(Has(r.err,
                  "Share: action=android.intent.action.SEND, type=image/png, text=yey !! look what i made ..., "
                  "stream=file://" +
                      shared.string()))
      << r.err;

  for (const char* shot : {"dressed.png", "cover.png", "frames.png"})
    EXPECT_TRUE(fs::exists(temp / "shots" / shot)) << shot;
  const auto gallery = Decode(temp / "pictures" / "ScreenshotApp" / "MyScreenshot.jpg");
  const auto png = Decode(shared);
  const auto before = Decode(temp / "shots" / "cover.png");
  ASSERT_TRUE(gallery && png && before);
  EXPECT_EQ(png->width, 1280);
  EXPECT_EQ(png->height, 720);
  ASSERT_EQ(gallery->width, png->width);
  ASSERT_EQ(gallery->height, png->height);
  ASSERT_EQ(before->width, png->width);

  // The gallery copy and the shared file are the same picture (one a JPEG of it).
  EXPECT_LT(Difference(*gallery, *png), 4.0);
  // It is the screen of the cover: nearly the shot taken a moment before the save...
  EXPECT_LT(Difference(*png, *before), 10.0);
  // ...but with the logo signing the cover low at its right, which the screen does not show
  // otherwise, and without the save button, which is taken off for the picture.
  EXPECT_GT(Difference(*png, *before, 840, 500, 1030, 570), 30.0);
  EXPECT_GT(Difference(*png, *before, 1150, 140, 1240, 230), 30.0);
}

TEST(DressUpFlowTest, TheDressedGirlIsBackOnTheSetAfterTheGameWasClosed) {
  engine::testing::ScopedTempFolder temp;
  auto play = [&](const char* script) {
    return e2e::RunProgram({"--headless", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/" + script, "--data-dir",
                            (temp / "data").string(), "--pictures-dir", (temp / "pictures").string(), "--shots-dir",
                            (temp / "shots").string()},
                           temp.path());
  };
  const e2e::Outcome first = play("restart_first_run.txt");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  // The second run checks the set and the cover girl's sprites line by line (expect-sprite).
  const e2e::Outcome second = play("restart_second_run.txt");
  ASSERT_EQ(second.exitCode, 0) << second.err;
  EXPECT_TRUE(Has(second.err, "The dressed girl was rebuilt from the stored look"));
  EXPECT_FALSE(Has(second.err, "error:")) << second.err;
  for (const char* shot : {"set_after_restart.png", "cover_after_restart.png"})
    EXPECT_TRUE(Decode(temp / "shots" / shot)) << shot;
}

}  // namespace

// Real pointer taps: the second of a quick double tap on the photo-shoot button ends on the photo
// shoot just after it is shown and picks no magazine; a tap there a moment later does.
TEST(DressUpFlowTest, AQuickSecondTapPicksNothingOnTheScreenItOpens) {
  engine::testing::ScopedTempFolder temp;
  const e2e::Outcome r =
      e2e::RunProgram({"--headless", "--script", std::string(DAZZLE_TEST_FIXTURES) + "/double_tap.txt", "--data-dir",
                       (temp / "data").string(), "--pictures-dir", (temp / "pictures").string()},
                      temp.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // One magazine was picked, by the third tap.
  const std::size_t first = r.err.find("One is Press");
  ASSERT_NE(first, std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("One is Press", first + 1), std::string::npos);
  EXPECT_LT(r.err.find("double_tap.txt:42: tapxy"), first);
}
