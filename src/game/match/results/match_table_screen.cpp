#include "game/match/results/match_table_screen.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

void MatchTableScreen::ShowTableForMode() {
  Unbuilt();
}

void MatchTableScreen::ShowMatchResult(const std::string&, TeamOutcome, bool) {
  Unbuilt();
}

void MatchTableScreen::HideResult() {
  Unbuilt();
}

void MatchTableScreen::ResetScreen() {
  Unbuilt();
}

void MatchTableScreen::CloseTable(bool) {
  Unbuilt();
}

void MatchTableScreen::SwitchResultPanels() {
  Unbuilt();
}

void MatchTableScreen::ShowMapChoices(bool) {
  Unbuilt();
}

void MatchTableScreen::ShowWaitingPanel() {
  Unbuilt();
}

void MatchTableScreen::SetLastStandingText(const std::string&) {
  Unbuilt();
}

void MatchTableScreen::StartResultRoutine(MatchResult) {
  Unbuilt();
}

void MatchTableScreen::StartDuelResultRoutine(MatchResult) {
  Unbuilt();
}

void MatchTableScreen::ShowLeftResult(const std::string&, LeagueChange) {
  Unbuilt();
}

bool MatchTableScreen::HandleBack() {
  Unbuilt();
  return {};
}

void MatchTableScreen::HidePanel() {
  Unbuilt();
}

}  // namespace quenzo
