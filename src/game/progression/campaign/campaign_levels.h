#pragma once

#include <string>

namespace quenzo {

// Starts the offline levels: the training and those of the campaign's boxes.
class CampaignLevels {
 public:
  // Sets the match up as an offline level of that scene and opens it through the loading screen. A level in a box
  // also becomes the current box's.
  static void Play(const std::string& levelName);
};

}  // namespace quenzo
