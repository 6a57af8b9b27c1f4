/*
 * Describes the two photo-shoot components to the engine's class system, so that scene files can
 * fill their references and call their handlers by name. Each entry pairs a string with a member
 * pointer; the string is the name scenes use, so renaming a member in C++ is harmless as long as
 * its string stays.
 */
#include "game/minigames/photoshoot/photoshoot_classes.h"

#include "engine/meta/class_builder.h"
#include "game/core/core_classes.h"
#include "game/minigames/photoshoot/android_native_share.h"
#include "game/minigames/photoshoot/photo_shoot.h"

namespace game {

void RegisterPhotoShootClasses() {
  using engine::Class;
  using P = PhotoShoot;
  using S = AndroidNativeShare;
  // Comes first because PhotoShoot names BaseMenu as its base below.
  RegisterCoreClasses();

  // The strings keep the members' own spellings, such as "OnMagzineOnePress" and
  // "OnButtonShopintPress". Timed steps like RemoveLight and NextLevel are not listed: the code
  // queues them by member pointer. The pick flags are left out too, as Start resets them anyway.
  Class<P>("PhotoShoot")
      .base<BaseMenu>()
      .field("backDialog", &P::backDialog)
      .field("BG", &P::BG)
      .field("_LevelLogic", &P::_LevelLogic)
      .field("childObject", &P::childObject)
      .field("eyeBlinkCopy", &P::eyeBlinkCopy)
      .field("magOne", &P::magOne)
      .field("magTwo", &P::magTwo)
      .field("magThree", &P::magThree)
      .field("magOneOne", &P::magOneOne)
      .field("magTwoTwo", &P::magTwoTwo)
      .field("magThreeThree", &P::magThreeThree)
      .field("magOneChild", &P::magOneChild)
      .field("realLight", &P::realLight)
      .field("light", &P::light)
      .field("viewFinder", &P::viewFinder)
      .field("cameraClick", &P::cameraClick)
      .field("handPointer", &P::handPointer)
      .field("rightHand", &P::rightHand)
      .field("nextScene", &P::nextScene)
      .field("buttonShopingArea", &P::buttonShopingArea)
      .method("OnBackBtnPress", &P::OnBackBtnPress)
      .method("Yes", &P::Yes)
      .method("No", &P::No)
      .method("OnMagzineOnePress", &P::OnMagzineOnePress)
      .method("OnMagzineTwoPress", &P::OnMagzineTwoPress)
      .method("OnMagzineThreePress", &P::OnMagzineThreePress)
      .method("MagGotWaySmall", &P::MagGotWaySmall)
      .method("OnViewFinderPress", &P::OnViewFinderPress)
      .method("OnCameraClick", &P::OnCameraClick)
      .method("OnNextButtonPress", &P::OnNextButtonPress)
      .method("OnButtonShopintPress", &P::OnButtonShopintPress);

  // Cached_ScreenShot and ScreenshotTaken are not listed, since the picture comes at run time
  // through the capture listener.
  Class<S>("AndroidNativeShare")
      .field("Polariod", &S::Polariod)
      .field("toDisplay", &S::toDisplay)
      .field("magOne", &S::magOne)
      .field("magTwo", &S::magTwo)
      .field("magThree", &S::magThree)
      .field("btnCamera", &S::btnCamera)
      .field("logo", &S::logo)
      .method("OnSaveScreenshotPress", &S::OnSaveScreenshotPress)
      .method("ActivePolaroid", &S::ActivePolaroid)
      .method("ShareScreenShot", &S::ShareScreenShot)
      .method("DisableAllScrollView", &S::DisableAllScrollView)
      .method("DisableBtnBgm", &S::DisableBtnBgm);
}

}  // namespace game
