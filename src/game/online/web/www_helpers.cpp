/*
 * Turns a request into trimmed text, or into a reason for the log when there is none. Both methods
 * test for a request that was never started before they ask it anything else.
 */
#include "game/online/web/www_helpers.h"

#include "engine/base/errors.h"

namespace quenzo {
namespace {

// Unicode's white space, with the zero-width space and the byte-order mark.
constexpr std::string_view kBlanks[] = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u0085", "\u00a0", "\u1680",
    "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
    "\u2009", "\u200a", "\u200b", "\u2028", "\u2029", "\u3000", "\ufeff",
};

std::string_view TrimBlanks(std::string_view text) {
  // Repeats until a pass removes nothing, since one blank can hide another that stands earlier in
  // the table. For " \tA" the first pass takes the space, the second the tab, and the third ends
  // the loop.
  for (size_t before = 0; before != text.size();) {
    before = text.size();
    for (const std::string_view blank : kBlanks) {
      if (text.starts_with(blank)) text.remove_prefix(blank.size());
      if (text.ends_with(blank)) text.remove_suffix(blank.size());
    }
  }
  return text;
}

}  // namespace

std::string WwwHelpers::GetResponseText(const WWW& request) {
  if (!request) return {};
  if (!request.isDone()) throw InvalidOperation("the request has not finished");
  if (!request.error().empty()) return {};
  return std::string(TrimBlanks(request.text()));
}

std::string WwwHelpers::DescribeFailure(const WWW& request) {
  if (!request) return "not requested inside a match room";
  return request.error().empty() ? "the reply is empty" : request.error();
}

}  // namespace quenzo
