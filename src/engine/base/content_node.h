#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum_names.h"
#include "engine/base/errors.h"
#include "engine/base/math.h"

namespace quenzo {

class JsonValue;

// A fault in a content file; the message begins with the file and line.
class ContentError : public Error {
 public:
  using Error::Error;
};

// One value of a content file (null, scalar, list or map) that remembers where it was written. Immutable and cheap to
// copy. Every reader throws ContentError, naming the place, when the value is not what was asked for.
class ContentNode {
 public:
  using List = std::vector<ContentNode>;
  using Map = std::vector<std::pair<std::string, ContentNode>>;

  ContentNode() = default;

  static ContentNode Parse(std::string_view yaml, std::string fileName = "<text>");
  static ContentNode ParseFile(const std::filesystem::path& path);
  static ContentNode FromJson(const JsonValue& json);

  // New values, reported at the place of `origin`.
  static ContentNode MakeScalar(std::string text, const ContentNode& origin = {}, bool quoted = false);
  static ContentNode MakeList(List items, const ContentNode& origin = {});
  static ContentNode MakeMap(Map entries, const ContentNode& origin = {});

  bool IsNull() const { return kind() == Kind::Null; }
  bool IsScalar() const { return kind() == Kind::Scalar; }
  bool IsList() const { return kind() == Kind::List; }
  bool IsMap() const { return kind() == Kind::Map; }
  bool IsQuoted() const;
  explicit operator bool() const { return !IsNull(); }

  // Whether a '$' stands anywhere in it, so that template expansion has work to do.
  bool HasPlaceholders() const;

  const std::string& Text() const;
  const List& Items() const;   // Empty for null.
  const Map& Entries() const;  // In written order; empty for null.

  // A key whose value is null counts as absent; an absent key gives a null node.
  bool Has(std::string_view key) const { return !(*this)[key].IsNull(); }
  const ContentNode& operator[](std::string_view key) const;
  const ContentNode& operator[](int index) const;
  const ContentNode& Require(std::string_view key) const;
  void AllowKeys(std::initializer_list<std::string_view> keys) const;

  // Copies of a map with one key set or dropped.
  ContentNode With(std::string key, ContentNode value) const;
  ContentNode Without(std::string_view key) const;

  // T is bool, a number, std::string, an enum, a vector or colour type, a Quaternion (as Euler angles), a Rect, a
  // std::vector of these, or a type with `static T FromContent(const ContentNode&)`. One number fills a whole vector;
  // a colour is "#rrggbb[aa]" or a list; missing components of a vector are 0.
  template <class T>
  T As() const {
    T value{};
    Read(value);
    return value;
  }

  template <class T>
  T Get(std::string_view key, T fallback) const {
    return Has(key) ? (*this)[key].template As<T>() : std::move(fallback);
  }
  std::string Get(std::string_view key, const char* fallback) const { return Get<std::string>(key, fallback); }

  // Unquoted scalars that read as numbers or truth values become such.
  JsonValue ToJson() const;

  std::string Place() const;
  [[noreturn]] void Fail(std::string_view message) const;

  void Read(bool& value) const;
  void Read(int& value) const;
  void Read(int64_t& value) const;
  void Read(float& value) const;
  void Read(double& value) const;
  void Read(std::string& value) const { value = Text(); }
  void Read(Vector2& value) const;
  void Read(Vector3& value) const;
  void Read(Vector4& value) const;
  void Read(Quaternion& value) const;
  void Read(Color& value) const;
  void Read(Rect& value) const;
  void Read(ContentNode& value) const { value = *this; }

  template <class T>
    requires std::is_integral_v<T>
  void Read(T& value) const {
    value = static_cast<T>(As<int64_t>());
  }

  template <class T>
    requires std::is_enum_v<T>
  void Read(T& value) const {
    if constexpr (NamedEnum<T>) {
      if (const auto named = TryParseEnum<T>(Text())) {
        value = *named;
        return;
      }
    }
    value = static_cast<T>(As<int64_t>());
  }

  template <class T>
    requires requires(const ContentNode& node) { T::FromContent(node); }
  void Read(T& value) const {
    value = T::FromContent(*this);
  }

  template <class T>
  void Read(std::vector<T>& values) const {
    values.clear();
    for (const ContentNode& item : Items()) {
      values.push_back(item.As<T>());
    }
  }

 private:
  enum class Kind { Null, Scalar, List, Map };
  struct Data;
  friend class YamlReader;

  static ContentNode Make(Data data, const ContentNode& origin);
  static ContentNode NullAt(std::shared_ptr<const std::string> file, int line);
  Kind kind() const;
  std::array<float, 4> Numbers(size_t most) const;

  std::shared_ptr<const Data> data;
};

// The game's content folder, found beside or above the program, and the folders that tests lay over it.
class ContentFiles {
 public:
  static const std::vector<std::filesystem::path>& Roots();

  // Later roots win. Call it before anything is loaded.
  static void AddRoot(std::filesystem::path root);

  // Nothing for a file that does not exist, or a name that would leave the content folders.
  static std::optional<std::filesystem::path> Find(std::string_view relative);

  // A YAML file such as "tables/pets.yaml", parsed once. Safe on any thread.
  static ContentNode Load(std::string_view relative);
};

}  // namespace quenzo
