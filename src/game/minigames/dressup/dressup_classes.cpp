/*
 * Describes the dress-up screen to the engine's class registry: its objects, sprite lists, grids
 * and the handlers behind its buttons. RegisterDressUpClasses first registers the core classes,
 * then builds one entry in a single chained expression that ties each text name to a member of
 * DressUpScene. No screen is created or changed here; the member pointers only tell where its data
 * and handlers are.
 */
#include "game/minigames/dressup/dressup_classes.h"

#include "engine/meta/class_builder.h"
#include "game/core/core_classes.h"
#include "game/minigames/dressup/dress_up_scene.h"

namespace game {

void RegisterDressUpClasses() {
  using engine::Class;
  using D = DressUpScene;
  // The core classes go first, so what they register is in place before an entry is built with
  // BaseMenu as its base.
  RegisterCoreClasses();

  // Each text name is spelled like its member, but the compiler does not compare the two, so
  // renaming a member in the class leaves the old text here. OnBagButtonPress has two overloads,
  // one without arguments and one taking a GameObject; the casts say which one is meant at each of
  // its two entries.
  Class<D>("DressUpScene")
      .base<BaseMenu>()
      .field("body", &D::body)
      .field("dress", &D::dress)
      .field("eyeFront", &D::eyeFront)
      .field("eyeLash", &D::eyeLash)
      .field("eyeShades", &D::eyeShades)
      .field("lips", &D::lips)
      .field("hair", &D::hair)
      .field("cheekShades", &D::cheekShades)
      .field("earing", &D::earing)
      .field("necklace", &D::necklace)
      .field("shoe", &D::shoe)
      .field("bag", &D::bag)
      .field("gift", &D::gift)
      .field("eyeBlink", &D::eyeBlink)
      .field("leftHand", &D::leftHand)
      .field("rightHand", &D::rightHand)
      .field("rightShoulder", &D::rightShoulder)
      .field("backDialog", &D::backDialog)
      .field("BG", &D::BG)
      .field("characterOne", &D::characterOne)
      .field("characterTwo", &D::characterTwo)
      .field("characterThree", &D::characterThree)
      .field("hairSprite", &D::hairSprite)
      .field("lipsSprite", &D::lipsSprite)
      .field("lensSprite", &D::lensSprite)
      .field("cheekshadeSprite", &D::cheekshadeSprite)
      .field("eyeShadeSprite", &D::eyeShadeSprite)
      .field("necklaceSprite", &D::necklaceSprite)
      .field("giftSprite", &D::giftSprite)
      .field("earingRingSprite", &D::earingRingSprite)
      .field("lashesSprite", &D::lashesSprite)
      .field("dressSprite", &D::dressSprite)
      .field("shoeSprite", &D::shoeSprite)
      .field("bagSprite", &D::bagSprite)
      .field("hairGrid", &D::hairGrid)
      .field("dressGrid", &D::dressGrid)
      .field("shoeGrid", &D::shoeGrid)
      .field("bagGrid", &D::bagGrid)
      .field("giftGrid", &D::giftGrid)
      .field("tickArray", &D::tickArray)
      .field("nextScene", &D::nextScene)
      .field("buttonPhotoShoot", &D::buttonPhotoShoot)
      .method("OnBackBtnPress", &D::OnBackBtnPress)
      .method("Yes", &D::Yes)
      .method("No", &D::No)
      .method("OnHairButtonPress", &D::OnHairButtonPress)
      .method("OnDressButtonPress", &D::OnDressButtonPress)
      .method("OnShoeButtonPress", &D::OnShoeButtonPress)
      // The category button first: timed steps and plain calls by name find it.
      .method("OnBagButtonPress", static_cast<void (D::*)()>(&D::OnBagButtonPress))
      .method("OnGiftButtonPress", &D::OnGiftButtonPress)
      .method("OnHairGridPress", &D::OnHairGridPress)
      .method("OnDressGridClick", &D::OnDressGridClick)
      .method("OnShoeGridClick", &D::OnShoeGridClick)
      .method("OnBagButtonPress", static_cast<void (D::*)(engine::GameObject*)>(&D::OnBagButtonPress))
      .method("OnGiftGridPress", &D::OnGiftGridPress)
      .method("OnNextButtonPress", &D::OnNextButtonPress)
      .method("OnButtonPhotoShootPress", &D::OnButtonPhotoShootPress);
}

}  // namespace game
