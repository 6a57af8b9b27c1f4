/*
 * Turns pointer input into handler calls on components. A press picks its target with HitTest, and
 * later moves and the release go to that same object through Send, until Release clears it. The
 * press, the tap holds and the one-tap pass are statics shared by every world in the process, so
 * they must be reset when a new world takes over. Handlers may destroy or disable things, so
 * targets are kept as handles and looked up again before use.
 */
#include "engine/physics/pointer_events.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/object/world.h"
#include "engine/physics/button.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/layering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/game_time.h"

namespace engine {
namespace {

// Edges count as inside, so boxes that touch both contain a point on their shared edge.
bool Inside(Vec2 p, Vec2 min, Vec2 max) { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }

void ImageBox(const Image& image, Vec2& min, Vec2& max) {
  // The size is turned from pixels into units first; the box then relies on index 3 being the
  // lowest corner and index 1 the highest.
  const auto corners = LocalCorners(image.size / kUiPixelsPerUnit, image.pivot);
  min = corners[3];
  max = corners[1];
}

// This object's place in draw order if the point hits it.
std::optional<DrawKey> HitKey(GameObject& o, const Placement& p, Vec2 screen) {
  Vec2 local;
  std::optional<DrawKey> key;
  // Keeps the highest key, so an object with several areas under the point is ranked by its
  // topmost one.
  auto consider = [&](DrawKey k) {
    if (!key || *key < k) key = k;
  };
  for (const auto& c : o.components()) {
    if (!c->isActiveAndEnabled()) continue;
    Vec2 min, max;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      // A hidden placement rules out images only; a collider on the same object is still tested.
      if (!image->raycastTarget || p.hidden) continue;
      ImageBox(*image, min, max);
      if (ScreenToObject(o, p, screen, local) && Inside(local, min, max)) consider(UiKey(p));
    } else if (const auto* collider = dynamic_cast<const Collider2D*>(c.get())) {
      collider->LocalBox(min, max);
      if (!ScreenToObject(o, p, screen, local) || !Inside(local, min, max)) continue;
      const SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
      // A collider has no draw order of its own, so it takes that of the sprite beside it, or the
      // UI key when there is none.
      consider(r ? SpriteKey(p, r->sortingOrder) : UiKey(p));
    }
  }
  return key;
}

// Lasts across frames. A press that hit nothing is held with pressed null; pressPosition stays
// fixed for the drag test while last follows the pointer to give deltas.
struct PressState {
  bool held = false;
  bool dragging = false;
  Ref<GameObject> pressed;
  Vec2 pressPosition;
  Vec2 last;
};
PressState& press() {
  static PressState s;
  return s;
}

struct TapHold {
  Ref<GameObject> screen;
  double until = 0;  // real seconds of the world's clock
};
std::vector<TapHold>& holds() {
  static std::vector<TapHold> h;
  return h;
}
bool& nextTapThrough() {
  static bool through = false;
  return through;
}

// Whether a tap ending now on `o` is held back.
bool TapHeld(World& world, GameObject& o) {
  std::vector<TapHold>& h = holds();
  const double now = Clock().unscaledTime;
  // A hold of 0.5 seconds placed at 10.0 covers taps ending before 10.5; one ending at exactly
  // 10.5 goes through.
  std::erase_if(h, [&](const TapHold& t) { return !t.screen || now >= t.until; });
  for (const TapHold& t : h)
    for (const Transform* at = &o.transform(); at; at = at->parent())
      if (&at->gameObject() == t.screen.get()) return true;
  return false;
}

// A pointer handler of every component, by name for the log; some pass on to a parent button.
struct Handler {
  // The handlers are virtual, so calling through this pointer reaches the component's own
  // override.
  void (Component::*fn)(const PointerEvent&);
  const char* name;
  bool reachesParentButton;
};
constexpr Handler kDown{&Component::OnPointerDown, "OnPointerDown", true};
constexpr Handler kUp{&Component::OnPointerUp, "OnPointerUp", true};
constexpr Handler kClick{&Component::OnPointerClick, "OnPointerClick", true};
constexpr Handler kBeginDrag{&Component::OnBeginDrag, "OnBeginDrag", false};
constexpr Handler kDrag{&Component::OnDrag, "OnDrag", false};
constexpr Handler kEndDrag{&Component::OnEndDrag, "OnEndDrag", false};

void Send(World& world, Handle target, const Handler& handler, const PointerEvent& e) {
  GameObject* o = world.LookupObject(target);
  if (!o) return;
  // Handles are gathered before any handler runs, since a handler may add or remove components and
  // upset a walk over the live list.
  std::vector<Handle> receivers;
  for (const auto& c : o->components()) receivers.push_back(c->handle());
  if (handler.reachesParentButton && !o->GetComponent<Button>() && o->parent())
    if (Button* button = o->parent()->GetComponentInParent<Button>()) receivers.push_back(button->handle());
  for (Handle h : receivers) {
    Component* c = world.LookupComponent(h);
    // An earlier receiver may have destroyed or disabled this one.
    if (!c || !c->isActiveAndEnabled()) continue;
    world.Guard(c, handler.name, [&] { (c->*handler.fn)(e); });
  }
}

// Reads the shared press state, so callers must update that state before building the event.
PointerEvent MakeEvent(const World& world, Vec2 screen, Vec2 delta) {
  PointerEvent e;
  e.position = screen;
  e.delta = delta;
  const Vec2 w = MainView(world).inverse().apply(screen);
  e.worldPosition = {w.x, w.y, 0};
  if (const Camera* camera = MainCameraOf(world)) e.worldPosition.z = camera->transform().position().z;
  e.pressPosition = press().pressPosition;
  e.dragging = press().dragging;
  e.pressed = press().pressed;
  return e;
}

void Release(World& world, Vec2 screen) {
  PressState& s = press();
  // Must be taken before last is overwritten, or the delta would be zero.
  const Vec2 delta = screen - s.last;
  s.held = false;
  s.last = screen;
  const Handle pressed = s.pressed.handle();
  if (s.pressed) {
    const PointerEvent e = MakeEvent(world, screen, delta);
    Send(world, pressed, kUp, e);
    // Tested after the release has been heard, so a button shrunk while held is whole again.
    GameObject* still = world.LookupObject(pressed);
    // The pass is used up by any release of a pressed object, even one that turns out to be a drag
    // or ends elsewhere.
    const bool through = std::exchange(nextTapThrough(), false);
    if (still && !e.dragging && HitTest(world, screen) == still && (through || !TapHeld(world, *still)))
      Send(world, pressed, kClick, e);
    // Tests the event's copy of the flag, which still describes this press after the handlers
    // above have run.
    if (e.dragging) Send(world, pressed, kEndDrag, e);
  }
  s.pressed = nullptr;
  s.dragging = false;
}

}  // namespace

void LetNextTapThrough() { nextTapThrough() = true; }

void HoldTapsOn(const GameObject& screen, double seconds) {
  std::vector<TapHold>& h = holds();
  // The old hold goes first, so a later one can also shorten it: 2 seconds followed by 0.5 leaves
  // 0.5.
  std::erase_if(h, [&](const TapHold& t) { return !t.screen || t.screen.get() == &screen; });
  h.push_back({Ref<GameObject>(const_cast<GameObject*>(&screen)), Clock().unscaledTime + seconds});
}

GameObject* HitTest(const World& world, Vec2 screen) {
  GameObject* best = nullptr;
  DrawKey bestKey;
  WalkPlacements(world, [&](GameObject& o, const Placement& p) {
    // The comparison is strict, so among equal keys the object walked first wins.
    if (auto key = HitKey(o, p, screen); key && (!best || bestKey < *key)) {
      best = &o;
      bestKey = *key;
    }
  });
  return best;
}

GameObject* HitTest(Vec2 screen) {
  World* world = World::CurrentOrNull();
  return world ? HitTest(*world, screen) : nullptr;
}

Vec2 ScreenCentreOf(const GameObject& object) {
  const World& world = object.world();
  std::optional<Placement> placement;
  WalkPlacements(world, [&](GameObject& o, const Placement& p) {
    if (&o == &object) placement = p;
  });
  // The walk may not visit the object; its point is then worked out with the main view.
  if (!placement) {
    placement.emplace();
    placement->view = MainView(world);
  }
  Vec2 min, max;
  const auto* collider = object.GetComponent<Collider2D>();
  const auto* image = object.GetComponent<Image>();
  const auto* sprite = object.GetComponent<SpriteRenderer>();
  if (collider && collider->enabled()) {
    collider->LocalBox(min, max);
  } else if (image) {
    ImageBox(*image, min, max);
  } else if (sprite && sprite->sprite) {
    const auto corners = LocalCorners(sprite->sprite->worldSize(), sprite->sprite->pivot, sprite->flipX, sprite->flipY);
    min = corners[3];
    max = corners[1];
  }
  // The middle is taken in local space and then transformed: a box with offset (1, 0) and size (2,
  // 2) runs from (0, -1) to (2, 1), giving (1, 0).
  return ObjectToScreen(object, *placement).apply((min + max) * 0.5f);
}

void DispatchPointerEvents(World& world) {
  PressState& s = press();
  for (const PointerInput& in : Input::pointerInputThisFrame()) {
    switch (in.kind) {
      case PointerInput::Kind::Down: {
        if (s.held) Release(world, in.screen);  // a lost release
        s.held = true;
        s.dragging = false;
        s.pressPosition = s.last = in.screen;
        s.pressed = HitTest(world, in.screen);
        if (s.pressed) Send(world, s.pressed.handle(), kDown, MakeEvent(world, in.screen, {}));
        break;
      }
      case PointerInput::Kind::Move: {
        if (!s.held) break;
        const Vec2 delta = in.screen - s.last;
        // Updated even when nothing was pressed, so the next delta covers one move only.
        s.last = in.screen;
        if (!s.pressed) break;
        const Handle pressed = s.pressed.handle();
        // Measured from the press point, so slow movement adds up. Moving by (3, 4) is exactly 5
        // and still a tap; (6, 0) starts a drag.
        if (!s.dragging && (in.screen - s.pressPosition).length() > kDragThreshold) {
          // Set before the event is built, so the begin event already reports dragging. The same
          // move then sends a drag event too, with the same delta.
          s.dragging = true;
          Send(world, pressed, kBeginDrag, MakeEvent(world, in.screen, delta));
        }
        if (s.dragging) Send(world, pressed, kDrag, MakeEvent(world, in.screen, delta));
        break;
      }
      case PointerInput::Kind::Up:
        // A release with no press held is ignored.
        if (s.held) Release(world, in.screen);
        break;
    }
  }
}

void ResetPointerEvents() {
  press() = PressState{};
  holds().clear();
  nextTapThrough() = false;
}

}  // namespace engine
