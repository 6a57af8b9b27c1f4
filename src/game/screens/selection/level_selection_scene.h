#pragma once
// LevelSelectionScene: the map of the five mini-games. Each time it is created the stored progress
// decides which shutters open and which buttons take taps; every third creation of a run asks for
// a rating until the player agrees; a light on the map blinks while it shows.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "game/core/base_menu.h"

namespace game {

class LevelSelectionScene : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> rateUsDialog;  // with a position tween
  engine::Ref<engine::GameObject> BG;            // dimmer behind the dialog
  engine::Ref<engine::GameObject> light;
  // Shutters in front of the buttons, each opened by playing its scale tween forward.
  engine::Ref<engine::GameObject> makeUpShutter;
  engine::Ref<engine::GameObject> dressUpShutter;
  engine::Ref<engine::GameObject> photoShotShutter;
  engine::Ref<engine::GameObject> shoppingShutter;
  engine::Ref<engine::GameObject> cashCounterShutter;
  // The buttons take taps while their box colliders are enabled.
  engine::Ref<engine::GameObject> buttonMakeUp;
  engine::Ref<engine::GameObject> buttonDressUp;
  engine::Ref<engine::GameObject> buttonPhotoShot;
  engine::Ref<engine::GameObject> buttonShopping;
  engine::Ref<engine::GameObject> buttonCashCounter;
  engine::Ref<engine::GameObject> popUp;  // "dress the girl first", with a close and a dress-up button
  // Confetti and a banner, shown once: the first time the map has every mini-game open.
  engine::Ref<engine::GameObject> celebration;
  // The button back to the girls shows the face of the one picked (Sophia, Emma, Olivia).
  engine::Ref<engine::GameObject> characterButton;
  std::vector<std::shared_ptr<engine::Sprite>> characterFaces;

  void Start() override;
  void OnBackBtnPress() override;

  void RateUsPanel();
  void Yes();
  void No();
  void LightOn();         // timed step
  void LightOff();        // timed step
  void EndCelebration();  // timed step

  void MakeUpSceneClick();
  void DressUpSceneClick();
  void PhotoShopSceneClick();
  void ShopingStoreSceneClick();
  void CashCounterSceneClick();
  void OnCharacterSelectionButtonPress();
  void OnCrossButtonPress();
  void OnDressUpButtonPres();

 private:
  // Opens the mini-games 0 to `last` of the mini-game list: their buttons take taps, their
  // shutters open.
  void OpenUpTo(std::size_t last);
  void CloseRateUsDialog();
};

}  // namespace game
