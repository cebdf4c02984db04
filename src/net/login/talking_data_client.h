// Sends payment records to the analytics service's charge report: one POST of a gzip body, whose gzip answer is
// written to the console from a worker thread.
//
//   TalkingDataClient::Request(reportJson);

#pragma once

#include <string>

#include "core/runtime/prelude.h"

namespace ZR {

class NO_SCRIPT TalkingDataClient {
public:
    static constexpr const char* DEFAULT_CONTENT_TYPE = "application/x-www-form-urlencoded";
    static constexpr size_t BUFFER_LENGTH = 1024;
    /// Settings: the service's API host and the game's application key there.
    static constexpr const char* kHostSetting = "TD_API_HOST";
    static constexpr const char* kAppKeySetting = "TD_APP_KEY";

    /// One charge record of the service's interface.
    struct TDRequest {
        std::string msgID;
        std::string status;
        std::string OS;
        std::string accountID;
        std::string orderID;
        double currencyAmount = 0;
        std::string currencyType;
        double virtualCurrencyAmount = 0;
        int64_t chargeTime = 0;
        std::string iapID;
        std::string paymentType;
        std::string gameServer;
        std::string gameVersion;
        int32_t level = 0;
        std::string mission;
        std::string partner;
    };

    /// The host, "/api/charge/" and the application key.
    static std::string ABSOLUTE_URL();

    static void Request(std::string body);
    /// Compresses the body here; the answer is awaited and read on a worker.
    static void Post(std::string absoluteUrl, std::string body);
};

}  // namespace ZR
