#pragma once
// The component that receives the attribution SDK's callbacks on its persistent object (the SDK
// finds it by the object's name). The service attaches the conversion-data handler.

#include <functional>
#include <string>

#include "engine/core/Component.h"

class AttributionReceiver : public engine::ComponentBase<AttributionReceiver> {
  public:
    std::function<void(const std::string&)> onConversionData;

    void OnConversionDataSuccess(const std::string& data) {
        if (onConversionData) onConversionData(data);
    }
};
