#pragma once
// ServiceSlot<T>: one process-wide service (the mixer, the advertising platform, the settings
// store, ...). The first use makes the default; Set installs another, and nullptr puts the default
// back on the next use. References to a replaced service become invalid.
//
//   constinit ServiceSlot<Mixer> mixerSlot(MakeService<Mixer, NullMixer>);
//   Mixer& CurrentMixer() { return mixerSlot.Get(); }
//
// Slots are constant-initialised, so a service may be asked for at any time, also while other
// globals are still being set up.
#include <memory>
#include <mutex>
#include <utility>

namespace engine {

template <class T>
class ServiceSlot {
 public:
  using Factory = std::unique_ptr<T> (*)();

  explicit constexpr ServiceSlot(Factory makeDefault) : makeDefault_(makeDefault) {}
  ServiceSlot(const ServiceSlot&) = delete;
  ServiceSlot& operator=(const ServiceSlot&) = delete;

  T& Get() {
    std::lock_guard lock(mutex_);
    return Current();
  }

  void Set(std::unique_ptr<T> service) {
    std::lock_guard lock(mutex_);
    current_ = std::move(service);
  }

  // Calls fn with the service, if one was made or installed, while no one can replace it.
  template <class Fn>
  void IfPresent(Fn&& fn) {
    std::lock_guard lock(mutex_);
    if (current_) std::forward<Fn>(fn)(*current_);
  }

  // Calls fn with the service while no one can replace it.
  template <class Fn>
  decltype(auto) Use(Fn&& fn) {
    std::lock_guard lock(mutex_);
    return std::forward<Fn>(fn)(Current());
  }

 private:
  T& Current() {
    if (!current_) current_ = makeDefault_();
    return *current_;
  }

  std::mutex mutex_;
  std::unique_ptr<T> current_;
  Factory makeDefault_;
};

// The factory of a slot whose default is a plain `Default` made without arguments.
template <class T, class Default = T>
std::unique_ptr<T> MakeService() {
  return std::make_unique<Default>();
}

}  // namespace engine
