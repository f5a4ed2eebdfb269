#include "game/online/services/link_offer_poller.h"

#include "engine/base/uri.h"
#include "engine/device/system_info.h"
#include "game/core/definitions/online_tuning.h"
#include "game/core/json/json_dictionary.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/online/web/server_urls.h"

namespace quenzo {
namespace {

constexpr float kEarlySeconds = 60;

int LevelOr(const JsonValue& offer, const std::string& member, int fallback) {
  if (!offer.Has(member)) Log::Warning("The link offer has no {}", member);
  return JsonDictionary::GetInt(offer.AsObject(), member).value_or(fallback);
}

LinkOffer ReadOffer(const JsonValue& offer) {
  if (!offer.Has("link")) return LinkOffer::get_Default();
  return {fmt::format("{}?player={}&device={}", offer.Get("link").ToText(),
                      Uri::EscapeDataString(OnlineServices::Instance->AccountId), SystemInfo::deviceUniqueIdentifier()),
          LevelOr(offer, "minLevel", LinkOffer::kLowestLevel), LevelOr(offer, "maxLevel", LinkOffer::kHighestLevel)};
}

}  // namespace

QUENZO_REGISTER(LinkOfferPoller);

Routine LinkOfferPoller::PollLoop() {
  co_await Fetch();
  co_await WaitForSeconds(std::max(kEarlySeconds, OnlineTuning::linkOfferInterval - kEarlySeconds));
  co_await Fetch();
  const float interval = OnlineTuning::linkOfferInterval;
  while (true) {
    co_await WaitForSecondsRealtime(lastFetchTime + interval - Time::realtimeSinceStartup());
    co_await Fetch();
  }
}

Routine LinkOfferPoller::Fetch() {
  lastFetchTime = Time::realtimeSinceStartup();
  if (completion.task().IsCompleted()) completion = {};
  const ServerRequest request = ServerRequest::Get(ServerUrls::get_LinkOfferUrl());
  co_await request;
  const JsonValue description = request.Parsed().Get("offer");
  if (!description.IsObject()) {
    Fail("no link offer: " + request.Problem());
    co_return;
  }
  // The link names the player, who may still be registering.
  co_await WaitWhile([] { return OnlineServices::Instance->AccountId.empty(); });
  const LinkOffer offer = ReadOffer(description);
  resultHandler.Raise(offer);
  completion.TrySetResult(offer);
}

void LinkOfferPoller::Fail(const std::string& reason) {
  resultHandler.Raise(LinkOffer::get_Default());
  completion.TrySetException(InvalidOperation(reason));
}

}  // namespace quenzo
