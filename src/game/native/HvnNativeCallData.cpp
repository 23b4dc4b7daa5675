/*
 * Gives each request record its two outward forms, JSON for sending and readable text for logs.
 * The base ToJson fixes the shape: it writes the action and then calls the virtual WriteFields, so
 * a derived record supplies just its own keys. The derived ToString methods start from the action
 * again and append their fields through the Field helpers. The two field lists are kept by hand,
 * so a new member has to be added to both.
 */
#include "game/native/HvnNativeCallData.h"

namespace HVN_Common {
namespace {

// The separator goes in front, so calls can be chained after the action with no check for a first
// or last field. Field("type", 3) gives ", type: 3".
std::string Field(const std::string& label, const std::string& value) {
    return ", " + label + ": " + value;
}
std::string Field(const std::string& label, int value) {
    return Field(label, std::to_string(value));
}

}  // namespace

// WriteFields runs last on the same object, so an override that assigned "action" would replace
// the value set here.
engine::Json HvnNativeCallData_Base::ToJson() const {
    engine::Json out = engine::Json::object();
    out["action"] = action;
    WriteFields(out);
    return out;
}

std::string HvnNativeCallData_Base::ToString() const {
    return "action: " + action;
}

// The base WriteFields adds nothing, so this override and the ones below do not call it.
void HvnNativeCallData_Init::WriteFields(engine::Json& out) const {
    out["main_activity_name"] = main_activity_name;
}
std::string HvnNativeCallData_Init::ToString() const {
    // The log label is activityName although the JSON key is main_activity_name, so a text search
    // needs the right one for each form.
    return "action: " + action + Field("activityName", main_activity_name);
}

// The keys repeat the member names exactly, and the int members stay JSON numbers instead of
// becoming text.
void HvnNativeCallData_AddLocalNotification::WriteFields(engine::Json& out) const {
    out["alarm_id"] = alarm_id;
    out["time"] = time;
    out["title"] = title;
    out["message"] = message;
    out["counter"] = counter;
    out["type"] = type;
    out["bg_image_name"] = bg_image_name;
    out["title_color"] = title_color;
    out["msg_color"] = msg_color;
    out["title_size"] = title_size;
    out["msg_size"] = msg_size;
}
// The int members pick the overload that converts with std::to_string. With alarm_id 7 and time 60
// the text after the action begins ", alarm_id: 7, time: 60".
std::string HvnNativeCallData_AddLocalNotification::ToString() const {
    return "action: " + action + Field("alarm_id", alarm_id) + Field("time", time) + Field("title", title) +
           Field("message", message) + Field("counter", counter) + Field("type", type) +
           Field("bg_image_name", bg_image_name) + Field("title_color", title_color) +
           Field("msg_color", msg_color) + Field("title_size", title_size) + Field("msg_size", msg_size);
}

// Uses the same alarm_id and type keys as the add request, and leaves out its texts, colours and
// sizes.
void HvnNativeCallData_CancelLocalNotification::WriteFields(engine::Json& out) const {
    out["alarm_id"] = alarm_id;
    out["type"] = type;
}
std::string HvnNativeCallData_CancelLocalNotification::ToString() const {
    return "action: " + action + Field("alarm_id", alarm_id) + Field("type", type);
}

void HvnNativeCallData_ShowAlert::WriteFields(engine::Json& out) const {
    out["title"] = title;
    out["message"] = message;
    out["okay"] = okay;
    out["cancel"] = cancel;
}
std::string HvnNativeCallData_ShowAlert::ToString() const {
    return "action: " + action + Field("title", title) + Field("message", message) + Field("okay", okay) +
           Field("cancel", cancel);
}

void HvnNativeCallData_SetTextToClipboard::WriteFields(engine::Json& out) const {
    out["text"] = text;
}
std::string HvnNativeCallData_SetTextToClipboard::ToString() const {
    return "action: " + action + Field("text", text);
}

// An absent list is written as an empty array: the field is always present.
void HvnNativeCallData_RequestPermissions::WriteFields(engine::Json& out) const {
    out["permissions"] = permissions ? engine::Json(*permissions) : engine::Json::array();
}
// The text separates two cases that look alike in the JSON: with no list it stops after the action
// and ", ", while an empty list adds "permissions: []".
std::string HvnNativeCallData_RequestPermissions::ToString() const {
    std::string text = "action: " + action + ", ";
    if (!permissions) return text;
    std::string joined;
    // The separator is put before each element except the first, so "A" and "B" join to "A, B"
    // with nothing trailing.
    for (size_t i = 0; i < permissions->size(); ++i) joined += (i ? ", " : "") + (*permissions)[i];
    return text + "permissions: [" + joined + "]";
}

void HvnNativeCallData_GetPermissionGrantType::WriteFields(engine::Json& out) const {
    out["permission_name"] = permission_name;
}
// The first label's spelling is what the kit's logs have always shown.
std::string HvnNativeCallData_GetPermissionGrantType::ToString() const {
    return "aciton: " + action + Field("permissionName", permission_name);
}

void HvnNativeCallData_IsInstalled::WriteFields(engine::Json& out) const {
    out["package_name"] = package_name;
}
std::string HvnNativeCallData_IsInstalled::ToString() const {
    // Here too the label, packageName, differs from the JSON key package_name.
    return "action: " + action + Field("packageName", package_name);
}

void HvnNativeCallData_LoginAppleAccount::WriteFields(engine::Json& out) const {
    out["profile_scope"] = profile_scope;
}
std::string HvnNativeCallData_LoginAppleAccount::ToString() const {
    return "action: " + action + Field("profileScope", profile_scope);
}

void HvnNativeCallData_SetKeychainValue::WriteFields(engine::Json& out) const {
    out["value"] = value;
}
std::string HvnNativeCallData_SetKeychainValue::ToString() const {
    return "action: " + action + Field("value", value);
}

void HvnNativeCallData_GetSharedValue::WriteFields(engine::Json& out) const {
    out["key"] = key;
}
std::string HvnNativeCallData_GetSharedValue::ToString() const {
    return "action: " + action + Field("key", key);
}

// Sends the value next to the same "key" entry that the get request sends alone.
void HvnNativeCallData_SetSharedValue::WriteFields(engine::Json& out) const {
    out["key"] = key;
    out["value"] = value;
}
std::string HvnNativeCallData_SetSharedValue::ToString() const {
    return "action: " + action + Field("key", key) + Field("value", value);
}

}  // namespace HVN_Common
