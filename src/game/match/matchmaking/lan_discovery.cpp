/*
 * Broadcasts this device's game as a datagram at a set interval, or listens for such datagrams and
 * keeps a list of the games heard. StartAnnouncing and StartListening both pass through
 * OpenSocket, which ends the earlier role, and Update then does the work of the current state.
 * BuildAnnouncement and Receive are the two halves of one wire format and have to change together.
 * Receive leaves an entry unstamped, and StampOrExpire later gives it a time or drops it.
 */
#include "game/match/matchmaking/lan_discovery.h"

#include <algorithm>

#include "engine/base/errors.h"
#include "engine/base/text.h"
#include "engine/base/utf.h"
#include "engine/net/lan/datagram_socket.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_settings.h"
#include "game/core/definitions/version_tag.h"

namespace quenzo {
namespace {

constexpr char kAnnouncingText[] = "Announcing";
constexpr char kAnnouncingStoppedText[] = "Announcing stopped";
constexpr char kListeningText[] = "Listening";
constexpr char kListeningStoppedText[] = "Listening stopped";

// The cast keeps a single UTF-16 unit, so kSeparator has to stay below 0x10000. U+00FD travels as
// the bytes FD 00.
std::string Separator() {
  return Utf::FromUtf16(std::u16string(1, static_cast<char16_t>(LanDiscovery::kSeparator)));
}

}  // namespace

QUENZO_REGISTER(LanDiscovery);

void LanDiscovery::Describe(Schema<LanDiscovery>& schema) {
  schema.Field("announceInterval", &LanDiscovery::announceInterval).Field("gameTimeout", &LanDiscovery::gameTimeout);
}

void LanDiscovery::Start() {
  ownAddress = Network::ipAddress();
}

void LanDiscovery::StartListening(std::function<void(const std::string&)> handler) {
  foundHandler = std::move(handler);
  // OpenSocket may call Stop, which sets kStopped, so the new state and its text are set only
  // after it.
  OpenSocket();
  games.clear();
  state = kListening;
  statusText = kListeningText;
}

void LanDiscovery::StartAnnouncing() {
  OpenSocket();
  state = kAnnouncing;
  statusText = kAnnouncingText;
}

void LanDiscovery::Stop() {
  if (state == kAnnouncing) statusText = kAnnouncingStoppedText;
  if (state == kListening) statusText = kListeningStoppedText;
  state = kStopped;
  socket.reset();
}

void LanDiscovery::OpenSocket() {
  if (state != kStopped) Stop();
  try {
    // On failure the socket stays null while the caller still enters its state: Update then reads
    // nothing, and Announce logs instead of sending.
    socket = std::make_shared<DatagramSocket>(NetworkSettings::discoveryPort);
  } catch (const IoError& error) {
    Log::Warning("The local network cannot be used for finding games: {}", error.what());
  }
  // Counts as a send, so the first announcement waits one interval: opened at 10 with an interval
  // of 1, it goes out on the first frame past 11.
  lastSendTime = Time::time();
}

std::vector<uint8_t> LanDiscovery::BuildAnnouncement() const {
  // Receive reads these fields by position, so their order and kFieldCount are part of the format.
  const std::vector<std::string> fields = {kAnnouncePrefix,
                                           gameName,
                                           mapName,
                                           std::to_string(playerCount),
                                           std::to_string(maxPlayers),
                                           matchLengthText,
                                           std::to_string(mode),
                                           VersionTag::get_VersionTag()};
  const std::u16string units = Utf::ToUtf16(Text::Join(fields, Separator()));
  std::vector<uint8_t> bytes;
  bytes.reserve(units.size() * 2);
  for (const char16_t unit : units) {
    bytes.push_back(static_cast<uint8_t>(unit & 0xff));
    bytes.push_back(static_cast<uint8_t>(unit >> 8));
  }
  return bytes;
}

bool LanDiscovery::Receive(const std::string& senderAddress, const std::vector<uint8_t>& bytes) {
  // An odd length cannot hold whole UTF-16 units, and the loop below reads bytes in pairs. The own
  // address is refused so that a device does not list its own game.
  if (bytes.empty() || bytes.size() % 2 != 0 || senderAddress == ownAddress) return false;
  std::u16string units;
  for (size_t at = 0; at < bytes.size(); at += 2)
    units.push_back(static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8));
  const std::vector<std::string> fields = Text::Split(Utf::FromUtf16(units), Separator());
  if (fields.size() != kFieldCount || fields[7] != VersionTag::get_VersionTag()) return false;
  const std::optional<int> count = TryParse<int>(fields[3]);
  const std::optional<int> most = TryParse<int>(fields[4]);
  const std::optional<int> announcedMode = TryParse<int>(fields[6]);
  // The counts and the mode must be numbers, or the whole announcement is dropped. The match
  // length stays text and is checked on joining.
  if (!count || !most || !announcedMode) return false;
  LanGameInfo heard{.address = senderAddress,
                    .gameName = fields[1],
                    .mapName = fields[2],
                    .playerCount = *count,
                    .maxPlayers = *most,
                    .matchLengthText = fields[5],
                    .lastSeen = -1,
                    .mode = *announcedMode,
                    .version = fields[7]};
  // A game heard again keeps its place in the list, which the rows on the screen follow: moved to the end at each
  // announcement, two games swapped rows every second, and a click on one joined the other.
  const auto known = std::ranges::find(games, senderAddress, &LanGameInfo::address);
  // The whole record is replaced, its lastSeen of -1 included, so hearing a game again restarts
  // its timeout.
  if (known != games.end()) {
    *known = std::move(heard);
  } else {
    games.push_back(std::move(heard));
  }
  return true;
}

void LanDiscovery::Update() {
  if (state == kAnnouncing) {
    if (Time::time() > lastSendTime + announceInterval) Announce();
  } else if (state == kListening) {
    while (socket) {
      const std::optional<Datagram> datagram = socket->Receive();
      if (!datagram) break;
      Receive(datagram->senderAddress, datagram->bytes);
    }
    StampOrExpire();
  }
}

void LanDiscovery::Announce() {
  if (!socket) {
    Log::Info("No socket to announce the game on");
  } else {
    try {
      socket->Broadcast(BuildAnnouncement());
    } catch (const IoError& error) {
      Log::Info("The game could not be announced: {}", error.what());
    }
  }
  // Set after a failure too, so that the next try and its log line wait a full interval.
  lastSendTime = Time::time();
}

// At most one game a frame is stamped or forgotten.
void LanDiscovery::StampOrExpire() {
  const float now = Time::time();
  for (auto game = games.begin(); game != games.end(); ++game) {
    if (game->lastSeen < 0) {
      game->lastSeen = now;
      return;
    }
    // Stamped at 10 with a timeout of 5, a game goes on the first frame past 15. The erase
    // invalidates the iterator, so the loop has to end there.
    if (game->lastSeen + gameTimeout < now) {
      games.erase(game);
      return;
    }
  }
}

}  // namespace quenzo
