// Answer records read from the native side's text: defaults for missing keys and wrong
// types, the "empty" marker, enumerations, and the two held records.
#include <gtest/gtest.h>

#include <climits>

#include "game/native/HvnNativeAppleAccountData.h"
#include "game/native/HvnNativeDeviceData.h"
#include "game/native/HvnNativeResults.h"

using HvnNativeExtention::EAppleAccountStatus;
using HvnNativeExtention::EInAppUpdate;
using HvnNativeJson::Parse;

namespace {

// The data argument is pasted in as raw JSON, so callers pass an object, null or an already quoted
// string, and the action must need no escaping. The error flag is fixed at false, which leaves
// error_code as the only sign of failure a caller can set. WithData("X", "{}", 3) gives
// {"action":"X","error":false,"error_code":3,"error_msg":"empty","data":{}}.
std::string WithData(const std::string& action, const std::string& data, int code = 0) {
    return R"({"action":")" + action + R"(","error":false,"error_code":)" + std::to_string(code) +
           R"(,"error_msg":"empty","data":)" + data + "}";
}

TEST(AnswerEnvelope, ReadsTheThreeFieldsAndAppliesTheEmptyMarker) {
    auto r = Parse<HvnNativeResult_Base>(
        R"({"action":"GET_LANGUAGE","error":true,"error_code":5,"error_msg":"empty"})");
    // Stops the test on a null record, because the lines below dereference it.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Action(), "GET_LANGUAGE");
    EXPECT_TRUE(r->HasError());
    EXPECT_EQ(r->ErrorCode(), 5);
    EXPECT_EQ(r->ErrorMsg(), "");
    EXPECT_EQ(r->ToString(), "action: GET_LANGUAGE, hasError: True, errorCode: 5, errorMsg: ");

    // ToString prints the action, error flag, code and message, so comparing the two texts shows
    // whether Set missed any of them.
    HvnNativeResult_Base copy;
    copy.Set(*r);
    EXPECT_EQ(copy.ToString(), r->ToString());
    // A record that was never parsed prints the same kind of line, with booleans spelled True and
    // False and empty strings leaving nothing after the colon.
    EXPECT_EQ(HvnNativeResult_Base().ToString(), "action: , hasError: False, errorCode: 0, errorMsg: ");
}

// There are two levels of failure. Text that is not one complete JSON object gives no record at
// all, while an object with unusable fields still gives a record in which just those fields keep
// their defaults.
TEST(AnswerEnvelope, TextsThatAreNotObjectsGiveNoRecordAndBadFieldsKeepDefaults) {
    // The last text is a valid object followed by a stray brace. It must be refused too, so
    // parsing may not stop at the end of the first object.
    for (const char* text : {"", "not json", "[1,2]", "\"x\"", "null", "{\"action\":", "{\"a\":1}}"})
        EXPECT_FALSE(Parse<HvnNativeResult_Base>(text)) << text;

    struct Case {
        const char* json;
        std::string action;
        int code;
        std::string msg;
    };
    // Numbers are not taken from strings, so "3" leaves the code at 0. A fraction is cut, so 2.9
    // becomes 2. Values outside the int range, such as 99999999999 and 1e300, fall back to 0
    // instead of wrapping, while -2147483648 still fits and is kept. Unknown keys such as "extra"
    // are ignored, whatever they contain.
    const Case cases[] = {
        {R"({})", "", 0, ""},
        {R"({"action":7,"error_code":"3","error_msg":false})", "", 0, ""},
        {R"({"action":"X","error_code":2.9,"error_msg":"boom"})", "X", 2, "boom"},
        {R"({"error_code":99999999999})", "", 0, ""},
        {R"({"error_code":-2147483648})", "", INT_MIN, ""},
        {R"({"error_code":1e300})", "", 0, ""},
        {R"({"error_code":null,"extra":{"deep":[1,2,3]}})", "", 0, ""},
    };
    for (const auto& c : cases) {
        auto r = Parse<HvnNativeResult_Base>(c.json);
        ASSERT_TRUE(r) << c.json;
        EXPECT_EQ(r->Action(), c.action) << c.json;
        EXPECT_EQ(r->ErrorCode(), c.code) << c.json;
        EXPECT_EQ(r->ErrorMsg(), c.msg) << c.json;
    }
}

// The marker matches only as the exact lower-case word: neither a capital letter nor a leading
// space is forgiven, and such text comes back unchanged.
TEST(EmptyMarker, MissingEmptyAndTheMarkerAllReadAsEmpty) {
    EXPECT_EQ(HvnNativeResultStringUtil::ParseDataString(std::nullopt), "");
    EXPECT_EQ(HvnNativeResultStringUtil::ParseDataString(""), "");
    EXPECT_EQ(HvnNativeResultStringUtil::ParseDataString("empty"), "");
    EXPECT_EQ(HvnNativeResultStringUtil::ParseDataString("Empty"), "Empty");
    EXPECT_EQ(HvnNativeResultStringUtil::ParseDataString(" empty"), " empty");
}

// Each record type looks up its own key inside "data". The parsed records are temporaries that
// live until the end of the full expression, so reading a getter from them within the check is
// fine.
TEST(TextAnswers, EachRecordReadsItsKeyThroughTheMarkerRule) {
    EXPECT_EQ(
        Parse<HvnNativeResult_PushId>(WithData("GET_PUSH_ID", R"({"registration_id":"empty"})"))->PushId(),
        "");
    EXPECT_EQ(
        Parse<HvnNativeResult_PushId>(WithData("GET_PUSH_ID", R"({"registration_id":"abc"})"))->PushId(),
        "abc");
    EXPECT_EQ(Parse<HvnNativeResult_Network>(WithData("X", R"({"network_type":"WIFI"})"))->NetworkType(),
              "WIFI");
    EXPECT_EQ(Parse<HvnNativeResult_Language>(WithData("X", R"({"language":"ko"})"))->Language(), "ko");
    EXPECT_EQ(Parse<HvnNativeResult_SchemeData>(WithData("X", R"({"scheme_data":"app://x"})"))->SchemeData(),
              "app://x");
    EXPECT_EQ(Parse<HvnNativeResult_STimer>(WithData("X", R"({"stimer":"123"})"))->STimer(), "123");
    EXPECT_EQ(Parse<HvnNativeResult_KeychainValue>(WithData("X", R"({"value":"v"})"))->Value(), "v");
    // Wrong type, no data object, data that is not an object.
    EXPECT_EQ(Parse<HvnNativeResult_Language>(WithData("X", R"({"language":5})"))->Language(), "");
    EXPECT_EQ(Parse<HvnNativeResult_Language>(R"({"action":"X"})")->Language(), "");
    // Here "data" is itself the string "ko". It must not be taken for the language, because the
    // value counts only under its key in an object.
    EXPECT_EQ(Parse<HvnNativeResult_Language>(WithData("X", R"("ko")"))->Language(), "");
}

// An empty object and a null must be indistinguishable to callers: both give the defaults. The
// button index defaults to -1, so a missing answer cannot be confused with button 0.
TEST(ValueAnswers, DefaultsForEmptyDataAndMissingData) {
    for (const char* data : {"{}", "null"}) {
        SCOPED_TRACE(data);
        EXPECT_EQ(Parse<HvnNativeResult_ShowAlert>(WithData("SHOW_ALERT", data))->ButtonIndex(), -1);
        EXPECT_EQ(Parse<HvnNativeResult_PermissionGrantType>(WithData("X", data))->GrantType(),
                  EPermissionGrantType::DENIED);
        EXPECT_EQ(Parse<HvnNativeResult_FreeStorageSize>(WithData("X", data))->Size(), 0);
        EXPECT_FALSE(Parse<HvnNativeResult_Installed>(WithData("X", data))->IsInstalled());
        EXPECT_FALSE(Parse<HvnNativeResult_InAppUpdateDownloaded>(WithData("X", data))->IsDownloaded());
        // With no usable data the two list getters return a value that tests false, so callers
        // have to check for presence before reading the list.
        EXPECT_FALSE(Parse<HvnNativeResult_AllUngrantedPermissions>(WithData("X", data))->Permissions());
        EXPECT_FALSE(Parse<HvnNativeResult_RequestPermissions>(WithData("X", data))->GrantTypes());
        EXPECT_EQ(Parse<HvnNativeResult_GetAttStatus>(WithData("X", data))->Status(),
                  EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusNotDetermined);
    }
    EXPECT_EQ(Parse<HvnNativeResult_ShowAlert>(WithData("X", R"({"button":1})"))->ButtonIndex(), 1);
    EXPECT_EQ(Parse<HvnNativeResult_FreeStorageSize>(WithData("X", R"({"size":512})"))->Size(), 512);
    EXPECT_TRUE(Parse<HvnNativeResult_Installed>(WithData("X", R"({"installed":true})"))->IsInstalled());
    // The string "true" is not converted to a boolean, so the field keeps its default of false.
    EXPECT_FALSE(Parse<HvnNativeResult_Installed>(WithData("X", R"({"installed":"true"})"))->IsInstalled());
}

// Only 0, 1 and 2 have a meaning other than DENIED. Numbers on either side, such as -2 and 7, also
// become DENIED, so an unknown status cannot pass for a grant.
TEST(Permissions, GrantTypesMapUnknownNumbersToDenied) {
    struct Case {
        int status;
        EPermissionGrantType grant;
    };
    for (auto c : {Case{-1, EPermissionGrantType::DENIED}, Case{0, EPermissionGrantType::GRANTED},
                   Case{1, EPermissionGrantType::NEED_EXPLANATION},
                   Case{2, EPermissionGrantType::NOT_NEED_EXPLANATION}, Case{7, EPermissionGrantType::DENIED},
                   Case{-2, EPermissionGrantType::DENIED}}) {
        auto r = Parse<HvnNativeResult_PermissionGrantType>(
            WithData("GET_PERMISSION_GRANT_TYPE", "{\"status\":" + std::to_string(c.status) + "}"));
        EXPECT_EQ(r->GrantType(), c.grant) << c.status;
    }

    auto two =
        Parse<HvnNativeResult_RequestPermissions>(WithData("X", R"({"result":[{"status":0},{"status":9}]})"));
    EXPECT_EQ(two->GrantTypes(), (std::vector{EPermissionGrantType::GRANTED, EPermissionGrantType::DENIED}));
    // An empty array reads as no list, not as a list of length zero.
    EXPECT_FALSE(Parse<HvnNativeResult_RequestPermissions>(WithData("X", R"({"result":[]})"))->GrantTypes());
    // A malformed element never reads as granted.
    auto odd =
        Parse<HvnNativeResult_RequestPermissions>(WithData("X", R"({"result":[5,{"status":"0"},{}]})"));
    // Each of the three bad elements yields its own DENIED, so the list keeps the length of the
    // array. The parentheses matter: they build a vector of three copies, where braces would list
    // elements.
    EXPECT_EQ(odd->GrantTypes(), (std::vector(3, EPermissionGrantType::DENIED)));

    auto names = Parse<HvnNativeResult_AllUngrantedPermissions>(
        WithData("X", R"({"permissions":["A","empty",3,"B"]})"));
    // Names are handled differently from grants. The marker becomes an empty string but the number
    // 3 is dropped, so four elements give three names and positions may shift.
    EXPECT_EQ(names->Permissions(), (std::vector<std::string>{"A", "", "B"}));
}

// Unlike permission grants, a status without a matching enumerator is not mapped to a default: 42
// survives the cast both ways and prints as its number.
TEST(AttStatus, NumbersPassThroughUnchanged) {
    auto three = Parse<HvnNativeResult_RequestAtt>(WithData("REQUEST_ATT", R"({"att_status":3})"));
    EXPECT_EQ(three->Status(),
              EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusAuthorized);
    auto odd = Parse<HvnNativeResult_GetAttStatus>(WithData("GET_ATT_STATUS", R"({"att_status":42})"));
    EXPECT_EQ(static_cast<int>(odd->Status()), 42);
    EXPECT_EQ(ToString(odd->Status()), "42");
}

TEST(DeviceData, ReadsEveryKeyAndFollowsUpdates) {
    auto d = Parse<HvnNativeDeviceData>(WithData(
        "INITIALIZE",
        R"({"device_name":"Pixel","carrier":"empty","sim_state":"READY","local_country":"KR","network_country":"kr",)"
        R"("country":"KR","os_version":"14","app_params":"p","timezone":"Asia/Seoul","install_referrer":"r",)"
        R"("timeoffset":"+09:00","version_name":"1.2","uuid":"u-1","free_space_mb":2048,"api_level":34,)"
        R"("update_available":true,"update_flexible":true,"update_immediate":false})"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->DeviceName(), "Pixel");
    // The marker rule covers device fields too, so the text "empty" for the carrier reads as an
    // empty string.
    EXPECT_EQ(d->Carrier(), "");
    EXPECT_EQ(d->SimState(), "READY");
    EXPECT_EQ(d->NetworkCountry(), "kr");
    EXPECT_EQ(d->Timezone(), "Asia/Seoul");
    EXPECT_EQ(d->UUID(), "u-1");
    EXPECT_EQ(d->FreeSpaceMb(), 2048);
    EXPECT_EQ(d->ApiLevel(), 34);
    EXPECT_EQ(d->InAppUpdateStatus(), EInAppUpdate::Available);
    // The whole line is pinned, including field order. The data part prints a type name instead of
    // its contents, and the individual values follow after it.
    EXPECT_EQ(
        d->ToString(),
        "action: INITIALIZE, hasError: False, errorCode: 0, errorMsg: , data: HvnNativeDeviceData::Data, "
        "isInAppUpdateDownloaded: False, DeviceName: Pixel, Carrier: , SimState: READY, LocalCountry: KR, "
        "NetworkCountry: kr, Country: KR, OsVersion: 14, AppParams: p, Timezone: Asia/Seoul, "
        "InstallReferrer: r, "
        "Timeoffset: +09:00, VersionName: 1.2, UUID: u-1, FreeSpaceMb: 2048, ApiLevel: 34, "
        "InAppUpdateStatus: Available");

    // The setters change the held record in place, so later reads see 512 instead of the parsed
    // 2048, and the download notice takes the status from Available to Downloaded.
    d->SetFreeSpaceMb(512);
    EXPECT_EQ(d->FreeSpaceMb(), 512);
    d->InAppUpdateDownloaded();
    EXPECT_EQ(d->InAppUpdateStatus(), EInAppUpdate::Downloaded);
}

// The free space and download state live in the data object. When the answer had none, both
// setters do nothing, so the 5 is lost and the size still reads 0.
TEST(DeviceData, WithoutDataNothingIsStored) {
    auto d = Parse<HvnNativeDeviceData>(R"({"action":"INITIALIZE"})");
    EXPECT_EQ(d->InAppUpdateStatus(), EInAppUpdate::NotAvailable);
    d->SetFreeSpaceMb(5);
    d->InAppUpdateDownloaded();
    EXPECT_EQ(d->FreeSpaceMb(), 0);
    EXPECT_EQ(d->InAppUpdateStatus(), EInAppUpdate::NotAvailable);
    EXPECT_EQ(Parse<HvnNativeDeviceData>(WithData("X", "{}"))->InAppUpdateStatus(),
              EInAppUpdate::NotAvailable);
}

TEST(AppleAccount, StatusAndSignInUpdates) {
    auto account = Parse<HvnNativeAppleAccountData>(
        WithData("INIT_APPLE_ACCOUNT", R"({"status":0,"detail_msg":"revoked","id":"i","email":"e"})"));
    EXPECT_EQ(account->Status(), EAppleAccountStatus::Revoked);
    EXPECT_EQ(account->StatusDetailMessage(), "revoked");
    // Status 9 has no enumerator and becomes Unknown, the same result as a record without any
    // data.
    EXPECT_EQ(Parse<HvnNativeAppleAccountData>(WithData("X", R"({"status":9})"))->Status(),
              EAppleAccountStatus::Unknown);
    EXPECT_EQ(Parse<HvnNativeAppleAccountData>(R"({})")->Status(), EAppleAccountStatus::Unknown);

    // A null sign-in result is accepted and leaves the account as it was.
    account->Set(nullptr);
    EXPECT_EQ(account->Status(), EAppleAccountStatus::Revoked);

    // The error flag is false here and only the code is 3, so it is the code that makes Set treat
    // the sign-in as failed.
    auto failed = Parse<HvnNativeResult_LoginAppleAccount>(
        WithData("LOGIN_APPLE_ACCOUNT", R"({"id":"x","email":"y","user_full_name":"z"})", 3));
    account->Set(failed.get());
    EXPECT_EQ(account->Status(), EAppleAccountStatus::ImpossibleLogin);
    // The joined text is empty only if all four parts are. This shows that the failed answer's x,
    // y and z were not copied and that the earlier id, email and detail message were cleared.
    EXPECT_EQ(account->Id() + account->Email() + account->UserFullName() + account->StatusDetailMessage(),
              "");

    auto ok = Parse<HvnNativeResult_LoginAppleAccount>(
        WithData("LOGIN_APPLE_ACCOUNT", R"({"id":"id-1","email":"empty","user_full_name":"Kim"})"));
    // A failed sign-in is not final: a later answer with code 0 replaces the status and fills in
    // the user fields again.
    account->Set(ok.get());
    EXPECT_EQ(account->Status(), EAppleAccountStatus::LoggedIn);
    EXPECT_EQ(account->Id(), "id-1");
    EXPECT_EQ(account->Email(), "");
    EXPECT_EQ(account->UserFullName(), "Kim");

    HvnNativeAppleAccountData fresh;  // no data yet: Set makes it
    fresh.Set(ok.get());
    EXPECT_EQ(fresh.Status(), EAppleAccountStatus::LoggedIn);
}

}  // namespace
