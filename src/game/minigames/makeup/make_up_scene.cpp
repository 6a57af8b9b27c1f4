/*
 * Runs nine make-up categories along one shared path, with the table kRows telling them apart. An
 * item button's handler calls Pick, which stores the index in the game manager, lets PutOn change
 * the sprite and start the effect, and schedules the steps that follow. Where a tool works first,
 * ToolDone starts the sparkles and schedules their end; a plain sparkle has its end scheduled by
 * Pick. Timed steps carry names, so a later pick can cancel one that is still pending. The blink
 * loop is stopped for the eye shade and lash tools and resumed by SparklesOff.
 */
#include "game/minigames/makeup/make_up_scene.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/core/progress_keys.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/blink_loop.h"
#include "game/shared/button_sound.h"
#include "game/shared/item_pick.h"
#include "game/shared/leave_dialog.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;

// These are the delays given to After and blink::Resume. Tool and sparkle times add up, because
// the sparkles start only when the tool is done: an eye shade takes 2.05 + 1.5 = 3.55 from the
// pick until its sparkles go. The completion check at 1.0 can therefore run while an effect is
// still playing.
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
  // The values index the girls' sprite lists directly, so the lists in the scene have to keep this
  // order.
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

GameObject& Child(const Ref<GameObject>& target, const char* childName) { return NeedChild(target, childName); }

void Show(const Ref<GameObject>& target, const char* childName, bool on) { Child(target, childName).SetActive(on); }

void Particles(const Ref<GameObject>& target, bool on) {
  Show(target, "particleOne", on);
  Show(target, "particleTwo", on);
}

// Throws instead of returning null, so StartTool and StopTool can use the result untested, and the
// error names the tool's path.
engine::Animator& AnimatorOf(GameObject& tool) {
  auto* animator = tool.GetComponent<engine::Animator>();
  if (!animator) throw engine::SceneContentError("'" + tool.Path() + "' has no animator");
  return *animator;
}

// Back to its start pose and still: the tool's work is done.
void StopTool(const Ref<GameObject>& target, const char* toolName) {
  // The rebind matters for the next use: StartTool does not rewind, so it counts on the tool
  // having been left at its start pose.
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

}  // namespace

// ---- set-up, blinking and the leave dialog -----------------------------------------------------

void MakeUpScene::Start() {
  SoundManager::Instance()->PlayBackGround(1);
  // Completion counts only picks made since this start, so all nine flags are cleared first.
  for (int c = 0; c < kCategories; ++c) Done(static_cast<Category>(c)) = false;

  const int girl = GameManager::Instance()->SelectedCharacter;
  const Sprites* lists[] = {&characterOne, &characterTwo, &characterThree};
  const char* names[] = {"characterOne", "characterTwo", "characterThree"};
  // SelectedCharacter counts from 1 and the arrays from 0: girl 2 takes lists[1], which is
  // characterTwo. With a number outside 1 to 3 these seven layers keep the sprites they already
  // have, and only the two shared layers below are set.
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

  blink::Start(*this);
}

void MakeUpScene::BlinkOnOne() { blink::Close(*this, *eyeBlink); }

void MakeUpScene::BlinkOffOne() { blink::Open(*this, *eyeBlink); }

void MakeUpScene::OnBackBtnPress() {
  // A second press while the dialog is open does nothing, so the dialog is not opened twice.
  if (LeaveDialog::IsOpen(BG)) return;
  LeaveDialog::Open(BG, backDialog);
}

void MakeUpScene::Yes() { LeaveDialog::LeaveToMap(BG, backDialog); }

void MakeUpScene::No() { LeaveDialog::Close(BG, backDialog); }

// ---- categories ---------------------------------------------------------------------------------

namespace {

// How an item goes on: with its sparkles only, or with a tool doing the work first.
enum class Effect { Sparkle, Brushes, ShadeTool, Lipstick, LashTool };

// What tells the nine categories apart, in category order.
struct Row {
  const char* item;  // the item buttons' operation
  Ref<GameObject> MakeUpScene::*grid;
  MakeUpScene::Sprites MakeUpScene::*sprites;
  const char* spritesName;
  Ref<GameObject> MakeUpScene::*target;  // what the item goes on
  // A pointer to a GameManager field, so Pick can write the choice of any category with one
  // statement.
  int GameManager::*choice;              // where the game manager keeps the pick
  Effect effect;
  bool twoSparkles;      // "particleOne" and "particleTwo", or "particleOne" alone
  // Read only for plain sparkles; the effects with a tool turn the sparkles off in every case.
  bool restartSparkles;  // a new pick turns the sparkles off before they come on again
  // The step that ends the tool's work (a sparkle alone has none), and when.
  const char* toolDone;
  // Used only when toolDone is not null, so rows without a timed tool can leave the step null and
  // the time 0.
  void (MakeUpScene::*toolDoneStep)();
  float toolFor;
  // The step that turns the sparkles off, and how long they show.
  const char* sparklesOff;
  void (MakeUpScene::*sparklesOffStep)();
  float sparkleFor;
};

using M = MakeUpScene;
using G = GameManager;
// The rows must stand in the order of Category, because they are looked up by its value. Lipstick
// is 3, so it uses kRows[3], tickArray[3] and the flag isFour. A new category needs its row, tick
// and flag at the same position.
const Row kRows[] = {
    {"GridEyeClick", &M::eyeGrid, &M::eyeSprite, "eyeSprite", &M::eyeFront, &G::eye, Effect::Sparkle, true, true,
     nullptr, nullptr, 0, "EyeFrontParticleOff", &M::EyeFrontParticleOff, kSparkle},
    {"GridSheekShadeClick", &M::cheekShadeGrid, &M::cheekShadeSprite, "cheekShadeSprite", &M::cheekShade,
     &G::cheekShades, Effect::Brushes, true, true, "BrushAnimationOff", &M::BrushAnimationOff, kBrushes,
     "CheekShadeParticleOff", &M::CheekShadeParticleOff, kSparkle},
    {"GridEyeShadeClick", &M::eyeShadeGrid, &M::eyeShareSprite, "eyeShareSprite", &M::eyeShades, &G::eyeShades,
     Effect::ShadeTool, true, true, "EyeShadeAnimatorOff", &M::EyeShadeAnimatorOff, kEyeShadeTool,
     "EyeShadeParticleOff", &M::EyeShadeParticleOff, kSparkle},
    // The lipstick's tool ends with its movement, whose tween calls OnLipstickToolComplete.
    {"GridLipstickClick", &M::lipStickGrid, &M::lipsSprite, "lipsSprite", &M::lips, &G::lipstick, Effect::Lipstick,
     false, true, nullptr, nullptr, 0, "LipsParticleOff", &M::LipsParticleOff, kSparkle},
    {"GridHairClick", &M::hairGrid, &M::hairSprite, "hairSprite", &M::hair, &G::hair, Effect::Sparkle, false, false,
     nullptr, nullptr, 0, "HairParticleOff", &M::HairParticleOff, kSparkle},
    {"GridNecklaceClick", &M::necklaceGrid, &M::necklaceSprite, "necklaceSprite", &M::necklace, &G::necklace,
     Effect::Sparkle, false, true, nullptr, nullptr, 0, "NecklaceParticleOff", &M::NecklaceParticleOff, kSparkle},
    {"GridGiftClick", &M::giftGrid, &M::giftSprite, "giftSprite", &M::gift, &G::gift, Effect::Sparkle, false, true,
     nullptr, nullptr, 0, "GiftParticleOff", &M::GiftParticleOff, kGiftSparkle},
    {"GridEaringClick", &M::earingGrid, &M::earingSprite, "earingSprite", &M::earing, &G::earing, Effect::Sparkle, true,
     true, nullptr, nullptr, 0, "EaringParticleOff", &M::EaringParticleOff, kSparkle},
    {"GridLashesClick", &M::lasheGrid, &M::lasheSprite, "lasheSprite", &M::eyeLash, &G::lashes, Effect::LashTool, true,
     true, "LashAnimationOff", &M::LashAnimationOff, kLashTool, "LashesParticleOff", &M::LashesParticleOff, kSparkle},
};

void Sparkles(const Row& row, const Ref<GameObject>& target, bool on) {
  // A row with a single sparkle never looks up "particleTwo", so its target does not need that
  // child.
  if (row.twoSparkles) {
    Particles(target, on);
  } else {
    Show(target, "particleOne", on);
  }
}

}  // namespace

void MakeUpScene::ShowGrid(Category category) {
  ButtonSound();
  // Every other grid is sent back, not just the last one opened, so no record of the open grid is
  // needed. The chosen one is left out of the loop and only plays forward.
  for (int c = 0; c < kCategories; ++c)
    if (c != category) Need<engine::TweenPosition>(this->*kRows[c].grid, "position tween").PlayReverse();
  Need<engine::TweenPosition>(this->*kRows[category].grid, "position tween").PlayForward();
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
  // Returns a reference into the named flags, so the same call serves to read a flag and to set
  // it. The order here has to match Category, and kCategories itself is not a valid argument.
  bool* flags[] = {&isOne, &isTwo, &isThree, &isFour, &isFive, &isSix, &isSeven, &isEight, &isNine};
  return *flags[category];
}

// ---- picks: one path for every category ---------------------------------------------------------

void MakeUpScene::Pick(Category category, GameObject* item) {
  const Row& row = kRows[category];
  // A lipstick pick uses the same index in two lists, the lip colours and the tool's sprites, so
  // the shorter one sets the limit: with 8 colours and 6 tools the count is 6.
  const std::size_t count =
      category == Lipstick ? std::min(lipsSprite.size(), lipstickToolSprite.size()) : (this->*row.sprites).size();
  PickItem(row.item, item, count, [&](std::size_t k) {
    // The zero-based index is stored, the same one that selects the sprite; a hair pick writes
    // GameManager::hair.
    GameManager::Instance().get()->*row.choice = static_cast<int>(k);
    // This has to come before the After calls below. PutOn cancels pending steps by the same names
    // and would otherwise drop the step just scheduled for this pick.
    PutOn(category, k);
    // The tick, the done flag and the completion check.
    At(tickArray, category, "tickArray")->SetActive(true);
    Done(category) = true;
    // Each pick schedules a check, whichever category it is, so the picks can come in any order
    // and the last missing one completes the set.
    After("NextScene", kCompletionCheck, &MakeUpScene::NextScene);
    // Three cases: a timed tool schedules its own end, a plain sparkle schedules the end of its
    // sparkles, and the lipstick schedules neither, because its tween reports the end of the
    // movement.
    if (row.toolDone) {
      After(row.toolDone, row.toolFor, row.toolDoneStep);
    } else if (row.effect == Effect::Sparkle) {
      After(row.sparklesOff, row.sparkleFor, row.sparklesOffStep);
    }
  });
}

// The first part of each effect: the layer goes on, and its sparkles or its tool start.
void MakeUpScene::PutOn(Category category, std::size_t k) {
  const Row& row = kRows[category];
  const Ref<GameObject>& target = this->*row.target;
  switch (row.effect) {
    case Effect::Sparkle:
      // Without this, the step left from an earlier pick would cut the new sparkles short: with a
      // second pick 1.0 after the first, the old step would end them after 0.5 instead of 1.5.
      CancelInvoke(row.sparklesOff);
      // Switching the sparkles off and on again activates them afresh; the hair row skips this and
      // lets running ones go on.
      if (row.restartSparkles) Sparkles(row, target, false);
      SetSprite(target, this->*row.sprites, k, row.spritesName);
      Sparkles(row, target, true);
      break;
    case Effect::Brushes:
      // Either step may be pending, depending on how far the last pick got: the end of the brushes
      // or, after that, the end of the sparkles.
      CancelInvoke(row.sparklesOff);
      CancelInvoke(row.toolDone);
      Sparkles(row, target, false);
      // The brushes go off before they come on below, so a pick made during brushing activates
      // them anew.
      Show(target, "toolOne", false);
      Show(target, "toolTwo", false);
      SetSprite(target, this->*row.sprites, k, row.spritesName);
      Show(target, "toolOne", true);
      Show(target, "toolTwo", true);
      break;
    case Effect::ShadeTool:
      // She closes her eyes for the shade; the blink loop waits until the shade is on.
      eyeBlink->SetActive(true);
      blink::Stop(*this);
      CancelInvoke(row.toolDone);
      // Takes the layer back to the start of its fade; ToolDone plays the tween forward once the
      // tool has finished.
      Need<engine::TweenAlpha>(target, "alpha tween").ResetToBeginning();
      Sparkles(row, target, false);
      Show(target, "toolShade", true);
      SetSprite(target, this->*row.sprites, k, row.spritesName);
      AnimatorOf(Child(target, "toolShade")).SetEnabled(true);
      break;
    case Effect::Lipstick: {
      CancelInvoke(row.sparklesOff);
      Sparkles(row, target, false);
      Need<engine::TweenAlpha>(target, "alpha tween").ResetToBeginning();
      // The tool is scaled up for its stroke, and ToolDone plays this tween in reverse to put it
      // away.
      Need<engine::TweenScale>(lipstickTool, "scale tween").PlayForward();
      SetSprite(lipstickTool, lipstickToolSprite, k, "lipstickToolSprite");
      SetSprite(target, this->*row.sprites, k, row.spritesName);
      // The new colour stays invisible until the tool has passed over the lips.
      Need<engine::SpriteRenderer>(target, "sprite renderer").color = engine::Color(1, 1, 1, 0);
      // The reset lets a pick made in the middle of a stroke begin the movement again from its
      // start.
      auto& move = Need<engine::TweenPosition>(lipstickTool, "position tween");
      move.ResetToBeginning();
      move.PlayForward();
      break;
    }
    case Effect::LashTool:
      // Eyes open for the lashes; the blink loop waits until they are on.
      eyeBlink->SetActive(false);
      blink::Stop(*this);
      // Drops the end of an earlier lash tool, which would otherwise stop the tool during the new
      // pick.
      CancelInvoke(row.toolDone);
      Need<engine::TweenAlpha>(target, "alpha tween").ResetToBeginning();
      Sparkles(row, target, false);
      SetSprite(target, this->*row.sprites, k, row.spritesName);
      StartTool(target, "toolEyeLash");
      break;
  }
}

// The parameter called name is the tapped button's object, not a text. Each grid has its own
// handler, which adds the category that Pick needs.
void MakeUpScene::GridEyeClick(GameObject* name) { Pick(Eye, name); }
void MakeUpScene::GridSheekShadeClick(GameObject* name) { Pick(Cheek, name); }
void MakeUpScene::GridEyeShadeClick(GameObject* name) { Pick(EyeShade, name); }
void MakeUpScene::GridLipstickClick(GameObject* name) { Pick(Lipstick, name); }
void MakeUpScene::GridHairClick(GameObject* name) { Pick(Hair, name); }
void MakeUpScene::GridNecklaceClick(GameObject* name) { Pick(Necklace, name); }
void MakeUpScene::GridGiftClick(GameObject* name) { Pick(Gift, name); }
void MakeUpScene::GridEaringClick(GameObject* name) { Pick(Earing, name); }
void MakeUpScene::GridLashesClick(GameObject* name) { Pick(Lashes, name); }

void MakeUpScene::NextScene() {
  // Quick picks can leave more than one check waiting; this clears those still pending under the
  // name.
  CancelInvoke("NextScene");
  // One category without a pick ends the check with nothing shown. That is enough, because the
  // pick that fills the gap schedules another check.
  for (int c = 0; c < kCategories; ++c)
    if (!Done(static_cast<Category>(c))) return;
  nextScene->SetActive(true);
  buttonDressUp->SetActive(true);
}

// ---- the later parts of the effects -------------------------------------------------------------

// The tool's work is done: the layer shows and its sparkles come on.
void MakeUpScene::ToolDone(Category category) {
  const Row& row = kRows[category];
  const Ref<GameObject>& target = this->*row.target;
  switch (row.effect) {
    case Effect::Brushes:
      Show(target, "toolOne", false);
      Show(target, "toolTwo", false);
      break;
    case Effect::ShadeTool:
      // Also clears any further end step of the same name, so the tool is not stopped twice.
      CancelInvoke(row.toolDone);
      StopTool(target, "toolShade");
      Need<engine::TweenAlpha>(target, "alpha tween").PlayForward();
      break;
    case Effect::Lipstick:
      // The lips were made invisible in PutOn; they fade in now while the tool shrinks back.
      Need<engine::TweenAlpha>(target, "alpha tween").PlayForward();
      Need<engine::TweenScale>(lipstickTool, "scale tween").PlayReverse();
      break;
    case Effect::LashTool:
      StopTool(target, "toolEyeLash");
      Need<engine::TweenAlpha>(target, "alpha tween").PlayForward();
      break;
    case Effect::Sparkle:
      // A plain sparkle has no tool phase. Leaving here keeps its sparkles from being started and
      // scheduled a second time.
      return;
  }
  Sparkles(row, target, true);
  // The sparkle time counts from the end of the tool, not from the pick: for the cheeks the
  // sparkles go at 1.5 + 1.5 = 3.0.
  After(row.sparklesOff, row.sparkleFor, row.sparklesOffStep);
}

// The sparkles go; after the eye tools she blinks again.
void MakeUpScene::SparklesOff(Category category) {
  const Row& row = kRows[category];
  CancelInvoke(row.sparklesOff);
  Sparkles(row, this->*row.target, false);
  // PutOn stopped the blink loop for these two effects only, so only they resume it. The shade
  // left her eyes closed and passes 0.5; the lashes left them open and pass 0.1.
  if (row.effect == Effect::ShadeTool) blink::Resume(*this, kOpenAfterShade);
  if (row.effect == Effect::LashTool) blink::Resume(*this, kOpenAfterLashes);
}

// The step pointers in kRows take no arguments, so each of these small methods fixes the category
// for its row. The lipstick's is called by the tween instead.
void MakeUpScene::BrushAnimationOff() { ToolDone(Cheek); }
void MakeUpScene::EyeShadeAnimatorOff() { ToolDone(EyeShade); }
void MakeUpScene::OnLipstickToolComplete() { ToolDone(Lipstick); }
void MakeUpScene::LashAnimationOff() { ToolDone(Lashes); }

void MakeUpScene::EyeFrontParticleOff() { SparklesOff(Eye); }
void MakeUpScene::CheekShadeParticleOff() { SparklesOff(Cheek); }
void MakeUpScene::EyeShadeParticleOff() { SparklesOff(EyeShade); }
void MakeUpScene::LipsParticleOff() { SparklesOff(Lipstick); }
void MakeUpScene::HairParticleOff() { SparklesOff(Hair); }
void MakeUpScene::NecklaceParticleOff() { SparklesOff(Necklace); }
void MakeUpScene::GiftParticleOff() { SparklesOff(Gift); }
void MakeUpScene::EaringParticleOff() { SparklesOff(Earing); }
void MakeUpScene::LashesParticleOff() { SparklesOff(Lashes); }

// ---- finishing ------------------------------------------------------------------------------------

void MakeUpScene::OnNextButtonPress() {
  engine::SettingsStore& store = engine::Settings();
  // The progress is set and saved before the menu changes, so it is already stored when the map
  // opens.
  store.SetInt(progress::kDressUp, 1);
  store.Save();
  MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
}

void MakeUpScene::OnDressUpButtonPress() {
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kDressUp, 1);
  // Only this way out marks the make-up as done; the button to the map leaves that key as it is.
  store.SetInt(progress::kIsMakeUpDone, 1);
  store.Save();
  MenuManager::Instance()->PushMenu(GameState::DressUpScene);
}

}  // namespace game
