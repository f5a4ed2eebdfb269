/*
 * Decides whether an ad may follow a return to the game or the end of a match, and answers with a
 * reason that is empty when nothing blocks it. Gate makes the shared checks on the configuration,
 * its status and the section, and the first reason found ends the walk. Only then does the gate's
 * own check run, on a minimum count, on the way the player left, or on both.
 */
#include "game/services/ads/ad_gates.h"

#include "engine/scene/scene_manager.h"
#include "game/core/definitions/connect_scene_names.h"
#include "game/core/definitions/loading_scene_names.h"
#include "game/core/definitions/scene_names.h"
#include "game/menus/widgets/hub_counter.h"
#include "game/online/config/client_config.h"
#include "game/online/config/config_store.h"
#include "game/services/ads/ad_gate_sections.h"

namespace quenzo {
namespace {

// The checks that every gate starts with, and then its own.
template <class Section, class Check>
std::string Gate(std::shared_ptr<const Section> AdsConfig::* member, Check check) {
  // The local shared pointer keeps this configuration alive until the check has returned, even if
  // the store takes a new one meanwhile.
  const std::shared_ptr<const ClientConfig> config = ConfigStore::get_Instance()->get_Config();
  if (!config) return "No configuration has arrived";
  if (std::string reason = ConfigStore::GetStatusText(*config); !reason.empty()) return reason;
  const std::shared_ptr<const Section>& section = config->get_Ads().*member;
  if (!section) return "The configuration has no section for this ad";
  const std::string variant = ConfigStore::SelectVariant(*config);
  if (std::string reason = section->GetUnavailableReason(variant); !reason.empty()) return reason;
  return check(*section, variant);
}

// Reaching the minimum is enough: with a minimum of 3, a count of 3 passes and a count of 2 gives
// a reason.
std::string CheckMinimum(int count, int minimum, const ConfigSection& section, const std::string& variant) {
  if (count >= minimum) return "";
  return fmt::format("{} is below the minimum of {} that {} has for '{}'", count, minimum, section.Name, variant);
}

// Whether the section allows the ad after the way the player left: dead or alive.
std::string CheckOutcome(const LeavingAdSection& section, const std::string& variant, bool diedThere) {
  // A variant's value wins even when it is false. The plain switch counts only if the variant has
  // no value at all.
  const bool allowed = diedThere ? section.AfterDyingForVariant(variant).value_or(section.get_AfterDying())
                                 : section.AfterSurvivingForVariant(variant).value_or(section.get_AfterSurviving());
  if (allowed) return "";
  return fmt::format("{} is off after {} for '{}'", section.Name, diedThere ? "dying" : "surviving", variant);
}

}  // namespace

std::string CountGatedAdRequests::GetBlockReason(int count) {
  return Gate(&AdsConfig::ReturningSection, [&](const ConfigIntSection& section, const std::string& variant) {
    return CheckMinimum(count, section.GetValueForVariant(variant).value_or(section.get_Value()), section, variant);
  });
}

// The active scene is read once, when the request is made. An ad that arrives after the player has
// moved on to some other scene outside the listed menus is therefore skipped.
SceneAdRequests::SceneAdRequests()
    : sceneNames{SceneNames::kMainMenu,          SceneNames::kChooseBox,      SceneNames::kChooseLevel,
                 ConnectSceneNames::kConnect,    LoadingSceneNames::kLoading, LoadingSceneNames::kTransition,
                 SceneManager::ActiveSceneName()} {}

std::string SceneAdRequests::GetSkipReason() {
  const std::string scene = SceneManager::ActiveSceneName();
  // Dispose empties the set, after which any scene gives a reason to skip.
  if (sceneNames.contains(scene)) return "";
  return "The exit advert does not belong on the scene " + scene;
}

std::string SceneAdRequests::GetLeavingBlockReason(bool diedThere) {
  return Gate(&AdsConfig::LeavingSection, [&](const LeavingAdSection& section, const std::string& variant) {
    return CheckOutcome(section, variant, diedThere);
  });
}

std::string SceneAdRequests::GetLeavingAfterRoundsBlockReason(bool diedThere) {
  return Gate(&AdsConfig::LeavingAfterRoundsSection,
              [&](const ConfigCounterSection& section, const std::string& variant) {
                // The outcome is tested first, so a section that is off for this outcome answers
                // with that, whatever the number of rounds.
                if (std::string reason = CheckOutcome(section, variant, diedThere); !reason.empty()) return reason;
                const int minimum = section.GetMinimumCountForVariant(variant).value_or(section.get_MinimumCount());
                return CheckMinimum(HubCounter::get_Value(), minimum, section, variant);
              });
}

}  // namespace quenzo
