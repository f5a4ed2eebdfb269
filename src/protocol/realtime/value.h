#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/bytes.h"
#include "engine/base/quaternion.h"
#include "engine/base/vector.h"

namespace quenzo::protocol {

// A player named in a call's arguments.
enum class PlayerId : int {};

// Whatever travels in remote calls, streams and properties. The order is the wire's: add at the end only.
using Value = std::variant<bool, int, int64_t, float, double, std::string, Bytes, Vector3, Quaternion, PlayerId,
                           std::vector<int>, std::vector<float>, std::vector<std::string>>;
using Values = std::vector<Value>;

// The custom properties of a room or a player: flags, numbers and short texts.
using Properties = std::map<std::string, Value>;

// False if any number is infinite or not a number.
bool IsFinite(const Value& value);
bool IsFinite(const Values& values);

// Compares as the lobby does: numbers by size whatever their type, texts byte by byte, anything else unordered.
std::partial_ordering Compare(const Value& a, const Value& b);

// Whether the properties are few and small enough to be stored and listed.
bool AreAcceptable(const Properties& properties);

}  // namespace quenzo::protocol
