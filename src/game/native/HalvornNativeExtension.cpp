/*
 * Opens the native channel, receives the messages the native side sends unasked, and answers the
 * network status question. Initialize has to come first: it records the platform that the later
 * checks compare against, registers the two message listeners and then sends the INITIALIZE
 * request, whose answer becomes the held device data. Requests and listeners go through
 * HalvornResponseHandler, while the facade itself and the network hook live in a service of the
 * current World.
 */
#include "game/native/HalvornNativeExtension.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/native/HalvornResponseHandler.h"
#include "game/native/HvnNativeResults.h"

using HVN_Common::EHvnNativeAction;
using HvnEnums::EPlatformType;

namespace {

constexpr const char* kPluginName = "HvnNativeExtension";

// The hook sits beside the facade rather than in it, so it can be assigned before Instance() has
// made the facade.
struct FacadeState {
    std::unique_ptr<HalvornNativeExtension> facade;
    std::function<void(const std::string&)> onChangedNetworkStatus;
};

FacadeState& State() {
    return engine::World::Current().Service<FacadeState>();
}

}  // namespace

HalvornNativeExtension* HalvornNativeExtension::Instance() {
    HvnPluginLogger::RegisterColor(kPluginName, "#569CD6");
    FacadeState& state = State();
    // The state owns the facade; callers get a plain pointer and must not delete it.
    if (!state.facade) state.facade = std::make_unique<HalvornNativeExtension>();
    return state.facade.get();
}

// Returns a reference so that callers can assign the hook. It is looked up again for each message,
// so a replacement takes effect from the next one.
std::function<void(const std::string&)>& HalvornNativeExtension::OnChangedNetworkStatus() {
    return State().onChangedNetworkStatus;
}

void HalvornNativeExtension::Verbose(const std::string& func, const std::string& msg) {
    HvnPluginLogger::Verbose(kPluginName, "HvnNativeExtension", func, msg);
}

// Until Initialize has run, _platform is Unknown, so a check for iOS or Android throws.
void HalvornNativeExtension::RequirePlatform(EPlatformType platform, const std::string& message) const {
    if (_platform != platform) throw HvnNativeNotSupportException(message);
}

const HvnNativeResult_Base& HalvornNativeExtension::LastError() const {
    return HalvornResponseHandler::Instance()->LastError();
}

std::string HalvornNativeExtension::GetNetworkStatus() {
    return HalvornResponseHandler::Instance()->GetNetworkStatus();
}

void HalvornNativeExtension::Initialize(DoneCallback onResponseCallback,
                                        const std::string& mainActivityClassName, EPlatformType platform) {
    Verbose("Initialize", "Begin. mainActivityClassName: " + mainActivityClassName +
                              ", platform: " + HvnEnums::ToString(platform));
    // Stored before InitPlugin, so the platform stays set even when that step fails and the
    // callback gets false.
    _platform = platform;
    HalvornResponseHandler* handler = HalvornResponseHandler::Instance();
    if (!handler->InitPlugin(platform)) {
        if (onResponseCallback) onResponseCallback(false);
        return;
    }
    // A repeated Initialize starts from an empty listener set; listeners added to the handler
    // elsewhere are dropped too and have to be added again afterwards.
    handler->RemoveAllListeners();
    handler->AddListener(EHvnNativeAction::ON_CHANGED_NETWORK_STATUS,
                         [this](const std::string& json) { OnNetworkStatusMessage(json); });
    handler->AddListener(EHvnNativeAction::IN_APP_UPDATE_DOWNLOAD,
                         [this](const std::string& json) { OnInAppUpdateDownloadedMessage(json); });

    HVN_Common::HvnNativeCallData_Init data;
    data.action = HVN_Common::ToString(EHvnNativeAction::INITIALIZE);
    data.main_activity_name = mainActivityClassName;
    HVN_Common::HvnNativeCall<HVN_Common::HvnNativeCallData_Init> call(data);
    Verbose("Initialize", "Call | " + call.ToString());
    handler->SendRequest<HvnNativeDeviceData>(
        &call, [this, onResponseCallback =
                          std::move(onResponseCallback)](const std::shared_ptr<HvnNativeDeviceData>& record) {
            // Set for any outcome, including a null record or one with an error. IsInited()
            // therefore tells that an answer came; only the callback's flag tells whether it was a
            // success.
            _isInited = true;
            _deviceData = record;
            Verbose("Initialize", "End. result: " + (record ? record->ToString() : std::string("null")));
            if (onResponseCallback) onResponseCallback(record && !record->HasError());
        });
}

void HalvornNativeExtension::OnNetworkStatusMessage(const std::string& jsonToken) {
    auto record = HvnNativeJson::Parse<HvnNativeResult_Network>(jsonToken);
    if (!record) {
        engine::Log::Error("[HalvornNativeExtension.OnChangeNetworkStatus] Result is null.");
        return;
    }
    // Calling an empty std::function would throw, so the hook is tested first and the message is
    // dropped when nobody has set one.
    if (auto& hook = OnChangedNetworkStatus()) hook(record->NetworkType());
}

void HalvornNativeExtension::OnInAppUpdateDownloadedMessage(const std::string& jsonToken) {
    Verbose("_OnInAppUpdateDownLoaded", "Begin. jsonToken: " + jsonToken);
    auto record = HvnNativeJson::Parse<HvnNativeResult_InAppUpdateDownloaded>(jsonToken);
    if (!record) {
        engine::Log::Error("[HalvornNativeExtension._OnInAppUpdateDownLoaded] Result is null.");
        return;
    }
    // The device data is marked before the event goes out, so a handler that reads DeviceData()
    // already sees the change. The data is null until Initialize has been answered.
    if (record->IsDownloaded() && _deviceData) _deviceData->InAppUpdateDownloaded();
    if (OnInAppUpdateDownloaded) OnInAppUpdateDownloaded();
}

void HalvornNativeExtension::GetNetworkStatus(TextCallback onResponseCallback) {
    Verbose("GetNetworkStatus", "Begin");
    // On these two platforms the callback runs before this method returns, and no request is sent.
    if (_platform == EPlatformType::EngineEditor || _platform == EPlatformType::iOS) {
        std::string status = NetworkWordFromReachability();
        Verbose("GetNetworkStatus", "End. status: " + status);
        if (onResponseCallback) onResponseCallback(true, status);
        return;
    }
    // The Unknown platform before Initialize also ends here, without a callback.
    if (_platform != EPlatformType::Android) throw HvnNativeNotSupportException("Invalid platform.");
    HVN_Common::HvnNativeCallSimple call(EHvnNativeAction::GET_NETWORK_STATUS);
    HalvornResponseHandler::Instance()->SendRequest<HvnNativeResult_Network>(
        &call, [onResponseCallback =
                    std::move(onResponseCallback)](const std::shared_ptr<HvnNativeResult_Network>& r) {
            if (!r) {
                Verbose("GetNetworkStatus", "End. result is null. FALSE");
                if (onResponseCallback) onResponseCallback(false, "");
                return;
            }
            // An answer with an error still hands its network type to the callback, with false;
            // only a missing record gives empty text.
            bool ok = !r->HasError();
            Verbose("GetNetworkStatus",
                    std::string("End. result: ") + HvnBoolText(ok) + ", status: " + r->NetworkType());
            if (onResponseCallback) onResponseCallback(ok, r->NetworkType());
        });
}
