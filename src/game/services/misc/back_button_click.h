#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class ButtonHandler;

// Lets the back key press the menu button that it sits on, while it is enabled. The most recently enabled one wins.
class BackButtonClick : public ScriptBehaviour {
 public:
  static void Describe(Schema<BackButtonClick>& schema);

  const std::optional<std::string>& get_ContextName() const { return contextName; }
  void set_ContextName(std::optional<std::string> name) { contextName = std::move(name); }
  void OnBack();

 private:
  void OnEnable() override;
  void OnDisable() override;

  Ref<ButtonHandler> button;
  std::optional<BackButtonHandle> handle;
  std::optional<std::string> contextName;
};

// Two integers, as a key.
struct IntPair {
  std::int32_t first = 0;
  std::int32_t second = 0;

  bool operator==(const IntPair&) const = default;
  std::size_t Hash() const { return static_cast<std::size_t>(static_cast<std::uint32_t>(first ^ second)); }
  std::string ToString() const;
};

}  // namespace quenzo

template <>
struct std::hash<quenzo::IntPair> {
  std::size_t operator()(const quenzo::IntPair& pair) const { return pair.Hash(); }
};
