#pragma once

#include <string>

#include "engine/base/uri.h"

namespace quenzo {

// A mail for the player to send, as an address for `Application::OpenURL`.
struct MailLink {
  std::string ToUrl() const {
    return "mailto:" + address + "?subject=" + Uri::EscapeDataString(subject) + "&body=" + Uri::EscapeDataString(body);
  }

  std::string address;
  std::string subject;
  std::string body;
};

}  // namespace quenzo
