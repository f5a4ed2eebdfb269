#pragma once

#include <string_view>

#include "engine/base/content_node.h"

// Parameters, expressions and loops in content documents. README.md here gives the notation.

namespace quenzo {

// The names that a template can use: a map of values, inside an optional outer scope.
struct TemplateScope {
  ContentNode values;
  const TemplateScope* outer = nullptr;

  // Null if no scope has the name.
  const ContentNode* Find(std::string_view name) const;
};

ContentNode ExpandTemplate(const ContentNode& node, const TemplateScope& scope);

// The value of an expression such as "width / 2 - 10" or "kind == 'rifle' ? 3 : 1". Faults are reported at `place`.
ContentNode EvaluateExpression(std::string_view expression, const TemplateScope& scope, const ContentNode& place);

// False for null, false, 0, the empty text and empty lists and maps.
bool IsTruthy(const ContentNode& node);

// The rows that a family or an `$each` names: written in place, or as "tables/file.yaml" or "tables/file.yaml:key".
// A map of rows gives each its key as `key`, and `{columns: [...], rows: [[...]]}` gives each its column names.
ContentNode::List TableRows(const ContentNode& table);

// `over` laid on `base`: maps merge key by key, `key+` appends to a list, and anything else replaces.
ContentNode MergeContent(const ContentNode& base, const ContentNode& over);

}  // namespace quenzo
