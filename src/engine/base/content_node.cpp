/*
 * Turns YAML or JSON into a tree of nodes and reads typed values back out of it. Parse drives
 * YamlReader, which walks the libyaml event stream recursively and builds its nodes through the
 * Make functions, handing each the file and line it began on. The typed readers go through Text,
 * Items or Entries, which check the kind and throw by way of Fail, so a message can name that
 * place. ContentFiles looks names up in a process-wide list of root folders and caches what it has
 * parsed, which is why roots have to be added before the first load.
 */
#include "engine/base/content_node.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/base/json.h"
#include "engine/base/text.h"

namespace quenzo {

// The part that copies of a node share. The kind decides which field counts: text for a scalar,
// items for a list, entries for a map. Make stores it as const, so hasPlaceholders can be worked
// out once, when the node is built, and cannot go stale.
struct ContentNode::Data {
  Kind kind = Kind::Null;
  std::string text;
  List items;
  Map entries;
  bool quoted = false;
  bool hasPlaceholders = false;
  // One string shared by the nodes of a parsed file; null when the place is unknown, as for nodes
  // made from JSON.
  std::shared_ptr<const std::string> file;
  int line = 0;
};

namespace {

// Lookups return references, so an absent key needs a node that outlives the call. This one has no
// place: failing on it reports "<unknown place>", whereas Require reports the place of the map.
const ContentNode& NullNode() {
  static const ContentNode node;
  return node;
}

bool HasDollar(std::string_view text) {
  return text.find('$') != std::string_view::npos;
}

template <class T>
T ReadNumber(const ContentNode& node, std::string_view expected) {
  const std::optional<T> number = TryParse<T>(node.Text());
  if (!number) node.Fail(fmt::format("expected {}, found '{}'", expected, node.Text()));
  return *number;
}

}  // namespace

// Turns the YAML parser's events into nodes.
class YamlReader {
 public:
  // libyaml keeps a pointer to the input instead of copying it, so the bytes behind `yaml` must
  // outlive the reader.
  YamlReader(std::string_view yaml, std::string fileName)
      : file(std::make_shared<const std::string>(std::move(fileName))) {
    yaml_parser_initialize(&parser);
    // libyaml asserts that the input pointer is not null, and an empty string_view may hold a null
    // one.
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.empty() ? "" : yaml.data()),
                                 yaml.size());
  }
  // The parser owns buffers and holds a pointer to itself for reading its input, so a copied
  // reader would free them twice and read through the wrong object.
  YamlReader(const YamlReader&) = delete;
  ~YamlReader() {
    yaml_event_delete(&event);
    yaml_parser_delete(&parser);
  }

  // The calls to Next follow the fixed order of events: stream start, document start, the first
  // event of the root, then document end and stream end. An empty file goes straight from stream
  // start to stream end and gives a null node that still has a place.
  ContentNode ReadDocument() {
    Next();
    if (Next() == YAML_STREAM_END_EVENT) return Here();
    Next();
    ContentNode root = ReadValue();
    Next();
    // Anything but the end of the stream here is the start of a second document.
    if (Next() != YAML_STREAM_END_EVENT) Here().Fail("a file holds one document");
    return root;
  }

 private:
  // Moves to the next event and frees the one before it, so text needed later must be copied out
  // of `event` first. A syntax error leaves as a ContentError; libyaml counts lines from 0, hence
  // the + 1.
  yaml_event_type_t Next() {
    yaml_event_delete(&event);
    if (!yaml_parser_parse(&parser, &event)) {
      ContentNode::NullAt(file, static_cast<int>(parser.problem_mark.line) + 1)
          .Fail(fmt::format("{} {}", parser.problem ? parser.problem : "unreadable",
                            parser.context ? parser.context : "here"));
    }
    return event.type;
  }

  ContentNode Here() const { return ContentNode::NullAt(file, static_cast<int>(event.start_mark.line) + 1); }

  static std::string TextOf(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

  // Runs once a value is complete. An alias inside the very value its anchor names is therefore
  // still unknown and fails, which keeps the tree free of cycles. An anchor defined again replaces
  // the earlier one for the aliases that follow.
  ContentNode Remember(const std::string& anchor, ContentNode node) {
    if (!anchor.empty()) anchors[anchor] = node;
    return node;
  }

  // Expects `event` to be the first event of the value and leaves it on the value's last one, so a
  // caller advances with Next before reading another.
  ContentNode ReadValue() {
    switch (event.type) {
      case YAML_SEQUENCE_START_EVENT:
        return ReadList();
      case YAML_MAPPING_START_EVENT:
        return ReadMap();
      case YAML_ALIAS_EVENT:
        return ReadAlias();
      default:
        return Remember(TextOf(event.data.scalar.anchor), ReadScalar());
    }
  }

  // The node returned shares its data with the anchored one and so keeps the place of the anchor,
  // not that of the alias.
  ContentNode ReadAlias() const {
    const auto found = anchors.find(TextOf(event.data.alias.anchor));
    if (found == anchors.end()) Here().Fail("unknown anchor");
    return found->second;
  }

  ContentNode ReadScalar() const {
    std::string text(reinterpret_cast<const char*>(event.data.scalar.value), event.data.scalar.length);
    const bool quoted = event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
    // Only plain text can mean null: ~ and null do, while "null" in quotes, or an empty quoted
    // string, stays a scalar. Block styles count as quoted too.
    if (!quoted && (text.empty() || text == "~" || text == "null")) return Here();
    return ContentNode::MakeScalar(std::move(text), Here(), quoted);
  }

  ContentNode ReadList() {
    // The place and the anchor are taken now, because reading the items overwrites `event`.
    const ContentNode start = Here();
    const std::string anchor = TextOf(event.data.sequence_start.anchor);
    ContentNode::List items;
    while (Next() != YAML_SEQUENCE_END_EVENT) {
      items.push_back(ReadValue());
    }
    return Remember(anchor, ContentNode::MakeList(std::move(items), start));
  }

  // Keys must be scalars, since key.Text() fails on a null, a list or a map. Entries stay in a
  // vector to keep the written order, so looking for duplicates is a linear search.
  ContentNode ReadMap() {
    const ContentNode start = Here();
    const std::string anchor = TextOf(event.data.mapping_start.anchor);
    ContentNode::Map entries;
    const auto has = [&](const std::string& key) {
      return std::ranges::find(entries, key, &ContentNode::Map::value_type::first) != entries.end();
    };
    ContentNode merged;
    while (Next() != YAML_MAPPING_END_EVENT) {
      const ContentNode key = ReadValue();
      if (has(key.Text())) key.Fail(fmt::format("'{}' stands twice", key.Text()));
      Next();
      // The merge key is held back until the map's own keys are known, so its position among them
      // makes no difference.
      if (key.Text() == "<<") {
        merged = ReadValue();
      } else {
        entries.emplace_back(key.Text(), ReadValue());
      }
    }
    // The map's own keys win over merged ones. With a base of {a: 1, b: 2}, the map {<<: *base, b:
    // 3} becomes b: 3, a: 1, the merged key coming last. If there was no merge key, `merged` is
    // null and has no entries; a merged list fails in Entries.
    for (const auto& entry : merged.Entries()) {
      if (!has(entry.first)) entries.push_back(entry);
    }
    return Remember(anchor, ContentNode::MakeMap(std::move(entries), start));
  }

  std::shared_ptr<const std::string> file;
  yaml_parser_t parser{};
  yaml_event_t event{};
  std::map<std::string, ContentNode> anchors;
};

ContentNode ContentNode::Parse(std::string_view yaml, std::string fileName) {
  return YamlReader(yaml, std::move(fileName)).ReadDocument();
}

// A file that cannot be opened has no line to name, so this error carries only the path. Nodes own
// their strings, so the text read here can go once Parse returns.
ContentNode ContentNode::ParseFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ContentError(path.string() + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path.string());
}

ContentNode ContentNode::FromJson(const JsonValue& json) {
  if (json.IsNull()) return {};
  if (json.IsList()) {
    List items;
    std::ranges::transform(json.AsList(), std::back_inserter(items), &FromJson);
    return MakeList(std::move(items));
  }
  if (json.IsObject()) {
    Map entries;
    for (const auto& [key, value] : json.AsObject()) {
      entries.emplace_back(key, FromJson(value));
    }
    return MakeMap(std::move(entries));
  }
  // Marking JSON strings as quoted lets ToJson tell the string "12" from the number 12 on the way
  // back.
  return MakeScalar(json.ToText(), {}, json.IsString());
}

JsonValue ContentNode::ToJson() const {
  if (IsList()) {
    JsonList list;
    std::ranges::transform(Items(), std::back_inserter(list), &ContentNode::ToJson);
    return list;
  }
  if (IsMap()) {
    JsonObject object;
    for (const auto& [key, value] : Entries()) {
      object[key] = value.ToJson();
    }
    return object;
  }
  if (IsNull()) return {};
  // Unquoted 12 becomes a number and unquoted true a truth value; quoted "12" is not parsed at all
  // and stays a string. Other text, even if it happens to be valid JSON of another type, is kept
  // as a string.
  const std::optional<JsonValue> literal = IsQuoted() ? std::nullopt : JsonValue::Parse(Text());
  return literal && (literal->IsNumber() || literal->IsBool()) ? *literal : JsonValue(Text());
}

// An origin that has data overrides the place in `made`. One without data leaves it alone, which
// is how NullAt gets its own file and line through.
ContentNode ContentNode::Make(Data made, const ContentNode& origin) {
  if (origin.data) {
    made.file = origin.data->file;
    made.line = origin.data->line;
  }
  ContentNode node;
  node.data = std::make_shared<const Data>(std::move(made));
  return node;
}

ContentNode ContentNode::NullAt(std::shared_ptr<const std::string> file, int line) {
  return Make({.file = std::move(file), .line = line}, {});
}

ContentNode ContentNode::MakeScalar(std::string text, const ContentNode& origin, bool quoted) {
  // Worked out before the move: the initialisers below run in order, so `text` would already be
  // emptied when the flag is set.
  const bool marked = HasDollar(text);
  return Make({.kind = Kind::Scalar, .text = std::move(text), .quoted = quoted, .hasPlaceholders = marked}, origin);
}

ContentNode ContentNode::MakeList(List items, const ContentNode& origin) {
  const bool marked = std::ranges::any_of(items, &ContentNode::HasPlaceholders);
  return Make({.kind = Kind::List, .items = std::move(items), .hasPlaceholders = marked}, origin);
}

ContentNode ContentNode::MakeMap(Map entries, const ContentNode& origin) {
  // Keys count as well as values, since either may hold a '$'.
  const bool marked = std::ranges::any_of(
      entries, [](const auto& entry) { return HasDollar(entry.first) || entry.second.HasPlaceholders(); });
  return Make({.kind = Kind::Map, .entries = std::move(entries), .hasPlaceholders = marked}, origin);
}

// Null comes in two forms: a node with no data, and one from NullAt that has data only to carry
// its place.
ContentNode::Kind ContentNode::kind() const {
  return data ? data->kind : Kind::Null;
}
bool ContentNode::IsQuoted() const {
  return data && data->quoted;
}
bool ContentNode::HasPlaceholders() const {
  return data && data->hasPlaceholders;
}

// The reference points into the shared data, so it lives as long as some node holds that data. The
// same goes for Items and Entries.
const std::string& ContentNode::Text() const {
  if (!IsScalar()) Fail(IsNull() ? "a value is missing" : "expected a single value, not a list or map");
  return data->text;
}

const ContentNode::List& ContentNode::Items() const {
  static const List none;
  if (IsNull()) return none;
  if (!IsList()) Fail("expected a list");
  return data->items;
}

const ContentNode::Map& ContentNode::Entries() const {
  static const Map none;
  if (IsNull()) return none;
  if (!IsMap()) Fail("expected keys with values");
  return data->entries;
}

const ContentNode& ContentNode::operator[](std::string_view key) const {
  for (const auto& [name, value] : Entries()) {
    if (name == key) return value;
  }
  return NullNode();
}

const ContentNode& ContentNode::operator[](int index) const {
  // Messages count from 1: asking a two-item list for index 2 reports that it has no item 3. A
  // null node acts as an empty list here.
  if (index < 0 || index >= std::ssize(Items())) Fail(fmt::format("the list has no item {}", index + 1));
  return Items()[index];
}

const ContentNode& ContentNode::Require(std::string_view key) const {
  if (!Has(key)) Fail(fmt::format("'{}' is missing", key));
  return (*this)[key];
}

void ContentNode::AllowKeys(std::initializer_list<std::string_view> keys) const {
  for (const auto& [key, value] : Entries()) {
    if (std::ranges::find(keys, key) == keys.end()) {
      // Reported at the start of the map, not at the line of the unknown key. Keys that came in
      // through a merge are checked like the others.
      Fail(fmt::format("unknown key '{}' (known: {})", key, fmt::join(keys, ", ")));
    }
  }
}

// A key that is present keeps its position and a new one goes to the end. Only the vector of
// entries is copied; the child nodes go on sharing their data. On a null node this starts a new
// map.
ContentNode ContentNode::With(std::string key, ContentNode value) const {
  Map entries = Entries();
  const auto present = std::ranges::find(entries, key, &Map::value_type::first);
  if (present == entries.end()) {
    entries.emplace_back(std::move(key), std::move(value));
  } else {
    present->second = std::move(value);
  }
  return MakeMap(std::move(entries), *this);
}

ContentNode ContentNode::Without(std::string_view key) const {
  Map entries = Entries();
  // With nothing to drop the node itself comes back, so a null stays null and does not turn into
  // an empty map.
  if (std::erase_if(entries, [&](const auto& entry) { return entry.first == key; }) == 0) return *this;
  return MakeMap(std::move(entries), *this);
}

std::string ContentNode::Place() const {
  return data && data->file ? fmt::format("{}:{}", *data->file, data->line) : "<unknown place>";
}

void ContentNode::Fail(std::string_view message) const {
  throw ContentError(fmt::format("{}: {}", Place(), message));
}

void ContentNode::Read(bool& value) const {
  // Just these two spellings pass; yes or True is refused.
  if (Text() != "true" && Text() != "false") Fail(fmt::format("expected true or false, found '{}'", Text()));
  value = Text() == "true";
}

void ContentNode::Read(int& value) const {
  value = ReadNumber<int>(*this, "a whole number");
}
void ContentNode::Read(int64_t& value) const {
  // The message speaks of names because enum values end up here when their text matches no known
  // name.
  value = ReadNumber<int64_t>(*this, "a whole number or a known name");
}
void ContentNode::Read(float& value) const {
  value = ReadNumber<float>(*this, "a number");
}
void ContentNode::Read(double& value) const {
  value = ReadNumber<double>(*this, "a number");
}

// Reads up to `most` numbers, at most 4, and leaves the rest 0: [1, 2] read as a Vector3 gives (1,
// 2, 0). A single scalar fills all four places. A map gives its values in written order, whatever
// its keys are called. A null node has no items and fails.
std::array<float, 4> ContentNode::Numbers(size_t most) const {
  std::array<float, 4> numbers{};
  if (IsScalar()) {
    numbers.fill(As<float>());
    return numbers;
  }
  List values = IsMap() ? List() : Items();
  if (IsMap()) std::ranges::transform(Entries(), std::back_inserter(values), &Map::value_type::second);
  if (values.empty() || values.size() > most) Fail(fmt::format("expected {} numbers", most));
  std::ranges::transform(values, numbers.begin(), &ContentNode::As<float>);
  return numbers;
}

void ContentNode::Read(Vector2& value) const {
  const auto n = Numbers(2);
  value = Vector2(n[0], n[1]);
}

void ContentNode::Read(Vector3& value) const {
  const auto n = Numbers(3);
  value = Vector3(n[0], n[1], n[2]);
}

void ContentNode::Read(Vector4& value) const {
  const auto n = Numbers(4);
  value = Vector4(n[0], n[1], n[2], n[3]);
}

void ContentNode::Read(Quaternion& value) const {
  value = Quaternion::Euler(As<Vector3>());
}

void ContentNode::Read(Rect& value) const {
  const auto n = Numbers(4);
  value = Rect{n[0], n[1], n[2], n[3]};
}

void ContentNode::Read(Color& value) const {
  if (IsScalar()) {
    // In YAML a plain # after a space starts a comment, so an unquoted colour has to be written
    // without it; ffaa00 is read as #ffaa00. Nodes keep the text as written, so a colour made of
    // digits, such as 112233, works too.
    const std::optional<Color> parsed = Color::Parse(Text().starts_with('#') ? Text() : "#" + Text());
    if (!parsed) Fail(fmt::format("expected a colour such as \"#ffaa00\", found '{}'", Text()));
    value = *parsed;
    return;
  }
  const auto n = Numbers(4);
  const size_t given = IsMap() ? Entries().size() : Items().size();
  // Numbers leaves a missing fourth value at 0, which would make the colour fully transparent. [1,
  // 0.5, 0] gets alpha 1 instead.
  value = Color(n[0], n[1], n[2], given < 4 ? 1 : n[3]);
}

namespace {

// A checkout keeps its content in content/ above the build folder; an installed program, in the share/quenzo beside
// its bin/, wherever the whole was unpacked.
std::filesystem::path FindShippedContent() {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  // Climbs from the program's folder and stops before the filesystem root. For /opt/q/bin/quenzo
  // it tries content and share/quenzo under /opt/q/bin, then /opt/q, then /opt. Finding
  // layers.yaml is what tells the right folder from another of the same name.
  for (auto folder = program.parent_path(); folder.has_relative_path(); folder = folder.parent_path()) {
    for (const std::filesystem::path& inside : {folder / "content", folder / "share" / "quenzo"}) {
      if (std::filesystem::exists(inside / "layers.yaml")) return inside;
    }
  }
  throw ContentError("there is no content folder beside or above " + program.string());
}

// The search for the shipped folder runs on first use. That folder comes first in the list, and so
// last in Find.
std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots{FindShippedContent()};
  return roots;
}

}  // namespace

const std::vector<std::filesystem::path>& ContentFiles::Roots() {
  return RootList();
}

void ContentFiles::AddRoot(std::filesystem::path root) {
  // A root already in the list keeps its old rank. Load does not look again for names it has
  // cached, so a root added later has no effect on those.
  if (std::ranges::find(RootList(), root) == RootList().end()) RootList().push_back(std::move(root));
}

std::optional<std::filesystem::path> ContentFiles::Find(std::string_view relative) {
  const std::filesystem::path inside = std::filesystem::path(relative).lexically_normal();
  // After normalising, a ".." that climbs out can only stand at the front, so testing the first
  // part is enough: a/../b.yaml becomes b.yaml and passes, a/../../b.yaml becomes ../b.yaml and
  // does not.
  if (inside.empty() || inside.is_absolute() || *inside.begin() == "..") return std::nullopt;
  for (auto root = Roots().rbegin(); root != Roots().rend(); ++root) {
    std::error_code ignored;
    // With an error code a root that cannot be examined counts as not having the file, and the
    // search goes on to the next.
    if (std::filesystem::exists(*root / inside, ignored)) return *root / inside;
  }
  return std::nullopt;
}

ContentNode ContentFiles::Load(std::string_view relative) {
  static std::mutex mutex;
  static std::map<std::string, ContentNode, std::less<>> parsed;
  // Held during the parse as well, so two threads asking for one file do not both parse it.
  const std::scoped_lock lock(mutex);
  if (const auto known = parsed.find(relative); known != parsed.end()) return known->second;
  const std::optional<std::filesystem::path> path = Find(relative);
  if (!path) throw ContentError(fmt::format("content/{}: no such file", relative));
  // The right side is evaluated first, so a file that fails to parse leaves no entry behind and is
  // tried again on the next call. The key is the name as given, not its normalised form.
  return parsed[std::string(relative)] = ContentNode::ParseFile(*path);
}

}  // namespace quenzo
