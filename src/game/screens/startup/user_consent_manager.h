#pragma once
// UserConsentManager: in the first scene it asks once for consent to data use, hands the answer to
// the advertising platform on every run, starts analytics and moves on to the splash scene. In a
// later scene it only offers the privacy button; an answer given there is stored and handed on.
#include "engine/object/component.h"
#include "engine/object/ref.h"

namespace game {

class UserConsentManager : public engine::Component {
 public:
  engine::Ref<engine::GameObject> TermsPanel;
  engine::Ref<engine::GameObject> PrivacyButton;
  engine::Ref<engine::GameObject> Background;

  void Start() override;

  void OnClickYes();
  void OnClickNo();
  // Timed steps.
  void InitalizeAnalytics();
  void LoadNextScene();

 private:
  // Stores the answer and writes it to disk at once, so that closing the game in the seconds
  // before the main scene starts does not ask the question again.
  void StoreAnswer(bool consent);
  bool InFirstScene() const;

  bool userConsent = false;
};

}  // namespace game
