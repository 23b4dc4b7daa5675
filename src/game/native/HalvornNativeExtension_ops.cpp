// The facade's operations: each logs "Begin", checks its platform, builds one request,
// sends it through the response handler and logs its end when the handler calls back.
#include <cctype>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/native/HalvornNativeExtension.h"
#include "game/native/HalvornResponseHandler.h"
#include "game/native/HvnNativeResults.h"

using namespace HVN_Common;
using HvnEnums::EPlatformType;
using HvnNativeExtention::EAppleAccountStatus;

namespace {

constexpr const char* kNoRecord = "End. result is null. FALSE";

// The first argument is the whole support sentence: kIOSOnly with "GetSharedValue" gives: iOS
// Support only. function: "GetSharedValue".
std::string OnlyOn(const char* platform, const char* function) {
    return std::string(platform) + " function: \"" + function + "\"";
}
const std::string kIOSOnly = "iOS Support only.";
const std::string kIOSOnlyCapital = "iOS Support Only.";
const std::string kAndroidOnly = "Android Support Only.";

// These overloads give AskSimple and Joined one way to print any value. A new value type used with
// either of them needs its own overload here.
std::string ValueText(const std::string& v) {
    return v;
}
// A bare string literal would choose this overload, since a pointer converts to bool more readily
// than to std::string; pass a std::string for text.
std::string ValueText(bool v) {
    return HvnBoolText(v);
}
std::string ValueText(int v) {
    return std::to_string(v);
}
std::string ValueText(EPermissionGrantType v) {
    return ToString(v);
}
std::string ValueText(EATTrackingManagerAuthorizationStatus v) {
    return ToString(v);
}

template <class T>
std::string Joined(const std::vector<T>& items) {
    // The separator goes before every item but the first: "A" and "B" give "A, B", and an empty
    // list gives empty text.
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + ValueText(items[i]);
    return out;
}

// "End. result: {0}, <label>: {1}" and the like: {0} the success flag, {1} the value.
std::string Format(std::string text, bool ok, const std::string& value) {
    // The flag is filled in before the value, so a "{0}" inside the value itself is left as it is.
    // Only the first occurrence of each placeholder is replaced, and a text without one passes
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, HvnBoolText(ok));
    if (auto at = text.find("{1}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

template <class TData>
HvnNativeCall<TData> MakeCall(const char* func, EHvnNativeAction action, TData data) {
    // The wire name is filled in here, so an operation sets only its own fields. The data came in
    // by value, which leaves the caller's struct untouched.
    data.action = ToString(action);
    HvnNativeCall<TData> call(std::move(data));
    HvnPluginLogger::Verbose("HvnNativeExtension", "HvnNativeExtension", func, "Call | " + call.ToString());
    return call;
}

// Free helpers in this namespace cannot reach the facade's private Verbose, so this writes the
// same kind of line for them.
void Log(const char* func, const std::string& msg) {
    HvnPluginLogger::Verbose("HvnNativeExtension", "HvnNativeExtension", func, msg);
}

// Sends a request that waits for an answer of type TRecord and reports (success, value).
template <class TRecord, class TValue, class ValueOf, class EndText>
void Ask(const char* func, const IHvnNativeCall& call, std::function<void(bool, TValue)> cb, TValue failure,
         ValueOf valueOf, EndText endText, const char* noRecordLine = kNoRecord) {
    // The answer may come in a later frame, so the lambda copies what it needs: the callback, the
    // failure value and the converters. The function name and the no-record line are copied as
    // bare pointers and must be string literals or otherwise outlive the request. The call is not
    // captured; it belongs to the operation's own stack frame.
    HalvornResponseHandler::Instance()->SendRequest<TRecord>(&call, [=](std::shared_ptr<TRecord> r) {
        if (!r) {
            Log(func, noRecordLine);
            if (cb) cb(false, failure);
            return;
        }
        // Two kinds of failure reach the callback: no record gives the caller's failure value,
        // while a record with an error gives false together with the value it carries.
        bool ok = !r->HasError();
        TValue value = valueOf(*r);
        // Logged before the callback, so the end line precedes anything the callback logs.
        Log(func, endText(ok, value));
        if (cb) cb(ok, value);
    });
}

// The short form of Ask for requests that carry nothing but their action; operations with fields
// build their call with MakeCall and use Ask directly. The end format is kept as a pointer until
// the answer, so it too must be a literal.
template <class TRecord, class TValue, class ValueOf>
void AskSimple(const char* func, EHvnNativeAction action, std::function<void(bool, TValue)> cb,
               TValue failure, ValueOf valueOf, const char* endFormat, const char* noRecordLine = kNoRecord) {
    HvnNativeCallSimple call(action);
    Ask<TRecord>(
        func, call, std::move(cb), failure, valueOf,
        [endFormat](bool ok, const TValue& v) { return Format(endFormat, ok, ValueText(v)); }, noRecordLine);
}

// The first number in the system's version text ("iOS 16.2" gives 16); 0 when none.
int OsMajorVersion() {
    const std::string& text = engine::World::Current().app().device.operatingSystem;
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // non-ASCII text can have.
    size_t i = 0;
    while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    int major = 0;
    // The bound stops the loop before an int can overflow: 99999 may still take one more digit,
    // giving at most 999999. "16.2" goes 0, 1, 16 and stops at the dot.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && major < 100000; ++i)
        major = major * 10 + (text[i] - '0');
    return major;
}

// Prefix of the shared-value keys; SetSharedValue and GetSharedValue both take it from here so
// that their keys agree.
std::string AppIdentifier() {
    return engine::World::Current().app().identifier;
}

}  // namespace

// Common end of the operations that wait for no answer. The name and the callback are moved or
// copied into the lambda, and Verbose is static, so nothing in it refers to the facade or to the
// caller's frame.
void HalvornNativeExtension::Send(const std::string& func, const IHvnNativeCall& call, DoneCallback cb,
                                  bool multiple) {
    HalvornResponseHandler::Instance()->SendRequest(
        &call,
        [func, cb = std::move(cb)](bool ok) {
            Verbose(func, std::string("End. result: ") + HvnBoolText(ok));
            if (cb) cb(ok);
        },
        multiple);
}

// ---- operations that wait for no answer ----

void HalvornNativeExtension::AddLocalNotification(DoneCallback cb, int inId, int inTimeSec,
                                                  const std::string& inTitle, const std::string& inMessage,
                                                  int inCounter, int inType, const std::string& inBgImageName,
                                                  const std::string& inTitleColor,
                                                  const std::string& inMsgColor, int titleSize, int msgSize) {
    Verbose("AddLocalNotification", "Begin");
    HvnNativeCallData_AddLocalNotification d;
    d.alarm_id = inId;
    d.time = inTimeSec;
    d.title = inTitle;
    d.message = inMessage;
    d.counter = inCounter;
    d.type = inType;
    d.bg_image_name = inBgImageName;
    d.title_color = inTitleColor;
    d.msg_color = inMsgColor;
    d.title_size = titleSize;
    d.msg_size = msgSize;
    auto call = MakeCall("AddLocalNotification", EHvnNativeAction::LOCAL_NOTIFICATION_ADD, d);
    // Worked out before the call because the order in which arguments are evaluated is not fixed:
    // testing cb next to std::move(cb) could see it already emptied. The flag is true only when
    // the caller passed no callback.
    bool multiple = !cb;
    Send("AddLocalNotification", call, std::move(cb), multiple);
}

void HalvornNativeExtension::CancelLocalNotification(DoneCallback cb, int inId, int inType) {
    Verbose("CancelLocalNotification", "Begin");
    HvnNativeCallData_CancelLocalNotification d;
    d.alarm_id = inId;
    d.type = inType;
    auto call = MakeCall("CancelLocalNotification", EHvnNativeAction::LOCAL_NOTIFICATION_CANCEL, d);
    // The flag is true here even with a callback, unlike in AddLocalNotification, where a callback
    // turns it off.
    Send("CancelLocalNotification", call, std::move(cb), true);
}

void HalvornNativeExtension::CancelLocalNotificationAll(DoneCallback cb) {
    Verbose("CancelLocalNotificationAll", "Begin");
    // No id or type is sent, so the request names no single notification; CancelLocalNotification
    // is the one that does.
    HvnNativeCallSimple call(EHvnNativeAction::LOCAL_NOTIFICATION_ALL_CANCEL);
    Send("CancelLocalNotificationAll", call, std::move(cb), true);
}

// There is no platform check here, nor in ClearSchemeData and OpenAppDetail: the request goes to
// the handler whatever platform was set.
void HalvornNativeExtension::SetTextToSystemClipboard(DoneCallback cb, const std::string& inText) {
    Verbose("SetTextToSystemClipboard", "Begin");
    HvnNativeCallData_SetTextToClipboard d;
    d.text = inText;
    auto call = MakeCall("SetTextToSystemClipboard", EHvnNativeAction::SET_TEXT_TO_SYSTEM_CLIPBOARD, d);
    Send("SetTextToSystemClipboard", call, std::move(cb), false);
}

void HalvornNativeExtension::ClearSchemeData(DoneCallback cb) {
    Verbose("ClearSchemeData", "Begin");
    HvnNativeCallSimple call(EHvnNativeAction::CLEAR_SCHEME_DATA);
    Send("ClearSchemeData", call, std::move(cb), false);
}

void HalvornNativeExtension::OpenAppDetail(DoneCallback cb) {
    Verbose("OpenAppDetail", "Begin");
    HvnNativeCallSimple call(EHvnNativeAction::OPEN_APP_DETAIL);
    Send("OpenAppDetail", call, std::move(cb), false);
}

void HalvornNativeExtension::RegistAPNSNotification(DoneCallback cb) {
    Verbose("RegistAPNSNotification", "Begin");
    // The check stands before the request is built, so a refusal sends nothing. It throws after
    // the "Begin" line, which then has no end line in the log.
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnlyCapital.c_str(), "RegistAPNSNotification"));
    HvnNativeCallSimple call(EHvnNativeAction::APNS_NOTIFICATION_REGIST);
    Send("RegistAPNSNotification", call, std::move(cb), false);
}

void HalvornNativeExtension::ClearInstallReferrer(DoneCallback cb) {
    Verbose("ClearInstallReferrer", "Begin");
    RequirePlatform(EPlatformType::Android, OnlyOn(kAndroidOnly.c_str(), "ClearInstallReferrer"));
    HvnNativeCallSimple call(EHvnNativeAction::CLEAR_INSTALL_REFERRER);
    Send("ClearInstallReferrer", call, std::move(cb), false);
}

void HalvornNativeExtension::SetKeychainValue(DoneCallback cb, const std::string& value) {
    Verbose("SetKeychainValue", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "SetKeychainValue"));
    HvnNativeCallData_SetKeychainValue d;
    // The request holds a value but no key, and GetKeychainValue sends none either, so this
    // interface addresses a single keychain entry.
    d.value = value;
    auto call = MakeCall("SetKeychainValue", EHvnNativeAction::SET_KEYCHAIN_VALUE, d);
    Send("SetKeychainValue", call, std::move(cb), false);
}

void HalvornNativeExtension::SetSharedValue(DoneCallback cb, const std::string& key,
                                            const std::string& value) {
    Verbose("SetSharedValue", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "SetSharedValue"));
    HvnNativeCallData_SetSharedValue d;
    // Application identifier "app" and key "id" give "app_id". GetSharedValue builds its key the
    // same way, so a change of the format has to be made in both or stored values are no longer
    // found.
    d.key = AppIdentifier() + "_" + key;
    d.value = value;
    auto call = MakeCall("SetSharedValue", EHvnNativeAction::SET_SHARED_VALUE, d);
    Send("SetSharedValue", call, std::move(cb), false);
}

// The facade keeps no record of a started loading; this and StopDeviceLoading are independent
// requests, and pairing them is up to the caller.
void HalvornNativeExtension::StartDeviceLoading(DoneCallback cb) {
    Verbose("StartDeviceLoading", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "StartDeviceLoading"));
    HvnNativeCallSimple call(EHvnNativeAction::START_DEVICE_LOADING);
    Send("StartDeviceLoading", call, std::move(cb), false);
}

void HalvornNativeExtension::StopDeviceLoading(DoneCallback cb) {
    Verbose("StopDeviceLoading", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "StopDeviceLoading"));
    HvnNativeCallSimple call(EHvnNativeAction::STOP_DEVICE_LOADING);
    Send("StopDeviceLoading", call, std::move(cb), false);
}

void HalvornNativeExtension::LogoutAppleAccount(DoneCallback cb) {
    Verbose("LogoutAppleAccount", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "LogoutAppleAccount"));
    HvnNativeCallSimple call(EHvnNativeAction::LOGOUT_APPLE_ACCOUNT);
    Send("LogoutAppleAccount", call, std::move(cb), false);
}

// ---- operations that wait for an answer ----

void HalvornNativeExtension::GetPushId(TextCallback cb) {
    Verbose("GetPushId", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnlyCapital.c_str(), "GetPushId"));
    // The value type is spelled out because the callback and the "" literal would otherwise lead
    // the compiler to two different types. The last argument replaces the usual no-record line in
    // the log.
    AskSimple<HvnNativeResult_PushId, std::string>(
        "GetPushId", EHvnNativeAction::GET_PUSH_ID, std::move(cb), "", [](auto& r) { return r.PushId(); },
        "End. result: {0}, pushId: {1}", "End. response is null. FALSE");
}

// Served on every platform. Clearing the data is a separate request, ClearSchemeData.
void HalvornNativeExtension::GetSchemeData(TextCallback cb) {
    Verbose("GetSchemeData", "Begin");
    AskSimple<HvnNativeResult_SchemeData, std::string>(
        "GetSchemeData", EHvnNativeAction::GET_SCHEME_DATA, std::move(cb), "",
        [](auto& r) { return r.SchemeData(); }, "End. reuslt: {0}, schemeData: {1}");
}

void HalvornNativeExtension::GetSignature(TextCallback cb) {
    Verbose("GetSignature", "Begin");
    RequirePlatform(EPlatformType::Android, OnlyOn(kAndroidOnly.c_str(), "GetSignature"));
    // The request and its answer go by the name STimer on the wire side: look for GET_STIMER, not
    // for a signature action, when following this call.
    AskSimple<HvnNativeResult_STimer, std::string>(
        "GetSignature", EHvnNativeAction::GET_STIMER, std::move(cb), "", [](auto& r) { return r.STimer(); },
        "End. result: {0}, STimer: {1}");
}

void HalvornNativeExtension::IsInstalled(BoolCallback cb, const std::string& packageName) {
    Verbose("IsInstalled", "Begin");
    HvnNativeCallData_IsInstalled d;
    d.package_name = packageName;
    auto call = MakeCall("IsInstalled", EHvnNativeAction::IS_INSTALLED, d);
    // The first flag must be read before the second: (true, false) means the answer says not
    // installed, while (false, false) is also what a missing answer gives.
    Ask<HvnNativeResult_Installed, bool>(
        "IsInstalled", call, std::move(cb), false, [](auto& r) { return r.IsInstalled(); },
        [](bool ok, bool v) { return Format("End. result: {0}, installed: {1}", ok, ValueText(v)); });
}

void HalvornNativeExtension::GetPermissionGrantType(GrantCallback cb, const std::string& permissionName) {
    Verbose("GetPermissionGrantType", "Begin");
    RequirePlatform(EPlatformType::Android, OnlyOn(kAndroidOnly.c_str(), "GetPermissionGrantType"));
    HvnNativeCallData_GetPermissionGrantType d;
    d.permission_name = permissionName;
    auto call = MakeCall("GetPermissionGrantType", EHvnNativeAction::GET_PERMISSION_GRANT_TYPE, d);
    // DENIED stands in when no record arrives, so a caller that looks only at the value does not
    // take a missing answer for a grant.
    Ask<HvnNativeResult_PermissionGrantType, EPermissionGrantType>(
        "GetPermissionGrantType", call, std::move(cb), EPermissionGrantType::DENIED,
        [](auto& r) { return r.GrantType(); },
        [](bool ok, EPermissionGrantType v) {
            return Format("End. result: {0}, grant: {1}", ok, ValueText(v));
        });
}

void HalvornNativeExtension::GetAllUngrantedPermissions(NamesCallback cb) {
    Verbose("GetAllUngrantedPermissions", "Begin");
    RequirePlatform(EPlatformType::Android, OnlyOn(kAndroidOnly.c_str(), "GetAllUngrantedPermissions"));
    HvnNativeCallSimple call(EHvnNativeAction::GET_ALL_UNGRANTED_PERMISSIONS);
    // The answer's list is optional; an absent one becomes an empty vector, so the callback gets a
    // vector in every case and has to use the success flag to tell a failure from an empty list.
    Ask<HvnNativeResult_AllUngrantedPermissions, std::vector<std::string>>(
        "GetAllUngrantedPermissions", call, std::move(cb), {},
        [](auto& r) { return r.Permissions().value_or(std::vector<std::string>{}); },
        [](bool ok, const std::vector<std::string>& v) {
            // The label is part of the value here, so that the brackets can enclose the list.
            // After a failure the log shows "permissions: []", even if the callback receives
            // names.
            return Format("End. result: {0}, {1}", ok, "permissions: [" + (ok ? Joined(v) : "") + "]");
        });
}

void HalvornNativeExtension::RequestPermission(GrantsCallback cb,
                                               const std::vector<std::string>& permissionNames) {
    Verbose("RequestPermission", "Begin");
    RequirePlatform(EPlatformType::Android, OnlyOn(kAndroidOnly.c_str(), "RequestPermissions"));
    HvnNativeCallData_RequestPermissions d;
    // The names are sent as given, without a check for empty or repeated entries.
    d.permissions = permissionNames;
    auto call = MakeCall("RequestPermission", EHvnNativeAction::REQUEST_PERMISSIONS, d);
    // As with GetAllUngrantedPermissions, a missing list of grants becomes an empty vector. Check
    // its size before matching it against the requested names.
    Ask<HvnNativeResult_RequestPermissions, std::vector<EPermissionGrantType>>(
        "RequestPermission", call, std::move(cb), {},
        [](auto& r) { return r.GrantTypes().value_or(std::vector<EPermissionGrantType>{}); },
        [](bool ok, const std::vector<EPermissionGrantType>& v) {
            return Format("End. result: {0}, {1}", ok, "grantTypes: [" + (ok ? Joined(v) : "") + "]");
        });
}

void HalvornNativeExtension::GetKeychainValue(TextCallback cb) {
    Verbose("GetKeychainValue", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "GetKeychainValue"));
    // Reads the entry written by SetKeychainValue; no key is passed in either direction.
    AskSimple<HvnNativeResult_KeychainValue, std::string>(
        "GetKeychainValue", EHvnNativeAction::GET_KEYCHAIN_VALUE, std::move(cb), "",
        [](auto& r) { return r.Value(); }, "End. result: {0}, value: {1}");
}

void HalvornNativeExtension::GetSharedValue(TextCallback cb, const std::string& key,
                                            const std::string& bundleId) {
    Verbose("GetSharedValue", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "GetSharedValue"));
    HvnNativeCallData_GetSharedValue d;
    // With bundleId "other" and key "id" the request asks for "other_id"; with an empty bundleId
    // it asks for the key that SetSharedValue writes in this application.
    d.key = (bundleId.empty() ? AppIdentifier() : bundleId) + "_" + key;
    auto call = MakeCall("GetSharedValue", EHvnNativeAction::GET_SHARED_VALUE, d);
    // Shared values come back in the same record type as the keychain value, so a change to that
    // type affects both operations.
    Ask<HvnNativeResult_KeychainValue, std::string>(
        "GetSharedValue", call, std::move(cb), "", [](auto& r) { return r.Value(); },
        [](bool ok, const std::string& v) { return Format("End. result: {0}, value: {1}", ok, v); });
}

void HalvornNativeExtension::GetLanguage(TextCallback cb) {
    Verbose("GetLanguage", "Begin");
    // A missing record gives empty text with false, so callers need a fallback language of their
    // own.
    AskSimple<HvnNativeResult_Language, std::string>(
        "GetLanguage", EHvnNativeAction::GET_LANGUAGE, std::move(cb), "",
        [](auto& r) { return r.Language(); }, "End. result: {0}, language: {1}");
}

void HalvornNativeExtension::GetFreeSpaceMb(IntCallback cb) {
    Verbose("GetFreeSpaceMb", "Begin");
    HvnNativeCallSimple call(EHvnNativeAction::GET_FREE_SPACE_MB);
    // The held device facts follow the latest successful answer.
    IntCallback update = [this, cb = std::move(cb)](bool ok, int size) {
        // The held size is updated before the caller's callback runs, so DeviceData() already
        // agrees with the size passed in. A failed answer, or one that comes before Initialize has
        // delivered device data, changes nothing held.
        if (ok && _deviceData) _deviceData->SetFreeSpaceMb(size);
        if (cb) cb(ok, size);
    };
    // The 0 for a missing record travels with false, so the wrapper above passes it on without
    // storing it as a real size.
    Ask<HvnNativeResult_FreeStorageSize, int>(
        "GetFreeSpaceMb", call, std::move(update), 0, [](auto& r) { return r.Size(); },
        [](bool ok, int v) { return Format("End. result: {0}, size: {1}", ok, ValueText(v)); });
}

void HalvornNativeExtension::GetAttStatus(AttCallback cb) {
    // Here and in RequestAtt the check comes before "Begin", so a refused call leaves no line of
    // its own in the log.
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "GetAttStatus"));
    Verbose("GetAttStatus", "Begin");
    // NotDetermined is the value for a missing record, so a lost answer does not look like a
    // decision by the user.
    AskSimple<HvnNativeResult_GetAttStatus, EATTrackingManagerAuthorizationStatus>(
        "GetAttStatus", EHvnNativeAction::GET_ATT_STATUS, std::move(cb),
        EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusNotDetermined,
        [](auto& r) { return r.Status(); }, "End. result: {0}, status: {1}");
    // Marks the return from handing over the request, not its outcome; with an answer in a later
    // frame this line comes before "End. result".
    Verbose("GetAttStatus", "End");
}

void HalvornNativeExtension::RequestAtt(AttCallback cb) {
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "RequestAtt"));
    Verbose("RequestAtt", "Begin");
    // Differs from GetAttStatus in the action sent and the record read; a missing answer is
    // reported in the same way, as NotDetermined with false.
    AskSimple<HvnNativeResult_RequestAtt, EATTrackingManagerAuthorizationStatus>(
        "RequestAtt", EHvnNativeAction::REQUEST_ATT, std::move(cb),
        EATTrackingManagerAuthorizationStatus::ATTrackingManagerAuthorizationStatusNotDetermined,
        [](auto& r) { return r.Status(); }, "End. result: {0}, status: {1}");
    Verbose("RequestAtt", "End");
}

void HalvornNativeExtension::ShowAlert(BoolCallback cb, const std::string& inTitle,
                                       const std::string& inMessage, const std::string& inOkayLabel,
                                       const std::string& inCancelLabel) {
    Verbose("ShowAlert", "Begin");
    RequirePlatform(EPlatformType::Android, OnlyOn(kAndroidOnly.c_str(), "ShowAlert"));
    HvnNativeCallData_ShowAlert d;
    d.title = inTitle;
    d.message = inMessage;
    // Only the confirming label has a default, the Korean word for "OK"; an empty cancel label is
    // sent as empty text.
    d.okay = inOkayLabel.empty() ? "확인" : inOkayLabel;
    d.cancel = inCancelLabel;
    auto call = MakeCall("ShowAlert", EHvnNativeAction::SHOW_ALERT, d);
    // Sent without Ask because the failure rule differs: an answer with an error gives (false,
    // false) instead of passing on the button it carries.
    HalvornResponseHandler::Instance()->SendRequest<HvnNativeResult_ShowAlert>(
        &call, [cb = std::move(cb)](const std::shared_ptr<HvnNativeResult_ShowAlert>& r) {
            if (!r || r->HasError()) {
                Verbose("ShowAlert", "End. result: FALSE");
                if (cb) cb(false, false);
                return;
            }
            Verbose("ShowAlert", "End. result: TRUE, isOk: " + std::to_string(r->ButtonIndex()));
            // Button 0 is the confirming one: index 0 gives (true, true) and index 1 gives (true,
            // false). The first flag says only that the alert was answered.
            if (cb) cb(true, r->ButtonIndex() == 0);
        });
}

void HalvornNativeExtension::InitAppleAccount(DoneCallback cb) {
    Verbose("InitAppleAccount", "Begin");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "InitAppleAccount"));
    HvnNativeCallSimple call(EHvnNativeAction::INIT_APPLE_ACCOUNT);
    HalvornResponseHandler::Instance()->SendRequest<HvnNativeAppleAccountData>(
        &call, [this, cb = std::move(cb)](const std::shared_ptr<HvnNativeAppleAccountData>& r) {
            if (!r) {
                Verbose("InitAppleAccount", kNoRecord);
                if (cb) cb(false);
                return;
            }
            // Kept even when the record has an error, and before the callback runs. A missing
            // record leaves the earlier account data in place.
            _appleAccountData = r;
            bool ok = !r->HasError();
            Verbose("InitAppleAccount", std::string("End. result: ") + HvnBoolText(ok));
            if (cb) cb(ok);
        });
}

void HalvornNativeExtension::LoginAppleAccount(DoneCallback cb, const std::string& profileScope) {
    Verbose("LoginAppleAccount", "Begin");
    // The version is tested before the platform, so a system text without any digit counts as
    // version 0 and is refused here. "iOS 12.5" gives 12 and throws; "iOS 13.0" gives 13 and goes
    // on.
    if (int major = OsMajorVersion(); major < 13)
        throw HvnNativeNotSupportException("iOS OS 13 이상만 지원합니다. 현재 os : " + std::to_string(major) +
                                           ", function: \"LoginAppleAccount\"");
    RequirePlatform(EPlatformType::iOS, OnlyOn(kIOSOnly.c_str(), "LoginAppleAccount"));
    // The account data exists only once InitAppleAccount has been answered; sending that request
    // is not enough. This case is reported through the callback, not by an exception.
    if (!_appleAccountData) {
        engine::Log::Error(
            "[HalvornNativeExtension.LoginAppleAccount] Not initialize AppleAccountSystem. Please call "
            "InitAppleAccount "
            "first.");
        if (cb) cb(false);
        return;
    }
    // An account already logged in is confirmed at once: no request is sent and profileScope is
    // not used.
    if (_appleAccountData->Status() == EAppleAccountStatus::LoggedIn) {
        Verbose("LoginAppleAccount", "End. result: TRUE");
        if (cb) cb(true);
        return;
    }
    HvnNativeCallData_LoginAppleAccount d;
    d.profile_scope = profileScope;
    auto call = MakeCall("LoginAppleAccount", EHvnNativeAction::LOGIN_APPLE_ACCOUNT, d);
    HalvornResponseHandler::Instance()->SendRequest<HvnNativeResult_LoginAppleAccount>(
        &call, [this, cb = std::move(cb)](const std::shared_ptr<HvnNativeResult_LoginAppleAccount>& r) {
            if (!r) {
                Verbose("LoginAppleAccount", kNoRecord);
                if (cb) cb(false);
                return;
            }
            // The answer is copied into the existing account object instead of replacing it, so
            // pointers handed out earlier by AppleAccountData() see the new status. The object was
            // checked before sending and is never reset to null, so it is still there.
            _appleAccountData->Set(r.get());
            EAppleAccountStatus status = _appleAccountData->Status();
            Verbose("LoginAppleAccount", "End. status: " + HvnNativeExtention::ToString(status));
            // Success is judged by the resulting account status, not by the answer's error code as
            // in the other operations.
            if (cb) cb(status == EAppleAccountStatus::LoggedIn);
        });
}
