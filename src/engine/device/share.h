#pragma once
// Sharing a photo, shaped like Android's intent calls: make an intent, set its action, extras
// and type, and start it. On desktop the shared picture opens in the system's viewer.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Android's own values, so the intents read the same on every platform.
inline constexpr char kActionSend[] = "android.intent.action.SEND";
inline constexpr char kExtraText[] = "android.intent.extra.TEXT";
inline constexpr char kExtraStream[] = "android.intent.extra.STREAM";

class ShareBridge;

// An intent made by a bridge. Move-only; it lets its bridge free the intent when it goes. Calls
// on an empty intent, or on one whose bridge has been replaced, do nothing.
class ShareIntent {
 public:
  ShareIntent() = default;
  ShareIntent(ShareIntent&& other) noexcept;
  ShareIntent& operator=(ShareIntent&& other) noexcept;
  ~ShareIntent();

  ShareIntent& SetAction(std::string action);
  ShareIntent& PutExtra(std::string key, std::string text);
  // Android's putExtra with Uri.parse(uriOrPath).
  ShareIntent& PutExtraUri(std::string key, std::string uriOrPath);
  ShareIntent& SetType(std::string mime);

  // 0 for none.
  int id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  // Made by `bridge`, and that bridge still exists.
  bool BelongsTo(const ShareBridge& bridge) const;

 private:
  friend class ShareBridge;
  ShareIntent(ShareBridge* bridge, std::weak_ptr<int> alive, int id);
  ShareBridge* Bridge() const;
  void Release();

  ShareBridge* bridge_ = nullptr;
  std::weak_ptr<int> alive_;
  int id_ = 0;
};

class ShareBridge {
 public:
  ShareBridge() = default;
  virtual ~ShareBridge() = default;
  ShareBridge(const ShareBridge&) = delete;
  ShareBridge& operator=(const ShareBridge&) = delete;

  // Empty if the platform cannot make one.
  ShareIntent NewIntent();
  // Hands the intent to the system. An empty chooser title offers no chooser (the system may
  // still ask where to send it). False if the intent is unknown or the system refused it.
  virtual bool StartActivity(const ShareIntent& intent, std::string_view chooserTitle = {}) = 0;

 protected:
  friend class ShareIntent;
  // Returns a new intent's id (never 0), or 0 on failure.
  virtual int CreateIntent() = 0;
  virtual void SetAction(int intent, std::string action) = 0;
  virtual void PutExtra(int intent, std::string key, std::string text) = 0;
  virtual void PutExtraUri(int intent, std::string key, std::string uriOrPath) = 0;
  virtual void SetType(int intent, std::string mime) = 0;
  virtual void ReleaseIntent(int intent) = 0;

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

struct IntentExtra {
  std::string key;
  std::string value;
  bool isUri = false;
};

struct IntentData {
  std::string action;
  std::string type;
  std::vector<IntentExtra> extras;  // in the order given; a repeated key replaces the value

  const IntentExtra* Find(std::string_view key) const;
};

// Keeps intents in memory; the base of the desktop bridge and of the recording one the tests use.
class LocalShareBridge : public ShareBridge {
 public:
  // nullptr for an empty, released or foreign intent.
  const IntentData* Find(const ShareIntent& intent) const;

 protected:
  int CreateIntent() override;
  void SetAction(int intent, std::string action) override;
  void PutExtra(int intent, std::string key, std::string text) override;
  void PutExtraUri(int intent, std::string key, std::string uriOrPath) override;
  void SetType(int intent, std::string mime) override;
  void ReleaseIntent(int intent) override;

 private:
  void Put(int intent, std::string key, std::string value, bool isUri);
  std::map<int, IntentData> intents_;
  int nextId_ = 1;
};

// Logs the intent as one line and, when there is a display, opens the shared file (a "file://"
// address or a plain path of an existing regular file) with the system's viewer.
class DesktopShareBridge : public LocalShareBridge {
 public:
  using FileOpener = std::function<bool(const std::filesystem::path&)>;
  // Without an opener, xdg-open is started with the file as its one argument, never a shell.
  explicit DesktopShareBridge(FileOpener opener = {});
  bool StartActivity(const ShareIntent& intent, std::string_view chooserTitle = {}) override;

 private:
  FileOpener opener_;
};

// The process-wide bridge; a DesktopShareBridge until one is set. nullptr puts that back.
// Intents made by a replaced bridge go dead.
ShareBridge& Share();
void SetShareBridge(std::unique_ptr<ShareBridge> bridge);

}  // namespace engine
