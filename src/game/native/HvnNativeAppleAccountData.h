// Sign-in account state: the answer to INIT_APPLE_ACCOUNT, held by the native facade and
// updated by every sign-in answer.
#pragma once

#include <optional>
#include <string>

#include "game/native/HvnNativeExtention.h"
#include "game/native/HvnNativeResults.h"

// Acts both as a parsed native answer and as the account interface. The getters may be called
// before any answer has arrived, because each one checks for the record first.
class HvnNativeAppleAccountData : public HvnNativeResult_Base, public HvnNativeExtention::IAppleAccountData {
  public:
    static constexpr const char* kTypeName = "HvnNativeAppleAccountData";
    struct Data {
        Data() {}
        // -1 is the number of EAppleAccountStatus::Unknown, so a record whose status was not
        // filled in reads the same as no record.
        int status = -1;
        std::string detail_msg;
        std::string id;
        std::string email;
        std::string user_full_name;
    };

    HvnNativeExtention::EAppleAccountStatus Status() const override;
    std::string StatusDetailMessage() const override { return Text(&Data::detail_msg); }
    std::string Id() const override { return Text(&Data::id); }
    std::string Email() const override { return Text(&Data::email); }
    std::string UserFullName() const override { return Text(&Data::user_full_name); }

    // Takes a sign-in answer; a missing one changes nothing.
    void Set(const HvnNativeResult_LoginAppleAccount* result);
    using HvnNativeResult_Base::Set;

  protected:
    void ReadData(const engine::Json& d) override;

  private:
    // Selects the field by member pointer. Without a record it passes nullopt, which leaves the
    // text for a missing answer to ParseDataString.
    std::string Text(std::string Data::*field) const {
        return HvnNativeResultStringUtil::ParseDataString(data ? std::optional<std::string>((*data).*field)
                                                               : std::nullopt);
    }

    // Empty until ReadData or a sign-in result fills it.
    std::optional<Data> data;
};
