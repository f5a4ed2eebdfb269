#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

// Typed values as preference texts. List elements end in '#' (between texts it only separates), and a vector's
// components are joined by '&'.

namespace quenzo {

// A list is nothing when its key is absent. A malformed number throws.
class TypedPrefs {
 public:
  static std::string GetStringOrEmpty(const std::string& key);
  static int GetIntOrZero(const std::string& key);
  static bool GetBool(const std::string& key);
  static std::optional<std::vector<std::string>> GetStringArray(const std::string& key);
  static std::optional<std::vector<Vector3>> GetVectorArray(const std::string& key);
};

class ExtendedPrefs {
 public:
  static void SetString(const std::string& key, const std::string& value);
  static void SetInt(const std::string& key, int value);
  static void SetBool(const std::string& key, bool value);
  static void SetStringArray(const std::string& key, const std::vector<std::string>& values);
  static void SetVector3Array(const std::string& key, const std::vector<Vector3>& values);
};

}  // namespace quenzo
