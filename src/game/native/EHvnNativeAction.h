// Actions of the native channel. On the wire an action is always its enumerator's name.
#pragma once

#include <optional>
#include <string>

namespace HVN_Common {

enum class EHvnNativeAction {
    UNKNOWN = 0,
    INITIALIZE = 1,
    ON_CHANGED_NETWORK_STATUS = 2,
    LOCAL_NOTIFICATION_ADD = 3,
    LOCAL_NOTIFICATION_CANCEL = 4,
    LOCAL_NOTIFICATION_ALL_CANCEL = 5,
    APNS_NOTIFICATION_REGIST = 6,
    SHOW_ALERT = 7,
    GET_PUSH_ID = 8,
    SET_TEXT_TO_SYSTEM_CLIPBOARD = 9,
    REQUEST_PERMISSIONS = 10,
    START_DEVICE_LOADING = 11,
    STOP_DEVICE_LOADING = 12,
    INIT_APPLE_ACCOUNT = 13,
    LOGIN_APPLE_ACCOUNT = 14,
    LOGOUT_APPLE_ACCOUNT = 15,
    SET_KEYCHAIN_VALUE = 16,
    GET_KEYCHAIN_VALUE = 17,
    SET_SHARED_VALUE = 18,
    GET_SHARED_VALUE = 19,
    UUID_WITH_KEYCHAIN = 20,
    ENABLE_SECURE_DISPLAY = 21,
    CLEAR_INSTALL_REFERRER = 22,
    GET_LANGUAGE = 23,
    GET_FREE_SPACE_MB = 24,
    GET_SCHEME_DATA = 25,
    CLEAR_SCHEME_DATA = 26,
    GET_NETWORK_STATUS = 27,
    GET_STIMER = 28,
    IS_INSTALLED = 29,
    GET_PERMISSION_GRANT_TYPE = 30,
    GET_ALL_UNGRANTED_PERMISSIONS = 31,
    OPEN_APP_DETAIL = 32,
    IN_APP_UPDATE_DOWNLOAD = 33,
    IN_APP_UPDATE_INSTALL_IMMEDIATE = 34,
    IN_APP_UPDATE_INSTALL_FLEXIBLE = 35,
    RISE_CRASH = 36,
    SET_RESERVED_WORD = 37,
    GET_AND_CLEAR_DEEPLINK = 38,
    GET_ATT_STATUS = 39,
    REQUEST_ATT = 40,
    GET_IDFA = 41,
};

constexpr int kNativeActionCount = 42;

// The enumerator's name; a value outside the enumeration gives its number as text.
std::string ToString(EHvnNativeAction action);
std::optional<EHvnNativeAction> ParseNativeAction(const std::string& name);

}  // namespace HVN_Common
