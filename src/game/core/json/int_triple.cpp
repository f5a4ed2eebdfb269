/*
 * Reads three integers from a JSON object or list, the object being reduced to a list in the fixed
 * order coins, gems, experience.
 */
#include "game/core/json/int_triple.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"

namespace quenzo {

IntTriple IntTriple::FromDictionary(const JsonValue& object) {
  JsonList values;
  for (const char* key : {"coins", "gems", "experience"}) {
    values.push_back(object.Get(key));
  }
  return FromList(values);
}

IntTriple IntTriple::FromList(const JsonValue& list) {
  IntTriple triple;
  if (!list.IsList()) return triple;
  const JsonList& values = list.AsList();
  try {
    // Each value is stored as soon as it converts: if the second fails, A keeps its value while B
    // and C stay 0.
    if (values.size() > 0) triple.A = values[0].ToInt();
    if (values.size() > 1) triple.B = values[1].ToInt();
    if (values.size() > 2) triple.C = values[2].ToInt();
  } catch (const Error& error) {
    Log::Error("An amount cannot be read: {}", error.what());
  }
  return triple;
}

}  // namespace quenzo
