/*
 * Holds two static stores: a list of entries, in which registration keeps keys unique by a linear
 * search, and a two-level map from type name to method name to function. The first registration
 * also creates the game object that carries the runner, but the entries are static and do not live
 * on it.
 */
#include "game/menus/widgets/state/keyed_entry_registry.h"

#include "engine/base/log.h"

namespace quenzo {
namespace {

constexpr char kRunnerName[] = "KeyedEntries";

}  // namespace

QUENZO_REGISTER(KeyedEntryRegistry);

void KeyedEntryRegistry::Register(const std::string& key, int value, Ref<Object> payload) {
  if (!runner) runner = GameObject::Create(kRunnerName)->AddComponent<KeyedEntryRegistry>();
  const auto found = std::ranges::find(entries, key, &KeyedEntry::get_Key);
  if (found != entries.end()) {
    found->marked = true;
    return;
  }
  entries.emplace_back(key, value, std::move(payload));
}

// A local static is built at first use, so functions can be offered from static initialisers
// whatever their order.
std::map<std::string, std::map<std::string, ReflectionHook::Function>>& ReflectionHook::functions() {
  static std::map<std::string, std::map<std::string, Function>> offered;
  return offered;
}

void ReflectionHook::Offer(const std::string& typeName, const std::string& methodName, Function function) {
  // A second offer under the same two names replaces the first.
  functions()[typeName][methodName] = std::move(function);
}

std::optional<std::string> ReflectionHook::Invoke() {
  const auto type = functions().find(kTypeName);
  if (type == functions().end()) return std::nullopt;
  const auto method = type->second.find(kMethodName);
  if (method == type->second.end()) return std::nullopt;
  return method->second();
}

void ReflectionHook::LogPair(const std::string& a, const std::string& b) {
  Log::Info("{} says {}.", a, b);
}

void ReflectionHook::LogTriple(const std::string& a, const std::string& b) {
  Log::Info("{} says {}; so says {}.", a, b, a);
}

}  // namespace quenzo
