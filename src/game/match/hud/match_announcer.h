#pragma once

#include <array>
#include <deque>
#include <map>
#include <string>

#include "engine/scene/scene.h"
#include "game/match/scoring/score_event.h"

namespace quenzo {

class AudioClip;

// Turns what the local player achieves into points, lines of text and a queue of icons, which the HUD draws. Every
// player has one; those of other players switch themselves off.
class MatchAnnouncer : public ScriptBehaviour {
 public:
  // An event that the table lacks, as a number in an item table may be, is ignored.
  void AddScoreEvent(ScoreEvent event, float multiplier = 1);

  int pendingScore = 0;  // The match score after the last event.
  // The sum of the recent points, the newest message and the one before, with the seconds that each has left.
  std::array<std::string, 3> lines;
  std::array<float, 3> lineTimers{};
  float newLineTime = 2;
  float topLineTime = 4;
  std::deque<std::string> iconQueue;

 private:
  void Start() override;
  void Update() override;

  ScoreEvent Escalate(ScoreEvent event);
  void AddPoints(int points, const std::string& term);
  void PushLine(std::string text, int points);
  void QueueIcon(const std::string& icon);
  void ShowNextIcon();

  int comboPoints = 0;
  float lastKillTime = -1000;  // Of the last head shot.
  float iconTimer = 0;
  float iconInterval = 1;
  std::map<std::string, Ref<AudioClip>> iconClips;
};

}  // namespace quenzo
