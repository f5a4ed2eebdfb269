#pragma once

namespace quenzo {

// The main menu's start-up waits this long, in the game's scaled time, after its first step and again after its
// second, under the start-up cover: twice in all before the menu answers.
constexpr float kStartupWait = 0.5f;
constexpr int kStartupWaits = 2;

}  // namespace quenzo
