/*
 * Brings the leaderboard lists from the server or the preferences to the panel on the same object.
 * At start-up the kept reply is worked through one step a frame, while a reply to Refresh is
 * stored and worked through in a single call. Both use ParseRun, which builds the friends, league
 * and clans lists in its first three steps and shows them together in the fourth. The counters
 * runsBegun and lastShownRun, shared by the runs, keep an older run from covering what a newer one
 * has shown.
 */
#include "game/online/leaderboards/leaderboard_panel_data.h"

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/core/json/json_convert.h"
#include "game/core/platform/build_edition.h"
#include "game/core/timing/scoped_timer.h"
#include "game/online/leaderboards/leaderboard_panel.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/league/rank_progress.h"
#include "game/storage/storage.h"

namespace quenzo {

namespace {

constexpr char kNoIdMessage[] = "The leaderboard lists need a player's id";
constexpr char kNoObjectMessage[] = "The leaderboard lists are no JSON object";
constexpr char kEmptyObjectMessage[] = "The leaderboard lists hold nothing";
constexpr char kEmptyReplyMessage[] = "The leaderboard lists came back empty";
constexpr char kNoPanelMessage[] = "The leaderboard lists have no panel to show them";

// Takes name and points from the game's own state, not from a reply. The rank is left for the
// caller or AssignRanks to set.
LeaderboardEntryPtr NewOwnEntry(const std::string& id) {
  auto own = std::make_shared<LeaderboardEntry>();
  own->set_Id(id);
  own->set_Nickname(ProfileWindow::GetNickname());
  own->set_Score(RankProgress::get_PointsInRank());
  own->set_IsOwn(true);
  return own;
}

// Fills up after ranking, so that the fillers take no part in it. Four entries get five fillers to
// make nine rows; a list longer than that is kept whole.
LeaderboardEntries RankedAndFilled(LeaderboardEntries entries) {
  LeaderboardEntries ranked = LeaderboardEntry::AssignRanks(entries);
  while (std::ssize(ranked) < LeaderboardPanel::get_RowCount())
    ranked.push_back(LeaderboardEntry::get_Empty());
  return ranked;
}

}  // namespace

QUENZO_REGISTER(LeaderboardPanelData);

void LeaderboardPanelData::Describe(Schema<LeaderboardPanelData>& schema) {
  schema.Method("Refresh", &LeaderboardPanelData::Refresh);
}

Routine LeaderboardPanelData::StartRoutine() {
  Instance = this;
  const ScopedTimer timer("Leaderboard panel start-up");
  panel = GetComponent<LeaderboardPanel>();
  // Read once here; the later requests and parse runs use this copy.
  playerId = Storage::GetString(OnlineServices::accountIdKey);
  if (!PlayerPrefs::HasKey(kCacheKey)) {
    ShowPlaceholder();
    co_return;
  }
  ParseRun run = ParseReplySteps(PlayerPrefs::GetString(kCacheKey));
  // One step a frame spreads the work of parsing and filling over the start-up.
  while (run.Next())
    co_await NextFrame();
}

void LeaderboardPanelData::OnDestroy() {
  // Another object may have put itself here since, and its entry must stay.
  if (Instance == this) Instance = nullptr;
}

bool LeaderboardPanelData::IsPanelVisible() const {
  // Tests only the root's own switch, not whether a parent of it is inactive.
  return panel && panel->get_Root() && panel->get_Root()->activeSelf();
}

void LeaderboardPanelData::LoadCached() {
  if (PlayerPrefs::HasKey(kCacheKey)) ParseReply(PlayerPrefs::GetString(kCacheKey));
}

// Runs all steps within this call. The loop tests whether Next gave an answer, not its number, and
// ends with the fifth call for a good reply.
void LeaderboardPanelData::ParseReply(const std::string& text) {
  ParseRun run = ParseReplySteps(text);
  while (run.Next()) {
  }
}

void LeaderboardPanelData::ShowPlaceholder() {
  const LeaderboardEntryPtr own = NewOwnEntry(playerId);
  // Set by hand, because this list does not pass through AssignRanks.
  own->set_Rank(1);
  LeaderboardEntries rows{own};
  while (std::ssize(rows) < LeaderboardPanel::get_RowCount())
    rows.push_back(LeaderboardEntry::get_Empty());
  if (panel) panel->ShowFriendsList(rows);
}

// Fills a new entry, as the one passed in also stands in the friends list and must keep its rank
// and score. The score of the reply replaces the local one only if it is there and converts;
// otherwise the local one stays.
LeaderboardEntryPtr LeaderboardPanelData::OwnRowFromProfile(const LeaderboardEntryPtr& own, const JsonValue& reply) {
  auto row = std::make_shared<LeaderboardEntry>();
  row->set_Id(own->get_Id());
  row->set_Nickname(own->get_Nickname());
  row->set_Score(own->get_Score());
  row->set_Rank(LeaderboardEntry::kNone);
  row->set_IsOwn(true);
  const JsonValue* profile = reply.Find(key::kProfile);
  const JsonValue* score = profile && profile->IsObject() ? profile->Find(key::kScore) : nullptr;
  if (score) {
    try {
      row->set_Score(ConvertJson<int>(*score));
    } catch (const std::exception& error) {
      Log::Error("The leaderboard score is no number: {}", error.what());
    }
  }
  return row;
}

std::optional<float> LeaderboardPanelData::ParseRun::Next() {
  if (!owner) return std::nullopt;
  const std::string& id = owner->playerId;
  // The step moves on before its case runs, even when that case fails. A caller must therefore
  // stop at the first empty answer, or the next call would go on with a reply that was turned
  // down.
  switch (step++) {
    case 0: {
      reply = Json::ParseOrNull(text);
      if (!reply.IsObject()) {
        Log::Warning("{}", kNoObjectMessage);
        return std::nullopt;
      }
      if (reply.AsObject().empty()) {
        Log::Warning("{}", kEmptyObjectMessage);
        return std::nullopt;
      }
      if (BuildEdition::get_IsTestBuild()) Log::Info("The leaderboard panel's lists: {}", text);
      own = NewOwnEntry(id);
      if (id.empty()) {
        Log::Warning("{}", kNoIdMessage);
        return std::nullopt;
      }
      LeaderboardEntries parsed = LeaderboardEntry::ParseList(id, key::kFriends, reply);
      // Added before ranking, so that the player gets a place among the friends.
      parsed.push_back(own);
      friends = RankedAndFilled(std::move(parsed));
      return 0.2f;
    }
    case 1: {
      // The player's own row in the league is the server's, which may still hold the name he had before a change.
      LeaderboardEntries parsed = LeaderboardEntry::ParseList(id, key::kLeagueList, reply);
      for (const LeaderboardEntryPtr& entry : parsed) {
        if (entry->get_Id() == id) entry->set_Nickname(own->get_Nickname());
      }
      league = RankedAndFilled(std::move(parsed));
      return 0.4f;
    }
    case 2: {
      // The clans list is parsed with the clan's id, where the other two take the player's.
      // Without the online services it is empty.
      const std::string clanId = OnlineServices::Instance ? OnlineServices::Instance->get_ClanId() : "";
      clans = RankedAndFilled(LeaderboardEntry::ParseList(clanId, key::kClans, reply));
      return 0.6f;
    }
    case 3: {
      const Ref<LeaderboardPanel> panel = owner->panel;
      if (!panel) {
        Log::Error("{}", kNoPanelMessage);
        return 1.0f;
      }
      // The kept reply that the start-up shows a step a frame must not cover a newer one that came meanwhile.
      if (ticket < owner->lastShownRun) return 1.0f;
      // With the kept reply as run 1 and the server's as run 2, run 2 sets this to 2, and run 1
      // then leaves at the check above.
      owner->lastShownRun = ticket;
      // Fillers are passed over first, so that only real entries are compared by id.
      const bool found = std::ranges::any_of(league, [&](const LeaderboardEntryPtr& entry) {
        return !LeaderboardEntry::IsEmpty(entry) && entry->get_Id() == id;
      });
      panel->ShowFriendsList(friends);
      panel->ShowLeagueList(league);
      panel->ShowClansList(clans);
      // A player found in the league passes the empty entry, which hides the row below the list.
      panel->ShowOwnPlayerRow(found ? LeaderboardEntry::get_Empty() : OwnRowFromProfile(own, reply));
      // The clan's row is shown only for a clan block without a rank. No block, or one with a
      // rank, hides the row; a block that is no object is logged and leaves the row as it was.
      const JsonValue* clan = reply.Find(key::kClanProfile);
      if (!clan) {
        panel->ShowOwnClanRow(LeaderboardEntry::get_Empty());
      } else if (!clan->IsObject()) {
        Log::Info("The player's clan in the leaderboard lists is no object but {}", Json::Serialize(*clan));
      } else if (clan->Has(key::kRank)) {
        panel->ShowOwnClanRow(LeaderboardEntry::get_Empty());
      } else {
        const Ref<OnlineServices> services = OnlineServices::Instance;
        auto row = std::make_shared<LeaderboardEntry>();
        // The locally known id and name go in first, and the name and score of the reply replace
        // them where present. A score that does not convert stays at kNone.
        row->set_Id(services ? services->get_ClanId() : "");
        row->set_Nickname(services ? services->clanName : "");
        row->set_Score(LeaderboardEntry::kNone);
        row->set_Rank(LeaderboardEntry::kNone);
        row->set_IsOwn(true);
        if (const JsonValue* name = clan->Find(key::kName)) row->set_Nickname(name->ToText());
        if (const JsonValue* score = clan->Find(key::kScore)) {
          try {
            row->set_Score(ConvertJson<int>(*score));
          } catch (const std::exception& error) {
            Log::Error("The leaderboard score is no number: {}", error.what());
          }
        }
        panel->ShowOwnClanRow(row);
      }
      return 1.0f;
    }
    default:
      return std::nullopt;
  }
}

void LeaderboardPanelData::Refresh() {
  StartCoroutine(RequestRoutine(playerId));
}

Routine LeaderboardPanelData::RequestRoutine(std::string id) {
  if (id.empty()) {
    Log::Warning("{}", kNoIdMessage);
    co_return;
  }
  Log::Info("Fetching the leaderboard lists of {} for the panel", id);
  // Counts the request for as long as the routine lives, also when it is stopped early. The
  // reference is held so that the count goes down on the same object on which it went up.
  struct InFlight {
    Ref<OnlineServices> services = OnlineServices::Instance;
    InFlight() {
      if (services) ++services->listRequestsInFlight;
    }
    ~InFlight() {
      if (services) --services->listRequestsInFlight;
    }
  } inFlight;
  const ServerRequest request = ServerForm::Signed(action::kPanelLists).With(key::kId, id).Post();
  co_await request;
  HandleReply(request);
}

// A failed or empty reply returns before TakeReply, so the stored text and the lists on screen
// stay as they are.
void LeaderboardPanelData::HandleReply(const ServerRequest& request) {
  if (!request.Succeeded()) return Log::Warning("The leaderboard lists failed: {}", request.Problem());
  const std::string text = request.Reply();
  if (text.empty()) return Log::Warning("{}", kEmptyReplyMessage);
  TakeReply(text);
}

void LeaderboardPanelData::TakeReply(const std::string& text) {
  // Stored as raw text, which the next start-up sends through the same steps.
  PlayerPrefs::SetString(kCacheKey, text);
  ParseReply(text);
}

}  // namespace quenzo
