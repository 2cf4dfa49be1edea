/*
 * Connects SDL game controllers to the engine's input. Starting opens the devices present and
 * installs the rumble sink; after that, SDL events passed in open and close controllers and turn
 * stick motion into the shared left stick value. Open controllers are kept in one map by instance
 * id, next to the id of the one used last, which picks the controller to shake. Stopping undoes
 * all of this.
 */
#include "engine/input/SdlGamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

std::map<SDL_JoystickID, SDL_GameController*>& pads() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

// The controller the player touched last (or plugged in last): the one that rumbles.
SDL_JoystickID& lastUsed() {
    // No controller has the id -1, so the lookup in rumble() finds nothing until one has been
    // opened.
    static SDL_JoystickID id = -1;
    return id;
}

void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        log::warning(std::string("game controller: cannot open: ") + SDL_GetError());
        return;
    }
    // A device index shifts as controllers come and go, while the instance id stays with the
    // device and is what the removal and motion events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    pads()[id] = pad;
    lastUsed() = id;
}

// A motion event names one axis, but the input takes the whole stick, so both are read afresh.
void readStick(SDL_GameController* pad) {
    Input::setGamepadLeftStick(
        {SdlGamepad::axisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)),
         // SDL's y grows downwards; the game's stick points up the screen.
         -SdlGamepad::axisValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY))});
}

}  // namespace

float SdlGamepad::axisValue(int raw) {
    // The negative side reaches one step further: -32768 / 32767 is just under -1 and is clamped
    // to it.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

bool SdlGamepad::start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        log::warning(std::string("game controller: not available: ") + SDL_GetError());
        return false;
    }
    // Devices already plugged in also arrive as "added" events; opening twice is harmless.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
    Input::setRumbleSink([](float strength, float seconds) { rumble(strength, seconds); });
    return true;
}

bool SdlGamepad::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index, so it is turned into an instance id first.
            // The check keeps a controller opened by start() from being opened again, since it is
            // closed only once.
            if (!pads().count(SDL_JoystickGetDeviceInstanceID(e.cdevice.which))) openPad(e.cdevice.which);
            return true;
        // Here `which` is already an instance id. The stick is zeroed whichever controller left;
        // another one still being pushed sets it again with its next motion event.
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads().find(e.cdevice.which);
            if (it != pads().end()) {
                SDL_GameControllerClose(it->second);
                pads().erase(it);
            }
            // A controller pulled out mid-push must not leave the character walking.
            Input::setGamepadLeftStick({0, 0});
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Other axes are consumed but change neither the stick nor the controller used last.
            if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return true;
            auto it = pads().find(e.caxis.which);
            if (it != pads().end()) {
                lastUsed() = it->first;
                readStick(it->second);
            }
            return true;
        }
        default:
            return false;
    }
}

bool SdlGamepad::rumble(float strength, float seconds) {
    auto it = pads().find(lastUsed());
    // The controller used last may be unplugged; the open one with the lowest id then takes its
    // place.
    if (it == pads().end()) it = pads().begin();
    if (it == pads().end() || !SDL_GameControllerHasRumble(it->second)) return false;
    // The clamps keep both casts in range. A strength of 0.5 gives 32767, 0.25 seconds gives 250
    // ms, and a single request lasts 10 seconds at most.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 10.0f) * 1000.0f);
    return SDL_GameControllerRumble(it->second, motor, motor, ms) == 0;
}

void SdlGamepad::stop() {
    // The sink goes first, so no rumble request arrives while the controllers are being closed.
    // They in turn must be closed before SDL's subsystem quits.
    Input::setRumbleSink(nullptr);
    for (auto& [id, pad] : pads()) SDL_GameControllerClose(pad);
    pads().clear();
    Input::setGamepadLeftStick({0, 0});
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace engine
