#pragma once
// What the page does for the game that a desktop does with programs: web pages open in a new tab,
// a shared picture goes to the browser's share sheet (or is downloaded where there is none).
#include <string>
#include <string_view>

#include "engine/device/app_services.h"
#include "engine/device/share.h"

namespace web {

// Opens an address (already checked: http and https only) in a new tab.
class TabUrlOpener : public engine::UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

// Logs the intent as the desktop does, then hands its file and text to the page: the Web Share
// API where it takes files, else a download of the file.
class PageShareBridge : public engine::LocalShareBridge {
 public:
  bool StartActivity(const engine::ShareIntent& intent, std::string_view chooserTitle = {}) override;
};

// The file a stream extra names ("file://" and a path, or a path), or empty.
std::string StreamPath(std::string_view uri);

}  // namespace web
