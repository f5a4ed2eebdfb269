#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// A line under the crosshair that says what the player has just picked up, and fades after a while. A second pickup
// replaces the line and starts its time again.
class PickupNotice : public ScriptBehaviour {
 public:
  static void Describe(Schema<PickupNotice>& schema);

  static inline Ref<PickupNotice> Instance;
  // Shows the text of the term, with {0} filled; nothing happens without a HUD.
  static void Say(std::string_view term, const std::string& value = {});
  // The same with two values, {0} and {1}.
  static void Say(std::string_view term, const std::string& value, const std::string& second);
  // The same for a number, in the term's singular for one.
  static void SayCount(std::string_view term, int count);

  // What the line shows now; empty once it has faded.
  std::string get_Text() const;

 private:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void Show(const std::string& text);
  void KeepClearOfTheLonePanel();
  void KeepClearOfTheAnnouncer();
  void Place();

  Ref<UILabel> label;
  float seconds = 2.5f;  // Fully shown; then it fades for a quarter of a second.
  float shownAt = -1000;
  // Where its anchor stands it, which the lone player's panel may lower it from.
  float placedHeight = 0;
};

}  // namespace quenzo
