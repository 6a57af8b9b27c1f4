#pragma once
// DressUpScene: the second mini-game. The girl picked on the character selection stands in full
// figure, wearing her finished make-up, and the player picks her hair, dress, shoes, bag and gift.
// When all five are chosen, two finishing buttons store the progress and leave a hidden copy of
// the dressed girl in the game manager for the photo shoot.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/render/sprite.h"
#include "game/core/base_menu.h"
#include "game/core/stored_look.h"

namespace game {

class DressUpScene : public BaseMenu, public LookDresser {
 public:
  using SpriteList = std::vector<std::shared_ptr<engine::Sprite>>;

  // The girl. `body` is her root: everything she wears lies below it, so a copy of `body` is the
  // whole dressed girl. Each part has a sprite renderer, except `rightHand`, a UI image.
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::GameObject> dress;
  engine::Ref<engine::GameObject> eyeFront;
  engine::Ref<engine::GameObject> eyeLash;
  engine::Ref<engine::GameObject> eyeShades;
  engine::Ref<engine::GameObject> lips;
  engine::Ref<engine::GameObject> hair;
  engine::Ref<engine::GameObject> cheekShades;
  engine::Ref<engine::GameObject> earing;
  engine::Ref<engine::GameObject> necklace;
  engine::Ref<engine::GameObject> shoe;
  engine::Ref<engine::GameObject> bag;
  engine::Ref<engine::GameObject> gift;
  engine::Ref<engine::GameObject> eyeBlink;  // closed eyes, a child of body named "eyeBlink"
  engine::Ref<engine::GameObject> leftHand;
  engine::Ref<engine::GameObject> rightHand;
  engine::Ref<engine::GameObject> rightShoulder;

  engine::Ref<engine::GameObject> backDialog;  // slides in with its position tween
  engine::Ref<engine::GameObject> BG;          // backdrop; while it shows, the dialog is open

  // A girl's base parts, by the index table of BaseParts below.
  SpriteList characterOne;
  SpriteList characterTwo;
  SpriteList characterThree;
  // The make-up lists match the make-up screen's lists index for index.
  SpriteList hairSprite;
  SpriteList lipsSprite;
  SpriteList lensSprite;
  SpriteList cheekshadeSprite;
  SpriteList eyeShadeSprite;
  SpriteList necklaceSprite;
  SpriteList giftSprite;
  SpriteList earingRingSprite;
  SpriteList lashesSprite;
  SpriteList dressSprite;
  SpriteList shoeSprite;
  SpriteList bagSprite;

  // Item grids, each slid in (forward) and out (reverse) by its position tween.
  engine::Ref<engine::GameObject> hairGrid;
  engine::Ref<engine::GameObject> dressGrid;
  engine::Ref<engine::GameObject> shoeGrid;
  engine::Ref<engine::GameObject> bagGrid;
  engine::Ref<engine::GameObject> giftGrid;
  std::vector<engine::Ref<engine::GameObject>> tickArray;  // hair, dress, shoes, bag, gift
  engine::Ref<engine::GameObject> nextScene;
  engine::Ref<engine::GameObject> buttonPhotoShoot;

  // Done flags: hair, dress, shoes, bag, gift.
  bool isOne = false;
  bool isTwo = false;
  bool isThree = false;
  bool isFour = false;
  bool isFive = false;

  // Indices of a base list.
  enum BaseParts { kBody, kEyeLash, kEyeFront, kLips, kEyeBlink, kDress, kLeftHand, kRightHand, kRightShoulder };

  void Start() override;
  void OnBackBtnPress() override;
  void Yes();
  void No();
  void BlinkOnOne();   // timed step
  void BlinkOffOne();  // timed step

  // Category buttons.
  void OnHairButtonPress();
  void OnDressButtonPress();
  void OnShoeButtonPress();
  void OnBagButtonPress();
  void OnGiftButtonPress();
  // Item buttons, named "1", "2", ... in list order; each passes itself.
  void OnHairGridPress(engine::GameObject* item);
  void OnDressGridClick(engine::GameObject* item);
  void OnShoeGridClick(engine::GameObject* item);
  void OnBagButtonPress(engine::GameObject* item);
  void OnGiftGridPress(engine::GameObject* item);
  // Timed steps: the end of each category's sparkle, and the completion check.
  void RemoveHairParticle();
  void RemoveDressParticle();
  void RemoveShoeParticle();
  void RemoveBagParticle();
  void RemoveGiftParticle();
  void NextScene();

  // The finishing buttons.
  void OnNextButtonPress();
  void OnButtonPhotoShootPress();

  // The list of a girl (1 to 3), or nullptr for none of the three.
  const SpriteList* BaseList(int girl) const;

  // The look of the girl as the finishing buttons store it.
  StoredLook CurrentLook() const;
  // Dresses the girl in a stored look, as set-up and the five categories would: for the photo
  // shoot after a restart, on a copy of this screen that never shows.
  void ApplyLook(const StoredLook& look);
  // Whether every choice of the look lies in its list (false with the reason).
  bool Fits(const StoredLook& look, std::string& problem) const override;
  // The hidden copy of the dressed girl, handed to the game manager in place of an earlier one.
  engine::GameObject* HandOverGirl();

 private:
  enum Category { Hair, Dress, Shoe, Bag, Gift };
  // Set-up's dressing: the girl's base parts and own hair, then her make-up when it is done.
  void DressGirl(int girl, bool makeUpDone, const std::array<int, StoredLook::kMakeUp>& makeUp);
  void Put(Category category, std::size_t index);
  void HideEffects();
  // The item chosen in each category (-1 before the first choice).
  std::array<int, StoredLook::kDressUp> chosen_{-1, -1, -1, -1, -1};
  void ShowGrid(Category category);
  void PickItem(Category category, engine::GameObject* item);
  void RemoveParticle(Category category);
  bool& Done(Category category);
  void Finish(GameState next);
};

}  // namespace game
