#include "game/minigames/makeup/make_up_scene.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/anim/animator.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/core/progress_keys.h"
#include "game/screens/startup/leave_dialog.h"
#include "game/screens/startup/scene_content.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;

constexpr float kFirstBlink = 0.5f;
constexpr float kEyesClosed = 0.5f;
constexpr float kEyesOpen = 2.5f;
constexpr float kCompletionCheck = 1.0f;
constexpr float kSparkle = 1.5f;
constexpr float kGiftSparkle = 1.0f;
constexpr float kBrushes = 1.5f;
constexpr float kEyeShadeTool = 2.05f;
constexpr float kLashTool = 1.5f;
constexpr float kOpenAfterShade = 0.5f;
constexpr float kOpenAfterLashes = 0.1f;

// The girl's layers in her sprite list.
enum GirlLayer {
  kEyes = 0,
  kBehindEyes = 1,
  kBody = 2,
  kBrows = 3,
  kLips = 4,
  kLashes = 5,
  kCloth = 6,
  kBlink = 7,
  kHair = 8
};

void SetSprite(const Ref<GameObject>& target, const MakeUpScene::Sprites& list, std::size_t i, const char* listName) {
  Need<engine::SpriteRenderer>(target, "sprite renderer").sprite = At(list, i, listName);
}

GameObject& Child(const Ref<GameObject>& target, const char* childName) {
  GameObject* child = target->FindChild(childName);
  if (!child) throw engine::SceneContentError("'" + target->Path() + "' has no child \"" + childName + "\"");
  return *child;
}

void Show(const Ref<GameObject>& target, const char* childName, bool on) { Child(target, childName).SetActive(on); }

void Particles(const Ref<GameObject>& target, bool on) {
  Show(target, "particleOne", on);
  Show(target, "particleTwo", on);
}

engine::Animator& AnimatorOf(GameObject& tool) {
  auto* animator = tool.GetComponent<engine::Animator>();
  if (!animator) throw engine::SceneContentError("'" + tool.Path() + "' has no animator");
  return *animator;
}

// Back to its start pose and still: the tool's work is done.
void StopTool(const Ref<GameObject>& target, const char* toolName) {
  GameObject& tool = Child(target, toolName);
  engine::Animator& animator = AnimatorOf(tool);
  animator.Rebind();
  animator.SetEnabled(false);
  tool.SetActive(false);
}

void StartTool(const Ref<GameObject>& target, const char* toolName) {
  GameObject& tool = Child(target, toolName);
  tool.SetActive(true);
  AnimatorOf(tool).SetEnabled(true);
}

void PlaySparkle() {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(sound->Sparkle);
}

}  // namespace

// ---- set-up, blinking and the leave dialog -----------------------------------------------------

void MakeUpScene::Start() {
  SoundManager::Instance()->PlayBackGround(1);
  for (int c = 0; c < kCategories; ++c) Done(static_cast<Category>(c)) = false;

  const int girl = GameManager::Instance()->SelectedCharacter;
  const Sprites* lists[] = {&characterOne, &characterTwo, &characterThree};
  const char* names[] = {"characterOne", "characterTwo", "characterThree"};
  if (girl >= 1 && girl <= 3) {
    const Sprites& list = *lists[girl - 1];
    const char* name = names[girl - 1];
    engine::Log::Info("Selected Character : " + std::to_string(girl));
    SetSprite(eyeFront, list, kEyes, name);
    SetSprite(character, list, kBody, name);
    SetSprite(eyeBrows, list, kBrows, name);
    SetSprite(lips, list, kLips, name);
    SetSprite(cloth, list, kCloth, name);
    SetSprite(eyeBlink, list, kBlink, name);
    SetSprite(hair, list, kHair, name);
  }
  // The whites behind the eyes and the plain lashes are the same for every girl.
  SetSprite(eyeBehind, characterOne, kBehindEyes, "characterOne");
  SetSprite(eyeLash, characterOne, kLashes, "characterOne");

  Invoke("BlinkOnOne", kFirstBlink);
}

void MakeUpScene::BlinkOnOne() {
  CancelInvoke("BlinkOnOne");
  eyeBlink->SetActive(true);
  Invoke("BlinkOffOne", kEyesClosed);
}

void MakeUpScene::BlinkOffOne() {
  CancelInvoke("BlinkOffOne");
  eyeBlink->SetActive(false);
  Invoke("BlinkOnOne", kEyesOpen);
}

void MakeUpScene::OnBackBtnPress() {
  if (LeaveDialog::IsOpen(BG)) return;
  LeaveDialog::Open(BG, backDialog);
}

void MakeUpScene::Yes() { LeaveDialog::LeaveToMap(BG, backDialog); }

void MakeUpScene::No() { LeaveDialog::Close(BG, backDialog); }

// ---- categories ---------------------------------------------------------------------------------

void MakeUpScene::ShowGrid(Category category) {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(At(sound->Buttons, 0, "Buttons"));
  const Ref<GameObject>* grids[] = {&eyeGrid,      &cheekShadeGrid, &eyeShadeGrid, &lipStickGrid, &hairGrid,
                                    &necklaceGrid, &giftGrid,       &earingGrid,   &lasheGrid};
  for (int c = 0; c < kCategories; ++c)
    if (c != category) Need<engine::TweenPosition>(*grids[c], "position tween").PlayReverse();
  Need<engine::TweenPosition>(*grids[category], "position tween").PlayForward();
}

void MakeUpScene::EyeBlinkClick() { ShowGrid(Eye); }
void MakeUpScene::CheekShadeClick() { ShowGrid(Cheek); }
void MakeUpScene::EyeShadesClick() { ShowGrid(EyeShade); }
void MakeUpScene::LipstickClick() { ShowGrid(Lipstick); }
void MakeUpScene::OnHairBrushPress() { ShowGrid(Hair); }
void MakeUpScene::OnNecklacePress() { ShowGrid(Necklace); }
void MakeUpScene::OnGiftPress() { ShowGrid(Gift); }
void MakeUpScene::OnEarningPress() { ShowGrid(Earing); }
void MakeUpScene::OnLashesPress() { ShowGrid(Lashes); }

bool& MakeUpScene::Done(Category category) {
  bool* flags[] = {&isOne, &isTwo, &isThree, &isFour, &isFive, &isSix, &isSeven, &isEight, &isNine};
  return *flags[category];
}

int MakeUpScene::ItemIndex(const char* operation, const GameObject* item, std::size_t count) const {
  if (!item) {
    engine::Log::Error(std::string(operation) + ": no item button was given");
    return -1;
  }
  const std::string& name = item->name;
  int n = 0;
  const char* end = name.data() + name.size();
  const auto [at, ec] = std::from_chars(name.data(), end, n);
  if (name.empty() || ec != std::errc() || at != end || n < 1 || static_cast<std::size_t>(n) > count) {
    engine::Log::Error(std::string(operation) + ": no item '" + name + "' (the grid has items 1 to " +
                       std::to_string(count) + ")");
    return -1;
  }
  return n - 1;
}

void MakeUpScene::Picked(Category category) {
  At(tickArray, category, "tickArray")->SetActive(true);
  Done(category) = true;
  Invoke("NextScene", kCompletionCheck);
}

void MakeUpScene::GridEyeClick(GameObject* name) {
  const int k = ItemIndex("GridEyeClick", name, eyeSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->eye = k;
  CancelInvoke("EyeFrontParticleOff");
  Particles(eyeFront, false);
  SetSprite(eyeFront, eyeSprite, k, "eyeSprite");
  Particles(eyeFront, true);
  Picked(Eye);
  Invoke("EyeFrontParticleOff", kSparkle);
}

void MakeUpScene::GridSheekShadeClick(GameObject* name) {
  const int k = ItemIndex("GridSheekShadeClick", name, cheekShadeSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->cheekShades = k;
  CancelInvoke("CheekShadeParticleOff");
  CancelInvoke("BrushAnimationOff");
  Particles(cheekShade, false);
  Show(cheekShade, "toolOne", false);
  Show(cheekShade, "toolTwo", false);
  SetSprite(cheekShade, cheekShadeSprite, k, "cheekShadeSprite");
  Show(cheekShade, "toolOne", true);
  Show(cheekShade, "toolTwo", true);
  Picked(Cheek);
  Invoke("BrushAnimationOff", kBrushes);
}

void MakeUpScene::GridEyeShadeClick(GameObject* name) {
  const int k = ItemIndex("GridEyeShadeClick", name, eyeShareSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->eyeShades = k;
  // She closes her eyes for the shade; the blink loop waits until the shade is on.
  eyeBlink->SetActive(true);
  CancelInvoke("BlinkOffOne");
  CancelInvoke("BlinkOnOne");
  CancelInvoke("EyeShadeAnimatorOff");
  Need<engine::TweenAlpha>(eyeShades, "alpha tween").ResetToBeginning();
  Particles(eyeShades, false);
  Show(eyeShades, "toolShade", true);
  SetSprite(eyeShades, eyeShareSprite, k, "eyeShareSprite");
  AnimatorOf(Child(eyeShades, "toolShade")).SetEnabled(true);
  Picked(EyeShade);
  Invoke("EyeShadeAnimatorOff", kEyeShadeTool);
}

void MakeUpScene::GridLipstickClick(GameObject* name) {
  const std::size_t count = std::min(lipsSprite.size(), lipstickToolSprite.size());
  const int k = ItemIndex("GridLipstickClick", name, count);
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->lipstick = k;
  CancelInvoke("LipsParticleOff");
  Show(lips, "particleOne", false);
  Need<engine::TweenAlpha>(lips, "alpha tween").ResetToBeginning();
  Need<engine::TweenScale>(lipstickTool, "scale tween").PlayForward();
  SetSprite(lipstickTool, lipstickToolSprite, k, "lipstickToolSprite");
  SetSprite(lips, lipsSprite, k, "lipsSprite");
  // The new colour stays invisible until the tool has passed over the lips.
  Need<engine::SpriteRenderer>(lips, "sprite renderer").color = engine::Color(1, 1, 1, 0);
  auto& move = Need<engine::TweenPosition>(lipstickTool, "position tween");
  move.ResetToBeginning();
  move.PlayForward();
  Picked(Lipstick);
}

void MakeUpScene::GridHairClick(GameObject* name) {
  const int k = ItemIndex("GridHairClick", name, hairSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->hair = k;
  CancelInvoke("HairParticleOff");
  SetSprite(hair, hairSprite, k, "hairSprite");
  Show(hair, "particleOne", true);
  Picked(Hair);
  Invoke("HairParticleOff", kSparkle);
}

void MakeUpScene::GridNecklaceClick(GameObject* name) {
  const int k = ItemIndex("GridNecklaceClick", name, necklaceSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->necklace = k;
  CancelInvoke("NecklaceParticleOff");
  Show(necklace, "particleOne", false);
  SetSprite(necklace, necklaceSprite, k, "necklaceSprite");
  Show(necklace, "particleOne", true);
  Picked(Necklace);
  Invoke("NecklaceParticleOff", kSparkle);
}

void MakeUpScene::GridGiftClick(GameObject* name) {
  const int k = ItemIndex("GridGiftClick", name, giftSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->gift = k;
  CancelInvoke("GiftParticleOff");
  Show(gift, "particleOne", false);
  SetSprite(gift, giftSprite, k, "giftSprite");
  Show(gift, "particleOne", true);
  Picked(Gift);
  Invoke("GiftParticleOff", kGiftSparkle);
}

void MakeUpScene::GridEaringClick(GameObject* name) {
  const int k = ItemIndex("GridEaringClick", name, earingSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->earing = k;
  CancelInvoke("EaringParticleOff");
  Particles(earing, false);
  SetSprite(earing, earingSprite, k, "earingSprite");
  Particles(earing, true);
  Picked(Earing);
  Invoke("EaringParticleOff", kSparkle);
}

void MakeUpScene::GridLashesClick(GameObject* name) {
  const int k = ItemIndex("GridLashesClick", name, lasheSprite.size());
  if (k < 0) return;
  PlaySparkle();
  GameManager::Instance()->lashes = k;
  // Eyes open for the lashes; the blink loop waits until they are on.
  eyeBlink->SetActive(false);
  CancelInvoke("BlinkOffOne");
  CancelInvoke("BlinkOnOne");
  CancelInvoke("LashAnimationOff");
  Need<engine::TweenAlpha>(eyeLash, "alpha tween").ResetToBeginning();
  Particles(eyeLash, false);
  SetSprite(eyeLash, lasheSprite, k, "lasheSprite");
  StartTool(eyeLash, "toolEyeLash");
  Picked(Lashes);
  Invoke("LashAnimationOff", kLashTool);
}

void MakeUpScene::NextScene() {
  CancelInvoke("NextScene");
  for (int c = 0; c < kCategories; ++c)
    if (!Done(static_cast<Category>(c))) return;
  nextScene->SetActive(true);
  buttonDressUp->SetActive(true);
}

// ---- the ends of the effects ------------------------------------------------------------------

void MakeUpScene::EyeFrontParticleOff() {
  CancelInvoke("EyeFrontParticleOff");
  Particles(eyeFront, false);
}

void MakeUpScene::BrushAnimationOff() {
  Show(cheekShade, "toolOne", false);
  Show(cheekShade, "toolTwo", false);
  Particles(cheekShade, true);
  Invoke("CheekShadeParticleOff", kSparkle);
}

void MakeUpScene::CheekShadeParticleOff() {
  CancelInvoke("CheekShadeParticleOff");
  Particles(cheekShade, false);
}

void MakeUpScene::EyeShadeAnimatorOff() {
  CancelInvoke("EyeShadeAnimatorOff");
  StopTool(eyeShades, "toolShade");
  Need<engine::TweenAlpha>(eyeShades, "alpha tween").PlayForward();
  Particles(eyeShades, true);
  Invoke("EyeShadeParticleOff", kSparkle);
}

void MakeUpScene::EyeShadeParticleOff() {
  CancelInvoke("EyeShadeParticleOff");
  Particles(eyeShades, false);
  Invoke("BlinkOffOne", kOpenAfterShade);
}

void MakeUpScene::OnLipstickToolComplete() {
  Need<engine::TweenAlpha>(lips, "alpha tween").PlayForward();
  Need<engine::TweenScale>(lipstickTool, "scale tween").PlayReverse();
  Show(lips, "particleOne", true);
  Invoke("LipsParticleOff", kSparkle);
}

void MakeUpScene::LipsParticleOff() {
  CancelInvoke("LipsParticleOff");
  Show(lips, "particleOne", false);
}

void MakeUpScene::HairParticleOff() {
  CancelInvoke("HairParticleOff");
  Show(hair, "particleOne", false);
}

void MakeUpScene::NecklaceParticleOff() {
  CancelInvoke("NecklaceParticleOff");
  Show(necklace, "particleOne", false);
}

void MakeUpScene::GiftParticleOff() {
  CancelInvoke("GiftParticleOff");
  Show(gift, "particleOne", false);
}

void MakeUpScene::EaringParticleOff() {
  CancelInvoke("EaringParticleOff");
  Particles(earing, false);
}

void MakeUpScene::LashAnimationOff() {
  StopTool(eyeLash, "toolEyeLash");
  Need<engine::TweenAlpha>(eyeLash, "alpha tween").PlayForward();
  Particles(eyeLash, true);
  Invoke("LashesParticleOff", kSparkle);
}

void MakeUpScene::LashesParticleOff() {
  CancelInvoke("LashesParticleOff");
  Particles(eyeLash, false);
  Invoke("BlinkOffOne", kOpenAfterLashes);
}

// ---- finishing ------------------------------------------------------------------------------------

void MakeUpScene::OnNextButtonPress() {
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kDressUp, 1);
  store.Save();
  MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
}

void MakeUpScene::OnDressUpButtonPress() {
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kDressUp, 1);
  store.SetInt(progress::kIsMakeUpDone, 1);
  store.Save();
  MenuManager::Instance()->PushMenu(GameState::DressUpScene);
}

}  // namespace game
