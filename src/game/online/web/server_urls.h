#pragma once

#include <string>
#include <string_view>

namespace quenzo {

// Every address of the game's server, chosen by build and platform. An empty one does not exist on this platform, and
// a request for it simply fails. The documents' names are in protocol/backend/configuration.h.
class ServerUrls {
 public:
  // The address of a path such as "/health".
  static std::string Of(std::string_view path);
  // The same for an address that a document gives; one with a host of its own stays as it is.
  static std::string Resolve(const std::string& address);

  // Where actions are posted. The server's settings may assign another; the built-in one stays.
  static std::string& MainServerUrl();
  static std::string BuiltInMainServerUrl();
  // Asked for the player's server code.
  static std::string RegistrationUrl();

  // Configuration.
  static std::string get_MainConfigUrl();
  static std::string get_DefaultMainConfigUrl();
  static std::string get_ServerEventUrl();
  static std::string get_MultiplierUrl();
  static std::string get_OffersDocUrl();
  static std::string get_RegionalOfferUrl();
  static std::string get_ItemListDocUrl();
  static std::string get_ConfigUrl();  // The client configuration.
  static std::string get_PromotionalContentUrl();
  static std::string get_CohortUrl();

  // Online services.
  static std::string get_TuningUrl();           // The server settings.
  static std::string get_RewardBoxUrl();        // The reward box's drops.
  static std::string get_DefaultSettingsUrl();  // The player settings of those in no segment.
  static std::string get_SettingsBaseUrl();     // To be followed by a segment's name and ".json".
  static std::string get_LobbyFilterUrl();      // The version of the player settings.
  static std::string get_StoredSettingsUrl();   // The segment experiment.
  static std::string get_RankProgressUrl();     // The rank table.
  static std::string get_PrefsDocumentUrl();    // The word filter's lists.
  static std::string get_EventsUrl();           // The news.
  static std::string get_LinkOfferUrl();        // The link offer.
  static std::string get_MatchRatingUrl();
  static std::string get_PerformanceBalancerUrl();
  static std::string get_ProfileDataUrl();  // The premium switch.
  static std::string get_InfoText();        // The player counts of the current mode and tier.

  // Quests.
  static std::string get_SavedListsUrl();
  static std::string get_ProgressDataUrl();

  // A document that exists on every platform.
  static std::string CommonDocument(std::string_view name);
};

}  // namespace quenzo
