/*
 * Checks how two draw lists, the frame before and the frame after, turn into the screen areas that
 * must be drawn again. Most tests build the same three-item picture twice with Screen(), alter one
 * copy and pass both to ChangedAreas, so whatever comes back stems from that one alteration. Edges
 * are mostly tested as bounds rather than exact values, which leaves the areas free to be a little
 * larger than the change itself.
 */
#include "runner/changed_areas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::DrawItem;
using engine::DrawList;
using runner::Area;

// Corners go round the box from the top left: top right, bottom right, bottom left. Tests that
// touch a single corner rely on this order.
DrawItem Quad(float left, float top, float right, float bottom, std::shared_ptr<const engine::Sprite> sprite) {
  DrawItem item;
  item.sprite = std::move(sprite);
  item.corners[0] = {left, top};
  item.corners[1] = {right, top};
  item.corners[2] = {right, bottom};
  item.corners[3] = {left, bottom};
  return item;
}

class ChangedAreasTest : public ::testing::Test {
 protected:
  // Made once per test, so lists from separate Screen() calls hold the same sprite pointers and
  // differ in nothing until a test changes one.
  std::shared_ptr<const engine::Sprite> background = std::make_shared<engine::Sprite>();
  std::shared_ptr<const engine::Sprite> star = std::make_shared<engine::Sprite>();
  DrawList Screen() {
    DrawList list;
    list.items.push_back(Quad(0, 0, 1280, 720, background));
    list.items.push_back(Quad(100, 100, 200, 200, star));
    list.items.push_back(Quad(1000, 500, 1100, 600, star));
    return list;
  }
  // Same box as the background quad, item 0 of Screen().
  const Area whole{0, 0, 1280, 720};
};

TEST_F(ChangedAreasTest, TheSamePictureChangesNothing) {
  EXPECT_TRUE(runner::ChangedAreas(Screen(), Screen()).empty());
}

TEST_F(ChangedAreasTest, AMovedItemChangesWhereItWasAndWhereItIs) {
  DrawList after = Screen();
  // Old and new place together span 100 to 210 across and 100 to 200 down, 110 * 100 = 11000
  // pixels. The limit of 130 * 130 = 16900 leaves room for a margin but not for a large area.
  after.items[1] = Quad(110, 100, 210, 200, star);
  const auto areas = runner::ChangedAreas(Screen(), after);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LE(areas[0].left, 100);
  EXPECT_GE(areas[0].right, 210);
  EXPECT_LE(areas[0].top, 100);
  EXPECT_GE(areas[0].bottom, 200);
  // Only a small patch around it.
  EXPECT_LT(areas[0].width() * areas[0].height(), 130 * 130);
}

TEST_F(ChangedAreasTest, ChangesFarApartStayApart) {
  DrawList after = Screen();
  // The two stars lie 800 pixels apart across, from 200 to 1000, so one area holding both would
  // take in much that did not change.
  after.items[1].color.a = 0.5f;
  after.items[2].color.r = 0.5f;
  EXPECT_EQ(runner::ChangedAreas(Screen(), after).size(), 2u);
}

TEST_F(ChangedAreasTest, AShownOrHiddenItemChangesItsPlace) {
  DrawList after = Screen();
  after.items.push_back(Quad(600, 300, 650, 350, star));
  auto areas = runner::ChangedAreas(Screen(), after);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_LE(areas[0].left, 600);
  EXPECT_GE(areas[0].bottom, 350);
  // The lists swapped: the item is now in the frame before and gone from the one after.
  areas = runner::ChangedAreas(after, Screen());
  EXPECT_EQ(areas.size(), 1u);
}

// An item's box can be narrowed to where its picture is not clear: a large picture clear but for a
// spot changes only around the spot as it shows, one clear all over changes nothing, and one the
// narrowing knows nothing of changes its whole quad.
struct NarrowCase {
  const char* name;
  bool known;
  Area drawn;
  // Each side lies 10 pixels outside the spot, or outside the whole quad when nothing is known.
  Area within;  // the one changed area lies inside this, and holds the spot
  bool none;
};

TEST_F(ChangedAreasTest, ANarrowedItemChangesOnlyWhereItsPictureIsNotClear) {
  const NarrowCase cases[] = {
      {"spot", true, {520, 330, 560, 360}, {510, 320, 570, 370}, false},
      {"clear all over", true, {}, {}, true},
      {"not known", false, {}, {390, 190, 910, 510}, false},
  };
  const auto overlay = std::make_shared<engine::Sprite>();
  for (const NarrowCase& c : cases) {
    DrawList after = Screen();
    after.items.push_back(Quad(400, 200, 900, 500, overlay));
    // Returning false means the box is not known and the quad counts; returning true with an empty
    // box means the item shows nothing at all.
    const runner::DrawnBox drawn = [&](const DrawItem& item, Area& box) {
      if (item.sprite != overlay || !c.known) return false;
      box = c.drawn;
      return true;
    };
    for (const auto& areas :
         {runner::ChangedAreas(Screen(), after, drawn), runner::ChangedAreas(after, Screen(), drawn)}) {
      if (c.none) {
        EXPECT_TRUE(areas.empty()) << c.name;
        continue;
      }
      ASSERT_EQ(areas.size(), 1u) << c.name;
      EXPECT_GE(areas[0].left, c.within.left) << c.name;
      EXPECT_GE(areas[0].top, c.within.top) << c.name;
      EXPECT_LE(areas[0].right, c.within.right) << c.name;
      EXPECT_LE(areas[0].bottom, c.within.bottom) << c.name;
      // With the bounds above this pins the edge from both sides: for the spot, left must lie
      // between 510 and 520.
      EXPECT_LE(areas[0].left, c.known ? c.drawn.left : 400) << c.name;
      EXPECT_GE(areas[0].bottom, c.known ? c.drawn.bottom : 500) << c.name;
    }
  }
}

TEST_F(ChangedAreasTest, ItemsInvisibleInBothFramesChangeNothing) {
  DrawList before = Screen(), after = Screen();
  before.items[1].color.a = 0;
  after.items[1].color.a = 0;
  // The geometry does differ between the frames, but alpha is 0 in both, so there is nothing to
  // redraw.
  after.items[1].corners[0].x = 50;
  EXPECT_TRUE(runner::ChangedAreas(before, after).empty());
}

TEST_F(ChangedAreasTest, ANewBackgroundOrClearColourRedrawsTheWholeScreen) {
  DrawList after = Screen();
  after.items[0].color.g = 0.2f;
  EXPECT_EQ(runner::ChangedAreas(Screen(), after), std::vector<Area>{whole});
  after = Screen();
  after.clear = {1, 0, 0, 1};
  EXPECT_EQ(runner::ChangedAreas(Screen(), after), std::vector<Area>{whole});
}

TEST_F(ChangedAreasTest, AreasStayOnTheScreen) {
  DrawList before = Screen(), after = Screen();
  // The two places together reach from -50 to 30, so the area must be cut off at 0 on the left and
  // top.
  before.items[1] = Quad(-50, -50, 20, 20, star);
  after.items[1] = Quad(-40, -50, 30, 20, star);
  const auto areas = runner::ChangedAreas(before, after);
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0].left, 0);
  EXPECT_EQ(areas[0].top, 0);
}

}  // namespace
