/*
 * Start settles the font and, unless a text mesh was supplied, hangs a new one on a child object.
 * Update then works out afresh each frame whether to show the label and what it says, so a change
 * of owner or name needs no event.
 */
#include "game/match/network/owner_name_label.h"

#include "engine/base/log.h"
#include "engine/net/network_view.h"
#include "engine/scene/resources.h"
#include "engine/ui/text/text_mesh.h"

namespace quenzo {

QUENZO_REGISTER(OwnerNameLabel);

void OwnerNameLabel::Describe(Schema<OwnerNameLabel>& schema) {
  schema.Field("characterSize", &OwnerNameLabel::characterSize)
      .Field("font", &OwnerNameLabel::font)
      .Field("onlyOwnObjects", &OwnerNameLabel::onlyOwnObjects)
      .Field("textMesh", &OwnerNameLabel::textMesh);
}

void OwnerNameLabel::Start() {
  if (!font) {
    const std::vector<Ref<Font>> fonts = Resources::LoadAll<Font>(kFontFolder);
    if (!fonts.empty()) {
      font = fonts.front();
      Log::Warning("{} takes the font {}", gameObject()->name(), font->name());
    }
  }
  // With a supplied mesh textObject is not created here, and Update's switching on and off acts on
  // textObject alone.
  if (textMesh) return;
  textObject = GameObject::Create(kObjectName);
  textObject->transform()->SetParent(transform(), false);
  textObject->transform()->set_localPosition(Vector3::zero);
  textMesh = textObject->AddComponent<TextMesh>();
  textMesh->font = font;
  textMesh->anchor = TextAnchor::MiddleCenter;
  // Zero leaves the mesh at its own default size.
  if (characterSize > 0) textMesh->characterSize = characterSize;
}

void OwnerNameLabel::Update() {
  const Ref<NetworkView> view = GetComponent<NetworkView>();
  const bool show = !onlyOwnObjects || (view && view->isMine());
  if (textObject && textObject->activeSelf() != show) textObject->SetActive(show);
  if (!show || !textMesh || !view) return;
  const NetworkPlayer owner = view->owner();
  if (owner) {
    const std::string name = owner.name();
    // A nameless owner with ID 7 reads "Player 7".
    textMesh->text = name.empty() ? kOwnerText + std::to_string(owner.ID) : name;
  } else {
    textMesh->text = view->isSceneView() ? kSceneText : kNoOwnerText;
  }
}

}  // namespace quenzo
