/*
 * Static initialisers make the localizer the source of every label's term and have labels
 * translated again when the language changes. LocalizedLabel then only hands one term or one
 * finished text to its whole group of labels.
 */
#include "game/localization/localized_label.h"

#include "engine/scene/content_check.h"
#include "engine/ui/ui_label.h"
#include "game/localization/localizer.h"

namespace quenzo {
namespace {

// Every label's `term` resolves through the localizer, from before the first scene wakes.
[[maybe_unused]] const bool kLabelsTranslate = [] {
  UILabel::SetTranslator(&Localizer::Get);
  Localizer::LanguageChanged.Add(&UILabel::Retranslate);
  return true;
}();

std::vector<std::string> MissingTerms(const Ref<GameObject>& root) {
  std::vector<std::string> complaints;
  for (const Ref<UILabel>& label : root->GetComponentsInChildren<UILabel>(true)) {
    if (label->term().empty() || Localizer::HasTerm(label->term())) continue;
    complaints.push_back(label->Path() + ": there is no term " + label->term());
  }
  return complaints;
}

const ContentCheck::Rule kTermsExist(&MissingTerms);

}  // namespace

QUENZO_REGISTER(LocalizedLabel);

void LocalizedLabel::Describe(Schema<LocalizedLabel>& schema) {
  schema.Field("key", &LocalizedLabel::key).Field("labels", &LocalizedLabel::labels);
}

void LocalizedLabel::Awake() {
  // With no key in the content, the labels keep the texts they were given there.
  if (!key.empty()) SetKey(key);
}

void LocalizedLabel::SetText(const std::string& text) {
  key.clear();
  for (const Ref<UILabel>& label : Labels()) {
    label->set_text(text);
  }
}

void LocalizedLabel::SetKey(const std::string& term) {
  // An empty term blanks the labels by way of SetText, which also forgets the old key.
  if (term.empty()) return SetText("");
  key = term;
  for (const Ref<UILabel>& label : Labels()) {
    label->set_term(term);
  }
}

const std::vector<Ref<UILabel>>& LocalizedLabel::Labels() {
  // A list from the content wins; otherwise the search runs once, inactive labels included, and
  // its result is kept.
  if (labels.empty()) labels = GetComponentsInChildren<UILabel>(true);
  return labels;
}

}  // namespace quenzo
