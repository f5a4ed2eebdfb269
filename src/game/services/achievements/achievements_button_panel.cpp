/*
 * Start decides once which children show, from the platform, the store edition and the sign-in
 * state, so a later sign-in does not change them. A click opens the achievements on iOS alone, and
 * goes through AchievementsService when the player has to sign in.
 */
#include "game/services/achievements/achievements_button_panel.h"

#include "engine/device/social.h"
#include "game/core/platform/build_edition.h"
#include "game/core/platform/platform_info.h"
#include "game/core/platform/store_edition.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/achievements/achievements_service.h"

namespace quenzo {

QUENZO_REGISTER(AchievementsButtonPanel);

void AchievementsButtonPanel::Describe(Schema<AchievementsButtonPanel>& schema) {
  schema.Field("signedInIosObject", &AchievementsButtonPanel::signedInIosObject)
      .Field("hiddenObject", &AchievementsButtonPanel::hiddenObject)
      .Field("androidEditionObject", &AchievementsButtonPanel::androidEditionObject)
      .Field("iosObject", &AchievementsButtonPanel::iosObject)
      .Method("OpenAchievements", &AchievementsButtonPanel::OpenAchievements);
}

void AchievementsButtonPanel::Start() {
  const int platform = PlatformInfo::get_Platform();
  const bool ios = platform == PlatformInfo::kIos;
  if (signedInIosObject) signedInIosObject->SetActive(ios && Social::localUser().authenticated);
  if (hiddenObject) hiddenObject->SetActive(false);
  // Needs both Android and the main store's edition; other Android editions hide it.
  if (androidEditionObject)
    androidEditionObject->SetActive(platform == PlatformInfo::kAndroid &&
                                    BuildEdition::get_StoreEdition() == StoreEdition::MainAndroidStore);
  if (iosObject) iosObject->SetActive(ios);
}

// Signs in first when needed.
void AchievementsButtonPanel::OpenAchievements() {
  ClickSound::Play();
  if (PlatformInfo::get_Platform() != PlatformInfo::kIos) return;
  // Called for its effect: the first call creates the service, which starts signing in.
  AchievementsService::get_Instance();
  if (Social::localUser().authenticated) {
    Social::ShowAchievementsUI();
  } else {
    // This only asks for signing in again; the achievements do not open when it succeeds, so
    // another click is needed.
    AchievementsService::Reset();
  }
}

}  // namespace quenzo
