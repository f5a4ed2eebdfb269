/*
 * Keeps one text in step in three places: the field's own `text`, the keyboard shared by all
 * fields, and the label. The keyboard reports edits to TakeKeyboardText, which validates them,
 * writes the result back to the keyboard and hands it to set_value; UpdateLabel then draws the
 * text, caret and highlight. An edit runs from OnSelectEvent to OnDeselectEvent, and the static
 * `selection` and `keyboard` are set and cleared together there. Being selected in UICamera is a
 * separate state, which set_isSelected brings into line with the edit.
 */
#include "engine/ui/controls/ui_input.h"

#include "engine/base/utf.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_camera.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"

namespace quenzo {
namespace {

// In the label's units. VisiblePart also keeps this much of the label's width free, so that a
// caret after the last character still fits.
constexpr int kCaretWidth = 2;
constexpr float kHighlightAlpha = 0.35f;
// Half of the blink: shown this long, then hidden as long.
constexpr float kBlinkSeconds = 0.5f;
constexpr char32_t kPasswordMask = U'*';

bool IsDigit(char32_t character) {
  return character >= U'0' && character <= U'9';
}

bool IsLatinLetter(char32_t character) {
  return (character >= U'a' && character <= U'z') || (character >= U'A' && character <= U'Z');
}

// The character to add to `text`, or 0.
char32_t Admit(UIInputValidation validation, std::u32string_view text, char32_t added) {
  // A minus counts only as the first character kept, and `text` holds what was kept so far, not
  // what was typed: for Integer, "a-5" becomes "-5" and "1-2" becomes "12".
  const bool inNumber = IsDigit(added) || (added == U'-' && text.empty());
  const bool inWord = IsDigit(added) || IsLatinLetter(added);
  switch (validation) {
    case UIInputValidation::Integer:
      return inNumber ? added : 0;
    case UIInputValidation::Float:
      return inNumber || (added == U'.' && text.find(U'.') == text.npos) ? added : 0;
    case UIInputValidation::Alphanumeric:
      return inWord ? added : 0;
    case UIInputValidation::Username:
      return inWord ? Utf::ToLower(added) : 0;
    default:
      return added;
  }
}

}  // namespace

QUENZO_REGISTER(UIInput);

// The Cloned members belong together: a copy with `initialised` set skips Init, and so must bring
// the default text, term and colour along rather than take them from a label that may show typed
// text.
void UIInput::Describe(Schema<UIInput>& schema) {
  schema.Field("value", &UIInput::text)
      .Field("label", &UIInput::label)
      .Field("onSubmit", &UIInput::onSubmit)
      .Field("onChange", &UIInput::onChange)
      .Field("onSelect", &UIInput::onSelect)
      .Field("onDeselect", &UIInput::onDeselect)
      .Field("activeTextColor", &UIInput::activeTextColor)
      .Field("inputType", &UIInput::inputType)
      .Field("validation", &UIInput::validation)
      .Field("keyboardType", &UIInput::keyboardType)
      .Field("characterLimit", &UIInput::characterLimit)
      .Field("multiline", &UIInput::multiline)
      .Field("hideInput", &UIInput::hideInput)
      .Cloned(&UIInput::placeholder)
      .Cloned(&UIInput::placeholderTerm)
      .Cloned(&UIInput::defaultColor)
      .Cloned(&UIInput::initialised)
      .Method("Submit", &UIInput::Submit)
      .Method("RemoveFocus", &UIInput::RemoveFocus);
}

// Must run before the label's text is first replaced, since that text becomes the default; hence
// UpdateLabel and both default text accessors call it first. The flag is set even when no label is
// found, so the search is not repeated.
void UIInput::Init() {
  if (std::exchange(initialised, true)) return;
  if (!label) label = GetComponentInChildren<UILabel>(true);
  if (!label) return;
  placeholder = label->text();
  placeholderTerm = label->term();
  defaultColor = label->color();
  // What the player types is never markup.
  label->set_supportEncoding(false);
  label->set_multiLine(multiline);
}

void UIInput::Awake() {
  UIHitArea::Of(gameObject());
}

void UIInput::Start() {
  UpdateLabel();
}

std::string UIInput::defaultText() {
  Init();
  return placeholder;
}

void UIInput::set_defaultText(std::string value) {
  Init();
  placeholder = std::move(value);
  // Otherwise UpdateLabel would set the old term on the label after the new text.
  placeholderTerm.clear();
  UpdateLabel();
}

std::string UIInput::Validate(std::string_view candidate) const {
  std::u32string kept;
  for (const char32_t character : Utf::Decode(candidate)) {
    // Counts kept characters, so refused ones use up none of the limit: Integer with a limit of 2
    // turns "a1b2c3" into "12".
    if (characterLimit > 0 && std::ssize(kept) >= characterLimit) break;
    const char32_t admitted = onValidate ? onValidate(kept, character) : Admit(validation, kept, character);
    if (admitted != 0) kept += admitted;
  }
  return Utf::Encode(kept);
}

// The keyboard gets the validated text too, or its next edit would start from the old one. The
// label is redrawn even when the text is the same, as the caret may have moved; only the change
// list depends on a difference.
void UIInput::set_value(std::string_view value) {
  const std::string valid = Validate(value);
  if (isSelected() && keyboard) keyboard->set_text(valid);
  const bool changed = std::exchange(text, valid) != valid;
  UpdateLabel();
  if (changed) onChange.ExecuteAs(current, this);
}

void UIInput::TakeKeyboardText() {
  if (!isSelected() || !keyboard) return;
  const std::string typed = keyboard->text();
  // The caret is remembered by its distance from the end, which refusing a character before it
  // does not alter. In an Integer field, "12a34" with the caret after the "a" has 2 characters
  // behind it; the text becomes "1234" and the caret goes to 4 - 2 = 2.
  const int fromEnd = Utf::Length(typed) - keyboard->caret();
  // Typing into the middle of a full field must not push its end out.
  const bool overflows = characterLimit > 0 && Utf::Length(typed) > characterLimit && fromEnd > 0;
  // With a limit of 5, an "X" typed after the "b" of "abcde" gives 6 characters with 3 behind the
  // caret, so the old text returns and the caret goes back to 2. At the end of the text nothing is
  // behind the caret, and Validate just cuts the excess.
  const std::string valid = overflows ? text : Validate(typed);
  keyboard->set_text(valid);
  // The caret stays where it is when nothing moved it, and so does a selection.
  if (const int at = Utf::Length(valid) - fromEnd; at != keyboard->caret()) keyboard->set_caret(at);
  set_value(valid);
}

void UIInput::Submit() {
  if (isActiveAndEnabled()) onSubmit.ExecuteAs(current, this);
}

void UIInput::set_isSelected(bool selected) {
  const bool holdsSelection = UICamera::selectedObject() == gameObject();
  if (!selected) {
    if (holdsSelection) UICamera::set_selectedObject(nullptr);
  } else if (!holdsSelection) {
    UICamera::set_selectedObject(gameObject());
  } else if (!isSelected()) {
    // The object can be the selected one while no edit runs. Selecting it again would then change
    // nothing in UICamera, so the edit is begun directly.
    OnSelect(true);
  }
}

void UIInput::OnSelect(bool selected) {
  if (selected) {
    OnSelectEvent();
  } else {
    OnDeselectEvent();
  }
}

void UIInput::OnSelectEvent() {
  if (!isActiveAndEnabled() || (isSelected() && keyboard)) return;
  // Has to come before the new keyboard opens: ending the other field's edit resets the shared
  // `keyboard`.
  if (selection) selection->OnDeselectEvent();
  selection = this;
  keyboard = TouchScreenKeyboard::Open(text, keyboardType, multiline);
  keyboard->secure = inputType == UIInputType::Password;
  keyboard->onEdited = [self = Ref<UIInput>(this)] {
    if (self) self->TakeKeyboardText();
  };
  UpdateLabel();
  onSelect.ExecuteAs(current, this);
}

void UIInput::OnDeselectEvent() {
  if (!isSelected()) return;
  // Both are cleared before UpdateLabel, which then sees no edit, removes the caret and highlight
  // and brings back the default text if the field is empty.
  selection = nullptr;
  keyboard.reset();
  UpdateLabel();
  onDeselect.ExecuteAs(current, this);
}

// OnDeselectEvent asks only whether the field is being edited, not whether it is enabled, so it
// still works here.
void UIInput::OnDisable() {
  OnDeselectEvent();
  set_isSelected(false);
}

void UIInput::OnPress(bool isDown) {
  const UITouch* touch = UICamera::currentTouch();
  if (!isDown || touch == nullptr) return;
  set_isSelected(true);
  // Selecting may not have begun an edit, as OnSelectEvent refuses a disabled field.
  if (!isSelected() || !keyboard || !label) return;
  const int index = label->GetCharacterIndexAtPosition(touch->PointIn(label->gameObject()));
  // The label knows only the part it shows, so its index is counted on from `firstVisible`: index
  // 2 in a text that starts at character 3 is character 5.
  keyboard->set_caret(static_cast<int>(firstVisible) + index);
  UpdateLabel();
}

void UIInput::Update() {
  if (!isSelected() || !keyboard) return;
  // Counted from the last PlaceCaret, so the caret stays lit while typing: 0.3 s later it shows,
  // at 0.7 s it is hidden, at 1.2 s it shows again.
  if (caret) caret->set_enabled(std::fmod(Time::unscaledTime() - caretMovedAt, 2 * kBlinkSeconds) < kBlinkSeconds);
  if (!keyboard->done()) return;

  // The edit ends first, so that a submit handler may begin another.
  const bool submitted = !keyboard->wasCanceled();
  // Drops the keyboard, which is why `submitted` is read above. If a deselect handler disables the
  // field, Submit does nothing.
  OnDeselectEvent();
  set_isSelected(false);
  if (submitted) Submit();
}

std::u32string UIInput::ShownCharacters() const {
  std::u32string characters = Utf::Decode(text);
  // One mask per character keeps the length, so caret positions hold for the masked text as well.
  if (inputType == UIInputType::Password) std::ranges::fill(characters, kPasswordMask);
  return characters;
}

// A single line that is too long for its label slides along, to keep the caret in view.
std::u32string UIInput::VisiblePart(const std::u32string& characters, size_t caretIndex) {
  const auto fits = [&](size_t from, size_t to) {
    const std::string part = Utf::Encode(characters.substr(from, to - from));
    return label->MeasureWidth(part) <= static_cast<float>(label->width() - kCaretWidth);
  };
  if (multiline || label->overflowMethod() == UIOverflow::ResizeFreely) return characters;

  firstVisible = std::min(firstVisible, caretIndex);
  // After a deletion, slides back as long as the whole rest still fits, so that no gap is left on
  // the right.
  while (firstVisible > 0 && fits(firstVisible - 1, characters.size())) {
    --firstVisible;
  }
  // Slides on until the text up to the caret fits. If 5 equal characters fit and the caret is at
  // the end of 8, `firstVisible` goes from 0 to 3 and characters 3 to 7 show. Moving the caret to
  // 1 then sets it to 1, and characters 1 to 5 show.
  while (firstVisible < caretIndex && !fits(firstVisible, caretIndex)) {
    ++firstVisible;
  }
  size_t end = caretIndex;
  while (end < characters.size() && fits(firstVisible, end + 1)) {
    ++end;
  }
  return characters.substr(firstVisible, end - firstVisible);
}

void UIInput::UpdateLabel() {
  Init();
  if (!label) return;
  const bool editing = isSelected() && keyboard;
  if (!editing && caret) Destroy(std::exchange(caret, nullptr)->gameObject());
  // `editing` is tested first because `keyboard` may be null without it.
  if (highlight && !(editing && keyboard->allSelected())) Destroy(std::exchange(highlight, nullptr)->gameObject());
  if (text.empty() && !editing) {
    label->set_color(defaultColor);
    label->set_text(placeholder);
    if (!placeholderTerm.empty()) label->set_term(placeholderTerm);
    return;
  }

  const std::u32string characters = ShownCharacters();
  // Outside an edit the caret counts as 0, which slides a long text back to its start.
  const size_t caretIndex = editing ? std::min<size_t>(keyboard->caret(), characters.size()) : 0;
  // Comes before PlaceCaret and HighlightAll, which copy the label's colour.
  label->set_color(activeTextColor.value.value_or(Color::white));
  const std::u32string visible = VisiblePart(characters, caretIndex);
  label->set_text(Utf::Encode(visible));
  // Needs the new text in the label, since CaretRect measures it, and `firstVisible` as
  // VisiblePart has just left it.
  if (editing) PlaceCaret(static_cast<int>(caretIndex - firstVisible));
  if (editing && keyboard->allSelected()) HighlightAll(static_cast<int>(visible.size()));
}

// A band over the whole text that Ctrl+A selected, in the text's colour and thin enough to read the text through.
void UIInput::HighlightAll(int shownLength) {
  if (!highlight) {
    highlight = GameObject::Create("Selection", label->transform())->AddComponent<UITexture>();
    highlight->set_mainTexture(Texture2D::whiteTexture());
  }
  const Rect start = label->CaretRect(0);
  const Rect end = label->CaretRect(shownLength);
  // Takes the lower bottom and the higher top of the two caret places, so that a text of several
  // lines is covered in height.
  const Rect band = Rect::MinMaxRect(start.xMin(), std::min(start.yMin(), end.yMin()), end.xMax(),
                                     std::max(start.yMax(), end.yMax()));
  highlight->SetDimensions(std::max(Mathf::RoundToInt(band.width), kCaretWidth), Mathf::RoundToInt(band.height));
  // The band is a child of the label, so a point in the label's space serves as its local
  // position.
  highlight->transform()->set_localPosition(band.center());
  highlight->set_depth(label->depth() + 1);
  Color tint = label->color();
  tint.a = kHighlightAlpha;
  highlight->set_color(tint);
}

void UIInput::PlaceCaret(int index) {
  if (!caret) {
    caret = GameObject::Create("Caret", label->transform())->AddComponent<UITexture>();
    caret->set_mainTexture(Texture2D::whiteTexture());
  }
  const Rect place = label->CaretRect(index);
  caret->SetDimensions(kCaretWidth, Mathf::RoundToInt(place.height));
  caret->transform()->set_localPosition(place.center());
  caret->set_color(label->color());
  caretMovedAt = Time::unscaledTime();
}

}  // namespace quenzo
