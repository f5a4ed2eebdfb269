#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/schema.h"

namespace quenzo {

// The saved part of one of the player's eggs.
struct EggState {
  static void Describe(Schema<EggState>& schema);

  std::string id;          // Of its definition.
  int counter = -1;        // Its serial number.
  int64_t startTime = -1;  // Unix seconds.
  bool ready = false;
  int wins = 0;
  int points = 0;
};

// All of them, as they are stored.
struct EggStateList {
  static void Describe(Schema<EggStateList>& schema);

  // Throws FormatError.
  static EggStateList FromJson(const std::string& text);
  std::string ToString() const;

  std::vector<EggState> states;
};

}  // namespace quenzo
