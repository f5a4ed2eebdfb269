/*
 * Turns content with parameters, conditions and loops into plain content, and lays one piece of
 * content over another. ExpandTemplate sends each node to the function for its shape: ExpandScalar
 * fills in text, ExpandMap handles `$if` and `$merge`, and ExpandItem adds none, one or many items
 * to the list being built. These call back into ExpandTemplate for what lies inside. Names are
 * looked up along a chain of TemplateScope, which ExpandLoop lengthens by one link for each round.
 */
#include "engine/scene/content_template.h"

#include <fmt/format.h>

#include <cctype>

namespace quenzo {
namespace {

constexpr std::string_view kSplice = "$...";

bool IsNameCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}
bool StartsName(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

struct Placeholder {
  std::string_view expression;  // Empty if the dollar sign is only text.
  size_t length = 1;
};

Placeholder ScanBracketed(std::string_view text, const ContentNode& place) {
  const char open = text[1];
  const char close = open == '(' ? ')' : '}';
  int depth = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    // Depth becomes 1 at the opening bracket, and only that kind of bracket is counted. In
    // "$(max(a, 2)) m" it rises to 2 and falls to 0 at index 11, giving the expression "max(a, 2)"
    // and a length of 12.
    depth += (text[i] == open) - (text[i] == close);
    if (depth == 0) return {text.substr(2, i - 2), i + 1};
  }
  place.Fail(fmt::format("'{}' is not closed", text));
}

// `text` begins with a dollar sign. A bare name has no members, so that "$screen.Close" keeps its dot.
Placeholder ScanPlaceholder(std::string_view text, const ContentNode& place) {
  if (text.size() < 2) return {};
  // Two dollars make one: the expression stays empty and both characters are consumed, so "$$5"
  // becomes "$5".
  if (text[1] == '$') return {.length = 2};
  if (text[1] == '(' || text[1] == '{') return ScanBracketed(text, place);
  if (!StartsName(text[1])) return {};
  size_t end = 1;
  while (end < text.size() && IsNameCharacter(text[end])) {
    ++end;
  }
  return {text.substr(1, end - 1), end};
}

ContentNode ExpandScalar(const ContentNode& node, const TemplateScope& scope) {
  std::string_view rest = node.Text();
  std::string result;
  for (size_t at = rest.find('$'); at != std::string_view::npos; at = rest.find('$')) {
    const Placeholder placeholder = ScanPlaceholder(rest.substr(at), node);
    result += rest.substr(0, at);
    rest.remove_prefix(at + placeholder.length);
    if (placeholder.expression.empty()) {
      result += '$';
      continue;
    }
    const ContentNode value = EvaluateExpression(placeholder.expression, scope, node);
    // A placeholder that fills the whole text answers its value as it is, so a list, map or null
    // keeps its shape. Within other text it is joined as text: "gun_$i" with i at 2 gives "gun_2",
    // and null adds nothing.
    if (placeholder.length == node.Text().size()) return value;
    if (value) result += value.Text();
  }
  return ContentNode::MakeScalar(result + std::string(rest), node, node.IsQuoted());
}

bool PassesCondition(const ContentNode& node, const TemplateScope& scope) {
  if (!node.IsMap() || !node.Has("$if")) return true;
  // A condition with placeholders is filled in first and the result tested; without them its text
  // is itself an expression, such as "level > 2".
  const ContentNode& condition = node["$if"];
  return IsTruthy(condition.HasPlaceholders() ? ExpandTemplate(condition, scope)
                                              : EvaluateExpression(condition.Text(), scope, condition));
}

void ExpandItem(const ContentNode& item, const TemplateScope& scope, ContentNode::List& items);

void ExpandLoop(const ContentNode& loop, const TemplateScope& scope, ContentNode::List& items) {
  const bool overRows = loop.Has("$each");
  const ContentNode::List rows = TableRows(ExpandTemplate(loop["$each"], scope));
  const int count = overRows ? static_cast<int>(rows.size()) : ExpandTemplate(loop["$repeat"], scope).As<int>();
  const std::string variable = loop.Get("$as", overRows ? "item" : "i");
  // The loop keys must go, or ExpandItem would take the body for the same loop again, without end.
  // A `$if` stays and is tested in each round, where it can use the row.
  const ContentNode body = loop.Without("$each").Without("$repeat").Without("$as");
  for (int i = 0; i < count; ++i) {
    const ContentNode index = ContentNode::MakeScalar(std::to_string(i), loop);
    ContentNode::Map names{{variable, overRows ? rows[i] : index}};
    // Find takes the first match, so with `$as: i` the row hides the index.
    if (overRows) names.emplace_back("i", index);
    ExpandItem(body, {ContentNode::MakeMap(std::move(names)), &scope}, items);
  }
}

void Append(const ContentNode& list, ContentNode::List& items) {
  items.insert(items.end(), list.Items().begin(), list.Items().end());
}

void ExpandItem(const ContentNode& item, const TemplateScope& scope, ContentNode::List& items) {
  if (item.IsScalar() && item.Text().starts_with(kSplice)) {
    Append(EvaluateExpression(item.Text().substr(kSplice.size()), scope, item), items);
  } else if (item.IsMap() && (item.Has("$each") || item.Has("$repeat"))) {
    ExpandLoop(item, scope, items);
  } else if (!PassesCondition(item, scope)) {
    return;
  } else if (item.IsMap() && item.Has("$items")) {
    // With `$items` one `$if` can guard several items, which join the surrounding list instead of
    // nesting in it.
    Append(ExpandTemplate(item["$items"], scope), items);
  } else {
    items.push_back(ExpandTemplate(item, scope));
  }
}

ContentNode ExpandMap(const ContentNode& node, const TemplateScope& scope) {
  ContentNode::Map entries;
  for (const auto& [key, value] : node.Entries()) {
    // A value whose own `$if` fails takes its key with it. The `$if` of this map is not tested
    // here: ExpandItem and the enclosing ExpandMap do that before they expand it.
    if (key == "$if" || key == "$merge" || !PassesCondition(value, scope)) continue;
    const ContentNode name = ExpandTemplate(ContentNode::MakeScalar(key, value), scope);
    const ContentNode expanded = ExpandTemplate(value, scope);
    // A parameter left unset takes its key with it.
    if (name && (expanded || !value)) entries.emplace_back(name.Text(), expanded);
  }
  const ContentNode map = ContentNode::MakeMap(std::move(entries), node);
  const ContentNode merged = ExpandTemplate(node["$merge"], scope);
  // MergeContent would let a null replace the whole map, hence the test.
  return merged ? MergeContent(map, merged) : map;
}

ContentNode NameColumns(const ContentNode& row, const ContentNode& columns) {
  if (!row.IsList()) return row;
  ContentNode::Map cells;
  ContentNode extra;
  for (const ContentNode& cell : row.Items()) {
    const bool isLast = &cell == &row.Items().back();
    // A map at the end, after all columns are filled, adds keys of its own: with the columns
    // [name, cost], the row [axe, 5, {rare: true}] gains `rare`. A shorter row just lacks the last
    // columns.
    if (cell.IsMap() && isLast && cells.size() >= columns.Items().size()) {
      extra = cell;
    } else {
      if (cells.size() >= columns.Items().size()) row.Fail("the row has more cells than the table has columns");
      cells.emplace_back(columns.Items()[cells.size()].Text(), cell);
    }
  }
  const ContentNode named = ContentNode::MakeMap(std::move(cells), row);
  return extra ? MergeContent(named, extra) : named;
}

}  // namespace

const ContentNode* TemplateScope::Find(std::string_view name) const {
  // Inner names hide outer ones. The pointer leads into the scope's own map, so it must not be
  // kept longer than the scope.
  for (const auto& [key, value] : values.Entries()) {
    if (key == name) return &value;
  }
  return outer ? outer->Find(name) : nullptr;
}

ContentNode ExpandTemplate(const ContentNode& node, const TemplateScope& scope) {
  if (!node.HasPlaceholders()) return node;
  if (node.IsScalar()) return ExpandScalar(node, scope);
  if (node.IsMap()) return ExpandMap(node, scope);
  ContentNode::List items;
  for (const ContentNode& item : node.Items()) {
    ExpandItem(item, scope, items);
  }
  return ContentNode::MakeList(std::move(items), node);
}

bool IsTruthy(const ContentNode& node) {
  if (node.IsScalar()) return !node.Text().empty() && node.Text() != "false" && node.Text() != "0";
  return node.IsMap() ? !node.Entries().empty() : !node.Items().empty();
}

ContentNode::List TableRows(const ContentNode& table) {
  if (table.IsScalar()) {
    const std::string& name = table.Text();
    // "tables/guns.yaml:rifles" splits at index 16 into the file and a key in it. What is found
    // there goes through TableRows again, so it may be a list, a map or the name of a further
    // table.
    const size_t colon = name.find(':');
    if (!ContentFiles::Find(name.substr(0, colon))) table.Fail(fmt::format("there is no table '{}'", name));
    const ContentNode file = ContentFiles::Load(name.substr(0, colon));
    return TableRows(colon == std::string::npos ? file : file.Require(name.substr(colon + 1)));
  }
  if (!table.IsMap()) return table.Items();

  ContentNode::List rows;
  if (table.Has("columns")) {
    for (const ContentNode& row : table["rows"].Items()) {
      rows.push_back(NameColumns(row, table["columns"]));
    }
    return rows;
  }
  for (const auto& [key, row] : table.Entries()) {
    rows.push_back(row.With("key", ContentNode::MakeScalar(key, row)));
  }
  return rows;
}

ContentNode MergeContent(const ContentNode& base, const ContentNode& over) {
  if (!base.IsMap() || !over.IsMap()) return over;
  ContentNode merged = ContentNode::MakeMap(base.Entries(), over);
  for (const auto& [key, value] : over.Entries()) {
    if (key.ends_with('+')) {
      const std::string list = key.substr(0, key.size() - 1);
      // With `tags: [a]` in the base, `tags+: [b]` gives `tags: [a, b]`, stored under the name
      // without the plus. If the base lacks the list, it starts empty.
      ContentNode::List items = merged[list].Items();
      Append(value, items);
      merged = merged.With(list, ContentNode::MakeList(std::move(items), value));
    } else {
      merged = merged.With(key, MergeContent(merged[key], value));
    }
  }
  return merged;
}

}  // namespace quenzo
