/*
 * Each frame the marker is dropped on a copy that another client owns, or made on demand and
 * placed `height` above the object.
 */
#include "game/scene/props/local_player_marker.h"

#include <utility>

#include "engine/net/network_view.h"

namespace quenzo {

QUENZO_REGISTER(LocalPlayerMarker);

void LocalPlayerMarker::Describe(Schema<LocalPlayerMarker>& schema) {
  schema.Required("markerPrefab", &LocalPlayerMarker::markerPrefab).Field("height", &LocalPlayerMarker::height);
}

void LocalPlayerMarker::Update() {
  if (!GetComponent<NetworkView>()->isMine()) {
    // The field becomes null here, so regained ownership makes a new marker.
    Destroy(std::exchange(marker, nullptr));
    return;
  }
  if (!marker) marker = Instantiate(markerPrefab, transform());
  marker->transform()->set_position(transform()->position() + Vector3::up * height);
  marker->transform()->set_rotation(Quaternion::identity);
}

}  // namespace quenzo
