// Call wrappers: what the response handler hands to a back-end. GetAction names the
// action, GetParamString is the request record's JSON text.
//
//   HVN_Common::HvnNativeCallSimple call(HVN_Common::EHvnNativeAction::GET_LANGUAGE);
//   HVN_Common::HvnNativeCallData_ShowAlert data;  data.action = "SHOW_ALERT"; ...
//   HVN_Common::HvnNativeCall<HVN_Common::HvnNativeCallData_ShowAlert> alert(data);
#pragma once

#include <optional>
#include <string>

#include "game/native/EHvnNativeAction.h"
#include "game/native/HvnNativeCallData.h"

namespace HVN_Common {

// Outside text may hold broken UTF-8; the request still goes out, with U+FFFD in its place.
std::string DumpRequestJson(const engine::Json& json);

class IHvnNativeCall {
  public:
    virtual ~IHvnNativeCall() = default;
    virtual std::string GetAction() const = 0;
    virtual std::string GetParamString() const = 0;
    // Names the wrapper and record types, for the kit's "Call | " log line.
    virtual std::string ToString() const = 0;
};

template <class T>
class HvnNativeCall : public IHvnNativeCall {
  public:
    HvnNativeCall() = default;  // no record
    explicit HvnNativeCall(T data) : _data(std::move(data)) {}

    std::string GetAction() const override { return _data ? _data->action : std::string(); }
    std::string GetParamString() const override {
        return _data ? DumpRequestJson(_data->ToJson()) : std::string();
    }
    std::string ToString() const override {
        return std::string("HVN_Common.HvnNativeCall<HVN_Common.") + T::kTypeName + ">";
    }

    std::optional<T> _data;
};

class HvnNativeCallSimple : public IHvnNativeCall {
  public:
    explicit HvnNativeCallSimple(EHvnNativeAction action) {
        _data.emplace();
        _data->action = HVN_Common::ToString(action);
    }

    std::string GetAction() const override { return _data ? _data->action : std::string(); }
    std::string GetParamString() const override {
        return _data ? DumpRequestJson(_data->ToJson()) : std::string();
    }
    std::string ToString() const override {
        return "HVN_Common.HvnNativeCallSimple<HVN_Common.HvnNativeCallData_Base>";
    }

    std::optional<HvnNativeCallData_Base> _data;
};

}  // namespace HVN_Common
