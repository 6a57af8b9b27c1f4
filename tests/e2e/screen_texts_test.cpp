// Every text of every screen, measured on the pixels the game draws: each must stand out from
// what lies around its glyphs (at least 3:1, the contrast asked of large text; an outline, a
// shadow or a plaque under it all count) and, where it sits on a plaque or a button, its glyphs
// must stay inside that picture with a margin.
//
// The game plays a script through every screen in this process; at each of its shots the
// frame's draw list is drawn again without one text at a time, so the pixels that text changes
// are its glyphs, and the pixels just outside them are what a player reads it against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/headless_frontend.h"
#include "desktop/program.h"
#include "desktop/soft/soft_renderer.h"
#include "engine/object/world.h"
#include "engine/render/renderer.h"
#include "game/game_classes.h"
#include "runner/app.h"
#include "runner/command_line.h"
#include "support/scoped_temp_folder.h"

namespace {

constexpr int kW = engine::kDesignWidth, kH = engine::kDesignHeight;
constexpr double kLeastContrast = 3.0;
constexpr int kRing = 2;           // pixels around the glyphs that they are read against
constexpr int kFrameMargin = 4;    // pixels of plaque to keep round a text's glyphs
constexpr int kChangedLevel = 24;  // summed channel change that counts as a glyph pixel

double Linear(int c) {
  const double v = c / 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t p) {
  return 0.2126 * Linear((p >> 16) & 255) + 0.7152 * Linear((p >> 8) & 255) + 0.0722 * Linear(p & 255);
}

int Change(std::uint32_t a, std::uint32_t b) {
  return std::abs(int((a >> 16) & 255) - int((b >> 16) & 255)) + std::abs(int((a >> 8) & 255) - int((b >> 8) & 255)) +
         std::abs(int(a & 255) - int(b & 255));
}

struct Box {
  int x0 = kW, y0 = kH, x1 = -1, y1 = -1;  // inclusive
  bool empty() const { return x1 < x0; }
  void Add(int x, int y) {
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
  }
  long area() const { return empty() ? 0 : long(x1 - x0 + 1) * (y1 - y0 + 1); }
};

Box QuadBox(const engine::DrawItem& item) {
  Box b;
  for (const engine::Vec2& c : item.corners)
    b.Add(std::clamp(int(std::floor(c.x)), 0, kW - 1), std::clamp(int(std::floor(c.y)), 0, kH - 1));
  return b;
}

struct Finding {
  std::string shot, text;
  double contrast = 0;
  Box glyphs;
  bool framed = false;  // a plaque or button lies under the text
  int outside = 0;      // glyph-box pixels (with the margin) off that plaque
  Box frame;
};

// The headless front end, measuring every text at each capture.
class MeasuringFrontend : public desktop::HeadlessFrontend {
 public:
  MeasuringFrontend(std::vector<std::string> shots, std::filesystem::path shotsFolder)
      : HeadlessFrontend(1.0f / 60.0f, 1),
        shots_(std::move(shots)),
        shotsFolder_(std::move(shotsFolder)),
        // The measuring renderer keeps every picture it has made: with pictures dropped between its
        // draws (a text drawn alone shows none of them), one made again comes at another size
        // than before, and the same list would not draw the same pixels twice.
        probe_(kW, kH, desktop::SoftRenderer::Options{1, 1.0f, std::size_t(1) << 30}) {}

  bool Capture(engine::Picture& out, std::string& error) override {
    if (!HeadlessFrontend::Capture(out, error)) return false;
    const engine::World* world = engine::World::CurrentOrNull();
    // A script's shot is saved just after its capture; the game's own capture of the photo is
    // the one that comes while as many shots are saved as were taken.
    std::size_t saved = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(shotsFolder_, ec), end; !ec && it != end; it.increment(ec)) ++saved;
    std::string shot = saved < shots_.size() ? shots_[saved] : "after the last shot";
    if (saved < shotTaken_)
      shot = "the game's own picture before " + shot;
    else
      shotTaken_ = saved + 1;
    ++captures_;
    if (world) Measure(engine::BuildDrawList(*world), shot);
    return true;
  }

  const std::vector<Finding>& findings() const { return findings_; }
  std::size_t captures() const { return captures_; }

 private:
  // A text drawn again a few pixels away with the same words later in the list is that text's
  // shadow or outline, not a text of its own.
  static bool SameWords(const engine::DrawItem& a, const engine::DrawItem& b) {
    return a.kind == engine::DrawItem::Kind::Text && b.kind == engine::DrawItem::Kind::Text && a.text == b.text &&
           std::abs(b.corners[0].x - a.corners[0].x) <= 8 && std::abs(b.corners[0].y - a.corners[0].y) <= 8;
  }
  static bool IsUnderlay(const engine::DrawList& list, std::size_t i) {
    for (std::size_t j = i + 1; j < list.items.size(); ++j)
      if (SameWords(list.items[j], list.items[i])) return true;
    return false;
  }

  // Texts under the backdrop a dialog dims the screen with are not for reading while it is up.
  static bool UnderABackdrop(const engine::DrawList& list, std::size_t i) {
    for (std::size_t j = i + 1; j < list.items.size(); ++j) {
      const engine::DrawItem& b = list.items[j];
      if (b.kind != engine::DrawItem::Kind::Text && QuadBox(b).area() * 10 >= long(kW) * kH * 9) return true;
    }
    return false;
  }

  void Measure(const engine::DrawList& list, const std::string& shot) {
    // The first draw of a picture drawn larger than it was rasterised rasterises it again for the
    // next: only the second shows every picture as the following draws do.
    probe_.Draw(list);
    probe_.Draw(list);
    const std::vector<std::uint32_t> full = probe_.pixels();
    for (std::size_t i = 0; i < list.items.size(); ++i) {
      const engine::DrawItem& item = list.items[i];
      if (item.kind != engine::DrawItem::Kind::Text || item.text.find_first_not_of(" \n") == std::string::npos)
        continue;
      // Texts fading in or out are read once they are there.
      if (item.color.a < 0.95f || IsUnderlay(list, i) || UnderABackdrop(list, i)) continue;
      engine::DrawList without = list;
      without.items.erase(without.items.begin() + long(i));
      probe_.Draw(without);
      const std::vector<std::uint32_t>& back = probe_.pixels();

      std::vector<char> glyph(std::size_t(kW) * kH, 0);
      Box box;
      int strongest = 0;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const std::size_t k = std::size_t(y) * kW + x;
          const int change = Change(full[k], back[k]);
          if (change >= kChangedLevel) {
            glyph[k] = 1;
            box.Add(x, y);
            strongest = std::max(strongest, change);
          }
        }
      if (box.empty()) continue;  // covered by what is drawn over it

      // The text's own colour where its glyphs cover the pixel fully, and what lies just
      // outside them, as the player sees it (shadows and outlines included).
      double faceSum = 0, ringSum = 0;
      int faceCount = 0, ringCount = 0;
      for (int y = std::max(0, box.y0 - kRing); y <= std::min(kH - 1, box.y1 + kRing); ++y)
        for (int x = std::max(0, box.x0 - kRing); x <= std::min(kW - 1, box.x1 + kRing); ++x) {
          const std::size_t k = std::size_t(y) * kW + x;
          if (glyph[k]) {
            if (Change(full[k], back[k]) * 10 >= strongest * 8) {
              faceSum += Luminance(full[k]);
              ++faceCount;
            }
            continue;
          }
          bool near = false;
          for (int dy = -kRing; dy <= kRing && !near; ++dy)
            for (int dx = -kRing; dx <= kRing && !near; ++dx) {
              const int nx = x + dx, ny = y + dy;
              if (nx >= 0 && ny >= 0 && nx < kW && ny < kH && glyph[std::size_t(ny) * kW + nx]) near = true;
            }
          if (!near) continue;
          ringSum += Luminance(full[k]);
          ++ringCount;
        }
      Finding f;
      f.shot = shot;
      f.text = item.text;
      f.glyphs = box;
      const double face = faceSum / std::max(1, faceCount), ring = ringSum / std::max(1, ringCount);
      f.contrast = (std::max(face, ring) + 0.05) / (std::min(face, ring) + 0.05);
      // What the text draws with its shadow and outline is what must fit.
      engine::DrawList bare;
      for (std::size_t j = 0; j < list.items.size(); ++j)
        if (j != i && !(j < i && SameWords(list.items[j], item))) bare.items.push_back(list.items[j]);
      bare.clear = list.clear;
      probe_.Draw(bare);
      Box drawn;
      for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
          const std::size_t k = std::size_t(y) * kW + x;
          if (Change(full[k], probe_.pixels()[k]) >= kChangedLevel) drawn.Add(x, y);
        }
      CheckFrame(list, i, drawn, f);
      findings_.push_back(f);
    }
  }

  // The plaque a text sits on: the topmost picture under the middle of its glyphs that is at
  // least half as large as they are (not a sparkle or an icon crossing it) and at most seven
  // times as tall. A backdrop of half the screen or more is no plaque. The glyphs, with the margin, must lie on its
  // opaque pixels.
  void CheckFrame(const engine::DrawList& list, std::size_t textIndex, const Box& glyphs, Finding& f) {
    const int cx = (glyphs.x0 + glyphs.x1) / 2, cy = (glyphs.y0 + glyphs.y1) / 2;
    std::size_t frame = list.items.size();
    for (std::size_t j = textIndex; j-- > 0;) {
      const engine::DrawItem& item = list.items[j];
      if (item.kind != engine::DrawItem::Kind::Sprite || !item.sprite || item.color.a < 0.5f) continue;
      const Box b = QuadBox(item);
      if (cx < b.x0 || cx > b.x1 || cy < b.y0 || cy > b.y1 || b.area() * 2 < glyphs.area()) continue;
      if (!Opaque(item, cx, cy)) continue;
      frame = j;
      break;
    }
    if (frame == list.items.size()) return;
    // Free text over a large picture (a girl, a panel's whole face) is on no plaque.
    const Box b = QuadBox(list.items[frame]);
    if (b.area() * 2 >= long(kW) * kH || (glyphs.y1 - glyphs.y0 + 1) * 7 < b.y1 - b.y0 + 1) return;
    f.framed = true;
    f.frame = QuadBox(list.items[frame]);
    const std::vector<float> cover = Coverage(list.items[frame]);
    for (int y = glyphs.y0 - kFrameMargin; y <= glyphs.y1 + kFrameMargin; ++y)
      for (int x = glyphs.x0 - kFrameMargin; x <= glyphs.x1 + kFrameMargin; ++x)
        if (x < 0 || y < 0 || x >= kW || y >= kH || cover[std::size_t(y) * kW + x] < 0.5f) ++f.outside;
  }

  // How much of each pixel one picture covers: drawn alone on black and on white.
  std::vector<float> Coverage(const engine::DrawItem& item) {
    engine::DrawList alone;
    alone.items.push_back(item);
    alone.items.back().color.a = 1;
    alone.clear = engine::Color{0, 0, 0, 1};
    probe_.Draw(alone);
    const std::vector<std::uint32_t> onBlack = probe_.pixels();
    alone.clear = engine::Color{1, 1, 1, 1};
    probe_.Draw(alone);
    const std::vector<std::uint32_t>& onWhite = probe_.pixels();
    std::vector<float> cover(onBlack.size());
    for (std::size_t k = 0; k < cover.size(); ++k) cover[k] = 1.0f - Change(onWhite[k], onBlack[k]) / 765.0f;
    return cover;
  }

  bool Opaque(const engine::DrawItem& item, int x, int y) { return Coverage(item)[std::size_t(y) * kW + x] >= 0.5f; }

  std::vector<std::string> shots_;
  std::filesystem::path shotsFolder_;
  std::size_t captures_ = 0, shotTaken_ = 0;
  desktop::SoftRenderer probe_;
  std::vector<Finding> findings_;
};

std::vector<std::string> ShotNames(const std::string& script) {
  std::ifstream in(script);
  std::vector<std::string> names;
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("shot ", 0) == 0) names.push_back(line.substr(5));
  return names;
}

std::string Describe(const Finding& f) {
  std::ostringstream s;
  s << f.shot << ": \"" << f.text << "\" glyphs " << f.glyphs.x0 << "," << f.glyphs.y0 << " to " << f.glyphs.x1 << ","
    << f.glyphs.y1;
  return s.str();
}

class ScreenTexts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static engine::testing::ScopedTempFolder folder;
    const std::string script = std::string(DAZZLE_TEST_FIXTURES) + "/every_screen.txt";
    const std::string data = (folder / "data").string(), pictures = (folder / "pictures").string(),
                      shots = (folder / "shots").string();
    const char* argv[] = {"dazzle",         "--headless",     "--script",    script.c_str(), "--data-dir", data.c_str(),
                          "--pictures-dir", pictures.c_str(), "--shots-dir", shots.c_str(),  "--seed",     "7",
                          "--assets",       DAZZLE_ASSETS_DIR};
    std::ostringstream out, err;
    runner::CommandLine cl = runner::ParseCommandLine(int(std::size(argv)), argv, DAZZLE_ASSETS_DIR, out, err);
    ASSERT_FALSE(cl.exitCode) << err.str();
    ASSERT_TRUE(runner::ApplyProcessOptions(cl.options));
    runner::SetGameSetup(&game::RegisterGameClasses);
    desktop::RegisterEngineClasses();
    desktop::SdlSession sdl(true);
    ASSERT_TRUE(sdl.ok());
    std::filesystem::create_directories(shots);
    // The front end's fonts close while the text library is still open.
    MeasuringFrontend frontend(ShotNames(script), shots);
    exitCode_ = runner::Run(cl.options, frontend);
    findings_ = frontend.findings();
    captures_ = frontend.captures();
    ran_ = true;
  }

  static inline bool ran_ = false;
  static inline std::vector<Finding> findings_;
  static inline std::size_t captures_ = 0;
  static inline int exitCode_ = -1;
};

TEST_F(ScreenTexts, ThePlayReachesEveryScreen) {
  ASSERT_TRUE(ran_);
  EXPECT_EQ(exitCode_, 0);
  // Every shot, and the game's own capture of the photo.
  EXPECT_EQ(captures_, ShotNames(std::string(DAZZLE_TEST_FIXTURES) + "/every_screen.txt").size() + 1);
  EXPECT_FALSE(findings_.empty());
}

TEST_F(ScreenTexts, EveryTextStandsOutFromWhatIsAroundIt) {
  ASSERT_TRUE(ran_);
  for (const Finding& f : findings_) EXPECT_GE(f.contrast, kLeastContrast) << Describe(f) << " contrast " << f.contrast;
}

TEST_F(ScreenTexts, EveryTextOnAPlaqueStaysInsideIt) {
  ASSERT_TRUE(ran_);
  for (const Finding& f : findings_) {
    if (!f.framed) continue;
    EXPECT_EQ(f.outside, 0) << Describe(f) << " off its plaque " << f.frame.x0 << "," << f.frame.y0 << " to "
                            << f.frame.x1 << "," << f.frame.y1 << " by " << f.outside << " pixels";
  }
}

}  // namespace
