/*
 * Reads display texts, dates and the read mark out of one news entry's JSON. The accessors check
 * the type of a value before using it, so a text of the wrong type becomes an empty string and a
 * date of the wrong type becomes second zero. Translated texts are objects keyed by language name.
 */
#include "game/menus/news/news_item.h"

#include "game/core/util/game_util.h"
#include "game/localization/localizer.h"
#include "game/menus/news/news_panel.h"
#include "game/online/services/online_downloads.h"
#include "game/online/services/online_services.h"

namespace quenzo {
namespace {

std::string TextOf(const JsonValue* value) {
  return value && value->IsString() ? value->AsString() : "";
}

}  // namespace

bool NewsItem::HasTexts(std::initializer_list<std::string_view> keys) const {
  return std::ranges::all_of(keys, [&](std::string_view key) { return item.Get(key).IsObject(); });
}

// The default language is used only when the current one has no entry; an entry that is present
// but not a string gives an empty text.
std::string NewsItem::Translated(std::string_view key) const {
  const JsonValue& texts = item.Get(key);
  if (!texts.IsObject()) return "";
  const JsonValue* own = texts.Find(Localizer::get_CurrentLanguage());
  return TextOf(own ? own : texts.Find(NewsPanel::DefaultLanguageName));
}

std::string NewsItem::Plain(std::string_view key) const {
  return TextOf(&item.Get(key));
}

// Reads the default language whatever the player's own, so one news item is reported under one
// title.
std::string NewsItem::AnalyticsTitle() const {
  const JsonValue& title = item.Get(NewsPanel::NewsKeyTitle);
  const std::string text = title.IsObject() ? TextOf(title.Find(NewsPanel::DefaultLanguageName)) : "";
  return text.empty() ? NewsPanel::NewsTitleFallback : text;
}

// The server's seconds are a 32-bit number.
DateTime NewsItem::LocalDate() const {
  const JsonValue& seconds = item.Get(OnlineDownloads::NewsKeyDate);
  return GameUtil::FromUnixSeconds(seconds.IsInt() ? static_cast<int32_t>(seconds.AsInt64()) : 0).ToLocalTime();
}

std::string NewsItem::ListDate() const {
  const DateTime date = LocalDate();
  // Hours carry no leading zero but minutes do, as in 9:05.
  return date.ToString("dd.MM.yyyy") + NewsPanel::NewsListTimeSeparator + date.ToString("H:mm");
}

std::string NewsItem::DetailDate() const {
  return NewsPanel::NewsDatePrefix + LocalDate().ToString("dd.MM.yyyy") + NewsPanel::NewsDateSourceSeparator +
         Translated(NewsPanel::NewsKeySource);
}

bool NewsItem::IsRead() const {
  const JsonValue& mark = item.Get(OnlineDownloads::NewsKeyRead);
  return mark.IsNumber() && mark.ToInt() != 0;
}

}  // namespace quenzo
