#pragma once

#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "game/online/config/settings/item_overrides.h"
#include "game/online/config/settings/timed_offer_list.h"

namespace quenzo {

class SecurePrefs;

// Turns the settings documents into live prices, item numbers and rewards. The global document is downloaded here; the
// online services may store one for this player, which then takes its place. Either is laid over the built-in one, so
// it need only say what differs. content/server/global_settings.yaml explains the format.
class RemoteSettings : public ScriptBehaviour, public ItemOverrides, public TimedOfferList {
 public:
  // The values of `OnlineTuning::ServerBalanceVariant`: the player's place in a test of settings.
  enum ServerMode { kNoMode = 0, kControlGroup = 1, kTestGroup = 2, kTestOver = 3 };

  // In `Storage`: the player's own document, or the empty text.
  static constexpr char PlayerSettingsKey[] = "settings.playerDocument";
  // In the encrypted preferences: the last good global document.
  static constexpr char SettingsPrefKey[] = "settings.globalDocument";

  static inline Ref<RemoteSettings> Instance;

  // The packs' amounts or the timed offers have changed.
  static inline Event<> OffersChanged;
  static inline std::string LastItemIdsText;

  // Added to the reward for reaching level 2.
  static inline bool LevelUpBonusEnabled = false;
  static inline int LevelUpBonusCoins = 0;
  static inline int LevelUpBonusGems = 0;

  // The special offer: so many, for this price.
  static inline int OfferValue = 0;
  static ItemPrice OfferPrice;  // Coins until the settings say otherwise.

  // A league result is announced down to this place.
  static inline int leaguePopupThreshold = 0;

  // `fromServer` says that the player's document has just arrived. A malformed group throws, and keeps what was
  // applied before it.
  void Apply(bool fromServer);
  // Applies every group that a document has but its mode.
  static void ApplyMainGroups(const JsonValue& document);

  static std::string get_SettingsUrl();
  Routine DownloadRoutine();
  void RestartDownload();

 private:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override { Instance = nullptr; }

  bool Accept(const std::string& text);

  std::shared_ptr<SecurePrefs> securePrefs;
  JsonValue globalDocument;  // Null until one has been downloaded, in this run or an earlier one.
};

}  // namespace quenzo
