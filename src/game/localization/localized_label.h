#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// One text shown by all the labels at and below this object, such as a caption and its shadow. A single label needs
// only its own `term`.
class LocalizedLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<LocalizedLabel>& schema);

  // Finished text, shown as it is.
  void SetText(const std::string& text);
  // A term, which follows the language. Anything that is no term shows as it is.
  void SetKey(const std::string& term);

 private:
  void Awake() override;
  const std::vector<Ref<UILabel>>& Labels();

  std::string key;
  std::vector<Ref<UILabel>> labels;
};

}  // namespace quenzo
