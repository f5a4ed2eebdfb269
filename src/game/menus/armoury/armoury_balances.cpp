/*
 * Writes the stored coins and gems into two labels. Update polls Storage at intervals, while
 * RemoteConfig's NewItemsChanged event also refreshes the badges. Both routes check first that the
 * lobby is shown; RefreshBalances and RefreshBalancesAndBadges, called directly, do not.
 */
#include "game/menus/armoury/armoury_balances.h"

#include "engine/scene/game_time.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/coins_key.h"
#include "game/core/definitions/gems_key.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/new_item_badges.h"
#include "game/online/config/remote_config.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kBalanceRefreshSeconds = 0.25f;

}  // namespace

QUENZO_REGISTER(ArmouryBalances);

void ArmouryBalances::Describe(Schema<ArmouryBalances>& schema) {
  schema.Required("hub", &ArmouryBalances::hub)
      .Required("coinsLabel", &ArmouryBalances::coinsLabel)
      .Required("gemsLabel", &ArmouryBalances::gemsLabel);
}

void ArmouryBalances::Awake() {
  RemoteConfig::NewItemsChanged.Add(this, &ArmouryBalances::RefreshBalancesAndBadgesIfShown);
}

// Pairs with Awake; a handler left behind would be called on a destroyed object.
void ArmouryBalances::OnDestroy() {
  RemoteConfig::NewItemsChanged.Remove(this, &ArmouryBalances::RefreshBalancesAndBadgesIfShown);
}

void ArmouryBalances::Update() {
  if (!ArmouryVisibility::IsLobbyShown()) return;
  // Real time, so the refresh does not depend on the game's time scale.
  const float now = Time::realtimeSinceStartup();
  // The labels can lag behind Storage by about a quarter of a second.
  if (now - lastBalanceRefresh > kBalanceRefreshSeconds) {
    lastBalanceRefresh = now;
    RefreshBalances();
  }
}

void ArmouryBalances::RefreshBalances() {
  coinsLabel->set_text(std::to_string(Storage::GetInt(CoinsCurrency::CoinsKey)));
  gemsLabel->set_text(std::to_string(Storage::GetInt(GemsCurrency::GemsKey)));
}

void ArmouryBalances::RefreshBalancesAndBadgesIfShown() {
  if (ArmouryVisibility::IsLobbyShown()) RefreshBalancesAndBadges();
}

void ArmouryBalances::RefreshBalancesAndBadges() {
  RefreshBalances();
  // The badges are optional; the balances are refreshed without them.
  if (const Ref<NewItemBadges> badges = hub->get_NewItemBadges()) badges->Refresh();
}

}  // namespace quenzo
