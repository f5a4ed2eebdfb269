// One reply of the leaderboards request becomes the four lists: the player's own record is added by fixed rules,
// every list is ranked and shown, and the own-player and own-clan rows are filled.
#include <algorithm>
#include <unordered_set>

#include "engine/base/errors.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/json/json.h"
#include "game/core/json/json_convert.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/online/leaderboards/leaderboards_controller.h"
#include "game/online/leaderboards/leaderboards_window.h"
#include "game/online/profile/profile_window.h"
#include "game/online/services/online_league.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

namespace {

constexpr char kNoIdMessage[] = "The leaderboards need the player's server id";
constexpr char kCaptionPath[] = "Caption";
constexpr char kNamePath[] = "Name";
constexpr char kPointsPath[] = "Points";
constexpr char kValuePath[] = "Value";
constexpr char kCaptionTerm[] = "leaderboards.you";

void SetChildText(const Ref<GameObject>& row, const char* path, const std::string& text) {
  const Ref<Transform> child = row->transform()->Find(path);
  if (const Ref<UILabel> label = child ? child->GetComponent<UILabel>() : nullptr) label->set_text(text);
}

// Hands out the list's own record, not a copy, so changes made through it show in the list. The
// result is null when no entry has the id.
LeaderboardEntryPtr FindById(const LeaderboardEntries& entries, const std::string& id) {
  const auto found =
      std::ranges::find_if(entries, [&](const LeaderboardEntryPtr& entry) { return entry->get_Id() == id; });
  return found == entries.end() ? nullptr : *found;
}

// The id stays, because the record was found by it, and the rank stays, because AssignRanks is
// called on the list afterwards.
void CopyOwnValues(LeaderboardEntry& into, const LeaderboardEntry& own) {
  into.set_Nickname(own.get_Nickname());
  into.set_Level(own.get_Level());
  into.set_Score(own.get_Score());
  into.set_IsOwn(own.get_IsOwn());
  into.set_ClanName(own.get_ClanName());
  into.set_ClanLogo(own.get_ClanLogo());
}

// The one with the lowest score leaves (of equal ones, the last), and the player takes its place at the end.
void ReplaceLowest(LeaderboardEntries& entries, const LeaderboardEntryPtr& own) {
  // A copy is sorted, so the list keeps its own order, and the pointer at the end of the copy is
  // then erased by identity: scores 50, 30, 30 lose the second 30. The list must not be empty,
  // which both callers check.
  LeaderboardEntries byScore = entries;
  std::ranges::stable_sort(byScore, std::greater<>(), &LeaderboardEntry::get_Score);
  std::erase(entries, byScore.back());
  entries.push_back(own);
}

// Built from the game's own state, so the player's row shows the present nickname, level and
// points whatever the reply holds. Without the online services the clan fields are empty; without
// PlayerExperience it throws.
LeaderboardEntryPtr MakeOwnEntry(const std::string& playerId) {
  if (!PlayerExperience::Instance) throw InvalidOperation("The leaderboards need the player's experience");
  auto own = std::make_shared<LeaderboardEntry>();
  own->set_Id(playerId);
  own->set_Nickname(ProfileWindow::GetNickname());
  own->set_Level(PlayerExperience::Instance->get_CurrentLevel());
  own->set_Score(RankProgress::get_PointsInRank());
  own->set_IsOwn(true);
  const Ref<OnlineServices> services = OnlineServices::Instance;
  own->set_ClanName(services ? services->clanName : "");
  own->set_ClanLogo(services ? services->clanLogo : "");
  return own;
}

// A friend's row shows the friend's record, which is newer than the list's.
void TakeFriendRecord(LeaderboardEntry& entry, const JsonValue& record) {
  const JsonValue* profile = record.Find(key::kProfile);
  const JsonValue* nickname = profile ? profile->Find(key::kNickname) : nullptr;
  const JsonValue* level = profile ? profile->Find(key::kLevel) : nullptr;
  if (nickname) entry.set_Nickname(nickname->ToText());
  if (level) Guard(nullptr, "reading a friend's level", [&] { entry.set_Level(ConvertJson<int>(*level)); });
  // A nickname or level that was present has been handled already; an incomplete record leaves the
  // clan fields as listed. Past this line profile cannot be null, since both fields were found in
  // it.
  if (!nickname || !level) return Log::Error("The record of the friend {} is incomplete", entry.get_Id());
  if (const JsonValue* clanName = profile->Find(key::kClanName)) entry.set_ClanName(clanName->ToText());
  if (const JsonValue* logo = profile->Find(key::kClanLogo)) entry.set_ClanLogo(logo->ToText());
}

}  // namespace

// Keeps the entries in the shape TakeFriendRecord reads, a profile block inside a record. What was
// stored under the same id is replaced whole, not merged.
void LeaderboardsController::CacheEntryInfos(const LeaderboardEntries& entries) {
  if (!OnlineServices::Instance) return;
  for (const LeaderboardEntryPtr& entry : entries) {
    JsonObject profile{{key::kNickname, entry->get_Nickname()},
                       {key::kLevel, entry->get_Level()},
                       {key::kClanName, entry->get_ClanName()},
                       {key::kClanLogo, entry->get_ClanLogo()}};
    OnlineServices::Instance->otherRecords[entry->get_Id()] = JsonObject{{key::kProfile, std::move(profile)}};
  }
}

// The friends list is filled first and awaited; the league, top and clan fills then run side by
// side and are awaited at the end. An exception on the way leaves the lists not yet reached as
// they were.
Routine LeaderboardsController::BuildListsRoutine(std::string replyText, std::string playerId) {
  // A second reply waits here until the first is done. Nothing suspends between the check and the
  // assignment, so two waiting routines cannot both go on.
  while (isBusy)
    co_await NextFrame();
  isBusy = true;
  // Clears the flag on every way out, the throws below included; otherwise later calls would wait
  // forever.
  struct ClearBusy {
    Ref<LeaderboardsController> owner;
    ~ClearBusy() {
      if (owner) owner->isBusy = false;
    }
  } clearBusy{this};

  if (playerId.empty()) throw ArgumentError(std::string("playerId: ") + kNoIdMessage);
  JsonValue reply = Json::ParseOrNull(replyText);
  if (!reply.IsObject()) {
    if (!replyText.empty()) Log::Warning("The leaderboards reply is no JSON object");
    // An unreadable reply is handled like an empty one, so the build goes on and the friends list
    // still gets the player.
    reply = JsonObject();
  } else if (reply.AsObject().empty()) {
    Log::Warning("The leaderboards reply is empty");
  }
  const LeaderboardEntryPtr own = MakeOwnEntry(playerId);
  const Ref<OnlineServices> services = OnlineServices::Instance;

  if (const JsonValue* profile = reply.Find(key::kProfile)) {
    // A profile block of the wrong type, unlike an unreadable reply, ends the build before a list
    // is changed.
    if (!profile->IsObject()) throw FormatError("The profile block of the leaderboards is no object");
    if (const JsonValue* score = profile->Find(key::kScore))
      PlayerPrefs::SetInt(OnlineServices::kOwnScoreKey, ConvertJson<int>(*score));
  }
  if (const JsonValue* league = reply.Find(key::kLeague)) {
    const std::optional<int> number = TryParse<int>(league->ToText());
    // Only a higher number in the reply starts a refresh: 2 here and 3 there does, 3 and 3 does
    // not. Text that is no number is ignored.
    if (number && OnlineLeague::Instance && OnlineLeague::get_LeagueNumber() < *number)
      OnlineLeague::Instance->StartLeagueRefresh();
  }

  // Friends: only those who are friends and whose records are known, and the player.
  LeaderboardEntries friends = LeaderboardEntry::ParseList(playerId, key::kFriends, reply);
  std::unordered_set<std::string> friendIds;
  if (services) friendIds.insert(services->friendIds.begin(), services->friendIds.end());
  // Runs backwards so that erasing an entry does not shift those still to be checked. The test
  // comes before the decrement takes effect in the body, so the unsigned index ends properly at
  // zero and an empty list is skipped.
  for (size_t i = friends.size(); i-- > 0;) {
    const JsonValue* record = nullptr;
    if (services && friendIds.contains(friends[i]->get_Id())) {
      const auto found = services->friendRecords.find(friends[i]->get_Id());
      if (found != services->friendRecords.end()) record = &found->second;
    }
    if (record) {
      TakeFriendRecord(*friends[i], *record);
    } else {
      friends.erase(friends.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  // Added after the filter, which would drop a player who has no friend record. It also gives the
  // list at least one entry, which the fill needs to keep a row.
  friends.push_back(own);
  co_await FillFriendsListRoutine(get_FriendsListObject(), LeaderboardEntry::AssignRanks(friends));

  // League: the player is always on it.
  LeaderboardEntries league = LeaderboardEntry::ParseList(playerId, key::kLeagueList, reply);
  // An empty league list stays empty: the player joins only where others are listed, and
  // ReplaceLowest needs an entry to take out.
  if (!league.empty()) {
    if (const LeaderboardEntryPtr listed = FindById(league, own->get_Id())) {
      CopyOwnValues(*listed, *own);
    } else {
      ReplaceLowest(league, own);
    }
  }
  league = LeaderboardEntry::AssignRanks(league);
  CacheEntryInfos(league);
  const Coroutine leagueFill = StartCoroutine(FillLeagueListRoutine(get_LeagueListObject(), league));

  // Top: the player enters only by beating a listed score; otherwise his row shows under the list.
  LeaderboardEntries top = LeaderboardEntry::ParseList(playerId, key::kTopList, reply);
  const LeaderboardEntryPtr listedOnTop = FindById(top, own->get_Id());
  if (!top.empty()) {
    // An equal score is enough: with 900 and 700 listed, a player with 700 enters and the listed
    // 700 leaves.
    const bool beats =
        std::ranges::any_of(top, [&](const auto& entry) { return entry->get_Score() <= own->get_Score(); });
    if (listedOnTop) {
      CopyOwnValues(*listedOnTop, *own);
    } else if (beats) {
      ReplaceLowest(top, own);
    }
  }
  // Asked after the replacement, so a player who has just entered the list gets no separate row
  // under it.
  const bool ownRowMissing = !top.empty() && !FindById(top, own->get_Id());
  const Ref<LeaderboardsWindow> shown = get_Window();
  if (shown) shown->set_OwnRowVisible(ownRowMissing);
  if (const Ref<GameObject> row = get_OwnRow()) {
    if (ownRowMissing) {
      SetChildText(row, kCaptionPath, Localizer::Get(kCaptionTerm));
      SetChildText(row, kNamePath, own->get_Nickname());
      SetChildText(row, kPointsPath, std::to_string(RankProgress::get_PointsInRank()));
    }
    CommonUtils::SetActiveIfHierarchyDiffers(row, ownRowMissing);
  }
  const Coroutine topFill = StartCoroutine(FillTopListRoutine(get_TopListObject(), LeaderboardEntry::AssignRanks(top)));

  const LeaderboardEntries clans =
      LeaderboardEntry::AssignRanks(LeaderboardEntry::ParseList(playerId, key::kClans, reply));
  const Coroutine clansFill = StartCoroutine(FillClansListRoutine(get_ClansListObject(), clans));
  if (shown) shown->set_ClansListEmpty(clans.empty());

  if (const Ref<GameObject> row = get_OwnClanRow()) {
    const std::string clanId = services ? services->get_ClanId() : "";
    if (clanId.empty()) {
      if (shown) shown->set_OwnClanRowVisible(false);
      row->SetActive(false);
    } else {
      // The separate row is for a clan that is missing from the list. A clan id that is not empty
      // also means that services is not null, so the lines below use it without a check.
      if (shown) shown->set_OwnClanRowVisible(!FindById(clans, clanId));
      SetChildText(row, kCaptionPath, Localizer::Get(kCaptionTerm));
      SetChildText(row, kPointsPath, "");
      SetChildText(row, kValuePath, "");
      SetChildText(row, kNamePath, services->clanName);
      const Ref<Transform> name = row->transform()->Find(kNamePath);
      if (const Ref<UITexture> logo = name ? name->GetComponentInChildren<UITexture>(true) : nullptr)
        SetTextureFromBase64(logo, services->clanLogo);
    }
  }

  // The three fills are running already, so the order of waiting does not matter. Waiting keeps
  // isBusy set until the last is done, so the next reply cannot change the lists halfway.
  co_await leagueFill;
  co_await clansFill;
  co_await topFill;
}

// Changes stored records of the friends list only, and binds no row itself. Level, score and clan
// logo stay as they were, and the other lists are not searched.
void LeaderboardsController::RefreshOwnEntry() {
  if (!OnlineServices::Instance) return;
  for (const LeaderboardEntryPtr& entry : friendsEntries) {
    if (!entry || entry->get_Id() != OnlineServices::Instance->AccountId) continue;
    entry->set_Nickname(ProfileWindow::GetNickname());
    entry->set_ClanName(OnlineServices::Instance->clanName);
  }
}

}  // namespace quenzo
