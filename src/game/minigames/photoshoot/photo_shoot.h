#pragma once
// PhotoShoot: the magazine photo shoot. The girl dressed in the dress-up game stands on the set
// and blinks; the player picks one of three magazines, the studio light moves in, the camera
// flashes, and the chosen cover comes in with the girl posed on it. Then Next returns to the map
// and a second button goes shopping.
#include "engine/object/ref.h"
#include "game/core/base_menu.h"

namespace game {

class PhotoShoot : public BaseMenu {
 public:
  engine::Ref<engine::GameObject> backDialog;    // slides in with its position tween
  engine::Ref<engine::GameObject> BG;            // dims the screen behind the dialog
  engine::Ref<engine::GameObject> _LevelLogic;   // the set; the girl stands under it
  engine::Ref<engine::GameObject> childObject;   // the girl on the set
  engine::Ref<engine::GameObject> eyeBlinkCopy;  // her closed eyes
  // The magazines: a box collider, a position tween (played when another one is chosen) and two
  // scale tweens, the first switched off when they shrink and the second doing the shrinking;
  // magOne's second position tween moves it forward when it is chosen.
  engine::Ref<engine::GameObject> magOne;
  engine::Ref<engine::GameObject> magTwo;
  engine::Ref<engine::GameObject> magThree;
  // Their covers, each brought in by a scale tween.
  engine::Ref<engine::GameObject> magOneOne;
  engine::Ref<engine::GameObject> magTwoTwo;
  engine::Ref<engine::GameObject> magThreeThree;
  engine::Ref<engine::GameObject> magOneChild;  // the girl on the cover
  engine::Ref<engine::GameObject> realLight;    // the studio light, moved in and out by its position tween
  engine::Ref<engine::GameObject> light;        // the camera flash
  engine::Ref<engine::GameObject> viewFinder;   // moves about by its position tween until tapped
  engine::Ref<engine::GameObject> cameraClick;
  engine::Ref<engine::GameObject> handPointer;  // the hint hand
  engine::Ref<engine::GameObject> rightHand;    // a hand on the set, gone when the cover comes in
  engine::Ref<engine::GameObject> nextScene;
  engine::Ref<engine::GameObject> buttonShopingArea;

  bool isMagOne = false;
  bool isMagTwo = false;
  bool isMagThree = false;
  bool isMagOneOne = false;
  bool isMagTwoTwo = false;
  bool isMagThreeThree = false;

  void Start() override;
  void OnBackBtnPress() override;
  void Yes();
  void No();

  void BlinkOnOne();   // timed step
  void BlinkOffOne();  // timed step

  void OnMagzineOnePress();
  void OnMagzineTwoPress();
  void OnMagzineThreePress();
  // Run by the scene once a magazine has been chosen: they shrink and the camera is armed.
  void MagGotWaySmall();
  void OnViewFinderPress();
  void OnCameraClick();
  void RemoveLight();  // timed step
  void ShowMagzine();  // timed step
  void NextLevel();    // timed step

  void OnNextButtonPress();
  void OnButtonShopintPress();

 private:
  void PressMagazine(const engine::Ref<engine::GameObject>& pressed, const engine::Ref<engine::GameObject>& otherA,
                     const engine::Ref<engine::GameObject>& otherB, bool& flag, const char* log);
  void StoreShootDone();
};

}  // namespace game
