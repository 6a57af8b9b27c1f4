/*
 * Gives the game its advertising, splash advert and analytics platforms through three separate
 * process-wide slots, so one can be replaced while the others stay local. The local versions write
 * a log line for each call and return at once. The only state they hold is the store address, so
 * their calls need no particular order.
 */
#include "engine/device/ads.h"

#include <utility>

#include "engine/platform/log.h"
#include "engine/platform/service_slot.h"

namespace engine {
namespace {

const char* Bool(bool value) { return value ? "true" : "false"; }

// constinit makes the compiler reject a slot that needs run-time initialisation, so the slots are
// ready before any static initialiser in another file could use them.
constinit ServiceSlot<Advertising> adsSlot(MakeService<Advertising, LocalAdvertising>);
constinit ServiceSlot<SplashAdvert> splashSlot(MakeService<SplashAdvert, LocalSplashAdvert>);
constinit ServiceSlot<Analytics> analyticsSlot(MakeService<Analytics, LocalAnalytics>);

}  // namespace

// Anything but Light reads as "Dark", so a further theme would need a case of its own here.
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
  // Empty when the object was built without an address, so callers must expect that.
  return storeRatingUrl_;
}

void LocalSplashAdvert::Show(ColorTheme theme, Orientation orientation) {
  Log::Info(std::string("Splash advert: shown, theme ") + ToString(theme) + ", " + ToString(orientation));
}

void LocalAnalytics::Initialize() { Log::Info("Analytics: initialised"); }

Advertising& Ads() { return adsSlot.Get(); }
void SetAds(std::unique_ptr<Advertising> ads) { adsSlot.Set(std::move(ads)); }
SplashAdvert& Splash() { return splashSlot.Get(); }
void SetSplash(std::unique_ptr<SplashAdvert> splash) { splashSlot.Set(std::move(splash)); }
Analytics& AnalyticsService() { return analyticsSlot.Get(); }
void SetAnalyticsService(std::unique_ptr<Analytics> analytics) { analyticsSlot.Set(std::move(analytics)); }

}  // namespace engine
