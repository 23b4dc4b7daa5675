// Read-only views through which the game sees the records the native facade holds.
#pragma once

#include <string>

#include "game/native/HvnNativeEnums.h"
#include "game/native/IHalvornNativeExtension.h"

namespace HvnNativeExtention {

// Each text is returned by value, so a caller holds its own copy and may keep it after the view is
// gone.
class IDeviceData {
  public:
    // Lets an owner delete an implementation through a pointer to this interface.
    virtual ~IDeviceData() = default;
    virtual std::string DeviceName() const = 0;
    virtual std::string Carrier() const = 0;
    virtual std::string SimState() const = 0;
    virtual std::string LocalCountry() const = 0;
    virtual std::string NetworkCountry() const = 0;
    virtual std::string Country() const = 0;
    virtual std::string OsVersion() const = 0;
    virtual std::string AppParams() const = 0;
    virtual std::string Timezone() const = 0;
    virtual std::string InstallReferrer() const = 0;
    virtual std::string Timeoffset() const = 0;
    virtual std::string VersionName() const = 0;
    // The two getters from here on return numbers, so callers can compare them without parsing
    // text.
    virtual int FreeSpaceMb() const = 0;
    virtual int ApiLevel() const = 0;
};

// The account's texts are copies like the device facts, while the status comes as an enum to
// switch on rather than as a raw code.
class IAppleAccountData {
  public:
    virtual ~IAppleAccountData() = default;
    virtual std::string StatusDetailMessage() const = 0;
    virtual std::string Id() const = 0;
    virtual std::string Email() const = 0;
    virtual std::string UserFullName() const = 0;
    virtual EAppleAccountStatus Status() const = 0;
};

}  // namespace HvnNativeExtention
