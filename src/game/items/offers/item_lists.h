#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ItemOfferEntry;
class UIGrid;

// The rules for what a menu may offer (offer_rules.cpp), and the lobby's strip of featured and discounted items.
class ItemLists : public ScriptBehaviour {
 public:
  using Tags = std::vector<std::string>;

  static void Describe(Schema<ItemLists>& schema);

  // Those of `tags` that must not be offered, perhaps more than once.
  static Tags ExcludedTags(const Tags& tags, bool requireTierForNext, bool checkOwnership, bool checkTimedAltOnly,
                           bool checkChainGroups);
  // Those of `tags` that ExcludedTags leaves in, in their order, repeats kept.
  static Tags OfferedTags(const Tags& tags, bool requireTierForNext, bool checkOwnership, bool checkTimedAltOnly,
                          bool checkChainGroups);
  // The others, in their order.
  static Tags OfferableTags(Tags tags, bool requireTierForNext, bool checkOwnership, bool checkTimedAltOnly,
                            bool checkChainGroups);
  // A weapon that the player lacks: the next of this one's chain, or another as strong. Empty if there is none.
  static std::string PickRecommendation(const std::string& tag, const Tags& chosen);

  // Rebuilds the strip now, or when it is next shown.
  void RequestRefresh();
  void RefreshIfActive();
  void Rebuild();

 private:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  Routine MarkStarted();
  Routine RebuildNextFrame();
  void OnItemsChanged();
  void RemoveEntries();
  int AddEntries();
  Routine LayOut();

  Ref<UIGrid> grid;
  Ref<GameObject> pendingMarker;
  Ref<GameObject> emptyMarker;
  Ref<GameObject> panelRoot;
  bool started = false;
  bool refreshPending = false;
  int frameCounter = 0;  // Frames that saw a card.
};

}  // namespace quenzo
