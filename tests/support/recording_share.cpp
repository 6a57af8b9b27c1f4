/*
 * Each setter override writes its entry first and then forwards to LocalShareBridge, so the intent
 * is still really built. StartActivity does not forward: it records the call and answers from the
 * known intents and startResult.
 */
#include "support/recording_share.h"

#include <utility>

namespace enginetest {

// RecordingShareBridge

RecordingShareBridge::RecordingShareBridge(std::shared_ptr<std::vector<std::string>> calls)
    : calls_(calls ? std::move(calls) : std::make_shared<std::vector<std::string>>()) {}

int RecordingShareBridge::CreateIntent() {
  calls_->push_back("NewIntent");
  return LocalShareBridge::CreateIntent();
}

void RecordingShareBridge::SetAction(int intent, std::string action) {
  // The entry must be built before the forward, because the move below leaves action unspecified.
  calls_->push_back("SetAction " + action);
  LocalShareBridge::SetAction(intent, std::move(action));
}

void RecordingShareBridge::PutExtra(int intent, std::string key, std::string text) {
  calls_->push_back("PutExtra " + key + "=" + text);
  LocalShareBridge::PutExtra(intent, std::move(key), std::move(text));
}

void RecordingShareBridge::PutExtraUri(int intent, std::string key, std::string uriOrPath) {
  calls_->push_back("PutExtraUri " + key + "=" + uriOrPath);
  LocalShareBridge::PutExtraUri(intent, std::move(key), std::move(uriOrPath));
}

void RecordingShareBridge::SetType(int intent, std::string mime) {
  calls_->push_back("SetType " + mime);
  LocalShareBridge::SetType(intent, std::move(mime));
}

bool RecordingShareBridge::StartActivity(const engine::ShareIntent& intent, std::string_view chooserTitle) {
  calls_->push_back(chooserTitle.empty() ? std::string("StartActivity")
                                         : "StartActivity chooser=" + std::string(chooserTitle));
  // An intent that Find does not know gives false even while startResult is true; the attempt is
  // already recorded by then.
  return Find(intent) != nullptr && startResult;
}

}  // namespace enginetest
