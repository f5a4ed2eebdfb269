/*
 * Switches a popup's object on and off and passes the change on to a PicturePanel on the same
 * object, if there is one.
 */
#include "game/menus/popups/popup_panel.h"

#include "engine/render/texture.h"
#include "engine/ui/ui_texture.h"
#include "game/menus/popups/picture_panel.h"

namespace quenzo {

QUENZO_REGISTER(PopupPanel);

void PopupPanel::Describe(Schema<PopupPanel>& schema) {
  schema.Field("picture", &PopupPanel::picture).Field("badge", &PopupPanel::badge).Method("Close", &PopupPanel::Close);
}

void PopupPanel::Show() {
  // The object is activated before the picture is set up.
  OnShow();
  if (const Ref<PicturePanel> panel = GetComponent<PicturePanel>()) panel->ShowPicture();
}

void PopupPanel::OnShow() {
  gameObject()->SetActive(true);
  shown = true;
}

void PopupPanel::Hide() {
  // The picture is released first. A panel that is not in its Shown state keeps its picture, but
  // the object is deactivated either way.
  if (const Ref<PicturePanel> panel = GetComponent<PicturePanel>()) panel->HidePicture();
  gameObject()->SetActive(false);
  shown = false;
}

void PopupPanel::SetPicture(Ref<Texture> texture) {
  if (picture) picture->set_mainTexture(std::move(texture));
}

void PopupPanel::SetBadgeActive(bool active) {
  if (badge) badge->SetActive(active);
}

}  // namespace quenzo
