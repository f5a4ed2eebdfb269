// This process's place on the network, as `Loopback` allows it.
#pragma once

#include <string>

namespace quenzo {

// The address under which other games reach this one. Without a network, or when confined to loopback, it is an
// address in 127.0.0.0/8 that no other process has.
std::string OwnAddress();

// The address that this process's sockets bind.
std::string BindAddress();

bool IsPublicAddress(const std::string& address);

}  // namespace quenzo
