#include "game/native/HvnNativeCall.h"

namespace HVN_Common {

std::string DumpRequestJson(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace HVN_Common
