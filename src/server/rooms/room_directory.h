// Where the rooms of every room service are, as last heard, so that a service can send a player on to the room that
// he asks for by name, or to one that fits his random join, when it holds none itself, and list them in its lobbies.
// Each service of this process puts in its own rooms a few times a second; the rooms of other servers come with their
// reports to the back-end, and to a room server with the back-end's answers. What has not been heard of again within
// a few seconds is left out, as a silent room server gets no new matches. Any thread may use it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "protocol/realtime/messages.h"
#include "server/rooms/room_servers.h"

namespace quenzo::server {

class RoomDirectory {
 public:
  using Address = RoomServers::Address;
  using Fits = std::function<bool(const protocol::ListedRoom&)>;
  static constexpr double kSilenceSeconds = RoomServers::kSilenceSeconds;

  // `ownHost` is where players reach the services of this process: empty for the back-end's own host. A room server
  // learns it from the back-end's answer, and until then offers its services to none but themselves.
  explicit RoomDirectory(std::optional<std::string> ownHost = std::string()) : ownHost_(std::move(ownHost)) {}

  void set_ownHost(std::string host);
  std::optional<std::string> ownHost();

  // What the service of this process at `port` holds now.
  void PutOwn(std::uint16_t port, std::vector<protocol::ListedRoom> rooms);
  // What the services of another server hold, heard at `now` (steady seconds), in place of what `source` said last.
  void PutOthers(const std::string& source, std::vector<protocol::ServiceRooms> services, double now);

  // Where the first room that `fits` is, leaving out this process's service at `port`: this process's other services
  // first, then the other servers in the order first heard, the oldest room of each service first.
  std::optional<Address> Find(std::uint16_t port, const Fits& fits, double now);
  // Every room that fits, in that order, leaving out the service at `port` of this process.
  std::vector<protocol::RoomDescription> List(std::uint16_t port, const Fits& fits, double now);
  // The rooms of this process's services, with empty hosts: for its reports.
  std::vector<protocol::ServiceRooms> Own();
  // Every service's rooms but those that `source` told, this process's own first: for the answer to its report.
  std::vector<protocol::ServiceRooms> AllBut(const std::string& source, double now);
  // Changes whenever what some service holds changes, or a server falls silent, so that lobbies can be told.
  std::uint64_t generation(double now);

 private:
  struct Others {
    std::vector<protocol::ServiceRooms> services;
    Bytes encoded;  // To tell a change from the same report again.
    double heardAt = 0;
    std::int64_t order = 0;
    bool silent = false;
  };

  // Marks the servers that have fallen silent, and forgets those silent for long.
  void Expire(double now);
  // Each service's rooms but those of `port`, in the order of Find, with where each service is.
  void Visit(std::optional<std::uint16_t> port, const std::string& leaveOut, double now,
             const std::function<bool(const Address&, const std::vector<protocol::ListedRoom>&)>& visit);

  std::mutex mutex_;
  std::optional<std::string> ownHost_;
  std::map<std::uint16_t, std::vector<protocol::ListedRoom>> own_;
  std::map<std::uint16_t, Bytes> ownEncoded_;
  std::map<std::string, Others> others_;
  std::int64_t heard_ = 0;
  std::uint64_t generation_ = 0;
};

}  // namespace quenzo::server
