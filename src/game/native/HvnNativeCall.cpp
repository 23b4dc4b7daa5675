/*
 * Turns request JSON into compact text without throwing on broken UTF-8.
 */
#include "game/native/HvnNativeCall.h"

namespace HVN_Common {

std::string DumpRequestJson(const engine::Json& json) {
    return json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace HVN_Common
