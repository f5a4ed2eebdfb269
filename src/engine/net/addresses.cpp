/*
 * Chooses the address this process goes by and the one it binds, and tells public IPv4 addresses
 * from private ones. Confined to loopback, OwnAddress and BindAddress give the same address, made
 * from the process id, so several games on one machine can use the same port. Otherwise sockets
 * bind every interface, and the first usable one gives the address.
 */
#include "engine/net/addresses.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include "engine/base/loopback.h"

namespace quenzo {
namespace {

struct Subnet {
  const char* address;
  int bits;
};

constexpr Subnet kPrivateSubnets[] = {{"127.0.0.0", 8},    {"10.0.0.0", 8},    {"100.64.0.0", 10},
                                      {"169.254.0.0", 16}, {"172.16.0.0", 12}, {"192.168.0.0", 16}};

bool LiesIn(const std::string& address, const Subnet& subnet) {
  in_addr parsed;
  if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) return false;
  return ntohl(parsed.s_addr ^ inet_addr(subnet.address)) >> (32 - subnet.bits) == 0;
}

// A process id has at most 22 bits.
std::string ProcessLoopbackAddress() {
  const int id = getpid();
  return fmt::format("127.{}.{}.{}", 1 + (id >> 16), (id >> 8) & 0xff, id & 0xff);
}

std::optional<std::string> InterfaceAddress() {
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) != 0) return std::nullopt;
  // Asking for broadcast leaves out loopback and point-to-point interfaces such as tunnels.
  constexpr unsigned kUsable = IFF_UP | IFF_RUNNING | IFF_BROADCAST;
  std::optional<std::string> address;
  for (const ifaddrs* entry = interfaces; entry && !address; entry = entry->ifa_next) {
    if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET || (entry->ifa_flags & kUsable) != kUsable) continue;
    // inet_ntoa returns a shared static buffer, so the text is copied into the string at once.
    address = inet_ntoa(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr);
  }
  freeifaddrs(interfaces);
  return address;
}

}  // namespace

std::string OwnAddress() {
  if (Loopback::IsOnly()) return ProcessLoopbackAddress();
  return InterfaceAddress().value_or(ProcessLoopbackAddress());
}

std::string BindAddress() {
  return Loopback::IsOnly() ? ProcessLoopbackAddress() : "0.0.0.0";
}

bool IsPublicAddress(const std::string& address) {
  return std::ranges::none_of(kPrivateSubnets, [&](const Subnet& subnet) { return LiesIn(address, subnet); });
}

}  // namespace quenzo
