/*
 * Runs the shoot as a chain of button handlers and timed steps. Start places a copy of the dressed
 * girl on the set; a magazine press records the pick, MagGotWaySmall arms the camera, and the
 * camera click leads through RemoveLight and ShowMagzine to NextLevel, each queued by the step
 * before it. The pick travels in two sets of flags: isMagOne and its siblings hold it until the
 * magazines shrink, isMagOneOne and its siblings from then until the cover is shown. The end
 * buttons store that the shoot is done before they change the menu.
 */
#include "game/minigames/photoshoot/photo_shoot.h"

#include <string>

#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/core/progress_keys.h"
#include "game/minigames/dressup/dressed_girl.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/blink_loop.h"
#include "game/shared/button_sound.h"
#include "game/shared/leave_dialog.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

constexpr float kFlash = 1.0f;
constexpr float kLightOut = 1.0f;
constexpr float kEndButtons = 1.2f;
constexpr float kSetScale = 0.8f;
const engine::Vec3 kSetPosition{-0.12f, -0.18f, 0};
// The girl stands large in the middle of the cover, the photo the player keeps.
constexpr float kCoverScale = 0.95f;
const engine::Vec3 kCoverPosition{0.54f, -0.2f, 0};
constexpr float kCoverTurn = 3.0f;
// Brings every part of the cover girl above the cover and what is printed on it.
constexpr int kCoverOrderFactor = 450;

using Object = engine::Ref<engine::GameObject>;

// Looks up a descendant by path, such as "rightSholder/rightHand", and throws with the parent's
// path when it is missing, so the result can be used at once.
engine::GameObject& Child(engine::GameObject& parent, const char* path) {
  engine::GameObject* child = parent.Find(path);
  if (!child) throw engine::SceneContentError("'" + parent.Path() + "' has no '" + path + "'");
  return *child;
}

// The counterpart of Child for components: a missing one throws, with what naming it in the
// message.
template <class T>
T& On(engine::GameObject& object, const char* what) {
  T* found = object.GetComponent<T>();
  if (!found) throw engine::SceneContentError("'" + object.Path() + "' has no " + what);
  return *found;
}

// A copy of the game manager's dressed girl. The girl herself stays where the dress-up left her,
// hidden and at the top of the scene: if the shoot used her up, leaving it by the back dialog
// (which keeps "isGirlSet") and coming back would find nobody to photograph.
engine::GameObject& CopyOfDressedGirl(const engine::Vec3* worldPosition, engine::Transform& parent) {
  const engine::GameObject* girl = GameManager::Instance()->DressUpCharacter.get();
  if (!girl) throw engine::SceneContentError("the game manager holds no dressed girl");
  // With a position the copy is made there with zero rotation; with null it is made under the
  // parent alone. Both callers set the local scale and position afterwards, so those values decide
  // where she ends up.
  engine::GameObject* copy = worldPosition ? engine::Instantiate(*girl, *worldPosition, engine::Vec3{}, &parent)
                                           : engine::Instantiate(*girl, &parent);
  if (!copy) throw engine::SceneContentError("the dressed girl could not be copied");
  return *copy;
}

}  // namespace

void PhotoShoot::Start() {
  SoundManager::Instance()->PlayBackGround(0);
  // Both sets start empty, since a flag left from before would let ShowMagzine bring in a cover
  // nobody picked.
  isMagOne = isMagTwo = isMagThree = false;
  isMagOneOne = isMagTwoTwo = isMagThreeThree = false;

  // After a restart the game manager holds no girl yet; the stored look brings her back.
  if (!GameManager::Instance()->DressUpCharacter && engine::Settings().GetInt(progress::kIsGirlSet) == 1)
    RestoreDressedGirl();
  // Has to follow the restore above, because the copy throws when the game manager holds no girl.
  engine::GameObject& girl = CopyOfDressedGirl(nullptr, _LevelLogic->transform());
  childObject = &girl;
  // The original is kept hidden, so the copy is switched on explicitly.
  girl.SetActive(true);
  girl.transform().localScale = engine::Vec3{kSetScale, kSetScale, kSetScale};
  girl.transform().localPosition = kSetPosition;
  // Set before the blink loop starts, as both timed blink steps dereference it.
  eyeBlinkCopy = &Child(girl, "eyeBlink");
  blink::Start(*this);
}

// Blink loop: it goes on for the screen's whole life, also after the girl has left the set.

void PhotoShoot::BlinkOnOne() { blink::Close(*this, *eyeBlinkCopy); }

// The pair is named after the closed-eyes object: On closes her eyes and Off opens them.
void PhotoShoot::BlinkOffOne() { blink::Open(*this, *eyeBlinkCopy); }

// Magazines

void PhotoShoot::PressMagazine(const Object& pressed, const Object& otherA, const Object& otherB, bool& flag,
                               const char* log) {
  ButtonSound();
  // A picked magazine takes no second tap.
  Need<engine::BoxCollider2D>(pressed, "box collider").SetEnabled(false);
  Need<engine::TweenPosition>(realLight, "position tween").PlayForward();
  Need<engine::TweenPosition>(otherA, "position tween").PlayForward();
  Need<engine::TweenPosition>(otherB, "position tween").PlayForward();
  // Read by MagGotWaySmall, which turns it into the flag for the cover.
  flag = true;
  engine::Log::Info(log);
}

void PhotoShoot::OnMagzineOnePress() { PressMagazine(magOne, magTwo, magThree, isMagOne, "One is Press"); }
// For example, this one switches off magTwo's collider, moves magOne and magThree by their tweens
// and sets isMagTwo.
void PhotoShoot::OnMagzineTwoPress() { PressMagazine(magTwo, magOne, magThree, isMagTwo, "Two is Press"); }
void PhotoShoot::OnMagzineThreePress() { PressMagazine(magThree, magOne, magTwo, isMagThree, "Three is Press"); }

void PhotoShoot::MagGotWaySmall() {
  for (const Object* mag : {&magOne, &magTwo, &magThree}) {
    // The first scale tween is stopped before the second one plays, so that the two don't both
    // drive the scale.
    Need<engine::TweenScale>(*mag, "scale tween", 0).SetEnabled(false);
    Need<engine::TweenScale>(*mag, "scale tween", 1).PlayForward();
  }
  bool picked = true;
  if (isMagOne) {
    Need<engine::TweenPosition>(magOne, "position tween", 1).PlayForward();
    isMagOneOne = true;
  } else if (isMagTwo) {
    isMagTwoTwo = true;
  } else if (isMagThree) {
    isMagThreeThree = true;
  } else {
    // Without a pick the magazines still shrink, but the camera and the viewfinder are left as
    // they are.
    picked = false;
  }
  if (picked) {
    cameraClick->SetActive(true);
    viewFinder->SetActive(true);
  }
  // The pick has moved on to the second set by now; clearing the first means a repeated call finds
  // no pick and does not arm the camera again.
  isMagOne = isMagTwo = isMagThree = false;
}

void PhotoShoot::OnViewFinderPress() {
  handPointer->SetActive(false);
  // Stops the movement only; the viewfinder stays in view until the camera is clicked.
  Need<engine::TweenPosition>(viewFinder, "position tween").SetEnabled(false);
}

// The photo

void PhotoShoot::OnCameraClick() {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(sound->Sparkle);
  viewFinder->SetActive(false);
  light->SetActive(true);
  After("RemoveLight", kFlash, &PhotoShoot::RemoveLight);
}

void PhotoShoot::RemoveLight() {
  // Further camera clicks during the one-second flash queue this step again; cancelling drops
  // those still waiting.
  CancelInvoke("RemoveLight");
  light->SetActive(false);
  viewFinder->SetActive(false);
  // Undoes the PlayForward from PressMagazine and takes the studio light out again.
  Need<engine::TweenPosition>(realLight, "position tween").PlayReverse();
  cameraClick->SetActive(false);
  // The picked magazine goes as well, since its cover is a separate object that ShowMagzine brings
  // in.
  magOne->SetActive(false);
  magTwo->SetActive(false);
  magThree->SetActive(false);
  After("ShowMagzine", kLightOut, &PhotoShoot::ShowMagzine);
}

// Finds the cover from the second set of flags and keeps a pointer to the flag that chose it, so
// that exactly this one is cleared at the end. With no flag set it returns early, and NextLevel is
// not queued.
void PhotoShoot::ShowMagzine() {
  CancelInvoke("ShowMagzine");
  Object cover;
  bool* used = nullptr;
  if (isMagOneOne) {
    cover = magOneOne;
    used = &isMagOneOne;
  } else if (isMagTwoTwo) {
    cover = magTwoTwo;
    used = &isMagTwoTwo;
  } else if (isMagThreeThree) {
    cover = magThreeThree;
    used = &isMagThreeThree;
  } else {
    return;
  }

  Need<engine::TweenScale>(cover, "scale tween").PlayForward();
  // The girl on the set is only hidden, not destroyed, because the blink loop goes on using her
  // eyes.
  childObject->SetActive(false);
  rightHand->SetActive(false);

  const engine::Vec3 origin{};
  // The zero world position is just a starting place; the local values below put her on the cover,
  // and they follow it while it scales.
  engine::GameObject& girl = CopyOfDressedGirl(&origin, cover->transform());
  magOneChild = &girl;
  girl.SetActive(true);
  girl.transform().localScale = engine::Vec3{kCoverScale, kCoverScale, kCoverScale};
  girl.transform().localPosition = kCoverPosition;
  girl.transform().localEulerAngles = engine::Vec3{0, 0, kCoverTurn};

  // Eyes open and arms still on the cover, whatever the girl on the set was doing.
  Child(girl, "eyeBlink").SetActive(false);
  On<engine::TweenRotation>(Child(girl, "leftHand"), "rotation tween").SetEnabled(false);
  engine::GameObject& raisedHand = Child(girl, "rightSholder/rightHand");
  raisedHand.SetActive(true);
  On<engine::TweenRotation>(raisedHand, "rotation tween").SetEnabled(false);

  for (engine::GameObject* part : gameObject().world().FindGameObjectsWithTag("character")) {
    engine::SpriteRenderer& renderer = On<engine::SpriteRenderer>(*part, "sprite renderer");
    // Multiplying keeps the order among her parts and widens the gaps: orders 2 and 3 become 900
    // and 1350, while 0 stays 0. The search covers the whole world, so each object found under
    // this tag needs a sprite renderer, or On throws.
    renderer.sortingOrder *= kCoverOrderFactor;
  }

  *used = false;
  After("NextLevel", kEndButtons, &PhotoShoot::NextLevel);
}

void PhotoShoot::NextLevel() {
  CancelInvoke("NextLevel");
  nextScene->SetActive(true);
  buttonShopingArea->SetActive(true);
}

// End buttons

void PhotoShoot::StoreShootDone() {
  // The two values are saved one after the other, so a stop in between leaves the shopping value
  // stored and the girl still marked as set. Start restores a girl only while that mark is 1.
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kShopingStore, 1);
  store.Save();
  store.SetInt(progress::kIsGirlSet, 0);
  store.Save();
}

void PhotoShoot::OnNextButtonPress() {
  StoreShootDone();
  MenuManager::Instance()->PopMenuToState(GameState::LevelSelectionScene);
}

void PhotoShoot::OnButtonShopintPress() {
  StoreShootDone();
  MenuManager::Instance()->PushMenu(GameState::ShopingArea);
}

// Back dialog

void PhotoShoot::OnBackBtnPress() {
  // Pressing back again while the dialog is open does nothing.
  if (LeaveDialog::IsOpen(BG)) return;
  LeaveDialog::Open(BG, backDialog);
}

void PhotoShoot::Yes() { LeaveDialog::LeaveToMap(BG, backDialog); }

void PhotoShoot::No() { LeaveDialog::Close(BG, backDialog); }

}  // namespace game
