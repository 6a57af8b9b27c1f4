#pragma once
// Screen capture: the picture of the screen right after a frame is drawn, and the gallery copy.
// Requests are served in the after-draw phase of the frame they were made in (Renderer::Install
// adds that step), so the picture shows that frame.
#include <functional>
#include <memory>
#include <string>

#include "engine/image/picture.h"

namespace engine::ScreenCapture {

using Grabber = std::function<std::shared_ptr<Picture>()>;
using TakenHandler = std::function<void(std::shared_ptr<Picture>)>;

// The front end's read-back of the frame just drawn (8-bit RGB). Without one, captures are blank
// pictures of the design size, with a warning.
void SetGrabber(Grabber grabber);

// Captures after this frame is drawn and hands the picture to onTaken.
void RequestCapture(TakenHandler onTaken);
// Keeps a copy of the picture in the device gallery under the album (see image/gallery.h), then
// raises the taken event.
void SaveToGallery(std::shared_ptr<Picture> picture, const std::string& fileName, const std::string& album,
                   const std::string& imageType);
// Both: captures after this frame is drawn, then saves the picture to the gallery.
void CaptureAndSave(const std::string& fileName, const std::string& album, const std::string& imageType);

// The taken event: every saved picture. Returns an id for RemoveTakenListener.
int AddTakenListener(TakenHandler handler);
void RemoveTakenListener(int id);

// Serves the pending requests (the after-draw step); requests made meanwhile wait for the next frame.
void ServeRequests();
// Drops the requests not yet served (a new world starts without them).
void CancelRequests();
// Drops pending requests, listeners and the grabber.
void Reset();

}  // namespace engine::ScreenCapture
