/*
 * Converts native numbers to enumerators and enumerators to their names. The switches have no
 * default case, so a compiler that warns about unhandled enumerators can point out a new one, and
 * a value matching no case falls through to the line that prints its number. Two of the int
 * conversions check the range and fall back to a fixed enumerator, while the tracking one passes
 * the number through.
 */
#include "game/native/HvnNativeEnums.h"

namespace HvnNativeExtention {

std::string ToString(EAppleAccountStatus v) {
    switch (v) {
        case EAppleAccountStatus::Unknown:
            return "Unknown";
        case EAppleAccountStatus::Revoked:
            return "Revoked";
        case EAppleAccountStatus::LoggedIn:
            return "LoggedIn";
        case EAppleAccountStatus::CredentialNotFound:
            return "CredentialNotFound";
        case EAppleAccountStatus::Transferred:
            return "Transferred";
        case EAppleAccountStatus::ImpossibleLogin:
            return "ImpossibleLogin";
    }
    // Reached for a value cast from a number without an enumerator: 7 is returned as "7".
    return std::to_string(static_cast<int>(v));
}

std::string ToString(EInAppUpdate v) {
    switch (v) {
        case EInAppUpdate::None:
            return "None";
        case EInAppUpdate::NotAvailable:
            return "NotAvailable";
        case EInAppUpdate::Available:
            return "Available";
        case EInAppUpdate::Downloaded:
            return "Downloaded";
    }
    return std::to_string(static_cast<int>(v));
}

}  // namespace HvnNativeExtention

std::string ToString(EPermissionGrantType v) {
    switch (v) {
        case EPermissionGrantType::DENIED:
            return "DENIED";
        case EPermissionGrantType::GRANTED:
            return "GRANTED";
        case EPermissionGrantType::NEED_EXPLANATION:
            return "NEED_EXPLANATION";
        case EPermissionGrantType::NOT_NEED_EXPLANATION:
            return "NOT_NEED_EXPLANATION";
    }
    return std::to_string(static_cast<int>(v));
}

std::string ToString(EATTrackingManagerAuthorizationStatus v) {
    using E = EATTrackingManagerAuthorizationStatus;
    switch (v) {
        case E::ATTrackingManagerAuthorizationStatusNotDetermined:
            return "ATTrackingManagerAuthorizationStatusNotDetermined";
        case E::ATTrackingManagerAuthorizationStatusRestricted:
            return "ATTrackingManagerAuthorizationStatusRestricted";
        case E::ATTrackingManagerAuthorizationStatusDenied:
            return "ATTrackingManagerAuthorizationStatusDenied";
        case E::ATTrackingManagerAuthorizationStatusAuthorized:
            return "ATTrackingManagerAuthorizationStatusAuthorized";
    }
    // ToAttStatus lets unlisted numbers through, so this line does get used: a native 5 is shown
    // as "5".
    return std::to_string(static_cast<int>(v));
}

EPermissionGrantType ToPermissionGrantType(int status) {
    // The bounds are DENIED (-1) and NOT_NEED_EXPLANATION (2), with no gaps between, so the cast
    // always hits a named enumerator. 2 gives NOT_NEED_EXPLANATION and 3 gives DENIED. A new
    // enumerator past 2 needs the upper bound moved too.
    if (status >= -1 && status <= 2) return static_cast<EPermissionGrantType>(status);
    return EPermissionGrantType::DENIED;
}

EATTrackingManagerAuthorizationStatus ToAttStatus(int status) {
    // An enum class has int as its underlying type by default, so the cast is defined for every
    // int and keeps the number.
    return static_cast<EATTrackingManagerAuthorizationStatus>(status);
}

HvnNativeExtention::EAppleAccountStatus ToAppleAccountStatus(int status) {
    // Accepts Unknown (-1) to ImpossibleLogin (4). A 5 becomes Unknown, the same result that
    // HvnNativeAppleAccountData::Status gives when it has no record.
    if (status >= -1 && status <= 4) return static_cast<HvnNativeExtention::EAppleAccountStatus>(status);
    return HvnNativeExtention::EAppleAccountStatus::Unknown;
}
