// Turns messages into packets and back. Numbers are little-endian, a variant is its index in one byte and then its
// value, and texts and lists begin with their length, seven bits to a byte.
#pragma once

#include <optional>
#include <span>

#include "protocol/realtime/messages.h"

namespace quenzo::protocol {

constexpr size_t kMaxPacketBytes = 256 * 1024;

Bytes Encode(const Message& message);
Bytes Encode(const Values& values);
// Throws ArgumentError if no peer would accept a packet so large.
Bytes EncodeWithinLimit(const Message& message);

// Nothing, unless the packet is exactly one well-formed message. Safe on any input.
std::optional<Message> Decode(std::span<const uint8_t> packet);

// The rooms that the servers tell one another of, in the same encoding; decoding is as safe, with no bound on size.
Bytes Encode(const std::vector<ServiceRooms>& services);
std::optional<std::vector<ServiceRooms>> DecodeServiceRooms(std::span<const uint8_t> bytes);

}  // namespace quenzo::protocol
