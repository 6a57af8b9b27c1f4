/*
 * Load turns JSON text into live objects, Tap and Frame feed input and step the world, and the
 * Listener handlers append "name:event" lines to one shared list for tests to compare. The
 * constructor empties that list, and a test empties it again when only later events matter.
 */
#pragma once
// A world with pointer events and trigger contacts running, and a component that records the
// pointer and contact events it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/meta/class_builder.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/render_classes.h"
#include "engine/scene/scene_file.h"

namespace physicstest {

// The static inside an inline function is one list for all test files that include this header.
inline std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}

class Listener : public engine::Component {
 public:
  void OnPointerDown(const engine::PointerEvent&) override { Note("Down"); }
  void OnPointerUp(const engine::PointerEvent&) override { Note("Up"); }
  void OnPointerClick(const engine::PointerEvent&) override { Note("Click"); }
  void OnBeginDrag(const engine::PointerEvent& e) override {
    Note("BeginDrag");
    // A copy, so that a test can look at the event after the frame is over.
    last = e;
  }
  void OnDrag(const engine::PointerEvent& e) override {
    Note("Drag");
    last = e;
  }
  void OnEndDrag(const engine::PointerEvent&) override { Note("EndDrag"); }
  void OnTriggerEnter2D(engine::Collider2D& other) override { Note("Enter:" + other.gameObject().name); }
  void Note(const std::string& what) { Heard().push_back(gameObject().name + ":" + what); }
  engine::PointerEvent last;
};

class PhysicsScene : public ::testing::Test {
 protected:
  PhysicsScene() {
    // Scene text names components by class, so the classes must be registered before a test or a
    // derived constructor calls Load.
    engine::RegisterRenderClasses();
    engine::RegisterPhysicsClasses();
    engine::Class<Listener>("Listener");
    engine::InstallPhysics(world);
    Heard().clear();
  }
  void Load(const std::string& objects) {
    engine::SceneLoadResult r = engine::BuildSceneText(R"({"objects": [)" + objects + "]}", "test.json");
    // ASSERT_TRUE needs a void function and leaves only Load, before anything is attached.
    ASSERT_TRUE(r.ok()) << r.error;
    engine::AttachScene(r);
  }
  void Frame() { world.Step(1.0f / 60); }
  // Design pixels of a world point seen by the default camera.
  static engine::Vec2 At(float x, float y) { return {640 + 100 * x, 360 - 100 * y}; }
  // Press and release are both handled in the one step, so a whole click fits in a single frame.
  void Tap(engine::Vec2 screen) {
    engine::Input::FeedPointerDown(screen);
    engine::Input::FeedPointerUp(screen);
    Frame();
  }
  engine::World world;
};

}  // namespace physicstest
