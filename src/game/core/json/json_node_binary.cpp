#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <sstream>

#include "engine/base/bytes.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "game/core/json/json_node.h"

namespace quenzo {
namespace {

static_assert(std::endian::native == std::endian::little, "Numbers are written as they lie in memory");

enum class Tag : uint8_t { Array = 1, Object = 2, Text = 3, Int = 4, Double = 5, Bool = 6, Float = 7 };

// A text's length is written seven bits to a byte, lowest first; the top bit says that more follow.
constexpr int kLengthBits = 7;
constexpr uint8_t kMoreFollows = 0x80;

template <class T>
void Write(std::ostream& stream, T value) {
  stream.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
void WriteTagged(std::ostream& stream, Tag tag, T value) {
  Write(stream, tag);
  Write(stream, value);
}

void WriteText(std::ostream& stream, const std::string& text) {
  size_t length = text.size();
  for (; length >= kMoreFollows; length >>= kLengthBits) {
    Write(stream, static_cast<uint8_t>(length | kMoreFollows));
  }
  Write(stream, static_cast<uint8_t>(length));
  stream << text;
}

// A scalar is written as the first kind that gives its text back exactly.
void WriteScalar(std::ostream& stream, JsonNode& node) {
  const std::string text = node.get_Value();
  if (text == fmt::to_string(node.get_AsInt())) {
    WriteTagged(stream, Tag::Int, node.get_AsInt());
  } else if (text == fmt::to_string(node.get_AsFloat())) {
    WriteTagged(stream, Tag::Float, node.get_AsFloat());
  } else if (text == fmt::to_string(node.get_AsDouble())) {
    WriteTagged(stream, Tag::Double, node.get_AsDouble());
  } else if (text == "true" || text == "false") {
    WriteTagged(stream, Tag::Bool, static_cast<uint8_t>(node.get_AsBool()));
  } else {
    Write(stream, Tag::Text);
    WriteText(stream, text);
  }
}

void WriteNode(std::ostream& stream, const JsonNodePtr& node, int depth) {
  if (JsonNode::IsMissing(node)) throw ArgumentError("A missing JSON node cannot be saved");
  if (const auto array = node->get_AsArray()) {
    JsonNode::CheckDepth(depth);
    WriteTagged(stream, Tag::Array, array->get_Count());
    for (const JsonNodePtr& item : array->Children()) {
      WriteNode(stream, item, depth + 1);
    }
  } else if (const auto object = node->get_AsObject()) {
    JsonNode::CheckDepth(depth);
    WriteTagged(stream, Tag::Object, object->get_Count());
    for (const auto& [key, member] : object->Entries()) {
      WriteText(stream, key);
      WriteNode(stream, member, depth + 1);
    }
  } else {
    WriteScalar(stream, *node);
  }
}

template <class T>
T Read(std::istream& stream) {
  T value{};
  if (!stream.read(reinterpret_cast<char*>(&value), sizeof value)) throw FormatError("The JSON data is cut short");
  return value;
}

uint32_t ReadLength(std::istream& stream) {
  uint32_t length = 0;
  for (int shift = 0; shift < 32; shift += kLengthBits) {
    const auto byte = Read<uint8_t>(stream);
    length |= static_cast<uint32_t>(byte & ~kMoreFollows) << shift;
    if (!(byte & kMoreFollows)) return length;
  }
  throw FormatError("The JSON data has a bad text length");
}

// Byte by byte, so that a damaged length reserves no memory.
std::string ReadText(std::istream& stream) {
  std::string text;
  for (uint32_t left = ReadLength(stream); left > 0; --left) {
    text += Read<char>(stream);
  }
  return text;
}

JsonNodePtr ReadNode(std::istream& stream, int depth);

JsonNodePtr ReadMembers(std::istream& stream, JsonNodePtr container, int depth) {
  JsonNode::CheckDepth(depth);
  for (auto left = Read<int32_t>(stream); left > 0; --left) {
    const std::string key = container->get_AsObject() ? ReadText(stream) : "";
    container->Add(key, ReadNode(stream, depth + 1));
  }
  return container;
}

JsonNodePtr ReadNode(std::istream& stream, int depth) {
  const auto tag = Read<Tag>(stream);
  switch (tag) {
    case Tag::Array:
      return ReadMembers(stream, std::make_shared<JsonNodeArray>(), depth);
    case Tag::Object:
      return ReadMembers(stream, std::make_shared<JsonNodeObject>(), depth);
    case Tag::Text:
      return JsonNode::FromText(ReadText(stream));
    case Tag::Int:
      return JsonNode::FromText(fmt::to_string(Read<int32_t>(stream)));
    case Tag::Double:
      return JsonNode::FromText(fmt::to_string(Read<double>(stream)));
    case Tag::Float:
      return JsonNode::FromText(fmt::to_string(Read<float>(stream)));
    case Tag::Bool:
      return JsonNode::FromText(Read<uint8_t>(stream) ? "true" : "false");
  }
  throw FormatError(fmt::format("The JSON data has the unknown tag {}", static_cast<int>(tag)));
}

std::string BinaryFormOf(JsonNode& node) {
  std::ostringstream stream;
  node.SaveToStream(stream);
  return stream.str();
}

JsonNodePtr FromBinaryForm(std::string bytes) {
  std::istringstream stream(std::move(bytes));
  return JsonNode::LoadFromStream(stream);
}

}  // namespace

void JsonNode::SaveToStream(std::ostream& stream) {
  WriteNode(stream, shared_from_this(), 0);
}
void JsonNode::SaveToFile(const std::string& path) {
  Files::WriteAtomically(path, BinaryFormOf(*this));
}
std::string JsonNode::SaveToBase64() {
  return Base64::Encode(BinaryFormOf(*this));
}

JsonNodePtr JsonNode::LoadFromStream(std::istream& stream) {
  return ReadNode(stream, 0);
}
JsonNodePtr JsonNode::LoadFromFile(const std::string& path) {
  return FromBinaryForm(Files::ReadText(path));
}
JsonNodePtr JsonNode::LoadFromBase64(std::string_view text) {
  return FromBinaryForm(BytesToText(Base64::Decode(text)));
}

}  // namespace quenzo
