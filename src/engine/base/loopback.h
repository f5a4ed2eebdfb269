// The switch that keeps all of the process's traffic on this machine. Whatever opens a socket asks it first.
#pragma once

#include <string_view>

namespace quenzo {

class Loopback {
 public:
  static void SetOnly(bool only);
  static bool IsOnly();

  // "localhost", or an address in 127.0.0.0/8. No name is looked up, since that would be traffic too.
  static bool IsLoopbackHost(std::string_view host);
  static bool Allows(std::string_view host) { return !IsOnly() || IsLoopbackHost(host); }
};

}  // namespace quenzo
