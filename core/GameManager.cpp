/*
 * Drives the game's frame loop and turns application events into save requests. Other modules plug
 * in through static function slots, and an empty slot is skipped.
 */
#include "core/GameManager.h"

#include "config/LocalizationManager.h"
#include "core/AttributionService.h"
#include "core/EventID.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/EventManager.h"
#include "framework/core/Global.h"
#include "framework/core/TimerManager.h"
#include "framework/sound/SoundManager.h"

using BaseFramework::EventManager;
using BaseFramework::Global;
using BaseFramework::TimerManager;

// The slot is a function-local static, so it can be filled before a GameManager exists. Assigning
// to it replaces the earlier handler.
std::function<void()>& GameManager::saveHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& GameManager::startupHandler() {
    static std::function<void()> handler;
    return handler;
}

std::function<void()>& GameManager::firstFrameHandler() {
    static std::function<void()> handler;
    return handler;
}

void GameManager::OnAwake() {
    engine::Application::setVSyncCount(0);
    engine::Application::setTargetFrameRate(30);
    // One physics step a frame at that cap: the engine's 50 steps a second would run two steps in
    // every other frame, so pieces would move unevenly and the physics would cost 50 frames' worth.
    engine::Time::setFixedDeltaTime(1.0f / 30.0f);
    engine::log::setOutputEnabled(false);
    BaseFramework::SoundManager::Init();
    LocalizationManager::Instance().InitLanguage();
    // Runs last, so the hooked work finds the frame pacing, sound and language already set up.
    if (auto& startup = startupHandler()) startup();
}

void GameManager::Start() {
    if (existing() == this) AttributionService::Start();
    if (auto& first = firstFrameHandler()) first();
}

void GameManager::Update() {
    // Copied first, so that timers and ON_UPDATE listeners see this frame's delta.
    Global::deltaTime = engine::Time::deltaTime();
    TimerManager::OnUpdate();
    EventManager::InvokeEvent(EventID::ON_UPDATE);
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    // Focus loss and pause can come together; with PlayerData::SaveAll installed, its time gate
    // drops the second request.
    if (!hasFocus) RequestSave();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) RequestSave();
}

void GameManager::OnApplicationQuit() {
    RequestSave();
}

void GameManager::OnDestroying() {
    // A duplicate being destroyed must not stop the timers of the registered instance.
    if (existing() == this) TimerManager::StopAll();
}

void GameManager::RequestSave() {
    if (auto& save = saveHandler()) save();
}
