/*
 * Keeps the rooms of this process by port and those of other servers by source, and walks both for
 * searches, lists and reports. The Put methods replace a whole entry, and step generation_ only
 * when its encoded bytes differ or its source had fallen silent. Find, List and AllBut go through
 * Visit, which fixes the order and passes over silent servers. Visit and Expire take no lock, so
 * whoever calls them must hold mutex_.
 */
#include "server/rooms/room_directory.h"

#include <algorithm>

#include "protocol/realtime/codec.h"

namespace quenzo::server {

void RoomDirectory::set_ownHost(std::string host) {
  const std::lock_guard lock(mutex_);
  // Compared before the move empties host. The first host given to a directory without one counts
  // as a change too, since its services can now be offered.
  if (ownHost_ != host) ++generation_;
  ownHost_ = std::move(host);
}

std::optional<std::string> RoomDirectory::ownHost() {
  const std::lock_guard lock(mutex_);
  return ownHost_;
}

void RoomDirectory::PutOwn(std::uint16_t port, std::vector<protocol::ListedRoom> rooms) {
  Bytes encoded = protocol::Encode(std::vector{protocol::ServiceRooms{.port = port, .rooms = rooms}});
  const std::lock_guard lock(mutex_);
  Bytes& known = ownEncoded_[port];
  if (known != encoded) ++generation_;
  known = std::move(encoded);
  own_[port] = std::move(rooms);
}

void RoomDirectory::PutOthers(const std::string& source, std::vector<protocol::ServiceRooms> services, double now) {
  Bytes encoded = protocol::Encode(services);
  const std::lock_guard lock(mutex_);
  Others& others = others_[source];
  if (others.order == 0) others.order = ++heard_;
  // A source that was silent counts as changed even with the same bytes, since its rooms come back
  // into the lists.
  if (others.encoded != encoded || others.silent) ++generation_;
  others.services = std::move(services);
  others.encoded = std::move(encoded);
  others.heardAt = now;
  others.silent = false;
}

void RoomDirectory::Expire(double now) {
  for (auto entry = others_.begin(); entry != others_.end();) {
    Others& others = entry->second;
    const double silence = now - others.heardAt;
    // A silence of 6 seconds counts, and so does one of -6, when now lies before heardAt; exactly
    // 5 does not.
    if (!others.silent && (silence > kSilenceSeconds || silence < -kSilenceSeconds)) {
      others.silent = true;
      ++generation_;
    }
    // So that the map does not grow with servers that come and go.
    if (others.silent && silence > 2 * kSilenceSeconds) {
      entry = others_.erase(entry);
    } else {
      ++entry;
    }
  }
}

void RoomDirectory::Visit(std::optional<std::uint16_t> port, const std::string& leaveOut, double now,
                          const std::function<bool(const Address&, const std::vector<protocol::ListedRoom>&)>& visit) {
  // With no host known there is no address to give, so own services are passed over. An empty port
  // equals no ownPort, so then none is left out.
  if (ownHost_) {
    for (const auto& [ownPort, rooms] : own_) {
      if (ownPort != port && !visit({*ownHost_, ownPort}, rooms)) return;
    }
  }
  // Must come before the pointers are gathered, since it may erase the entries they would point
  // to.
  Expire(now);
  std::vector<const Others*> heard;
  for (const auto& [source, others] : others_) {
    if (source != leaveOut && !others.silent) heard.push_back(&others);
  }
  // others_ is sorted by source name, so the order first heard has to be restored.
  std::ranges::sort(heard, {}, &Others::order);
  for (const Others* others : heard) {
    for (const protocol::ServiceRooms& service : others->services) {
      if (!visit({service.host, service.port}, service.rooms)) return;
    }
  }
}

std::optional<RoomDirectory::Address> RoomDirectory::Find(std::uint16_t port, const Fits& fits, double now) {
  const std::lock_guard lock(mutex_);
  std::optional<Address> found;
  Visit(port, {}, now, [&](const Address& address, const std::vector<protocol::ListedRoom>& rooms) {
    if (std::ranges::any_of(rooms, fits)) found = address;
    return !found;
  });
  return found;
}

std::vector<protocol::RoomDescription> RoomDirectory::List(std::uint16_t port, const Fits& fits, double now) {
  const std::lock_guard lock(mutex_);
  std::vector<protocol::RoomDescription> listed;
  Visit(port, {}, now, [&](const Address&, const std::vector<protocol::ListedRoom>& rooms) {
    for (const protocol::ListedRoom& room : rooms) {
      if (fits(room)) listed.push_back(room.room);
    }
    return true;
  });
  return listed;
}

std::vector<protocol::ServiceRooms> RoomDirectory::Own() {
  const std::lock_guard lock(mutex_);
  std::vector<protocol::ServiceRooms> services;
  for (const auto& [port, rooms] : own_) {
    services.push_back({.port = port, .rooms = rooms});
  }
  return services;
}

std::vector<protocol::ServiceRooms> RoomDirectory::AllBut(const std::string& source, double now) {
  const std::lock_guard lock(mutex_);
  std::vector<protocol::ServiceRooms> services;
  Visit(std::nullopt, source, now, [&](const Address& address, const std::vector<protocol::ListedRoom>& rooms) {
    services.push_back({.host = address.host, .port = address.port, .rooms = rooms});
    return true;
  });
  return services;
}

std::uint64_t RoomDirectory::generation(double now) {
  const std::lock_guard lock(mutex_);
  // Silence is noticed here even if nothing is put in, so polling this number is enough.
  Expire(now);
  return generation_;
}

}  // namespace quenzo::server
