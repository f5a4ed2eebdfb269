/*
 * Fills a record in place from JSON text, which must hold an object.
 */
#include "engine/scene/json_utility.h"

#include "engine/base/errors.h"
#include "engine/scene/field_codec.h"

namespace quenzo {

void JsonUtility::Read(const TypeInfo& type, void* record, std::string_view text) {
  const std::optional<JsonValue> json = JsonValue::Parse(text);
  if (!json || !json->IsObject()) throw FormatError("the text of a " + type.name + " is no JSON object");
  // Errors of the content reader leave as FormatError, so a caller has one type to catch for bad
  // text.
  try {
    ReadRecord(type, record, ContentNode::FromJson(*json), {.lenient = true});
  } catch (const ContentError& error) {
    throw FormatError("the JSON of a " + type.name + " is malformed: " + error.what());
  }
}

}  // namespace quenzo
