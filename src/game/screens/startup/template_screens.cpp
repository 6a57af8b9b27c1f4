/*
 * Small screens that pass control among themselves through the menu manager: the main menu pushes
 * the selection, the selection pushes the game play, and that pushes the selection again. The
 * selection also switches an effect object that belongs to the shared ParticleManager.
 */
#include "game/screens/startup/template_screens.h"

#include "engine/object/game_object.h"
#include "engine/platform/log.h"
#include "game/core/menu_manager.h"
#include "game/services/particle_manager.h"

namespace game {
namespace {

// Writes two log lines and accepts a null object: ("x", 3, nullptr) gives "x and 3", then "null".
void LogFinished(const std::string& abc, int a, engine::GameObject* hello) {
  engine::Log::Info(abc + " and " + std::to_string(a));
  engine::Log::Info(hello ? hello->name : std::string("null"));
}

void SetLevelCompleted(bool on) { ParticleManager::Instance()->LevelCompleted->SetActive(on); }

}  // namespace

void MainMenuScene::Start() {
  auto particles = ParticleManager::Instance();
  particles->ShowParticle(particles->Appreciation, 5.0f, engine::Vec3(0, 0, 0), true);
}

void MainMenuScene::OnBackBtnPress() { engine::Log::Info("Custom Back Button Implementation"); }

void MainMenuScene::Play() { MenuManager::Instance()->PushMenu(GameState::SelectionScene); }

void MainMenuScene::OnFinishedTest(const std::string& abc, int a, engine::GameObject* hello) {
  LogFinished(abc, a, hello);
}

void MainMenuScene::OnFinishedTest(engine::GameObject* hello) {
  engine::Log::Info(hello ? hello->name : std::string("null"));
}

void SelectionScene::Start() { SetLevelCompleted(true); }

void SelectionScene::GoAhead() {
  MenuManager::Instance()->PushMenu(GameState::GamePlayScene);
  // The effect object is not part of this screen, so both ways out, here and in OnBackBtnPress,
  // have to switch it off.
  SetLevelCompleted(false);
}

void SelectionScene::OnBackBtnPress() {
  MenuManager::Instance()->PopMenu();
  SetLevelCompleted(false);
}

void Gameplay::Play() { MenuManager::Instance()->PushMenu(GameState::SelectionScene); }

void Gameplay::OnFinishedTest(const std::string& abc, int a, engine::GameObject* hello) { LogFinished(abc, a, hello); }

void DummyScene::OnBackBtnPress() { engine::Log::Info("Custom Back Button Implementation"); }

}  // namespace game
