// Request records of the native channel: plain records whose JSON form is one flat
// object, "action" first and then every field in declaration order (all always written),
// and whose text form is what the kit's logs show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace HVN_Common {

// Common part of the request records: it holds the action and builds the JSON. It also serves on
// its own for actions that need no further fields, which is how HvnNativeCallSimple uses it.
struct HvnNativeCallData_Base {
    // Derived records hide this constant with their own. HvnNativeCall<T> reads T::kTypeName at
    // compile time, so a new record that left it out would be logged under the base name.
    static constexpr const char* kTypeName = "HvnNativeCallData_Base";
    // Filled in by whoever creates the record. The record type does not set it, so a fresh record
    // has an empty action.
    std::string action;

    virtual ~HvnNativeCallData_Base() = default;
    // Not virtual: derived records change the output through WriteFields alone, which keeps the
    // action in the JSON of each of them.
    engine::Json ToJson() const;
    // The overrides build the whole text themselves, action included, and do not extend the base
    // result.
    virtual std::string ToString() const;

  protected:
    // Receives the object that already holds the action and adds to it. The empty body is what
    // lets the base stand for a request with an action alone.
    virtual void WriteFields(engine::Json& /*out*/) const {}
};

struct HvnNativeCallData_Init : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_Init";
    std::string main_activity_name;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// Members left alone are still sent, numbers as 0 and texts as "", because no default is
// substituted on the way to the JSON.
struct HvnNativeCallData_AddLocalNotification : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_AddLocalNotification";
    // The cancel request has a member of the same name, also paired with type.
    int alarm_id = 0;
    int time = 0;  // delay from now, seconds
    std::string title;
    std::string message;
    int counter = 0;
    int type = 0;
    std::string bg_image_name;
    std::string title_color;  // "#RRGGBB"
    std::string msg_color;    // "#RRGGBB"
    int title_size = 0;
    int msg_size = 0;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// A default record carries alarm_id 0 and type 0, which cannot be told from a deliberate 0, so set
// both before sending.
struct HvnNativeCallData_CancelLocalNotification : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_CancelLocalNotification";
    int alarm_id = 0;
    int type = 0;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// The button texts come entirely from the caller; an empty okay is sent as it is and gets no
// standard label here.
struct HvnNativeCallData_ShowAlert : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_ShowAlert";
    std::string title;
    std::string message;
    std::string okay;
    std::string cancel;  // "" for no cancelling button
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// An empty text is sent as "" and is not treated as a missing request.
struct HvnNativeCallData_SetTextToClipboard : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_SetTextToClipboard";
    std::string text;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

struct HvnNativeCallData_RequestPermissions : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_RequestPermissions";
    // No list and an empty list give the same JSON, an empty "permissions" array; only the
    // ToString text differs.
    std::optional<std::vector<std::string>> permissions;  // no list when created
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// Asks about a single permission by name, whereas RequestPermissions takes a list.
struct HvnNativeCallData_GetPermissionGrantType : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_GetPermissionGrantType";
    std::string permission_name;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

struct HvnNativeCallData_IsInstalled : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_IsInstalled";
    std::string package_name;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// The scope is passed on as plain text, with no check against a set of known values.
struct HvnNativeCallData_LoginAppleAccount : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_LoginAppleAccount";
    std::string profile_scope;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// Carries a value but no key, unlike the shared-value records below.
struct HvnNativeCallData_SetKeychainValue : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_SetKeychainValue";
    std::string value;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

struct HvnNativeCallData_GetSharedValue : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_GetSharedValue";
    std::string key;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

// Has the same key member as the get request, with the value to store beside it.
struct HvnNativeCallData_SetSharedValue : HvnNativeCallData_Base {
    static constexpr const char* kTypeName = "HvnNativeCallData_SetSharedValue";
    std::string key;
    std::string value;
    std::string ToString() const override;

  protected:
    void WriteFields(engine::Json& out) const override;
};

}  // namespace HVN_Common
