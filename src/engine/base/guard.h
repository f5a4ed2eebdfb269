#pragma once

#include <exception>
#include <string_view>

namespace quenzo {

class Object;

// Logs an exception that escaped from `what`, with the path of `context` if there is one.
void ReportFault(const std::exception& error, const Object* context, std::string_view what);

// Whether a fault of a content file has been reported so. The game cannot go on without its content, so it ends on
// one, with that line as its last word.
bool ContentFaultReported();

// The edge of a callback: runs `action`, and turns an exception into an error line. Answers whether it got through.
template <class Action>
bool Guard(const Object* context, std::string_view what, Action&& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    ReportFault(error, context, what);
    return false;
  }
}

}  // namespace quenzo
