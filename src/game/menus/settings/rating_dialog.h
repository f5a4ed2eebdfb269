#pragma once

#include <vector>

#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class UIButton;
class UIInput;
class UILabel;

// One of the five stars of the rating dialog.
class RatingStar : public ScriptBehaviour {
 public:
  static void Describe(Schema<RatingStar>& schema);

  void SetHighlighted(bool on);

  int index = 0;
  Ref<UILabel> label;

 private:
  void OnClick() override;

  Ref<GameObject> highlight;
};

// Asks for a star rating: a page of five stars, a feedback page for one to four stars, and thanks. Five stars open the
// store's page; the answer is kept for the online services to send.
class RatingDialog : public ScriptBehaviour {
 public:
  static void Describe(Schema<RatingDialog>& schema);

  static Ref<RatingDialog> get_Instance() { return instance; }
  static inline bool isShowing = false;  // The popup queue waits while it is set.
  static constexpr float kThanksSeconds = 3;

  void TryShow();
  void PromptNow();
  void Show();
  void Hide();
  void Close();
  void SetStars(const Ref<RatingStar>& star);
  void ConfirmRating();
  void ShowFeedbackPage();
  void ShowExtraPage();
  void SetHasFeedbackText(bool has);
  void OnFeedbackTextEntered() { SetHasFeedbackText(true); }
  void Send() { Finish(true); }
  void Dismiss();
  void Finish(bool withThanks);
  void CollectStars();
  int get_Rating() const { return rating; }

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  Routine ThanksRoutine();
  void RegisterBack();

  static inline Ref<RatingDialog> instance;

  Ref<GameObject> frame;  // The dimmer and the window, shown while the dialog is.
  std::vector<Ref<RatingStar>> stars;
  Ref<GameObject> starsPage;
  Ref<GameObject> extraPage;
  Ref<GameObject> feedbackPage;
  Ref<GameObject> thanksPanel;
  Ref<UIInput> feedbackInput;
  Ref<UIButton> sendButton;
  Ref<UILabel> titleLabel;
  int rating = 0;
  bool hasFeedbackText = false;
  BackButtonHandle backHandle;
  bool thanksPending = false;
};

}  // namespace quenzo
