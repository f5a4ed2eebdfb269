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

void MatchHud::Describe(Schema<MatchHud>&) {
  Unbuilt();
}

void MatchHud::Awake() {
  Unbuilt();
}

void MatchHud::Start() {
  Unbuilt();
}

void MatchHud::Update() {
  Unbuilt();
}

void MatchHud::OnDestroy() {
  Unbuilt();
}

void MatchHud::SetCombatWidgetsVisible(bool) {
  Unbuilt();
}

void MatchHud::ShowReloadOverlay(float) {
  Unbuilt();
}

void MatchHud::FlashShotOverlays(float) {
  Unbuilt();
}

void MatchHud::StartWarningBeeps(int) {
  Unbuilt();
}

void MatchHud::RequestWarningBeeps(int) {
  Unbuilt();
}

void MatchHud::ShowDamageDirection(float) {
  Unbuilt();
}

Routine MatchHud::CreateKillerFollow(ValueRecord, float) {
  Unbuilt();
  co_return;
}

}  // namespace quenzo
