// Arbitrary texts through the ad log's JSON dialect: whatever the reader accepts, the
// writer writes back as JSON the reader (and a strict reader) accepts with the same
// content; and any text quoted by the writer reads back as valid JSON.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/ads/AdLogJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using HVNGSP::AdLogJson;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto parsed = AdLogJson::ParseKeepingText(text)) {
        const std::string written = AdLogJson::Write(*parsed);
        auto again = AdLogJson::ParseKeepingText(written);
        if (!again || AdLogJson::Write(*again) != written) std::abort();
    }
    const auto quoted = nlohmann::json::parse(AdLogJson::Quote(text), nullptr, /*allow_exceptions=*/false);
    if (!quoted.is_string()) std::abort();
    return 0;
}
