#pragma once
// The root of the game's own logic: a component on the first scene's root object. When created it
// sets the frame pacing, switches the engine's log output off and starts the sound players and
// the texts; before its first frame it starts the install-attribution service; pumps the game's
// frame loop
// (delta time into Global, the timers, "ON_UPDATE") every frame, asks for the player's records to
// be saved when the app loses focus, pauses or quits, and stops every timer when destroyed.

#include <functional>

#include "engine/core/Transform.h"
#include "framework/core/MonoSingleton.h"

class GameManager : public BaseFramework::MonoSingleton<GameManager> {
  public:
    // Where levels, the player and the portal are placed; set up with the scene.
    engine::Ref<engine::Transform> tfEnv;

    // What a save request does; the player-data store installs its SaveAll here.
    static std::function<void()>& saveHandler();
    // Start-up work that other modules hook in (dialogs, sound, texts), run in order when the
    // registered GameManager is created.
    static std::function<void()>& startupHandler();
    static std::function<void()>& firstFrameHandler();

    void remapReferences(const engine::ObjectRemap& remap) override { tfEnv = remap.remap(tfEnv); }

  protected:
    void OnAwake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroying() override;

  private:
    static void RequestSave();
};
