/*
 * Drives the widgets of the profile window without deciding what they show. ProfileWindow hands it
 * finished texts, item ids and the logo, and the setters pass over widgets that are not there. In
 * the other direction SubmitNickname raises an event with the text of the field, which
 * ProfileWindow filters and stores. The row with the account id is run by a coroutine that waits
 * until the online services know the id.
 */
#include "game/online/profile/profile_view.h"

#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/components/button_handler.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/wear/wear_tags.h"
#include "game/menus/armoury/display_switches.h"
#include "game/online/leaderboards/leaderboard_entry.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_dialogs.h"
#include "game/progression/appearance/character_preview_holder.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

namespace {

constexpr int kWindowsStorePlatform = 19;
constexpr float kIdWaitSeconds = 1;

}  // namespace

QUENZO_REGISTER(ProfileView);

void ProfileView::Describe(Schema<ProfileView>& schema) {
  // The window root is the one required field, since opening and closing work through it; the
  // others are optional, so code that uses them has to check for null.
  schema.Field("idLabel", &ProfileView::idLabel)
      .Required("windowRoot", &ProfileView::windowRoot)
      .Field("serverValueLabel", &ProfileView::serverValueLabel)
      .Field("modeCounterLabels", &ProfileView::modeCounterLabels)
      .Field("modeCounterTotalLabel", &ProfileView::modeCounterTotalLabel)
      .Field("killsLabel", &ProfileView::killsLabel)
      .Field("killDeathRatioLabel", &ProfileView::killDeathRatioLabel)
      .Field("accuracyLabel", &ProfileView::accuracyLabel)
      .Field("killCreditsLabel", &ProfileView::killCreditsLabel)
      .Field("matchCounterLabel", &ProfileView::matchCounterLabel)
      .Field("bestWaveLabel", &ProfileView::bestWaveLabel)
      .Field("arenaBestLabel", &ProfileView::arenaBestLabel)
      .Field("bestScoreLabel", &ProfileView::bestScoreLabel)
      .Field("boxStarsLabels", &ProfileView::boxStarsLabels)
      .Field("listFillLabels", &ProfileView::listFillLabels)
      .Field("nicknameField", &ProfileView::nicknameField)
      .Field("logo", &ProfileView::logo)
      .Field("closeButton", &ProfileView::closeButton)
      .Field("achievementsButton", &ProfileView::achievementsButton)
      .Field("gameBoardsButton", &ProfileView::gameBoardsButton)
      .Field("idRow", &ProfileView::idRow)
      .Field("offlineNote", &ProfileView::offlineNote)
      .Field("preview", &ProfileView::preview)
      .Method("SubmitNickname", &ProfileView::SubmitNickname)
      .Method("CopyId", &ProfileView::CopyId);
}

std::string ProfileView::GetLabelText(const Ref<UILabel>& label) {
  return label ? label->text() : "";
}

void ProfileView::SetLabelText(const Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

void ProfileView::SetLabelWithIcon(const Ref<UILabel>& label, const std::string& text) {
  if (!label) return;
  // The text has to be set before the width is read below, because the icon's place follows from
  // the width of the new text.
  label->set_text(text);
  const Ref<UISprite> icon = label->GetComponentInChildren<UISprite>(true);
  // The search can also find a sprite on the label's own object, and moving that one would move
  // the label itself.
  if (!icon || icon->gameObject() == label->gameObject()) return;
  const Vector3 own = label->transform()->localPosition();
  // For a label 40 units wide the icon goes to x = -40, while y and z are copied from the label's
  // own position.
  icon->transform()->set_localPosition(Vector3(-static_cast<float>(label->width()), own.y, own.z));
}

void ProfileView::SetIdText(const std::string& id) {
  SetLabelText(idLabel, kIdPrefix + id);
}

std::string ProfileView::get_Nickname() const {
  return nicknameField ? nicknameField->value() : "";
}

void ProfileView::set_Nickname(const std::string& text) {
  if (nicknameField) nicknameField->set_value(text);
}

void ProfileView::SubmitNickname() {
  // Without a listener there is nobody to filter and store the name, so nothing is raised.
  if (!nicknameField || NicknameSubmitted.IsEmpty()) return;
  NicknameSubmitted.Raise(this, NicknameEventArgs(nicknameField->value()));
}

void ProfileView::CopyId() {
  if (OnlineServices::Instance) SocialDialogs::CopyAccountId();
}

// A logo that fails once is shown again by the next good one.
void ProfileView::SetLogo(const std::string& base64) {
  if (!logo) return Log::Warning("The profile has no place for the logo");
  const Ref<Texture2D> texture = LeaderboardEntry::DecodeLogo(base64);
  // The parent counts as the frame and is switched together with the logo, so no empty frame stays
  // behind; a logo without a parent is switched by itself.
  const Ref<Transform> parent = logo->transform()->parent();
  const Ref<GameObject> frame = parent ? parent->gameObject() : logo->gameObject();
  if (!texture) return frame->SetActive(false);
  const Ref<Texture> previous = logo->mainTexture();
  logo->set_mainTexture(texture);
  // The replaced texture is destroyed, or each new logo would leave one in memory. The widget
  // already holds the new texture by then, and the comparison keeps a texture that is still in use
  // alive. The logo's texture must therefore not be shared with other widgets.
  if (previous && previous != texture) Destroy(previous);
  frame->SetActive(true);
}

void ProfileView::ShowPreviewItem(const std::string& weaponTag) {
  if (!preview) return;
  preview->Build(weaponTag, SkinsStore::selectedSkinTexture, false);
  // This follows Build so that the parts it has just put into the hierarchy are covered too.
  CommonUtils::DisableLightProbesInHierarchy(preview->transform());
}

void ProfileView::SetHat(const std::string& id) {
  if (preview) preview->SetHat(id);
}

void ProfileView::ClearHat() {
  if (preview) preview->ClearHat();
}

void ProfileView::SetMask(const std::string& id) {
  if (preview) preview->SetMask(id);
}

void ProfileView::ClearMask() {
  if (preview) preview->ClearMask();
}

void ProfileView::SetBoots(const std::string& id) {
  if (preview) preview->SetBoots(id);
}

void ProfileView::ClearBoots() {
  if (preview) preview->ClearBoots();
}

void ProfileView::SetArmour(const std::string& id) {
  if (!preview) return;
  preview->SetArmour(id);
  // Applied after the armour is on, so that the switch reaches the new model under the anchor.
  DisplaySwitches::ApplyDetailedFigures(preview->get_ArmourAnchor());
}

void ProfileView::ClearArmour() {
  if (preview) preview->ClearArmour();
}

void ProfileView::SetCape(const std::string& id) {
  // Only the painted cape wears the painting.
  if (preview) preview->SetCape(id, id == WearTags::CustomCapeTag ? SkinsStore::customCapeTexture : nullptr);
}

void ProfileView::ClearCape() {
  if (preview) preview->ClearCape();
}

Ref<Transform> ProfileView::get_PreviewTransform() const {
  return preview ? preview->get_PreviewTransform() : nullptr;
}

bool ProfileView::HasServerId() {
  return OnlineServices::Instance && !OnlineServices::Instance->AccountId.empty();
}

// Shows the offline note until an id is there, then swaps it for the id row. With an id already
// known it passes the loop without waiting. Both OnEnable and ProfileWindow::Refresh start it, so
// two runs may overlap; each ends with the note hidden and the row shown.
Routine ProfileView::WaitForServerId() {
  if (idRow) idRow->SetActive(false);
  if (offlineNote) offlineNote->SetActive(!HasServerId());
  // The services object may appear later than this view, so both it and its id are looked up anew
  // each second.
  while (!HasServerId())
    co_await WaitForSeconds(kIdWaitSeconds);
  if (offlineNote) offlineNote->SetActive(false);
  if (idRow) idRow->SetActive(true);
}

void ProfileView::Start() {
  if (idRow && PlatformInfo::get_Platform() == kWindowsStorePlatform) idRow->SetActive(false);
}

void ProfileView::OnEnable() {
  StartCoroutine(&ProfileView::WaitForServerId);
}

}  // namespace quenzo
