#pragma once

#include <optional>

#include "engine/scene/scene.h"
#include "game/items/tables/entry_record.h"

namespace quenzo {

class UILabel;
class UITexture;
struct OfferEntry;

// Shows on a pack of the shop while the pack comes with a bonus; a tap opens the details.
class OfferBadge : public ScriptBehaviour {
 public:
  static void Describe(Schema<OfferBadge>& schema);

  // Follows the offers until detached.
  void Attach();
  void Detach();
  void SetPack(const EntryRecord& record);
  void Refresh();

 private:
  void Awake() override;
  void OnClick() override;

  const OfferEntry* FindEntry() const;

  Ref<UILabel> label;
  Ref<UITexture> icon;
  std::optional<EntryRecord> pack;
};

}  // namespace quenzo
