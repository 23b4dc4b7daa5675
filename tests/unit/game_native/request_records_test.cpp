// Request records: the JSON the native side parses (key order, every field written) and
// the text form the kit's logs show.
#include <gtest/gtest.h>

#include "game/native/HvnNativeCall.h"

using namespace HVN_Common;

namespace {

// Both output forms of one filled record; the name only labels a failure.
struct Form {
    const char* name;
    std::string json;
    std::string text;
};

// The order of the returned list is part of the contract: the test pairs it with its expected
// strings by index, so a record added here needs its strings at the same place there.
std::vector<Form> Forms() {
    HvnNativeCallData_Init init;
    init.action = "INITIALIZE";
    init.main_activity_name = "com.x.Main";

    // Each field gets a value of its own where it can, so two fields swapped in the output would
    // show. The order of these assignments has no effect on the key order of the JSON.
    HvnNativeCallData_AddLocalNotification add;
    add.action = "LOCAL_NOTIFICATION_ADD";
    add.alarm_id = 7;
    add.time = 3600;
    add.title = "T";
    add.message = "M";
    add.counter = 1;
    add.type = 2;
    add.bg_image_name = "bg";
    add.title_color = "#FFFFFF";
    add.msg_color = "#000000";
    add.title_size = 12;
    add.msg_size = 10;

    HvnNativeCallData_CancelLocalNotification cancel;
    cancel.action = "LOCAL_NOTIFICATION_CANCEL";
    cancel.alarm_id = 7;
    cancel.type = 2;

    // The cancel text stays unset on purpose: it must still appear, as an empty string in the JSON
    // and as nothing after "cancel: " in the text form.
    HvnNativeCallData_ShowAlert alert;
    alert.action = "SHOW_ALERT";
    alert.title = "t";
    alert.message = "m";
    alert.okay = "확인";

    // The permission list is never assigned here. The JSON then carries an empty array, while the
    // text form ends right after the action and its comma.
    HvnNativeCallData_RequestPermissions noList;
    noList.action = "REQUEST_PERMISSIONS";
    // Copied before the list is set, so noList stays without one and both variants can be
    // compared.
    HvnNativeCallData_RequestPermissions list = noList;
    list.permissions = std::vector<std::string>{"CAMERA", "RECORD_AUDIO"};

    HvnNativeCallData_GetPermissionGrantType grant;
    grant.action = "GET_PERMISSION_GRANT_TYPE";
    grant.permission_name = "CAMERA";

    HvnNativeCallData_IsInstalled installed;
    installed.action = "IS_INSTALLED";
    installed.package_name = "com.x";

    HvnNativeCallData_LoginAppleAccount login;
    login.action = "LOGIN_APPLE_ACCOUNT";
    login.profile_scope = "email";

    HvnNativeCallData_SetSharedValue shared;
    shared.action = "SET_SHARED_VALUE";
    shared.key = "app_k";
    shared.value = "v";

    HvnNativeCallData_GetSharedValue getShared;
    getShared.action = "GET_SHARED_VALUE";
    getShared.key = "app_k";

    HvnNativeCallData_SetKeychainValue keychain;
    keychain.action = "SET_KEYCHAIN_VALUE";
    keychain.value = "secret-ish";

    // The quote tells the two forms apart: the JSON escapes it with a backslash, the text form
    // prints it as it is.
    HvnNativeCallData_SetTextToClipboard clip;
    clip.action = "SET_TEXT_TO_SYSTEM_CLIPBOARD";
    clip.text = "a\"b";

    // Takes the base type, so the fields of the derived record reach the JSON only because ToJson
    // is dispatched on the real object.
    auto dump = [](const HvnNativeCallData_Base& r) { return DumpRequestJson(r.ToJson()); };
    return {
        {"Init", dump(init), init.ToString()},
        {"AddLocalNotification", dump(add), add.ToString()},
        {"CancelLocalNotification", dump(cancel), cancel.ToString()},
        {"ShowAlert", dump(alert), alert.ToString()},
        {"RequestPermissionsNoList", dump(noList), noList.ToString()},
        {"RequestPermissions", dump(list), list.ToString()},
        {"GetPermissionGrantType", dump(grant), grant.ToString()},
        {"IsInstalled", dump(installed), installed.ToString()},
        {"LoginAppleAccount", dump(login), login.ToString()},
        {"SetSharedValue", dump(shared), shared.ToString()},
        {"GetSharedValue", dump(getShared), getShared.ToString()},
        {"SetKeychainValue", dump(keychain), keychain.ToString()},
        {"SetTextToClipboard", dump(clip), clip.ToString()},
    };
}

// Whole strings are compared, so a change in key order, spacing or separators fails just as a
// wrong value does.
TEST(RequestRecords, JsonAndTextFormsOfEveryRecord) {
    const std::vector<std::pair<std::string, std::string>> expected = {
        {R"({"action":"INITIALIZE","main_activity_name":"com.x.Main"})",
         "action: INITIALIZE, activityName: com.x.Main"},
        {R"({"action":"LOCAL_NOTIFICATION_ADD","alarm_id":7,"time":3600,"title":"T","message":"M","counter":1,"type":2,)"
         R"("bg_image_name":"bg","title_color":"#FFFFFF","msg_color":"#000000","title_size":12,"msg_size":10})",
         "action: LOCAL_NOTIFICATION_ADD, alarm_id: 7, time: 3600, title: T, message: M, counter: 1, type: "
         "2, "
         "bg_image_name: bg, title_color: #FFFFFF, msg_color: #000000, title_size: 12, msg_size: 10"},
        {R"({"action":"LOCAL_NOTIFICATION_CANCEL","alarm_id":7,"type":2})",
         "action: LOCAL_NOTIFICATION_CANCEL, alarm_id: 7, type: 2"},
        {R"({"action":"SHOW_ALERT","title":"t","message":"m","okay":"확인","cancel":""})",
         "action: SHOW_ALERT, title: t, message: m, okay: 확인, cancel: "},
        {R"({"action":"REQUEST_PERMISSIONS","permissions":[]})", "action: REQUEST_PERMISSIONS, "},
        {R"({"action":"REQUEST_PERMISSIONS","permissions":["CAMERA","RECORD_AUDIO"]})",
         "action: REQUEST_PERMISSIONS, permissions: [CAMERA, RECORD_AUDIO]"},
        {R"({"action":"GET_PERMISSION_GRANT_TYPE","permission_name":"CAMERA"})",
         "aciton: GET_PERMISSION_GRANT_TYPE, permissionName: CAMERA"},
        {R"({"action":"IS_INSTALLED","package_name":"com.x"})", "action: IS_INSTALLED, packageName: com.x"},
        {R"({"action":"LOGIN_APPLE_ACCOUNT","profile_scope":"email"})",
         "action: LOGIN_APPLE_ACCOUNT, profileScope: email"},
        {R"({"action":"SET_SHARED_VALUE","key":"app_k","value":"v"})",
         "action: SET_SHARED_VALUE, key: app_k, value: v"},
        {R"({"action":"GET_SHARED_VALUE","key":"app_k"})", "action: GET_SHARED_VALUE, key: app_k"},
        {R"({"action":"SET_KEYCHAIN_VALUE","value":"secret-ish"})",
         "action: SET_KEYCHAIN_VALUE, value: secret-ish"},
        {R"({"action":"SET_TEXT_TO_SYSTEM_CLIPBOARD","text":"a\"b"})",
         "action: SET_TEXT_TO_SYSTEM_CLIPBOARD, text: a\"b"},
    };
    auto forms = Forms();
    // Stops the test when the counts differ, because the loop indexes both lists with the same
    // number.
    ASSERT_EQ(forms.size(), expected.size());
    for (size_t i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(forms[i].name);
        EXPECT_EQ(forms[i].json, expected[i].first);
        EXPECT_EQ(forms[i].text, expected[i].second);
    }
}

// A record nobody filled must have zeros and empty strings, not indeterminate numbers, and must
// not leave out keys: the reader of the JSON finds the full set of fields either way.
TEST(RequestRecords, FreshRecordsWriteEveryFieldWithDefaults) {
    HvnNativeCallData_AddLocalNotification add;
    EXPECT_EQ(
        DumpRequestJson(add.ToJson()),
        R"({"action":"","alarm_id":0,"time":0,"title":"","message":"","counter":0,"type":0,"bg_image_name":"",)"
        R"("title_color":"","msg_color":"","title_size":0,"msg_size":0})");
}

TEST(CallWrappers, ActionAndParamStringFromTheRecord) {
    // A call without arguments needs no record from the caller; the action alone gives the one-key
    // JSON.
    HvnNativeCallSimple simple(EHvnNativeAction::GET_LANGUAGE);
    EXPECT_EQ(simple.GetAction(), "GET_LANGUAGE");
    EXPECT_EQ(simple.GetParamString(), R"({"action":"GET_LANGUAGE"})");

    // A wrapper built without a record answers with empty strings, not with "{}". The response
    // handler refuses such a call because its action name is empty.
    HvnNativeCall<HvnNativeCallData_SetTextToClipboard> none;
    EXPECT_EQ(none.GetAction(), "");
    EXPECT_EQ(none.GetParamString(), "");

    HvnNativeCallData_SetTextToClipboard data;
    data.action = "SET_TEXT_TO_SYSTEM_CLIPBOARD";
    // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, whose three bytes EF BF BD
    // stand in the expected string, and the text around it is kept.
    data.text = std::string("bad \xff utf8");
    HvnNativeCall<HvnNativeCallData_SetTextToClipboard> call(data);
    EXPECT_EQ(call.GetAction(), "SET_TEXT_TO_SYSTEM_CLIPBOARD");
    // Broken text in an argument never stops the request from being written.
    EXPECT_EQ(call.GetParamString(),
              "{\"action\":\"SET_TEXT_TO_SYSTEM_CLIPBOARD\",\"text\":\"bad \xEF\xBF\xBD utf8\"}");
    // The text form of the wrapper is its type name and shows nothing of the record's content.
    EXPECT_EQ(call.ToString(), "HVN_Common.HvnNativeCall<HVN_Common.HvnNativeCallData_SetTextToClipboard>");
}

// Casting each index relies on the enum running from 0 to kNativeActionCount - 1 without gaps. The
// round trip also needs a distinct text for each action, since two sharing one could not both
// parse back to themselves.
TEST(Actions, NamesRoundTripAndUnknownTextsDoNotParse) {
    for (int i = 0; i < kNativeActionCount; ++i) {
        auto action = static_cast<EHvnNativeAction>(i);
        EXPECT_EQ(ParseNativeAction(ToString(action)), action);
    }
    EXPECT_EQ(ToString(EHvnNativeAction::GET_IDFA), "GET_IDFA");
    EXPECT_EQ(ToString(EHvnNativeAction::SET_SHARED_VALUE), "SET_SHARED_VALUE");
    // Pins a number and not just a name: an action inserted ahead of REQUEST_ATT would move it to
    // 41 and fail here.
    EXPECT_EQ(static_cast<int>(EHvnNativeAction::REQUEST_ATT), 40);
    // Parsing is case-sensitive, and an empty text gives no action instead of a default one.
    EXPECT_FALSE(ParseNativeAction("get_language"));
    EXPECT_FALSE(ParseNativeAction(""));
}

}  // namespace
