// The answer envelope shared by every native answer, and the "empty" marker rule.
//
// Answers are read from outside text: ReadJson never throws, a key that is missing or of
// the wrong type keeps its default, and keys a record does not know are ignored.
//
//   std::shared_ptr<HvnNativeResult_Language> r = HvnNativeJson::Parse<HvnNativeResult_Language>(text);
//   if (r && !r->HasError()) use(r->Language());   // null when the text is not a JSON object
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/json.h"

class HvnNativeResultStringUtil {
  public:
    // "" for a missing value, "" and the native side's "empty" marker; the text otherwise.
    static std::string ParseDataString(const std::optional<std::string>& s);
};

class HvnNativeResult_Base {
  public:
    static constexpr const char* kTypeName = "HvnNativeResult_Base";
    virtual ~HvnNativeResult_Base() = default;

    const std::string& Action() const { return action; }
    bool HasError() const { return error_code != 0; }
    int ErrorCode() const { return error_code; }
    std::string ErrorMsg() const { return HvnNativeResultStringUtil::ParseDataString(error_msg); }
    void Set(const HvnNativeResult_Base& other);
    virtual std::string ToString() const;

    // Fills the record from a parsed answer object (the envelope, then the record's "data").
    void ReadJson(const engine::Json& root);

  protected:
    virtual void ReadData(const engine::Json& /*data*/) {}

  private:
    std::string action;
    int error_code = 0;
    std::string error_msg;
};

// Tolerant readers for one key of a parsed object: the target keeps its value unless the
// key exists with a usable type. Integers must fit an int (fractions are cut).
namespace HvnNativeJson {

void ReadString(const engine::Json& object, const char* key, std::string& out);
void ReadInt(const engine::Json& object, const char* key, int& out);
void ReadBool(const engine::Json& object, const char* key, bool& out);
bool ToInt(const engine::Json& value, int& out);

// The answer text as a JSON object, or nullopt when it is not one. Never throws.
std::optional<engine::Json> ParseObject(const std::string& text);

template <class T>
std::shared_ptr<T> Parse(const std::string& text) {
    std::optional<engine::Json> root = ParseObject(text);
    if (!root) return nullptr;
    auto record = std::make_shared<T>();
    record->ReadJson(*root);
    return record;
}

}  // namespace HvnNativeJson

// "True" / "False", as the kit's logs write booleans.
inline const char* HvnBoolText(bool value) {
    return value ? "True" : "False";
}
