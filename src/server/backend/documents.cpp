/*
 * Finds a published document by name, turns YAML sources into JSON or pictures, and gives each
 * document a marker taken from its hash. The public readers all go through Locate, which tries the
 * texts put from code, then the folders, then a more general name. Only those texts and the drawn
 * pictures are shared between threads; the mutex guards both, and is not held while files are read
 * or pictures drawn.
 */
#include "server/backend/documents.h"

#include "engine/base/content_node.h"
#include "engine/base/crypto.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "protocol/backend/configuration.h"
#include "server/backend/pictures.h"

namespace quenzo::server {
namespace {

namespace fs = std::filesystem;

// In hexadecimal digits, so a marker keeps the first 8 bytes of the SHA-256 digest.
constexpr std::size_t kMarkerLength = 16;
constexpr std::size_t kLongestName = 200;

bool IsFile(const fs::path& path) {
  // With an error code to fill, a path that cannot be examined counts as no file instead of
  // throwing.
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

// A build, or those who have paid, get the common document unless there is one for them.
std::optional<std::string> MoreGeneralName(std::string_view name) {
  using namespace protocol::documents;
  // One step is taken at a time: a name with both a build folder and the payer suffix loses the
  // folder first, and the suffix when Locate comes back with the shorter name.
  for (const std::string_view folder : kBuildFolders) {
    if (name.starts_with(folder)) return std::string(name.substr(folder.size()));
  }
  if (name.ends_with(kPayerSuffix)) return Text::Replace(name, kPayerSuffix, kSuffix);
  return std::nullopt;
}

std::string MarkerOf(std::string_view contents) {
  return Hex::Encode(Crypto::Sha256(contents)).substr(0, kMarkerLength);
}

}  // namespace

void Documents::Put(std::string name, std::string contents) {
  const std::lock_guard lock(mutex_);
  replaced_[std::move(name)] = std::move(contents);
}

std::optional<Documents::Found> Documents::ReadFrom(const fs::path& folder, std::string_view name) const {
  fs::path file = Files::Inside(folder, name);
  if (IsFile(file)) return Found{Files::ReadText(file), std::nullopt};
  // The extension is replaced in `file` itself, so Draw receives the recipe's path. When there is
  // no recipe, the extension is ".yaml" by the next line, which then answers nothing.
  if (file.extension() == ".png" && IsFile(file.replace_extension(".yaml"))) return Draw(file);
  if (file.extension() != ".json" || !IsFile(file.replace_extension(".yaml"))) return std::nullopt;
  return Found{ContentNode::ParseFile(file).ToJson().ToString(), std::nullopt};
}

// A ".yaml" beside the name may be another document's (news.yaml for news.json), in which case there is no picture.
std::optional<Documents::Found> Documents::Draw(const fs::path& recipe) const {
  std::error_code ignored;
  const fs::file_time_type written = fs::last_write_time(recipe, ignored);
  const std::uintmax_t size = fs::file_size(recipe, ignored);
  {
    const std::lock_guard lock(mutex_);
    const auto found = drawings_.find(recipe);
    // Both must match, so an edit that keeps the size is noticed by its time, and one that keeps
    // the time by its size.
    if (found != drawings_.end() && found->second.written == written && found->second.size == size) {
      return found->second.png;
    }
  }
  // The time and size were taken before the recipe is parsed: if it is edited meanwhile, the next
  // request sees a difference and draws again. Two threads may draw the same recipe at once, and
  // the later result stays.
  Drawing drawing{written, size, std::nullopt};
  try {
    std::string png = BytesToText(DrawPicture(ContentNode::ParseFile(recipe).ToJson()));
    std::string marker = MarkerOf(png);
    drawing.png = Found{std::move(png), std::move(marker)};
  } catch (const Error& error) {
    // The failure is kept like a picture, so a broken recipe is neither parsed nor warned about
    // again until it changes.
    Log::Warning("{} is no picture: {}", recipe.string(), error.what());
  }
  const std::lock_guard lock(mutex_);
  return drawings_.insert_or_assign(recipe, std::move(drawing)).first->second.png;
}

std::optional<Documents::Found> Documents::Locate(std::string_view name) const {
  {
    // Released before going on, since Draw and the call for the more general name take the same
    // mutex, which one thread may not lock twice.
    const std::lock_guard lock(mutex_);
    if (replaced_.contains(name)) return Found{At(replaced_, name), std::nullopt};
  }
  if (name.size() > kLongestName || !Files::StaysInside(name)) return std::nullopt;
  if (auto found = ReadFrom(operatorFolder_, name)) return found;
  const std::vector<fs::path>& roots = ContentFiles::Roots();
  // From the last root to the first, so a later root's document hides an earlier one's.
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
    if (auto found = ReadFrom(*root / "server", name)) return found;
  }
  // Reached only when the exact name is nowhere, so a build's own document in a content root wins
  // over the common one in the operator's folder.
  const std::optional<std::string> general = MoreGeneralName(name);
  return general ? Locate(*general) : std::nullopt;
}

std::optional<std::string> Documents::Find(std::string_view name) const {
  std::optional<Found> found = Locate(name);
  if (!found) return std::nullopt;
  return std::move(found->contents);
}

JsonValue Documents::ReadJson(std::string_view name) const {
  const std::optional<std::string> text = Find(name);
  if (!text) ThrowMissingKey(name);
  std::optional<JsonValue> json = JsonValue::Parse(*text);
  if (!json) throw FormatError(fmt::format("the document {} is not JSON", name));
  return std::move(*json);
}

// A picture's is kept with it: hashing every picture that a manifest names, at every request, was most of its cost.
std::optional<std::string> Documents::Marker(std::string_view name) const {
  std::optional<Found> found = Locate(name);
  if (!found) return std::nullopt;
  return found->marker ? std::move(*found->marker) : MarkerOf(found->contents);
}

// Contents and marker come from one lookup, so they belong together even if the file is edited
// between two requests.
std::optional<Documents::Marked> Documents::FindMarked(std::string_view name) const {
  std::optional<Found> found = Locate(name);
  if (!found) return std::nullopt;
  // The marker must be worked out before the contents are moved away below.
  std::string marker = found->marker ? std::move(*found->marker) : MarkerOf(found->contents);
  return Marked{std::move(found->contents), std::move(marker)};
}

}  // namespace quenzo::server
