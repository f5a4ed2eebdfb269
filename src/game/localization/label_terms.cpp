// Makes `UILabel: {term: ...}` show the localizer's texts, and has the content check look for missing terms.
#include "engine/scene/content_check.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

std::vector<std::string> FindMissingTerms(const Ref<GameObject>& root) {
  std::vector<std::string> complaints;
  for (const Ref<UILabel>& label : root->GetComponentsInChildren<UILabel>(/*includeInactive=*/true)) {
    if (label->term().empty() || Localizer::HasTerm(label->term())) continue;
    complaints.push_back(fmt::format("{}: there is no term '{}'", label->Path(), label->term()));
  }
  return complaints;
}

const ContentCheck::Rule kTermsExist(&FindMissingTerms);
[[maybe_unused]] const bool kTranslatorIsSet = (UILabel::SetTranslator(&Localizer::Get), true);

}  // namespace
}  // namespace quenzo
