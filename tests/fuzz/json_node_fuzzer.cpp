// Feeds arbitrary bytes to the node tree's text and binary readers. They may refuse with a FormatError and nothing
// else, and a tree that they accept must survive the binary form.

#include <cstdlib>
#include <sstream>

#include "engine/base/errors.h"
#include "game/core/json/json_node.h"

namespace {

using namespace quenzo;

template <class Reader>
void CheckReader(Reader read) {
  JsonNodePtr tree;
  try {
    tree = read();
  } catch (const FormatError&) {
    return;
  }
  if (tree && JsonNode::LoadFromBase64(tree->SaveToBase64())->ToString() != tree->ToString()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(data, data + size);
  CheckReader([&] { return JsonNode::Parse(bytes); });
  CheckReader([&] {
    std::istringstream stream(bytes);
    return JsonNode::LoadFromStream(stream);
  });
  return 0;
}
