/*
 * Components append one text entry per engine callback or bound method to a process-wide list,
 * which tests read back to check what ran and in what order. RegisterTestClasses binds names to
 * the fields and methods of both component types. The list outlives every component, so entries
 * stay until a caller empties it through the reference Calls returns.
 */
#pragma once
// Test components that record the steps the engine calls, in order, into one shared list.
#include <string>
#include <vector>

#include "engine/meta/class_builder.h"
#include "engine/object/world.h"

namespace enginetest {

// A static local in an inline function gives all translation units the same list, built on the
// first call.
inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public engine::Component {
 public:
  std::string label;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::GameObject>> items;
  engine::Event onPoke;
  int count = 0;

  // Falls back to the object's name, so an unlabelled recorder on "Player" writes "Player:Awake".
  std::string id() const { return label.empty() ? gameObject().name : label; }
  void Awake() override { Calls().push_back(id() + ":Awake"); }
  void OnEnable() override { Calls().push_back(id() + ":OnEnable"); }
  void Start() override { Calls().push_back(id() + ":Start"); }
  void Update() override { Calls().push_back(id() + ":Update"); }
  void OnDisable() override { Calls().push_back(id() + ":OnDisable"); }
  void OnDestroy() override { Calls().push_back(id() + ":OnDestroy"); }

  void Tick() {
    ++count;
    Calls().push_back(id() + ":Tick");
  }
  void TickOnce() {
    CancelInvoke("TickOnce");  // a step that may be scheduled twice collapses into one run
    ++count;
    Calls().push_back(id() + ":TickOnce");
  }
  void Pick(engine::GameObject* o) { Calls().push_back(id() + ":Pick:" + (o ? o->name : "none")); }
  void Add(int n) { count += n; }
  // std::to_string prints six decimals, so Pair(1, 0.5f) ends in "1.000000,0.500000".
  void Pair(float a, float b) { Calls().push_back(id() + ":Pair:" + std::to_string(a) + "," + std::to_string(b)); }
  void TouchOther() { Calls().push_back(id() + ":Touch:" + other->name); }  // throws when none
  void Poke() { onPoke.Invoke(); }

  static void Register() {
    engine::Class<Recorder>("Recorder")
        .field("label", &Recorder::label)
        .field("other", &Recorder::other)
        .field("peer", &Recorder::peer)
        .field("items", &Recorder::items)
        .field("onPoke", &Recorder::onPoke)
        .field("count", &Recorder::count)
        .method("Tick", &Recorder::Tick)
        .method("TickOnce", &Recorder::TickOnce)
        .method("Pick", &Recorder::Pick)
        .method("Add", &Recorder::Add)
        .method("Pair", &Recorder::Pair)
        .method("TouchOther", &Recorder::TouchOther)
        .method("Poke", &Recorder::Poke);
  }
};

// Records only its per-frame step, and fails there on demand.
class Thrower : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  // The entry is built before it is appended, so a throw while reading the target leaves the list
  // unchanged.
  void Update() override { Calls().push_back(gameObject().name + ":Touch:" + target->name); }
  static void Register() { engine::Class<Thrower>("Thrower").field("target", &Thrower::target); }
};

inline void RegisterTestClasses() {
  Recorder::Register();
  Thrower::Register();
}

// Calls recorded since the last Reset, filtered to those containing `part`.
inline std::vector<std::string> CallsWith(const std::string& part) {
  // Plain case-sensitive substring match returning copies in call order: ":Tick" also picks up
  // ":TickOnce" entries.
  std::vector<std::string> out;
  for (const auto& c : Calls())
    if (c.find(part) != std::string::npos) out.push_back(c);
  return out;
}

}  // namespace enginetest
