#pragma once

#include "engine/net/http/www.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;

// Fetches the picture of the promotional popup that the content document names for this player.
class WwwRequest : public ScriptBehaviour {
 public:
  enum class State { Idle, Downloading, WaitingRetry, Decoding, Failed, Ready, Released };

  static void Describe(Schema<WwwRequest>& schema);

  // Only while idle, waiting to retry or released.
  void Begin();
  // Hands the picture back once it has been shown.
  void Release();

  Ref<Texture2D> get_Texture() const { return texture; }
  State get_RequestType() const { return state; }

 private:
  void Update() override;
  void OnDestroy() override { DisposeRequest(); }

  void WatchDownload();
  void Decode();
  void DisposeRequest();

  // Either takes the built-in picture in place of the server's.
  bool useLocalImage = false;
  bool previewLocalImage = false;

  Ref<Texture2D> texture;
  WWW request;
  float failureTime = 0;
  State state = State::Idle;
};

}  // namespace quenzo
