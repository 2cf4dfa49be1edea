#include "core/AttributionService.h"

#include <nlohmann/json.hpp>

#include "core/AttributionReceiver.h"
#include "core/AttributionSdk.h"
#include "core/GameConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/core/Log.h"

void AttributionService::Start() {
    engine::SceneObject* holder = engine::SceneObject::create(kReceiverName);
    engine::dontDestroyOnLoad(holder);
    auto* receiver = holder->addComponent<AttributionReceiver>();
    receiver->onConversionData = &AttributionService::OnConversionData;
    AttributionSdk& sdk = AttributionSdk::current();
    sdk.setIsDebug(false);
    sdk.initSDK(GameConfig::AttributionDevKey(), "", receiver);
    sdk.startSDK();
    sdk.getConversionData(holder->name());
}

void AttributionService::OnConversionData(const std::string& data) {
    // Printed as it stands: the data is not a format string.
    BaseFramework::Log::I(TAG, "config:" + data);
    try {
        // Nothing else is done with the data; the parse only checks it.
        nlohmann::json parsed = nlohmann::json::parse(data);
        static_cast<void>(parsed);
    } catch (const nlohmann::json::parse_error& e) {
        BaseFramework::Log::E(TAG, std::string("Convert string to json failse: ") + e.what());
    }
}
