// GameManager: the tracking-consent steps and the signed event upload.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/ads/AdsLogController.h"
#include "game/common/CoroutineStarter.h"
#include "game/common/Settings.h"
#include "game/common/WaitForSignal.h"
#include "game/flow/GameManager.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/native/HvnBuildSettings.h"

namespace common {

namespace {
using Status = EATTrackingManagerAuthorizationStatus;

// Shared by a sequence and the native callback, which may outlive it.
struct AttAnswer {
    // Raised by the native callback and awaited by the sequence; the status next to it is written
    // first.
    WaitForSignal signal;
    Status status = Status::ATTrackingManagerAuthorizationStatusAuthorized;
};

// The pointer is taken by value, so the coroutine holds its own share of the answer across every
// wait.
engine::Task RequestAttAndWait(std::shared_ptr<AttAnswer> answer) {
    co_await CoroutineStarter::WaitFor0ms;
    // Off iOS this throws the bridge's not-supported error, which ends the sequence here.
    HalvornNativeExtension::Instance()->RequestAtt([answer](bool, Status status) {
        // The order matters: once the signal is raised the sequence may go on, and the status must
        // be in place by then. The lambda's own share of the answer keeps these writes valid even
        // if the sequence has already ended.
        answer->status = status;
        answer->signal.Signal();
    });
    co_await answer->signal.Wait();
    // Leaves half a second between the answer and whatever the caller does next.
    co_await CoroutineStarter::WaitFor500ms;
}
}  // namespace

engine::Task GameManager::ShowAttNativeAsync() {
    // Only waits and shows no prompt; in Co_Init it adds one more step of delay.
    co_await CoroutineStarter::WaitFor100ms;
}

engine::Task GameManager::RequestAtt() {
    auto answer = std::make_shared<AttAnswer>();
    co_await RequestAttAndWait(answer);
}

engine::Task GameManager::RequestAttAlwaysShow() {
    co_await RequestAttAndWait(std::make_shared<AttAnswer>());
}

engine::Task GameManager::AttShowRewardVideo() {
    auto answer = std::make_shared<AttAnswer>();
    HalvornNativeExtension::Instance()->GetAttStatus([answer](bool, Status status) {
        // Same hand-over as in RequestAttAndWait, but for a status query, and with no pause after
        // the answer.
        answer->status = status;
        answer->signal.Signal();
    });
    co_await answer->signal.Wait();
}

engine::Task GameManager::OpenAppDetail() {
    co_await CoroutineStarter::WaitFor0ms;
    HalvornNativeExtension::Instance()->OpenAppDetail(nullptr);
}

void GameManager::JWT(const std::string& token) {
    using HVNGSP::AdsLogController;
    const bool dev = Halvorn::HvnBuildSettings::IsDev();
    if (!logHost_.Check(dev)) return;
    StartCoroutine(Upload(dev ? AdsLogController::DEV_V1_URI() : AdsLogController::SERVICE_V1_URI(), token),
                   "JWT");
}

// Both texts are taken by value because a coroutine can outlive its caller's strings, and
// references would dangle after the first wait.
engine::Task GameManager::Upload(std::string URL, std::string json) {
    struct Outcome {
        bool done = false;
        engine::HttpResponse response;
    };
    // Shared with the callback, so an answer that comes after the sequence was stopped still has a
    // valid place to go.
    auto outcome = std::make_shared<Outcome>();
    engine::HttpRequest request;
    request.url = std::move(URL);
    request.body = std::move(json);
    request.contentType = "application/json";
    // Bounded, so a silent server cannot hold the sequence and its connection forever.
    request.timeoutSeconds = Settings::Double("services.logServer.uploadTimeoutSeconds", 60.0);
    world().http().Send(std::move(request), [outcome](const engine::HttpResponse& response) {
        // The response is copied because the reference belongs to the callback's caller. The flag
        // is set last, since the polling loop reads the response as soon as it sees it.
        outcome->response = response;
        outcome->done = true;
    });
    while (!outcome->done) co_await CoroutineStarter::WaitFor0ms;
    const engine::HttpResponse& r = outcome->response;
    // A network error is checked first, as there is then no useful status to report. Next come
    // answers with a failing status, then success.
    if (r.networkError)
        engine::Log::Info(r.error);
    else if (!r.ok())
        engine::Log::Info("HTTP " + std::to_string(r.status) + (r.text.empty() ? "" : ": " + r.text));
    else
        engine::Log::Info(r.text);
}

}  // namespace common
