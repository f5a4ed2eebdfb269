#include "game/core/json/json_node.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/base/errors.h"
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
