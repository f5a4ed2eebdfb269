#pragma once

#include <optional>
#include <string>

namespace quenzo {

// Whom a friend's match is for: whoever may join it by its tier and room, his friends only, or his clan.
enum class MatchCircle { Open = 0, Friends = 1, Clan = 2 };

// What a friend is playing, and whether the local player can follow. Made by `FriendStatuses::GetFriendGameStatus`.
class FriendGameStatus {
 public:
  enum JoinState {
    kOtherTier = 0,
    kOtherRoomKind = 1,
    kUnknownMap = 2,
    kOtherVersion = 3,
    kAmongFriends = 4,  // A match among the host's friends, which nobody else joins.
    kJoinable = 5
  };

  // The modes of a friend's code that no other match has: a match among friends, and one within a clan.
  static constexpr int kFriendsMode = 6;
  static constexpr int kClanMode = 7;
  // The whole code of a friend who is in the menus, in no room.
  static constexpr int kInMenusCode = -1;

  // Game mode + 10 * tier + 100 * room kind.
  const std::string& get_Code() const { return code; }
  // The parts of a code: its units are the mode, its tens the friend's level tier and its hundreds the kind of room,
  // of which a code below 100 (the menus, or a match that names no kind of room) has none.
  static int ModeOfCode(int code) { return code % 10; }
  static int TierOfCode(int code) { return code % 100 / 10; }
  static std::optional<int> RoomKindOfCode(int code) { return code < 100 ? std::nullopt : std::optional(code / 100); }

  // Also takes its mode, which a code that is no number lacks.
  void set_Code(std::string value);
  const std::optional<int>& get_Mode() const { return mode; }

  bool CanJoin() const { return joinState == kJoinable; }
  // By the mode of the code: kFriendsMode is among friends, kClanMode within a clan.
  MatchCircle Circle() const;
  // The localized name of the mode; empty for a mode without one.
  std::string ModeName() const;
  // Empty for a map that the catalogue does not know.
  std::string MapName() const;
  // Why the player cannot join, short and long; empty when he can.
  std::string StateText() const;
  std::string StateTextLong() const;

  std::string mapIdText;
  JoinState joinState = kOtherTier;

 private:
  std::string code;
  std::optional<int> mode;
};

}  // namespace quenzo
