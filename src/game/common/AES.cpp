#include "game/common/AES.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/crypto/crypto.h"

namespace common {

namespace {
// The key is given by whoever uses the helper; a new World starts without one.
const bool kFreshStart = (engine::World::RegisterFreshStart([] { AES::Initalize(""); }), true);
}  // namespace

std::string AES::Encrypt(const std::string& text, const std::string& key) {
    return engine::crypto::Base64Encode(engine::crypto::AesEcbPkcs7Encrypt(key, text));
}

std::string AES::Decrypt(const std::string& text, const std::string& key) {
    auto bytes = engine::crypto::Base64Decode(text);
    if (!bytes) {
        // Check the key first so a wrong key is reported the same way as for good input.
        engine::crypto::AesEcbPkcs7Decrypt(key, std::string(16, '\0'));
        engine::Log::Warning("AES.Decrypt: the text is not Base64");
        return "";
    }
    auto plain = engine::crypto::AesEcbPkcs7Decrypt(key, *bytes);
    if (!plain) {
        engine::Log::Warning("AES.Decrypt: the data does not decrypt with this key");
        return "";
    }
    return *plain;
}

}  // namespace common
