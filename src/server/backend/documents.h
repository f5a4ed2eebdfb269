// The documents that the back-end publishes, by name ("news.json"). Each is looked for among those put from code, then
// in the operator's folder, then in content/server/. A ".json" document may be written as a ".yaml" file, and a ".png"
// as a ".yaml" recipe (pictures.h). Files are read at each request, so an edit shows without a restart; a picture is
// drawn once for each version of its recipe, and kept with its marker. Any thread may use it.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>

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
  struct Marked {
    std::string contents;
    std::string marker;
  };
  // The document and its marker, found once.
  std::optional<Marked> FindMarked(std::string_view name) const;

  // For this run only.
  void Put(std::string name, std::string contents);

 private:
  // A document's text, and its marker when that is known already.
  struct Found {
    std::string contents;
    std::optional<std::string> marker;
  };
  struct Drawing {
    std::filesystem::file_time_type written;
    std::uintmax_t size = 0;
    std::optional<Found> png;  // Nothing for a recipe that is no picture.
  };

  std::optional<Found> Locate(std::string_view name) const;
  std::optional<Found> ReadFrom(const std::filesystem::path& folder, std::string_view name) const;
  std::optional<Found> Draw(const std::filesystem::path& recipe) const;

  std::filesystem::path operatorFolder_;
  mutable std::mutex mutex_;
  std::map<std::string, std::string, std::less<>> replaced_;
  mutable std::map<std::filesystem::path, Drawing> drawings_;
};

}  // namespace quenzo::server
