#include "game/match/hud/match_hud.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchHud::ApplyWeaponIcons(Ref<GameObject>) {
  Unbuilt();
}

void MatchHud::SetReloadIndicator(int) {
  Unbuilt();
}

void MatchHud::ClearTimedPanels() {
  Unbuilt();
}

void MatchHud::HideDamageDirections() {
  Unbuilt();
}

void MatchHud::ShowPicturePanel(const std::string&) {
  Unbuilt();
}

void MatchHud::HidePicturePanel() {
  Unbuilt();
}

void MatchHud::OpenPlacementPanel(const std::string&) {
  Unbuilt();
}

void MatchHud::ClosePlacementPanel() {
  Unbuilt();
}

void MatchHud::SetMeleeFireButton(bool) {
  Unbuilt();
}

void MatchHud::SetItemButtonsEnabled(bool) {
  Unbuilt();
}

void MatchHud::HideForSpectating() {
  Unbuilt();
}

void MatchHud::SetMarkerVisible(bool) {
  Unbuilt();
}

void MatchHud::RefreshSpecialButtons() {
  Unbuilt();
}

}  // namespace quenzo
