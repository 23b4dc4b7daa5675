/*
 * Turns native-channel actions into their wire text and back, using one name table for both
 * directions, so a name written by ToString is read back by ParseNativeAction as the same action.
 */
#include "game/native/EHvnNativeAction.h"

namespace HVN_Common {
namespace {

// The position is the enumerator's value: "SHOW_ALERT" sits at index 7 because SHOW_ALERT = 7. A
// new action goes at the same place in both lists, and kNativeActionCount grows with them.
constexpr const char* kNames[kNativeActionCount] = {
    "UNKNOWN",
    "INITIALIZE",
    "ON_CHANGED_NETWORK_STATUS",
    "LOCAL_NOTIFICATION_ADD",
    "LOCAL_NOTIFICATION_CANCEL",
    "LOCAL_NOTIFICATION_ALL_CANCEL",
    "APNS_NOTIFICATION_REGIST",
    "SHOW_ALERT",
    "GET_PUSH_ID",
    "SET_TEXT_TO_SYSTEM_CLIPBOARD",
    "REQUEST_PERMISSIONS",
    "START_DEVICE_LOADING",
    "STOP_DEVICE_LOADING",
    "INIT_APPLE_ACCOUNT",
    "LOGIN_APPLE_ACCOUNT",
    "LOGOUT_APPLE_ACCOUNT",
    "SET_KEYCHAIN_VALUE",
    "GET_KEYCHAIN_VALUE",
    "SET_SHARED_VALUE",
    "GET_SHARED_VALUE",
    "UUID_WITH_KEYCHAIN",
    "ENABLE_SECURE_DISPLAY",
    "CLEAR_INSTALL_REFERRER",
    "GET_LANGUAGE",
    "GET_FREE_SPACE_MB",
    "GET_SCHEME_DATA",
    "CLEAR_SCHEME_DATA",
    "GET_NETWORK_STATUS",
    "GET_STIMER",
    "IS_INSTALLED",
    "GET_PERMISSION_GRANT_TYPE",
    "GET_ALL_UNGRANTED_PERMISSIONS",
    "OPEN_APP_DETAIL",
    "IN_APP_UPDATE_DOWNLOAD",
    "IN_APP_UPDATE_INSTALL_IMMEDIATE",
    "IN_APP_UPDATE_INSTALL_FLEXIBLE",
    "RISE_CRASH",
    "SET_RESERVED_WORD",
    "GET_AND_CLEAR_DEEPLINK",
    "GET_ATT_STATUS",
    "REQUEST_ATT",
    "GET_IDFA",
};

}  // namespace

std::string ToString(EHvnNativeAction action) {
    int index = static_cast<int>(action);
    // A value of 42 gives the text "42", which ParseNativeAction does not accept back.
    if (index < 0 || index >= kNativeActionCount) return std::to_string(index);
    return kNames[index];
}

std::optional<EHvnNativeAction> ParseNativeAction(const std::string& name) {
    // The match is exact, including case; "UNKNOWN" is a listed name and parses to UNKNOWN, not to
    // nullopt.
    for (int i = 0; i < kNativeActionCount; ++i)
        if (name == kNames[i]) return static_cast<EHvnNativeAction>(i);
    return std::nullopt;
}

}  // namespace HVN_Common
