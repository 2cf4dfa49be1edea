#pragma once
// Template pieces that put the framework's effect components on other generators' models.

#include <nlohmann/json.hpp>

namespace content_bake {

// A model that comes back at a new turn about the world's up axis each time it is shown and, with
// a `spin` (EffectSpin's tuning fields), whirls in from there and keeps turning.
// EffectRotate and EffectSpin turn their object about its own z axis, so the turning node is laid
// down with z up and the model, below it, is stood back up.
inline nlohmann::ordered_json SpinInModel(nlohmann::ordered_json modelComponents,
                                          const nlohmann::json& spin = nlohmann::json()) {
    nlohmann::ordered_json model;
    model["name"] = "Model";
    model["rotation"] = {90, 0, 0};
    model["components"] = std::move(modelComponents);
    nlohmann::ordered_json turn;
    turn["name"] = "Turn";
    turn["components"] = nlohmann::ordered_json::array({{{"type", "EffectRotate"}}});
    if (spin.is_object()) {
        nlohmann::ordered_json spinner = {{"type", "EffectSpin"}};
        for (const char* field : {"startSpeed", "endSpeed", "spinInTime"}) spinner[field] = spin.at(field);
        turn["components"].push_back(std::move(spinner));
    }
    turn["children"] = nlohmann::ordered_json::array({std::move(model)});
    nlohmann::ordered_json upright;
    upright["name"] = "Upright";
    upright["rotation"] = {-90, 0, 0};
    upright["children"] = nlohmann::ordered_json::array({std::move(turn)});
    return upright;
}

}  // namespace content_bake
