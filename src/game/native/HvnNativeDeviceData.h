// Device facts: the answer to INITIALIZE, held by the native facade for the whole run.
#pragma once

#include <optional>
#include <string>

#include "game/native/HvnNativeExtention.h"
#include "game/native/HvnNativeResult_Base.h"

// Keeps the parsed answer and the download flag side by side. Before an answer the number getters
// return 0, and the text getters return what ParseDataString makes of nullopt.
class HvnNativeDeviceData : public HvnNativeResult_Base, public HvnNativeExtention::IDeviceData {
  public:
    static constexpr const char* kTypeName = "HvnNativeDeviceData";
    // Keys under "data", in the order the native side writes them.
    struct Data {
        Data() {}
        std::string device_name;
        std::string carrier;
        std::string sim_state;
        std::string local_country;
        std::string network_country;
        std::string country;
        std::string os_version;
        std::string app_params;
        std::string timezone;
        std::string install_referrer;
        std::string timeoffset;
        std::string version_name;
        std::string uuid;
        int free_space_mb = 0;
        int api_level = 0;
        bool update_available = false;
        bool update_flexible = false;
        bool update_immediate = false;
    };

    std::string DeviceName() const override { return Text(&Data::device_name); }
    std::string Carrier() const override { return Text(&Data::carrier); }
    std::string SimState() const override { return Text(&Data::sim_state); }
    std::string LocalCountry() const override { return Text(&Data::local_country); }
    std::string NetworkCountry() const override { return Text(&Data::network_country); }
    std::string Country() const override { return Text(&Data::country); }
    std::string OsVersion() const override { return Text(&Data::os_version); }
    std::string AppParams() const override { return Text(&Data::app_params); }
    std::string Timezone() const override { return Text(&Data::timezone); }
    std::string InstallReferrer() const override { return Text(&Data::install_referrer); }
    std::string Timeoffset() const override { return Text(&Data::timeoffset); }
    std::string VersionName() const override { return Text(&Data::version_name); }
    std::string UUID() const { return Text(&Data::uuid); }
    int FreeSpaceMb() const override { return data ? data->free_space_mb : 0; }
    int ApiLevel() const override { return data ? data->api_level : 0; }

    // With update_available true the status is Available, and it becomes Downloaded once
    // InAppUpdateDownloaded has been called.
    HvnNativeExtention::EInAppUpdate InAppUpdateStatus() const;
    // Overwrites the figure taken from the answer, in megabytes; the next answer read replaces it
    // again.
    void SetFreeSpaceMb(int size);
    // Works one way: no method of this class clears the flag, so the status then stays Downloaded
    // for the life of the object.
    void InAppUpdateDownloaded();
    std::string ToString() const override;

  protected:
    void ReadData(const engine::Json& d) override;

  private:
    // One helper serves the text getters, with the member pointer naming the field, so the check
    // for a missing record is written once.
    std::string Text(std::string Data::*field) const {
        return HvnNativeResultStringUtil::ParseDataString(data ? std::optional<std::string>((*data).*field)
                                                               : std::nullopt);
    }

    // Empty until ReadData runs, which separates "no answer yet" from an answer whose numbers
    // really are 0.
    std::optional<Data> data;
    // Kept outside Data because ReadData rebuilds that record; inside it, a second answer would
    // reset the flag.
    bool isInAppUpdateDownloaded = false;
};
