#include "game/minigames/shopping/shoping_area.h"

#include <string>

#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "engine/render/image.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/core/menu_manager.h"
#include "game/core/progress_keys.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/button_sound.h"
#include "game/shared/leave_dialog.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {

constexpr int kListLength = 10;
constexpr int kDone = 10;
constexpr float kParticleAfter = 1.0f;
constexpr float kParticleFor = 2.5f;

// The shelves in list order: each fills two slots, from its first one, with two different items
// drawn from its pictures. A shelf has as many choices as its picture list has entries, and the
// scene fills that list from the shelf's table, so a new row in the item table is a new choice.
struct Shelf {
  int firstSlot;
  ShopingArea::Sprites ShopingArea::*pictures;
  const char* field;
};
constexpr Shelf kShelves[] = {
    {0, &ShopingArea::shoeGrid, "shoeGrid"},   {2, &ShopingArea::makeUpGrid, "makeUpGrid"},
    {4, &ShopingArea::dressGrid, "dressGrid"}, {6, &ShopingArea::bagGrid, "bagGrid"},
    {8, &ShopingArea::giftGrid, "giftGrid"},
};

// Two different items need two choices at least; with fewer the second draw could never end.
int Choices(const ShopingArea::Sprites& pictures, const char* field) {
  if (pictures.size() < 2)
    throw engine::SceneContentError(std::string(field) + " has " + std::to_string(pictures.size()) +
                                    " entries, two different items need 2");
  return static_cast<int>(pictures.size());
}

void ShowInSlot(const engine::Ref<engine::GameObject>& slot, const std::shared_ptr<engine::Sprite>& picture) {
  Need<engine::Image>(slot, "image").sprite = picture;
}

// The stored flag that opens the cash counter on the map, saved at once.
void StoreCashCounterOpen() {
  engine::SettingsStore& store = engine::Settings();
  store.SetInt(progress::kCashCounter, 1);
  store.Save();
}

}  // namespace

void ShopingArea::Start() {
  SoundManager::Instance()->PlayBackGround(1);
  mainGameCounter = 0;
  numOne.assign(kListLength, 0);
  for (const Shelf& shelf : kShelves) {
    const Sprites& pictures = this->*shelf.pictures;
    const int s = shelf.firstSlot;
    const int choices = Choices(pictures, shelf.field);
    numOne[s] = NumOneGeneration(choices);
    ShowInSlot(At(itemInGrid, s, "itemInGrid"), At(pictures, numOne[s], shelf.field));
    numOne[s + 1] = NumTwoGeneration(choices, numOne[s]);
    ShowInSlot(At(itemInGrid, s + 1, "itemInGrid"), At(pictures, numOne[s + 1], shelf.field));
  }
  std::vector<int>& forCasher = GameManager::Instance()->itemForCasher;
  for (int i = 0; i < kListLength; ++i) {
    if (static_cast<std::size_t>(i) >= forCasher.size())
      throw engine::SceneContentError("GameManager.itemForCasher has " + std::to_string(forCasher.size()) +
                                      " entries, entry " + std::to_string(i) + " is needed");
    forCasher[i] = numOne[i];
    engine::Log::Info("value : " + std::to_string(numOne[i]));
  }
}

int ShopingArea::NumOneGeneration(int max) { return engine::Random::Range(0, max); }

int ShopingArea::NumTwoGeneration(int max, int num) {
  int n = NumOneGeneration(max);
  while (n == num) n = NumOneGeneration(max);
  return n;
}

void ShopingArea::OnShoeClick(engine::GameObject& shoe) { ShelfTap(shoe, 0); }
void ShopingArea::OnMakeUpClick(engine::GameObject& makeUp) { ShelfTap(makeUp, 2); }
void ShopingArea::OnDressButtonClick(engine::GameObject& dress) { ShelfTap(dress, 4); }
void ShopingArea::OnBagButtonClick(engine::GameObject& bag) { ShelfTap(bag, 6); }
void ShopingArea::OnGiftButtonClick(engine::GameObject& gift) { ShelfTap(gift, 8); }

void ShopingArea::ShelfTap(engine::GameObject& item, int a) {
  const int b = a + 1;
  const int first = At(numOne, a, "numOne"), second = At(numOne, b, "numOne");
  engine::Log::Info("numone : " + std::to_string(first) + " --- numTwo" + std::to_string(second));
  // An item is known by its place on its shelf, the row of the table it was made from, never by
  // its name (which a table may change); the two listed numbers differ, so at most one holds.
  const int index = item.transform().GetSiblingIndex();
  if (index == first) Hit(item, a);
  if (index == second) Hit(item, b);
  // Not on the list: the item shakes a moment, so the tap is seen to be heard.
  if (index != first && index != second)
    if (auto* shake = item.GetComponent<engine::TweenRotation>()) {
      shake->ResetToBeginning();
      shake->PlayForward();
    }
}

void ShopingArea::Hit(engine::GameObject& item, int slot) {
  PlaySparkle();
  mainGameCounter += 1;
  engine::Log::Info("correct hit ");
  // A found item takes no more taps, so it can never count twice.
  engine::Ref<engine::GameObject> x(&item);
  Need<engine::BoxCollider2D>(x, "box collider").SetEnabled(false);
  engine::GameObject* sparkle = item.FindChild("particleOne");
  if (!sparkle) throw engine::SceneContentError("'" + item.Path() + "' has no child 'particleOne'");
  sparkle->SetActive(true);
  Need<engine::TweenScale>(x, "scale tween").PlayForward();
  const engine::Ref<engine::GameObject>& listSlot = At(itemInGrid, slot, "itemInGrid");
  engine::GameObject* tick = listSlot->FindChild("tick");
  if (!tick) throw engine::SceneContentError("'" + listSlot->Path() + "' has no child 'tick'");
  Need<engine::TweenScale>(engine::Ref<engine::GameObject>(tick), "scale tween").PlayForward();
  GameEndCounter();
}

void ShopingArea::GameEndCounter() {
  if (mainGameCounter != kDone) return;
  engine::Log::Info("Game End boy ...");
  After("GameEndParticle", kParticleAfter, &ShopingArea::GameEndParticle);
}

void ShopingArea::GameEndParticle() {
  CancelInvoke("GameEndParticle");
  gameEndParticle->SetActive(true);
  After("GameEndParticleOff", kParticleFor, &ShopingArea::GameEndParticleOff);
}

void ShopingArea::GameEndParticleOff() {
  CancelInvoke("GameEndParticleOff");
  gameEndParticle->SetActive(false);
  grid->SetActive(false);
  nextScene->SetActive(true);
  buttonCashCounter->SetActive(true);
}

void ShopingArea::OnNextButtonPress() {
  StoreCashCounterOpen();
  MenuManager::Instance()->PushMenu(GameState::LevelSelectionScene);
}

void ShopingArea::OnButtonCashCounterPress() {
  StoreCashCounterOpen();
  MenuManager::Instance()->PushMenu(GameState::cashCounter);
}

void ShopingArea::OnBackBtnPress() {
  if (LeaveDialog::IsOpen(BG)) return;
  LeaveDialog::Open(BG, backDialog);
}

void ShopingArea::Yes() { LeaveDialog::LeaveToMap(BG, backDialog); }

void ShopingArea::No() { LeaveDialog::Close(BG, backDialog); }

}  // namespace game
