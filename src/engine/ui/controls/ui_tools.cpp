/*
 * Adds, removes and switches game objects in the tree, and plays interface sounds through one
 * shared audio source. The source is made at the first sound and kept across scene loads; the last
 * clip and its time are remembered between calls to silence quick repeats.
 */
#include "engine/ui/controls/ui_tools.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace quenzo {
namespace {

// A press that reaches the button and a handler of its own would otherwise sound twice, and twice as loud.
constexpr float kRepeatSeconds = 0.1f;

Ref<AudioSource> InterfaceSource() {
  static Ref<AudioSource> source;
  if (!source) {
    source = GameObject::Create("Interface Sounds")->AddComponent<AudioSource>();
    source->spatialBlend = 0;
    DontDestroyOnLoad(source->gameObject());
  }
  return source;
}

}  // namespace

Ref<GameObject> NGUITools::AddChild(Ref<GameObject> parent, Ref<GameObject> original) {
  // Placed, layered and activated while dormant, the copy enters the scene only when all is set.
  // Without a parent it keeps its original's layer.
  const Ref<GameObject> child = InstantiateDormant(original);
  child->transform()->set_localPosition(Vector3::zero);
  child->transform()->set_localRotation(Quaternion::identity);
  child->transform()->set_localScale(Vector3::one);
  if (parent) child->SetLayerRecursively(parent->layer());
  child->SetActive(true);
  child->EnterScene(parent ? parent->transform() : nullptr);
  return child;
}

void NGUITools::Destroy(Ref<Object> object) {
  // A transform stands for its whole game object, which lets DestroyChildren pass transforms.
  if (const Ref<Transform> transform = object.As<Transform>()) object = transform->gameObject();
  if (const Ref<GameObject> gameObject = object.As<GameObject>()) {
    gameObject->SetActive(false);
    gameObject->transform()->SetParent(nullptr, false);
  }
  quenzo::Destroy(object);
}

void NGUITools::DestroyChildren(Ref<Transform> parent) {
  for (const Ref<Transform>& child : parent->children()) {
    Destroy(child);
  }
}

void NGUITools::SetActive(Ref<GameObject> object, bool active) {
  if (!object) return;
  object->SetActive(active);
  const auto isActive = [](const Ref<Transform>& child) { return child->gameObject()->activeSelf(); };
  // One child already active is enough to leave all the children as they are.
  if (active && std::ranges::none_of(object->transform()->liveChildren(), isActive)) SetActiveChildren(object, true);
}

void NGUITools::SetActiveChildren(Ref<GameObject> object, bool active) {
  for (const Ref<Transform>& child : object->transform()->children()) {
    if (child) SetActive(child->gameObject(), active);
  }
}

void NGUITools::PlaySound(Ref<AudioClip> clip, float volume, float pitch) {
  if (!clip || volume * soundVolume <= 0) return;
  static Ref<AudioClip> lastClip;
  static float lastTime = 0;
  const float now = Time::unscaledTime();
  // After a play at 10.00 s, the same clip at 10.05 is skipped and leaves lastTime alone, so at
  // 10.12 it sounds again.
  if (clip == lastClip && now - lastTime < kRepeatSeconds) return;
  lastClip = clip;
  lastTime = now;
  InterfaceSource()->pitch = pitch;
  InterfaceSource()->PlayOneShot(clip, volume * soundVolume);
}

}  // namespace quenzo
