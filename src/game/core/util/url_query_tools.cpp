/*
 * Splits a callback's query into a map of decoded fields, and separately turns Unix milliseconds
 * into calendar ticks.
 */
#include "game/core/util/url_query_tools.h"

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/errors.h"
#include "engine/base/text.h"
#include "engine/base/uri.h"

namespace quenzo {

std::map<std::string, std::string> UrlQueryTools::ParseQuery(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::map<std::string, std::string> fields;
  for (const std::string& segment : Text::Split(query, '&')) {
    const size_t equals = segment.find('=');
    if (equals == std::string::npos) continue;
    // Unescaped only after the splitting, so an escaped & or = inside a value stays part of it.
    const std::string key = Uri::UnescapeFormField(segment.substr(0, equals));
    const bool isNew = fields.emplace(key, Uri::UnescapeFormField(segment.substr(equals + 1))).second;
    if (!isNew) throw ArgumentError("The query repeats the key " + key);
  }
  return fields;
}

int64_t UrlQueryTools::UnixMillisecondsToTicks(int64_t milliseconds) {
  constexpr int64_t kEpoch = DateTime::UnixEpoch.Ticks();
  constexpr int64_t kMost = (DateTime::MaxValue.Ticks() - kEpoch) / TimeSpan::TicksPerMillisecond;
  // Clamped before the multiplication, which therefore cannot overflow. 1500 becomes the epoch
  // plus 15,000,000 ticks, and a negative time becomes the epoch itself.
  return kEpoch + std::clamp<int64_t>(milliseconds, 0, kMost) * TimeSpan::TicksPerMillisecond;
}

}  // namespace quenzo
