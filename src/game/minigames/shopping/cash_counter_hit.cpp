/*
 * Carries each item through the till in timed steps: a contact shows the price, DisableCollider
 * beeps and starts the bagging, ResetAnimation counts the item and has CashCounter send the next
 * one, and particleOff clears the pictures. The item being handled is kept in temp between steps,
 * and the trigger is off from the beep until the count.
 */
#include "game/minigames/shopping/cash_counter_hit.h"

#include "engine/anim/animator.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/platform/log.h"
#include "engine/render/text.h"
#include "engine/tween/tweener.h"
#include "game/core/game_manager.h"
#include "game/minigames/shopping/cash_counter.h"
#include "game/services/extension_methods.h"
#include "game/services/sound_manager.h"
#include "game/shared/scene_content.h"

namespace game {
namespace {
constexpr float kPricedFor = 1.5f;   // from the contact to the beep
constexpr float kBaggingFor = 2.0f;  // from the beep to the next item
constexpr float kPicturesFor = 1.5f;

// Fetches the scanner's own box collider, not the item's, and throws if there is none.
engine::BoxCollider2D& Trigger(engine::Component& self) {
  engine::BoxCollider2D* box = self.GetComponent<engine::BoxCollider2D>();
  if (!box) throw engine::SceneContentError("'" + self.gameObject().Path() + "' has no box collider");
  return *box;
}
}  // namespace

void CashCounterHit::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& hit = other.gameObject();
  engine::Log::Info(hit.name + " is hit with " + gameObject().name);
  engine::Text& label = *cash;
  label.gameObject().SetActive(true);
  // The count is still that of the items already done, so the third item finds 2 and shows
  // cashCost[2].
  label.text = At(cashCost, static_cast<std::size_t>(GameManager::Instance()->CashCounter), "cashCost");
  temp = &hit;
  After("DisableCollider", kPricedFor, &CashCounterHit::DisableCollider);
  bagBack->SetActive(true);
  backUp->SetActive(true);
  itemOnMonitor->SetActive(true);
}

void CashCounterHit::DisableCollider() {
  auto sound = SoundManager::Instance();
  sound->PlayOneShots(sound->ItemScanning);
  // Several contacts within the first 1.5 s end in this one scan.
  CancelInvoke("DisableCollider");
  Need<engine::Animator>(temp, "animator").SetEnabled(true);
  // No further contact can start a scan while this item is being bagged.
  Trigger(*this).SetEnabled(false);
  After("ResetAnimation", kBaggingFor, &CashCounterHit::ResetAnimation);
}

void CashCounterHit::ResetAnimation() {
  CancelInvoke("ResetAnimation");
  engine::Animator& bagging = Need<engine::Animator>(temp, "animator");
  bagging.Rebind();
  bagging.SetEnabled(false);
  bagParticle->SetActive(true);
  // Rewinds the ride before ItemNextGetReady plays it forward again with the next picture.
  Need<engine::TweenPosition>(temp, "position tween").ResetToBeginning();
  ExtensionMethods::ResetAndPlay(Need<engine::TweenPosition>(roller, "position tween"));
  // Must be on again before the next item sets off, or its contact would be missed.
  Trigger(*this).SetEnabled(true);
  GameManager& manager = *GameManager::Instance();
  // Raised before the call, because the new count is also the next slot: after the third item it
  // goes from 2 to 3 and slot 3 comes up, while 10 brings the card.
  manager.CashCounter += 1;
  cashCounterScript->ItemNextGetReady(manager.CashCounter);
  After("particleOff", kPicturesFor, &CashCounterHit::particleOff);
}

void CashCounterHit::particleOff() {
  CancelInvoke("particleOff");
  bagParticle->SetActive(false);
  bagBack->SetActive(false);
  backUp->SetActive(false);
  itemOnMonitor->SetActive(false);
}

}  // namespace game
