#pragma once

#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace quenzo {

// Reads one item of the stored news list. Whatever is missing or of the wrong type reads as empty.
class NewsItem {
 public:
  explicit NewsItem(const JsonValue& stored) : item(stored) {}

  // Whether each of the keys holds a per-language object.
  bool HasTexts(std::initializer_list<std::string_view> keys) const;
  // In the player's language, or else the default one, or else empty.
  std::string Translated(std::string_view key) const;
  // The default language's title, for analytics.
  std::string AnalyticsTitle() const;
  std::string Plain(std::string_view key) const;

  // In the device's time zone, with the whole of its offset.
  DateTime LocalDate() const;
  // "28.05.2026 10:00" for the list, and the date and the source for the open item.
  std::string ListDate() const;
  std::string DetailDate() const;
  bool IsRead() const;

 private:
  const JsonValue& item;
};

}  // namespace quenzo
