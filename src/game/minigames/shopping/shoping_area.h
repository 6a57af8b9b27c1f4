#pragma once
// ShopingArea: the store. When the screen is created it draws a shopping list of ten items, two
// from each of the five shelves (shoes, make-up, dresses, bags, gifts), shows each in its list
// slot and hands the list to the checkout through the game manager. A tap on a listed item ticks
// it off; when all ten are found an effect plays and two buttons appear, back to the map or
// straight on to the cash counter.
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "game/core/base_menu.h"

namespace game {

class ShopingArea : public BaseMenu {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  engine::Ref<engine::GameObject> backDialog;  // with a position tween that brings it in
  engine::Ref<engine::GameObject> BG;          // dims the screen; while it is on, the dialog is open
  // The pictures of each shelf's items, by the item's index on its shelf.
  Sprites shoeGrid;
  Sprites makeUpGrid;
  Sprites dressGrid;
  Sprites bagGrid;
  Sprites giftGrid;
  // The ten list slots: a UI image each and a child "tick" with a scale tween.
  std::vector<engine::Ref<engine::GameObject>> itemInGrid;
  std::vector<int> numOne;  // slot i shows item numOne[i] of its shelf
  int mainGameCounter = 0;  // list items found so far
  engine::Ref<engine::GameObject> gameEndParticle;
  engine::Ref<engine::GameObject> grid;  // the play area, hidden when the game ends
  engine::Ref<engine::GameObject> nextScene;
  engine::Ref<engine::GameObject> buttonCashCounter;

  void Start() override;
  void OnBackBtnPress() override;

  // A uniformly drawn index from 0 to max - 1.
  int NumOneGeneration(int max);
  // Draws again and again until the index differs from num (max is 2 or more).
  int NumTwoGeneration(int max, int num);

  // The taps of the shelf items; each gets the item that was tapped.
  void OnShoeClick(engine::GameObject& shoe);
  void OnMakeUpClick(engine::GameObject& makeUp);
  void OnDressButtonClick(engine::GameObject& dress);
  void OnBagButtonClick(engine::GameObject& bag);
  void OnGiftButtonClick(engine::GameObject& gift);

  void GameEndCounter();
  void GameEndParticle();     // timed step
  void GameEndParticleOff();  // timed step

  void OnNextButtonPress();
  void OnButtonCashCounterPress();

  void Yes();
  void No();

 private:
  void ShelfTap(engine::GameObject& item, int firstSlot);
  void Hit(engine::GameObject& item, int slot);
};

}  // namespace game
