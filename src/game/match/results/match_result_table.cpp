#include "game/match/results/match_result_table.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/controls/ui_button.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/platform/platform_helper.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/loading/scene_loading_popup.h"
#include "game/localization/localizer.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/modes/capture_score_controller.h"
#include "game/match/modes/team_side.h"
#include "game/match/network/match_network_player.h"
#include "game/match/network/result_table.h"
#include "game/match/player/player_controller.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/results/table_player_panel.h"
#include "game/match/state/match_scores.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/shop/currency_shop.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/levels/player_experience.h"
#include "game/scene/audio/click_sound.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(MatchTableRow);
QUENZO_REGISTER(MatchResultTable);
QUENZO_REGISTER(PlaceIndicator);

namespace {

constexpr char kOthersTerm[] = "table.others";
constexpr float kLogoShift = 34;
constexpr Color kTeamPlate{0.32f, 0.36f, 0.5f, 1};
constexpr std::string_view kBlueTeamBadge = "badge_blue";
constexpr std::string_view kRedTeamBadge = "badge_red";
constexpr std::string_view kNoTeamBadge = "badge_grey";

// The colours of a team mode's rows: grey for no side, blue for the local player's side, red for the other.
constexpr int kNoSideColour = 0;
constexpr int kFriendsColour = 1;
constexpr int kRivalsColour = 2;

Color ColourOf(int group) {
  if (group == kNoSideColour) return {0.6f, 0.6f, 0.6f, 1};
  if (group == kFriendsColour) return {0.6f, 0.8f, 1, 1};
  return {1, 0.7f, 0.7f, 1};
}

// A total stands on a badge of its column's colour; while the local player has no side yet, neither column is his or
// his rivals', and both badges are grey like their rows.
void PaintTotalBadge(const Ref<UILabel>& label, int colour) {
  const Ref<Transform> holder = label->transform()->parent();
  const Ref<UISprite> badge = holder ? holder->GetComponent<UISprite>() : nullptr;
  const std::string_view sprite = colour == kRivalsColour    ? kRedTeamBadge
                                  : colour == kFriendsColour ? kBlueTeamBadge
                                                             : kNoTeamBadge;
  if (badge && badge->spriteName() != sprite) badge->set_spriteName(sprite);
}

void PlaceAt(const Ref<UILabel>& label, const UIAnchors& anchors, float x) {
  label->anchors = anchors;
  Vector3 position = label->transform()->position();
  position.x = x;
  label->transform()->set_position(position);
}

// The score and kill columns as the mode has them: in the flag mode they trade places, in the co-operative mode the
// score stands where the kills would and the kills are left out, and on the peaceful maps only the kills show.
void ArrangeColumns(const Ref<UILabel>& score, const Ref<UILabel>& kills) {
  if (!score || !kills) return;
  const int mode = MatchModeState::get_CurrentMode();
  const UIAnchors killAnchors = kills->anchors;
  const float killX = kills->transform()->position().x;
  if (mode == GameMode::kCaptureTheFlag) {
    PlaceAt(kills, score->anchors, score->transform()->position().x);
    PlaceAt(score, killAnchors, killX);
  } else if (mode == GameMode::kCoop) {
    PlaceAt(score, killAnchors, killX);
    kills->gameObject()->SetActive(false);
  }
  if (MatchNetworkPlayer::OnPeacefulMap()) {
    kills->gameObject()->SetActive(true);
    score->gameObject()->SetActive(false);
  }
}

bool KillsDecide() {
  return MatchTableScreen::MatchMode() == GameMode::kCaptureTheFlag ||
         MatchTableScreen::MatchMode() == GameMode::kCapturePoints || MatchTableScreen::MatchMode() == GameMode::kDuel;
}

Ref<MatchNetworkPlayer> LocalNetworkPlayer() {
  return ItemManager::sharedManager ? ItemManager::sharedManager->myNetworkPlayer : nullptr;
}

}  // namespace

// ---- A row ----

void MatchTableRow::Describe(Schema<MatchTableRow>& schema) {
  schema.Required("nameLabel", &MatchTableRow::nameLabel)
      .Required("scoreLabel", &MatchTableRow::scoreLabel)
      .Required("killLabel", &MatchTableRow::killLabel)
      .Field("valueLabel", &MatchTableRow::valueLabel)
      .Field("logoTexture", &MatchTableRow::logoTexture)
      .Field("mineMarker", &MatchTableRow::mineMarker)
      .Field("plate", &MatchTableRow::plate)
      .Field("friendButton", &MatchTableRow::friendButton)
      .Field("friendIndicator", &MatchTableRow::friendIndicator)
      .Method("OnClick", &MatchTableRow::OnClick);
}

void MatchTableRow::Awake() {
  ArrangeColumns(scoreLabel, killLabel);
}

void MatchTableRow::Set(bool visible, bool mine, int colourGroup, const std::string& name, const std::string& score,
                        const std::string& kills, int value, Ref<Texture> logo, const std::string& id) {
  playerId = id;
  playerName = name;
  isMine = mine;
  if (!visible) return gameObject()->SetActive(false);
  const bool team = MatchModeState::IsTeamMode();
  const Color colour = mine || !team ? Color::white : ColourOf(colourGroup);
  // A side's pale colour reads only on a dark plate.
  if (plate) plate->set_color(team && !mine ? kTeamPlate : Color::white);
  if (mineMarker) mineMarker->SetActive(mine);
  if (mine) {
    SetFriendButtonEnabled(false);
    if (friendIndicator) friendIndicator->SetActive(false);
  }
  gameObject()->SetActive(true);
  nameLabel->set_text(name);
  if (nameBasePosition == Vector3::zero) nameBasePosition = nameLabel->transform()->localPosition();
  nameLabel->transform()->set_localPosition(nameBasePosition + Vector3(logo ? kLogoShift : 0, 0, 0));
  for (const Ref<UILabel>& label : {nameLabel, scoreLabel, killLabel})
    label->set_color(colour);
  scoreLabel->set_text(score);
  killLabel->set_text(kills);
  if (valueLabel) valueLabel->set_text(value > 0 ? std::to_string(value) : "");
  if (logoTexture) {
    logoTexture->set_mainTexture(logo);
    logoTexture->gameObject()->SetActive(static_cast<bool>(logo));
  }
  RefreshFriendButton();
}

void MatchTableRow::Update() {
  RefreshFriendButton();
}

void MatchTableRow::SetFriendButtonEnabled(bool enabled) {
  if (!friendButton) return;
  if (friendButton->isEnabled() != enabled) friendButton->set_isEnabled(enabled);
  if (friendButton->gameObject()->activeSelf() != enabled) friendButton->gameObject()->SetActive(enabled);
}

// Followed every frame, as the friends list and the requests sent change.
void MatchTableRow::RefreshFriendButton() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const bool known = services && !isMine && !playerId.empty() && playerId != OnlineServices::kPlaceholderId;
  const bool invitable = known && SocialQueries::CanInviteFriend(playerId);
  const bool marked = invitable || (known && playerId != services->AccountId && !services->AccountId.empty() &&
                                    PlatformHelper::IsBelowFriendLimit());
  SetFriendButtonEnabled(invitable);
  if (friendIndicator && friendIndicator->activeSelf() != marked) friendIndicator->SetActive(marked);
}

// Not through a window over the table: a level-up, an item's preview loading, the lobby or the shop.
void MatchTableRow::OnClick() {
  if (isMine || playerId.empty() || SceneLoadingPopup::isShown || ArmouryVisibility::IsLobbyShown()) return;
  const Ref<ExperienceController> levels = ExperienceController::get_Instance();
  if (levels && (levels->get_IsLevelUpWindowShown() || levels->get_IsBusy())) return;
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance(); shop && shop->IsWindowOpen()) return;
  ClickSound::Play();
  if (MatchTableScreen::instance) MatchTableScreen::instance->playerPanel->ShowPlayerInfo(playerId, playerName);
}

// ---- A place ----

void PlaceIndicator::Describe(Schema<PlaceIndicator>& schema) {
  schema.Field("label", &PlaceIndicator::label)
      .Field("firstPlaceMedal", &PlaceIndicator::firstPlaceMedal)
      .Field("secondPlaceMedal", &PlaceIndicator::secondPlaceMedal)
      .Field("thirdPlaceMedal", &PlaceIndicator::thirdPlaceMedal)
      .Field("useMedals", &PlaceIndicator::useMedals);
}

void PlaceIndicator::SetPlace(int place) {
  const bool medal = place <= 3 && useMedals;
  const std::array<std::pair<Ref<GameObject>, int>, 3> medals = {
      {{firstPlaceMedal, 1}, {secondPlaceMedal, 2}, {thirdPlaceMedal, 3}}};
  for (const auto& [object, shownAt] : medals) {
    if (object) object->SetActive(medal && place == shownAt);
  }
  if (label) label->set_text(medal ? "" : std::to_string(place));
}

// ---- The table ----

void MatchResultTable::Describe(Schema<MatchResultTable>& schema) {
  schema.Required("soloPanel", &MatchResultTable::soloPanel)
      .Required("teamPanel", &MatchResultTable::teamPanel)
      .Field("capturePointsHeader", &MatchResultTable::capturePointsHeader)
      .Field("captureTheFlagHeader", &MatchResultTable::captureTheFlagHeader)
      .Field("teamFightHeader", &MatchResultTable::teamFightHeader)
      .Field("scoreHeader", &MatchResultTable::scoreHeader)
      .Field("killHeader", &MatchResultTable::killHeader)
      .Field("teamScoreHeaders", &MatchResultTable::teamScoreHeaders)
      .Field("teamKillHeaders", &MatchResultTable::teamKillHeaders)
      .Field("soloRows", &MatchResultTable::soloRows)
      .Field("teamRows", &MatchResultTable::teamRows)
      .Field("totalLabelsLeft", &MatchResultTable::totalLabelsLeft)
      .Field("totalLabelsRight", &MatchResultTable::totalLabelsRight);
}

void MatchResultTable::SortRows(std::vector<ResultRow>& rows, bool killsFirst) {
  const auto beats = [killsFirst](const ResultRow& a, const ResultRow& b) {
    if (killsFirst) return a.kills != b.kills ? a.kills > b.kills : a.score > b.score;
    return a.score != b.score ? a.score > b.score : a.kills > b.kills;
  };
  std::ranges::stable_sort(rows, beats);
}

void MatchResultTable::Awake() {
  othersText = Localizer::Get(kOthersTerm);
  isTeamMode = MatchModeState::IsTeamMode();
  ArrangeColumns(scoreHeader, killHeader);
  for (size_t i = 0; i < std::min(teamScoreHeaders.size(), teamKillHeaders.size()); ++i)
    ArrangeColumns(teamScoreHeaders[i], teamKillHeaders[i]);
}

void MatchResultTable::Start() {
  soloPanel->SetActive(!isTeamMode);
  teamPanel->SetActive(isTeamMode);
  if (!isTeamMode) return;
  const int mode = MatchModeState::get_CurrentMode();
  const std::array<std::pair<Ref<GameObject>, int>, 3> headers = {{{capturePointsHeader, GameMode::kCapturePoints},
                                                                   {captureTheFlagHeader, GameMode::kCaptureTheFlag},
                                                                   {teamFightHeader, GameMode::kTeamFight}}};
  for (const auto& [header, shownIn] : headers) {
    if (header) header->SetActive(mode == shownIn);
  }
}

void MatchResultTable::Update() {
  if (liveUpdate) RefreshLive();
}

void MatchResultTable::ReadTeamTotals() {
  // Each mode keeps its score where it is counted: team fights on the local player, flags on the network player,
  // points held by the capture points' controller.
  if (MatchTableScreen::MatchMode() == GameMode::kTeamFight) {
    if (const Ref<PlayerController> player = PlayerController::Local()) {
      teamATotal = player->tallies.get_RoundScoreA();
      teamBTotal = player->tallies.get_RoundScoreB();
    } else {
      teamATotal = MatchScores::Current().teamOneScore;
      teamBTotal = MatchScores::Current().teamTwoScore;
    }
  }
  if (const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
      MatchTableScreen::MatchMode() == GameMode::kCaptureTheFlag && own) {
    teamATotal = own->team1Score;
    teamBTotal = own->team2Score;
  }
  if (const Ref<CaptureScoreController>& points = CaptureScoreController::instance;
      MatchTableScreen::MatchMode() == GameMode::kCapturePoints && points) {
    teamATotal = static_cast<int>(std::nearbyint(points->team1Points));
    teamBTotal = static_cast<int>(std::nearbyint(points->team2Points));
  }
}

void MatchResultTable::RefreshLive() {
  // Once the player has asked to leave, the rows stay as they stood, while the room empties around him.
  if (MatchTableScreen::IsLeaving()) return;
  ReadTeamTotals();
  // Between two matches the rows are the last match's, so that those who played it are still listed with what they
  // scored once they have begun the next match; those who have left the room are gone.
  const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
  if (own && MatchTableScreen::ShowsTheLastMatch() && !own->resultTable.IsEmpty())
    return Fill(ResultTable::BetweenMatches(own->resultTable, ResultTable::Current()), false);
  Fill(ResultTable::Current().WithSidesTaken(), false);
}

void MatchResultTable::ShowFinal() {
  const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
  Fill(own ? own->resultTable : ResultTable::Current(), true);
}

void MatchResultTable::Fill(const ResultTable& table, bool final) {
  std::array<std::vector<ResultRow>, 3> sides = table.sides;
  for (std::vector<ResultRow>& side : sides)
    SortRows(side, KillsDecide());
  if (!isTeamMode) {
    std::vector<ResultRow> everyone;
    for (const std::vector<ResultRow>& side : sides)
      everyone.insert(everyone.end(), side.begin(), side.end());
    SortRows(everyone, KillsDecide());
    return FillSolo(everyone);
  }
  // The local player's side is on the left in the friends' blue, whichever team it is, and his rivals' on the right
  // in red; until he has a side, both are grey.
  const Ref<MatchNetworkPlayer> own = LocalNetworkPlayer();
  // The side of the local player's row: between two matches he may stand on another side already.
  int myTeam = own ? std::max(own->EffectiveTeam(), TeamSide::kNone) : TeamSide::kNone;
  for (const int side : {TeamSide::kBlue, TeamSide::kRed}) {
    if (std::ranges::any_of(table.sides[side], &ResultRow::isLocal)) myTeam = side;
  }
  const bool swap = myTeam == TeamSide::kRed;
  int& leftTotal = swap ? teamBTotal : teamATotal;
  int& rightTotal = swap ? teamATotal : teamBTotal;
  std::vector<ResultRow> left = sides[swap ? TeamSide::kRed : TeamSide::kBlue];
  std::vector<ResultRow> right = sides[swap ? TeamSide::kBlue : TeamSide::kRed];
  const size_t leftTeam = left.size();
  const size_t rightTeam = right.size();
  // Everyone in the room joins a side only as he enters play: until then he waits at the table, and the live table
  // lists him too, under the shorter column and in no side's colour, so that a player who waits sees who is there.
  if (!final) {
    for (const ResultRow& waiting : sides[TeamSide::kNone])
      (left.size() <= right.size() ? left : right).push_back(waiting);
  }
  const bool sideKnown = myTeam != TeamSide::kNone;
  const int shownLeft = FillColumn(left, leftTeam, 0, sideKnown ? kFriendsColour : kNoSideColour, leftTotal);
  const int shownRight =
      FillColumn(right, rightTeam, kColumnRows, sideKnown ? kRivalsColour : kNoSideColour, rightTotal);
  // A total is never less than the kills that the column shows; points held are no kills. Between two matches the
  // rows go on showing the last match's kills while its team counters are already cleared for the next one.
  if (MatchTableScreen::MatchMode() != GameMode::kCapturePoints) {
    leftTotal = std::max(leftTotal, shownLeft);
    rightTotal = std::max(rightTotal, shownRight);
  }
  for (const Ref<UILabel>& label : totalLabelsLeft) {
    label->set_text(std::to_string(leftTotal));
    PaintTotalBadge(label, sideKnown ? kFriendsColour : kNoSideColour);
  }
  for (const Ref<UILabel>& label : totalLabelsRight) {
    label->set_text(std::to_string(rightTotal));
    PaintTotalBadge(label, sideKnown ? kRivalsColour : kNoSideColour);
  }
}

void MatchResultTable::FillSolo(const std::vector<ResultRow>& rows) {
  for (size_t i = 0; i < soloRows.size(); ++i) {
    if (i < rows.size()) {
      ShowRow(soloRows[i], rows[i], 0);
      if (const Ref<PlaceIndicator> place = soloRows[i]->GetComponentInChildren<PlaceIndicator>(true))
        place->SetPlace(static_cast<int>(i) + 1);
    } else {
      soloRows[i]->Set(false, false, 0, "", "", "", 1, nullptr, "");
    }
  }
}

// Five players at most; the sixth row counts the kills of the rest of the side, except where points are held. The
// first `members` rows are the side's; any after them wait to join a side, and count for none.
int MatchResultTable::FillColumn(const std::vector<ResultRow>& rows, size_t members, size_t first, int colour,
                                 int total) {
  const size_t shown = std::min(rows.size(), kColumnRows - 1);
  int shownKills = 0;
  for (size_t j = 0; j < kColumnRows && first + j < teamRows.size(); ++j) {
    const Ref<MatchTableRow>& row = teamRows[first + j];
    if (j < shown && j >= members) {
      ShowRow(row, rows[j], 0);
    } else if (j < shown) {
      shownKills += std::max(rows[j].kills, 0);
      ShowRow(row, rows[j], colour);
    } else if (j == kColumnRows - 1 && total - shownKills > 0 &&
               MatchTableScreen::MatchMode() != GameMode::kCapturePoints) {
      row->Set(true, false, colour, othersText, "", std::to_string(total - shownKills), -1, nullptr, "");
    } else {
      row->Set(false, false, 0, "", "", "", 1, nullptr, "");
    }
  }
  return shownKills;
}

// The table is kept as the match ended, before what it paid: the player's own row shows the level he has now, also
// after a level-up that the match brought.
void MatchResultTable::ShowRow(const Ref<MatchTableRow>& row, const ResultRow& entry, int colour) {
  const Ref<PlayerExperience>& experience = PlayerExperience::Instance;
  const int level = entry.isLocal && experience ? experience->get_CurrentLevel() : entry.level;
  row->Set(true, entry.isLocal, colour, entry.name, std::to_string(entry.score), std::to_string(entry.kills), level,
           entry.clanLogo, entry.serverPlayerId);
}

}  // namespace quenzo
