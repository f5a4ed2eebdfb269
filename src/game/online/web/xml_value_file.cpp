/*
 * Holds the dictionary as a pugixml document in memory, where each item element has a key and a
 * value child. Lookups read that document alone, and each change to it ends in `Save`, which
 * writes the whole file.
 */
#include "game/online/web/xml_value_file.h"

#include <pugixml.hpp>
#include <sstream>

#include "engine/base/files.h"
#include "engine/device/application.h"

namespace quenzo {
namespace {

constexpr char kFileName[] = "values.xml";
constexpr char kRootElement[] = "values";
constexpr char kItemElement[] = "item";
constexpr char kKeyElement[] = "key";
constexpr char kValueElement[] = "value";

// Values come back exactly as they were set, white space and line ends included.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_ws_pcdata_single;

// Walks the items in order and returns the first match. The null node for an unknown key needs no
// test by callers, since pugixml accepts it in `child` and `remove_child`.
pugi::xml_node FindEntry(const pugi::xml_document& document, const std::string& key) {
  for (const pugi::xml_node entry : document.document_element().children(kItemElement)) {
    const pugi::xml_node keyElement = entry.child(kKeyElement);
    if (keyElement && key == keyElement.text().get()) return entry;
  }
  return {};
}

}  // namespace

XmlValueFile::XmlValueFile() : document(std::make_unique<pugi::xml_document>()) {
  // A missing file fails to load as well, so the first start also takes the path below and creates
  // it.
  if (document->load_file(FilePath().c_str(), kParseOptions)) return;
  document->reset();
  document->append_child(kRootElement);
  Save();
}

XmlValueFile::~XmlValueFile() = default;

std::string XmlValueFile::FilePath() {
  return std::filesystem::path(Application::persistentDataPath()) / kFileName;
}

void XmlValueFile::Set(const std::string& key, const std::string& value) {
  pugi::xml_node root = document->document_element();
  // Removing the old entry first keeps keys unique. It also moves a changed key to the end: A, B
  // becomes B, A after setting A.
  root.remove_child(FindEntry(*document, key));
  pugi::xml_node entry = root.append_child(kItemElement);
  entry.append_child(kKeyElement).text().set(key.c_str());
  entry.append_child(kValueElement).text().set(value.c_str());
  Save();
}

bool XmlValueFile::Remove(const std::string& key) {
  // An unknown key returns here, and the file is not rewritten.
  if (!document->document_element().remove_child(FindEntry(*document, key))) return false;
  Save();
  return true;
}

std::optional<std::string> XmlValueFile::TryGetValue(const std::string& key) const {
  const pugi::xml_node value = FindEntry(*document, key).child(kValueElement);
  // Covers an unknown key as well as an item without a value element. An empty value element
  // yields an empty text instead.
  if (!value) return std::nullopt;
  return value.text().get();
}

void XmlValueFile::Clear() {
  document->document_element().remove_children();
  Save();
}

int XmlValueFile::get_Count() const {
  int count = 0;
  for (const pugi::xml_node child : document->document_element().children()) {
    // The parse options can keep white space as a text node when it is all the root contains, and
    // that is no entry.
    if (child.type() == pugi::node_element) ++count;
  }
  return count;
}

void XmlValueFile::Save() const {
  std::ostringstream text;
  // Composed in memory first, so the file is touched only when the text is complete.
  document->save(text);
  Files::WriteAtomically(FilePath(), text.str());
}

}  // namespace quenzo
