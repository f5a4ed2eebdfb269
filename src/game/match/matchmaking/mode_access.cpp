/*
 * Decides whether a mode is open to the player, by purchase with coins and, separately, by level.
 * ModeAccessKey governs the purchase side: a mode with an empty key needs no buying. BuyModeAccess
 * takes price and key from the current mode and ends in ShowModeAccess, which swaps the buy button
 * for the match buttons. On the level side, LockText has to name the level at which
 * IsModeOpenAtLevel opens the mode.
 */
#include "game/match/matchmaking/mode_access.h"

#include <algorithm>

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/progress_keys.h"
#include "game/core/definitions/rules/price_rules.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/connect_guided_steps.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/progression/levels/player_experience.h"
#include "game/storage/storage.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr char kModeBoughtPrompt[] = "mode_bought";
constexpr char kStepLevelTerm[] = "connect.levelNeeded";

}  // namespace

QUENZO_REGISTER(ModeAccess);

void ModeAccess::Describe(Schema<ModeAccess>& schema) {
  schema.Required("screen", &ModeAccess::screen)
      .Field("buyModeButton", &ModeAccess::buyModeButton)
      .Field("modePriceLabel", &ModeAccess::modePriceLabel)
      .Method("BuyModeAccess", &ModeAccess::BuyModeAccess);
}

// LocalNetworkGames uses this both to list games from the menu and to switch to a host's mode, so
// a mode added here changes both.
bool ModeAccess::IsLocalNetworkMode(int mode) {
  return mode == GameMode::kFreeForAll || mode == GameMode::kTeamFight;
}

int ModeAccess::ModeAccessPrice(int mode) {
  // These have to be the same modes as in ModeAccessKey: a price without a key is not charged, and
  // a key without a price sells for 0.
  if (mode == GameMode::kLastStanding) return PriceRules::Get().lastStandingAccessPrice;
  if (mode == GameMode::kCaptureTheFlag) return PriceRules::Get().captureTheFlagAccessPrice;
  return 0;
}

std::string ModeAccess::ModeAccessKey(int mode) {
  if (mode == GameMode::kLastStanding) return ProgressKeys::get_LastStandingUnlockedKey();
  if (mode == GameMode::kCaptureTheFlag) return ProgressKeys::get_CaptureTheFlagUnlockedKey();
  return "";
}

bool ModeAccess::IsModeBought(int mode) {
  const std::string key = ModeAccessKey(mode);
  return key.empty() || Storage::GetInt(key) == 1;
}

// Until the mode is bought, its buy button and price stand where the three match buttons are.
void ModeAccess::ShowModeAccess() {
  // Without a buy button the match buttons are left as they are too.
  if (!buyModeButton) return;
  const bool bought = ConnectScreenController::OnPeacefulMap() || IsModeBought(MatchModeState::get_CurrentMode());
  buyModeButton->SetActive(!bought);
  if (modePriceLabel) modePriceLabel->set_text(std::to_string(ModeAccessPrice(MatchModeState::get_CurrentMode())));
  // Quick play needs only a bought mode; the other two also stay hidden while the guided steps
  // hold them back.
  for (const Ref<UIButton>& button : {screen->browseButton, screen->quickPlayButton, screen->quickPlayMapButton})
    button->gameObject()->SetActive(bought &&
                                    (button == screen->quickPlayButton || !screen->guidedSteps->HoldsOtherWays()));
}

void ModeAccess::BuyModeAccess() {
  const int price = ModeAccessPrice(MatchModeState::get_CurrentMode());
  const std::string key = ModeAccessKey(MatchModeState::get_CurrentMode());
  if (key.empty()) return;
  const int balance = Storage::GetInt(CoinsCurrency::CoinsKey);
  // At a price of 100, a balance of 100 buys and leaves 0. A balance of 99 opens the shop, which
  // is given the whole price and not the missing 1.
  if (balance - price < 0) return screen->OpenCurrencyShop(price);
  Storage::SetInt(key, 1, true);
  Storage::SetInt(CoinsCurrency::CoinsKey, balance - price);
  CurrencyPayment::LogCurrencySpent(CoinsCurrency::CoinsKey, price);
  if (Application::platform() != RuntimePlatform::IPhonePlayer) PlayerPrefs::Save();
  ItemGrants::RunAndroidPrompt(kModeBoughtPrompt);
  ShowModeAccess();
}

bool ModeAccess::IsModeOpenAtLevel(int mode) {
  const auto* step = std::find(std::begin(kStepModes), std::end(kStepModes), mode);
  if (step == std::end(kStepModes)) return true;
  const int at = static_cast<int>(step - std::begin(kStepModes));
  const int count = static_cast<int>(std::size(kStepModes));
  // The first step is open to everyone, and a stored count of 3 opens places 0 to 2 whatever the
  // level.
  if (at == 0 || Storage::GetInt(kAllUnlockedKey) == 1 || at < Storage::GetInt(kUnlockedCountKey)) return true;
  // Without a PlayerExperience the level counts as the number of steps, which opens them all.
  const int level = PlayerExperience::Instance ? PlayerExperience::Instance->get_CurrentLevel() : count;
  // Level 2 opens places 0 and 1, level 3 adds place 2, and from level 4 on every place is open.
  return at < (level < 4 ? level : count);
}

std::string ModeAccess::LockText(int mode) {
  const auto* step = std::find(std::begin(kStepModes), std::end(kStepModes), mode);
  const int at = step == std::end(kStepModes) ? 0 : static_cast<int>(step - std::begin(kStepModes));
  // Place 2 names level 3. The cap of 4 matches IsModeOpenAtLevel, where level 4 opens all the
  // rest, so a place 5 would also name 4. A mode outside the steps reads as level 1.
  return Text::Format(Localizer::Get(kStepLevelTerm), std::min(at + 1, 4));
}

}  // namespace quenzo
