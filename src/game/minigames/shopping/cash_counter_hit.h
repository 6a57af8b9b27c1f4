#pragma once
// CashCounterHit: the scanner's trigger. When the item on the belt touches it, it shows the
// item's price, then beeps and bags the item, counts it and asks the cash counter for the next
// one; the bagging pictures stay a little longer. Its object carries a trigger box collider.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/ref.h"
#include "engine/render/text.h"

namespace game {

class CashCounter;

class CashCounterHit : public engine::Component {
 public:
  engine::Ref<engine::GameObject> temp;  // the item that touched the trigger last
  engine::Ref<engine::GameObject> bagParticle;
  engine::Ref<engine::GameObject> bagBack;  // the bagging picture, behind and in front of the item
  engine::Ref<engine::GameObject> backUp;
  engine::Ref<engine::GameObject> roller;  // the belt roller, with a position tween
  engine::Ref<CashCounter> cashCounterScript;
  engine::Ref<engine::GameObject> itemOnMonitor;
  engine::Ref<engine::Text> cash;     // the price label
  std::vector<std::string> cashCost;  // the price of each list slot, at least ten

  void OnTriggerEnter2D(engine::Collider2D& other) override;

  // Timed steps, each cancelling its own other schedules first.
  void DisableCollider();
  void ResetAnimation();
  void particleOff();
};

}  // namespace game
