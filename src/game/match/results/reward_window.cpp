/*
 * Fills a window with a match's rewards, attaches a share panel to it and closes it. Present lays
 * out the content object for one set of amounts, while Bind passes the window's post kinds,
 * callbacks and source text to the share panel under the content's extra root. Close hands control
 * back through onClosed before the window is destroyed.
 */
#include "game/match/results/reward_window.h"

#include "engine/scene/show.h"
#include "engine/ui/label_texts.h"
#include "engine/ui/ui_label.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(RewardWindowContent);
QUENZO_REGISTER(RewardWindow);

void RewardWindowContent::Describe(Schema<RewardWindowContent>& schema) {
  schema.Required("rewardsPanel", &RewardWindowContent::rewardsPanel)
      .Field("titlePanel", &RewardWindowContent::titlePanel)
      .Field("offerRows", &RewardWindowContent::offerRows)
      .Field("experienceBadge", &RewardWindowContent::experienceBadge)
      .Field("experienceBadgeLabel", &RewardWindowContent::experienceBadgeLabel)
      .Field("currencyBadge", &RewardWindowContent::currencyBadge)
      .Field("currencyBadgeLabel", &RewardWindowContent::currencyBadgeLabel)
      .Field("currencyLabels", &RewardWindowContent::currencyLabels)
      .Field("experienceLabels", &RewardWindowContent::experienceLabels)
      .Field("currencyRow", &RewardWindowContent::currencyRow)
      .Field("otherRewardRow", &RewardWindowContent::otherRewardRow)
      .Field("extraRoot", &RewardWindowContent::extraRoot);
}

void RewardWindowContent::Present(int offerRow, int experienceMultiplier, int currencyMultiplier, int currency,
                                  const std::string& currencyText, const std::string& experienceText,
                                  const std::string& multiplierPrefix) {
  Show(rewardsPanel, true);
  Show(titlePanel, false);
  // A row shows just when its index equals offerRow, so an index outside the list leaves every row
  // hidden.
  for (size_t i = 0; i < offerRows.size(); ++i)
    Show(offerRows[i], static_cast<int>(i) == offerRow);
  Show(currencyBadge, currencyMultiplier > 1 && currency > 0);
  if (currencyBadgeLabel) currencyBadgeLabel->set_text(multiplierPrefix + std::to_string(currencyMultiplier));
  Show(experienceBadge, experienceMultiplier > 1);
  if (experienceBadgeLabel) experienceBadgeLabel->set_text(multiplierPrefix + std::to_string(experienceMultiplier));
  SetTexts(currencyLabels, currencyText);
  SetTexts(experienceLabels, experienceText);
  // Without currency its row goes and the other reward moves sideways to x 0: from x 120, y 40 to
  // x 0, y 40.
  if (currency == 0) {
    Show(currencyRow, false);
    if (otherRewardRow) {
      const Vector3 at = otherRewardRow->transform()->localPosition();
      otherRewardRow->transform()->set_localPosition({0, at.y, at.z});
    }
  }
}

void RewardWindow::Describe(Schema<RewardWindow>& schema) {
  schema.Required("content", &RewardWindow::content).Method("Close", &RewardWindow::Close);
}

void RewardWindow::Bind() {
  // A second call stops here once the panel is attached, so the panel gets its settings just once.
  if (!showExtra || !content || !content->extraRoot || sharePanel) return;
  sharePanel = SocialSharePanel::AttachSecondary(content->extraRoot);
  if (!sharePanel) return;
  sharePanel->set_SocialPostKind(socialPostKind);
  sharePanel->set_MicroblogPostKind(microblogPostKind);
  sharePanel->onSocialPost = onShare;
  sharePanel->postTextProvider = textFactory;
  sharePanel->contextName = sourceText;
}

void RewardWindow::Close() {
  ClickSound::Play();
  // onClosed is emptied before it is called, so a callback that closes the window again does not
  // run twice. It runs before Destroy is called on the window.
  if (const auto closed = std::exchange(onClosed, nullptr)) closed();
  Destroy(gameObject());
}

}  // namespace quenzo
