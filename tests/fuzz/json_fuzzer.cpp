// The forgiving JSON reader must never throw or hang, and what it has read must survive being written and read again.

#include <cstdlib>

#include "engine/base/utf.h"
#include "game/core/json/json_parser.h"
#include "game/core/json/json_serializer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quenzo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const JsonValue value = JsonParser::Parse(text);
  const JsonValue reread = JsonParser::Parse(JsonSerializer::Serialize(value));
  // The writer replaces bytes that are not UTF-8.
  if (Utf::IsValid(text) && reread != value) std::abort();
  return 0;
}
