#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "protocol/realtime/value.h"

namespace quenzo::server {

// A condition on a room's listed properties, as a client of a filter lobby writes it:
//
//   (map = 3 OR map = 7) AND password = "" AND phase != 1
//
// The comparisons are =, != (or <>), <, <=, > and >=, against a number or a quoted text. AND binds before OR. A
// comparison with a missing property, or of a text with a number, is false. The empty filter accepts every room.
using RoomFilter = std::function<bool(const protocol::Properties&)>;

// Nothing, if the text is not such a condition or is unreasonably long or deep.
std::optional<RoomFilter> ParseRoomFilter(std::string_view text);

}  // namespace quenzo::server
