#pragma once

namespace quenzo {

// A count that walks through the remote settings' list of actions after matches; action 1 turns the promotion
// counters. The connect screen starts it again whenever it opens or the game comes back from the background.
class MatchCounterService {
 public:
  // The action that moves the promotion counters.
  static constexpr int kPromotionAction = 1;

  static MatchCounterService* get_Instance();

  // The action at place `n` of the list: 0 without settings or with an empty list.
  static int GetActionForCount(int n);
  int GetCurrentAction() const { return GetActionForCount(count); }
  int get_Count() const { return count; }

  // Moves on by one place, and answers the new count.
  int Advance();
  void OnMatchFinished();

 private:
  int count = 0;
};

}  // namespace quenzo
