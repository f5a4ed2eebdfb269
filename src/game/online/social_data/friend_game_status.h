#pragma once

#include <string>

namespace quenzo {

// What a friend is playing, and whether the local player can follow. Made by `OnlineServices::GetFriendGameStatus`.
class FriendGameStatus {
 public:
  enum JoinState {
    kOtherTier = 0,
    kOtherRoomKind = 1,
    kUnknownMap = 2,
    kOtherVersion = 3,
    kCodeSix = 4,
    kJoinable = 5
  };

  // Game mode + 10 * tier + 100 * room kind.
  const std::string& get_Code() const { return code; }
  void set_Code(std::string value) {
    code = std::move(value);
    modeDigit = code.empty() ? "" : code.substr(code.size() - 1);
  }

  bool CanJoin() const { return joinState == kJoinable; }
  // 1 for a match among friends (mode 6), 2 for one within a clan (mode 7), else 0.
  int ModeCategory() const;
  // The localized name of the mode; empty for a mode without one.
  std::string ModeName() const;
  // Empty for a map that the catalogue does not know.
  std::string MapName() const;
  // Why the player cannot join, short and long; empty when he can.
  std::string StateText() const;
  std::string StateTextLong() const;

  std::string mapIdText;
  std::string modeDigit;
  bool isCodeSix = false;
  JoinState joinState = kOtherTier;

 private:
  std::string code;
};

}  // namespace quenzo
