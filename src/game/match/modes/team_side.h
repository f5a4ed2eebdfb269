// The sides of a team match by their numbers, which the rooms, the chat and the results carry.
#pragma once

namespace quenzo {

namespace TeamSide {

inline constexpr int kNone = 0;  // A mode without sides, or a player yet to join one.
inline constexpr int kBlue = 1;
inline constexpr int kRed = 2;

// Whether a number is one of the two sides.
inline constexpr bool IsSide(int team) {
  return team == kBlue || team == kRed;
}
// Whether a number that a peer sent is a side, or none.
inline constexpr bool IsSideOrNone(int team) {
  return team >= kNone && team <= kRed;
}
// The side that a player changing sides goes to: red from blue, else blue.
inline constexpr int Opposite(int side) {
  return side == kBlue ? kRed : kBlue;
}

}  // namespace TeamSide

}  // namespace quenzo
