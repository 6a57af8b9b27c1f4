/*
 * The doubles turn each interface call into one line of text on a shared list and do no other
 * work, apart from StoreRatingUrl, which also returns the string given at construction.
 */
#include "support/recording_ads.h"

#include <utility>

namespace enginetest {
namespace {

// Guarantees a non-null list, so the methods and calls() can dereference calls_ unchecked. A
// double built without a list gets a private one.
std::shared_ptr<CallList> OrNew(std::shared_ptr<CallList> calls) {
  return calls ? std::move(calls) : std::make_shared<CallList>();
}

}  // namespace

RecordingAdvertising::RecordingAdvertising(std::string storeRatingUrl, std::shared_ptr<CallList> calls)
    : storeRatingUrl_(std::move(storeRatingUrl)), calls_(OrNew(std::move(calls))) {}

void RecordingAdvertising::RegisterTestDevice(std::string id) { calls_->push_back("RegisterTestDevice " + id); }

void RecordingAdvertising::Initialize(bool consent) {
  calls_->push_back(std::string("Initialize consent=") + (consent ? "true" : "false"));
}

std::string RecordingAdvertising::StoreRatingUrl() {
  // Recorded on every request, even when the URL is empty.
  calls_->push_back("StoreRatingUrl");
  return storeRatingUrl_;
}

RecordingSplashAdvert::RecordingSplashAdvert(std::shared_ptr<CallList> calls) : calls_(OrNew(std::move(calls))) {}

void RecordingSplashAdvert::Show(ColorTheme theme, Orientation orientation) {
  calls_->push_back(std::string("ShowSplash theme=") + engine::ToString(theme) +
                    " orientation=" + engine::ToString(orientation));
}

RecordingAnalytics::RecordingAnalytics(std::shared_ptr<CallList> calls) : calls_(OrNew(std::move(calls))) {}

void RecordingAnalytics::Initialize() { calls_->push_back("InitializeAnalytics"); }

}  // namespace enginetest
