#pragma once
// MakeUpScene: the first mini-game. The girl picked on the character selection sits in close-up
// and is made up in nine categories (eye lens, cheek shade, eye shade, lipstick, hair, necklace,
// gift, earring, lashes). A category button slides its grid of items in; an item puts its layer
// on the girl, records the choice in the game manager, ticks the category and plays a short
// effect (sparkles, and for four categories a tool doing the work first). Once every category
// has had a pick, two buttons lead on: back to the map, or straight to the dress-up.
#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "game/core/base_menu.h"

namespace game {

class MakeUpScene : public BaseMenu {
 public:
  using Sprites = std::vector<std::shared_ptr<engine::Sprite>>;

  // The leave dialog (with a position tween) and the backdrop behind it; while the backdrop
  // shows, the dialog counts as open.
  engine::Ref<engine::GameObject> backDialog;
  engine::Ref<engine::GameObject> BG;

  // The girl's layers, each with a sprite renderer.
  engine::Ref<engine::GameObject> character;
  engine::Ref<engine::GameObject> cloth;
  engine::Ref<engine::GameObject> eyeBehind;
  engine::Ref<engine::GameObject> eyeFront;  // also the eye-lens target
  engine::Ref<engine::GameObject> eyeBrows;
  engine::Ref<engine::GameObject> eyeLash;   // also the lash target; alpha tween, child "toolEyeLash"
  engine::Ref<engine::GameObject> lips;      // also the lipstick target; alpha tween
  engine::Ref<engine::GameObject> eyeBlink;  // closed eyes: shown while she blinks
  engine::Ref<engine::GameObject> hair;
  engine::Ref<engine::GameObject> eyeShades;  // alpha tween, child "toolShade"
  // Each girl's own layers: 0 eyes, 1 behind the eyes, 2 body, 3 brows, 4 lips, 5 lashes,
  // 6 clothes, 7 closed eyes, 8 hair. Entries 1 and 5 are taken from the first girl for all.
  Sprites characterOne;
  Sprites characterTwo;
  Sprites characterThree;

  // The item grids, each with a position tween (forward slides it in, reverse out).
  engine::Ref<engine::GameObject> eyeGrid;
  engine::Ref<engine::GameObject> cheekShadeGrid;
  engine::Ref<engine::GameObject> eyeShadeGrid;
  engine::Ref<engine::GameObject> lipStickGrid;
  engine::Ref<engine::GameObject> hairGrid;
  engine::Ref<engine::GameObject> necklaceGrid;
  engine::Ref<engine::GameObject> giftGrid;
  engine::Ref<engine::GameObject> earingGrid;
  engine::Ref<engine::GameObject> lasheGrid;

  // What each item of a grid puts on, in the order of its buttons "1" to "N".
  Sprites eyeSprite;
  Sprites cheekShadeSprite;
  Sprites eyeShareSprite;
  Sprites lipsSprite;
  Sprites lipstickToolSprite;
  Sprites hairSprite;
  Sprites necklaceSprite;
  Sprites giftSprite;
  Sprites earingSprite;
  Sprites lasheSprite;

  engine::Ref<engine::GameObject> cheekShade;    // children "toolOne", "toolTwo": the brushes
  engine::Ref<engine::GameObject> lipstickTool;  // scale tween and position tween
  engine::Ref<engine::GameObject> necklace;
  engine::Ref<engine::GameObject> gift;
  engine::Ref<engine::GameObject> earing;

  std::vector<engine::Ref<engine::GameObject>> tickArray;  // one tick per category, in category order
  engine::Ref<engine::GameObject> nextScene;
  engine::Ref<engine::GameObject> buttonDressUp;

  // Done flags, in category order: eye lens, cheek shade, eye shade, lipstick, hair, necklace,
  // gift, earring, lashes.
  bool isOne = false;
  bool isTwo = false;
  bool isThree = false;
  bool isFour = false;
  bool isFive = false;
  bool isSix = false;
  bool isSeven = false;
  bool isEight = false;
  bool isNine = false;

  void Start() override;
  void OnBackBtnPress() override;
  void Yes();
  void No();

  // The blink loop (timed steps).
  void BlinkOnOne();
  void BlinkOffOne();

  // Category buttons.
  void EyeBlinkClick();
  void CheekShadeClick();
  void EyeShadesClick();
  void LipstickClick();
  void OnHairBrushPress();
  void OnNecklacePress();
  void OnGiftPress();
  void OnEarningPress();
  void OnLashesPress();

  // Item buttons: each passes its own object, named "1" to "N".
  void GridEyeClick(engine::GameObject* name);
  void GridSheekShadeClick(engine::GameObject* name);
  void GridEyeShadeClick(engine::GameObject* name);
  void GridLipstickClick(engine::GameObject* name);
  void GridHairClick(engine::GameObject* name);
  void GridNecklaceClick(engine::GameObject* name);
  void GridGiftClick(engine::GameObject* name);
  void GridEaringClick(engine::GameObject* name);
  void GridLashesClick(engine::GameObject* name);

  // The completion check (timed step).
  void NextScene();

  // The ends of the effects (timed steps).
  void EyeFrontParticleOff();
  void BrushAnimationOff();
  void CheekShadeParticleOff();
  void EyeShadeAnimatorOff();
  void EyeShadeParticleOff();
  void LipsParticleOff();
  void HairParticleOff();
  void NecklaceParticleOff();
  void GiftParticleOff();
  void EaringParticleOff();
  void LashAnimationOff();
  void LashesParticleOff();
  // Bound to the end of the lipstick tool's movement.
  void OnLipstickToolComplete();

  // The finishing buttons.
  void OnNextButtonPress();
  void OnDressUpButtonPress();

 private:
  enum Category { Eye, Cheek, EyeShade, Lipstick, Hair, Necklace, Gift, Earing, Lashes, kCategories };
  void ShowGrid(Category category);
  // Every item button's tap: the item goes on as its category's row says.
  void Pick(Category category, engine::GameObject* item);
  void PutOn(Category category, std::size_t index);
  // The later steps of every effect: the tool is done, the sparkles go.
  void ToolDone(Category category);
  void SparklesOff(Category category);
  bool& Done(Category category);
};

}  // namespace game
