#pragma once
// CashCounter: the checkout. The ten items of the shopping list come one after another along the
// belt to the scanner; the scanner (CashCounterHit) prices, bags and counts each one and asks for
// the next. After the tenth the credit card comes in; a tap swipes it, the paid mark shows and a
// Next button leads back to the map.
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "game/core/base_menu.h"

namespace game {

class CashCounter : public BaseMenu {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  engine::Ref<engine::GameObject> backDialog;
  engine::Ref<engine::GameObject> BG;
  // Each shelf's items as they lie on the belt, by the same index as on the shelves.
  Sprites shoeGrid;
  Sprites makeUpGrid;
  Sprites dressGrid;
  Sprites bagGrid;
  Sprites giftGrid;
  // ... and as the till's monitor shows them.
  Sprites shoeMonitor;
  Sprites makeUpMonitor;
  Sprites dressMonitor;
  Sprites bagMonitor;
  Sprites giftMonitor;
  // Filled when the screen is created: the belt and monitor pictures of list slot i (the scene
  // gives at least ten entries).
  Sprites itemPreset;
  Sprites monitorPreset;
  engine::Ref<engine::GameObject> item;     // UI image, position tween (its ride to the scanner)
  engine::Ref<engine::GameObject> monitor;  // UI image
  engine::Ref<engine::GameObject> laser;    // scale tween
  engine::Ref<engine::GameObject> scanner;  // hidden when the last item is done
  // Sprite renderer, box collider, swipe animator, one position tween and three scale tweens:
  // arrival, highlight, final scale.
  engine::Ref<engine::GameObject> creditCard;
  std::shared_ptr<engine::Sprite> cardSprite;  // the card once it is tapped
  engine::Ref<engine::GameObject> cash;        // the price display
  engine::Ref<engine::GameObject> paid;
  engine::Ref<engine::GameObject> nextScene;
  engine::Ref<engine::GameObject> handPointer;  // points at the laser; position tween
  // The row of hearts along the counter: entry i is the filled heart of list slot i, shown once
  // that many items are scanned (the scene places them; fewer than ten show what there is).
  std::vector<engine::Ref<engine::GameObject>> hearts;

  void Start() override;
  void OnBackBtnPress() override;

  // Fills the first itemNum hearts and puts item itemNum (0..9) on the belt, or brings the card
  // when all ten are done (10).
  void ItemNextGetReady(int itemNum);
  void LaserPress();
  void LaserRelease();
  void HighLightCreditCard();
  void OnCreditCardButtonPress();
  void StopCardAnimation();  // timed step
  void NextLevel();          // timed step
  void OnNextButtonPress();

  void Yes();
  void No();

 private:
};

}  // namespace game
