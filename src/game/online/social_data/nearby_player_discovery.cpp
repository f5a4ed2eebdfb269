#include "game/online/social_data/nearby_player_discovery.h"

#include "engine/base/text.h"
#include "engine/net/network_settings.h"
#include "game/core/json/json.h"
#include "game/online/services/online_records.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"

namespace quenzo {
namespace {

constexpr int kFramesBeforeReopening = 3;
// Anyone on the network can send anything, so both the work in a frame and what is remembered are limited.
constexpr int kMostDatagramsPerFrame = 32;
constexpr std::size_t kMostSeenIds = 200;

// Empty unless it is a list of just one account id.
std::string AnnouncedId(const Datagram& datagram) {
  const IdList ids = ToIdList(Json::ParseOrNull(BytesToText(datagram.bytes)));
  const int id = ids.size() == 1 ? TryParse<int>(ids.front()).value_or(0) : 0;
  return id > 0 ? std::to_string(id) : "";
}

}  // namespace

QUENZO_REGISTER(NearbyPlayerDiscovery);

void NearbyPlayerDiscovery::Describe(Schema<NearbyPlayerDiscovery>& schema) {
  schema.Field("broadcastInterval", &NearbyPlayerDiscovery::broadcastInterval);
}

void NearbyPlayerDiscovery::OpenSocket() {
  try {
    socket = std::make_unique<DatagramSocket>(NetworkSettings::nearbyPort);
  } catch (const IoError& error) {
    Log::Warning("Nearby players cannot be found: {}", error.what());
  }
}

void NearbyPlayerDiscovery::OnApplicationPause(bool paused) {
  StopAllCoroutines();
  CloseSocket();
  if (!paused) StartCoroutine(ReopenSocket());
}

Routine NearbyPlayerDiscovery::ReopenSocket() {
  for (int frame = 0; frame < kFramesBeforeReopening; ++frame)
    co_await NextFrame();
  OpenSocket();
}

void NearbyPlayerDiscovery::Update() {
  screenShown = SocialQueries::IsFriendsWindowOpen();
  for (int count = 0; socket && count < kMostDatagramsPerFrame; ++count) {
    const std::optional<Datagram> datagram = socket->Receive();
    if (!datagram) break;
    OnDatagram(*datagram);
  }
  if (!pendingIds.empty()) OnlineRecords::Instance->StartPlayerRecordsFetch(std::exchange(pendingIds, {}));
  if ((screenShown || answerPending) && Time::time() - lastBroadcastTime > broadcastInterval) {
    answerPending = false;
    Broadcast();
  }
}

void NearbyPlayerDiscovery::OnDatagram(const Datagram& datagram) {
  if (datagram.bytes.empty()) return;
  answerPending = true;
  const std::string id = AnnouncedId(datagram);
  // A full list is told first: on a busy network every datagram would otherwise be looked for among all it holds.
  if (id.empty() || seenIds.size() >= kMostSeenIds || HasId(seenIds, id) || SocialQueries::IsFriend(id)) return;
  seenIds.push_back(id);
  if (screenShown) pendingIds.push_back(id);
}

void NearbyPlayerDiscovery::Broadcast() {
  const std::string accountId = OnlineServices::Instance->AccountId;
  if (accountId.empty()) return;
  lastBroadcastTime = Time::time();
  try {
    if (!socket) throw IoError("the socket is closed");
    socket->Broadcast(ToBytes(SerializeIds({accountId})));
  } catch (const IoError& error) {
    Log::Info("The announcement to nearby players was not sent: {}", error.what());
  }
}

}  // namespace quenzo
