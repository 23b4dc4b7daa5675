// Enumerations that native answer values map to. ToString gives the enumerator's name
// (the number as text for a value that names none, as the kit's logs do).
#pragma once

#include <string>

enum class EPermissionGrantType { DENIED = -1, GRANTED = 0, NEED_EXPLANATION = 1, NOT_NEED_EXPLANATION = 2 };

// Tracking-authorisation states; a native value outside them is passed on unchanged.
enum class EATTrackingManagerAuthorizationStatus {
    ATTrackingManagerAuthorizationStatusNotDetermined = 0,
    ATTrackingManagerAuthorizationStatusRestricted = 1,
    ATTrackingManagerAuthorizationStatusDenied = 2,
    ATTrackingManagerAuthorizationStatusAuthorized = 3,
};

namespace HvnNativeExtention {

enum class EAppleAccountStatus {
    Unknown = -1,
    Revoked = 0,
    LoggedIn = 1,
    CredentialNotFound = 2,
    Transferred = 3,
    ImpossibleLogin = 4
};
enum class EInAppUpdate { None = -1, NotAvailable = 0, Available = 1, Downloaded = 2 };

std::string ToString(EAppleAccountStatus v);
std::string ToString(EInAppUpdate v);

}  // namespace HvnNativeExtention

std::string ToString(EPermissionGrantType v);
std::string ToString(EATTrackingManagerAuthorizationStatus v);

// The grant type a native number names, DENIED for any other number.
EPermissionGrantType ToPermissionGrantType(int status);
EATTrackingManagerAuthorizationStatus ToAttStatus(int status);
HvnNativeExtention::EAppleAccountStatus ToAppleAccountStatus(int status);
