#pragma once

#include <optional>

#include "engine/base/errors.h"
#include "engine/net/network_player.h"
#include "protocol/realtime/value.h"

namespace quenzo {

// A value as it travels: an enum as an int, a player as its id. protocol::Value lists the other types.
template <class T>
protocol::Value ToWire(T value) {
  if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(value);
  } else if constexpr (std::is_same_v<T, NetworkPlayer>) {
    return protocol::PlayerId{value.ID};
  } else {
    return protocol::Value(std::in_place_type<T>, std::move(value));
  }
}

template <class T>
std::optional<T> FromWire(const protocol::Value& value) {
  if constexpr (std::is_enum_v<T>) {
    if (const auto* number = std::get_if<int>(&value)) return static_cast<T>(*number);
  } else if constexpr (std::is_same_v<T, NetworkPlayer>) {
    if (const auto* id = std::get_if<protocol::PlayerId>(&value)) return NetworkPlayer{static_cast<int>(*id)};
  } else {
    if (const auto* held = std::get_if<T>(&value)) return *held;
  }
  return std::nullopt;
}

// A peer's state does not have the values that its reader expects. The view ignores the rest of that state.
class StreamMismatch : public Error {
 public:
  StreamMismatch() : Error("a streamed state does not match its reader") {}
};

// One state of an observed component: typed values that the owner writes and every copy reads in the same order.
class NetworkStream {
 public:
  NetworkStream() = default;
  explicit NetworkStream(protocol::Values received) : values(std::move(received)), writing(false) {}

  bool isWriting() const { return writing; }
  bool isReading() const { return !writing; }

  template <class T>
  void SendNext(T value) {
    values.push_back(ToWire(std::move(value)));
  }

  template <class T>
  T ReceiveNext() {
    auto value = next < values.size() ? FromWire<T>(values[next++]) : std::nullopt;
    if (!value) throw StreamMismatch();
    return std::move(*value);
  }

  // Writes the variable on the owner and assigns it on a copy.
  template <class T>
  void Serialize(T& value) {
    if (writing) {
      SendNext(value);
    } else {
      value = ReceiveNext<T>();
    }
  }

  const protocol::Values& written() const { return values; }

 private:
  protocol::Values values;
  size_t next = 0;
  bool writing = true;
};

using BitStream = NetworkStream;

// Inherited by a component that a view observes. Override the first for one format on both transports, or the other
// two where the formats differ. A state to which nothing is written is not sent.
class StreamObserver {
 public:
  virtual void OnSerializeView(NetworkStream&, const MessageInfo&) {}
  virtual void OnSerializeRoomView(NetworkStream& stream, const MessageInfo& info) { OnSerializeView(stream, info); }
  virtual void OnSerializeNetworkView(NetworkStream& stream, const MessageInfo& info) { OnSerializeView(stream, info); }

 protected:
  ~StreamObserver() = default;
};

}  // namespace quenzo
