/*
 * Turns a friend's code, map id and join state into the match circle and the localized texts for
 * his match. `set_Code` is the one place that sets `mode`, on which `Circle` and `ModeName` rely,
 * while the map is looked up again in the catalogue at each call. `joinState` and `mapIdText` are
 * independent of the code, so the caller must set them as well.
 */
#include "game/online/social_data/friend_game_status.h"

#include "engine/base/text.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/maps/map_entry.h"
#include "game/match/matchmaking/connect_screen_controller.h"

namespace quenzo {
namespace {

constexpr char kFriendsModeTerm[] = "mode.inFriends";

// Null for a text that is no number and while there is no catalogue, so callers must check the
// result.
Ref<MapEntry> FindMap(const std::string& idText) {
  const std::optional<int> id = TryParse<int>(idText);
  return id && MapCatalogue::Instance ? MapCatalogue::Instance->FindById(*id) : nullptr;
}

}  // namespace

void FriendGameStatus::set_Code(std::string value) {
  code = std::move(value);
  const std::optional<int> number = TryParse<int>(code);
  // The remainder keeps its sign: 126 gives 6, kFriendsMode, while the menus' -1 gives -1 and not
  // 9.
  mode = number ? std::optional(ModeOfCode(*number)) : std::nullopt;
}

MatchCircle FriendGameStatus::Circle() const {
  if (mode == kFriendsMode) return MatchCircle::Friends;
  if (mode == kClanMode) return MatchCircle::Clan;
  return MatchCircle::Open;
}

std::string FriendGameStatus::ModeName() const {
  // A code below 0 is no match at all.
  const auto& terms = ConnectScreenController::modeTitleTerms();
  if (!mode || !terms.contains(*mode)) return {};
  const Ref<MapEntry> map = FindMap(mapIdText);
  // A map that has the friends mode goes by that name, whatever mode the code gives; the code's
  // own term is used for other maps and for one that is not found.
  if (map && map->HasMode(kFriendsMode)) return Localizer::Get(kFriendsModeTerm);
  return Localizer::Get(terms.at(*mode));
}

std::string FriendGameStatus::MapName() const {
  const Ref<MapEntry> map = FindMap(mapIdText);
  return map ? map->nameText : std::string();
}

std::string FriendGameStatus::StateText() const {
  switch (joinState) {
    case kOtherTier:
      return Localizer::Get("friends.join.otherTier");
    case kOtherRoomKind:
      return Localizer::Get("friends.join.otherRoomKind");
    case kUnknownMap:
      return Localizer::Get("friends.join.unknownMap");
    case kOtherVersion:
      return Localizer::Get("friends.join.otherVersion");
    // kAmongFriends ends here too, as it has only a long text. An empty result is therefore no
    // proof that the player can join; `CanJoin` tells that.
    default:
      return {};
  }
}

std::string FriendGameStatus::StateTextLong() const {
  switch (joinState) {
    case kOtherTier:
      return Localizer::Get("friends.join.otherTierLong");
    case kOtherRoomKind:
      return Localizer::Get("friends.join.otherRoomKindLong");
    case kUnknownMap:
      return Localizer::Get("friends.join.unknownMapLong");
    case kOtherVersion:
      return Localizer::Get("friends.join.otherVersionLong");
    case kAmongFriends:
      return Localizer::Get("friends.join.amongFriends");
    default:
      return {};
  }
}

}  // namespace quenzo
