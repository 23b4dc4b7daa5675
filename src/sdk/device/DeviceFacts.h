// What the machine can tell the device plugin about itself. SystemDeviceFacts reads the
// real machine (POSIX); tests substitute fixed facts.
#pragma once

#include <cstdint>
#include <string>

namespace sdk::device {

class DeviceFactsSource {
  public:
    virtual ~DeviceFactsSource() = default;
    // ISO 639-1 code of the user's language ("ko"), "en" when the locale names none.
    virtual std::string Language() = 0;
    // Two-letter country of the locale ("KR"), "" when it names none.
    virtual std::string Country() = 0;
    // Free megabytes for the folder, -1 when it cannot be read.
    virtual std::int64_t FreeSpaceMb(const std::string& folder) = 0;
    // "WIFI" (any local network interface up), "MOBILE" or "NOT_CONNECTED".
    virtual std::string NetworkType() = 0;
    virtual std::string DeviceName() = 0;  // "Linux x86_64"
    virtual std::string OsVersion() = 0;   // "Linux 6.1.0-13-amd64"
    virtual std::string Timezone() = 0;    // "Asia/Seoul", "" when unknown
    virtual std::string TimeOffset() = 0;  // "+09:00"
};

class SystemDeviceFacts : public DeviceFactsSource {
  public:
    std::string Language() override;
    std::string Country() override;
    std::int64_t FreeSpaceMb(const std::string& folder) override;
    std::string NetworkType() override;
    std::string DeviceName() override;
    std::string OsVersion() override;
    std::string Timezone() override;
    std::string TimeOffset() override;
};

// "ko_KR.UTF-8" -> {"ko", "KR"}; "C", "POSIX" and "" -> {"en", ""}.
struct LocaleParts {
    std::string language;
    std::string country;
};
LocaleParts ParseLocale(const std::string& locale);

}  // namespace sdk::device
