// Which daily quest configuration is current, and the day it is for. The day is the start of the day in UTC, in
// seconds, so that it grows by 86400 at each change of day.
#include "protocol/backend/wire_names.h"
#include "server/backend/routes.h"

namespace quenzo::server {
namespace {

constexpr char kScheduleDocument[] = "quest_schedule.json";
constexpr std::int64_t kSecondsPerDay = 86400;

Reply ServeSchedule(Call& call) {
  const JsonValue schedule = call.documents.ReadJson(kScheduleDocument);
  const std::int64_t now = call.now.ToUnixSeconds();
  JsonObject reply;
  reply.emplace("version", schedule["version"].ToInt());
  reply.emplace("day", now / kSecondsPerDay * kSecondsPerDay);
  reply.emplace("seconds", schedule["seconds"].ToDouble());
  reply.emplace("serverTime", now);
  return reply;
}

// The same for every player, so it needs no account.
const Action kSchedule(protocol::action::kQuestSchedule, &ServeSchedule, Action::Access::Open);

}  // namespace
}  // namespace quenzo::server
