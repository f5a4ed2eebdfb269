#pragma once

#include <optional>
#include <string>

#include "engine/base/json.h"
#include "engine/scene/routine.h"

namespace quenzo {

// One experiment. While the server says that it runs, each new player is drawn into one of two groups for good; once
// it is over, everyone gets the winner's behaviour.
class ExperimentCohort {
 public:
  // The two arms, which the server's documents call "first" and "second": the variant arm takes the changes that the
  // experiment tries, such as its configuration; the control arm plays without them.
  enum Group { kUnassigned = 0, kControlArm = 1, kVariantArm = 2, kOver = 3 };

  // Switches that no running experiment sets. With the first, the performance balancer replaces the match rating; the
  // second keeps its players in rooms of their own.
  static inline bool UseBalancer = false;
  static inline bool UseVariant = false;

  virtual ~ExperimentCohort() = default;

  virtual std::string get_Name() const = 0;

  int get_Group() const;
  void set_Group(int value);
  std::string get_GroupName() const;
  void set_GroupName(const std::string& name);
  std::string get_GroupText() const { return get_GroupName() + std::to_string(get_Group()); }
  bool IsInAnArm() const { return get_Group() != kUnassigned && get_Group() != kOver; }

  // Acts on the stored document.
  void Apply(bool ending);
  void End();
  void EnsureAssigned();
  std::string DocumentKey() const;

  // Tries until the server answers. The experiment must outlive the routine.
  static Coroutine StartDownload(ExperimentCohort& experiment);

 protected:
  virtual void ApplyGroup(int group, const JsonValue& parameters) = 0;

 private:
  Routine Download();
  void Announce(bool joined) const;

  bool busy = false;
};

}  // namespace quenzo
