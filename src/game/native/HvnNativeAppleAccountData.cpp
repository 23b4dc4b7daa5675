/*
 * Keeps one optional account record, which a JSON answer replaces whole and a sign-in result
 * overwrites in place, and derives the account status from its stored number.
 */
#include "game/native/HvnNativeAppleAccountData.h"

using HvnNativeExtention::EAppleAccountStatus;

EAppleAccountStatus HvnNativeAppleAccountData::Status() const {
    return data ? ToAppleAccountStatus(data->status) : EAppleAccountStatus::Unknown;
}

void HvnNativeAppleAccountData::Set(const HvnNativeResult_LoginAppleAccount* result) {
    if (!result) return;
    // The assignments below dereference the record, so a sign-in that comes before any account
    // answer has to create it first.
    if (!data) data.emplace();
    data->detail_msg = "";
    if (result->ErrorCode() != 0) {
        data->status = static_cast<int>(EAppleAccountStatus::ImpossibleLogin);
        // A failed sign-in drops the identity left by an earlier one, so the getters cannot return
        // a stale id or email.
        data->id = data->email = data->user_full_name = "";
        return;
    }
    data->status = static_cast<int>(EAppleAccountStatus::LoggedIn);
    data->id = result->Id();
    data->email = result->Email();
    data->user_full_name = result->UserFullName();
}

void HvnNativeAppleAccountData::ReadData(const engine::Json& d) {
    using namespace HvnNativeJson;
    data.emplace();
    ReadInt(d, "status", data->status);
    ReadString(d, "detail_msg", data->detail_msg);
    ReadString(d, "id", data->id);
    ReadString(d, "email", data->email);
    ReadString(d, "user_full_name", data->user_full_name);
}
