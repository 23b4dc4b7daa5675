// The native facade over a scripted device plugin: initialisation, platform checks, what
// each kind of operation sends and reports, and the held records.
#include <gtest/gtest.h>

#include "native_fixture.h"

using HvnEnums::EPlatformType;
using HvnNativeExtention::EAppleAccountStatus;

namespace nativetest {
namespace {

using Extension = NativeTest;

// Builds the JSON text of a scripted plugin answer. data goes in unquoted, so it must itself be
// JSON text. A nonzero code also turns the error flag on: Answer("X", "{}", 2) carries
// "error":true and "error_code":2, while the default 0 gives "error":false. The message is the
// literal word "empty", which the facade reads as an empty string, as the blank errorMsg in the
// first test's log shows.
std::string Answer(const std::string& action, const std::string& data, int code = 0) {
    return R"({"action":")" + action + R"(","error":)" + (code ? "true" : "false") + R"(,"error_code":)" +
           std::to_string(code) + R"(,"error_msg":"empty","data":)" + data + "}";
}

// Initialize sends its request inside the call but takes up the answer on a later frame. The
// checks before the tick therefore see no callback-driven state, and those after it see the
// initialised flag, the callback and the device record together.
TEST_F(Extension, InitializeInstallsListenersAndIsInitedOnTheFrameOfTheAnswer) {
    plugin->QueueAnswer(Answer("INITIALIZE", R"({"device_name":"Pixel","free_space_mb":100})"));
    std::vector<bool> results;
    native()->Initialize([&](bool ok) { results.push_back(ok); }, "com.x.Main", EPlatformType::Android);
    EXPECT_FALSE(native()->IsInited());
    EXPECT_FALSE(native()->DeviceData());
    ASSERT_EQ(plugin->requestTexts().size(), 1u);
    EXPECT_EQ(plugin->requestTexts()[0], R"({"action":"INITIALIZE","main_activity_name":"com.x.Main"})");
    // The platform is set by the call itself, so it can be asked for before the answer has
    // arrived.
    EXPECT_TRUE(Traced("Initialize", "Begin. mainActivityClassName: com.x.Main, platform: Android"));
    EXPECT_TRUE(native()->IsPlatformAndroid());

    world.Tick(0.1);
    EXPECT_TRUE(native()->IsInited());
    EXPECT_EQ(results, std::vector<bool>{true});
    ASSERT_TRUE(native()->DeviceData());
    EXPECT_EQ(native()->DeviceData()->DeviceName(), "Pixel");
    // The answer names just device_name and free_space_mb, so this text also fixes the defaults
    // for fields that are absent: blank for texts, False for the download flag, 0 for ApiLevel and
    // NotAvailable for the update status.
    EXPECT_TRUE(Traced("Initialize",
                       "End. result: action: INITIALIZE, hasError: False, errorCode: 0, errorMsg: , "
                       "data: HvnNativeDeviceData::Data, isInAppUpdateDownloaded: False, DeviceName: Pixel, "
                       "Carrier: , SimState: , LocalCountry: , NetworkCountry: , Country: , OsVersion: , "
                       "AppParams: , Timezone: , InstallReferrer: , Timeoffset: , VersionName: , UUID: , "
                       "FreeSpaceMb: 100, ApiLevel: 0, InAppUpdateStatus: NotAvailable"));
}

// Being initialised means that the exchange has ended, not that it went well. Success is reported
// through the callback alone, so a caller that polls IsInited cannot tell the two apart.
TEST_F(Extension, InitializeSetsIsInitedEvenWhenTheAnswerFailsOrCannotBeRead) {
    // An answer with error code 2 can still be read, so it yields a device record although the
    // callback gets false.
    plugin->QueueAnswer(Answer("INITIALIZE", "{}", 2));
    bool result = true;
    native()->Initialize([&](bool ok) { result = ok; }, "m", EPlatformType::Android);
    world.Tick(0.1);
    EXPECT_TRUE(native()->IsInited());
    EXPECT_FALSE(result);
    EXPECT_TRUE(native()->DeviceData());

    // An answer that cannot be parsed leaves no record at all. The one held from the first round
    // is dropped, so DeviceData is null again while IsInited was already true. Callers must check
    // the pointer even after initialisation.
    plugin->QueueAnswer("not json at all");
    result = true;
    native()->Initialize([&](bool ok) { result = ok; }, "m", EPlatformType::Android);
    world.Tick(0.1);
    EXPECT_FALSE(result);
    EXPECT_FALSE(native()->DeviceData());
    EXPECT_TRUE(Traced("Initialize", "End. result: null"));
}

// No answer is queued, so INITIALIZE keeps the request handler occupied until its time limit runs
// out. The add passes a callback on purpose, because an add without one is sent even while another
// request waits.
TEST_F(Extension, AnInitializeNeverAnsweredStopsBlockingNotificationsAfterTheTimeOut) {
    std::vector<bool> inits, added;
    native()->Initialize([&](bool ok) { inits.push_back(ok); }, "main", EPlatformType::Android);
    auto add = [&] {
        native()->AddLocalNotification([&](bool ok) { added.push_back(ok); }, 1, 60, "T", "M", 0, 4, "bg",
                                       "#000000", "#4d0707", 17, 13);
    };
    add();
    EXPECT_EQ(added, std::vector<bool>{false}) << "refused while INITIALIZE waits";
    // Running past the time limit ends the request as a failure: the callback gets false once and
    // IsInited still becomes true.
    world.Run(101, 0.1);
    EXPECT_EQ(inits, std::vector<bool>{false});
    EXPECT_TRUE(native()->IsInited());
    // The same call now succeeds, which shows that the time-out freed the handler as well as
    // reporting the failure.
    add();
    EXPECT_EQ(added, (std::vector<bool>{false, true}));
}

// With no back-end installed for iOS, Initialize reports false inside the call and sends nothing.
// The platform is still recorded, and later tests rely on that to switch the platform over a
// back-end that is already in place.
TEST_F(Extension, InitializeOnIOSCallsBackFalseAtOnce) {
    std::vector<bool> results;
    native()->Initialize([&](bool ok) { results.push_back(ok); }, "m", EPlatformType::iOS);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(native()->IsInited());
    EXPECT_TRUE(native()->IsPlatformIOS());
    EXPECT_TRUE(plugin->requestTexts().empty());
}

// No answer is queued and no frame is run: the editor platform completes before Initialize
// returns. It also leaves a device record that can be dereferenced, with 0 as its free space.
TEST_F(Extension, EditorPlatformInitialisesInsideTheCall) {
    bool result = false;
    native()->Initialize([&](bool ok) { result = ok; }, "m", EPlatformType::EngineEditor);
    EXPECT_TRUE(result);
    EXPECT_TRUE(native()->IsInited());
    EXPECT_EQ(native()->DeviceData()->FreeSpaceMb(), 0);
}

// The platform check comes before the request and before the callback. A refused operation is thus
// reported by the exception alone, and a caller must not wait for its callback as well.
TEST_F(Extension, OperationsOnPlatformsTheyDoNotServeThrowBeforeSending) {
    InitializeScripted(EPlatformType::Android);
    // The scripted start has already sent INITIALIZE, so the later comparison is made against this
    // count and not against zero.
    size_t sent = plugin->requestTexts().size();
    int callbacks = 0;
    auto done = [&](bool) { ++callbacks; };
    auto text = [&](bool, std::string) { ++callbacks; };
    // Runs one operation and compares the whole exception text, including the difference between
    // "Support Only" and "Support only". ADD_FAILURE does not stop the test, so the remaining
    // operations are still tried after one that fails to throw.
    auto expectThrow = [&](auto&& op, const std::string& message) {
        try {
            op();
            ADD_FAILURE() << "no throw for " << message;
        } catch (const HvnNativeNotSupportException& e) {
            EXPECT_EQ(e.what(), message);
        }
    };
    expectThrow([&] { native()->RegistAPNSNotification(done); },
                "iOS Support Only. function: \"RegistAPNSNotification\"");
    expectThrow([&] { native()->SetSharedValue(done, "k", "v"); },
                "iOS Support only. function: \"SetSharedValue\"");
    expectThrow([&] { native()->StartDeviceLoading(done); },
                "iOS Support only. function: \"StartDeviceLoading\"");
    expectThrow([&] { native()->StopDeviceLoading(done); },
                "iOS Support only. function: \"StopDeviceLoading\"");
    expectThrow([&] { native()->LogoutAppleAccount(done); },
                "iOS Support only. function: \"LogoutAppleAccount\"");
    expectThrow([&] { native()->SetKeychainValue(done, "v"); },
                "iOS Support only. function: \"SetKeychainValue\"");
    expectThrow([&] { native()->GetPushId(text); }, "iOS Support Only. function: \"GetPushId\"");
    expectThrow([&] { native()->GetKeychainValue(text); },
                "iOS Support only. function: \"GetKeychainValue\"");
    expectThrow([&] { native()->GetSharedValue(text, "k", ""); },
                "iOS Support only. function: \"GetSharedValue\"");
    // A null callback does not change the outcome, since the platform is checked before any
    // callback is needed.
    expectThrow([&] { native()->GetAttStatus(nullptr); }, "iOS Support only. function: \"GetAttStatus\"");
    expectThrow([&] { native()->RequestAtt(nullptr); }, "iOS Support only. function: \"RequestAtt\"");
    expectThrow([&] { native()->InitAppleAccount(done); },
                "iOS Support only. function: \"InitAppleAccount\"");
    EXPECT_EQ(plugin->requestTexts().size(), sent);
    EXPECT_EQ(callbacks, 0);
    // The tracking-consent operations check before they log anything.
    EXPECT_FALSE(Traced("GetAttStatus", "Begin"));

    // Switching the platform while a working back-end remains means that the exceptions below come
    // from the platform check, not from having nothing to send to.
    native()->Initialize(nullptr, "m", EPlatformType::iOS);  // the Android back-end stays
    expectThrow([&] { native()->ClearInstallReferrer(done); },
                "Android Support Only. function: \"ClearInstallReferrer\"");
    expectThrow([&] { native()->GetSignature(text); }, "Android Support Only. function: \"GetSignature\"");
    expectThrow([&] { native()->GetPermissionGrantType(nullptr, "p"); },
                "Android Support Only. function: \"GetPermissionGrantType\"");
    expectThrow([&] { native()->GetAllUngrantedPermissions(nullptr); },
                "Android Support Only. function: \"GetAllUngrantedPermissions\"");
    expectThrow([&] { native()->RequestPermission(nullptr, {"p"}); },
                "Android Support Only. function: \"RequestPermissions\"");
    expectThrow([&] { native()->ShowAlert(nullptr, "t", "m", "", ""); },
                "Android Support Only. function: \"ShowAlert\"");
}

// These operations expect no reply, so their callbacks run inside the call and true means that the
// plugin was handed the request, not that the device carried it out. No frame is run anywhere in
// this test.
TEST_F(Extension, NoAnswerOperationsSendTheirRecordAndReportTheHandOver) {
    InitializeScripted();
    std::vector<bool> done;
    auto cb = [&](bool ok) { done.push_back(ok); };
    native()->AddLocalNotification(cb, 1, 3600, "T", "M", 2, 3, "bg", "#FF0000", "#00FF00", 14, 12);
    // Cancelling takes the type as well as the id, and both go into the request, so they should
    // match the values given to the add: here id 1 and type 3.
    native()->CancelLocalNotification(cb, 1, 3);
    native()->CancelLocalNotificationAll(cb);
    native()->SetTextToSystemClipboard(cb, "copied");
    native()->ClearSchemeData(cb);
    native()->OpenAppDetail(cb);
    native()->ClearInstallReferrer(cb);
    // Seven operations give seven callbacks but eight requests, because entry 0 is the INITIALIZE
    // from the scripted start. The indices below therefore begin at 1.
    EXPECT_EQ(done, std::vector<bool>(7, true));
    auto r = plugin->requests();
    ASSERT_EQ(r.size(), 8u);
    // Comparing the full text fixes the field names, their order and which argument fills which
    // field: 3600 becomes time, 2 becomes counter, 3 becomes type, and the sizes 14 and 12 belong
    // to title and message in that order.
    EXPECT_EQ(
        plugin->requestTexts()[1],
        R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":1,"time":3600,"title":"T","message":"M","counter":2,)"
        R"("type":3,"bg_image_name":"bg","title_color":"#FF0000","msg_color":"#00FF00","title_size":14,"msg_size":12})");
    EXPECT_EQ(plugin->requestTexts()[2], R"({"action":"LOCAL_NOTIFICATION_CANCEL","alarm_id":1,"type":3})");
    EXPECT_EQ(r[3]["action"], "LOCAL_NOTIFICATION_ALL_CANCEL");
    EXPECT_EQ(r[4]["text"], "copied");
    EXPECT_EQ(r[5]["action"], "CLEAR_SCHEME_DATA");
    EXPECT_EQ(r[6]["action"], "OPEN_APP_DETAIL");
    EXPECT_EQ(r[7]["action"], "CLEAR_INSTALL_REFERRER");
    EXPECT_TRUE(Traced("AddLocalNotification", "Begin"));
    EXPECT_TRUE(Traced("AddLocalNotification",
                       "Call | HVN_Common.HvnNativeCall<HVN_Common.HvnNativeCallData_AddLocalNotification>"));
    EXPECT_TRUE(Traced("AddLocalNotification", "End. result: True"));
}

// While one request waits for its answer, operations differ in whether they may still be sent. An
// add with a callback, the clipboard and the app detail page are refused with false. Both cancels
// go through, and so does an add that has no callback.
TEST_F(Extension, MultipleSendingRulesWhileARequestWaits) {
    InitializeScripted();
    native()->GetLanguage(nullptr);  // waits: the plugin has no answer queued
    std::vector<std::pair<std::string, bool>> done;
    // Makes a callback that records its operation's name with the result, so the list below shows
    // both the order and who was refused. The name is kept as a pointer, which is fine for the
    // string literals passed here.
    auto cb = [&](const char* name) { return [&done, name](bool ok) { done.emplace_back(name, ok); }; };
    native()->AddLocalNotification(cb("add with callback"), 1, 60, "", "", 0, 0, "", "", "", 0, 0);
    // With no callback there is nobody to tell of a refusal. The request log is where its passage
    // can be seen.
    native()->AddLocalNotification(nullptr, 2, 60, "", "", 0, 0, "", "", "", 0, 0);
    native()->CancelLocalNotification(cb("cancel"), 1, 0);
    native()->CancelLocalNotificationAll(cb("cancel all"));
    native()->SetTextToSystemClipboard(cb("clipboard"), "x");
    native()->OpenAppDetail(cb("app detail"));
    EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>>{{"add with callback", false},
                                                               {"cancel", true},
                                                               {"cancel all", true},
                                                               {"clipboard", false},
                                                               {"app detail", false}}));
    auto r = plugin->requests();
    ASSERT_EQ(r.size(), 5u);  // INITIALIZE, GET_LANGUAGE, the add without callback, the two cancels
    // The third request carries id 2, so the refused add with id 1 left no trace at the plugin and
    // was not queued for later.
    EXPECT_EQ(r[2]["alarm_id"], 2);
}

// One shared callback receives the answers in turn. Each answer is queued before its request and
// delivered by the following tick, which also frees the handler for the next operation.
TEST_F(Extension, AnswerOperationsHandOnTheirValueWithTheSuccessFlag) {
    InitializeScripted();
    std::string text;
    bool flag = false;
    auto textCb = [&](bool ok, std::string v) {
        flag = ok;
        text = v;
    };

    plugin->QueueAnswer(Answer("GET_LANGUAGE", R"({"language":"ko"})"));
    native()->GetLanguage(textCb);
    world.Tick(0.1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "ko");
    EXPECT_TRUE(Traced("GetLanguage", "End. result: True, language: ko"));

    // A failed answer still hands on the value it carries.
    plugin->QueueAnswer(Answer("GET_SCHEME_DATA", R"({"scheme_data":"app://stage/3"})", 4));
    // Error code 4 makes the flag false, yet the scheme text arrives unchanged. Callers must look
    // at the flag before they trust a value, and LastError keeps the code for them.
    native()->GetSchemeData(textCb);
    world.Tick(0.1);
    EXPECT_FALSE(flag);
    EXPECT_EQ(text, "app://stage/3");
    EXPECT_TRUE(Traced("GetSchemeData", "End. reuslt: False, schemeData: app://stage/3"));
    EXPECT_EQ(native()->LastError().ErrorCode(), 4);

    // The signature operation is answered under the action GET_STIMER and its value is read from
    // the field stimer, so neither name can be derived from the method's own name.
    plugin->QueueAnswer(Answer("GET_STIMER", R"({"stimer":"99"})"));
    native()->GetSignature(textCb);
    world.Tick(0.1);
    EXPECT_EQ(text, "99");
    EXPECT_TRUE(Traced("GetSignature", "End. result: True, STimer: 99"));

    bool installed = false;
    plugin->QueueAnswer(Answer("IS_INSTALLED", R"({"installed":true})"));
    // Two booleans arrive here: whether the question was answered, and the answer itself. Joining
    // them with && makes the check fail if either one is false.
    native()->IsInstalled([&](bool ok, bool v) { installed = ok && v; }, "com.other");
    world.Tick(0.1);
    EXPECT_TRUE(installed);
    EXPECT_EQ(plugin->requests().back()["package_name"], "com.other");
    EXPECT_TRUE(Traced("IsInstalled", "End. result: True, installed: True"));
}

// Nothing is sent for these five operations, and their callbacks run inside the call, so no tick
// is needed before the results are compared.
TEST_F(Extension, RefusedOrUnreadableAnswersReportTheFailureValue) {
    InitializeScripted();
    native()->GetLanguage(nullptr);  // keeps the handler busy
    std::vector<std::string> seen;
    native()->GetSchemeData(
        [&](bool ok, std::string v) { seen.push_back(std::string(HvnBoolText(ok)) + ":" + v); });
    native()->GetFreeSpaceMb(
        [&](bool ok, int v) { seen.push_back(std::string(HvnBoolText(ok)) + ":" + std::to_string(v)); });
    native()->IsInstalled(
        [&](bool ok, bool v) { seen.push_back(std::string(HvnBoolText(ok)) + ":" + HvnBoolText(v)); }, "p");
    native()->GetPermissionGrantType(
        [&](bool ok, EPermissionGrantType g) {
            seen.push_back(std::string(HvnBoolText(ok)) + ":" + ToString(g));
        },
        "p");
    native()->RequestPermission(
        [&](bool ok, std::vector<EPermissionGrantType> g) {
            seen.push_back(std::string(HvnBoolText(ok)) + ":" + std::to_string(g.size()));
        },
        {"p"});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"False:", "False:0", "False:False", "False:DENIED", "False:0"}));
    // A refusal has no answer record to describe, so the log line differs from the one written for
    // an answer that arrived with an error.
    EXPECT_TRUE(Traced("GetSchemeData", "End. result is null. FALSE"));
}

// The plugin reports permission states as numbers. The answers here cover 0 as GRANTED, 1 as
// NEED_EXPLANATION and 2 as NOT_NEED_EXPLANATION.
TEST_F(Extension, PermissionOperationsListTheirValues) {
    InitializeScripted();
    std::vector<EPermissionGrantType> grants;
    plugin->QueueAnswer(Answer("REQUEST_PERMISSIONS", R"({"result":[{"status":0},{"status":1}]})"));
    native()->RequestPermission([&](bool, std::vector<EPermissionGrantType> g) { grants = g; },
                                {"CAMERA", "MIC"});
    EXPECT_EQ(plugin->requestTexts().back(),
              R"({"action":"REQUEST_PERMISSIONS","permissions":["CAMERA","MIC"]})");
    world.Tick(0.1);
    // The result list keeps the order of the plugin's array, so the first entry belongs to CAMERA
    // and the second to MIC. Nothing in the answer repeats the names, which makes that order the
    // sole link between them.
    EXPECT_EQ(grants, (std::vector{EPermissionGrantType::GRANTED, EPermissionGrantType::NEED_EXPLANATION}));
    EXPECT_TRUE(Traced("RequestPermission", "End. result: True, grantTypes: [GRANTED, NEED_EXPLANATION]"));

    // The list starts with a dummy entry to show that the callback's value replaced it. The answer
    // has error code 1, and CAMERA is still handed on.
    std::vector<std::string> names{"x"};
    plugin->QueueAnswer(Answer("GET_ALL_UNGRANTED_PERMISSIONS", R"({"permissions":["CAMERA"]})", 1));
    native()->GetAllUngrantedPermissions([&](bool, std::vector<std::string> n) { names = n; });
    world.Tick(0.1);
    EXPECT_EQ(names, std::vector<std::string>{"CAMERA"});
    // The log's brackets stay empty unless the answer succeeded.
    EXPECT_TRUE(Traced("GetAllUngrantedPermissions", "End. result: False, permissions: []"));

    // Starting from GRANTED ensures that the final comparison can pass just when the callback has
    // run.
    EPermissionGrantType grant = EPermissionGrantType::GRANTED;
    plugin->QueueAnswer(Answer("GET_PERMISSION_GRANT_TYPE", R"({"status":2})"));
    native()->GetPermissionGrantType([&](bool, EPermissionGrantType g) { grant = g; }, "CAMERA");
    EXPECT_EQ(plugin->requests().back()["permission_name"], "CAMERA");
    world.Tick(0.1);
    EXPECT_EQ(grant, EPermissionGrantType::NOT_NEED_EXPLANATION);
    EXPECT_TRUE(Traced("GetPermissionGrantType", "End. result: True, grant: NOT_NEED_EXPLANATION"));
}

// An empty confirm label is replaced by a default text, while an empty cancel label is sent as it
// is. The second half maps the pressed button to the callback's two flags.
TEST_F(Extension, ShowAlertLabelsAndButtonMapping) {
    InitializeScripted();
    native()->ShowAlert(nullptr, "Title", "Body", "", "");
    world.Tick(0.1);
    EXPECT_EQ(plugin->requestTexts().back(),
              R"({"action":"SHOW_ALERT","title":"Title","message":"Body","okay":"확인","cancel":""})");
    // A pushed message with the waiting action's name completes that request just as a queued
    // answer would. Without it the first case below would be refused before reaching the plugin.
    plugin->PushMessage(R"({"action":"SHOW_ALERT","data":{}})");  // frees the handler
    world.Tick(0.1);

    // ok says whether a usable answer came, and isOk whether the confirm button was pressed.
    struct Case {
        std::string answer;
        bool ok, isOk;
        const char* log;
    };
    // Button 0 is the confirm button and 1 is cancel. The log prints the raw button number after
    // "isOk:", so a confirmed alert shows 0 there while the callback gets true. The third case
    // presses button 0 but carries error code 2, so both flags are false.
    const Case cases[] = {
        {Answer("SHOW_ALERT", R"({"button":0})"), true, true, "End. result: TRUE, isOk: 0"},
        {Answer("SHOW_ALERT", R"({"button":1})"), true, false, "End. result: TRUE, isOk: 1"},
        {Answer("SHOW_ALERT", R"({"button":0})", 2), false, false, "End. result: FALSE"},
        {"][", false, false, "End. result: FALSE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Presetting the opposite of what is expected makes a callback that does not run show up
        // as a mismatch.
        std::pair<bool, bool> got{!c.ok, !c.isOk};
        plugin->QueueAnswer(c.answer);
        native()->ShowAlert([&](bool ok, bool isOk) { got = {ok, isOk}; }, "t", "m", "Yes", "No");
        EXPECT_EQ(plugin->requests().back()["okay"], "Yes");
        EXPECT_EQ(plugin->requests().back()["cancel"], "No");
        world.Tick(0.1);
        EXPECT_EQ(got, std::make_pair(c.ok, c.isOk));
        EXPECT_TRUE(Traced("ShowAlert", c.log));
    }
}

// The device record held since initialisation doubles as the store for free space, so a good
// answer changes what later reads of DeviceData return.
TEST_F(Extension, FreeSpaceAnswerUpdatesTheHeldDeviceFactsOnlyOnSuccess) {
    InitializeScripted();
    ASSERT_EQ(native()->DeviceData()->FreeSpaceMb(), 100);
    int size = 0;
    plugin->QueueAnswer(Answer("GET_FREE_SPACE_MB", R"({"size":512})"));
    native()->GetFreeSpaceMb([&](bool, int mb) { size = mb; });
    world.Tick(0.1);
    EXPECT_EQ(size, 512);
    EXPECT_EQ(native()->DeviceData()->FreeSpaceMb(), 512);
    EXPECT_TRUE(Traced("GetFreeSpaceMb", "End. result: True, size: 512"));

    // The failed answer separates the two paths: the callback gets its 7, while the held record
    // stays at the 512 of the last success.
    plugin->QueueAnswer(Answer("GET_FREE_SPACE_MB", R"({"size":7})", 1));
    native()->GetFreeSpaceMb([&](bool, int mb) { size = mb; });
    world.Tick(0.1);
    EXPECT_EQ(size, 7);
    EXPECT_EQ(native()->DeviceData()->FreeSpaceMb(), 512);
}

// The source of the status depends on the platform. Before Initialize there is none, so the call
// throws instead of calling back with a failure.
TEST_F(Extension, NetworkStatusByPlatform) {
    EXPECT_THROW(native()->GetNetworkStatus([](bool, std::string) {}), HvnNativeNotSupportException);
    try {
        native()->GetNetworkStatus(nullptr);
    } catch (const HvnNativeNotSupportException& e) {
        EXPECT_STREQ(e.what(), "Invalid platform.");
    }

    native()->Initialize(nullptr, "m", EPlatformType::EngineEditor);
    // In the editor the status comes from the engine's own reachability: the carrier data network
    // becomes MOBILE. It is reported inside the call and the plugin is not asked.
    world.app().internetReachability = engine::NetworkReachability::ViaCarrierDataNetwork;
    std::pair<bool, std::string> got;
    native()->GetNetworkStatus([&](bool ok, std::string s) { got = {ok, s}; });
    EXPECT_EQ(got, std::make_pair(true, std::string("MOBILE")));
    EXPECT_TRUE(Traced("GetNetworkStatus", "End. status: MOBILE"));
    EXPECT_TRUE(plugin->requestTexts().empty());
}

// Two ways to ask on Android: the form with a callback sends a request and waits for its answer,
// while the form without arguments returns the plugin's current status directly.
TEST_F(Extension, NetworkStatusOnAndroidAsksThePlugin) {
    InitializeScripted();
    plugin->QueueAnswer(Answer("GET_NETWORK_STATUS", R"({"network_type":"WIFI"})"));
    std::pair<bool, std::string> got;
    native()->GetNetworkStatus([&](bool ok, std::string s) { got = {ok, s}; });
    world.Tick(0.1);
    EXPECT_EQ(got, std::make_pair(true, std::string("WIFI")));
    EXPECT_TRUE(Traced("GetNetworkStatus", "End. result: True, status: WIFI"));
    // Changing the plugin's value after the first answer shows that the direct form reads it
    // afresh instead of repeating the earlier WIFI.
    plugin->networkStatus = "NOT_CONNECTED";
    EXPECT_EQ(native()->GetNetworkStatus(), "NOT_CONNECTED");
}

// The plugin can also speak without being asked. Such messages go to the hooks by their action,
// past whatever request is waiting.
TEST_F(Extension, UnaskedNetworkAndUpdateMessagesReachTheirHooks) {
    InitializeScripted(EPlatformType::Android, Answer("INITIALIZE", R"({"update_available":false})"));
    std::vector<std::string> networks;
    HalvornNativeExtension::OnChangedNetworkStatus() = [&](const std::string& t) { networks.push_back(t); };
    int downloaded = 0;
    native()->OnInAppUpdateDownloaded = [&] { ++downloaded; };
    native()->GetLanguage(nullptr);  // a waiting request the messages must not complete

    // All three messages are pushed before a single tick, and that one frame delivers them in
    // order. The word "empty" in the first reaches the hook as an empty string.
    plugin->PushMessage(R"({"action":"ON_CHANGED_NETWORK_STATUS","data":{"network_type":"empty"}})");
    plugin->PushMessage(R"({"action":"ON_CHANGED_NETWORK_STATUS","data":{"network_type":"MOBILE"}})");
    plugin->PushMessage(R"({"action":"IN_APP_UPDATE_DOWNLOAD","data":{"is_downloaded":true}})");
    world.Tick(0.1);
    EXPECT_EQ(networks, (std::vector<std::string>{"", "MOBILE"}));
    EXPECT_EQ(downloaded, 1);
    // The download message also changes the held device record, so code that looks later, without
    // having set the hook, can still find out. The update status is read through the concrete
    // type, hence the cast.
    EXPECT_EQ(
        std::dynamic_pointer_cast<const HvnNativeDeviceData>(native()->DeviceData())->InAppUpdateStatus(),
        HvnNativeExtention::EInAppUpdate::Downloaded);
    EXPECT_TRUE(
        Logged("[HvnNativeExtension.HvnNativeExtension._OnInAppUpdateDownLoaded] Begin. jsonToken: "
               R"({"action":"IN_APP_UPDATE_DOWNLOAD","data":{"is_downloaded":true}})"));
    // GET_LANGUAGE is still unanswered. Had one of the messages been taken for its answer, the
    // handler would be ready again.
    EXPECT_FALSE(handler()->IsReady());
}

// Shared values are stored under a prefixed key, joined with an underscore. Reading and writing
// must use the same prefix or the value will not be found.
TEST_F(Extension, SharedValueKeysCarryTheApplicationIdentifier) {
    InitializeScripted(EPlatformType::Android);
    // The start above used up its own answer, so the second INITIALIZE needs another one. Without
    // it the handler would still be waiting when the operations below are called.
    plugin->QueueAnswer(R"({"action":"INITIALIZE"})");
    native()->Initialize(nullptr, "m", EPlatformType::iOS);  // iOS platform over the existing back-end
    world.Tick(0.1);
    // The identifier is set after initialisation and still appears in the key, so it is read when
    // the key is built: "com.tidyshelf.game" and "K" give "com.tidyshelf.game_K".
    world.app().identifier = "com.tidyshelf.game";
    native()->SetSharedValue(nullptr, "K", "V");
    EXPECT_EQ(plugin->requestTexts().back(),
              R"({"action":"SET_SHARED_VALUE","key":"com.tidyshelf.game_K","value":"V"})");

    std::string value;
    plugin->QueueAnswer(Answer("GET_SHARED_VALUE", R"({"value":"stored"})"));
    native()->GetSharedValue([&](bool, std::string v) { value = v; }, "K", "");
    EXPECT_EQ(plugin->requests().back()["key"], "com.tidyshelf.game_K");
    world.Tick(0.1);
    EXPECT_EQ(value, "stored");
    plugin->QueueAnswer(Answer("GET_SHARED_VALUE", "{}"));
    // A group name given as the third argument takes the place of the application identifier, so
    // "group.other" and "K" give "group.other_K".
    native()->GetSharedValue(nullptr, "K", "group.other");
    EXPECT_EQ(plugin->requests().back()["key"], "group.other_K");
}

// Fixture for the iOS operations. It leaves the handler idle and the account not yet set up, so a
// test that needs an account state calls InitAccount first.
class AppleSignIn : public NativeTest {
  protected:
    // An iOS platform over a scripted back-end (the bridge itself has no iOS back-end).
    void SetUp() override {
        world.app().device.operatingSystem = "iOS 16.4";
        // The Android back-end has to be installed before the next Initialize, because an iOS
        // Initialize with none in place calls back false at once and would leave nothing to send
        // the requests to.
        handler()->InitPlugin(EPlatformType::Android);
        plugin->QueueAnswer(R"({"action":"INITIALIZE"})");
        native()->Initialize(nullptr, "m", EPlatformType::iOS);
        world.Tick(0.1);
    }
    // Brings the held account state to the given status through a complete exchange. The final
    // assertion ends just this helper on failure, not the test that called it, so the caller's
    // later checks still run.
    void InitAccount(int status) {
        plugin->QueueAnswer(Answer("INIT_APPLE_ACCOUNT", "{\"status\":" + std::to_string(status) + "}"));
        bool ok = false;
        native()->InitAppleAccount([&](bool r) { ok = r; });
        world.Tick(0.1);
        ASSERT_TRUE(ok);
    }
};

// Login looks at the held account state before it sends anything. With no state it reports false
// inside the call, and with a logged-in state it reports true without troubling the plugin.
TEST_F(AppleSignIn, LoginWithoutInitIsRefusedAndAlreadyLoggedInSendsNothing) {
    bool result = true;
    native()->LoginAppleAccount([&](bool ok) { result = ok; }, "email");
    EXPECT_FALSE(result);
    EXPECT_TRUE(
        Logged("[HalvornNativeExtension.LoginAppleAccount] Not initialize AppleAccountSystem. Please call "
               "InitAppleAccount first."));

    // Status 1 stands for logged in. result is false from the refusal above, so the true expected
    // below must come from the second login's callback.
    InitAccount(1);
    EXPECT_EQ(native()->AppleAccountData()->Status(), EAppleAccountStatus::LoggedIn);
    size_t sent = plugin->requestTexts().size();
    native()->LoginAppleAccount([&](bool ok) { result = ok; }, "email");
    EXPECT_TRUE(result);
    EXPECT_EQ(plugin->requestTexts().size(), sent);
    EXPECT_TRUE(Traced("LoginAppleAccount", "End. result: TRUE"));
}

// Starting from status 0 the login really is sent, and its answer rewrites the held state, on
// failure as well as on success.
TEST_F(AppleSignIn, LoginAnswersUpdateTheHeldState) {
    InitAccount(0);
    bool result = true;
    plugin->QueueAnswer(Answer("LOGIN_APPLE_ACCOUNT", R"({"id":"x"})", 3));
    native()->LoginAppleAccount([&](bool ok) { result = ok; }, "email");
    EXPECT_EQ(plugin->requestTexts().back(), R"({"action":"LOGIN_APPLE_ACCOUNT","profile_scope":"email"})");
    world.Tick(0.1);
    EXPECT_FALSE(result);
    // The failure is kept in the state, not just reported. It does not block a new attempt, since
    // the login below is sent and succeeds from here.
    EXPECT_EQ(native()->AppleAccountData()->Status(), EAppleAccountStatus::ImpossibleLogin);
    EXPECT_TRUE(Traced("LoginAppleAccount", "End. status: ImpossibleLogin"));

    plugin->QueueAnswer(
        Answer("LOGIN_APPLE_ACCOUNT", R"({"id":"id-7","email":"empty","user_full_name":"Lee"})"));
    native()->LoginAppleAccount([&](bool ok) { result = ok; }, "email");
    world.Tick(0.1);
    EXPECT_TRUE(result);
    EXPECT_EQ(native()->AppleAccountData()->Id(), "id-7");
    EXPECT_EQ(native()->AppleAccountData()->Email(), "");
    // Logging out sends its request but leaves the held status at LoggedIn, so a login straight
    // afterwards would be taken as already done, as in the test above.
    native()->LogoutAppleAccount(nullptr);  // does not touch the held state
    EXPECT_EQ(native()->AppleAccountData()->Status(), EAppleAccountStatus::LoggedIn);
}

// Login has two separate refusals, one for the system version and one for the platform.
// InitAccount is not called here, so the version check also comes before the missing-account
// check, which would have called back false instead of throwing.
TEST_F(AppleSignIn, OldSystemVersionsAreCheckedBeforeThePlatform) {
    world.app().device.operatingSystem = "iOS 12.5";
    try {
        native()->LoginAppleAccount(nullptr, "email");
        ADD_FAILURE();
    } catch (const HvnNativeNotSupportException& e) {
        // The text carries the major version alone: "iOS 12.5" is reported as 12, which is below
        // the required 13.
        EXPECT_STREQ(e.what(), "iOS OS 13 이상만 지원합니다. 현재 os : 12, function: \"LoginAppleAccount\"");
    }
    // Here the version is high enough, at 17 and with no minor part in the text, so the exception
    // comes from the platform being Android.
    native()->Initialize(nullptr, "m", EPlatformType::Android);
    world.app().device.operatingSystem = "iOS 17";
    EXPECT_THROW(native()->LoginAppleAccount(nullptr, ""), HvnNativeNotSupportException);
}

// Consent answers carry a number that is turned into the matching status: 3 becomes Authorized and
// 1 becomes Restricted.
TEST_F(AppleSignIn, TrackingConsentAnswersPassTheStatusOn) {
    std::pair<bool, EATTrackingManagerAuthorizationStatus> got{};
    plugin->QueueAnswer(Answer("REQUEST_ATT", R"({"att_status":3})"));
    native()->RequestAtt([&](bool ok, EATTrackingManagerAuthorizationStatus s) { got = {ok, s}; });
    // The request logs an "End" as soon as it is sent, before any answer is there. The outcome
    // gets a second "End" line after the tick, so in the log the first one does not mean that the
    // user has decided.
    EXPECT_TRUE(Traced("RequestAtt", "End"));
    world.Tick(0.1);
    EXPECT_EQ(got.second,
              EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusAuthorized);
    EXPECT_TRUE(
        Traced("RequestAtt", "End. result: True, status: ATTrackingManagerAuthorizationStatusAuthorized"));

    plugin->QueueAnswer(Answer("GET_ATT_STATUS", R"({"att_status":1})"));
    native()->GetAttStatus([&](bool ok, EATTrackingManagerAuthorizationStatus s) { got = {ok, s}; });
    world.Tick(0.1);
    EXPECT_EQ(
        got,
        std::make_pair(
            true, EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusRestricted));

    std::string pushId = "x";
    // Broken JSON gives no answer record, so the callback receives an empty text in place of the
    // preset "x".
    plugin->QueueAnswer("{");
    native()->GetPushId([&](bool, std::string v) { pushId = v; });
    world.Tick(0.1);
    EXPECT_EQ(pushId, "");
    EXPECT_TRUE(Traced("GetPushId", "End. response is null. FALSE"));
}

}  // namespace
}  // namespace nativetest
