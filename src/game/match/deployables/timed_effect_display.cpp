#include "game/match/deployables/timed_effect_display.h"

#include "engine/net/network_view.h"
#include "engine/physics/collider.h"
#include "game/match/network/match_network_player.h"
#include "game/match/player_parts/game_object_stack_pool.h"
#include "game/scene/effects/effect_pools_holder.h"

namespace quenzo {

QUENZO_REGISTER(TimedEffectDisplay);

namespace {

constexpr float kLongestEffect = 600;  // Seconds; a peer's longer word is cut to this.

}  // namespace

TimedEffect::TimedEffect(StatusKind effectKind, float duration) : kind(effectKind), endTime(Time::time() + duration) {}

void TimedEffectDisplay::Describe(Schema<TimedEffectDisplay>& schema) {
  schema.Field("hasLegacyView", &TimedEffectDisplay::hasLegacyView)
      .Remote("StartEffectLocal", &TimedEffectDisplay::StartEffectLocal);
}

void TimedEffectDisplay::Awake() {
  networkView = GetComponent<NetworkView>();
  effects.reserve(3);
  isOwner = !MatchNetworkPlayer::IsMultiplayer() || !networkView || networkView->isMine();
}

void TimedEffectDisplay::StartEffect(StatusKind kind, float duration) {
  // One view serves both transports; on the local network an object without a legacy view sends nothing.
  const bool canSend = MatchNetworkPlayer::IsInternetMatch() || hasLegacyView;
  if (MatchNetworkPlayer::IsMultiplayer() && networkView && canSend)
    networkView->RPC(&TimedEffectDisplay::StartEffectLocal, RpcTarget::Others, kind, duration);
  StartEffectLocal(kind, duration);
}

void TimedEffectDisplay::StartEffectLocal(StatusKind kind, float duration) {
  if (!std::isfinite(duration)) return;
  duration = std::clamp(duration, 0.f, kLongestEffect);
  for (TimedEffect& effect : effects) {
    if (effect.kind != kind) continue;
    effect = effect.Renewed(duration);
    return;
  }
  effects.emplace_back(kind, duration);
  ShowVisual(kind);
}

bool TimedEffectDisplay::HasEffect(StatusKind kind) const {
  return std::ranges::any_of(effects, [&](const TimedEffect& effect) { return effect.kind == kind; });
}

void TimedEffectDisplay::Update() {
  for (size_t i = 0; i < effects.size();) {
    if (effects[i].endTime >= Time::time()) {
      ++i;
      continue;
    }
    HideVisual(effects[i].kind);
    effects.erase(effects.begin() + static_cast<ptrdiff_t>(i));
  }
}

void TimedEffectDisplay::OnDisable() {
  while (!effects.empty()) {
    HideVisual(effects.front().kind);
    effects.erase(effects.begin());
  }
}

void TimedEffectDisplay::ShowVisual(StatusKind kind) {
  const Ref<EffectPoolsHolder> holder = EffectPoolsHolder::instance;
  if (kind != StatusKind::Burning || !holder || !holder->stackPool) return;
  visual = holder->stackPool->Take();
  if (!visual) return;
  visual->transform()->SetParent(transform(), true);
  float height = 0;
  if (transform()->childCount() > 0) {
    if (const Ref<BoxCollider> box = transform()->GetChild(0)->GetComponent<BoxCollider>()) height = box->center().y;
  }
  visual->transform()->set_localPosition({0, height, 0});
}

void TimedEffectDisplay::HideVisual(StatusKind kind) {
  const Ref<EffectPoolsHolder> holder = EffectPoolsHolder::instance;
  if (kind != StatusKind::Burning || !visual || !holder || !holder->stackPool) return;
  visual->transform()->SetParent(nullptr);
  holder->stackPool->Release(std::exchange(visual, nullptr));
}

}  // namespace quenzo
