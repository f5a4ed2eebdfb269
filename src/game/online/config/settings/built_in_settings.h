#pragma once

#include "engine/base/json.h"

namespace quenzo {

// The settings document that the game plays by until a server says otherwise, written from the item tables and
// tables/settings.yaml.
class BuiltInSettings {
 public:
  static const JsonValue& Document();

  // The built-in document with another laid over it: objects merge member by member, and anything else replaces.
  static JsonValue Beneath(const JsonValue& document);
};

}  // namespace quenzo
