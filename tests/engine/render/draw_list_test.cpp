/*
 * Builds small scenes and checks what would be drawn from them: which items appear, in what order,
 * and where their corners land on screen. A scene comes either from JSON passed to Load or from
 * objects created directly in the fixture's world; BuildDrawList then turns that world into a list
 * whose items the tests inspect. The camera tests skip the list and call Camera directly. Expected
 * positions assume a 1280 x 720 screen with y pointing down, while world y points up. An
 * orthographicSize is half the visible height in units, so 3.6 gives 720 / 7.2 = 100 pixels per
 * unit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/image/picture.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "render_test_scene.h"

using namespace engine;

namespace {

using DrawListTest = rendertest::RenderScene;

// Each renderer in the scene carries a distinct red value (tenths) to tell them apart.
std::vector<int> Marks(const DrawList& list) {
  std::vector<int> out;
  // Rounds instead of just casting, because tenths have no exact binary form: a product slightly
  // under 7 would be cut to 6 and name the wrong renderer.
  for (const DrawItem& item : list.items) out.push_back(static_cast<int>(std::lround(item.color.r * 10)));
  return out;
}

TEST_F(DrawListTest, OrdersByLayerThenSortingOrderThenTree) {
  // The marks run from 1 to 10 in tree order, so a list that was never sorted would read 1, 2, 3
  // and so on. Inner asks for order 99 without overrideSorting; if that number counted, mark 6
  // would come after TopUi's 3 instead of staying with LowUi's 4 and 5.
  Load(R"(
    {"name": "Late", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "sortingOrder": 2, "color": [0.1, 0, 0]}]},
    {"name": "Early", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "color": [0.2, 0, 0]}]},
    {"name": "TopUi", "components": [{"class": "Canvas", "sortingOrder": 5}],
     "children": [{"name": "I", "components": [{"class": "Image", "color": [0.3, 0, 0]}]}]},
    {"name": "LowUi", "components": [{"class": "Canvas", "sortingOrder": -3}],
     "children": [{"name": "I", "components": [{"class": "Image", "sprite": "ui/box", "color": [0.4, 0, 0]}]},
                  {"name": "T", "components": [{"class": "Text", "text": "Hi", "color": [0.5, 0, 0]}]},
                  {"name": "Inner", "components": [{"class": "Canvas", "sortingOrder": 99}],
                   "children": [{"name": "I", "components": [{"class": "Image", "color": [0.6, 0, 0]}]}]}]},
    {"name": "InWorld", "components": [{"class": "Canvas", "renderMode": "WorldSpace", "sortingOrder": 1}],
     "children": [{"name": "I", "components": [{"class": "Image", "color": [0.7, 0, 0]}]},
                  {"name": "Own", "components": [{"class": "Canvas", "sortingOrder": 3, "overrideSorting": true},
                                                 {"class": "Image", "color": [0.8, 0, 0]}]}]},
    {"name": "Parent", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "sortingOrder": 1, "color": [0.9, 0, 0]}],
     "children": [{"name": "Child", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "sortingOrder": 1, "color": [1.0, 0, 0]}]}]}
  )");
  // World: Early(0); order 1: the world-space canvas, then Parent, Child (tree order); Late(2);
  // the overriding inner canvas (3). Overlay after it all: LowUi (-3, its inner canvas does not
  // override), then TopUi (5).
  EXPECT_EQ(Marks(BuildDrawList(world)), (std::vector<int>{2, 7, 9, 10, 1, 8, 4, 5, 6, 3}));
}

TEST_F(DrawListTest, ShowsOnlyWhatIsVisible) {
  // Each object left out fails for a different reason: a disabled component, an inactive object,
  // zero alpha, no sprite, an empty text, or a disabled canvas above an Image. Clear has full red,
  // so it would show up as mark 10 if alpha were ignored. A missing sprite hides a SpriteRenderer
  // but not an Image, which is why Plain is expected and NoSprite is not.
  Load(R"(
    {"name": "Shown", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "color": [0.1, 0, 0]}]},
    {"name": "Off", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "enabled": false}]},
    {"name": "Hidden", "active": false, "components": [{"class": "SpriteRenderer", "sprite": "ui/box"}]},
    {"name": "Clear", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "color": [1, 1, 1, 0]}]},
    {"name": "NoSprite", "components": [{"class": "SpriteRenderer"}]},
    {"name": "Ui", "components": [{"class": "Canvas"}],
     "children": [{"name": "Plain", "components": [{"class": "Image", "color": [0.2, 0, 0]}]},
                  {"name": "Blank", "components": [{"class": "Text", "text": ""}]}]},
    {"name": "OffCanvas", "components": [{"class": "Canvas", "enabled": false}],
     "children": [{"name": "I", "components": [{"class": "Image"}]},
                  {"name": "S", "components": [{"class": "SpriteRenderer", "sprite": "ui/box", "color": [0.3, 0, 0]}]}]}
  )");
  const DrawList list = BuildDrawList(world);
  // A sprite renderer does not belong to a canvas, so the switched-off canvas does not hide it.
  EXPECT_EQ(Marks(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.items[1].kind, DrawItem::Kind::Rect);  // an image without a sprite
}

// One placement of the sprite and the camera, with the screen pixels where the corners must land.
struct CornerCase {
  const char* label;
  Vec3 position, rotation, scale;
  bool flipX, flipY;
  Vec3 cameraAt;
  float cameraSize;
  // Named after the sprite's own corners, not after where they end up: with flip_x, tl is at x
  // 740, to the right of tr at 540.
  Vec2 tl, tr, br, bl;
};

// GoogleTest finds this overload through the argument's namespace and prints the label for a
// failing case; without it the struct would be shown as raw bytes.
void PrintTo(const CornerCase& c, std::ostream* os) { *os << c.label; }

class SpriteCornersTest : public rendertest::RenderScene, public ::testing::WithParamInterface<CornerCase> {};

// The 200 x 100 pixel sprite (2 x 1 units) placed in many ways.
TEST_P(SpriteCornersTest, CornersFollowTheTransformAndCamera) {
  const CornerCase& c = GetParam();
  GameObject* cam = world.CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = c.cameraAt;
  cam->AddComponent<Camera>()->orthographicSize = c.cameraSize;
  // The parent keeps its default transform in all cases but one, so elsewhere the sprite's local
  // values are its world values too.
  GameObject* parent = world.CreateObject("Parent");
  GameObject* o = world.CreateObject("Sprite", parent);
  o->transform().localPosition = c.position;
  o->transform().localEulerAngles = c.rotation;
  o->transform().localScale = c.scale;
  // CornerCase has no fields for the parent, so the label picks this case; renaming it there alone
  // would silently leave the parent unscaled. The sprite's local x of 1 becomes -1 + 2 * 1 = 1 in
  // the world and its size doubles to 4 x 2 units, giving x from 540 to 940 and y from 260 to 460.
  if (std::string(c.label) == "inside_a_scaled_parent") {
    parent->transform().localPosition = {-1, 0};
    parent->transform().localScale = {2, 2, 1};
  }
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = Assets::Load<Sprite>("ui/box");
  r->flipX = c.flipX;
  r->flipY = c.flipY;
  const DrawList list = BuildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  // Clockwise from the top left, the same order as DrawItem's corners.
  const Vec2 want[4] = {c.tl, c.tr, c.br, c.bl};
  for (int i = 0; i < 4; ++i)
    EXPECT_LT((list.items[0].corners[i] - want[i]).length(), 1e-3f)
        << "corner " << i << ": " << list.items[0].corners[i].x << ", " << list.items[0].corners[i].y;
  // The bounds are the box around the same corners, in world units.
  const Bounds b = r->bounds();
  // Maps the expected pixels back to units. Two opposite corners are enough because every case
  // turns the sprite by a multiple of 90 degrees, keeping its sides parallel to the axes. Flips
  // and turns can swap which corner is larger, hence fabs below. For quarter_turn, 100 by 200
  // pixels become 1 by 2 units.
  const Affine2D toWorld = cam->GetComponent<Camera>()->WorldToScreen().inverse();
  const Vec2 a = toWorld.apply(want[0]), d = toWorld.apply(want[2]);
  EXPECT_NEAR(b.size.x, std::fabs(a.x - d.x), 1e-4f);
  EXPECT_NEAR(b.size.y, std::fabs(a.y - d.y), 1e-4f);
}

constexpr Vec3 kOne{1, 1, 1};
// At size 3.6 the unmoved sprite covers 200 x 100 pixels around the centre (640, 360). In
// moved_up_right, one unit up lowers y by 100. In camera_moved_and_zoomed, size 1.8 doubles the
// scale to 200 pixels per unit, so a camera 2 units to the right puts the sprite's centre at 640 -
// 400 = 240 and its edges at 40 and 440. The labels also become test names, so they must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteCornersTest,
    ::testing::Values(
        CornerCase{
            "centred", {}, {}, kOne, false, false, {0, 0, -10}, 3.6f, {540, 310}, {740, 310}, {740, 410}, {540, 410}},
        CornerCase{"moved_up_right",
                   {1, 1},
                   {},
                   kOne,
                   false,
                   false,
                   {0, 0, -10},
                   3.6f,
                   {640, 210},
                   {840, 210},
                   {840, 310},
                   {640, 310}},
        CornerCase{"scaled",
                   {},
                   {},
                   {2, 0.5f, 1},
                   false,
                   false,
                   {0, 0, -10},
                   3.6f,
                   {440, 335},
                   {840, 335},
                   {840, 385},
                   {440, 385}},
        CornerCase{"quarter_turn",
                   {},
                   {0, 0, 90},
                   kOne,
                   false,
                   false,
                   {0, 0, -10},
                   3.6f,
                   {590, 460},
                   {590, 260},
                   {690, 260},
                   {690, 460}},
        CornerCase{
            "flip_x", {}, {}, kOne, true, false, {0, 0, -10}, 3.6f, {740, 310}, {540, 310}, {540, 410}, {740, 410}},
        CornerCase{"half_turn_about_y",
                   {},
                   {0, 180, 0},
                   kOne,
                   false,
                   false,
                   {0, 0, -10},
                   3.6f,
                   {740, 310},
                   {540, 310},
                   {540, 410},
                   {740, 410}},
        CornerCase{
            "flip_y", {}, {}, kOne, false, true, {0, 0, -10}, 3.6f, {540, 410}, {740, 410}, {740, 310}, {540, 310}},
        CornerCase{"inside_a_scaled_parent",
                   {1, 0},
                   {},
                   kOne,
                   false,
                   false,
                   {0, 0, -10},
                   3.6f,
                   {540, 260},
                   {940, 260},
                   {940, 460},
                   {540, 460}},
        CornerCase{"camera_moved_and_zoomed",
                   {},
                   {},
                   kOne,
                   false,
                   false,
                   {2, 0, -10},
                   1.8f,
                   {40, 260},
                   {440, 260},
                   {440, 460},
                   {40, 460}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(DrawListTest, ScreenSpaceUiStaysWhileTheCameraMoves) {
  Load(R"(
    {"name": "Main Camera", "tag": "MainCamera", "position": [2, 0, -10],
     "components": [{"class": "Camera", "orthographicSize": 1.8, "backgroundColor": "#336699"}]},
    {"name": "Overlay", "components": [{"class": "Canvas"}],
     "children": [{"name": "I", "components": [{"class": "Image", "size": [200, 100]}]}]},
    {"name": "Follow", "components": [{"class": "Canvas", "renderMode": "WorldSpace"}],
     "children": [{"name": "I", "position": [2, 0], "scale": 2,
                   "components": [{"class": "Text", "text": "Go", "fontSize": 20, "size": [100, 50]}]}]}
  )");
  const DrawList list = BuildDrawList(world);
  ASSERT_EQ(list.items.size(), 2u);
  // Each pair of hex digits is divided by 255; six digits carry no alpha, so the colour must come
  // out opaque.
  EXPECT_EQ(list.clear, (Color{0x33 / 255.f, 0x66 / 255.f, 0x99 / 255.f, 1}));
  // The world-space text comes first although its canvas is later in the tree, because overlay
  // canvases are drawn after the world.
  const DrawItem& text = list.items[0];
  const DrawItem& image = list.items[1];
  // 200 x 100 pixels around the screen centre, untouched by the camera's shift to x 2 or its zoom.
  EXPECT_TRUE(ApproxEqual(image.corners[0], Vec2{540, 310}));
  EXPECT_TRUE(ApproxEqual(image.corners[2], Vec2{740, 410}));
  // The world-space text sits at the camera's centre: 2 x 1 units seen at 200 pixels per unit.
  EXPECT_EQ(text.kind, DrawItem::Kind::Text);
  EXPECT_EQ(text.text, "Go");
  EXPECT_TRUE(ApproxEqual(text.corners[0], Vec2{440, 260}));
  EXPECT_TRUE(ApproxEqual(text.corners[2], Vec2{840, 460}));
  EXPECT_FLOAT_EQ(text.fontSize, 80);  // 20 px, doubled by the scale and again by the zoom
}

TEST_F(DrawListTest, PictureSpritesShowTheirPartOfThePicture) {
  auto picture = std::make_shared<Picture>();
  picture->width = 40;
  picture->height = 20;
  // Three values per pixel, left at zero since only the picture's size matters here.
  picture->rgb.resize(40 * 20 * 3);
  GameObject* o = world.CreateObject("Shot");
  auto* r = o->AddComponent<SpriteRenderer>();
  // The part starts at (10, 5) and is 20 x 10 pixels, so it ends at (30, 15). Divided by the
  // picture's 40 x 20, that gives 0.25 for both start coordinates and 0.75 for both end
  // coordinates.
  r->sprite = Sprite::FromPicture(picture, {10, 5}, {20, 10});
  // The scene has no camera, and the list must still hold the sprite.
  const DrawList list = BuildDrawList(world);
  ASSERT_EQ(list.items.size(), 1u);
  EXPECT_TRUE(ApproxEqual(list.items[0].uv0, Vec2{0.25f, 0.25f}));
  EXPECT_TRUE(ApproxEqual(list.items[0].uv1, Vec2{0.75f, 0.75f}));
  // Compares pointers: the sprite must share the picture, not hold a copy.
  EXPECT_EQ(list.items[0].sprite->pixels, picture);
}

TEST_F(DrawListTest, ImageNativeSizeIsTheSpritePixelSize) {
  GameObject* o = world.CreateObject("I");
  auto* image = o->AddComponent<Image>();
  image->sprite = Assets::Load<Sprite>("ui/dot");
  image->SetNativeSize();
  // Width and height differ, so swapping them would fail.
  EXPECT_TRUE(ApproxEqual(image->size, Vec2{3, 5}));
}

struct ViewCase {
  const char* label;
  Vec3 cameraAt;
  float size;
};

void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.label; }

class CameraViewTest : public rendertest::RenderScene, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(CameraViewTest, ScreenAndWorldPointsRoundTrip) {
  GameObject* o = world.CreateObject("Camera");
  o->transform().localPosition = GetParam().cameraAt;
  auto* camera = o->AddComponent<Camera>();
  camera->orthographicSize = GetParam().size;
  // The z of a screen point is its distance in front of the camera, and it must survive the round
  // trip as well, including zero.
  for (Vec3 screen : {Vec3{0, 0, 10}, Vec3{1280, 720, 10}, Vec3{333.5f, 12, 0}}) {
    // This world is a point and hides the fixture's world inside the loop.
    const Vec3 world = camera->ScreenToWorldPoint(screen);
    EXPECT_LT((camera->WorldToScreenPoint(world) - screen).length(), 1e-3f);
  }
  // The top left corner of the screen is half a screen left of and above the camera.
  const Vec3 topLeft = camera->ScreenToWorldPoint({0, 0, 10});
  // The multiplication comes first and keeps the whole expression in float; 1280 / 720 on its own
  // would be integer division and give 1. For size 3.6 the result is 6.4 units.
  const float halfWidth = GetParam().size * 1280 / 720;
  EXPECT_NEAR(topLeft.x, GetParam().cameraAt.x - halfWidth, 1e-4f);
  // Added, not subtracted, because the top of the screen has the larger world y.
  EXPECT_NEAR(topLeft.y, GetParam().cameraAt.y + GetParam().size, 1e-4f);
  EXPECT_NEAR(topLeft.z, GetParam().cameraAt.z + 10, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraViewTest,
                         ::testing::Values(ViewCase{"default", {0, 0, -10}, 3.6f},
                                           ViewCase{"moved", {-3, 1.5f, -10}, 3.6f},
                                           ViewCase{"zoomed_in", {1, 1, -10}, 1.2f},
                                           ViewCase{"zoomed_out", {0, 0, 0}, 9}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(DrawListTest, MainCameraIsTheTaggedOneElseTheFirstActive) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Created first, so a lookup that ignored the active state would return this camera.
  GameObject* off = world.CreateObject("Off");
  off->AddComponent<Camera>();
  off->SetActive(false);
  GameObject* first = world.CreateObject("First");
  auto* firstCamera = first->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), firstCamera);
  // Created after First, so only the tag can make it win.
  GameObject* tagged = world.CreateObject("Tagged");
  tagged->tag = "MainCamera";
  auto* taggedCamera = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), taggedCamera);
  // Disabling the component alone is enough to lose the role, though its object stays active and
  // tagged. The answer changes at once, so a remembered result would fail here.
  taggedCamera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), firstCamera);
}

}  // namespace
