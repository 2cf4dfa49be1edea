#pragma once
// The attribution SDK of the desktop, which has no attribution: it remembers what it was told
// and answers a conversion-data request from a local file when one is set (the setting
// "AttributionDataFile", empty by default: no answer), so the receiving path runs on the desktop
// and in tests exactly as on a phone.

#include <string>

#include "core/AttributionSdk.h"

class DesktopAttributionSdk : public AttributionSdk {
  public:
    // The file to answer from; empty for none.
    explicit DesktopAttributionSdk(std::string dataFile) : dataFile_(std::move(dataFile)) {}

    void setIsDebug(bool debug) override { debug_ = debug; }
    void initSDK(const std::string& devKey, const std::string& appId, AttributionReceiver* receiver) override;
    void startSDK() override { started_ = true; }
    void getConversionData(const std::string& receiverObjectName) override;

    // what it was told (tests)
    bool debug() const { return debug_; }
    bool started() const { return started_; }
    bool initialised() const { return initialised_; }
    const std::string& appId() const { return appId_; }
    bool hasDevKey() const { return !devKey_.empty(); }
    const std::string& devKey() const { return devKey_; }

  private:
    std::string dataFile_;
    std::string devKey_;
    std::string appId_;
    bool debug_ = true;
    bool started_ = false;
    bool initialised_ = false;
};
