#include "engine/device/ads.h"

#include <utility>

#include "engine/platform/log.h"

namespace engine {
namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

template <typename Interface, typename Local>
Interface& Current(std::unique_ptr<Interface>& slot) {
  if (!slot) slot = std::make_unique<Local>();
  return *slot;
}

std::unique_ptr<Advertising>& AdsSlot() {
  static std::unique_ptr<Advertising> slot;
  return slot;
}

std::unique_ptr<SplashAdvert>& SplashSlot() {
  static std::unique_ptr<SplashAdvert> slot;
  return slot;
}

std::unique_ptr<Analytics>& AnalyticsSlot() {
  static std::unique_ptr<Analytics> slot;
  return slot;
}

}  // namespace

const char* ToString(ColorTheme theme) { return theme == ColorTheme::Light ? "Light" : "Dark"; }

const char* ToString(Orientation orientation) {
  return orientation == Orientation::Landscape ? "Landscape" : "Portrait";
}

LocalAdvertising::LocalAdvertising(std::string storeRatingUrl) : storeRatingUrl_(std::move(storeRatingUrl)) {}

void LocalAdvertising::RegisterTestDevice(std::string id) { Log::Info("Advertising: test device " + id); }

void LocalAdvertising::Initialize(bool consent) {
  Log::Info(std::string("Advertising: initialised, consent ") + Bool(consent));
}

std::string LocalAdvertising::StoreRatingUrl() {
  Log::Info("Advertising: store rating address " + storeRatingUrl_);
  return storeRatingUrl_;
}

void LocalSplashAdvert::Show(ColorTheme theme, Orientation orientation) {
  Log::Info(std::string("Splash advert: shown, theme ") + ToString(theme) + ", " + ToString(orientation));
}

void LocalAnalytics::Initialize() { Log::Info("Analytics: initialised"); }

Advertising& Ads() { return Current<Advertising, LocalAdvertising>(AdsSlot()); }
void SetAds(std::unique_ptr<Advertising> ads) { AdsSlot() = std::move(ads); }
SplashAdvert& Splash() { return Current<SplashAdvert, LocalSplashAdvert>(SplashSlot()); }
void SetSplash(std::unique_ptr<SplashAdvert> splash) { SplashSlot() = std::move(splash); }
Analytics& AnalyticsService() { return Current<Analytics, LocalAnalytics>(AnalyticsSlot()); }
void SetAnalyticsService(std::unique_ptr<Analytics> analytics) { AnalyticsSlot() = std::move(analytics); }

}  // namespace engine
