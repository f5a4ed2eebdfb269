#include "game/core/json/json_node.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <sstream>

#include "engine/base/bytes.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/guid.h"
#include "engine/base/text.h"
#include "game/core/json/json_escapes.h"

namespace quenzo {
namespace {

constexpr char kIndent[] = "  ";

bool HoldsIndex(const JsonNode& node, int index) {
  return index >= 0 && index < node.get_Count();
}

// Also takes "5-" and "(5)" for -5, and ignores group separators.
template <class Number>
Number ReadLooseNumber(std::string_view text) {
  std::string number = Text::Replace(Text::Trim(text), ",", "");
  if (number.starts_with('(') && number.ends_with(')')) {
    number = "-" + number.substr(1, number.size() - 2);
  } else if (number.ends_with('-') || number.ends_with('+')) {
    std::rotate(number.begin(), number.end() - 1, number.end());
  }
  return TryParse<Number>(number).value_or(0);
}

std::optional<std::string> Indented(const std::optional<std::string>& prefix) {
  return prefix ? std::optional(*prefix + kIndent) : std::nullopt;
}

std::string FormatNode(const JsonNodePtr& node, const std::optional<std::string>& prefix, int depth) {
  return node ? node->Format(prefix, depth) : "null";
}

std::string Enclose(char open, const std::vector<std::string>& parts, char close,
                    const std::optional<std::string>& prefix) {
  std::string text(1, open);
  const char* separator = "";
  for (const std::string& part : parts) {
    text += std::exchange(separator, ",");
    if (prefix) text += "\n" + *Indented(prefix);
    text += part;
  }
  if (prefix) text += "\n" + *prefix;
  return text + close;
}

}  // namespace

JsonNodePtr JsonNode::FromText(std::string text) {
  return std::make_shared<JsonNodeValue>(std::move(text));
}

bool JsonNode::IsMissing(const JsonNodePtr& node) {
  return !node || dynamic_cast<JsonLazyCreator*>(node.get());
}

std::optional<std::string> JsonNode::ToText(const JsonNodePtr& node) {
  return IsMissing(node) ? std::nullopt : std::optional(node->get_Value());
}

std::string JsonNode::Escape(std::string_view text) {
  std::string escaped;
  for (const char& character : text) {
    const std::string_view escape = JsonEscapes::ShortEscapeOf(static_cast<unsigned char>(character));
    escaped += escape.empty() ? std::string_view(&character, 1) : escape;
  }
  return escaped;
}

void JsonNode::CheckDepth(int depth) {
  if (depth >= JsonEscapes::kMaxDepth) throw FormatError("The JSON tree is nested too deeply");
}

std::vector<JsonNodePtr> JsonNode::DeepChildren(int depth) const {
  std::vector<JsonNodePtr> nodes;
  for (const JsonNodePtr& child : Children()) {
    CheckDepth(depth);
    if (!child) continue;
    nodes.push_back(child);
    std::ranges::move(child->DeepChildren(depth + 1), std::back_inserter(nodes));
  }
  return nodes;
}

int JsonNode::get_AsInt() {
  return TryParse<int>(ReadScalar("0")).value_or(0);
}
float JsonNode::get_AsFloat() {
  return ReadLooseNumber<float>(ReadScalar("0"));
}
double JsonNode::get_AsDouble() {
  return ReadLooseNumber<double>(ReadScalar("0"));
}

bool JsonNode::get_AsBool() {
  const std::string text = ReadScalar("false");
  return TryParse<bool>(text).value_or(!text.empty());
}

void JsonNode::set_AsInt(int value) {
  WriteScalar(fmt::to_string(value));
}
void JsonNode::set_AsFloat(float value) {
  WriteScalar(fmt::to_string(value));
}
void JsonNode::set_AsDouble(double value) {
  WriteScalar(fmt::to_string(value));
}
void JsonNode::set_AsBool(bool value) {
  WriteScalar(value ? "true" : "false");
}

std::shared_ptr<JsonNodeArray> JsonNode::get_AsArray() {
  return std::dynamic_pointer_cast<JsonNodeArray>(shared_from_this());
}

std::shared_ptr<JsonNodeObject> JsonNode::get_AsObject() {
  return std::dynamic_pointer_cast<JsonNodeObject>(shared_from_this());
}

std::string JsonNodeValue::Format(const std::optional<std::string>&, int) const {
  return '"' + Escape(text) + '"';
}

JsonNodePtr JsonNodeArray::Get(int index) {
  return HoldsIndex(*this, index) ? items[index] : Get("");
}

JsonNodePtr JsonNodeArray::Get(const std::string&) {
  return std::make_shared<JsonLazyCreator>(shared_from_this(), std::nullopt);
}

void JsonNodeArray::Set(int index, JsonNodePtr node) {
  if (HoldsIndex(*this, index)) {
    items[index] = std::move(node);
  } else {
    Append(std::move(node));
  }
}

JsonNodePtr JsonNodeArray::RemoveAt(int index) {
  if (!HoldsIndex(*this, index)) return nullptr;
  JsonNodePtr removed = items[index];
  items.erase(items.begin() + index);
  return removed;
}

JsonNodePtr JsonNodeArray::RemoveNode(const JsonNodePtr& node) {
  RemoveAt(static_cast<int>(std::ranges::find(items, node) - items.begin()));
  return node;
}

std::string JsonNodeArray::Format(const std::optional<std::string>& prefix, int depth) const {
  CheckDepth(depth);
  std::vector<std::string> parts;
  for (const JsonNodePtr& item : items) {
    parts.push_back(FormatNode(item, Indented(prefix), depth + 1));
  }
  return Enclose('[', parts, ']', prefix);
}

int JsonNodeObject::IndexOf(const std::string& key) const {
  return static_cast<int>(std::ranges::find(entries, key, &Entry::first) - entries.begin());
}

JsonNodePtr JsonNodeObject::Get(int index) {
  return HoldsIndex(*this, index) ? entries[index].second : nullptr;
}

JsonNodePtr JsonNodeObject::Get(const std::string& key) {
  const int index = IndexOf(key);
  return HoldsIndex(*this, index) ? entries[index].second : std::make_shared<JsonLazyCreator>(shared_from_this(), key);
}

void JsonNodeObject::Set(int index, JsonNodePtr node) {
  if (HoldsIndex(*this, index)) entries[index].second = std::move(node);
}

void JsonNodeObject::Set(const std::string& key, JsonNodePtr node) {
  const int index = IndexOf(key);
  if (!HoldsIndex(*this, index)) entries.emplace_back(key, nullptr);
  entries[index].second = std::move(node);
}

void JsonNodeObject::Add(const std::string& key, JsonNodePtr node) {
  Set(key.empty() ? Guid::NewGuid().ToString() : key, std::move(node));
}

JsonNodePtr JsonNodeObject::RemoveAt(int index) {
  if (!HoldsIndex(*this, index)) return nullptr;
  JsonNodePtr removed = entries[index].second;
  entries.erase(entries.begin() + index);
  return removed;
}

JsonNodePtr JsonNodeObject::RemoveNode(const JsonNodePtr& node) {
  return RemoveAt(static_cast<int>(std::ranges::find(entries, node, &Entry::second) - entries.begin()));
}

std::vector<JsonNodePtr> JsonNodeObject::Children() const {
  std::vector<JsonNodePtr> nodes;
  for (const Entry& entry : entries) {
    nodes.push_back(entry.second);
  }
  return nodes;
}

std::string JsonNodeObject::Format(const std::optional<std::string>& prefix, int depth) const {
  CheckDepth(depth);
  std::vector<std::string> parts;
  for (const auto& [key, node] : entries) {
    const std::string value = FormatNode(node, Indented(prefix), depth + 1);
    parts.push_back(fmt::format("\"{}\":{}{}", Escape(key), prefix ? " " : "", value));
  }
  return Enclose('{', parts, '}', prefix);
}

JsonNodePtr JsonLazyCreator::Get(int) {
  return std::make_shared<JsonLazyCreator>(shared_from_this(), std::nullopt);
}

JsonNodePtr JsonLazyCreator::Get(const std::string& key) {
  return std::make_shared<JsonLazyCreator>(shared_from_this(), key);
}

std::shared_ptr<JsonNodeArray> JsonLazyCreator::get_AsArray() {
  auto array = std::make_shared<JsonNodeArray>();
  Attach(array);
  return array;
}

std::shared_ptr<JsonNodeObject> JsonLazyCreator::get_AsObject() {
  auto object = std::make_shared<JsonNodeObject>();
  Attach(object);
  return object;
}

std::string JsonLazyCreator::ReadScalar(const char* initial) {
  WriteScalar(initial);
  return initial;
}

void JsonLazyCreator::Attach(JsonNodePtr node) {
  if (!parent) throw InvalidOperation("The placeholder has already been filled");
  if (ownKey) {
    parent->Add(*ownKey, std::move(node));
  } else {
    parent->Append(std::move(node));
  }
  parent = nullptr;
}

}  // namespace quenzo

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

namespace quenzo {
namespace {

// One pass over the text, with its own stack of open containers.
class NodeParser {
 public:
  explicit NodeParser(std::string_view text) : rest(text) {}

  JsonNodePtr Parse() {
    while (!rest.empty()) {
      const char character = Take();
      if (character == '"') {
        quoted = !quoted;
      } else if (character == '\\') {
        ReadEscape();
      } else if (character == '\r' || character == '\n') {
        continue;
      } else if (quoted) {
        token += character;
      } else {
        ReadBare(character);
      }
    }
    if (quoted) throw FormatError("The JSON text has unbalanced quotation marks");
    return current;
  }

 private:
  char Take() {
    const char character = rest.front();
    rest.remove_prefix(1);
    return character;
  }

  void ReadBare(char character) {
    switch (character) {
      case '{':
        return Open(std::make_shared<JsonNodeObject>());
      case '[':
        return Open(std::make_shared<JsonNodeArray>());
      case '}':
      case ']':
        return Close();
      case ':':
        name = std::exchange(token, {});
        return;
      case ',':
        return EndValue();
      case ' ':
      case '\t':
        return;
      default:
        token += character;
    }
  }

  void ReadEscape() {
    if (rest.empty()) return;
    const char letter = Take();
    if (!quoted) return;
    if (letter != 'u') {
      token += JsonEscapes::ControlFor(letter).value_or(letter);
    } else if (!JsonEscapes::ReadUnicodeEscape(rest, token)) {
      throw FormatError("The JSON text has a bad \\u escape");
    }
  }

  void Open(JsonNodePtr container) {
    // A second top-level container replaces the first.
    if (open.empty()) current = nullptr;
    JsonNode::CheckDepth(static_cast<int>(open.size()));
    TrimName();
    Attach(container);
    name.clear();
    token.clear();
    open.push_back(container);
    current = std::move(container);
  }

  void Close() {
    if (open.empty()) throw FormatError("The JSON text has too many closing brackets");
    open.pop_back();
    TrimName();
    EndValue();
    if (!open.empty()) current = open.back();
  }

  void EndValue() {
    if (!token.empty()) Attach(JsonNode::FromText(token));
    name.clear();
    token.clear();
  }

  void TrimName() { name = std::string(Text::Trim(name)); }

  // An object takes no member without a name.
  void Attach(JsonNodePtr node) {
    if (current && (current->get_AsArray() || !name.empty())) current->Add(name, std::move(node));
  }

  std::string_view rest;
  std::vector<JsonNodePtr> open;
  JsonNodePtr current;
  std::string token;
  std::string name;
  bool quoted = false;
};

}  // namespace

JsonNodePtr JsonNode::Parse(std::string_view text) {
  return NodeParser(text).Parse();
}

}  // namespace quenzo
