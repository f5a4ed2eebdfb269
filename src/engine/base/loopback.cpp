/*
 * Keeps a process-wide atomic flag and recognises loopback hosts from their text alone.
 */
#include "engine/base/loopback.h"

#include <arpa/inet.h>

#include <atomic>
#include <string>

namespace quenzo {
namespace {

std::atomic<bool> loopbackOnly = false;

}  // namespace

void Loopback::SetOnly(bool only) {
  loopbackOnly = only;
}

bool Loopback::IsOnly() {
  return loopbackOnly;
}

bool Loopback::IsLoopbackHost(std::string_view host) {
  if (host == "localhost") return true;
  in_addr address{};
  return inet_pton(AF_INET, std::string(host).c_str(), &address) == 1 && ntohl(address.s_addr) >> 24 == IN_LOOPBACKNET;
}

}  // namespace quenzo
