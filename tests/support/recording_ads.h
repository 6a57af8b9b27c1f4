#pragma once
// Advertising, splash-advert and analytics doubles that record what the game asks of them.
#include <memory>
#include <string>
#include <vector>

#include "engine/device/ads.h"

namespace enginetest {

using engine::Advertising;
using engine::Analytics;
using engine::ColorTheme;
using engine::Orientation;
using engine::SplashAdvert;

// The recorded calls of a double, in order. Several doubles may share one list, so a test can
// check the order across platforms.
using CallList = std::vector<std::string>;

// Calls read "RegisterTestDevice <id>", "Initialize consent=true",
// "StoreRatingUrl", "ShowSplash theme=Dark orientation=Landscape", "InitializeAnalytics".
class RecordingAdvertising : public Advertising {
 public:
  explicit RecordingAdvertising(std::string storeRatingUrl = {}, std::shared_ptr<CallList> calls = nullptr);
  const CallList& calls() const { return *calls_; }
  void RegisterTestDevice(std::string id) override;
  void Initialize(bool consent) override;
  std::string StoreRatingUrl() override;

 private:
  std::string storeRatingUrl_;
  std::shared_ptr<CallList> calls_;
};

class RecordingSplashAdvert : public SplashAdvert {
 public:
  explicit RecordingSplashAdvert(std::shared_ptr<CallList> calls = nullptr);
  const CallList& calls() const { return *calls_; }
  void Show(ColorTheme theme, Orientation orientation) override;

 private:
  std::shared_ptr<CallList> calls_;
};

class RecordingAnalytics : public Analytics {
 public:
  explicit RecordingAnalytics(std::shared_ptr<CallList> calls = nullptr);
  const CallList& calls() const { return *calls_; }
  void Initialize() override;

 private:
  std::shared_ptr<CallList> calls_;
};

}  // namespace enginetest
