/*
 * Quits the game or wipes its stored data on a button press.
 */
#include "game/storage/debug_actions.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "game/storage/keychain_bridge.h"

namespace quenzo {

QUENZO_REGISTER(DebugActions);

void DebugActions::Describe(Schema<DebugActions>& schema) {
  schema.Method("QuitGame", &DebugActions::QuitGame).Method("WipeAllData", &DebugActions::WipeAllData);
}

void DebugActions::QuitGame() {
  if (!Application::isEditor()) Application::Quit();
}

void DebugActions::WipeAllData() {
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  // The preferences are wiped in the editor too, but the keychain only outside it; Reset itself
  // makes no platform check.
  if (!Application::isEditor()) KeychainBridge::Reset();
}

}  // namespace quenzo
