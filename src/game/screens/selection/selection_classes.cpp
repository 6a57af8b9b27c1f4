/*
 * Gives the character selection and the level map the names by which scene files reach them. Each
 * entry ties strings to member pointers: fields for the objects a scene supplies, methods for the
 * actions it can call. The core classes are registered before the two screens, and the play-script
 * checks of the navigation are added at the end, so one call prepares both.
 */
#include "game/screens/selection/selection_classes.h"

#include "engine/meta/class_builder.h"
#include "game/core/core_classes.h"
#include "game/screens/selection/character_selection_scene.h"
#include "game/screens/selection/level_selection_scene.h"
#include "game/screens/selection/screen_script.h"

namespace game {

void RegisterSelectionClasses() {
  using engine::Class;
  // Comes first because both entries below name BaseMenu as their base.
  RegisterCoreClasses();

  // The string is the name seen from outside and the pointer is the member it reaches. Renaming a
  // C++ member means changing only the pointer, while changing a string cuts off the data that
  // still uses the old name. That holds for the spelling "NextSceneTranition" too.
  Class<CharacterSelectionScene>("CharacterSelectionScene")
      .base<BaseMenu>()
      .field("characterOne", &CharacterSelectionScene::characterOne)
      .field("characterTwo", &CharacterSelectionScene::characterTwo)
      .field("characterThree", &CharacterSelectionScene::characterThree)
      .method("OnCharacterOnePress", &CharacterSelectionScene::OnCharacterOnePress)
      .method("OnCharacterTwoPress", &CharacterSelectionScene::OnCharacterTwoPress)
      .method("OnCharacterThreePress", &CharacterSelectionScene::OnCharacterThreePress)
      .method("OnSophiaClick", &CharacterSelectionScene::OnSophiaClick)
      .method("OnEmmaClick", &CharacterSelectionScene::OnEmmaClick)
      .method("OnOliviaClick", &CharacterSelectionScene::OnOliviaClick)
      .method("NextSceneTranition", &CharacterSelectionScene::NextSceneTranition)
      .method("OnBackBtnPress", &CharacterSelectionScene::OnBackBtnPress);

  // Members are named here from outside the class, so a listed one has to be public; the private
  // OpenUpTo and CloseRateUsDialog could not be added as they are. A new field needs a line here
  // as well as its declaration before a scene can fill it by name. OnBackBtnPress is virtual, so a
  // call through its pointer runs the override of the actual object.
  Class<LevelSelectionScene>("LevelSelectionScene")
      .base<BaseMenu>()
      .field("rateUsDialog", &LevelSelectionScene::rateUsDialog)
      .field("BG", &LevelSelectionScene::BG)
      .field("light", &LevelSelectionScene::light)
      .field("makeUpShutter", &LevelSelectionScene::makeUpShutter)
      .field("dressUpShutter", &LevelSelectionScene::dressUpShutter)
      .field("photoShotShutter", &LevelSelectionScene::photoShotShutter)
      .field("shoppingShutter", &LevelSelectionScene::shoppingShutter)
      .field("cashCounterShutter", &LevelSelectionScene::cashCounterShutter)
      .field("buttonMakeUp", &LevelSelectionScene::buttonMakeUp)
      .field("buttonDressUp", &LevelSelectionScene::buttonDressUp)
      .field("buttonPhotoShot", &LevelSelectionScene::buttonPhotoShot)
      .field("buttonShopping", &LevelSelectionScene::buttonShopping)
      .field("buttonCashCounter", &LevelSelectionScene::buttonCashCounter)
      .field("popUp", &LevelSelectionScene::popUp)
      .field("celebration", &LevelSelectionScene::celebration)
      .field("characterButton", &LevelSelectionScene::characterButton)
      .field("characterFaces", &LevelSelectionScene::characterFaces)
      .method("EndCelebration", &LevelSelectionScene::EndCelebration)
      .method("RateUsPanel", &LevelSelectionScene::RateUsPanel)
      .method("Yes", &LevelSelectionScene::Yes)
      .method("No", &LevelSelectionScene::No)
      .method("MakeUpSceneClick", &LevelSelectionScene::MakeUpSceneClick)
      .method("DressUpSceneClick", &LevelSelectionScene::DressUpSceneClick)
      .method("PhotoShopSceneClick", &LevelSelectionScene::PhotoShopSceneClick)
      .method("ShopingStoreSceneClick", &LevelSelectionScene::ShopingStoreSceneClick)
      .method("CashCounterSceneClick", &LevelSelectionScene::CashCounterSceneClick)
      .method("OnCharacterSelectionButtonPress", &LevelSelectionScene::OnCharacterSelectionButtonPress)
      .method("OnCrossButtonPress", &LevelSelectionScene::OnCrossButtonPress)
      .method("OnDressUpButtonPres", &LevelSelectionScene::OnDressUpButtonPres)
      .method("OnBackBtnPress", &LevelSelectionScene::OnBackBtnPress);

  // Play scripts check the navigation by screen state.
  RegisterScreenScriptCommands();
}

}  // namespace game
