// HalvornResponseHandler: the channel to the native plugin. Requests go out as JSON
// through a back-end; every answer and unasked message comes back through
// OnResponseCallback (the engine's native-to-scene message to the object
// "HalvornResponseHandler"), on the main thread.
//
//   auto* h = HalvornResponseHandler::Instance();
//   h->InitPlugin(HvnEnums::EPlatformType::Android);
//   HVN_Common::HvnNativeCallSimple call(HVN_Common::EHvnNativeAction::GET_LANGUAGE);
//   h->SendRequest<HvnNativeResult_Language>(&call, [](std::shared_ptr<HvnNativeResult_Language> r) { ... });
//
// One request may wait for an answer at a time; a second one is refused (its callback gets
// no record at once). A request still unanswered after "native.requestTimeoutSeconds"
// (10 s) completes with no record and an error line, so a silent native side cannot
// block every later request; its late answer, should one come, is dropped. An alert is
// not timed: it waits on the player, and its dialog answers when they press.
// Answers are matched by arrival: whatever a listener does not take completes the waiting
// request. Refusals and error answers are written to the error log; nothing throws.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/native_interop.h"
#include "game/common/HvnEnums.h"
#include "game/diagnostics/HvnPluginLogger.h"
#include "game/native/EHvnNativeAction.h"
#include "game/native/HalvornPluginBase.h"
#include "game/native/HvnNativeCall.h"
#include "game/native/ResponseHandle.h"

class HalvornResponseHandler : public engine::Component, public engine::MessageReceiver {
  public:
    using ResponseDelegate = std::function<void(const std::string& jsonToken)>;
    static constexpr const char* kObjectName = "HalvornResponseHandler";
    static constexpr double kDefaultRequestTimeoutSeconds = 10.0;

    static HalvornResponseHandler* Instance();

    bool InitPlugin(HvnEnums::EPlatformType platform);

    // Waits for an answer of record type T; the callback (may be empty) gets the record, or
    // null when the request was refused or the answer was not a JSON object.
    template <class T>
    void SendRequest(const HVN_Common::IHvnNativeCall* call,
                     std::function<void(std::shared_ptr<T>)> onResponseCallback);
    // Waits for no answer; doneCallback (may be empty) gets true once handed over.
    void SendRequest(const HVN_Common::IHvnNativeCall* call, const std::function<void(bool)>& doneCallback,
                     bool inMultipleSendingEnable);

    bool IsReady() const { return _plugin && !_responseHandle; }
    void AddListener(HVN_Common::EHvnNativeAction action, ResponseDelegate listener);
    void RemoveListener(HVN_Common::EHvnNativeAction action);
    void RemoveAllListeners() { _listenerSet.clear(); }

    void OnResponseCallback(const std::string& jsonToken);
    bool TryParseListener(const std::string& jsonToken);
    std::string GetNetworkStatus();
    const HvnNativeResult_Base& LastError() const { return _lastError; }

    void OnNativeMessage(const std::string& method, const std::string& argument) override;

  private:
    static void Verbose(const std::string& func, const std::string& msg) {
        HvnPluginLogger::Verbose("HvnNativeExtension", "ResponseHandler", func, msg);
    }
    // False (after the error line) when a request that waits must be refused.
    bool CheckWaitingRequest(const HVN_Common::IHvnNativeCall* call);
    // Ends the waiting request after the time-out unless an answer has come by then.
    void WatchForTimeout(const std::string& action);
    // Delivers the waiting request's answer (parsed from `jsonToken`, or none) and clears it.
    void CompleteWaiting(const std::string* jsonToken);
    // A late answer to a request that timed out; it must not complete the next one.
    bool IsLateAnswer(const std::string& jsonToken);

    std::map<std::string, ResponseDelegate> _listenerSet;
    std::unique_ptr<HalvornPluginBase> _plugin;
    std::unique_ptr<IResponseHandle> _responseHandle;
    bool _delivering = false;  // the waiting request's callback is running
    int requestGeneration_ = 0;
    std::string waitingAction_;
    std::string timedOutAction_;
    HvnNativeResult_Base _lastError;
};

template <class T>
void HalvornResponseHandler::SendRequest(const HVN_Common::IHvnNativeCall* call,
                                         std::function<void(std::shared_ptr<T>)> onResponseCallback) {
    const std::string func = std::string("SendRequest<") + T::kTypeName + ">";
    Verbose(func, "Begin. action: " + (call ? call->GetAction() : std::string("null")));
    if (!CheckWaitingRequest(call)) {
        if (onResponseCallback) onResponseCallback(nullptr);
        return;
    }
    const bool waits = static_cast<bool>(onResponseCallback);
    if (waits) {
        // Stored before the hand-over: the editor back-end answers inside request().
        _responseHandle = std::make_unique<ResponseHandle<T>>(
            [this, func, cb = std::move(onResponseCallback)](std::shared_ptr<T> record) {
                Verbose(func, "End. " + (record ? record->ToString() : std::string("null")));
                if (record) _lastError.Set(*record);
                cb(record);
            });
        waitingAction_ = call->GetAction();
    }
    _plugin->request(*call);
    if (waits && _responseHandle) WatchForTimeout(call->GetAction());
}
