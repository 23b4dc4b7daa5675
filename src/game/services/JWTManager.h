// Signed event records: an HS256 JSON Web Token over the game code, user id, event code,
// message and an extra value.
//
//   std::string token = common::JWTManager::JWTKey(2012, userId, "code", "message", "vars");
//   common::GameManager::instance()->JWT(token);     // POST it to the log server
//
// The key is the setting "services.jwtSecretKey" (its UTF-8 bytes); it is never logged.
// Any texts give a token: quotes, backslashes and control characters are escaped, and
// bytes that are not UTF-8 become U+FFFD, so the payload is always valid JSON.
#pragma once

#include <cstdint>
#include <string>

namespace common {

class JWTManager {
  public:
    // {"typ":"JWT","alg":"HS256"}
    static const std::string& HeaderText();

    static std::string JWTKey(std::int64_t game_code, std::int64_t user_id, const std::string& code,
                              const std::string& message, const std::string& vars);
    // The same token under an explicit key (tools and tests).
    static std::string JWTKeyWithSecret(const std::string& secret, std::int64_t game_code,
                                        std::int64_t user_id, const std::string& code,
                                        const std::string& message, const std::string& vars);
    // The 32-byte HMAC-SHA256 of `message` under `key`.
    static std::string HashHMAC(const std::string& key, const std::string& message);
    // The payload text: members in a fixed order, every value a JSON string, no spaces.
    static std::string PayloadText(std::int64_t game_code, std::int64_t user_id, const std::string& code,
                                   const std::string& message, const std::string& vars);
};

}  // namespace common
