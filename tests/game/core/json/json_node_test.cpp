/*
 * Checks a lenient JSON tree that keeps its values as text: parsing, writing, placeholders for
 * absent keys, and a binary form carried as Base64. Most checks go from text to tree and back, as
 * the written form shows what was kept.
 */
#include "game/core/json/json_node.h"

#include "engine/base/bytes.h"
#include "engine/base/errors.h"

namespace quenzo {
namespace {

TEST(JsonNode, ParsesLooseText) {
  // Unquoted spaces vanish, so 1 2 becomes "12"; an empty value drops its key, and null is plain
  // text. Either closing bracket ends the innermost container, and of two roots the last one wins.
  const std::pair<const char*, const char*> cases[] = {
      {R"({a:1 2, "b":"", c:null})", R"({"a":"12","c":"null"})"},
      {R"([1, {"k":"x\q\n\u00e9"]})", "[\"1\",{\"k\":\"xq\\né\"}]"},
      {"[1] [2]", R"(["2"])"},
      {R"({" ":[1], " ":2, " ":3})", R"({" ":"2"})"},
  };
  for (const auto& [text, written] : cases) {
    EXPECT_EQ(JsonNode::Parse(text)->ToString(), written) << text;
  }
  EXPECT_TRUE(JsonNode::IsMissing(JsonNode::Parse("12")));
  EXPECT_EQ(JsonNode::Parse("{a:[1]}")->ToString(""), "{\n  \"a\": [\n    \"1\"\n  ]\n}");
  // The last text is nested 100000 deep and must end in an error instead of exhausting the call
  // stack.
  for (const std::string& bad :
       {std::string("]"), std::string("[\"a"), std::string(R"(["\u1"])"), std::string(100000, '[')}) {
    EXPECT_THROW(JsonNode::Parse(bad), FormatError);
  }
}

TEST(JsonNode, PlaceholdersAttachOnWritesAndConversionsOnly) {
  const JsonNodePtr root = JsonNode::Parse("{}");
  // Reading the text leaves the tree untouched, while get_AsInt on an absent key stores a "0"
  // there. That is why "count" appears in the output and "peek" does not.
  EXPECT_EQ(root->Get("peek")->get_Value(), "");
  EXPECT_EQ(root->Get("count")->get_AsInt(), 0);
  const JsonNodePtr placeholder = root->Get("a")->Get("b");
  placeholder->set_AsBool(true);
  // The first write put a real node in the placeholder's place, along with its parent "a", so it
  // can't be written again.
  EXPECT_THROW(placeholder->set_AsInt(1), InvalidOperation);
  EXPECT_EQ(root->ToString(), R"({"count":"0","a":{"b":"true"}})");
}

TEST(JsonNode, TheBinaryFormKeepsEveryText) {
  // The first byte is the type tag. "007" and "True" share tag 3 and stay text, since a number or
  // a bool would not give back the same spelling.
  const std::pair<const char*, int> tags[] = {{"12", 4},   {"1.5", 7},  {"3.14159265358979", 5},
                                              {"true", 6}, {"True", 3}, {"007", 3}};
  for (const auto& [text, tag] : tags) {
    const std::string saved = JsonNode::FromText(text)->SaveToBase64();
    EXPECT_EQ(Base64::Decode(saved).front(), tag) << text;
    EXPECT_EQ(JsonNode::LoadFromBase64(saved)->get_Value(), text);
  }
  // The 300 letters need a length that does not fit in one byte.
  const JsonNodePtr tree = JsonNode::Parse("{a:[1,x],b:" + std::string(300, 'y') + "}");
  Bytes bytes = Base64::Decode(tree->SaveToBase64());
  EXPECT_EQ(JsonNode::LoadFromBase64(Base64::Encode(bytes))->ToString(), tree->ToString());
  bytes.pop_back();
  EXPECT_THROW(JsonNode::LoadFromBase64(Base64::Encode(bytes)), FormatError);
}

TEST(JsonNode, ATreeThatContainsItselfIsRefused) {
  const JsonNodePtr list = JsonNode::Parse("[]");
  list->Append(list);
  EXPECT_THROW(list->ToString(), FormatError);
  EXPECT_THROW(list->SaveToBase64(), FormatError);
  // The list holds a reference to itself; taking it out breaks the cycle so that the node can be
  // freed.
  list->RemoveNode(list);
}

}  // namespace
}  // namespace quenzo
