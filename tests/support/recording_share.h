#pragma once
// A share bridge that records every call the game makes on it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/share.h"

namespace enginetest {

// Records every call in order, for example "NewIntent",
// "SetAction android.intent.action.SEND", "PutExtraUri android.intent.extra.STREAM=file:///p.png",
// "PutExtra android.intent.extra.TEXT=hi", "SetType image/png", "StartActivity" or
// "StartActivity chooser=Share".
class RecordingShareBridge : public engine::LocalShareBridge {
 public:
  // Pass a shared list to read the calls after handing the bridge to SetShareBridge.
  explicit RecordingShareBridge(std::shared_ptr<std::vector<std::string>> calls = nullptr);
  const std::vector<std::string>& calls() const { return *calls_; }
  bool StartActivity(const engine::ShareIntent& intent, std::string_view chooserTitle = {}) override;

  // What StartActivity answers for a known intent.
  bool startResult = true;

 protected:
  int CreateIntent() override;
  void SetAction(int intent, std::string action) override;
  void PutExtra(int intent, std::string key, std::string text) override;
  void PutExtraUri(int intent, std::string key, std::string uriOrPath) override;
  void SetType(int intent, std::string mime) override;

 private:
  std::shared_ptr<std::vector<std::string>> calls_;
};

}  // namespace enginetest
