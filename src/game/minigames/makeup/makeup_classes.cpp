/*
 * Describes the make-up screen to the engine's class registry, so that its objects, sprite lists
 * and button handlers can be reached by text name. RegisterMakeUpClasses registers the core and
 * animation classes first and then builds the screen's entry in one chained expression. The entry
 * covers what is set or called from outside the class; the done flags and the timed steps stay out
 * of it.
 */
#include "game/minigames/makeup/makeup_classes.h"

#include "engine/anim/animator.h"
#include "engine/meta/class_builder.h"
#include "game/core/core_classes.h"
#include "game/minigames/makeup/make_up_scene.h"

namespace game {

void RegisterMakeUpClasses() {
  using engine::Class;
  RegisterCoreClasses();
  // The eye shade and lash tools carry an Animator, which this screen looks up on them, so the
  // animation classes are registered along with it.
  engine::RegisterAnimClasses();

  // The texts follow the members' spelling exactly, odd ones such as "eyeShareSprite", "lasheGrid"
  // and "GridSheekShadeClick" included. Correcting one side alone would break the match with scene
  // data that uses the name. The timed steps need no entry, because Pick, ToolDone and kRows hand
  // them on as member pointers. OnLipstickToolComplete does have one, since it is bound to the end
  // of a tween. A new item button needs its handler both here and, for its operation name, in
  // kRows.
  Class<MakeUpScene>("MakeUpScene")
      .base<BaseMenu>()
      .field("backDialog", &MakeUpScene::backDialog)
      .field("BG", &MakeUpScene::BG)
      .field("character", &MakeUpScene::character)
      .field("cloth", &MakeUpScene::cloth)
      .field("eyeBehind", &MakeUpScene::eyeBehind)
      .field("eyeFront", &MakeUpScene::eyeFront)
      .field("eyeBrows", &MakeUpScene::eyeBrows)
      .field("eyeLash", &MakeUpScene::eyeLash)
      .field("lips", &MakeUpScene::lips)
      .field("eyeBlink", &MakeUpScene::eyeBlink)
      .field("hair", &MakeUpScene::hair)
      .field("eyeShades", &MakeUpScene::eyeShades)
      .field("characterOne", &MakeUpScene::characterOne)
      .field("characterTwo", &MakeUpScene::characterTwo)
      .field("characterThree", &MakeUpScene::characterThree)
      .field("eyeGrid", &MakeUpScene::eyeGrid)
      .field("cheekShadeGrid", &MakeUpScene::cheekShadeGrid)
      .field("eyeShadeGrid", &MakeUpScene::eyeShadeGrid)
      .field("lipStickGrid", &MakeUpScene::lipStickGrid)
      .field("hairGrid", &MakeUpScene::hairGrid)
      .field("necklaceGrid", &MakeUpScene::necklaceGrid)
      .field("giftGrid", &MakeUpScene::giftGrid)
      .field("earingGrid", &MakeUpScene::earingGrid)
      .field("lasheGrid", &MakeUpScene::lasheGrid)
      .field("eyeSprite", &MakeUpScene::eyeSprite)
      .field("cheekShadeSprite", &MakeUpScene::cheekShadeSprite)
      .field("eyeShareSprite", &MakeUpScene::eyeShareSprite)
      .field("lipsSprite", &MakeUpScene::lipsSprite)
      .field("lipstickToolSprite", &MakeUpScene::lipstickToolSprite)
      .field("hairSprite", &MakeUpScene::hairSprite)
      .field("necklaceSprite", &MakeUpScene::necklaceSprite)
      .field("giftSprite", &MakeUpScene::giftSprite)
      .field("earingSprite", &MakeUpScene::earingSprite)
      .field("lasheSprite", &MakeUpScene::lasheSprite)
      .field("cheekShade", &MakeUpScene::cheekShade)
      .field("lipstickTool", &MakeUpScene::lipstickTool)
      .field("necklace", &MakeUpScene::necklace)
      .field("gift", &MakeUpScene::gift)
      .field("earing", &MakeUpScene::earing)
      .field("tickArray", &MakeUpScene::tickArray)
      .field("nextScene", &MakeUpScene::nextScene)
      .field("buttonDressUp", &MakeUpScene::buttonDressUp)
      .method("OnBackBtnPress", &MakeUpScene::OnBackBtnPress)
      .method("Yes", &MakeUpScene::Yes)
      .method("No", &MakeUpScene::No)
      .method("EyeBlinkClick", &MakeUpScene::EyeBlinkClick)
      .method("CheekShadeClick", &MakeUpScene::CheekShadeClick)
      .method("EyeShadesClick", &MakeUpScene::EyeShadesClick)
      .method("LipstickClick", &MakeUpScene::LipstickClick)
      .method("OnHairBrushPress", &MakeUpScene::OnHairBrushPress)
      .method("OnNecklacePress", &MakeUpScene::OnNecklacePress)
      .method("OnGiftPress", &MakeUpScene::OnGiftPress)
      .method("OnEarningPress", &MakeUpScene::OnEarningPress)
      .method("OnLashesPress", &MakeUpScene::OnLashesPress)
      .method("GridEyeClick", &MakeUpScene::GridEyeClick)
      .method("GridSheekShadeClick", &MakeUpScene::GridSheekShadeClick)
      .method("GridEyeShadeClick", &MakeUpScene::GridEyeShadeClick)
      .method("GridLipstickClick", &MakeUpScene::GridLipstickClick)
      .method("GridHairClick", &MakeUpScene::GridHairClick)
      .method("GridNecklaceClick", &MakeUpScene::GridNecklaceClick)
      .method("GridGiftClick", &MakeUpScene::GridGiftClick)
      .method("GridEaringClick", &MakeUpScene::GridEaringClick)
      .method("GridLashesClick", &MakeUpScene::GridLashesClick)
      .method("OnLipstickToolComplete", &MakeUpScene::OnLipstickToolComplete)
      .method("OnNextButtonPress", &MakeUpScene::OnNextButtonPress)
      .method("OnDressUpButtonPress", &MakeUpScene::OnDressUpButtonPress);
}

}  // namespace game
