#pragma once
// Starts the install-attribution service before the first frame: a persistent object carries the
// receiver, the SDK is set to no debug, initialised with the developer key (a setting, never
// logged) and an empty application id, started, and asked for the conversion data. The data is
// only logged ("config:" + data) and parsed as JSON; a parse failure is logged as an error.

#include <string>

class AttributionService {
  public:
    static constexpr const char* TAG = "Attribution";
    static constexpr const char* kReceiverName = "AttributionReceiver";

    static void Start();
    // The receiver's handler.
    static void OnConversionData(const std::string& data);
};
