/*
 * Converts JSON into reward amounts. FromDictionary only arranges the named values in list order,
 * so both forms share the conversion and error handling of FromList.
 */
#include "game/core/json/reward_amounts.h"

#include "engine/base/errors.h"
#include "engine/base/log.h"

namespace quenzo {

RewardAmounts RewardAmounts::FromDictionary(const JsonValue& object) {
  JsonList values;
  for (const char* key : {"coins", "gems", "experience"}) {
    values.push_back(object.Get(key));
  }
  return FromList(values);
}

RewardAmounts RewardAmounts::FromList(const JsonValue& list) {
  RewardAmounts amounts;
  if (!list.IsList()) return amounts;
  const JsonList& values = list.AsList();
  try {
    // Each amount is stored as soon as it converts: if the second fails, coins is kept while gems
    // and experience stay 0.
    if (values.size() > 0) amounts.coins = values[0].ToInt();
    if (values.size() > 1) amounts.gems = values[1].ToInt();
    if (values.size() > 2) amounts.experience = values[2].ToInt();
  } catch (const Error& error) {
    Log::Error("An amount cannot be read: {}", error.what());
  }
  return amounts;
}

}  // namespace quenzo
