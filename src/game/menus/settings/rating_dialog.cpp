/*
 * Runs the rating dialog from the first star to the thanks. TryShow opens it if a prompt is
 * pending, a clicked star reports itself through SetStars, and ConfirmRating goes on to the
 * feedback page or straight to Finish. Finish submits the rating and may start ThanksRoutine,
 * which ends in Close. The rating, the feedback flag and the pending thanks are kept in the dialog
 * between these steps.
 */
#include "game/menus/settings/rating_dialog.h"

#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "game/menus/popups/popup_queue.h"
#include "game/menus/settings/rating_prompt_state.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

constexpr char kBackContext[] = "RatingDialog";
constexpr char kFiveStarsEvent[] = "Rating five stars";

}  // namespace

QUENZO_REGISTER(RatingStar);
QUENZO_REGISTER(RatingDialog);

void RatingStar::Describe(Schema<RatingStar>& schema) {
  schema.Field("label", &RatingStar::label).Field("highlight", &RatingStar::highlight);
}

void RatingStar::SetHighlighted(bool on) {
  if (highlight) highlight->SetActive(on);
}

void RatingStar::OnClick() {
  if (const Ref<RatingDialog> dialog = RatingDialog::get_Instance()) dialog->SetStars(this);
}

void RatingDialog::Describe(Schema<RatingDialog>& schema) {
  schema.Required("frame", &RatingDialog::frame)
      .Required("starsPage", &RatingDialog::starsPage)
      .Field("extraPage", &RatingDialog::extraPage)
      .Required("feedbackPage", &RatingDialog::feedbackPage)
      .Required("thanksPanel", &RatingDialog::thanksPanel)
      .Required("feedbackInput", &RatingDialog::feedbackInput)
      .Required("sendButton", &RatingDialog::sendButton)
      .Field("titleLabel", &RatingDialog::titleLabel)
      .Method("ConfirmRating", &RatingDialog::ConfirmRating)
      .Method("OnFeedbackTextEntered", &RatingDialog::OnFeedbackTextEntered)
      .Method("Send", &RatingDialog::Send)
      .Method("Dismiss", &RatingDialog::Dismiss)
      .Method("ShowExtraPage", &RatingDialog::ShowExtraPage);
}

void RatingDialog::Awake() {
  instance = this;
  CollectStars();
  for (size_t i = 0; i < stars.size(); ++i) {
    // The index counts from 0 and the label from 1: the third star has index 2 and shows 3.
    stars[i]->index = static_cast<int>(i);
    if (stars[i]->label) stars[i]->label->set_text(std::to_string(i + 1));
  }
}

void RatingDialog::OnDestroy() {
  // A newer dialog that has taken the place is left there.
  if (instance == this) instance = nullptr;
}

void RatingDialog::OnEnable() {
  // Thanks still owed, because the routine had not yet reached the panel, are started again here.
  if (thanksPending) StartCoroutine(ThanksRoutine());
}

void RatingDialog::CollectStars() {
  stars = GetComponentsInChildren<RatingStar>(true);
}

void RatingDialog::TryShow() {
  RatingPromptState::CheckEligibility();
  if (RatingPromptState::get_IsPending()) Show();
}

void RatingDialog::PromptNow() {
  // Marking the prompt as pending first lets TryShow go through the same check as an ordinary
  // prompt.
  RatingPromptState::SetPending(true);
  TryShow();
}

void RatingDialog::Show() {
  isShowing = true;
  rating = 0;
  // A null star only clears the highlights and leaves the rating alone, which is why the rating is
  // reset separately.
  SetStars(nullptr);
  RatingPromptState::SetWasShown(true);
  RatingPromptState::SetPending(false);
  if (titleLabel) titleLabel->set_text("");
  frame->SetActive(true);
  ::quenzo::Show(starsPage, true);
  ::quenzo::Show(feedbackPage, false);
  ::quenzo::Show(extraPage, false);
  ::quenzo::Show(thanksPanel, false);
  RegisterBack();
}

void RatingDialog::RegisterBack() {
  // Show and ThanksRoutine both come here; the check keeps a handle that is still held from being
  // registered a second time.
  if (!backHandle) backHandle = BackButtonStack::get_Instance()->Register(this, &RatingDialog::Dismiss, kBackContext);
}

void RatingDialog::SetStars(const Ref<RatingStar>& star) {
  // A click on the star with index 2 gives a rating of 3 and lights the stars 0, 1 and 2.
  if (star) rating = star->index + 1;
  for (const Ref<RatingStar>& each : stars)
    each->SetHighlighted(star && each->index <= star->index);
}

void RatingDialog::ConfirmRating() {
  // One to four stars lead to the feedback page first. Five go straight to Finish, and so does 0,
  // for which Finish only closes the frame.
  if (rating >= 1 && rating <= 4) return ShowFeedbackPage();
  Finish(true);
}

void RatingDialog::ShowFeedbackPage() {
  // The page opens with sending disabled, until some text is reported.
  SetHasFeedbackText(false);
  ::quenzo::Show(starsPage, false);
  ::quenzo::Show(feedbackPage, true);
}

void RatingDialog::ShowExtraPage() {
  ::quenzo::Show(starsPage, false);
  ::quenzo::Show(extraPage, true);
}

void RatingDialog::SetHasFeedbackText(bool has) {
  hasFeedbackText = has;
  sendButton->set_isEnabled(has);
}

void RatingDialog::Dismiss() {
  isShowing = false;
  AnalyticsEvents::LogRatingDialog(rating != 0, rating, false);
  // Stars already chosen are still submitted on the way out, but without thanks.
  Finish(false);
}

// Hides the pages but leaves the frame active, as Finish may still need it for the thanks.
// Disposing the handle lets RegisterBack register anew.
void RatingDialog::Hide() {
  isShowing = false;
  ::quenzo::Show(starsPage, false);
  ::quenzo::Show(feedbackPage, false);
  ::quenzo::Show(extraPage, false);
  ::quenzo::Show(thanksPanel, false);
  backHandle.Dispose();
}

void RatingDialog::Finish(bool withThanks) {
  Hide();
  if (rating <= 0) return frame->SetActive(false);
  const std::string feedback = hasFeedbackText ? feedbackInput->value() : "";
  if (rating == 5) AnalyticsFacade::LogValueEvent(kFiveStarsEvent, {});
  // Five stars are logged as having no feedback, whatever the flag says.
  AnalyticsEvents::LogRatingDialog(true, rating, hasFeedbackText && rating != 5);
  RatingPromptState::Submit(rating, feedback);
  if (!withThanks) return frame->SetActive(false);
  // Set before the routine starts, because the routine ends at once without it.
  thanksPending = true;
  isShowing = true;
  StartCoroutine(ThanksRoutine());
}

Routine RatingDialog::ThanksRoutine() {
  co_await WaitForEndOfFrame();
  // If OnEnable has started a second routine, the first to get here clears the flag and the other
  // stops, so the thanks are shown once.
  if (!thanksPending) co_return;
  thanksPending = false;
  ::quenzo::Show(thanksPanel, true);
  RegisterBack();
  co_await WaitForSeconds(kThanksSeconds);
  Close();
}

void RatingDialog::Close() {
  ::quenzo::Show(thanksPanel, false);
  PopupQueue::popupShown = false;
  isShowing = false;
  backHandle.Dispose();
  frame->SetActive(false);
}

}  // namespace quenzo
