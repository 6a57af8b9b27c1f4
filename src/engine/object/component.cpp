/*
 * Gives a component its enabled state, its delayed steps and its sequences by handing the work to
 * the world that owns its object. Scheduled work is filed under the component's handle key, never
 * its address, and the handle is resolved again when a step falls due, so a step can outlive its
 * component harmlessly. Apart from the enabled flag and the class name, these calls need an owner
 * to be set.
 */
#include "engine/object/component.h"

#include "engine/object/class_info.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"

namespace engine {

namespace detail {
std::string TypeName(const std::type_info& t);
}

Transform& Component::transform() const { return owner_->transform(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so a change made before the component is awake is remembered
  // without telling the world.
  if (!owner_ || !awoken_ || destroyPending_) return;
  World& w = owner_->world();
  // Under an inactive object only the flag changes. Checking live_ keeps the world from enabling
  // or disabling the component twice in a row.
  if (on && !live_ && owner_->activeInHierarchy()) {
    w.EnableComponent(*this);
  } else if (!on && live_) {
    w.DisableComponent(*this);
  }
}

const ClassInfo* Component::classInfo() const {
  // A failed lookup leaves info_ null, so the next call tries again.
  if (!info_) info_ = ClassRegistry::Get().Of(*this);  // entries never move once registered
  return info_;
}

std::string Component::className() const {
  if (const ClassInfo* info = classInfo()) return info->name;
  std::string name = detail::TypeName(typeid(*this));
  // Drops the namespace: in "engine::Button" the last "::" is at 6, so the name starts at 8.
  if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  return name;
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  const ClassInfo* info = classInfo();
  const MethodInfo* method = info ? info->FindMethod(operation) : nullptr;
  // Checked now so that a wrong name is reported at the call, not when the delay ends. Operations
  // that need an argument are refused because the step has none to pass.
  if (!method || method->arg != ArgKind::None) {
    Log::Error(className() + ".Invoke: no operation '" + std::string(operation) + "' to schedule");
    return;
  }
  World& world = owner_->world();
  const Handle self = handle_;
  std::string name(operation);
  // The due time is absolute: at time 10 a delay of 0.5 gives 10.5. The step captures the handle
  // and its own copy of the name, since the caller's string_view may be gone by then.
  world.scheduler().Add(self.key(), name, world.time().time + delaySeconds, [self, name] {
    World& w = World::Current();
    Component* c = w.LookupComponent(self);
    // Its object was destroyed earlier in this frame (a screen just hidden): it must not act any more.
    if (!c || World::DestroyPending(*c)) return;
    const ClassInfo* ci = c->classInfo();
    const MethodInfo* m = ci ? ci->FindMethod(name) : nullptr;
    if (!m) return;
    w.Guard(c, name, [&] { m->call(*c, Argument{}); });
  });
}

void Component::After(std::string_view key, float delaySeconds, std::function<void(Component&)> step) {
  World& world = owner_->world();
  const Handle self = handle_;
  std::string name(key);
  // Filed under the same owner and name pair as Invoke, so CancelInvoke and IsInvoking work on
  // these keys too. The key need not name a registered operation.
  world.scheduler().Add(self.key(), name, world.time().time + delaySeconds, [self, name, step = std::move(step)] {
    World& w = World::Current();
    Component* c = w.LookupComponent(self);
    // As for a named step: a component destroyed earlier in this frame does not act any more.
    if (!c || World::DestroyPending(*c)) return;
    w.Guard(c, name, [&] { step(*c); });
  });
}

void Component::CancelInvoke(std::string_view operation) {
  owner_->world().scheduler().Cancel(handle_.key(), operation);
}
void Component::CancelInvoke() { owner_->world().scheduler().CancelOwner(handle_.key()); }
bool Component::IsInvoking(std::string_view operation) const {
  return owner_->world().scheduler().IsPending(handle_.key(), operation);
}
bool Component::IsInvoking() const { return owner_->world().scheduler().IsPending(handle_.key()); }

int Component::StartSequence(Sequence sequence) {
  World& w = owner_->world();
  if (!owner_->activeInHierarchy()) {
    Log::Error(className() + ".StartSequence on '" + owner_->Path() + "': the object is inactive");
    // 0 tells the caller that nothing was started.
    return 0;
  }
  return w.sequences().Start(handle_.key(), std::move(sequence), w.time().time, w.time().unscaledTime,
                             w.time().frameCount);
}
// Stops by id alone, without checking that the sequence belongs to this component.
void Component::StopSequence(int id) { owner_->world().sequences().Stop(id); }
void Component::StopAllSequences() { owner_->world().sequences().StopOwner(handle_.key()); }

}  // namespace engine
