/*
 * Shows a map on offer and, when tapped, sets up the change to it. SetMap stores the id that
 * OnClick later resolves to a catalogue entry; the entry's name goes into the shared match setup
 * before the room is left.
 */
#include "game/match/results/map_info_widget.h"

#include "engine/net/rooms/realtime_network.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/match_travel.h"
#include "game/localization/localizer.h"
#include "game/match/maps/map_catalogue.h"
#include "game/match/matchmaking/connect_screen_controller.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/state/match_scores.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/levels/experience_controller.h"

namespace quenzo {
namespace {

// A finger that was still firing must not change the map.
constexpr float kDeafSeconds = 2;

// A window whose controller does not exist counts as closed.
bool IsCoveredByWindow() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  const Ref<ExperienceController> experience = ExperienceController::Instance;
  return (shop && shop->IsWindowOpen()) || (experience && experience->isLevelUpWindowShown);
}

}  // namespace

QUENZO_REGISTER(MapInfoWidget);

void MapInfoWidget::Describe(Schema<MapInfoWidget>& schema) {
  schema.Required("picture", &MapInfoWidget::picture).Required("nameLabel", &MapInfoWidget::nameLabel);
}

void MapInfoWidget::Awake() {
  if (!ConnectScreenController::IsInternetMatch() || ConnectScreenController::OnPeacefulMap())
    gameObject()->SetActive(false);
}

void MapInfoWidget::SetMap(const Ref<MapEntry>& entry) {
  // This id, not the entry, is kept, so a tap looks the map up again.
  mapId = entry ? entry->id : kNoMap;
  picture->set_mainTexture(Resources::Load<Texture>(entry ? kPictureFolder + entry->name() : kRandomMapPicture));
  nameLabel->set_text(entry ? entry->displayName : Localizer::Get("common.randomMap"));
}

void MapInfoWidget::OnClick() {
  if (Time::time() - startTime < kDeafSeconds || IsCoveredByWindow()) return;
  // A random map is picked only at the tap, with the active scene's name passed to the picker.
  const int id = mapId == kNoMap ? ConnectScreenController::PickRandomMapId(SceneManager::ActiveSceneName()) : mapId;
  const Ref<MapEntry> entry = id == kNoMap ? nullptr : MapCatalogue::Instance->FindById(id);
  // An id that the catalogue lacks ends the tap before any shared state changes. If the random
  // pick itself gives kNoMap, the tap goes on with an empty map name.
  if (id != kNoMap && !entry) return;

  MatchTravel::MatchKind = RejoinIntent::ChosenMap;
  MatchSceneInitializer::CurrentSetupObject->mapName = entry ? entry->name() : "";
  MatchScores::Current().teamOneScore = 0;
  MatchScores::Current().teamTwoScore = 0;
  RoomNetwork::LeaveRoom();
  started = true;
}

}  // namespace quenzo
