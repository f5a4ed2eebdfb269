/*
 * Drives the window shown for a new level or tier. Its owner fills in the texts, and the window
 * opens on the level's page; for a bonus, SetRewards must come before ShowBonus, which counts up
 * to the amounts stored there. Close only reports to the experience controller, while the balances
 * are released in OnDisable, so they catch up however the window goes away.
 */
#include "game/items/rewards/level_up_card.h"

#include "engine/base/text.h"
#include "engine/ui/label_texts.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "game/items/rewards/level_up_item_cell.h"
#include "game/localization/localizer.h"
#include "game/menus/shop/currency_shop.h"
#include "game/menus/widgets/social_share_panel.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {
namespace {

constexpr float kCountSeconds = 1;
constexpr int kTierPost = 0;
constexpr int kLevelPost = 1;

// Level 1 stands in while there is no experience object.
int PlayerLevel() {
  return PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : 1;
}

// Tiers count from 0 in the controller and from 1 in the shared texts, so tier 0 is given as 1.
int TierNumber() {
  return ExperienceController::GetTierFromLiveLevel() + 1;
}

std::string RewardText(int amount) {
  return Text::Format(Localizer::Get("items.levelUp.reward"), amount);
}

}  // namespace

QUENZO_REGISTER(LevelUpCard);

void LevelUpCard::Describe(Schema<LevelUpCard>& schema) {
  schema.Field("window", &LevelUpCard::window)
      .Required("titleLabels", &LevelUpCard::titleLabels)
      .Field("tierLabels", &LevelUpCard::tierLabels)
      .Field("coinsLabels", &LevelUpCard::coinsLabels)
      .Field("gemsLabels", &LevelUpCard::gemsLabels)
      .Field("healthLabels", &LevelUpCard::healthLabels)
      .Field("bonusGemsLabels", &LevelUpCard::bonusGemsLabels)
      .Field("bonusCoinsLabels", &LevelUpCard::bonusCoinsLabels)
      .Required("levelPage", &LevelUpCard::levelPage)
      .Required("bonusPage", &LevelUpCard::bonusPage)
      .Field("shareTier", &LevelUpCard::shareTier)
      .Method("Close", &LevelUpCard::Close);
}

// The share panel is optional, and a card without one skips the whole setup.
void LevelUpCard::Start() {
  if (window) SetupShareButton();
}

void LevelUpCard::OnEnable() {
  levelPage->SetActive(true);
  // Needed when the same card is enabled again after ShowBonus had switched the pages.
  bonusPage->SetActive(false);
  StartCoroutine(&LevelUpCard::TakeBackKey);
}

void LevelUpCard::OnDisable() {
  // Gives up the back key first, so a hidden window no longer answers it.
  backHandle = {};
  OpenCurrencyShop();
}

// A frame late, after the share panel inside the window has taken the key: the key answers for the whole window, as
// its Continue does, rather than for the panel at its side.
Routine LevelUpCard::TakeBackKey() {
  co_await NextFrame();
  // Emptied before the next line because an assignment evaluates its right side first: the new
  // registration would otherwise be made while the old handle was still held.
  backHandle = {};
  backHandle = BackButtonStack::get_Instance()->Register(this, &LevelUpCard::OnBack, "LevelUp");
}

void LevelUpCard::OnBack() {
  ClickSound::Play();
  Close();
}

void LevelUpCard::SetLevelText(const std::string& levelText) {
  SetTexts(titleLabels, Text::ToUpper(Localizer::Get("items.levelUp.title")) + " " + levelText + "!");
  // The tier comes from the player's current level, not from the text passed in, so the experience
  // must be up to date before this is called.
  SetTexts(tierLabels, Localizer::Get(fmt::format("items.tier.{}", ExperienceController::TierOfLevel(PlayerLevel()))));
}

void LevelUpCard::SetCoinsText(const std::string& text) {
  SetTexts(coinsLabels, text);
}

void LevelUpCard::SetGemsText(const std::string& text) {
  SetTexts(gemsLabels, text);
}

void LevelUpCard::SetHealthText(const std::string& text) {
  SetTexts(healthLabels, text);
}

// Cells are filled in order and the spare ones hidden. Tags beyond the last cell are dropped
// without a message.
void LevelUpCard::ShowUnlocked(const std::vector<std::string>& tags) {
  const std::vector<Ref<LevelUpItemCell>> cells = GetComponentsInChildren<LevelUpItemCell>(true);
  for (size_t index = 0; index < cells.size(); ++index) {
    if (index < tags.size()) {
      cells[index]->Show(tags[index]);
    } else {
      cells[index]->gameObject()->SetActive(false);
    }
  }
  for (const Ref<UIGrid>& grid : GetComponentsInChildren<UIGrid>(true)) {
    // Only flags the grids, which close the gaps of the hidden cells when they next update.
    grid->set_repositionNow(true);
  }
}

// Stores the targets for the count and puts both labels at zero, so that the bonus page doesn't
// open on old or final amounts.
void LevelUpCard::SetRewards(int gems, int coins) {
  bonusGems = gems;
  bonusCoins = coins;
  SetBonusGems(0);
  SetBonusCoins(0);
}

void LevelUpCard::ShowBonus() {
  levelPage->SetActive(false);
  bonusPage->SetActive(true);
  // The two counts run side by side and take the same time, whatever their amounts.
  StartCoroutine(CountUpBonusGems());
  StartCoroutine(CountUpBonusCoins());
}

void LevelUpCard::SetBonusGems(int value) {
  SetTexts(bonusGemsLabels, RewardText(value));
}

void LevelUpCard::SetBonusCoins(int value) {
  SetTexts(bonusCoinsLabels, RewardText(value));
}

Routine LevelUpCard::CountUpBonusGems() {
  return CountUp(&LevelUpCard::SetBonusGems, bonusGems);
}

Routine LevelUpCard::CountUpBonusCoins() {
  return CountUp(&LevelUpCard::SetBonusCoins, bonusCoins);
}

// Shows a share of the target that grows with the time passed: for a target of 20, half a second
// in, it shows 10. The loop ends without having shown the full amount, so the last call sets the
// target exactly. A target of 0 just stays at 0.
Routine LevelUpCard::CountUp(void (LevelUpCard::*show)(int), int target) {
  // Unscaled time keeps the count running at its usual speed when the game's time is slowed or
  // stopped.
  for (float seconds = 0; seconds < kCountSeconds; seconds += Time::unscaledDeltaTime()) {
    (this->*show)(Mathf::RoundToInt(static_cast<float>(target) * seconds / kCountSeconds));
    co_await NextFrame();
  }
  (this->*show)(target);
}

void LevelUpCard::SetupShareButton() {
  // One flag on the prefab decides the kind of post, its subject, its text and its context name,
  // which must agree.
  const int kind = shareTier ? kTierPost : kLevelPost;
  const std::string subject = shareTier ? "tier" : "level";
  window->SetPostKinds(kind);
  // The kind and subject are copied into the handler, as it runs long after this method has
  // returned. The number is read only then, so the post carries the level or tier of that moment.
  window->onSocialPost = [kind, subject] {
    const int reached = kind == kTierPost ? TierNumber() : PlayerLevel();
    FacebookManager::PostStory("reach", subject, kind, {{subject, std::to_string(reached)}});
  };
  window->useAlternateLayout = true;
  // The function itself is handed over, not its result, so the text can be made in the language
  // and at the level of the time it is asked for.
  window->postTextProvider = shareTier ? ShareLink : LevelShareText;
  window->contextName = shareTier ? "Tier-up" : "Level-up";
}

std::string LevelUpCard::LevelShareText() {
  return Text::Format(Localizer::Get("items.levelUp.shareLevel"), PlayerLevel());
}

// Returns a localized sentence with the tier's number, not an address.
std::string LevelUpCard::ShareLink() {
  return Text::Format(Localizer::Get("items.levelUp.shareTier"), TierNumber());
}

void LevelUpCard::Close() {
  // The card doesn't hide or destroy itself: what happens to it next is up to the controller.
  ExperienceController::get_Instance()->OnLevelUpWindowClosed(gameObject());
}

void LevelUpCard::OpenCurrencyShop() {
  // Set before the event is raised, so that listeners already find the flag true when they are
  // called.
  CurrencyShop::staticsReady = true;
  CurrencyShop::StaticChanged.Raise();
}

}  // namespace quenzo
