// The documents that the back-end publishes, by name ("news.json"). Each is looked for among those put from code, then
// in the operator's folder, then in content/server/. A ".json" document may be written as a ".yaml" file, and a ".png"
// as a ".yaml" recipe (pictures.h). Files are read at each request, so an edit shows without a restart.
#pragma once

#include <filesystem>
#include <map>

#include "engine/base/json.h"

namespace quenzo::server {

class Documents {
 public:
  explicit Documents(std::filesystem::path operatorFolder) : operatorFolder_(std::move(operatorFolder)) {}

  // Nothing for an unknown name, or one that would leave the folders.
  std::optional<std::string> Find(std::string_view name) const;
  // Throws KeyNotFound or FormatError.
  JsonValue ReadJson(std::string_view name) const;
  // A short text that changes whenever the document does.
  std::optional<std::string> Marker(std::string_view name) const;

  // For this run only.
  void Put(std::string name, std::string contents) { replaced_[std::move(name)] = std::move(contents); }

 private:
  std::filesystem::path operatorFolder_;
  std::map<std::string, std::string, std::less<>> replaced_;
};

}  // namespace quenzo::server
