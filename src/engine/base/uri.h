// An absolute address taken apart, and the escaping used inside addresses and forms.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quenzo {

struct Uri {
  std::string scheme;  // Lower case.
  std::string host;    // Lower case; empty for an address such as "mailto:".
  std::optional<int> port;
  std::string path;  // Still escaped. With a host it starts with '/', and its "." and ".." are resolved.
  std::string query;
  std::string fragment;

  static std::optional<Uri> TryParse(std::string_view text);
  static Uri Parse(std::string_view text);  // Throws FormatError.

  bool IsWeb() const { return (scheme == "http" || scheme == "https") && !host.empty(); }
  // "/a/b" gives "/", "a/" and "b".
  std::vector<std::string> Segments() const;

  // Keeps letters, digits and "-._~"; every other byte becomes %XX.
  static std::string EscapeDataString(std::string_view text);
  // A malformed escape stays as it is.
  static std::string UnescapeDataString(std::string_view text);
  // As above, but a space is '+'.
  static std::string EscapeFormField(std::string_view text);
  static std::string UnescapeFormField(std::string_view text);
};

}  // namespace quenzo
