#pragma once

#include <string>
#include <string_view>

#include "engine/scene/schema.h"

namespace quenzo {

// Records to JSON text and back, field by field in the order of their Describe.
class JsonUtility {
 public:
  template <class T>
  static std::string ToJson(const T& record) {
    return WriteRecord(TypeOf<T>(), &record).ToString();
  }

  // Absent fields keep their defaults and unknown keys are ignored. Throws FormatError for text that is no JSON object
  // or holds a value of the wrong kind.
  template <class T>
  static T FromJson(std::string_view text) {
    T record{};
    FromJsonOverwrite(text, record);
    return record;
  }

  template <class T>
  static void FromJsonOverwrite(std::string_view text, T& record) {
    Read(TypeOf<T>(), &record, text);
  }

 private:
  static void Read(const TypeInfo& type, void* record, std::string_view text);
};

}  // namespace quenzo
