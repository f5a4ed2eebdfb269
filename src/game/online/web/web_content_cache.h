#pragma once

#include <string>

namespace quenzo {

// Says where in the profile a downloaded file is kept.
class WebContentCache {
 public:
  static WebContentCache& get_Instance();

  // Empty when it could not be made.
  const std::string& get_Directory() const { return directory; }

  // The file for an address; its host and query take no part. Empty, meaning "do not cache", for a malformed address
  // and for one that would lead out of the folder.
  std::string MakeKey(const std::string& url) const;

 private:
  WebContentCache();

  std::string directory;
};

}  // namespace quenzo
