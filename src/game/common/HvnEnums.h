// The kit's shared enumerations. Their names are also their text forms in logs and
// reports, so ToString gives exactly the enumerator's name.
#pragma once

#include <optional>
#include <string>

namespace HvnEnums {

enum class EPlatformType { Unknown = -1, EngineEditor = 0, iOS = 1, Android = 2, Standalone = 3 };
enum class EDeploy { DEV = 0, DEV_STABLE = 1, STAGE = 2, SERVICE = 3 };
enum class EMarket { NONE = 0, google = 1, apple = 2, onestore = 3, galaxy = 4, mycard = 5 };
enum class EOSKey { a = 0, i = 1, e = 2 };

const char* ToString(EPlatformType v);
const char* ToString(EDeploy v);
const char* ToString(EMarket v);
const char* ToString(EOSKey v);

// Parse the enumerator name (as written by ToString); nullopt for anything else.
std::optional<EPlatformType> ParsePlatformType(const std::string& text);
std::optional<EDeploy> ParseDeploy(const std::string& text);
std::optional<EMarket> ParseMarket(const std::string& text);
std::optional<EOSKey> ParseOSKey(const std::string& text);

}  // namespace HvnEnums
