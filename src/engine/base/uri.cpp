/*
 * Takes absolute addresses apart and escapes text for use inside them. TryParse checks the scheme,
 * then cuts pieces off the end of what remains: fragment, query, path, and last the authority,
 * which ReadAuthority splits into host and port. Parse does the same but throws instead of
 * answering nullopt. The escaping functions work byte by byte, and the form variants add the '+'
 * for a space on top of them.
 */
#include "engine/base/uri.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/text.h"

namespace quenzo {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsLetterOrDigit(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9');
}
// The cast matters where char is signed: bytes of UTF-8 beyond ASCII would be negative there and
// pass for control characters.
bool IsControl(char c) {
  return static_cast<unsigned char>(c) < ' ';
}
bool IsUnreserved(char c) {
  return IsLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool IsScheme(std::string_view text) {
  const auto allowed = [](char c) { return IsLetterOrDigit(c) || c == '+' || c == '-' || c == '.'; };
  return !text.empty() && IsLetter(text[0]) && std::ranges::all_of(text, allowed);
}

// Removes the separator and what follows it from `text`, and answers the latter.
std::string CutTail(std::string_view& text, char separator) {
  const std::size_t position = text.find(separator);
  if (position == kNone) return "";
  std::string tail(text.substr(position + 1));
  text = text.substr(0, position);
  return tail;
}

// A user name and password before the last '@' are dropped. A final ']' means the last colon
// belongs to an IPv6 host: "[::1]" has no port, "[::1]:80" has port 80.
bool ReadAuthority(std::string_view authority, Uri& uri) {
  if (const std::size_t at = authority.rfind('@'); at != kNone) authority.remove_prefix(at + 1);
  if (const std::size_t colon = authority.rfind(':'); colon != kNone && !authority.ends_with(']')) {
    uri.port = TryParse<std::uint16_t>(authority.substr(colon + 1));
    if (!uri.port) return false;
    authority = authority.substr(0, colon);
  }
  uri.host = Text::ToLower(authority);
  return (!uri.host.empty() || uri.scheme == "file") && uri.host.find_first_of(" \\") == kNone;
}

// "a/b/../c" gives "/a/c", and a ".." with nothing left to remove is dropped. Segments are
// compared unescaped, so "%2e%2e" counts as "..", but are kept escaped. An empty path gives "/".
std::string ResolveDots(std::string_view relativePath) {
  std::vector<std::string> kept;
  for (std::string& segment : Text::Split(relativePath, '/')) {
    const std::string plain = Uri::UnescapeDataString(segment);
    if (plain == ".." && !kept.empty()) kept.pop_back();
    if (plain != ".." && plain != ".") kept.push_back(std::move(segment));
  }
  return "/" + Text::Join(kept, "/");
}

}  // namespace

std::optional<Uri> Uri::TryParse(std::string_view text) {
  const std::string trimmed = Text::Trim(text);
  std::string_view rest = trimmed;
  const std::size_t colon = rest.find(':');
  if (colon == kNone || !IsScheme(rest.substr(0, colon)) || std::ranges::any_of(rest, IsControl)) return std::nullopt;

  Uri uri;
  uri.scheme = Text::ToLower(rest.substr(0, colon));
  rest.remove_prefix(colon + 1);
  uri.fragment = CutTail(rest, '#');
  uri.query = CutTail(rest, '?');
  if (!rest.starts_with("//")) {
    uri.path = rest;
    return uri;
  }
  rest.remove_prefix(2);
  // CutTail also shortens `rest` to the authority, so this must come before ReadAuthority.
  uri.path = ResolveDots(CutTail(rest, '/'));
  return ReadAuthority(rest, uri) ? std::optional(uri) : std::nullopt;
}

Uri Uri::Parse(std::string_view text) {
  if (std::optional<Uri> uri = TryParse(text)) return std::move(*uri);
  throw FormatError(fmt::format("'{}' is not an absolute address", text));
}

std::vector<std::string> Uri::Segments() const {
  std::vector<std::string> segments;
  for (const char character : path) {
    // A new segment starts after each '/', so the segments joined together give the path again.
    if (segments.empty() || segments.back().ends_with('/')) segments.emplace_back();
    segments.back() += character;
  }
  return segments;
}

std::string Uri::EscapeDataString(std::string_view text) {
  std::string escaped;
  for (const char character : text) {
    if (IsUnreserved(character)) {
      escaped += character;
    } else {
      escaped += fmt::format("%{:02X}", static_cast<unsigned char>(character));
    }
  }
  return escaped;
}

// One pass, so decoded text is not decoded again: "%2541" gives "%41".
std::string Uri::UnescapeDataString(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const std::optional<Bytes> byte =
        text[0] == '%' && text.size() >= 3 ? Hex::TryDecode(text.substr(1, 2)) : std::nullopt;
    plain += byte ? static_cast<char>(byte->front()) : text[0];
    text.remove_prefix(byte ? 3 : 1);
  }
  return plain;
}

// A '+' in the text has already become "%2B", so each '+' in the result stands for a space.
std::string Uri::EscapeFormField(std::string_view text) {
  return Text::Replace(EscapeDataString(text), "%20", "+");
}

// The order matters: unescaping first would turn "%2B" into '+' and then into a space.
std::string Uri::UnescapeFormField(std::string_view text) {
  return UnescapeDataString(Text::Replace(text, "+", " "));
}

}  // namespace quenzo
