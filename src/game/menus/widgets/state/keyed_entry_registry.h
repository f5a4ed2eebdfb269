// Two services of the interface code: a list of keyed entries that lasts the run, and a hook that calls a static
// function found by its type's name.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class KeyedEntry {
 public:
  KeyedEntry(std::string entryKey, int entryValue, Ref<Object> entryPayload)
      : key(std::move(entryKey)), value(entryValue), payload(std::move(entryPayload)) {}

  const std::string& get_Key() const { return key; }
  void set_Key(std::string text) { key = std::move(text); }
  int get_Value() const { return value; }
  void set_Value(int number) { value = number; }
  Ref<Object> get_Payload() const { return payload; }
  void set_Payload(Ref<Object> object) { payload = std::move(object); }

  bool marked = true;

 private:
  std::string key;
  int value = 0;
  Ref<Object> payload;
};

class KeyedEntryRegistry : public ScriptBehaviour {
 public:
  // The first registration of a key stands; a later one only marks it again.
  static void Register(const std::string& key, int value, Ref<Object> payload);
  static const std::vector<KeyedEntry>& get_Entries() { return entries; }
  static Ref<KeyedEntryRegistry> get_Runner() { return runner; }

 private:
  void Awake() override { DontDestroyOnLoad(gameObject()); }

  static inline Ref<KeyedEntryRegistry> runner;
  static inline std::vector<KeyedEntry> entries;
};

// Calls the static function that a type, known only by its name, offers under a fixed name. Types make themselves
// known with `Offer`; there is no search through the program.
class ReflectionHook {
 public:
  static constexpr char kTypeName[] = "DeveloperHooks";
  static constexpr char kMethodName[] = "Run";

  using Function = std::function<std::string()>;
  static void Offer(const std::string& typeName, const std::string& methodName, Function function);
  static void Forget(const std::string& typeName) { functions().erase(typeName); }

  // Nothing when no such type or function has been offered; it is looked for again at the next call.
  static std::optional<std::string> Invoke();
  static void LogPair(const std::string& a, const std::string& b);
  static void LogTriple(const std::string& a, const std::string& b);

 private:
  static std::map<std::string, std::map<std::string, Function>>& functions();
};

}  // namespace quenzo
