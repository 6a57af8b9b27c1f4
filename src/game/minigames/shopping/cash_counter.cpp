/*
 * Turns the shopping list into ten belt and monitor pictures, then shows them one at a time as the
 * scanner asks for them. Start fills the presets and calls ItemNextGetReady(0); after that
 * CashCounterHit drives the same method with its running count until 10 switches the counter over
 * to the credit card. From the card's tap on, timed steps take over: the swipe, the paid mark and
 * the Next button.
 */
#include "game/minigames/shopping/cash_counter.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/leave_dialog.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

constexpr int kListLength = 10;
constexpr float kSwipeSeconds = 1.05f;
constexpr float kNextAfter = 1.2f;

// The shelf of each list slot, in the shopping list's layout: two slots per shelf.
struct Shelf {
  // Pointers to members let one constant table serve whichever counter is running; the names
  // beside them are there for error messages.
  CashCounter::Sprites CashCounter::*belt;
  const char* beltField;
  CashCounter::Sprites CashCounter::*monitor;
  const char* monitorField;
};
// Row i / 2 serves slot i, so slots 6 and 7 both use the bag row. The five rows must cover
// kListLength slots, and their order must match the order of the shopping list.
constexpr Shelf kShelves[] = {
    {&CashCounter::shoeGrid, "shoeGrid", &CashCounter::shoeMonitor, "shoeMonitor"},
    {&CashCounter::makeUpGrid, "makeUpGrid", &CashCounter::makeUpMonitor, "makeUpMonitor"},
    {&CashCounter::dressGrid, "dressGrid", &CashCounter::dressMonitor, "dressMonitor"},
    {&CashCounter::bagGrid, "bagGrid", &CashCounter::bagMonitor, "bagMonitor"},
    {&CashCounter::giftGrid, "giftGrid", &CashCounter::giftMonitor, "giftMonitor"},
};

// Entry i of a scene-sized list, written in place.
std::shared_ptr<engine::Sprite>& Slot(CashCounter::Sprites& list, int i, const char* field) {
  // The lists keep the size the scene gave them and are not grown here; a short one throws with
  // its name and the entry needed. The sign is tested before the cast, which would turn a negative
  // index into a huge one.
  if (i < 0 || static_cast<std::size_t>(i) >= list.size())
    throw engine::SceneContentError(std::string(field) + " has " + std::to_string(list.size()) + " entries, entry " +
                                    std::to_string(i) + " is needed");
  return list[static_cast<std::size_t>(i)];
}

void Show(const engine::Ref<engine::GameObject>& object, const std::shared_ptr<engine::Sprite>& picture) {
  engine::Image& image = Need<engine::Image>(object, "image");
  image.sprite = picture;
  // Follows the sprite change, because the native size is that of the new picture.
  image.SetNativeSize();
}

}  // namespace

void CashCounter::Start() {
  SoundManager::Instance()->PlayBackGround(2);
  const std::vector<int>& list = GameManager::Instance()->itemForCasher;
  for (int i = 0; i < kListLength; ++i) {
    const Shelf& shelf = kShelves[i / 2];
    // The list holds an index on the slot's shelf. If entry 5 is 3, slot 5 uses row 2, and
    // dressGrid[3] and dressMonitor[3] become its belt and monitor pictures.
    const int k = At(list, static_cast<std::size_t>(i), "GameManager.itemForCasher");
    Slot(itemPreset, i, "itemPreset") = At(this->*shelf.belt, static_cast<std::size_t>(k), shelf.beltField);
    Slot(monitorPreset, i, "monitorPreset") = At(this->*shelf.monitor, static_cast<std::size_t>(k), shelf.monitorField);
  }
  Need<engine::TweenPosition>(handPointer, "position tween").PlayForward();
  // The count lives in the game manager and is shared with CashCounterHit, which uses it as the
  // price index, so it must restart together with the first item.
  GameManager::Instance()->CashCounter = 0;
  ItemNextGetReady(0);
}

void CashCounter::ItemNextGetReady(int itemNum) {
  // For itemNum 3, hearts 0, 1 and 2 are shown and the rest hidden; 0 hides the whole row.
  for (std::size_t i = 0; i < hearts.size(); ++i) hearts[i]->SetActive(static_cast<int>(i) < itemNum);
  // Handled before the presets are read, as the last slot is 9 and there is no picture for item
  // 10.
  if (itemNum == kListLength) {
    engine::Log::Info("Level is COmplete ...");
    cash->SetActive(false);
    monitor->SetActive(false);
    scanner->SetActive(false);
    creditCard->SetActive(true);
    Need<engine::TweenPosition>(creditCard, "position tween").PlayForward();
    Need<engine::TweenScale>(creditCard, "scale tween").PlayForward();
    return;
  }
  // Hidden first, so the monitor's picture changes out of sight.
  monitor->SetActive(false);
  cash->SetActive(false);
  Show(item, Slot(itemPreset, itemNum, "itemPreset"));
  Show(monitor, Slot(monitorPreset, itemNum, "monitorPreset"));
  // Relies on CashCounterHit having rewound the scanned item's position tween; one still at its
  // end would have no ride left to play.
  Need<engine::TweenPosition>(item, "position tween").PlayForward();
}

void CashCounter::LaserPress() {
  Need<engine::TweenScale>(laser, "scale tween").PlayForward();
  // The hint goes with the first press, and releasing the laser does not bring it back.
  handPointer->SetActive(false);
}

void CashCounter::LaserRelease() { Need<engine::TweenScale>(laser, "scale tween").PlayReverse(); }

void CashCounter::HighLightCreditCard() {
  Need<engine::TweenScale>(creditCard, "scale tween", 1).PlayForward();
  // Switches on the collider through which the card takes its tap.
  Need<engine::BoxCollider2D>(creditCard, "box collider").SetEnabled(true);
}

void CashCounter::OnCreditCardButtonPress() {
  engine::Log::Info("OnCreditCardButtonPress");
  // The highlight has to stop before the animator starts, so that it does not work on the scale
  // during the swipe.
  Need<engine::TweenScale>(creditCard, "scale tween", 1).SetEnabled(false);
  Need<engine::SpriteRenderer>(creditCard, "sprite renderer").sprite = cardSprite;
  // One tap only: the card takes no more.
  Need<engine::BoxCollider2D>(creditCard, "box collider").SetEnabled(false);
  Need<engine::Animator>(creditCard, "animator").SetEnabled(true);
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(sound->CardSwipe);
  After("StopCardAnimation", kSwipeSeconds, &CashCounter::StopCardAnimation);
}

void CashCounter::StopCardAnimation() {
  CancelInvoke("StopCardAnimation");
  // The animator is switched off before the last tween takes over the scale.
  Need<engine::Animator>(creditCard, "animator").SetEnabled(false);
  engine::TweenScale& settle = Need<engine::TweenScale>(creditCard, "scale tween", 2);
  // Starting from the scale the swipe left behind avoids a jump at the handover.
  settle.from = creditCard->transform().localScale;
  settle.PlayForward();
  paid->SetActive(true);
  After("NextLevel", kNextAfter, &CashCounter::NextLevel);
}

// Reached 2.25 s after the card is tapped: 1.05 s of swiping, then 1.2 s with the paid mark.
void CashCounter::NextLevel() {
  CancelInvoke("NextLevel");
  nextScene->SetActive(true);
}

void CashCounter::OnNextButtonPress() { MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene); }

// Also while the dialog is open: its entry starts again.
void CashCounter::OnBackBtnPress() { LeaveDialog::Open(BG, backDialog); }

void CashCounter::Yes() { LeaveDialog::LeaveToMap(BG, backDialog); }

void CashCounter::No() { LeaveDialog::Close(BG, backDialog); }

}  // namespace game
