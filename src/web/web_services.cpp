/*
 * Passes addresses and share requests from the game to callbacks the page sets on Module. Opening
 * a tab reports the page's answer, but sharing returns none, so StartActivity fails only when the
 * intent is not found. It logs the intent before StreamPath turns the stream into a plain path.
 */
#include "web/web_services.h"

#include <emscripten.h>

#include "engine/platform/log.h"

namespace web {
namespace {

// The page opens the address in a new tab (false when the browser refused the pop-up).
EM_JS(int, OpenTab, (const char* url),
      { return Module['onOpenUrl'] && Module['onOpenUrl'](UTF8ToString(url)) ? 1 : 0; });

EM_JS(void, SharePicture, (const char* path, const char* type, const char* text, const char* title), {
  if (Module['onShare'])
    Module['onShare'](UTF8ToString(path), UTF8ToString(type), UTF8ToString(text), UTF8ToString(title));
});

}  // namespace

bool TabUrlOpener::Open(const std::string& url) {
  engine::Log::Info("Opening " + url);
  return OpenTab(url.c_str()) != 0;
}

std::string StreamPath(std::string_view uri) {
  constexpr std::string_view kFileScheme = "file://";
  if (uri.substr(0, kFileScheme.size()) == kFileScheme)
    uri.remove_prefix(kFileScheme.size());
  else if (uri.find("://") != std::string_view::npos)
    return {};
  // The path travels on as a C string, which would end at an embedded NUL and name a different
  // file.
  if (uri.find('\0') != std::string_view::npos) return {};
  return std::string(uri);
}

bool PageShareBridge::StartActivity(const engine::ShareIntent& intent, std::string_view chooserTitle) {
  const engine::IntentData* data = Find(intent);
  if (!data) {
    engine::Log::Error("Share: no such intent");
    return false;
  }
  const engine::IntentExtra* text = data->Find(engine::kExtraText);
  const engine::IntentExtra* stream = data->Find(engine::kExtraStream);
  std::string line = "Share: action=" + data->action + ", type=" + data->type +
                     ", text=" + (text ? text->value : std::string()) +
                     ", stream=" + (stream ? stream->value : std::string());
  if (!chooserTitle.empty()) line += ", chooser=" + std::string(chooserTitle);
  engine::Log::Info(line);
  // An intent without a stream is only logged, its text included; the page is not called.
  if (!stream) return true;
  const std::string path = StreamPath(stream->value);
  if (path.empty()) {
    engine::Log::Warning("Share: nothing to show for " + stream->value);
    return true;
  }
  SharePicture(path.c_str(), data->type.c_str(), text ? text->value.c_str() : "", std::string(chooserTitle).c_str());
  return true;
}

}  // namespace web
