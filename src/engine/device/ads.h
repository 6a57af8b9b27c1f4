#pragma once
// The advertising, splash-advert and analytics platforms the game talks to. Locally each one
// logs what it is asked and answers at once.
#include <memory>
#include <string>

namespace engine {

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void RegisterTestDevice(std::string id) = 0;
  virtual void Initialize(bool consent) = 0;
  // Where the player rates the game in the store.
  virtual std::string StoreRatingUrl() = 0;
};

enum class ColorTheme { Light, Dark };
enum class Orientation { Landscape, Portrait };

const char* ToString(ColorTheme theme);
const char* ToString(Orientation orientation);

class SplashAdvert {
 public:
  virtual ~SplashAdvert() = default;
  // Asks for the full-screen advert; the game does not wait for it.
  virtual void Show(ColorTheme theme, Orientation orientation) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void Initialize() = 0;
};

class LocalAdvertising : public Advertising {
 public:
  explicit LocalAdvertising(std::string storeRatingUrl = {});
  void RegisterTestDevice(std::string id) override;
  void Initialize(bool consent) override;
  std::string StoreRatingUrl() override;

 private:
  std::string storeRatingUrl_;
};

class LocalSplashAdvert : public SplashAdvert {
 public:
  void Show(ColorTheme theme, Orientation orientation) override;
};

class LocalAnalytics : public Analytics {
 public:
  void Initialize() override;
};

// Process-wide platforms; the local ones until others are set. nullptr puts the local one back
// (the local advertising then has no store-rating address).
Advertising& Ads();
void SetAds(std::unique_ptr<Advertising> ads);
SplashAdvert& Splash();
void SetSplash(std::unique_ptr<SplashAdvert> splash);
Analytics& AnalyticsService();
void SetAnalyticsService(std::unique_ptr<Analytics> analytics);

}  // namespace engine
