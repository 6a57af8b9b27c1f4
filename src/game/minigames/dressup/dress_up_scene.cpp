/*
 * Dresses a girl in layers and hands the result on. Start puts on her base parts and finished
 * make-up; after that a category button slides its grid in, and an item button changes her sprite,
 * records the index and starts a timed sparkle. The end of each sparkle leads to a completion
 * check, which shows the finishing buttons once all five categories are done. Finishing stores the
 * look, leaves a copy of her in the game manager and then pushes the next menu. A stored look
 * takes a shorter way: Fits must accept it before ApplyLook, and HandOverGirl comes last.
 */
#include "game/minigames/dressup/dress_up_scene.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/object/world.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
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

// The delay from the end of a sparkle to the completion check, so that the finishing buttons do
// not appear the moment it stops.
constexpr float kCompletionCheck = 1.0f;
// Large enough for her clothes to read, framed by the mirror behind her.
constexpr float kBodyScale = 1.05f;
// Each girl's own hair: the entry of hairSprite she wears before any make-up.
constexpr int kDefaultHair[] = {4, 9, 8};

using Part = engine::Ref<engine::GameObject>;

void SetSprite(const Part& part, const std::shared_ptr<engine::Sprite>& sprite) {
  Need<engine::SpriteRenderer>(part, "sprite renderer").sprite = sprite;
}

engine::GameObject& Child(const Part& part, const char* name) { return NeedChild(part, name); }

void ShowChild(const Part& part, const char* name, bool on) { Child(part, name).SetActive(on); }

// What tells the five categories apart.
struct Family {
  // Logged when the category's grid is opened.
  const char* log;
  const char* item;  // the item buttons' operation
  Part DressUpScene::*grid;
  Part DressUpScene::*target;
  DressUpScene::SpriteList DressUpScene::*sprites;
  const char* spritesName;
  // Which of the target's particle children sparkle after a pick. HideEffects spells out the same
  // children by hand, so a change here needs one there.
  bool particleOne;
  bool particleTwo;
  // The name the timed removal is scheduled under; cancelling works by this name, so scheduling
  // and cancelling must both use it.
  const char* removal;
  void (DressUpScene::*remove)();
  float effectTime;
};

// Rows are indexed by Category, so they must stay in the order hair, dress, shoe, bag, gift. The
// ticks, the done flags, chosen_ and the stored dress-up keys follow the same order.
const Family kFamily[] = {
    {"OnHairButtonPress", "OnHairGridPress", &DressUpScene::hairGrid, &DressUpScene::hair, &DressUpScene::hairSprite,
     "hairSprite", true, false, "RemoveHairParticle", &DressUpScene::RemoveHairParticle, 1.5f},
    {"OnDressButtonPress", "OnDressGridClick", &DressUpScene::dressGrid, &DressUpScene::dress,
     &DressUpScene::dressSprite, "dressSprite", true, false, "RemoveDressParticle", &DressUpScene::RemoveDressParticle,
     1.5f},
    {"OnShoeButtonPress", "OnShoeGridClick", &DressUpScene::shoeGrid, &DressUpScene::shoe, &DressUpScene::shoeSprite,
     "shoeSprite", true, true, "RemoveShoeParticle", &DressUpScene::RemoveShoeParticle, 1.5f},
    {"OnBagButtonPress", "OnBagButtonPress", &DressUpScene::bagGrid, &DressUpScene::bag, &DressUpScene::bagSprite,
     "bagSprite", false, true, "RemoveBagParticle", &DressUpScene::RemoveBagParticle, 1.5f},
    {"OnGiftButtonPress", "OnGiftGridPress", &DressUpScene::giftGrid, &DressUpScene::gift, &DressUpScene::giftSprite,
     "giftSprite", true, false, "RemoveGiftParticle", &DressUpScene::RemoveGiftParticle, 1.0f},
};

}  // namespace

// The null result doubles as the test for a valid girl: DressGirl then skips the base parts, and
// Fits refuses the look.
const DressUpScene::SpriteList* DressUpScene::BaseList(int girl) const {
  switch (girl) {
    case 1:
      return &characterOne;
    case 2:
      return &characterTwo;
    case 3:
      return &characterThree;
    default:
      return nullptr;
  }
}

void DressUpScene::Start() {
  SoundManager::Instance()->PlayBackGround(2);
  isOne = isTwo = isThree = isFour = isFive = false;
  auto manager = GameManager::Instance();
  // The nine fields are listed in the order of StoredLook::MakeUpChoice, because DressGirl picks
  // them out by those indices.
  DressGirl(manager->SelectedCharacter, engine::Settings().GetInt(progress::kIsMakeUpDone) == 1,
            {manager->eye, manager->cheekShades, manager->eyeShades, manager->lipstick, manager->hair,
             manager->necklace, manager->gift, manager->earing, manager->lashes});
  blink::Start(*this);
}

// Works in two passes, and the order matters: the make-up pass replaces the hair, lips, eye front
// and lashes that the base pass has just set. Run the other way round, the base parts would cover
// her make-up.
void DressUpScene::DressGirl(int girl, bool makeUpDone, const std::array<int, StoredLook::kMakeUp>& makeUp) {
  if (const SpriteList* base = BaseList(girl)) {
    const SpriteList& l = *base;
    const char* name = girl == 1 ? "characterOne" : girl == 2 ? "characterTwo" : "characterThree";
    SetSprite(body, At(l, kBody, name));
    SetSprite(eyeLash, At(l, kEyeLash, name));
    SetSprite(eyeFront, At(l, kEyeFront, name));
    SetSprite(lips, At(l, kLips, name));
    SetSprite(eyeBlink, At(l, kEyeBlink, name));
    SetSprite(dress, At(l, kDress, name));
    SetSprite(leftHand, At(l, kLeftHand, name));
    Need<engine::Image>(rightHand, "image").sprite = At(l, kRightHand, name);
    SetSprite(rightShoulder, At(l, kRightShoulder, name));
    // BaseList has already limited girl to 1 to 3, so the index stays within the table: girl 2
    // reads entry 1 and wears hairSprite entry 9.
    SetSprite(hair, At(hairSprite, kDefaultHair[girl - 1], "hairSprite"));
  }

  if (makeUpDone) {
    // Indices into the make-up screen's lists, which these lists follow entry for entry.
    auto index = [&](std::size_t category) {
      const int i = makeUp[category];
      // Any negative choice becomes the largest std::size_t, an index beyond the end of every
      // list, instead of wrapping to some other number.
      return static_cast<std::size_t>(i < 0 ? -1 : i);
    };
    SetSprite(hair, At(hairSprite, index(StoredLook::kHair), "hairSprite"));
    SetSprite(lips, At(lipsSprite, index(StoredLook::kLipstick), "lipsSprite"));
    SetSprite(eyeFront, At(lensSprite, index(StoredLook::kEye), "lensSprite"));
    SetSprite(cheekShades, At(cheekshadeSprite, index(StoredLook::kCheekShades), "cheekshadeSprite"));
    SetSprite(eyeShades, At(eyeShadeSprite, index(StoredLook::kEyeShades), "eyeShadeSprite"));
    SetSprite(necklace, At(necklaceSprite, index(StoredLook::kNecklace), "necklaceSprite"));
    SetSprite(gift, At(giftSprite, index(StoredLook::kGift), "giftSprite"));
    SetSprite(earing, At(earingRingSprite, index(StoredLook::kEaring), "earingRingSprite"));
    SetSprite(eyeLash, At(lashesSprite, index(StoredLook::kLashes), "lashesSprite"));
  }

  body->transform().localScale = engine::Vec3{kBodyScale, kBodyScale, kBodyScale};
  body->SetActive(true);
  // The raised hand stays hidden while she is being dressed. The path must match the names in the
  // scene exactly, and a body without that child stops the set-up with an error.
  if (engine::GameObject* raisedHand = body->Find("rightSholder/rightHand")) {
    raisedHand->SetActive(false);
  } else {
    throw engine::SceneContentError("'" + body->Path() + "' has no 'rightSholder/rightHand'");
  }
}

// Blink loop

void DressUpScene::BlinkOnOne() { blink::Close(*this, *eyeBlink); }

void DressUpScene::BlinkOffOne() { blink::Open(*this, *eyeBlink); }

// Leave dialog

void DressUpScene::OnBackBtnPress() {
  // A second press while the dialog is open does nothing, so the dialog is not opened twice.
  if (LeaveDialog::IsOpen(BG)) return;
  LeaveDialog::Open(BG, backDialog);
}

void DressUpScene::Yes() { LeaveDialog::LeaveToMap(BG, backDialog); }

void DressUpScene::No() { LeaveDialog::Close(BG, backDialog); }

// Categories

bool& DressUpScene::Done(Category category) {
  // In Category order, so Gift (4) gives isFive. The flag is returned by reference because
  // PickItem sets it through this call.
  bool* flags[] = {&isOne, &isTwo, &isThree, &isFour, &isFive};
  return *flags[category];
}

void DressUpScene::ShowGrid(Category category) {
  ButtonSound();
  engine::Log::Info(kFamily[category].log);
  // The chosen grid slides in and the other four are sent back, whichever of them was out. No
  // record of the open grid is needed.
  Need<engine::TweenPosition>(this->*kFamily[category].grid, "position tween").PlayForward();
  for (int c = Hair; c <= Gift; ++c)
    if (c != category) Need<engine::TweenPosition>(this->*kFamily[c].grid, "position tween").PlayReverse();
}

void DressUpScene::PickItem(Category category, engine::GameObject* item) {
  const Family& f = kFamily[category];
  // The shared helper gets the button and the size of the list; the steps below run with the index
  // it passes back.
  game::PickItem(f.item, item, (this->*f.sprites).size(), [&](std::size_t index) {
    const Part& target = this->*f.target;
    At(tickArray, static_cast<std::size_t>(category), "tickArray")->SetActive(true);
    // Drops the removal still waiting from an earlier pick in this category. With hair picked at
    // time 0 and again at 1, the first timer would otherwise end the second sparkle at 1.5 instead
    // of 2.5.
    CancelInvoke(f.removal);
    Put(category, index);
    if (f.particleOne) ShowChild(target, "particleOne", true);
    if (f.particleTwo) ShowChild(target, "particleTwo", true);
    // Set at the pick, not at the end of the sparkle, so a completion check started by another
    // category already counts this one.
    Done(category) = true;
    After(f.removal, f.effectTime, f.remove);
  });
}

// Changes the sprite and records the index together, so that chosen_ matches what she wears.
// ApplyLook uses it directly and so gets no tick, sparkle or done flag.
void DressUpScene::Put(Category category, std::size_t index) {
  const Family& f = kFamily[category];
  SetSprite(this->*f.target, At(this->*f.sprites, index, f.spritesName));
  chosen_[category] = static_cast<int>(index);
}

void DressUpScene::RemoveParticle(Category category) {
  const Family& f = kFamily[category];
  CancelInvoke(f.removal);
  const Part& target = this->*f.target;
  if (f.particleOne) ShowChild(target, "particleOne", false);
  if (f.particleTwo) ShowChild(target, "particleTwo", false);
  // Each category's sparkle ends in a check, since any of them may be the last one picked. A dress
  // shows its result after 1.5 + 1.0 = 2.5, a gift after 1.0 + 1.0 = 2.0.
  After("NextScene", kCompletionCheck, &DressUpScene::NextScene);
}

void DressUpScene::OnHairButtonPress() { ShowGrid(Hair); }
void DressUpScene::OnDressButtonPress() { ShowGrid(Dress); }
void DressUpScene::OnShoeButtonPress() { ShowGrid(Shoe); }
void DressUpScene::OnBagButtonPress() { ShowGrid(Bag); }
void DressUpScene::OnGiftButtonPress() { ShowGrid(Gift); }

void DressUpScene::OnHairGridPress(engine::GameObject* item) { PickItem(Hair, item); }
void DressUpScene::OnDressGridClick(engine::GameObject* item) { PickItem(Dress, item); }
void DressUpScene::OnShoeGridClick(engine::GameObject* item) { PickItem(Shoe, item); }
// Shares its name with the category button's handler; the item argument tells the two apart.
void DressUpScene::OnBagButtonPress(engine::GameObject* item) { PickItem(Bag, item); }
void DressUpScene::OnGiftGridPress(engine::GameObject* item) { PickItem(Gift, item); }

void DressUpScene::RemoveHairParticle() { RemoveParticle(Hair); }
void DressUpScene::RemoveDressParticle() { RemoveParticle(Dress); }
void DressUpScene::RemoveShoeParticle() { RemoveParticle(Shoe); }
void DressUpScene::RemoveBagParticle() { RemoveParticle(Bag); }
void DressUpScene::RemoveGiftParticle() { RemoveParticle(Gift); }

void DressUpScene::NextScene() {
  // Sparkles that end close together can each ask for a check. One run is enough for those
  // waiting, because it reads the flags as they are now.
  CancelInvoke("NextScene");
  if (!(isOne && isTwo && isThree && isFour && isFive)) return;
  nextScene->SetActive(true);
  buttonPhotoShoot->SetActive(true);
}

// Completion

void DressUpScene::OnNextButtonPress() { Finish(GameState::LevelSelectionScene); }
// Both finishing buttons store and hand over in the same way; they differ only in the menu that
// follows.
void DressUpScene::OnButtonPhotoShootPress() { Finish(GameState::PhotoShoot); }

void DressUpScene::Finish(GameState next) {
  HideEffects();

  // Stored before anything else happens, so the progress survives an end of the process here;
  // the look goes with it, so that the photo shoot can show her after a restart as well.
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kPhotoShot, 1);
  store.SetInt(progress::kIsGirlSet, 1);
  CurrentLook().Store(store);
  // One save covers the two progress flags and the look, after all of them have been set.
  store.Save();

  // Comes before the push, so the next menu finds the girl already in the game manager.
  HandOverGirl();
  MenuManager::Instance()->PushMenu(next);
}

// Covers all the sparkles at once, whichever are running, and leaves their timers alone: a removal
// that fires later just hides the same children again.
void DressUpScene::HideEffects() {
  ShowChild(gift, "particleOne", false);
  ShowChild(bag, "particleTwo", false);
  ShowChild(shoe, "particleOne", false);
  ShowChild(shoe, "particleTwo", false);
  ShowChild(dress, "particleOne", false);
  ShowChild(hair, "particleOne", false);
}

engine::GameObject* DressUpScene::HandOverGirl() {
  // Needed here as well as in Finish, because a rebuild from the stored look calls this method
  // directly. A sparkle copied while running would stay on, since the removal timers act on this
  // screen's parts and not on the copy's.
  HideEffects();
  auto manager = GameManager::Instance();
  // A girl handed over earlier and not shown since would otherwise stay in the scene for good:
  // the photo shoot only ever copies the game manager's girl, so the old one is nobody's.
  if (engine::GameObject* earlier = manager->DressUpCharacter.get()) earlier->world().Destroy(earlier);
  engine::GameObject* copy = engine::Instantiate(*body);
  if (!copy) throw engine::SceneContentError("the dressed girl could not be copied");
  manager->DressUpCharacter = copy;
  copy->SetActive(false);
  return copy;
}

// The look

StoredLook DressUpScene::CurrentLook() const {
  auto manager = GameManager::Instance();
  StoredLook look;
  look.girl = manager->SelectedCharacter;
  // Reduced to exactly 0 or 1, the two values Fits accepts.
  look.makeUpDone = engine::Settings().GetInt(progress::kIsMakeUpDone) == 1 ? 1 : 0;
  look.makeUp = {manager->eye,      manager->cheekShades, manager->eyeShades, manager->lipstick, manager->hair,
                 manager->necklace, manager->gift,        manager->earing,    manager->lashes};
  // Holds -1 for a category not yet picked, which Fits would refuse. The finishing buttons are
  // shown only after all five picks.
  look.dressUp = chosen_;
  return look;
}

void DressUpScene::ApplyLook(const StoredLook& look) {
  // Must come before the five choices: it also sets hair, dress and, with make-up, gift, and the
  // dress-up choices have to win. The indices are cast unchecked, so the look must have passed
  // Fits first.
  DressGirl(look.girl, look.makeUpDone == 1, look.makeUp);
  for (int c = Hair; c <= Gift; ++c) Put(static_cast<Category>(c), static_cast<std::size_t>(look.dressUp[c]));
}

// Changes nothing on the screen and stops at the first value that does not fit, so problem names
// that one alone.
bool DressUpScene::Fits(const StoredLook& look, std::string& problem) const {
  if (!BaseList(look.girl)) {
    problem = "the stored look names girl " + std::to_string(look.girl) + ", not 1 to 3";
    return false;
  }
  if (look.makeUpDone != 0 && look.makeUpDone != 1) {
    problem = "the stored look's make-up flag is " + std::to_string(look.makeUpDone) + ", not 0 or 1";
    return false;
  }
  // In the order of StoredLook::MakeUpChoice, because the loop below pairs list, choice and key by
  // one index. Index 3, for example, pairs lipsSprite with "lookLipstick".
  const std::pair<const SpriteList*, const char*> makeUpLists[] = {
      {&lensSprite, "lensSprite"},         {&cheekshadeSprite, "cheekshadeSprite"},
      {&eyeShadeSprite, "eyeShadeSprite"}, {&lipsSprite, "lipsSprite"},
      {&hairSprite, "hairSprite"},         {&necklaceSprite, "necklaceSprite"},
      {&giftSprite, "giftSprite"},         {&earingRingSprite, "earingRingSprite"},
      {&lashesSprite, "lashesSprite"}};
  auto inside = [&](int index, const std::pair<const SpriteList*, const char*>& list, const char* key) {
    // A list of 12 accepts 0 to 11. An empty list accepts nothing, and its message then reads "0
    // to -1".
    if (index >= 0 && static_cast<std::size_t>(index) < list.first->size()) return true;
    problem = std::string("the stored look's \"") + key + "\" is " + std::to_string(index) + ", outside " +
              list.second + " (0 to " + std::to_string(static_cast<int>(list.first->size()) - 1) + ")";
    return false;
  };
  const auto& keys = StoredLook::Keys();
  for (std::size_t i = 0; i < StoredLook::kMakeUp; ++i)
    if (!inside(look.makeUp[i], makeUpLists[i], keys[2 + i])) return false;
  for (int c = Hair; c <= Gift; ++c) {
    const Family& f = kFamily[c];
    // The dress-up keys follow the two leading ones and the nine for make-up: Shoe (2) reads
    // keys[13], "lookDressUpShoe".
    if (!inside(look.dressUp[static_cast<std::size_t>(c)], {&(this->*f.sprites), f.spritesName},
                keys[2 + StoredLook::kMakeUp + static_cast<std::size_t>(c)]))
      return false;
  }
  return true;
}

}  // namespace game
