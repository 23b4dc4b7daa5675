#include "game/native/HalvornPluginForEngineEditor.h"

#include "engine/core/world.h"
#include "game/native/HalvornResponseHandler.h"

void HalvornPluginForEngineEditor::request(const HVN_Common::IHvnNativeCall& call) {
    // The action goes in as a JSON string so that no action text can break the envelope.
    std::string answer =
        "{\"action\":" +
        engine::Json(call.GetAction()).dump(-1, ' ', false, engine::Json::error_handler_t::replace) +
        ",\"error\":false,\"error_code\":0,\"error_msg\":\"empty\",\"data\":{}}";
    HalvornResponseHandler::Instance()->OnResponseCallback(answer);
}

std::string HalvornPluginForEngineEditor::GetNetworkStatus() {
    return NetworkWordFromReachability();
}
