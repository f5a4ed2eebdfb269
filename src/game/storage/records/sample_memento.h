/*
 * Holds the data of one stalled frame and turns it into JSON text, using the field names given in
 * Describe.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/json_utility.h"

namespace quenzo {

// One stalled frame, for the log.
struct SampleMemento {
  static void Describe(Schema<SampleMemento>& schema) {
    schema.Field("frame", &SampleMemento::frameNumber)
        .Field("delay", &SampleMemento::delaySeconds)
        .Field("scene", &SampleMemento::sceneName)
        .Field("components", &SampleMemento::components);
  }

  std::string ToString() const { return JsonUtility::ToJson(*this); }
  // Compares the delay exactly, without a tolerance, and the component names in order.
  bool operator==(const SampleMemento&) const = default;

  int frameNumber = 0;
  double delaySeconds = 0;
  std::string sceneName;
  std::vector<std::string> components;
};

}  // namespace quenzo
