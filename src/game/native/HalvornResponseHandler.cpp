#include "game/native/HalvornResponseHandler.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "game/common/Settings.h"
#include "game/native/HalvornPluginAndroid.h"
#include "game/native/HalvornPluginForEngineEditor.h"

using HVN_Common::EHvnNativeAction;
using HVN_Common::IHvnNativeCall;

namespace {
constexpr const char* kNotInitialized =
    "[HalvornResponseHandler.SendRequest] HalvornResponseHandler is not initialized.";
constexpr const char* kNoAction = "[HalvornResponseHandler.SendRequest] Action name 이 설정되지 않았습니다.";
constexpr const char* kBusyWaiting =
    "[HalvornResponseHanler.SendRequest] Already request action. Please try after responsed.";
constexpr const char* kBusy =
    "[HalvornResponseHandler.SendRequest] Already request action. Please try after responsed.";
}  // namespace

HalvornResponseHandler* HalvornResponseHandler::Instance() {
    engine::World& world = engine::World::Current();
    if (auto* cached = world.Singleton<HalvornResponseHandler>()) return cached;
    if (world.FindObjectOfType<HalvornResponseHandler>(/*includeInactive=*/true)) {
        engine::Log::Error(
            "이미 HalvornResponseHandler 가 존재합니다. 씬에서 제거해주세요. 앱을 종료합니다.");
        world.app().Quit();
    }
    engine::Object* o = world.CreateObject(kObjectName);
    auto* handler = o->AddComponent<HalvornResponseHandler>();
    world.DontDestroyOnLoad(o);
    world.SetSingleton(handler);
    return handler;
}

bool HalvornResponseHandler::InitPlugin(HvnEnums::EPlatformType platform) {
    if (_plugin) return true;
    if (platform == HvnEnums::EPlatformType::Android) {
        _plugin = HalvornPluginAndroid::Create();
        return _plugin != nullptr;
    }
    if (platform == HvnEnums::EPlatformType::EngineEditor) {
        _plugin = std::make_unique<HalvornPluginForEngineEditor>();
        return true;
    }
    engine::Log::Error("[HalvornResponseHandler.InitPlugin] Invalid platform.");
    return false;
}

bool HalvornResponseHandler::CheckWaitingRequest(const IHvnNativeCall* call) {
    const char* refusal = nullptr;
    if (!_plugin)
        refusal = kNotInitialized;
    else if (!call || call->GetAction().empty())
        refusal = kNoAction;
    else if (_responseHandle)
        refusal = kBusyWaiting;
    if (refusal) engine::Log::Error(refusal);
    return refusal == nullptr;
}

void HalvornResponseHandler::SendRequest(const IHvnNativeCall* call,
                                         const std::function<void(bool)>& doneCallback,
                                         bool inMultipleSendingEnable) {
    const std::string action = call ? call->GetAction() : std::string("null");
    Verbose("SendRequest", "Begin. action: " + action);
    bool handedOver = false;
    if (!_plugin) {
        engine::Log::Error(kNotInitialized);
    } else if (!call) {
        // Nothing to hand over; refused like a request without an action.
        engine::Log::Error(kNoAction);
    } else if (inMultipleSendingEnable || !_responseHandle) {
        _plugin->request(*call);
        Verbose("SendRequest", "End. action: " + action + ", result: TRUE");
        handedOver = true;
    } else {
        engine::Log::Error(kBusy);
    }
    if (doneCallback) doneCallback(handedOver);
}

void HalvornResponseHandler::AddListener(EHvnNativeAction action, ResponseDelegate listener) {
    _listenerSet[HVN_Common::ToString(action)] = std::move(listener);
}

void HalvornResponseHandler::RemoveListener(EHvnNativeAction action) {
    _listenerSet.erase(HVN_Common::ToString(action));
}

bool HalvornResponseHandler::TryParseListener(const std::string& jsonToken) {
    std::shared_ptr<HvnNativeResult_Base> envelope = HvnNativeJson::Parse<HvnNativeResult_Base>(jsonToken);
    if (!envelope) return false;
    auto it = _listenerSet.find(envelope->Action());
    if (it == _listenerSet.end() || !it->second) return false;
    // A copy: the listener may replace or remove itself.
    ResponseDelegate listener = it->second;
    listener(jsonToken);
    return true;
}

void HalvornResponseHandler::OnResponseCallback(const std::string& jsonToken) {
    if (TryParseListener(jsonToken)) return;
    if (IsLateAnswer(jsonToken)) return;
    // While the waiting request's callback runs, an answer that arrives inside it (the editor
    // back-end answers at once) must not complete the same request a second time.
    if (!_responseHandle || _delivering) return;
    CompleteWaiting(&jsonToken);
}

void HalvornResponseHandler::WatchForTimeout(const std::string& action) {
    const int generation = ++requestGeneration_;
    // An alert waits on the player, who may read it as long as they like; its dialog always
    // answers once they press, so no time-out may end the request under them.
    if (action == HVN_Common::ToString(EHvnNativeAction::SHOW_ALERT)) return;
    const double seconds =
        common::Settings::Double("native.requestTimeoutSeconds", kDefaultRequestTimeoutSeconds, 0.1, 3600);
    engine::Ref<HalvornResponseHandler> self(this);
    world().DelayCall(seconds, [self, generation, action, seconds] {
        HalvornResponseHandler* h = self.get();
        if (!h || h->requestGeneration_ != generation || !h->_responseHandle || h->_delivering) return;
        engine::Log::Error("[HalvornResponseHandler.SendRequest] No answer to " + action + " in " +
                           std::to_string(static_cast<int>(seconds)) +
                           " s; the request ends without a record.");
        h->timedOutAction_ = action;
        h->CompleteWaiting(nullptr);
    });
}

bool HalvornResponseHandler::IsLateAnswer(const std::string& jsonToken) {
    if (timedOutAction_.empty()) return false;
    std::shared_ptr<HvnNativeResult_Base> envelope = HvnNativeJson::Parse<HvnNativeResult_Base>(jsonToken);
    if (!envelope || envelope->Action() != timedOutAction_) return false;
    // The same action may be the one waiting now: then the answer is taken as its own.
    if (_responseHandle && waitingAction_ == timedOutAction_) {
        timedOutAction_.clear();
        return false;
    }
    engine::Log::Warning("[HalvornResponseHandler.OnResponseCallback] Late answer to " + timedOutAction_ +
                         " dropped.");
    timedOutAction_.clear();
    return true;
}

void HalvornResponseHandler::CompleteWaiting(const std::string* jsonToken) {
    // Cleared last, after the callback has returned (or thrown): a request made inside the
    // callback is refused, and the handler never stays stuck on a delivered answer.
    struct Finish {
        HalvornResponseHandler& self;
        ~Finish() {
            if (self._responseHandle) self._responseHandle->Clear();
            self._responseHandle.reset();
            self._delivering = false;
        }
    } finish{*this};
    _delivering = true;
    if (jsonToken) _responseHandle->Parse(*jsonToken);
    _responseHandle->Invoke();
}

std::string HalvornResponseHandler::GetNetworkStatus() {
    engine::Log::Info(std::string("HalvornResponseHandler::GetNetworkStatus(1)->_plugins is ") +
                      (_plugin ? "not null" : "null"));
    return _plugin ? _plugin->GetNetworkStatus() : "NOT_CONNECTED";
}

void HalvornResponseHandler::OnNativeMessage(const std::string& method, const std::string& argument) {
    if (method != "OnResponseCallback") return;
    // A message from the native side ends here: a caller's callback that throws is logged,
    // as the engine does for any scene message, and the next frame goes on.
    try {
        OnResponseCallback(argument);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "HalvornResponseHandler.OnResponseCallback");
    }
}
