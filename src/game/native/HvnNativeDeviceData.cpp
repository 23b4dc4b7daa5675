/*
 * Fills the device record from a native answer and works out the in-app update state. That state
 * has two sources: the update_available flag inside the record and a separate downloaded flag,
 * which takes precedence. InAppUpdateDownloaded and SetFreeSpaceMb have an effect only after an
 * answer has been read, since before that there is no record.
 */
#include "game/native/HvnNativeDeviceData.h"

using HvnNativeExtention::EInAppUpdate;

void HvnNativeDeviceData::ReadData(const engine::Json& d) {
    using namespace HvnNativeJson;
    // Starts from a fresh record, so a member that its reader leaves alone has its default and not
    // the value of an earlier answer.
    data.emplace();
    ReadString(d, "device_name", data->device_name);
    ReadString(d, "carrier", data->carrier);
    ReadString(d, "sim_state", data->sim_state);
    ReadString(d, "local_country", data->local_country);
    ReadString(d, "network_country", data->network_country);
    ReadString(d, "country", data->country);
    ReadString(d, "os_version", data->os_version);
    ReadString(d, "app_params", data->app_params);
    ReadString(d, "timezone", data->timezone);
    ReadString(d, "install_referrer", data->install_referrer);
    ReadString(d, "timeoffset", data->timeoffset);
    ReadString(d, "version_name", data->version_name);
    ReadString(d, "uuid", data->uuid);
    ReadInt(d, "free_space_mb", data->free_space_mb);
    ReadInt(d, "api_level", data->api_level);
    ReadBool(d, "update_available", data->update_available);
    ReadBool(d, "update_flexible", data->update_flexible);
    ReadBool(d, "update_immediate", data->update_immediate);
}

EInAppUpdate HvnNativeDeviceData::InAppUpdateStatus() const {
    // Tested first, so Downloaded is reported even if update_available is false. Otherwise a
    // missing record counts as NotAvailable; None is not returned from here.
    if (isInAppUpdateDownloaded) return EInAppUpdate::Downloaded;
    return data && data->update_available ? EInAppUpdate::Available : EInAppUpdate::NotAvailable;
}

void HvnNativeDeviceData::SetFreeSpaceMb(int size) {
    if (data) data->free_space_mb = size;
}

void HvnNativeDeviceData::InAppUpdateDownloaded() {
    if (data) isInAppUpdateDownloaded = true;
}

// Values go through the getters, so this also works before an answer: data prints as null, the two
// numbers as 0 and the status as NotAvailable.
std::string HvnNativeDeviceData::ToString() const {
    auto pair = [](const std::string& name, const std::string& value) { return ", " + name + ": " + value; };
    return HvnNativeResult_Base::ToString() + pair("data", data ? "HvnNativeDeviceData::Data" : "null") +
           pair("isInAppUpdateDownloaded", HvnBoolText(isInAppUpdateDownloaded)) +
           pair("DeviceName", DeviceName()) + pair("Carrier", Carrier()) + pair("SimState", SimState()) +
           pair("LocalCountry", LocalCountry()) + pair("NetworkCountry", NetworkCountry()) +
           pair("Country", Country()) + pair("OsVersion", OsVersion()) + pair("AppParams", AppParams()) +
           pair("Timezone", Timezone()) + pair("InstallReferrer", InstallReferrer()) +
           pair("Timeoffset", Timeoffset()) + pair("VersionName", VersionName()) + pair("UUID", UUID()) +
           pair("FreeSpaceMb", std::to_string(FreeSpaceMb())) + pair("ApiLevel", std::to_string(ApiLevel())) +
           pair("InAppUpdateStatus", HvnNativeExtention::ToString(InAppUpdateStatus()));
}
