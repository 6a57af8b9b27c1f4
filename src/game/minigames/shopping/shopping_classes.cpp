/*
 * Ties the store and the checkout to the names used in scene and table files. One call registers
 * the core classes, states which columns the shopping tables must have, describes four components
 * by name and adds the store's script command. Each quoted name is bound to a member pointer, so
 * scene data can reach a field or handler without knowing the C++ type. The quoted names are
 * therefore a contract with the data: a member may be renamed freely in C++, but its string may
 * change only together with the files that use it.
 */
#include "game/minigames/shopping/shopping_classes.h"

#include "engine/meta/class_builder.h"
#include "engine/scene/scene_file.h"
#include "game/core/core_classes.h"
#include "game/minigames/shopping/cash_counter.h"
#include "game/minigames/shopping/cash_counter_hit.h"
#include "game/minigames/shopping/railer.h"
#include "game/minigames/shopping/shoping_area.h"
#include "game/minigames/shopping/shopping_script.h"

namespace game {

namespace {

// What the store and the checkout rely on in the rows of their table file: shelf items with a
// name, pictures, a place, and sizes that can be seen and tapped; list slots found by path.
void SetShoppingTableColumns() {
  using engine::ColumnKind;
  // One column set serves all five shelf tables. Position is a plain Number, since x and y may be
  // zero or negative, while scale, found, hitW and hitH must be Positive, because a size of zero
  // would leave nothing to see or tap.
  const std::vector<engine::TableColumn> shelf = {
      {"name", ColumnKind::Name},     {"item", ColumnKind::Text},      {"sprite", ColumnKind::Text},
      {"belt", ColumnKind::Text},     {"monitor", ColumnKind::Text},   {"x", ColumnKind::Number},
      {"y", ColumnKind::Number},      {"scale", ColumnKind::Positive}, {"found", ColumnKind::Positive},
      {"hitW", ColumnKind::Positive}, {"hitH", ColumnKind::Positive}};
  // The part after # picks the table inside the file, so the first round sets the columns of
  // "tables/shopping.json#shoes". A table missing from this loop would get no column rules here.
  for (const char* table : {"shoes", "makeup", "dresses", "bags", "gifts"})
    engine::SetTableColumns(std::string("tables/shopping.json#") + table, shelf);
  engine::SetTableColumns(
      "tables/shopping.json#slots",
      {{"name", ColumnKind::Name}, {"path", ColumnKind::Text}, {"x", ColumnKind::Number}, {"y", ColumnKind::Number}});
  // A price is text, not a number: CashCounterHit keeps its prices as strings for a text label and
  // no sum is done on them there.
  engine::SetTableColumns("tables/shopping.json#prices", {{"price", ColumnKind::Text}});
}

}  // namespace

// Runs the core registration first, before the builders below name BaseMenu as a base, and leaves
// the script command for last.
void RegisterShoppingClasses() {
  using engine::Class;
  RegisterCoreClasses();
  SetShoppingTableColumns();

  // Start() resets numOne and mainGameCounter, so values given for them in a scene do not last. It
  // also throws when one of the five picture lists has fewer than two entries. The timed steps
  // GameEndParticle and GameEndParticleOff have no name here, because the code schedules them
  // itself through member pointers.
  Class<ShopingArea>("ShopingArea")
      .base<BaseMenu>()
      .field("backDialog", &ShopingArea::backDialog)
      .field("BG", &ShopingArea::BG)
      .field("shoeGrid", &ShopingArea::shoeGrid)
      .field("makeUpGrid", &ShopingArea::makeUpGrid)
      .field("dressGrid", &ShopingArea::dressGrid)
      .field("bagGrid", &ShopingArea::bagGrid)
      .field("giftGrid", &ShopingArea::giftGrid)
      .field("itemInGrid", &ShopingArea::itemInGrid)
      .field("numOne", &ShopingArea::numOne)
      .field("mainGameCounter", &ShopingArea::mainGameCounter)
      .field("gameEndParticle", &ShopingArea::gameEndParticle)
      .field("grid", &ShopingArea::grid)
      .field("nextScene", &ShopingArea::nextScene)
      .field("buttonCashCounter", &ShopingArea::buttonCashCounter)
      .method("OnShoeClick", &ShopingArea::OnShoeClick)
      .method("OnMakeUpClick", &ShopingArea::OnMakeUpClick)
      .method("OnDressButtonClick", &ShopingArea::OnDressButtonClick)
      .method("OnBagButtonClick", &ShopingArea::OnBagButtonClick)
      .method("OnGiftButtonClick", &ShopingArea::OnGiftButtonClick)
      .method("GameEndCounter", &ShopingArea::GameEndCounter)
      .method("OnNextButtonPress", &ShopingArea::OnNextButtonPress)
      .method("OnButtonCashCounterPress", &ShopingArea::OnButtonCashCounterPress)
      .method("OnBackBtnPress", &ShopingArea::OnBackBtnPress)
      .method("Yes", &ShopingArea::Yes)
      .method("No", &ShopingArea::No);

  // The five Grid names also occur in the store, but here they bind to the checkout's own members,
  // so a scene has to fill them for each screen separately.
  Class<CashCounter>("CashCounter")
      .base<BaseMenu>()
      .field("backDialog", &CashCounter::backDialog)
      .field("BG", &CashCounter::BG)
      .field("shoeGrid", &CashCounter::shoeGrid)
      .field("makeUpGrid", &CashCounter::makeUpGrid)
      .field("dressGrid", &CashCounter::dressGrid)
      .field("bagGrid", &CashCounter::bagGrid)
      .field("giftGrid", &CashCounter::giftGrid)
      .field("shoeMonitor", &CashCounter::shoeMonitor)
      .field("makeUpMonitor", &CashCounter::makeUpMonitor)
      .field("dressMonitor", &CashCounter::dressMonitor)
      .field("bagMonitor", &CashCounter::bagMonitor)
      .field("giftMonitor", &CashCounter::giftMonitor)
      .field("itemPreset", &CashCounter::itemPreset)
      .field("monitorPreset", &CashCounter::monitorPreset)
      .field("item", &CashCounter::item)
      .field("monitor", &CashCounter::monitor)
      .field("laser", &CashCounter::laser)
      .field("scanner", &CashCounter::scanner)
      .field("creditCard", &CashCounter::creditCard)
      .field("cardSprite", &CashCounter::cardSprite)
      .field("cash", &CashCounter::cash)
      .field("paid", &CashCounter::paid)
      .field("nextScene", &CashCounter::nextScene)
      .field("handPointer", &CashCounter::handPointer)
      .field("hearts", &CashCounter::hearts)
      .method("ItemNextGetReady", &CashCounter::ItemNextGetReady)
      .method("LaserPress", &CashCounter::LaserPress)
      .method("LaserRelease", &CashCounter::LaserRelease)
      .method("HighLightCreditCard", &CashCounter::HighLightCreditCard)
      .method("OnCreditCardButtonPress", &CashCounter::OnCreditCardButtonPress)
      .method("OnNextButtonPress", &CashCounter::OnNextButtonPress)
      .method("OnBackBtnPress", &CashCounter::OnBackBtnPress)
      .method("Yes", &CashCounter::Yes)
      .method("No", &CashCounter::No);

  // Has no methods to name: its work starts from the OnTriggerEnter2D override, not from a handler
  // wired in a scene. cashCost needs an entry for each of the ten list slots, and temp is running
  // state that the next touching item replaces.
  Class<CashCounterHit>("CashCounterHit")
      .field("temp", &CashCounterHit::temp)
      .field("bagParticle", &CashCounterHit::bagParticle)
      .field("bagBack", &CashCounterHit::bagBack)
      .field("backUp", &CashCounterHit::backUp)
      .field("roller", &CashCounterHit::roller)
      .field("cashCounterScript", &CashCounterHit::cashCounterScript)
      .field("itemOnMonitor", &CashCounterHit::itemOnMonitor)
      .field("cash", &CashCounterHit::cash)
      .field("cashCost", &CashCounterHit::cashCost);

  // A scene really sets the two rails and ResetThreshold. OnEnable() overwrites the four position
  // fields from where the rails stand, and Move() replaces speed; at the default of 2 a move would
  // last 1 / (0.1 * 2) = 5 seconds.
  Class<Railer>("Railer")
      .field("Rail1", &Railer::Rail1)
      .field("Rail2", &Railer::Rail2)
      .field("ResetThreshold", &Railer::ResetThreshold)
      .field("Rail1toPosition", &Railer::Rail1toPosition)
      .field("Rail2toPosition", &Railer::Rail2toPosition)
      .field("initRail1Pos", &Railer::initRail1Pos)
      .field("initRail2Pos", &Railer::initRail2Pos)
      .field("speed", &Railer::speed)
      .field("t", &Railer::t)
      .method("Move", &Railer::Move);

  RegisterShoppingScriptCommands();
}

}  // namespace game
