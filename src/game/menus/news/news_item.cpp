#include "game/menus/news/news_item.h"

#include "game/localization/localizer.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

constexpr char kDefaultLanguageName[] = "English";

std::string TextOf(const JsonValue& value) {
  return value.IsString() ? value.AsString() : "";
}

}  // namespace

std::string NewsItem::Translated(std::string_view key) const {
  const JsonValue* own = item.Get(key).Find(Localizer::get_CurrentLanguage());
  return TextOf(own ? *own : item.Get(key).Get(kDefaultLanguageName));
}

std::string NewsItem::Plain(std::string_view key) const {
  return TextOf(item.Get(key));
}

std::string NewsItem::AnalyticsTitle() const {
  const std::string title = TextOf(item.Get("title").Get(kDefaultLanguageName));
  return title.empty() ? "Untitled" : title;
}

DateTime NewsItem::LocalDate() const {
  const JsonValue& seconds = item.Get(OnlineServices::NewsKeyDate);
  return DateTime::FromUnixSeconds(seconds.IsInt() ? static_cast<int32_t>(seconds.AsInt64()) : 0).ToLocalTime();
}

bool NewsItem::IsRead() const {
  const JsonValue& mark = item.Get(OnlineServices::NewsKeyRead);
  return mark.IsInt() && mark.AsInt64() != 0;
}

}  // namespace quenzo
