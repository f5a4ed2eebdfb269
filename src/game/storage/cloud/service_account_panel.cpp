/*
 * Draws the settings' corner for the account and handles its two buttons. The panel listens to
 * SharedService::StateChanged only while it is enabled. The achievements button asks SharedService
 * for a sign-in, and OnSignInResult takes the answer: it opens the achievements or sets the
 * failure mark, then clears busy. Signing out sets the same mark and raises StateChanged, which
 * comes back to this panel through OnServiceStateChanged.
 */
#include "game/storage/cloud/service_account_panel.h"

#include "engine/device/application.h"
#include "engine/device/player_prefs.h"
#include "engine/device/social.h"
#include "game/core/platform/build_edition.h"
#include "game/localization/localizer.h"
#include "game/menus/popups/popup_window.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"
#include "game/storage/cloud/shared_service.h"

namespace quenzo {
namespace {

constexpr char kSignedOutTerm[] = "services.signedOut";
constexpr char kSignedOutFallback[] = "You have signed out of the game services.";

}  // namespace

QUENZO_REGISTER(ServiceAccountPanel);

void ServiceAccountPanel::Describe(Schema<ServiceAccountPanel>& schema) {
  schema.Field("editionSection", &ServiceAccountPanel::editionSection)
      .Field("signedInObject", &ServiceAccountPanel::signedInObject)
      .Method("OnAchievementsButton", &ServiceAccountPanel::OnAchievementsButton)
      .Method("OnSignOutButton", &ServiceAccountPanel::OnSignOutButton);
}

// Paired with OnDisable; a state change missed while the panel was disabled is made up for by the
// Refresh here.
void ServiceAccountPanel::OnEnable() {
  Subscribe();
  Refresh();
}
void ServiceAccountPanel::OnDisable() {
  Unsubscribe();
}
void ServiceAccountPanel::Start() {
  Refresh();
}

void ServiceAccountPanel::Subscribe() {
  SharedService::StateChanged.Add(this, &ServiceAccountPanel::OnServiceStateChanged);
}
void ServiceAccountPanel::Unsubscribe() {
  SharedService::StateChanged.Remove(this, &ServiceAccountPanel::OnServiceStateChanged);
}

void ServiceAccountPanel::Refresh() {
  RefreshEditionSection();
  RefreshSignedInObject();
}

void ServiceAccountPanel::RefreshEditionSection() {
  if (editionSection) editionSection->SetActive(SharedService::IsItsEdition());
}

// This service never signs anybody in; in the editor the mark shows so that its place can be seen.
void ServiceAccountPanel::RefreshSignedInObject() {
  if (signedInObject) signedInObject->SetActive(Application::isEditor());
}

void ServiceAccountPanel::OnServiceStateChanged() {
  if (BuildEdition::get_IsTestBuild()) Log::Info("ServiceAccountPanel: the account is signed in: false");
  RefreshSignedInObject();
}

void ServiceAccountPanel::OnAchievementsButton() {
  // Repeats the condition under which the section shows, so a call in another edition does
  // nothing, not even the click.
  if (!SharedService::IsItsEdition()) return;
  if (ClickSound::instance) ClickSound::instance->PlayClick();
  if (busy) {
    Log::Info("A sign-in to the game services is already under way");
    return;
  }
  RefreshSignedInObject();
  // Set before the request goes out, so that an answer given within the call itself would still
  // leave busy false.
  busy = true;
  // The answer may come after the panel has gone, so the callback tests its reference before using
  // it.
  SharedService::RequireNotNull([self = Ref<ServiceAccountPanel>(this)](bool success) {
    if (self) self->OnSignInResult(success);
  });
}

void ServiceAccountPanel::OnSignInResult(bool success) {
  RefreshSignedInObject();
  if (success) {
    Social::ShowAchievementsUI();
  } else {
    PlayerPrefs::SetInt(SharedService::kFailureMarkKey, 1);
  }
  busy = false;
}

void ServiceAccountPanel::OnSignOutButton() {
  if (!SharedService::IsItsEdition()) return;
  ClickSound::Play();
  // The mark of a failed sign-in also serves here: the menu must not ask again by itself after the
  // player has signed out.
  PlayerPrefs::SetInt(SharedService::kFailureMarkKey, 1);
  SharedService::RaiseStateChanged();
  const std::string text = Localizer::HasTerm(kSignedOutTerm) ? Localizer::Get(kSignedOutTerm) : kSignedOutFallback;
  PopupWindow::ShowMessage(text);
}

}  // namespace quenzo
