#include "protocol/realtime/codec.h"

#include <gtest/gtest.h>

#include "protocol/realtime/sample_messages.h"

namespace quenzo::protocol {
namespace {

TEST(Codec, AMessageSurvivesTheWireButNeitherAPartOfItNorMore) {
  for (const Message& message : SampleMessages()) {
    SCOPED_TRACE(message.index());
    Bytes packet = Encode(message);
    const auto decoded = Decode(packet);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(Encode(*decoded), packet);

    for (size_t length = 0; length < packet.size(); ++length) {
      ASSERT_FALSE(Decode(std::span(packet).first(length))) << length;
    }
    packet.push_back(0);
    EXPECT_FALSE(Decode(packet));
  }
}

TEST(Codec, RefusesWhatNoEncoderWrites) {
  const auto kind = [](const Message& message) { return static_cast<uint8_t>(message.index()); };
  const std::map<std::string, Bytes> packets = {
      {"unknown message", {0xEE}},
      {"flag out of range", {kind(Hold{}), 2}},
      {"enum out of range", {kind(Refused{}), 0, 99}},
      {"list longer than the packet", {kind(RoomList{}), 0xFF, 0xFF, 0x7F}},
      {"endless length", {kind(RoomList{}), 0x80, 0x80, 0x80, 0x80, 0}},
      {"repeated key", {kind(SetRoomProperties{}), 0, 0, 0, 0, 2, 1, 'k', 0, 1, 1, 'k', 0, 1}},
      {"oversized", Encode(Call{.arguments = {Bytes(kMaxPacketBytes)}})},
  };
  for (const auto& [fault, packet] : packets) {
    EXPECT_FALSE(Decode(packet)) << fault;
  }
}

}  // namespace
}  // namespace quenzo::protocol
