#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class DatagramSocket;

// A game that a host on the local network has announced.
struct LanGameInfo {
  std::string address;
  std::string gameName;
  std::string mapName;
  int playerCount = 0;
  int maxPlayers = 0;
  std::string matchLengthText;  // Minutes, as the host's match clock reads them.
  float lastSeen = -1;          // Game time of the last stamp; below 0 until stamped.
  int mode = 0;
  std::string version;
};

// Hosts announce their game on the local network once a second, and the connect screen hears them. The socket is read
// on the main thread each frame, so the list of games needs no lock.
class LanDiscovery : public ScriptBehaviour {
 public:
  static constexpr char kAnnouncePrefix[] = "QuenzoGame";
  static constexpr char32_t kSeparator = U'\u00FD';
  static constexpr int kFieldCount = 8;

  static void Describe(Schema<LanDiscovery>& schema);

  // The handler is kept, not called: the list of games is read directly.
  void StartListening(std::function<void(const std::string&)> handler);
  void StartAnnouncing();
  void Stop();

  const std::string& get_StatusText() const { return statusText; }
  const std::vector<LanGameInfo>& get_Games() const { return games; }

  // The datagram's bytes: UTF-16 little-endian, no byte-order mark.
  std::vector<uint8_t> BuildAnnouncement() const;
  // Adds or replaces the sender's game. False for anything that is not an announcement of this version.
  bool Receive(const std::string& senderAddress, const std::vector<uint8_t>& bytes);

  std::string gameName;
  std::string mapName;
  int playerCount = 0;
  int maxPlayers = 0;
  std::string matchLengthText;
  int mode = 0;

  float announceInterval = 1;  // Seconds.
  float gameTimeout = 5;       // Seconds after the last stamp.

 private:
  enum State { kStopped = 0, kListening = 1, kAnnouncing = 2 };

  void Start() override;
  void Update() override;
  void OnDestroy() override { Stop(); }

  void OpenSocket();
  void Announce();
  void StampOrExpire();

  int state = kStopped;
  std::string statusText;
  std::shared_ptr<DatagramSocket> socket;
  std::vector<LanGameInfo> games;
  std::function<void(const std::string&)> foundHandler;
  float lastSendTime = 0;
  std::string ownAddress;
};

}  // namespace quenzo
