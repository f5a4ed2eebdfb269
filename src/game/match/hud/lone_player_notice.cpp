#include "game/match/hud/lone_player_notice.h"

#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/input/cursor.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "game/items/inventory/item_manager.h"
#include "game/localization/localizer.h"
#include "game/match/hud/match_hud.h"
#include "game/match/matchmaking/match_mode_state.h"
#include "game/match/network/match_network_player.h"
#include "game/match/results/match_table_screen.h"
#include "game/match/state/local_player_flags.h"
#include "game/menus/pause/match_menu.h"
#include "protocol/game_modes.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 0.25f;
constexpr int kLocalGameDefaultSize = 10;

bool NeedsRivals(int mode) {
  return mode == GameMode::kFreeForAll || mode == GameMode::kTeamFight || mode == GameMode::kCaptureTheFlag ||
         mode == GameMode::kCapturePoints;
}

// The players that the hosted local game takes, as its host chose them.
int LocalGameSize() {
  const int chosen = std::atoi(PlayerPrefs::GetString(MatchModeState::kMaxPlayersPrefKey).c_str());
  return chosen > 1 ? chosen : kLocalGameDefaultSize;
}

// The table between two matches follows a result that listed somebody else: he played here, and has left since, also
// where this table was closed all the while that he was in the room.
bool TheLastMatchHadOthers() {
  if (!MatchTableScreen::ShowsTheLastMatch() || !ItemManager::sharedManager) return false;
  const Ref<MatchNetworkPlayer>& own = ItemManager::sharedManager->myNetworkPlayer;
  if (!own) return false;
  for (const std::vector<ResultRow>& side : own->resultTable.sides) {
    for (const ResultRow& row : side)
      if (!row.isLocal) return true;
  }
  return false;
}

}  // namespace

QUENZO_REGISTER(LonePlayerNotice);

void LonePlayerNotice::Describe(Schema<LonePlayerNotice>& schema) {
  schema.Required("panel", &LonePlayerNotice::panel)
      .Required("countLabel", &LonePlayerNotice::countLabel)
      .Required("countTerm", &LonePlayerNotice::countTerm)
      .Field("leftAloneCountTerm", &LonePlayerNotice::leftAloneCountTerm)
      .Field("whyLabel", &LonePlayerNotice::whyLabel)
      .Field("leftAloneTerm", &LonePlayerNotice::leftAloneTerm)
      .Field("leaveButton", &LonePlayerNotice::leaveButton)
      .Field("keysLine", &LonePlayerNotice::keysLine)
      .Field("raiseWhileWatchingKiller", &LonePlayerNotice::raiseWhileWatchingKiller)
      .Method("Leave", &LonePlayerNotice::Leave);
}

bool LonePlayerNotice::IsAloneInRoom() {
  if (!MatchHud::IsMultiplayer()) return false;
  if (MatchHud::OnPeacefulMap() || !NeedsRivals(MatchModeState::get_CurrentMode())) return false;
  if (!MatchHud::IsInternetMatch()) return Network::isServer() && Network::connections().empty();
  const Ref<Room> room = RoomNetwork::room();
  return room && room->playerCount() < 2;
}

// Another player is in the room, or connected to the local game this player hosts.
bool LonePlayerNotice::HasCompany() {
  if (!MatchHud::IsMultiplayer()) return false;
  if (!MatchHud::IsInternetMatch()) return Network::isServer() && !Network::connections().empty();
  const Ref<Room> room = RoomNetwork::room();
  return room && room->playerCount() >= 2;
}

// The HUD's notice watches the room through play while the table's is put away with it: somebody who came and went
// meanwhile has been in the match all the same.
bool LonePlayerNotice::AnotherNoticeHadCompany() const {
  for (const Ref<LonePlayerNotice>& other : FindObjectsOfType<LonePlayerNotice>(true)) {
    if (other.Get() != this && other->hadCompany) return true;
  }
  return false;
}

void LonePlayerNotice::Start() {
  if (const Ref<UIRect> place = GetComponent<UIRect>()) placedHeight = place->anchors.centerY.absolute;
  started = true;
  Refresh();
}

// A notice put away with its screen, as the table's is through a match, says what it said then: it reads the room again
// as it comes back, before it is drawn, where it waited for its next refresh and showed a room of the time before.
void LonePlayerNotice::OnEnable() {
  if (started) Refresh();
}

void LonePlayerNotice::Update() {
  if (Time::realtimeSinceStartup() < nextRefresh) return;
  nextRefresh = Time::realtimeSinceStartup() + kRefreshSeconds;
  Refresh();
}

void LonePlayerNotice::Refresh() {
  // A player on his way out of the match is not told that he waits alone as the others drop away.
  const bool alone = IsAloneInRoom() && !MatchTableScreen::IsLeaving();
  if (!hadCompany && HasCompany()) hadCompany = true;
  Show(panel, alone);
  if (!alone) return;
  if (hadCompany && whyLabel && !leftAloneTerm.empty() && whyLabel->term() != leftAloneTerm) {
    whyLabel->set_term(leftAloneTerm);
  }
  const Ref<Room> room = MatchHud::IsInternetMatch() ? RoomNetwork::room() : nullptr;
  const int here = room ? room->playerCount() : 1;
  const bool othersLeft =
      !leftAloneCountTerm.empty() && (hadCompany || TheLastMatchHadOthers() || AnotherNoticeHadCompany());
  const std::string& term = othersLeft ? leftAloneCountTerm : countTerm;
  const std::string text = Text::Format(Localizer::Get(term), here, room ? room->maxPlayers() : LocalGameSize());
  if (countLabel->text() != text) countLabel->set_text(text);
  const bool captured = Cursor::IsCaptured();
  Show(leaveButton, !captured);
  Show(keysLine, captured);
  const bool raise = LocalPlayerFlags::Current().watchingKiller && raiseWhileWatchingKiller != 0;
  const Ref<UIRect> place = GetComponent<UIRect>();
  if (raise != raised && place && place->anchors.centerY.active) {
    raised = raise;
    place->anchors.centerY.absolute = placedHeight + (raise ? raiseWhileWatchingKiller : 0);
    place->UpdateAnchors();
  }
}

void LonePlayerNotice::Leave() {
  MatchMenu::LeaveMatch();
}

Ref<GameObject> LonePlayerNotice::get_ShownPanel() const {
  return panel && panel->activeInHierarchy() ? panel : nullptr;
}

}  // namespace quenzo
