#pragma once
// A fixture for the start-up and selection screens: every engine and game class they use
// registered, recording stand-ins for the advertising, analytics and address platforms, a fresh
// data folder with the player's settings file, and a small main scene to put screens in.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/mixer.h"
#include "engine/audio/null_mixer.h"
#include "engine/device/ads.h"
#include "engine/device/app_services.h"
#include "engine/meta/assets.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/random.h"
#include "game/core/menu_manager.h"
#include "game/core/singleton.h"
#include "game/screens/selection/selection_classes.h"
#include "game/screens/startup/startup_classes.h"
#include "game/services/services_test.h"
#include "support/recording_ads.h"

namespace gametest {

// A copy of the shipped scene files under `into` with `row` added at the end of one item table
// (`file` under tables/, its list `list`): what a new item is, one row.
inline std::filesystem::path ScenesWithRow(const std::filesystem::path& into, const std::string& file,
                                           const std::string& list, const nlohmann::json& row) {
  const std::filesystem::path scenes = into / "scenes";
  std::filesystem::create_directories(into);
  std::filesystem::copy(std::filesystem::path(DAZZLE_ASSETS_DIR) / "scenes", scenes,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path table = scenes / "tables" / file;
  nlohmann::json rows = nlohmann::json::parse(std::ifstream(table));
  rows.at(list).push_back(row);
  std::ofstream(table) << rows.dump(1);
  return scenes;
}

// Keeps the addresses the game asks to open.
class RecordingOpener : public engine::UrlOpener {
 public:
  explicit RecordingOpener(std::shared_ptr<std::vector<std::string>> opened) : opened_(std::move(opened)) {}
  bool Open(const std::string& url) override {
    opened_->push_back(url);
    return true;
  }

 private:
  std::shared_ptr<std::vector<std::string>> opened_;
};

inline const char* kPrivacyUrl = "https://privacy.test/dazzle";
inline const char* kTestDevice = "0123456789abcdef0123456789abcdef";
inline const char* kStoreUrl = "https://store.test/rate/dazzle";

class ScreensTest : public ServicesTest {
 protected:
  ScreensTest() {
    engine::RegisterAudioClasses();
    game::RegisterStartupClasses();
    game::RegisterSelectionClasses();
    engine::Assets::SetRoot(DAZZLE_ASSETS_DIR);
    engine::SetDataFolder(temp / "data");
    engine::EnsureDataFolder();
    std::ofstream(temp / "data" / "settings.json")
        << R"({"privacyPolicyUrl": ")" << kPrivacyUrl << R"(", "testDeviceId": ")" << kTestDevice << R"("})";
    engine::SetAds(std::make_unique<enginetest::RecordingAdvertising>(kStoreUrl, platformCalls));
    engine::SetSplash(std::make_unique<enginetest::RecordingSplashAdvert>(platformCalls));
    engine::SetAnalyticsService(std::make_unique<enginetest::RecordingAnalytics>(platformCalls));
    engine::Application::SetUrlOpener(std::make_unique<RecordingOpener>(opened));
    engine::Application::ResetQuit();
    auto mixer = std::make_unique<engine::NullMixer>();
    this->mixer = mixer.get();
    engine::SetMixer(std::move(mixer));
    engine::Random::Seed(1234);
  }
  ~ScreensTest() override {
    engine::SetAds(nullptr);
    engine::SetSplash(nullptr);
    engine::SetAnalyticsService(nullptr);
    engine::Application::SetUrlOpener(nullptr);
    engine::Application::ResetQuit();
    engine::SetMixer(nullptr);
    engine::SetDataFolder({});
  }

  // A main scene: the managers, the "Root" that holds the shown copies, and the given screens
  // under "Screens" (each registered with the menu manager by its path in `menus`).
  void LoadMain(const std::string& screens, const std::vector<std::string>& menus,
                const std::string& initialState = "StartGameScene") {
    std::string list;
    for (const auto& m : menus) list += (list.empty() ? "\"" : ", \"") + m + "\"";
    std::string text = R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
      {"name": "Managers", "components": [
        {"class": "GameManager", "initialState": "@INITIAL@", "itemForCasher": [0,0,0,0,0,0,0,0,0,0]},
        {"class": "SoundManager", "Looper": "./Music", "OneShotLooper": "./Effect",
         "BGz": ["music_menu", "music_game", "music_game"], "Buttons": ["click"], "PopUp": "popup",
         "Sparkle": "sparkle"},
        {"class": "AudioSource", "playOnAwake": false},
        {"class": "ParticleManager", "Appreciation": "./Praise", "LevelCompleted": "./Done"}],
       "children": [
        {"name": "Music", "components": [{"class": "AudioSource", "loop": true, "playOnAwake": false}]},
        {"name": "Effect", "components": [{"class": "AudioSource", "playOnAwake": false}]},
        {"name": "Praise", "active": false},
        {"name": "Done", "active": false}]},
      {"name": "Root", "tag": "Root"},
      {"name": "Screens", "children": [@SCREENS@]},
      {"name": "Menus", "components": [{"class": "MenuManager", "mode": "Blueprints", "menus": [@MENUS@]}]}
    ]})";
    Replace(text, "@INITIAL@", initialState);
    Replace(text, "@SCREENS@", screens);
    Replace(text, "@MENUS@", list);
    AddScene("main", text);
    ASSERT_TRUE(LoadScene("main"));
  }

  static void Replace(std::string& text, const std::string& mark, const std::string& with) {
    text.replace(text.find(mark), mark.size(), with);
  }
  game::NavigationStack Stack() { return game::MenuManager::Instance()->navigationStack; }
  // The copy of a screen on show.
  template <class T>
  T* Shown(game::GameState state) {
    return dynamic_cast<T*>(game::MenuManager::Instance()->ShownMenu(state));
  }
  // An object inside the shown copy of a screen.
  engine::GameObject& In(game::BaseMenu* screen, const std::string& path) {
    engine::GameObject* o = screen ? screen->gameObject().Find(path) : nullptr;
    if (!o) throw std::runtime_error("no " + path + " in the shown screen");
    return *o;
  }
  // Clip names started by the mixer, oldest first.
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& v : mixer->Started()) out.push_back(v.clip);
    return out;
  }
  // Runs frames until `seconds` of game time have passed since the world started.
  void RunUntil(double seconds, float frame = 1.0f / 60) {
    while (engine::Clock().time < seconds - 1e-9) world.Step(frame);
  }

  std::shared_ptr<enginetest::CallList> platformCalls = std::make_shared<enginetest::CallList>();
  std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
  engine::NullMixer* mixer = nullptr;
};

}  // namespace gametest
