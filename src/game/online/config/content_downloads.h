#pragma once

#include <string>

#include "engine/base/json.h"
#include "engine/base/task.h"
#include "engine/scene/routine.h"

namespace quenzo {

// The game's own promotional popup, as one variant sees it.
struct ContentEntry {
  static constexpr int kNoLimit = -1;

  bool get_Enabled() const { return enabled; }
  const std::string& get_ImageUrl() const { return imageUrl; }
  const std::string& get_LinkUrl() const { return linkUrl; }
  // Shown however often it has been before.
  bool get_Unlimited() const { return unlimited; }
  int get_MinLevel() const { return minLevel; }
  int get_MaxLevel() const { return maxLevel; }
  // The popup wears its badge.
  bool get_PopupOption() const { return popupOption; }
  // Why the look-up failed; empty for a good entry.
  const std::string& get_Error() const { return error; }

  bool enabled = false;
  std::string imageUrl;
  std::string linkUrl;
  std::string message;
  bool unlimited = false;
  int minLevel = kNoLimit;
  int maxLevel = kNoLimit;
  bool popupOption = false;
  std::string error;
};

// Keeps the content document, which describes that popup for each variant.
class ContentDownloads {
 public:
  static ContentDownloads* get_Instance();

  Routine StartAutoRefresh(AnyTask ready);
  // What is no JSON object empties the document.
  void Install(const std::string& text);

  // Whatever the variant's entry lacks comes from the defaults.
  ContentEntry ReadEntry(const std::string& variant) const;

 private:
  Routine Download();

  JsonValue data = JsonObject();
};

}  // namespace quenzo
