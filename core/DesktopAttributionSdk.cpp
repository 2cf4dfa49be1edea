/*
 * Records what initSDK is given and answers a conversion-data request at once, inside the call, by
 * passing the whole file to the named receiver.
 */
#include "core/DesktopAttributionSdk.h"

#include <fstream>
#include <sstream>

#include "core/AttributionReceiver.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void DesktopAttributionSdk::initSDK(const std::string& devKey, const std::string& appId,
                                    AttributionReceiver*) {
    devKey_ = devKey;
    appId_ = appId;
    initialised_ = true;
}

void DesktopAttributionSdk::getConversionData(const std::string& receiverObjectName) {
    // Needs startSDK first: before it, or without a readable file, the request ends with no
    // answer.
    if (!started_ || dataFile_.empty()) return;
    std::ifstream in(dataFile_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    // The receiver is found by name, not kept from initSDK, so a missing object or component means
    // no answer.
    engine::SceneObject* object = engine::findObject(receiverObjectName);
    AttributionReceiver* receiver = object ? object->getComponent<AttributionReceiver>() : nullptr;
    if (receiver) receiver->OnConversionDataSuccess(text.str());
}
