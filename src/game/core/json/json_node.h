#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzo {

class JsonNode;
class JsonNodeArray;
class JsonNodeObject;
using JsonNodePtr = std::shared_ptr<JsonNode>;

// A second, mutable JSON tree in which every scalar is a text. Reading a missing entry gives a placeholder that
// attaches a real node when something is written through it. Most code wants `Json` and `JsonValue` instead.
// Nodes are always owned by a shared_ptr. The base class answers every operation with nothing.
class JsonNode : public std::enable_shared_from_this<JsonNode> {
 public:
  virtual ~JsonNode() = default;

  // The last top-level container, or null when there is none. Keys and values need no quotation marks. Unbalanced
  // marks or brackets, a bad escape and too deep a nesting are a `FormatError`.
  static JsonNodePtr Parse(std::string_view text);
  static JsonNodePtr FromText(std::string text);
  // True for null and for a placeholder.
  static bool IsMissing(const JsonNodePtr& node);
  static std::optional<std::string> ToText(const JsonNodePtr& node);
  static std::string Escape(std::string_view text);

  virtual JsonNodePtr Get(int /*index*/) { return nullptr; }
  virtual JsonNodePtr Get(const std::string& /*key*/) { return nullptr; }
  virtual void Set(int /*index*/, JsonNodePtr) {}
  virtual void Set(const std::string& /*key*/, JsonNodePtr) {}
  virtual void Add(const std::string& /*key*/, JsonNodePtr) {}
  virtual void Append(JsonNodePtr node) { Add("", std::move(node)); }
  // Each answers the node that it removed.
  virtual JsonNodePtr Remove(const std::string& /*key*/) { return nullptr; }
  virtual JsonNodePtr RemoveAt(int /*index*/) { return nullptr; }
  virtual JsonNodePtr RemoveNode(const JsonNodePtr& node) { return node; }

  virtual int get_Count() const { return 0; }
  virtual std::vector<JsonNodePtr> Children() const { return {}; }
  // Every descendant, each before its own children.
  std::vector<JsonNodePtr> DeepChildren(int depth = 0) const;

  // The text, and conversions of it; a text that is no number reads as 0.
  virtual std::string get_Value() const { return {}; }
  virtual void set_Value(std::string) {}
  int get_AsInt();
  float get_AsFloat();
  double get_AsDouble();
  // A text other than "true" and "false" is true unless empty.
  bool get_AsBool();
  void set_AsInt(int value);
  void set_AsFloat(float value);
  void set_AsDouble(double value);
  void set_AsBool(bool value);
  virtual std::shared_ptr<JsonNodeArray> get_AsArray();
  virtual std::shared_ptr<JsonNodeObject> get_AsObject();

  // Compact, or indented after the prefix. Every scalar is written in quotation marks.
  std::string ToString() const { return Format(std::nullopt, 0); }
  std::string ToString(const std::string& prefix) const { return Format(prefix, 0); }
  virtual std::string Format(const std::optional<std::string>& /*prefix*/, int /*depth*/) const { return {}; }

  // The tagged binary form. Damaged input is a `FormatError`.
  void SaveToStream(std::ostream& stream);
  void SaveToFile(const std::string& path);
  std::string SaveToBase64();
  static JsonNodePtr LoadFromStream(std::istream& stream);
  static JsonNodePtr LoadFromFile(const std::string& path);
  static JsonNodePtr LoadFromBase64(std::string_view text);

  // Raises past the deepest nesting allowed, which a tree that contains itself always reaches.
  static void CheckDepth(int depth);

 protected:
  // The text that a conversion reads; a placeholder first attaches `initial`.
  virtual std::string ReadScalar(const char* /*initial*/) { return get_Value(); }
  virtual void WriteScalar(std::string text) { set_Value(std::move(text)); }
};

class JsonNodeValue : public JsonNode {
 public:
  explicit JsonNodeValue(std::string text) : text(std::move(text)) {}

  std::string get_Value() const override { return text; }
  void set_Value(std::string value) override { text = std::move(value); }
  std::string Format(const std::optional<std::string>& prefix, int depth) const override;

 private:
  std::string text;
};

// Keys mean nothing to an array: writing under one, or past the end, appends.
class JsonNodeArray : public JsonNode {
 public:
  JsonNodePtr Get(int index) override;
  JsonNodePtr Get(const std::string& key) override;
  void Set(int index, JsonNodePtr node) override;
  void Set(const std::string& key, JsonNodePtr node) override { Add(key, std::move(node)); }
  void Add(const std::string&, JsonNodePtr node) override { items.push_back(std::move(node)); }
  JsonNodePtr RemoveAt(int index) override;
  JsonNodePtr RemoveNode(const JsonNodePtr& node) override;
  int get_Count() const override { return static_cast<int>(items.size()); }
  std::vector<JsonNodePtr> Children() const override { return items; }
  std::string Format(const std::optional<std::string>& prefix, int depth) const override;

 private:
  std::vector<JsonNodePtr> items;
};

// Keeps its entries in the order they were added.
class JsonNodeObject : public JsonNode {
 public:
  using Entry = std::pair<std::string, JsonNodePtr>;

  JsonNodePtr Get(int index) override;
  JsonNodePtr Get(const std::string& key) override;
  void Set(int index, JsonNodePtr node) override;
  void Set(const std::string& key, JsonNodePtr node) override;
  // An empty key is replaced by a random one.
  void Add(const std::string& key, JsonNodePtr node) override;
  JsonNodePtr Remove(const std::string& key) override { return RemoveAt(IndexOf(key)); }
  JsonNodePtr RemoveAt(int index) override;
  JsonNodePtr RemoveNode(const JsonNodePtr& node) override;
  int get_Count() const override { return static_cast<int>(entries.size()); }
  std::vector<JsonNodePtr> Children() const override;
  const std::vector<Entry>& Entries() const { return entries; }
  std::string Format(const std::optional<std::string>& prefix, int depth) const override;

 private:
  // The count when the key is absent.
  int IndexOf(const std::string& key) const;

  std::vector<Entry> entries;
};

// Stands for a missing entry of `parent`. It can attach a node once; a second write is an `InvalidOperation`.
class JsonLazyCreator : public JsonNode {
 public:
  JsonLazyCreator(JsonNodePtr parent, std::optional<std::string> key)
      : parent(std::move(parent)), ownKey(std::move(key)) {}

  JsonNodePtr Get(int index) override;
  JsonNodePtr Get(const std::string& key) override;
  void Set(int, JsonNodePtr node) override { Append(std::move(node)); }
  void Set(const std::string& key, JsonNodePtr node) override { Add(key, std::move(node)); }
  void Add(const std::string& key, JsonNodePtr node) override { get_AsObject()->Add(key, std::move(node)); }
  void Append(JsonNodePtr node) override { get_AsArray()->Append(std::move(node)); }
  std::shared_ptr<JsonNodeArray> get_AsArray() override;
  std::shared_ptr<JsonNodeObject> get_AsObject() override;

 private:
  std::string ReadScalar(const char* initial) override;
  void WriteScalar(std::string text) override { Attach(FromText(std::move(text))); }
  void Attach(JsonNodePtr node);

  JsonNodePtr parent;
  std::optional<std::string> ownKey;
};

}  // namespace quenzo
