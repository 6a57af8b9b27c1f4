// The font book: each font file is opened once and read from memory for every size, and a font
// that cannot be opened leaves one clear error and no text, never a crash.
#include "desktop/fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/log.h"
#include "support/scoped_temp_folder.h"

namespace {

namespace fs = std::filesystem;
using desktop::FontBook;
using engine::LogCapture;
using engine::LogLevel;

class FontBookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (TTF_Init() != 0 || !fs::exists(FontBook::kRegularFont) || !fs::exists(FontBook::kBoldFont))
      GTEST_SKIP() << "no font";
    engine::Log::SetStderr(false);
  }
  void TearDown() override { engine::Log::SetStderr(true); }
  engine::testing::ScopedTempFolder folder;
};

bool SameTextPixels(SDL_Surface* a, SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const char*>(a->pixels) + y * a->pitch,
                    static_cast<const char*>(b->pixels) + y * b->pitch, static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// Sizes, weights, wrapping and outlines opened from the bytes in memory draw exactly what the
// library draws from the file itself.
TEST_F(FontBookTest, DrawsWhatTheFontOpenedFromItsFileDraws) {
  FontBook book;
  struct Case {
    const char* text;
    int size;
    bool bold;
    int wrap, outline;
  } cases[] = {{"Dazzle Day", 13, false, 0, 0},
               {"Sophia, Emma and Olivia", 40, true, 120, 0},
               {"Checkout", 26, false, 0, 3},
               {"Checkout", 26, false, 0, 0},  // the same size again, from the font kept
               {"\xc3\xa9t\xc3\xa9", 9, true, 0, 1}};
  for (const Case& c : cases) {
    SDL_Surface* ours = book.Render(c.text, c.size, c.bold, c.wrap, engine::TextAlign::Center, c.outline);
    TTF_Font* font = TTF_OpenFont(c.bold ? FontBook::kBoldFont : FontBook::kRegularFont, c.size);
    ASSERT_NE(font, nullptr);
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    TTF_SetFontOutline(font, c.outline);
    SDL_Surface* theirs = TTF_RenderUTF8_Blended_Wrapped(font, c.text, SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(c.wrap > 0 ? c.wrap + 2 * c.outline : 0));
    EXPECT_TRUE(SameTextPixels(ours, theirs)) << c.text << " at " << c.size;
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
    TTF_CloseFont(font);
  }
}

// What stands where a font should be: each gives no text and one error line naming the file,
// however many sizes and texts are asked for afterwards.
TEST_F(FontBookTest, AFontThatCannotBeOpenedGivesOneErrorAndNoText) {
  std::ofstream(folder / "empty.ttf");
  std::ofstream(folder / "not-a-font.ttf") << "this is not a font at all";
  fs::create_directories(folder / "folder.ttf");
  ASSERT_EQ(mkfifo((folder / "pipe.ttf").c_str(), 0600), 0);
  for (const char* name : {"missing.ttf", "empty.ttf", "not-a-font.ttf", "folder.ttf", "pipe.ttf"}) {
    const std::string file = (folder / name).string();
    LogCapture log;
    FontBook book(file, file);
    for (int size : {12, 30})
      for (bool bold : {false, true}) EXPECT_EQ(book.Render("Dazzle", size, bold, 0, engine::TextAlign::Left), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1) << name;
    EXPECT_EQ(log.count(LogLevel::Error, "text: cannot open the font " + file + ": "), 1) << name;
  }
}

// One weight missing leaves the other drawing.
TEST_F(FontBookTest, AMissingBoldFontLeavesTheRegularOneDrawing) {
  LogCapture log;
  FontBook book(FontBook::kRegularFont, (folder / "missing-bold.ttf").string());
  SDL_Surface* regular = book.Render("Dazzle", 20, false, 0, engine::TextAlign::Left);
  EXPECT_NE(regular, nullptr);
  EXPECT_EQ(book.Render("Dazzle", 20, true, 0, engine::TextAlign::Left), nullptr);
  SDL_FreeSurface(regular);
  EXPECT_EQ(log.count(LogLevel::Error, "missing-bold.ttf"), 1);
}

}  // namespace
