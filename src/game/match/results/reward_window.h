#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class SocialSharePanel;
class UILabel;

// What the reward window shows: the amounts, the offer row that fits the player's account, and the multipliers.
class RewardWindowContent : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardWindowContent>& schema);

  // `offerRow` is 0 to 3; a multiplier badge shows only above 1, the currency one only with currency to pay.
  void Present(int offerRow, int experienceMultiplier, int currencyMultiplier, int currency,
               const std::string& currencyText, const std::string& experienceText, const std::string& multiplierPrefix);

  Ref<Transform> extraRoot;  // Where the share panel goes.

 private:
  Ref<GameObject> rewardsPanel;
  Ref<GameObject> titlePanel;
  std::vector<Ref<GameObject>> offerRows;
  Ref<GameObject> experienceBadge;
  Ref<UILabel> experienceBadgeLabel;
  Ref<GameObject> currencyBadge;
  Ref<UILabel> currencyBadgeLabel;
  std::vector<Ref<UILabel>> currencyLabels;
  std::vector<Ref<UILabel>> experienceLabels;
  Ref<GameObject> currencyRow;
  Ref<GameObject> otherRewardRow;
};

// The window that presents a match's rewards in place of the table's own labels, with a panel to post the result.
// Its creator fills the fields and then calls Bind; the close callback runs once, however the window closes.
class RewardWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardWindow>& schema);

  void Bind();
  void Close();

  int socialPostKind = 0;     // The social network's post kind.
  int microblogPostKind = 0;  // The microblog's.
  std::function<void()> onShare;
  std::function<void()> onClosed;
  bool showExtra = true;
  std::function<std::string()> textFactory;
  std::string sourceText;
  Ref<RewardWindowContent> content;

 private:
  Ref<SocialSharePanel> sharePanel;
};

}  // namespace quenzo
