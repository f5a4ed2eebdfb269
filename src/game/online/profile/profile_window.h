#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/script_behaviour.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

enum class CampaignBonus;
class ProfileView;
struct NicknameEventArgs;

// The player's profile: the name, which the player may change, the id, the logo, the counters of every mode, combat
// statistics, records and campaign stars, and the figure dressed as the player is. Its static side (name, lifetime
// counters, tiers) needs no open window.
class ProfileWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<ProfileWindow>& schema);

  // The window (profile_window.cpp). Pages are named by these, in the order of `pages`.
  enum Page { kMainPage = 0, kLeaguesPage = 2 };
  static Ref<ProfileWindow> get_Instance() { return instance; }
  bool get_IsOpen() const;
  // Asks the server for the profile again, opens the window, and keeps the callbacks for its closing.
  void Show(std::vector<std::function<void()>> callbacks = {});
  void ShowPage(int page);
  // The back button of the leagues page.
  void ShowMainPage() { ShowPage(kMainPage); }
  void SetOpen(bool open);
  void Refresh(bool withPreview);
  void RefreshWithPreview() { Refresh(true); }
  void OnProfileDataUpdated();
  Ref<GameObject> get_PetAnchor() const { return petAnchor; }
  const std::string& get_PreviewItemTag() const { return previewItemTag; }
  void set_PreviewItemTag(std::string tag) { previewItemTag = std::move(tag); }
  // Filters the name and keeps it; a name of nothing but blanks or blocked words becomes the default one.
  void SubmitNickname(const std::string& text);
  void ShowAchievements();
  void ShowLeaderboards();
  void OpenCurrencyShop();
  void OnBackPressed();
  void Close();
  // Raised by the update that follows a press of the back key.
  Event<> CloseRequested;
  // "7", "2.5", "0.33".
  static std::string FormatRatio(float value);

  // The name: the chosen one, else the platform account's, else one drawn for this installation.
  static constexpr char kNicknameKey[] = "profile.nickname";  // Of `PlayerPrefs`.
  static constexpr int kMaxNicknameLength = 20;
  static std::string GetNickname();
  static std::string GetDefaultNickname();
  static std::string PickDefaultNickname();
  // Keeps the name that the player chose, trimmed and cut to kMaxNicknameLength.
  static void ApplyNickname(const std::string& name);

  // Lifetime counters, saved at the end of a match.
  static void AddKill() { ++kills; }
  static void AddDeath() { ++deaths; }
  static void AddShot() { ++shots; }
  static void AddHit() { ++hits; }
  static void AddKillCredit() { ++killCredits; }
  static void LoadStats();
  static void SaveStats();

  static inline int kills = 0;
  static inline int deaths = 0;
  static inline int shots = 0;
  static inline int hits = 0;
  static inline int killCredits = 0;
  // The default nickname once known: drawn once, then kept for the run whatever the preferences hold later.
  static inline std::optional<std::string> cachedDefaultNickname;

  // Such as "7/30".
  static std::string GetCampaignBoxStarsText(int boxIndex);
  static std::string GetStoredListFillText(CampaignBonus found);

  // Tiers as ranges of levels, or -1. The level that begins a tier still counts to the one before.
  static int GetTierLowerBound(int tier);
  static int GetTierUpperBound(int tier);
  static int GetTierIndex();
  static float GetTierProgress(int tier, int level);

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnNicknameSubmitted(Ref<ProfileView> sender, NicknameEventArgs args);
  void OnNicknameInputSelected() { nicknameSubmitted = false; }
  void OnNicknameInputDeselected();
  void OnShopClosed();
  Routine CloseRoutine();
  std::string ChoosePreviewWeapon() const;
  void DressPreview();

  static inline Ref<ProfileWindow> instance;

  Ref<ProfileView> view;
  Ref<GameObject> petAnchor;
  std::vector<Ref<GameObject>> pages;  // Named by `Page`: Main, then Leagues.
  BackButtonHandle backHandle;
  bool nicknameChanged = false;
  bool closeRequested = false;
  std::vector<std::function<void()>> onCloseCallbacks;
  float lastInteractionTime = 0;
  bool nicknameSubmitted = false;
  bool nicknameFieldSelected = false;
  std::string previewItemTag;
};

}  // namespace quenzo
