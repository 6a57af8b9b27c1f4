/*
 * Settles the advertising consent in the first scene and then moves on. A stored answer is reused;
 * otherwise the terms panel waits for a click, which stores one. Either way advertising is
 * initialized with the answer, analytics follow after 5 s and the next scene 2.5 s later. In other
 * scenes Start only hides the background and shows the privacy button.
 */
#include "game/screens/startup/user_consent_manager.h"

#include <string>

#include "engine/device/ads.h"
#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene_manager.h"
#include "game/core/progress_keys.h"
#include "game/screens/startup/game_settings.h"

namespace game {
namespace {

constexpr float kAnalyticsDelay = 5.0f;
constexpr float kNextSceneDelay = 2.5f;

void RegisterTestDevice() { engine::Ads().RegisterTestDevice(GameSettings().testDeviceId); }

void LogConsent(bool consent) {
  engine::Log::Info(std::string("Initializing advertising with user consent: ") + (consent ? "true" : "false"));
}

}  // namespace

bool UserConsentManager::InFirstScene() const { return engine::SceneManager::ActiveSceneIndex() == 0; }

void UserConsentManager::Start() {
  if (!InFirstScene()) {
    Background->SetActive(false);
    PrivacyButton->SetActive(true);
    return;
  }
  engine::SettingsStore& store = engine::Settings();
  // Kept apart from the answer because a refusal is stored as 0, which alone could not show that
  // the question was already asked.
  if (store.GetInt(progress::kTermsShown) != 0) {
    userConsent = store.GetInt(progress::kUserConsent) != 0;
    LogConsent(userConsent);
    RegisterTestDevice();
    engine::Ads().Initialize(userConsent);
    RegisterTestDevice();
    After("InitalizeAnalytics", kAnalyticsDelay, &UserConsentManager::InitalizeAnalytics);
    return;
  }
  // Nothing is scheduled here, so the first scene stays until one of the two answers is clicked.
  TermsPanel->SetActive(true);
}

void UserConsentManager::StoreAnswer(bool consent) {
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kUserConsent, consent ? 1 : 0);
  store.SetInt(progress::kTermsShown, 1);
  // Saved once both values are set, so the answer and its "shown" mark are written out together.
  store.Save();
  userConsent = consent;
}

void UserConsentManager::OnClickYes() {
  StoreAnswer(true);
  RegisterTestDevice();
  LogConsent(userConsent);
  engine::Ads().Initialize(true);
  TermsPanel->SetActive(false);
  // In a later scene the answer is stored and applied, but the timed chain must not start, as it
  // ends by loading the following scene.
  if (InFirstScene()) After("InitalizeAnalytics", kAnalyticsDelay, &UserConsentManager::InitalizeAnalytics);
}

void UserConsentManager::OnClickNo() {
  StoreAnswer(false);
  LogConsent(userConsent);
  RegisterTestDevice();
  engine::Ads().Initialize(false);
  TermsPanel->SetActive(false);
  RegisterTestDevice();
  if (InFirstScene()) After("InitalizeAnalytics", kAnalyticsDelay, &UserConsentManager::InitalizeAnalytics);
}

void UserConsentManager::InitalizeAnalytics() {
  engine::AnalyticsService().Initialize();
  After("LoadNextScene", kNextSceneDelay, &UserConsentManager::LoadNextScene);
}

void UserConsentManager::LoadNextScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneIndex() + 1);
}

}  // namespace game
