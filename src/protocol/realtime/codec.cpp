/*
 * Packs messages and lists of service rooms into bytes and reads them back. Writer and Reader have
 * matching overloads that call one another down through variants, records, lists and tables until
 * they reach numbers and texts. Both walk a record by the same Fields tuple, which keeps the two
 * in step, so a change to one class needs its counterpart in the other. Decoding succeeds only if
 * every read does and no byte is left over.
 */
#include "protocol/realtime/codec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/base/errors.h"

namespace quenzo::protocol {
namespace {

static_assert(std::endian::native == std::endian::little, "numbers are copied as they lie in memory");

constexpr uint8_t kMoreLengthBytes = 0x80;
constexpr int kLengthBitsPerByte = 7;
constexpr int kMaxLengthBytes = 3;

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::is_enum_v<T>;

// A record lists its members in a static Fields; their order there is their order on the wire.
template <class T>
concept Record = requires(T record) { T::Fields(record); };

// Declared ahead, because it and LeastBytesOfFields use each other.
template <class T>
constexpr size_t LeastBytes();

template <class Fields>
struct LeastBytesOfFields;
template <class... Fields>
struct LeastBytesOfFields<std::tuple<Fields...>> {
  static constexpr size_t kValue = (size_t{0} + ... + LeastBytes<std::remove_cvref_t<Fields>>());
};

// The fewest bytes that a T takes on the wire: a list is given room for no more items than the rest of its packet
// could hold.
template <class T>
constexpr size_t LeastBytes() {
  if constexpr (Scalar<T>) {
    return sizeof(T);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    return 3 * sizeof(float);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    return 4 * sizeof(float);
  } else if constexpr (requires { std::variant_size<T>::value; }) {
    // One byte for the index and then the smallest alternative: with alternatives of at least 4
    // and 1 bytes, the variant takes at least 2.
    return []<size_t... kIndex>(std::index_sequence<kIndex...>) {
      return 1 + std::min({LeastBytes<std::variant_alternative_t<kIndex, T>>()...});
    }(std::make_index_sequence<std::variant_size_v<T>>());
  } else if constexpr (Record<T>) {
    return LeastBytesOfFields<decltype(T::Fields(std::declval<T&>()))>::kValue;
  } else {
    // A text, list or table: its length.
    return 1;
  }
}

class Writer {
 public:
  Bytes Take() { return std::move(bytes); }

  void Write(const Scalar auto& value) { Append(&value, sizeof value); }
  void Write(const Vector3& v) { WriteAll(v.x, v.y, v.z); }
  void Write(const Quaternion& q) { WriteAll(q.x, q.y, q.z, q.w); }

  void Write(const std::string& text) {
    WriteLength(text.size());
    Append(text.data(), text.size());
  }

  template <class T>
  void Write(const std::vector<T>& items) {
    WriteLength(items.size());
    // Numbers are copied as one block. A vector of bool has no such block to copy, so its items go
    // one by one, as do enums and records.
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      if (!items.empty()) Append(items.data(), items.size() * sizeof(T));
    } else {
      for (const T& item : items) {
        Write(item);
      }
    }
  }

  void Write(const Properties& properties) {
    WriteLength(properties.size());
    for (const auto& [key, value] : properties) {
      WriteAll(key, value);
    }
  }

  template <class... Ts>
  void Write(const std::variant<Ts...>& variant) {
    // The index stands for the type, so reordering the variant's alternatives changes the wire
    // format.
    Write(static_cast<uint8_t>(variant.index()));
    std::visit([&](const auto& held) { Write(held); }, variant);
  }

  template <Record T>
  void Write(const T& record) {
    std::apply([&](const auto&... fields) { WriteAll(fields...); }, T::Fields(record));
  }

 private:
  void WriteAll(const auto&... values) { (Write(values), ...); }

  void WriteLength(size_t length) {
    // Seven bits go in each byte, lowest first, with the top bit set while more follow: 300
    // becomes 0xAC 0x02.
    for (; length >= kMoreLengthBytes; length >>= kLengthBitsPerByte) {
      bytes.push_back(static_cast<uint8_t>(length) | kMoreLengthBytes);
    }
    bytes.push_back(static_cast<uint8_t>(length));
  }

  void Append(const void* data, size_t size) {
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
  }

  Bytes bytes;
};

// Every Read answers whether it succeeded. Lists grow only as their items are read, so a false length costs nothing.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> packet) : rest(packet) {}

  bool AtEnd() const { return rest.empty(); }

  template <Scalar T>
  bool Read(T& value) {
    if (rest.size() < sizeof value) return false;
    std::memcpy(&value, rest.data(), sizeof value);
    rest = rest.subspan(sizeof value);
    // For an enum that has a Count, a number at or above it fails the read.
    if constexpr (requires { T::Count; }) return value < T::Count;
    return true;
  }

  // Read as a number first, since a bool may not hold a byte other than 0 or 1; such a byte fails
  // the read.
  bool Read(bool& value) {
    uint8_t byte = 0;
    if (!Read(byte)) return false;
    value = byte == 1;
    return byte <= 1;
  }

  bool Read(Vector3& v) { return ReadAll(v.x, v.y, v.z); }
  bool Read(Quaternion& q) { return ReadAll(q.x, q.y, q.z, q.w); }

  bool Read(std::string& text) {
    size_t length = 0;
    // ReadLength has already checked that this many bytes are left, so the text can be taken
    // without another test.
    if (!ReadLength(length)) return false;
    // From a pointer and a length: the span's own iterators took the general path, which built the text twice.
    text.assign(reinterpret_cast<const char*>(rest.data()), length);
    rest = rest.subspan(length);
    return true;
  }

  template <class T>
  bool Read(std::vector<T>& items) {
    size_t length = 0;
    if (!ReadLength(length)) return false;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      // Numbers lie in the packet as they do in memory, and are copied all at once.
      const size_t count = length > items.size() ? length - items.size() : 0;
      // ReadLength allows for only one byte an item. Ten floats with 12 bytes left pass there but
      // fail here, as 12 / 4 is 3. Dividing also avoids a product that could overflow.
      if (count > rest.size() / sizeof(T)) return false;
      if (count == 0) return true;
      const size_t first = items.size();
      items.resize(first + count);
      std::memcpy(items.data() + first, rest.data(), count * sizeof(T));
      rest = rest.subspan(count * sizeof(T));
      return true;
    } else {
      // With 24 bytes left and items of at least 12, room is made for 2, whatever the length says.
      // The max avoids a division by zero for a record without fields.
      items.reserve(std::min(length, rest.size() / std::max<size_t>(LeastBytes<T>(), 1)));
      while (items.size() < length) {
        if (!Read(items.emplace_back())) return false;
      }
      return true;
    }
  }

  bool Read(Properties& properties) {
    size_t length = 0;
    if (!ReadLength(length)) return false;
    while (properties.size() < length) {
      std::string key;
      Value value;
      if (!ReadAll(key, value)) return false;
      // A repeated key fails the read. It would not make the table grow, so the loop would go on
      // into the bytes that follow.
      if (!properties.emplace(std::move(key), std::move(value)).second) return false;
    }
    return true;
  }

  template <class... Ts>
  bool Read(std::variant<Ts...>& variant) {
    uint8_t wanted = 0;
    uint8_t index = 0;
    // The index steps through the alternatives until it equals the wanted one, which is then
    // created and read. If that read fails, the later alternatives no longer match, so the answer
    // is false, as it is for an index past the last.
    return Read(wanted) && ((index++ == wanted && Read(variant.template emplace<Ts>())) || ...);
  }

  template <Record T>
  bool Read(T& record) {
    return std::apply([&](auto&... fields) { return ReadAll(fields...); }, T::Fields(record));
  }

 private:
  // Stops at the first failure, so the later values stay unread.
  bool ReadAll(auto&... values) { return (Read(values) && ...); }

  // The bits are added to what length holds, so callers start it at 0. For 0xAC 0x02, 44 and 2 <<
  // 7 make 300.
  bool ReadLength(size_t& length) {
    for (int i = 0; i < kMaxLengthBytes; ++i) {
      uint8_t byte = 0;
      if (!Read(byte)) return false;
      length |= static_cast<size_t>(byte & ~kMoreLengthBytes) << (i * kLengthBitsPerByte);
      // A length beyond the bytes that are left is refused here, before anything is stored.
      if (byte < kMoreLengthBytes) return length <= rest.size();
    }
    // The third byte asked for a fourth. Three bytes hold 21 bits, so 2097151 is the longest
    // length that can be read.
    return false;
  }

  std::span<const uint8_t> rest;
};

Bytes Written(const auto& value) {
  Writer writer;
  writer.Write(value);
  return writer.Take();
}

}  // namespace

Bytes Encode(const Message& message) {
  return Written(message);
}

Bytes Encode(const Values& values) {
  return Written(values);
}

// Applies the limit that Decode enforces, so an oversized message fails at its sender.
Bytes EncodeWithinLimit(const Message& message) {
  Bytes bytes = Encode(message);
  if (bytes.size() > kMaxPacketBytes) throw ArgumentError("the message is too large to send");
  return bytes;
}

std::optional<Message> Decode(std::span<const uint8_t> packet) {
  if (packet.size() > kMaxPacketBytes) return std::nullopt;
  Reader reader(packet);
  Message message;
  // Leftover bytes fail the packet too, and a partly read message is never handed out.
  if (!reader.Read(message) || !reader.AtEnd()) return std::nullopt;
  return message;
}

Bytes Encode(const std::vector<ServiceRooms>& services) {
  return Written(services);
}

std::optional<std::vector<ServiceRooms>> DecodeServiceRooms(std::span<const uint8_t> bytes) {
  Reader reader(bytes);
  std::vector<ServiceRooms> services;
  if (!reader.Read(services) || !reader.AtEnd()) return std::nullopt;
  return services;
}

}  // namespace quenzo::protocol
