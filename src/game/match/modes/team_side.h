// The sides of a team match by their numbers, which the rooms, the chat and the results carry.
#pragma once

namespace quenzo {

namespace TeamSide {

inline constexpr int kNone = 0;  // A mode without sides, or a player yet to join one.
inline constexpr int kBlue = 1;
inline constexpr int kRed = 2;

}  // namespace TeamSide

}  // namespace quenzo
