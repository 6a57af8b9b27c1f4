/*
 * Routes the calls made on an intent handle to the bridge that made it, which knows the intent by
 * an integer id. Handle calls go through Bridge(), which yields the bridge only while the handle
 * is filled and the bridge lives. LocalShareBridge stores what it is given as IntentData, and
 * DesktopShareBridge reads that back in StartActivity to log it and open the picture. Share()
 * gives access to the bridge in use.
 */
#include "engine/device/share.h"

#include <cstdlib>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/device/app_services.h"
#include "engine/platform/log.h"
#include "engine/platform/service_slot.h"

namespace engine {

namespace fs = std::filesystem;

// ShareIntent

ShareIntent::ShareIntent(ShareBridge* bridge, std::weak_ptr<int> alive, int id)
    : bridge_(bridge), alive_(std::move(alive)), id_(id) {}

// Both the bridge and the id are taken out of the source, so just the new handle releases the
// intent.
ShareIntent::ShareIntent(ShareIntent&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)),
      alive_(std::move(other.alive_)),
      id_(std::exchange(other.id_, 0)) {}

ShareIntent& ShareIntent::operator=(ShareIntent&& other) noexcept {
  if (this != &other) {
    // The intent held so far is released before its id is overwritten. Without the self test
    // above, a self-move would release the very intent to be kept.
    Release();
    bridge_ = std::exchange(other.bridge_, nullptr);
    alive_ = std::move(other.alive_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ShareIntent::~ShareIntent() { Release(); }

// alive_ watches a token owned by the bridge and expires when the bridge is destroyed, so the raw
// pointer is returned only while it still points to a bridge.
ShareBridge* ShareIntent::Bridge() const { return id_ != 0 && !alive_.expired() ? bridge_ : nullptr; }

bool ShareIntent::BelongsTo(const ShareBridge& bridge) const { return Bridge() == &bridge; }

void ShareIntent::Release() {
  if (ShareBridge* bridge = Bridge()) bridge->ReleaseIntent(id_);
  bridge_ = nullptr;
  alive_.reset();
  id_ = 0;
}

ShareIntent& ShareIntent::SetAction(std::string action) {
  if (ShareBridge* bridge = Bridge()) bridge->SetAction(id_, std::move(action));
  return *this;
}

ShareIntent& ShareIntent::PutExtra(std::string key, std::string text) {
  if (ShareBridge* bridge = Bridge()) bridge->PutExtra(id_, std::move(key), std::move(text));
  return *this;
}

ShareIntent& ShareIntent::PutExtraUri(std::string key, std::string uriOrPath) {
  if (ShareBridge* bridge = Bridge()) bridge->PutExtraUri(id_, std::move(key), std::move(uriOrPath));
  return *this;
}

ShareIntent& ShareIntent::SetType(std::string mime) {
  if (ShareBridge* bridge = Bridge()) bridge->SetType(id_, std::move(mime));
  return *this;
}

// ShareBridge

ShareIntent ShareBridge::NewIntent() {
  const int id = CreateIntent();
  if (id == 0) return {};
  return ShareIntent(this, alive_, id);
}

// LocalShareBridge

const IntentExtra* IntentData::Find(std::string_view key) const {
  for (const IntentExtra& extra : extras)
    if (extra.key == key) return &extra;
  return nullptr;
}

const IntentData* LocalShareBridge::Find(const ShareIntent& intent) const {
  // An intent of another bridge may carry an id that is also used here.
  if (!intent.BelongsTo(*this)) return nullptr;
  auto it = intents_.find(intent.id());
  // The pointer leads into the map and holds until the intent is released.
  return it == intents_.end() ? nullptr : &it->second;
}

int LocalShareBridge::CreateIntent() {
  const int id = nextId_++;
  intents_[id];
  return id;
}

void LocalShareBridge::SetAction(int intent, std::string action) {
  if (auto it = intents_.find(intent); it != intents_.end()) it->second.action = std::move(action);
}

void LocalShareBridge::PutExtra(int intent, std::string key, std::string text) {
  Put(intent, std::move(key), std::move(text), false);
}

void LocalShareBridge::PutExtraUri(int intent, std::string key, std::string uriOrPath) {
  Put(intent, std::move(key), std::move(uriOrPath), true);
}

void LocalShareBridge::SetType(int intent, std::string mime) {
  if (auto it = intents_.find(intent); it != intents_.end()) it->second.type = std::move(mime);
}

void LocalShareBridge::ReleaseIntent(int intent) { intents_.erase(intent); }

void LocalShareBridge::Put(int intent, std::string key, std::string value, bool isUri) {
  auto it = intents_.find(intent);
  if (it == intents_.end()) return;
  std::vector<IntentExtra>& extras = it->second.extras;
  // A repeated key is overwritten where it stands, flag included: keys A, B, A leave two extras, A
  // first with its last value. Keys thus stay unique, which lets IntentData::Find stop at the
  // first match.
  for (IntentExtra& extra : extras) {
    if (extra.key == key) {
      extra.value = std::move(value);
      extra.isUri = isUri;
      return;
    }
  }
  extras.push_back({std::move(key), std::move(value), isUri});
}

// DesktopShareBridge

namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The file a stream extra names: "file://" followed by a path, as the game builds it, or a
// plain path. Other schemes name nothing on this machine.
std::optional<fs::path> StreamFile(std::string_view uri) {
  constexpr std::string_view kFileScheme = "file://";
  if (uri.substr(0, kFileScheme.size()) == kFileScheme)
    uri.remove_prefix(kFileScheme.size());
  else if (uri.find("://") != std::string_view::npos)
    return std::nullopt;
  // A path handed to the system ends at its first zero byte, so a text with one inside would name
  // a different file than it seems to.
  if (uri.empty() || uri.find('\0') != std::string_view::npos) return std::nullopt;
  std::error_code ec;
  // Absolute, so the viewer can never take it for an option.
  fs::path path = fs::absolute(fs::path(uri), ec);
  if (ec || !fs::is_regular_file(path, ec)) return std::nullopt;
  return path;
}

}  // namespace

DesktopShareBridge::DesktopShareBridge(FileOpener opener) : opener_(std::move(opener)) {
  // An empty std::function throws when called, so StartActivity relies on this default being
  // filled in.
  if (!opener_) {
    opener_ = [](const fs::path& file) { return DesktopUrlOpener("xdg-open").Open(file.string()); };
  }
}

bool DesktopShareBridge::StartActivity(const ShareIntent& intent, std::string_view chooserTitle) {
  const IntentData* data = Find(intent);
  if (!data) {
    Log::Error("Share: no such intent");
    return false;
  }
  const IntentExtra* text = data->Find(kExtraText);
  const IntentExtra* stream = data->Find(kExtraStream);
  std::string line = "Share: action=" + data->action + ", type=" + data->type +
                     ", text=" + (text ? text->value : std::string()) +
                     ", stream=" + (stream ? stream->value : std::string());
  if (!chooserTitle.empty()) line += ", chooser=" + std::string(chooserTitle);
  Log::Info(line);

  // The log line alone counts as a successful share: with no picture or no display there is
  // nothing to open, and only the opener can turn a known intent into false.
  if (!stream || !HasDisplay()) return true;
  const std::optional<fs::path> file = StreamFile(stream->value);
  if (!file) {
    Log::Warning("Share: nothing to show for " + stream->value);
    return true;
  }
  return opener_(*file);
}

// Process-wide access

namespace {
// constinit demands constant initialization, so the slot is ready before static objects with
// run-time constructors are set up.
constinit ServiceSlot<ShareBridge> bridgeSlot(MakeService<ShareBridge, DesktopShareBridge>);
}  // namespace

ShareBridge& Share() { return bridgeSlot.Get(); }
void SetShareBridge(std::unique_ptr<ShareBridge> bridge) { bridgeSlot.Set(std::move(bridge)); }

}  // namespace engine
