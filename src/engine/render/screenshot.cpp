/*
 * Queues requests for a picture of the screen and answers them together once a frame is drawn.
 * ServeRequests takes the queue, grabs one picture and passes it to each waiting handler;
 * CaptureAndSave queues a handler that goes on to the gallery and then the taken listeners.
 * Everything is kept in one static state, not per world, so requests and listeners stay until they
 * are served, removed or cleared.
 */
#include "engine/render/screenshot.h"

#include <utility>
#include <vector>

#include "engine/image/gallery.h"
#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/render/draw_list.h"

namespace engine::ScreenCapture {
namespace {
struct CaptureState {
  Grabber grabber;
  std::vector<TakenHandler> pending;
  std::vector<std::pair<int, TakenHandler>> listeners;
  int nextId = 1;
};
CaptureState& state() {
  static CaptureState s;
  return s;
}

// Handlers run guarded like every other step, so a failing one does not stop the frame.
void Call(const TakenHandler& fn, const std::shared_ptr<Picture>& picture, const char* what) {
  // Without a current world there is no guard, and an exception from the handler reaches the
  // caller.
  if (World* world = World::CurrentOrNull()) {
    world->Guard(nullptr, what, [&] { fn(picture); });
  } else {
    fn(picture);
  }
}

// Gives a valid picture in every case, so handlers need no null check: a missing grabber, a null
// result or an invalid picture all lead to a black one of the design size.
std::shared_ptr<Picture> Grab() {
  if (state().grabber) {
    if (auto picture = state().grabber(); picture && picture->valid()) return picture;
    Log::Warning("screen capture: the screen could not be read back; the picture is blank");
  } else {
    Log::Warning("screen capture: no screen to read back; the picture is blank");
  }
  auto blank = std::make_shared<Picture>();
  blank->width = kDesignWidth;
  blank->height = kDesignHeight;
  // Three bytes a pixel; the cast comes first so that the product is computed in size_t rather
  // than int.
  blank->rgb.assign(static_cast<std::size_t>(kDesignWidth) * kDesignHeight * 3, 0);
  return blank;
}
}  // namespace

void SetGrabber(Grabber grabber) { state().grabber = std::move(grabber); }

void RequestCapture(TakenHandler onTaken) {
  // An empty handler is dropped here, since calling an empty std::function throws.
  if (onTaken) state().pending.push_back(std::move(onTaken));
}

void SaveToGallery(std::shared_ptr<Picture> picture, const std::string& fileName, const std::string& album,
                   const std::string& imageType) {
  if (!picture) return;
  // A failed copy is logged by the gallery; the picture is still delivered.
  engine::SaveToGallery(*picture, fileName, album, imageType);
  const auto listeners = state().listeners;  // a handler may unsubscribe
  for (const auto& [id, fn] : listeners) Call(fn, picture, "screenshot taken");
}

void CaptureAndSave(const std::string& fileName, const std::string& album, const std::string& imageType) {
  // Captures copies of the strings, because the caller's may be gone when the request is served.
  RequestCapture(
      [=](std::shared_ptr<Picture> picture) { SaveToGallery(std::move(picture), fileName, album, imageType); });
}

int AddTakenListener(TakenHandler handler) {
  state().listeners.emplace_back(state().nextId, std::move(handler));
  return state().nextId++;
}

void RemoveTakenListener(int id) {
  std::erase_if(state().listeners, [id](const auto& l) { return l.first == id; });
}

void ServeRequests() {
  std::vector<TakenHandler> due;
  // Emptying the queue first lets a handler request another capture without growing the vector
  // being walked.
  due.swap(state().pending);
  if (due.empty()) return;
  // One read-back serves every request of this frame.
  const std::shared_ptr<Picture> picture = Grab();
  for (const TakenHandler& fn : due) Call(fn, picture, "screen capture");
}

void CancelRequests() { state().pending.clear(); }

// nextId is left alone, so an id from before the reset cannot remove a listener added later.
void Reset() {
  CaptureState& s = state();
  s.grabber = nullptr;
  s.pending.clear();
  s.listeners.clear();
}

}  // namespace engine::ScreenCapture
