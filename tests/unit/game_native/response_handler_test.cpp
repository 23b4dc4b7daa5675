// The response handler: back-end creation, the one waiting request, refusals, listeners,
// and what an unreadable answer does.
#include <gtest/gtest.h>

#include "game/native/HvnNativeResults.h"
#include "native_fixture.h"

using namespace HVN_Common;
using HvnEnums::EPlatformType;

namespace nativetest {
namespace {

// Logged when the form of SendRequest that expects a record is refused as busy. Its prefix differs
// from that of kBusyNoAnswer, so a test can tell which of the two forms refused. Both are matched
// literally.
constexpr const char* kBusy =
    "[HalvornResponseHanler.SendRequest] Already request action. Please try after responsed.";
constexpr const char* kBusyNoAnswer =
    "[HalvornResponseHandler.SendRequest] Already request action. Please try after responsed.";
// Shared by both forms of SendRequest, with or without an expected record.
constexpr const char* kNotInitialized =
    "[HalvornResponseHandler.SendRequest] HalvornResponseHandler is not initialized.";

using Handler = NativeTest;

// Counts the calls as well as keeping the record, because a null record alone could mean either
// "called with nothing" or "never called".
struct Received {
    int calls = 0;
    std::shared_ptr<HvnNativeResult_Language> record;
    // The returned lambda holds a pointer to this object, so a Received has to outlive any request
    // that may still complete through it.
    auto Callback() {
        return [this](std::shared_ptr<HvnNativeResult_Language> r) {
            ++calls;
            record = r;
        };
    }
};

// The object name is also the address to which answers are sent as scene messages, and the
// persistent scene keeps it reachable when the game loads another scene.
TEST_F(Handler, InstanceIsOneNamedObjectThatSurvivesSceneChanges) {
    HalvornResponseHandler* h = handler();
    EXPECT_EQ(h, handler());
    EXPECT_EQ(h->object().name(), "HalvornResponseHandler");
    EXPECT_EQ(h->object().sceneId(), engine::World::kPersistentSceneId);
}

TEST_F(Handler, HandPlacedHandlerIsReportedAndTheAppAskedToQuit) {
    // The component has to be placed before the first call of handler(), since it is the creation
    // of the instance that notices it.
    world.CreateObject("Placed")->AddComponent<HalvornResponseHandler>();
    HalvornResponseHandler* h = handler();
    EXPECT_TRUE(Logged("이미 HalvornResponseHandler 가 존재합니다. 씬에서 제거해주세요. 앱을 종료합니다."));
    EXPECT_TRUE(world.app().quitRequested);
    EXPECT_EQ(h->object().name(), "HalvornResponseHandler");
}

TEST_F(Handler, InitPluginMakesTheBackEndOnceAndRefusesOtherPlatforms) {
    // A refused platform leaves the handler without a back-end, so it stays not ready and a later
    // call with a supported platform can still succeed.
    for (EPlatformType p : {EPlatformType::iOS, EPlatformType::Standalone, EPlatformType::Unknown}) {
        EXPECT_FALSE(handler()->InitPlugin(p));
        EXPECT_FALSE(handler()->IsReady());
    }
    EXPECT_EQ(world.log().Count("[HalvornResponseHandler.InitPlugin] Invalid platform."), 3u);

    EXPECT_TRUE(handler()->InitPlugin(EPlatformType::Android));
    EXPECT_TRUE(handler()->IsReady());
    // A second call keeps the first back-end: the Android one, not the editor's echo.
    EXPECT_TRUE(handler()->InitPlugin(EPlatformType::EngineEditor));
    // iOS was refused above but is accepted now: once a back-end exists, the platform argument no
    // longer decides the result.
    EXPECT_TRUE(handler()->InitPlugin(EPlatformType::iOS));
    Received got;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    // This tells which back-end was kept. The editor's echo would have called back inside the
    // call; here nothing has come back yet and the scripted plugin has recorded one request.
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
    EXPECT_EQ(got.calls, 0);
    EXPECT_EQ(plugin->requestTexts().size(), 1u);
}

TEST_F(Handler, AndroidBackEndNeedsTheNativeClass) {
    // Replaces the class that the fixture installed with nothing, so creating the back-end fails
    // at the class lookup.
    engine::NativeInterop::SetClass(world, "com.halvorn.plugins.common.HalvornAndroid", nullptr);
    EXPECT_FALSE(handler()->InitPlugin(EPlatformType::Android));
    EXPECT_FALSE(handler()->IsReady());
    EXPECT_TRUE(
        Logged("[HalvornPluginAndroid] Native class not found: com.halvorn.plugins.common.HalvornAndroid"));

    // Puts a class back first, so the second failure comes from the missing instance and not again
    // from the missing class.
    plugin = sdk::device::ScriptedDevicePlugin::Install(world);
    plugin->instanceMissing = true;  // createInstance names a field that holds nothing
    EXPECT_FALSE(handler()->InitPlugin(EPlatformType::Android));
}

TEST_F(Handler, EditorBackEndAnswersInsideTheCallWithAnEmptySuccess) {
    handler()->InitPlugin(EPlatformType::EngineEditor);
    Received got;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    // The echo completes the request before SendRequest returns, so no tick is needed. Its data is
    // empty, which leaves the language an empty string in a record that does exist.
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
    ASSERT_EQ(got.calls, 1);
    ASSERT_TRUE(got.record);
    EXPECT_EQ(got.record->Action(), "GET_LANGUAGE");
    EXPECT_EQ(got.record->ErrorCode(), 0);
    EXPECT_EQ(got.record->Language(), "");
    EXPECT_EQ(handler()->LastError().Action(), "GET_LANGUAGE");
    EXPECT_EQ(handler()->LastError().ErrorCode(), 0);
    EXPECT_TRUE(handler()->IsReady());
    EXPECT_TRUE(
        Logged("[HvnNativeExtension.ResponseHandler.SendRequest<HvnNativeResult_Language>] Begin. action: "
               "GET_LANGUAGE"));
    // The End line is written for the echo too, with the error text blank after "errorMsg: ".
    EXPECT_TRUE(
        Logged("[HvnNativeExtension.ResponseHandler.SendRequest<HvnNativeResult_Language>] End. "
               "action: GET_LANGUAGE, hasError: False, errorCode: 0, errorMsg: "));
}

TEST_F(Handler, RefusalsInTheirOrderCallBackAtOnceWithNoRecord) {
    Received got;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    // Sent before InitPlugin, so the missing back-end is the reason for refusal. The callback
    // still runs, once and with null, and the Begin line is written even though nothing is sent.
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.record);
    EXPECT_TRUE(Logged(kNotInitialized));
    EXPECT_TRUE(
        Logged("[HvnNativeExtension.ResponseHandler.SendRequest<HvnNativeResult_Language>] Begin. action: "
               "GET_LANGUAGE"));

    handler()->InitPlugin(EPlatformType::Android);
    // A wrapper without a record has an empty action name. It and the null pointer below end in
    // the same refusal, which is why that line is counted twice.
    HvnNativeCall<HvnNativeCallData_Init> noRecord;
    handler()->SendRequest<HvnNativeResult_Language>(&noRecord, got.Callback());
    handler()->SendRequest<HvnNativeResult_Language>(nullptr, got.Callback());
    EXPECT_EQ(got.calls, 3);
    EXPECT_EQ(world.log().Count("[HalvornResponseHandler.SendRequest] Action name 이 설정되지 않았습니다."),
              2u);
    EXPECT_TRUE(Logged(
        "[HvnNativeExtension.ResponseHandler.SendRequest<HvnNativeResult_Language>] Begin. action: null"));
    // Neither refused call reached the device.
    EXPECT_TRUE(plugin->requestTexts().empty());
}

TEST_F(Handler, SecondRequestIsRefusedWhileTheFirstWaitsAndTheFirstStillCompletes) {
    handler()->InitPlugin(EPlatformType::Android);
    // Queued before the request is sent, so the plugin has an answer at hand for the first
    // request; the second never gets as far as the device.
    plugin->QueueAnswer(R"({"action":"GET_LANGUAGE","error_code":0,"data":{"language":"ko"}})");
    Received first, second;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call, first.Callback());
    EXPECT_FALSE(handler()->IsReady());
    handler()->SendRequest<HvnNativeResult_Language>(&call, second.Callback());
    // The refusal is immediate and touches only the second caller. The waiting callback must not
    // be replaced, or the first caller would never hear its answer.
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.record);
    EXPECT_TRUE(Logged(kBusy));
    EXPECT_EQ(first.calls, 0);  // answers come in a later frame

    world.Tick(0.1);
    ASSERT_EQ(first.calls, 1);
    EXPECT_EQ(first.record->Language(), "ko");
    EXPECT_TRUE(handler()->IsReady());
}

TEST_F(Handler, AnUnansweredRequestTimesOutWithNoRecordAndTheNextOneGoes) {
    handler()->InitPlugin(EPlatformType::Android);
    Received silent, refused, next;
    HvnNativeCallSimple scheme(EHvnNativeAction::GET_SCHEME_DATA);
    // No answer is queued, so only the time limit can end this request.
    handler()->SendRequest<HvnNativeResult_Language>(&scheme, silent.Callback());
    // 99 ticks of 0.1 s make 9.9 s, just under the limit of 10 s.
    world.Run(99, 0.1);
    EXPECT_FALSE(handler()->IsReady()) << "9.9 s: still waiting";
    handler()->SendRequest<HvnNativeResult_Language>(&scheme, refused.Callback());
    EXPECT_EQ(refused.calls, 1);
    EXPECT_EQ(silent.calls, 0);

    // Two more ticks bring the total to 10.1 s, past the limit even with rounding in the sums. The
    // refused request at 9.9 s must not have restarted the clock.
    world.Run(2, 0.1);
    ASSERT_EQ(silent.calls, 1);
    // A timeout is reported like a refusal: one call with a null record. Only the log line tells
    // them apart.
    EXPECT_FALSE(silent.record);
    EXPECT_TRUE(
        Logged("[HalvornResponseHandler.SendRequest] No answer to GET_SCHEME_DATA in 10 s; the request "
               "ends without a record."));
    EXPECT_TRUE(handler()->IsReady());

    // The next request goes; the silent one's late answer does not complete it.
    HvnNativeCallSimple language(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&language, next.Callback());
    handler()->OnResponseCallback(
        R"({"action":"GET_SCHEME_DATA","error_code":0,"data":{"scheme_data":"x"}})");
    // The late answer names the action that timed out, so it is dropped. Without that, matching by
    // arrival would hand the scheme data to the language request.
    EXPECT_EQ(next.calls, 0);
    handler()->OnResponseCallback(R"({"action":"GET_LANGUAGE","error_code":0,"data":{"language":"ko"}})");
    ASSERT_EQ(next.calls, 1);
    EXPECT_EQ(next.record->Language(), "ko");
}

TEST_F(Handler, RequestMadeInsideAnAnswerCallbackIsRefused) {
    // The editor back-end is needed here: it answers inside SendRequest, so the callback below
    // runs while the outer request is still being completed.
    handler()->InitPlugin(EPlatformType::EngineEditor);
    Received inner;
    bool innerDone = false;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call, [&](std::shared_ptr<HvnNativeResult_Language>) {
        handler()->SendRequest<HvnNativeResult_Language>(&call, inner.Callback());
        // A request that waits for nothing goes out; its echo must not complete the outer one again.
        handler()->SendRequest(
            &call, [&](bool ok) { innerDone = ok; }, true);
    });
    // The handler counts as busy until the outer callback has returned, so the nested request is
    // refused at once. Once the outer call is over the handler is ready again.
    EXPECT_EQ(inner.calls, 1);
    EXPECT_FALSE(inner.record);
    EXPECT_TRUE(Logged(kBusy));
    // The nested send passes true for multiple sending, so the busy state does not stop it.
    EXPECT_TRUE(innerDone);
    EXPECT_TRUE(handler()->IsReady());
}

TEST_F(Handler, RequestWithoutAnswerHonoursMultipleSending) {
    std::vector<bool> done;
    auto record = [&](bool ok) { done.push_back(ok); };
    HvnNativeCallSimple cancel(EHvnNativeAction::LOCAL_NOTIFICATION_ALL_CANCEL);
    // Multiple sending lifts only the busy check; without a back-end the request still fails, and
    // the callback gets false.
    handler()->SendRequest(&cancel, record, true);
    EXPECT_TRUE(Logged(kNotInitialized));

    handler()->InitPlugin(EPlatformType::Android);
    HvnNativeCallSimple ask(EHvnNativeAction::GET_LANGUAGE);
    // Nothing is queued for this request, so it keeps waiting and holds the handler busy for the
    // sends that follow.
    handler()->SendRequest<HvnNativeResult_Language>(&ask, [](auto) {});
    handler()->SendRequest(&cancel, record, true);
    handler()->SendRequest(&cancel, record, false);
    // A null callback is allowed, and the refusal is still logged.
    handler()->SendRequest(&cancel, nullptr, false);
    // Four sends give three values, since the last had no callback: false without a back-end, true
    // for the send allowed beside the waiting request, false for the one that was not.
    EXPECT_EQ(done, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(world.log().Count(kBusyNoAnswer), 2u);
    EXPECT_EQ(plugin->requestTexts().size(), 2u);  // the waiting request and one cancel
    EXPECT_TRUE(
        Logged("[HvnNativeExtension.ResponseHandler.SendRequest] End. action: LOCAL_NOTIFICATION_ALL_CANCEL, "
               "result: TRUE"));
}

TEST_F(Handler, ListenerTakesItsActionAndLeavesTheWaitingRequestWaiting) {
    handler()->InitPlugin(EPlatformType::Android);
    std::vector<std::string> heard;
    // The listener is given the raw JSON text, not a parsed record, as the comparison with the
    // sent string shows.
    handler()->AddListener(EHvnNativeAction::ON_CHANGED_NETWORK_STATUS,
                           [&](const std::string& j) { heard.push_back(j); });
    Received got;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());

    const std::string network = R"({"action":"ON_CHANGED_NETWORK_STATUS","data":{"network_type":"WIFI"}})";
    handler()->OnResponseCallback(network);
    // A message whose action has a listener goes to that listener alone. It does not count as the
    // answer, so the language request goes on waiting.
    EXPECT_EQ(heard, std::vector<std::string>{network});
    EXPECT_EQ(got.calls, 0);
    EXPECT_FALSE(handler()->IsReady());

    // Matching is by arrival: any other message completes the waiting request.
    handler()->OnResponseCallback(R"({"action":"GET_FREE_SPACE_MB","data":{"language":"en"}})");
    // The request asked for GET_LANGUAGE and the message says GET_FREE_SPACE_MB, yet it completes
    // the request, and its data is read as the type the caller asked for.
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.record->Language(), "en");

    handler()->RemoveListener(EHvnNativeAction::ON_CHANGED_NETWORK_STATUS);
    handler()->OnResponseCallback(network);  // nobody listens, nothing waits: dropped
    EXPECT_EQ(heard.size(), 1u);
    // Registered again so that RemoveAllListeners has something to remove; the count staying at 1
    // shows that it did.
    handler()->AddListener(EHvnNativeAction::ON_CHANGED_NETWORK_STATUS,
                           [&](const std::string& j) { heard.push_back(j); });
    handler()->RemoveAllListeners();
    handler()->OnResponseCallback(network);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Handler, ErrorAnswerIsLoggedAndStillDelivered) {
    handler()->InitPlugin(EPlatformType::Android);
    Received got;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
    handler()->OnResponseCallback(
        R"({"action":"GET_LANGUAGE","error":true,"error_code":5,"error_msg":"empty","data":{}})");
    ASSERT_TRUE(got.record);
    // The word "empty" in error_msg stands for no text and is read as an empty string, so the
    // logged line also ends after "msg: ".
    EXPECT_EQ(got.record->ErrorMsg(), "");
    EXPECT_TRUE(Logged("[HalvornResponseHandler.ResponseHandle.Parse] Has Error. code: 5,  msg: "));
    // LastError keeps the code after the callback has run, for callers that look only there.
    EXPECT_EQ(handler()->LastError().ErrorCode(), 5);
}

TEST_F(Handler, UnreadableAnswerCompletesTheWaitingRequestWithNoRecordAndKeepsLastError) {
    handler()->InitPlugin(EPlatformType::Android);
    handler()->OnResponseCallback("garbage with nothing waiting");  // dropped
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call, [](auto) {});
    // An answer without a data member is still readable and sets LastError to 3, the value that
    // the broken answer below must leave alone.
    handler()->OnResponseCallback(R"({"action":"GET_LANGUAGE","error_code":3})");
    ASSERT_EQ(handler()->LastError().ErrorCode(), 3);

    Received got;
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
    // The closing brace is missing, so the text does not parse. The request must end all the same,
    // or the handler would stay busy until the time limit.
    handler()->OnResponseCallback("{\"action\":\"GET_LANGUAGE\"");
    EXPECT_EQ(got.calls, 1);
    EXPECT_FALSE(got.record);
    EXPECT_EQ(handler()->LastError().ErrorCode(), 3);
    EXPECT_TRUE(handler()->IsReady());
}

// Answers come from outside the game: one too large or too deep completes the waiting
// request with no record; a wide one (20,000 members) is still read.
TEST_F(Handler, AnswersAreBoundedBySizeAndDepth) {
    handler()->InitPlugin(EPlatformType::Android);
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    // Opens two objects and stops after the key "x", so each case supplies the value of x and then
    // closes both with "}}".
    const std::string head = R"({"action":"GET_LANGUAGE","error_code":0,"data":{"language":"ko","x":)";
    std::string wide = "{";
    // Only the first member goes without a leading comma, giving "m0":1,"m1":1 and so on.
    for (int i = 0; i < 20000; ++i) wide += (i ? ",\"m" : "\"m") + std::to_string(i) + "\":1";
    wide += "}";
    struct Case {
        std::string answer;
        bool read;
    };
    // The deep answer has 200,000 brackets, while the wide one comes to about 209,000 bytes and is
    // still read, so the deep one fails for its nesting and not for its length. The second case
    // holds a string as long as the whole input limit, and the text around it pushes it over.
    for (const Case& c : {Case{head + std::string(100000, '[') + std::string(100000, ']') + "}}", false},
                          Case{head + "\"" + std::string(engine::kMaxJsonInputBytes, 'a') + "\"}}", false},
                          Case{head + wide + "}}", true}}) {
        Received got;
        handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
        handler()->OnResponseCallback(c.answer);
        EXPECT_EQ(got.calls, 1) << c.answer.size();
        EXPECT_EQ(got.record != nullptr, c.read) << c.answer.size();
        // Each round has to leave the handler ready, otherwise the next case would be refused as
        // busy and would not test its answer at all.
        EXPECT_TRUE(handler()->IsReady());
    }
}

TEST_F(Handler, CallbackThatThrowsDoesNotLeaveTheHandlerBusy) {
    handler()->InitPlugin(EPlatformType::Android);
    plugin->QueueAnswer(R"({"action":"GET_LANGUAGE","data":{}})");
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call,
                                                     [](auto) { throw std::runtime_error("caller fault"); });
    world.Tick(0.1);  // the answer arrives through the scene message; the throw is logged there
    // The waiting state has to be released even though the callback never returns normally;
    // otherwise one faulty caller would block the requests after it.
    EXPECT_TRUE(handler()->IsReady());
    bool found = false;
    // Looks for the exception text inside each message, so the wording around it does not matter.
    for (const auto& e : world.log().entries()) found |= e.message.find("caller fault") != std::string::npos;
    EXPECT_TRUE(found);
}

TEST_F(Handler, NetworkStatusComesFromTheBackEnd) {
    // Without a back-end the answer is NOT_CONNECTED, not an empty string, so a caller can treat
    // it like any other status.
    EXPECT_EQ(handler()->GetNetworkStatus(), "NOT_CONNECTED");
    EXPECT_TRUE(Logged("HalvornResponseHandler::GetNetworkStatus(1)->_plugins is null"));
    handler()->InitPlugin(EPlatformType::Android);
    // Set after InitPlugin: the status is fetched from the back-end when asked for, not copied
    // when the back-end is made.
    plugin->networkStatus = "MOBILE";
    EXPECT_EQ(handler()->GetNetworkStatus(), "MOBILE");
    EXPECT_TRUE(Logged("HalvornResponseHandler::GetNetworkStatus(1)->_plugins is not null"));
}

TEST_F(Handler, EditorNetworkStatusMapsTheEngineReachability) {
    handler()->InitPlugin(EPlatformType::EngineEditor);
    struct Case {
        engine::NetworkReachability reach;
        const char* word;
    };
    for (auto c : {Case{engine::NetworkReachability::ViaCarrierDataNetwork, "MOBILE"},
                   Case{engine::NetworkReachability::ViaLocalAreaNetwork, "WIFI"},
                   Case{engine::NetworkReachability::NotReachable, "NOT_CONNECTED"}}) {
        // Changes under the same back-end from one case to the next, so a status remembered from
        // an earlier call would fail here.
        world.app().internetReachability = c.reach;
        EXPECT_EQ(handler()->GetNetworkStatus(), c.word);
    }
}

TEST_F(Handler, AnswersArriveThroughTheSceneMessageToTheNamedObject) {
    handler()->InitPlugin(EPlatformType::Android);
    Received got;
    HvnNativeCallSimple call(EHvnNativeAction::GET_LANGUAGE);
    handler()->SendRequest<HvnNativeResult_Language>(&call, got.Callback());
    // The result only says that an object of that name was found. A method name the handler does
    // not know still gives true, and the waiting request is untouched.
    EXPECT_TRUE(engine::NativeMessages::Send(world, "HalvornResponseHandler", "OtherMethod", "{}"));
    EXPECT_EQ(got.calls, 0);
    EXPECT_TRUE(engine::NativeMessages::Send(world, "HalvornResponseHandler", "OnResponseCallback",
                                             R"({"action":"GET_LANGUAGE","data":{"language":"fr"}})"));
    ASSERT_EQ(got.calls, 1);
    EXPECT_EQ(got.record->Language(), "fr");
    // With no object of that name the message has no receiver and Send returns false. This is why
    // the handler's object name must not change.
    EXPECT_FALSE(engine::NativeMessages::Send(world, "NoSuchObject", "OnResponseCallback", "{}"));
}

}  // namespace
}  // namespace nativetest
