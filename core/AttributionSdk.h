#pragma once
// The install-attribution SDK as the game uses it: set the debug mode, initialise with the
// developer key, an application id and the receiver of its callbacks, start, and ask for the
// conversion data, which the SDK hands to the receiver object named in the request. Phones plug
// in the real SDK; the desktop has none and uses DesktopAttributionSdk.

#include <memory>
#include <string>

class AttributionReceiver;

class AttributionSdk {
  public:
    virtual ~AttributionSdk() = default;
    virtual void setIsDebug(bool debug) = 0;
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         AttributionReceiver* receiver) = 0;
    virtual void startSDK() = 0;
    virtual void getConversionData(const std::string& receiverObjectName) = 0;

    // The SDK in use: the desktop stand-in unless a platform installed its own.
    static AttributionSdk& current();
    static void install(std::unique_ptr<AttributionSdk> sdk);
};
