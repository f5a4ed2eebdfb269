/*
 * Binds CachedValue to one preference by giving it a reader and a writer for the key.
 */
#include "game/storage/prefs/pref_values.h"

#include "engine/device/player_prefs.h"

namespace quenzo {

// Stored as a number: 1 or 0 is written, and anything above 0 reads as true. The lambdas keep
// their own copy of the key.
PrefBoolValue::PrefBoolValue(const std::string& key)
    : CachedValue([key] { return PlayerPrefs::GetInt(key) > 0; },
                  [key](bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }) {}

PrefIntValue::PrefIntValue(const std::string& key)
    : CachedValue([key] { return PlayerPrefs::GetInt(key); }, [key](int value) { PlayerPrefs::SetInt(key, value); }) {}

PrefTextValue::PrefTextValue(const std::string& key)
    : CachedValue([key] { return PlayerPrefs::GetString(key); },
                  [key](const std::string& value) { PlayerPrefs::SetString(key, value); }) {}

}  // namespace quenzo
