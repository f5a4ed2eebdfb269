#include "game/menus/armoury/lobby_hub.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

bool LobbyHub::IsLobbyShown() {
  Unbuilt();
  return {};
}

void LobbyHub::SetLobbyShown(bool) {
  Unbuilt();
}

bool LobbyHub::IsStoredFlagPairSet() {
  Unbuilt();
  return {};
}

std::string LobbyHub::WornSlotKeyOf(int) {
  Unbuilt();
  return {};
}

std::string LobbyHub::DefaultItemForCategory(int) {
  Unbuilt();
  return {};
}

void LobbyHub::EquipIfDifferent(const std::string&, int, bool) {
  Unbuilt();
}

void LobbyHub::UnequipCategory(int) {
  Unbuilt();
}

void LobbyHub::SaveUpgradeSlotItem(const std::string&, int) {
  Unbuilt();
}

void LobbyHub::GrantItem(int, const std::string&, int, int, TagCallback, TagCallback, bool, bool, bool) {
  Unbuilt();
}

ItemPrice LobbyHub::GetItemPrice(const std::string&, int, bool, bool, bool) {
  Unbuilt();
  return {};
}

int LobbyHub::GetDiscountPercent(const std::string&, bool&) {
  Unbuilt();
  return {};
}

int LobbyHub::GetScaledPrice(const std::string&) {
  Unbuilt();
  return {};
}

void LobbyHub::PayWithCurrency(Ref<GameObject>, const ItemPrice&, std::function<void()>, std::function<void()>) {
  Unbuilt();
}

HubSelection LobbyHub::get_CurrentSelection() const {
  Unbuilt();
  return {};
}

void LobbyHub::HandleSelection(const HubSelection&) {
  Unbuilt();
}

void LobbyHub::ForEachEnumValue(bool) {
  Unbuilt();
}

void LobbyHub::RefreshSelectionViews() {
  Unbuilt();
}

bool LobbyHub::IsWeaponCategory(int) {
  Unbuilt();
  return {};
}

void LobbyHub::RunAndroidPrompt(const std::string&) {
  Unbuilt();
}

void LobbyHub::ShowPreviewWeapon(const std::string&) {
  Unbuilt();
}

void LobbyHub::LayoutCategoryColumns() {
  Unbuilt();
}

void LobbyHub::set_CurrentSelection(const HubSelection&) {
  Unbuilt();
}

void LobbyHub::GrantStarterCategory7Item() {
  Unbuilt();
}

}  // namespace quenzo
