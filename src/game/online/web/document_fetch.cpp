/*
 * Fetches a JSON document from the server, or from the response cache if it has a current copy,
 * and leaves the result in the object for the caller to read once the routine has ended. Both ways
 * go through `Take`, so a cached reply counts as answered just like a fresh one.
 */
#include "game/online/web/document_fetch.h"

#include "engine/scene/game_time.h"
#include "game/core/json/json.h"
#include "game/online/web/response_cache.h"
#include "game/online/web/web_requests.h"
#include "game/online/web/www_helpers.h"
#include "game/startup/training_state.h"

namespace quenzo {

Routine DocumentFetch::FromServer() {
  const WWW request = inMatch == InMatch::Send ? WebRequests::GetAlways(url) : WebRequests::Get(url);
  co_await request;
  if (request && request.error().empty()) {
    Take(WwwHelpers::GetResponseText(request));
  } else {
    outcome = request ? Outcome::RequestFailed : Outcome::HeldBack;
  }
  // Tests the text, not the outcome, so that an empty reply without an error gets a description
  // too.
  if (text.empty()) failure = WwwHelpers::DescribeFailure(request);
}

Routine DocumentFetch::FromCacheOrServer() {
  if (std::string cached = ResponseCache::get_Instance()->TryGetCached(url); !cached.empty()) {
    ResponseCache::LogCacheHit(url);
    Take(std::move(cached));
    co_return;
  }
  ResponseCache::LogCacheMiss(url);
  co_await FromServer();
  // `Store` declines while the endpoint has no marker, and then the next fetch goes to the server
  // again.
  if (document.IsObject()) ResponseCache::get_Instance()->Store(url, text);
}

void DocumentFetch::LogFailure() const {
  Log::Warning("No document from {}: {}", url, failure.empty() ? "the reply is not in the expected form" : failure);
}

void DocumentFetch::Take(std::string reply) {
  outcome = Outcome::Answered;
  text = std::move(reply);
  document = Json::ParseOrNull(text);
}

// The time is held by reference across frames, so the caller's variable must outlive this routine.
Routine WaitUntilDue(const float& requestTime, float seconds) {
  do {
    co_await NextFrame();
  } while (Time::realtimeSinceStartup() - requestTime < seconds);
}

Wait WaitForTrainingLevelEnd() {
  return WaitUntil([] {
    return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() > TrainingStep::TrainingLevel;
  });
}

}  // namespace quenzo
