/*
 * Builds a small scene for each case, taps one point and compares the path of the object hit with
 * the expected one. The cases settle which of several overlapping targets wins: overlay UI over
 * world objects, then the higher sorting order, then the later place in the tree, with
 * switched-off targets passed over. Points are turned into screen pixels by At, which assumes the
 * default view, so the camera cases tap the middle of the screen while the camera looks elsewhere.
 * The last test goes the other way, from an object to its screen centre and back through HitTest.
 */
#include <gtest/gtest.h>

#include "engine/physics/pointer_events.h"
#include "physics_test_scene.h"

using namespace engine;

namespace {

struct HitCase {
  // Becomes the end of the generated test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* label;
  // JSON objects separated by commas, without the enclosing brackets, which Load adds.
  const char* objects;
  Vec2 world;         // the tapped point, in world units of the default view
  const char* wants;  // path of the object hit, "" for none
};

// GoogleTest finds this by argument-dependent lookup and prints the label in place of the raw
// bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.label; }

class HitTestTest : public physicstest::PhysicsScene, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTestTest, FindsTheTopmostTarget) {
  Load(GetParam().objects);
  GameObject* hit = HitTest(At(GetParam().world.x, GetParam().world.y));
  // A miss gives a null pointer, which is turned into "" before the path is asked for.
  EXPECT_EQ(hit ? hit->Path() : "", GetParam().wants);
}

// The name must be a string literal, since the pieces are joined at compile time. The extra text
// lands right after the size, so it has to start with a comma or be empty. The box spans -1 to 1
// on both axes around its object.
#define BOX(name, extra) \
  R"({"name": ")" name R"(", "components": [{"class": "BoxCollider2D", "size": [2, 2])" extra "}]}"
// The order is turned into text by #, so it must be written as a plain number and not as a
// variable.
#define SPRITE_BOX(name, order)                                                                   \
  R"({"name": ")" name R"(", "components": [{"class": "SpriteRenderer", "sortingOrder": )" #order \
  R"(}, {"class": "BoxCollider2D", "size": [2, 2]}]})"

// Several points lie close to an edge on purpose. An offset of 3 puts a 2 wide box at 2 to 4, so
// 3.9 hits, while 1.1 misses a box ending at 1. The 4 by 0.5 bar turned by 90 degrees reaches 2 up
// but only 0.25 sideways, so (0, 1.5) hits and (1.5, 0) misses. With the camera at x = 5, the
// screen centre shows the world point (5, 0), where Far lies.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTest,
    ::testing::Values(
        HitCase{"later_in_tree_is_on_top", BOX("A", "") "," BOX("B", ""), {0, 0}, "B"},
        HitCase{"sorting_order_beats_tree_order", SPRITE_BOX("A", 5) "," SPRITE_BOX("B", 0), {0, 0}, "A"},
        HitCase{"disabled_collider_ignored", BOX("A", "") "," BOX("B", R"(, "enabled": false)"), {0, 0}, "A"},
        HitCase{"inactive_object_ignored",
                BOX("A", "") R"(, {"name": "P", "active": false, "children": [)" BOX("B", "") "]}",
                {0, 0},
                "A"},
        HitCase{"triggers_catch_taps", BOX("A", "") "," BOX("B", R"(, "isTrigger": true)"), {0, 0}, "B"},
        HitCase{"collider_offset", BOX("A", R"(, "offset": [3, 0])"), {3.9f, 0}, "A"},
        HitCase{"miss", BOX("A", ""), {1.1f, 0}, ""},
        HitCase{"overlay_ui_above_any_sprite",
                R"({"name": "Ui", "components": [{"class": "Canvas", "sortingOrder": -50}],
                    "children": [{"name": "Button", "components": [{"class": "Image", "size": [100, 100]}]}]},)" SPRITE_BOX(
                    "World", 100),
                {0.4f, 0.4f},
                "Ui/Button"},
        HitCase{"higher_overlay_canvas_wins",
                R"({"name": "High", "components": [{"class": "Canvas", "sortingOrder": 2}],
                    "children": [{"name": "I", "components": [{"class": "Image"}]}]},
                   {"name": "Low", "components": [{"class": "Canvas", "sortingOrder": 1}],
                    "children": [{"name": "I", "components": [{"class": "Image"}]}]})",
                {0, 0},
                "High/I"},
        HitCase{"image_not_a_raycast_target_lets_the_tap_through",
                BOX("A", "") R"(, {"name": "Ui", "components": [{"class": "Canvas"}],
                    "children": [{"name": "I", "components": [{"class": "Image", "raycastTarget": false}]}]})",
                {0, 0},
                "A"},
        HitCase{"switched_off_canvas_catches_nothing",
                BOX("A", "") R"(, {"name": "Ui", "components": [{"class": "Canvas", "enabled": false}],
                    "children": [{"name": "I", "components": [{"class": "Image"}]}]})",
                {0, 0},
                "A"},
        HitCase{
            "world_space_canvas_sorts_with_sprites",
            SPRITE_BOX("Sprite", 1) R"(, {"name": "Ui", "components": [{"class": "Canvas", "renderMode": "WorldSpace"}],
                    "children": [{"name": "I", "components": [{"class": "Image"}]}]})",
            {0, 0},
            "Sprite"},
        HitCase{"turned_box_hit_where_it_lies",
                R"({"name": "Bar", "rotation": 90, "components": [{"class": "BoxCollider2D", "size": [4, 0.5]}]})",
                {0, 1.5f},
                "Bar"},
        HitCase{"turned_box_missed_where_it_no_longer_lies",
                R"({"name": "Bar", "rotation": 90, "components": [{"class": "BoxCollider2D", "size": [4, 0.5]}]})",
                {1.5f, 0},
                ""},
        HitCase{"through_a_moved_camera",
                R"({"name": "Cam", "tag": "MainCamera", "position": [5, 0, -10], "components": [{"class": "Camera"}]},
                   {"name": "Far", "position": [5, 0], "components": [{"class": "BoxCollider2D"}]})",
                {0, 0},
                "Far"},
        HitCase{"screen_space_ui_ignores_the_camera",
                R"({"name": "Cam", "tag": "MainCamera", "position": [5, 0, -10], "components": [{"class": "Camera"}]},
                   {"name": "Ui", "components": [{"class": "Canvas", "renderMode": "ScreenSpaceCamera"}],
                    "children": [{"name": "I", "components": [{"class": "Image"}]}]})",
                {0, 0},
                "Ui/I"}),
    [](const auto& info) { return std::string(info.param.label); });

using ScreenCentreTest = physicstest::PhysicsScene;

TEST_F(ScreenCentreTest, ScreenCentreOfAnObjectHitsIt) {
  Load(R"({"name": "Ui", "components": [{"class": "Canvas"}],
           "children": [{"name": "I", "position": [-2, 1], "components": [{"class": "Image", "size": [80, 40], "pivot": [0, 0]}]}]},
          {"name": "Box", "position": [3, -1], "scale": 2, "components": [{"class": "BoxCollider2D", "offset": [0.5, 0]}]})");
  // Pivot (0, 0) puts the image's lower left corner at (-2, 1). Half of 80 by 40 pixels is 0.4 by
  // 0.2 units at 100 pixels per unit, which gives (-1.6, 1.2).
  EXPECT_TRUE(ApproxEqual(ScreenCentreOf(*world.Find("Ui/I")), At(-1.6f, 1.2f)));
  // The collider's offset is scaled with its object: 0.5 * 2 = 1, so the centre lies at 3 + 1 = 4
  // and not at the object's own position.
  EXPECT_TRUE(ApproxEqual(ScreenCentreOf(*world.Find("Box")), At(4, -1)));
  EXPECT_EQ(HitTest(ScreenCentreOf(*world.Find("Box"))), world.Find("Box"));
}

}  // namespace
