/*
 * Turns the world into a flat, sorted list of things to draw. Each frame's draw step walks the
 * placed objects, makes items with a sort key from their enabled components, sorts them and passes
 * the bare items to the target. The target and the frame hooks live in one static state shared by
 * all worlds. Captures are served in the phase after drawing, when the target has already received
 * the frame.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/frame_hooks.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/layering.h"
#include "engine/render/screenshot.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"

namespace engine {
namespace {

// The key serves only the sort in BuildDrawList and is dropped afterwards.
struct Keyed {
  DrawKey key;
  DrawItem item;
};

void SetCorners(DrawItem& item, const Affine2D& toScreen, const std::array<Vec2, 4>& local) {
  for (int i = 0; i < 4; ++i) item.corners[i] = toScreen.apply(local[static_cast<std::size_t>(i)]);
}

// Turns the sprite's pixel rectangle into fractions of the whole picture: in a 200x100 picture,
// rectMin (50, 0) with rectSize (100, 50) gives uv0 (0.25, 0) and uv1 (0.75, 0.5). A picture
// without a size would divide by zero, so the item then keeps its default area.
void SetPictureArea(DrawItem& item, const Sprite& sprite) {
  if (sprite.pictureSize.x <= 0 || sprite.pictureSize.y <= 0) return;
  item.uv0 = {sprite.rectMin.x / sprite.pictureSize.x, sprite.rectMin.y / sprite.pictureSize.y};
  item.uv1 = {(sprite.rectMin.x + sprite.rectSize.x) / sprite.pictureSize.x,
              (sprite.rectMin.y + sprite.rectSize.y) / sprite.pictureSize.y};
}

// Appends the items of one object in component order. That order matters: components of one object
// can share a key, and the stable sort then leaves them as they were added here.
void Collect(GameObject& o, const Placement& p, std::vector<Keyed>& out) {
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    if (const auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
      if (!r->sprite || r->color.a <= 0) continue;
      Keyed k{SpriteKey(p, r->sortingOrder), {}};
      k.item.sprite = r->sprite;
      k.item.color = r->color;
      SetCorners(k.item, ObjectToScreen(o, p),
                 LocalCorners(r->sprite->worldSize(), r->sprite->pivot, r->flipX, r->flipY));
      SetPictureArea(k.item, *r->sprite);
      out.push_back(std::move(k));
    } else if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      if (p.hidden || image->color.a <= 0) continue;
      Keyed k{UiKey(p), {}};
      k.item.kind = image->sprite ? DrawItem::Kind::Sprite : DrawItem::Kind::Rect;
      k.item.sprite = image->sprite;
      k.item.color = image->color;
      // UI sizes are in pixels, so they are brought to world units before the object's transform
      // applies.
      SetCorners(k.item, ObjectToScreen(o, p), LocalCorners(image->size / kUiPixelsPerUnit, image->pivot));
      if (image->sprite) SetPictureArea(k.item, *image->sprite);
      out.push_back(std::move(k));
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      if (p.hidden || text->text.empty() || text->color.a <= 0) continue;
      Keyed k{UiKey(p), {}};
      k.item.kind = DrawItem::Kind::Text;
      k.item.color = text->color;
      k.item.text = text->text;
      k.item.bold = text->bold;
      k.item.align = text->alignment;
      SetCorners(k.item, ObjectToScreen(o, p), LocalCorners(text->size / kUiPixelsPerUnit, text->pivot));
      // The letters grow with the box on screen (object scale, camera zoom).
      const float boxHeight = (k.item.corners[3] - k.item.corners[0]).length();
      // Screen length per pixel of the box: a box 40 high that covers 80 on screen gives 2, so
      // font size 32 becomes 64 and an outline of 3 becomes 6. A box without height keeps the
      // sizes as they are.
      const float grow = text->size.y > 0 ? boxHeight / text->size.y : 1;
      k.item.fontSize = text->fontSize * grow;
      if (text->outline > 0 && text->outlineColor.a > 0) {
        // The ring is a second copy of the text with the same key, added before the letters so
        // that it ends up under them.
        Keyed ring = k;
        ring.item.outline = text->outline * grow;
        ring.item.color = text->outlineColor;
        // The ring fades with its letters: outline alpha 0.8 with text alpha 0.5 gives 0.4.
        ring.item.color.a *= text->color.a;
        out.push_back(std::move(ring));
      }
      out.push_back(std::move(k));
    }
  }
}

struct RenderState {
  std::function<void(const DrawList&)> target;
  FrameHooks hooks;
};
RenderState& state() {
  static RenderState s;
  return s;
}

}  // namespace

DrawList BuildDrawList(const World& world) {
  std::vector<Keyed> keyed;
  WalkPlacements(world, [&](GameObject& o, const Placement& p) { Collect(o, p, keyed); });
  // Has to be stable: an ordinary sort could put a text's ring over its letters, as both have
  // equal keys.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  DrawList list;
  // Without a main camera the list keeps its default clear colour.
  if (const Camera* camera = MainCameraOf(world)) list.clear = camera->backgroundColor;
  list.items.reserve(keyed.size());
  for (Keyed& k : keyed) list.items.push_back(std::move(k.item));
  return list;
}

namespace Renderer {
void SetDrawTarget(std::function<void(const DrawList&)> target) { state().target = std::move(target); }

void Install(World& world) {
  // The draw step holds this plain pointer, so the world must outlive the installed hook.
  World* w = &world;
  const bool fresh = state().hooks.Install(world, {{FramePhase::Draw,
                                                    [w] {
                                                      // The target is looked up at every draw, so it may
                                                      // be set or replaced after Install.
                                                      if (state().target) state().target(BuildDrawList(*w));
                                                    }},
                                                   {FramePhase::AfterDraw, [] { ScreenCapture::ServeRequests(); }}});
  if (fresh) ScreenCapture::CancelRequests();
}
}  // namespace Renderer

}  // namespace engine
