/*
 * Describes the fields of skins and styles to the schema, loads a skin by reading a document
 * through it, and answers which state a control shows and how large it is for a text.
 */
#include "engine/ui/immediate/gui_style.h"

#include "engine/render/texture_2d.h"
#include "engine/ui/text/text_layout.h"

namespace quenzo {
namespace {

Ref<Object> LoadSkin(const ContentNode& document) {
  const Ref<GUISkin> skin = Create<GUISkin>();
  // The fields that a style declares with defaults have them before the document is read, as the
  // skin is created first.
  ReadRecord(TypeOf<GUISkin>(), skin.Get(), document, {});
  return skin;
}

const ResourceKind kSkinKind = ResourceKind::Of<GUISkin>("guiskin", &LoadSkin);

}  // namespace

void GUIStyleState::Describe(Schema<GUIStyleState>& schema) {
  schema.Field("background", &GUIStyleState::background)
      .Field("sprite", &GUIStyleState::sprite)
      .Field("textColor", &GUIStyleState::textColor);
}

void GUIStyle::Describe(Schema<GUIStyle>& schema) {
  schema.Field("normal", &GUIStyle::normal)
      .Field("active", &GUIStyle::active)
      .Field("onNormal", &GUIStyle::onNormal)
      .Field("font", &GUIStyle::font)
      .Field("fontSize", &GUIStyle::fontSize)
      .Field("alignment", &GUIStyle::alignment)
      .Field("padding", &GUIStyle::padding)
      .Field("fixedWidth", &GUIStyle::fixedWidth)
      .Field("fixedHeight", &GUIStyle::fixedHeight);
}

const GUIStyleState& GUIStyle::StateFor(bool isOn, bool isPressed) const {
  // Pressed goes before switched on. Without an active picture, a pressed toggle that is on still
  // shows onNormal. A text colour alone is not a picture, so a state with nothing else is passed
  // over.
  if (isPressed && active.HasPicture()) return active;
  return isOn && onNormal.HasPicture() ? onNormal : normal;
}

Vector2 GUIStyle::CalcSize(std::string_view text, float width) const {
  // The text gets the width less the padding on both sides: 100 with a padding of 10 leaves 80.
  // The lower bound keeps a width of 0 from turning negative.
  const TextLayout layout = TextLayout::Make({.text = text,
                                              .face = &Font::FaceOf(font),
                                              .fontSize = static_cast<float>(fontSize),
                                              .room = {std::max(0.0f, width - 2 * padding.x), 0}});
  const Vector2 size = layout.size + padding * 2;
  // A fixed size is the whole size, with no padding added.
  return {fixedWidth > 0 ? fixedWidth : size.x, fixedHeight > 0 ? fixedHeight : size.y};
}

void GUISkin::Describe(Schema<GUISkin>& schema) {
  schema.Field("label", &GUISkin::label)
      .Field("box", &GUISkin::box)
      .Field("button", &GUISkin::button)
      .Field("toggle", &GUISkin::toggle)
      .Field("horizontalSlider", &GUISkin::horizontalSlider)
      .Field("horizontalSliderThumb", &GUISkin::horizontalSliderThumb)
      .Field("customStyles", &GUISkin::customStyles);
}

}  // namespace quenzo
