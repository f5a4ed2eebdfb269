/*
 * Keeps the promotions document up to date and reads one variant's popup from it. StartAutoRefresh
 * repeats Download, and a successful fetch goes to Install, which replaces the document. ReadEntry
 * merges the variant's object with the defaults on each call, so a new document takes effect at
 * the next call. Failures come back in the entry's error field.
 */
#include "game/online/config/content_downloads.h"

#include "game/core/flow/coroutine_host.h"
#include "game/core/json/json.h"
#include "game/online/web/document_fetch.h"
#include "game/online/web/server_urls.h"

namespace quenzo {
namespace {

constexpr float kRefreshSeconds = 960;
constexpr char kSectionKey[] = "promotions";
constexpr char kDefaultsKey[] = "defaults";

std::string TextOrEmpty(const JsonValue& value) {
  return value.IsString() ? value.AsString() : std::string();
}

int LevelLimit(const JsonValue& value) {
  // An absent limit becomes -1, which keeps it apart from a limit of level 0.
  return value.IsNull() ? ContentEntry::kNoLimit : value.ToInt();
}

ContentEntry Combine(const JsonValue& own, const JsonValue& defaults) {
  // Presence decides, not the value: with own {"enabled": false} and defaults {"enabled": true,
  // "minLevel": 5}, the entry is disabled, minLevel is 5 and maxLevel is kNoLimit. An explicit
  // null also hides the default.
  const auto member = [&](std::string_view key) -> const JsonValue& { return own.Has(key) ? own[key] : defaults[key]; };
  return {
      .enabled = member("enabled").ToBool(),
      .imageUrl = TextOrEmpty(member("image")),
      .linkUrl = TextOrEmpty(member("link")),
      .message = TextOrEmpty(member("message")),
      .unlimited = member("unlimited").ToBool(),
      .minLevel = LevelLimit(member("minLevel")),
      .maxLevel = LevelLimit(member("maxLevel")),
      .popupOption = member("badge").ToBool(),
  };
}

}  // namespace

ContentDownloads* ContentDownloads::get_Instance() {
  static ContentDownloads instance;
  return &instance;
}

Routine ContentDownloads::StartAutoRefresh(AnyTask ready) {
  if (ready) co_await ready;
  while (true) {
    const float started = Time::realtimeSinceStartup();
    co_await CoroutineHost::get_Instance()->StartCoroutine(Download());
    co_await WaitUntilDue(started, kRefreshSeconds);
  }
}

Routine ContentDownloads::Download() {
  DocumentFetch fetch(ServerUrls::get_PromotionalContentUrl(), DocumentFetch::InMatch::Send);
  co_await fetch.FromCacheOrServer();
  if (fetch.text.empty()) {
    // The earlier document stays in use after a failed fetch.
    fetch.LogFailure();
  } else {
    Install(fetch.text);
  }
}

void ContentDownloads::Install(const std::string& text) {
  data = Json::ParseOrNull(text);
  // ReadEntry calls AsObject without a test, so data must be an object at all times.
  if (!data.IsObject()) data = JsonObject();
}

// An entry with an error keeps the default for its other fields, so it is not enabled.
ContentEntry ContentDownloads::ReadEntry(const std::string& variant) const {
  if (data.AsObject().empty()) return {.error = "the content document is empty"};
  if (variant.empty()) return {.error = "the player is in no variant"};
  if (!data.Has(kSectionKey)) return {.error = "the content document has no promotions"};
  const JsonValue& section = data[kSectionKey];
  if (!section.IsObject()) return {.error = "the promotions are no JSON object"};
  try {
    return Combine(section[variant], section[kDefaultsKey]);
  } catch (const Error& error) {
    // One member that does not convert costs the whole entry; the good members are not returned.
    return {.error = error.what()};
  }
}

}  // namespace quenzo
