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

  // In the player's language, or else the default one.
  std::string ShortTitle() const { return Translated("shortTitle"); }
  std::string ShortText() const { return Translated("shortText"); }
  std::string Title() const { return Translated("title"); }
  std::string Body() const { return Translated("text"); }
  std::string Source() const { return Translated("source"); }
  std::string AnalyticsTitle() const;

  std::string PreviewUrl() const { return Plain("preview"); }
  std::string PictureUrl() const { return Plain("picture"); }
  std::string Link() const { return Plain("link"); }

  DateTime LocalDate() const;
  bool IsRead() const;

 private:
  std::string Translated(std::string_view key) const;
  std::string Plain(std::string_view key) const;

  const JsonValue& item;
};

}  // namespace quenzo
