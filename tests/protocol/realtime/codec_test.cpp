/*
 * Checks that the realtime codec reads back what it writes, refuses malformed packets and keeps
 * its byte format. The samples go through Encode and Decode in memory, while packets mostly put
 * together by hand try Decode alone. The last test compares each encoded sample with a seed file
 * on disk.
 */
#include "protocol/realtime/codec.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/files.h"
#include "protocol/realtime/sample_messages.h"
#include "support/test_folders.h"

namespace quenzo::protocol {
namespace {

TEST(Codec, AMessageSurvivesTheWireButNeitherAPartOfItNorMore) {
  for (const Message& message : SampleMessages()) {
    SCOPED_TRACE(message.index());
    Bytes packet = Encode(message);
    const auto decoded = Decode(packet);
    ASSERT_TRUE(decoded);
    // The bytes are compared rather than the messages: a field lost in decoding would show as a
    // different packet.
    EXPECT_EQ(Encode(*decoded), packet);

    for (size_t length = 0; length < packet.size(); ++length) {
      ASSERT_FALSE(Decode(std::span(packet).first(length))) << length;
    }
    packet.push_back(0);
    EXPECT_FALSE(Decode(packet));
  }
}

TEST(Codec, RefusesWhatNoEncoderWrites) {
  // A packet opens with its message's index in the variant, so these packets follow along if the
  // kinds are reordered.
  const auto kind = [](const Message& message) { return static_cast<uint8_t>(message.index()); };
  // Each packet has a single fault. In the oversized one the argument alone fills kMaxPacketBytes,
  // so the kind byte and the other fields take it over the limit.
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

// The packet fuzzer starts from these: one packet of each kind, as the encoder writes it. So they also keep the wire
// from changing unnoticed. After a deliberate change, QUENZO_WRITE_SEEDS=1 writes them anew.
TEST(Codec, TheFuzzersSeedsAreOnePacketOfEachKindAsTheEncoderWritesIt) {
  const std::vector<Message> samples = SampleMessages();
  ASSERT_EQ(samples.size(), std::variant_size_v<Message>);
  const std::filesystem::path folder = TestFolders::Project() / "tests/fuzz/corpus/packet";
  // Being set is enough, whatever the value.
  const bool writing = std::getenv("QUENZO_WRITE_SEEDS") != nullptr;
  for (size_t kind = 0; kind < samples.size(); ++kind) {
    ASSERT_EQ(samples[kind].index(), kind) << "the samples follow the wire's order";
    const std::filesystem::path seed = folder / fmt::format("seed-{:02}", kind);
    const Bytes packet = Encode(samples[kind]);
    // Written before the comparison, so a writing run also checks that the file reads back the
    // same.
    if (writing) Files::WriteAtomically(seed, packet);
    EXPECT_EQ(Files::TryReadText(seed), BytesToText(packet)) << seed << " is not what the encoder writes";
  }
}

}  // namespace
}  // namespace quenzo::protocol
