// OpenSSL-backed primitives for desktop and headless builds.
#include "engine/crypto/crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <climits>
#include <memory>

namespace engine::crypto {
namespace {

// OpenSSL wants a valid pointer even for zero-length input.
const unsigned char* Ptr(std::string_view s) {
    // A default-constructed string_view has a null data(), so an empty input points at this one
    // static byte instead. It is never read, because the length passed beside it is 0, and being
    // static it outlives the call that receives it.
    static const unsigned char empty = 0;
    return s.empty() ? &empty : reinterpret_cast<const unsigned char*>(s.data());
}

// Narrows a size to the int that the EVP cipher and PBKDF2 calls take. A size above INT_MAX throws
// InvalidArgument before OpenSSL sees it, since a plain cast could turn it negative or shorten it.
// `what` names the offending argument in the message.
int Len(std::string_view s, const char* what) {
    if (s.size() > static_cast<std::size_t>(INT_MAX)) {
        throw CryptoError(CryptoError::Code::InvalidArgument, std::string(what) + " too large");
    }
    return static_cast<int>(s.size());
}

// Reports a library call that failed although the arguments had passed their checks, hence
// Internal. Being noreturn, it lets callers carry on after the test without an else branch.
[[noreturn]] void Fail(const char* what) {
    throw CryptoError(CryptoError::Code::Internal, std::string("crypto failure: ") + what);
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The context frees itself on every path out of the caller, including the exceptions thrown by
// Fail and Len.
CipherCtx NewCipherCtx() {
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) Fail("EVP_CIPHER_CTX_new");
    return ctx;
}

// Picks the cipher from the key length alone, so a 32-byte key gives AES-256. The callers run it
// before they look at their data, which means a wrong key size throws InvalidKey even when the
// data would also have been rejected with nullopt.
const EVP_CIPHER* AesCipher(std::string_view key, bool gcm) {
    switch (key.size()) {
        case 16:
            return gcm ? EVP_aes_128_gcm() : EVP_aes_128_ecb();
        case 24:
            return gcm ? EVP_aes_192_gcm() : EVP_aes_192_ecb();
        case 32:
            return gcm ? EVP_aes_256_gcm() : EVP_aes_256_ecb();
        default:
            throw CryptoError(
                CryptoError::Code::InvalidKey,
                "invalid AES key size " + std::to_string(key.size()) + " (must be 16, 24 or 32 bytes)");
    }
}

// Looks the digest up by name and returns its raw bytes: 32 for SHA256, 16 for MD5. The buffer has
// room for the largest digest OpenSSL knows, and outLen trims the result to what was written.
// Lengths here are size_t, so Len is not needed.
std::string Digest(const char* name, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    std::size_t outLen = 0;
    if (!EVP_Q_digest(nullptr, name, nullptr, Ptr(data), data.size(), out.data(), &outLen)) {
        Fail(name);
    }
    return std::string(reinterpret_cast<const char*>(out.data()), outLen);
}

// Runs data through an initialised context; `ok` false when Final rejects it.
std::string RunCipher(EVP_CIPHER_CTX* ctx, std::string_view data, bool& ok) {
    // The extra block leaves room for the padding that Final may add. Encrypting 20 bytes in ECB,
    // for example, writes 16 in Update and 16 in Final, 32 in all.
    std::string out(data.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    int n = 0;
    // A failing Update is a library error and throws; only Final's verdict goes back through `ok`.
    if (!EVP_CipherUpdate(ctx, dst, &n, Ptr(data), Len(data, "input"))) Fail("EVP_CipherUpdate");
    int tail = 0;
    // Final is where padding and the GCM tag are checked. It writes after the n bytes Update
    // produced and reports its own count in tail, which is 0 for GCM.
    ok = EVP_CipherFinal_ex(ctx, dst + n, &tail) == 1;
    // On rejection the output is emptied, so the bytes Update has already decrypted never reach a
    // caller.
    out.resize(ok ? static_cast<std::size_t>(n + tail) : 0);
    return out;
}

}  // namespace

std::string HmacSha256(std::string_view key, std::string_view data) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> out{};
    std::size_t outLen = 0;
    // One-shot HMAC: key and data may be of any length, both go through Ptr because either can be
    // empty, and outLen comes back as 32.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, Ptr(key), key.size(), Ptr(data), data.size(),
                   out.data(), out.size(), &outLen)) {
        Fail("HMAC-SHA256");
    }
    return std::string(reinterpret_cast<const char*>(out.data()), outLen);
}

std::string Sha256(std::string_view data) {
    return Digest("SHA256", data);
}

std::string Md5(std::string_view data) {
    return Digest("MD5", data);
}

std::string AesEcbPkcs7Encrypt(std::string_view key, std::string_view data) {
    const EVP_CIPHER* cipher = AesCipher(key, false);
    CipherCtx ctx = NewCipherCtx();
    // The 1 selects encryption. ECB takes no IV, hence the null, and PKCS#7 padding stays on
    // because it is OpenSSL's default for block modes.
    if (!EVP_CipherInit_ex2(ctx.get(), cipher, Ptr(key), nullptr, 1, nullptr)) Fail("AES-ECB init");
    bool ok = false;
    std::string out = RunCipher(ctx.get(), data, ok);
    // Padding accepts any plaintext length, so a refusal here cannot be blamed on the data and
    // throws, unlike in decryption.
    if (!ok) Fail("AES-ECB encrypt");
    return out;
}

std::optional<std::string> AesEcbPkcs7Decrypt(std::string_view key, std::string_view data) {
    const EVP_CIPHER* cipher = AesCipher(key, false);
    // Padded ciphertext is a whole number of blocks and at least one: empty plaintext encrypts to
    // 16 bytes, and 16 bytes encrypt to 32. Other lengths are bad data, answered with nullopt
    // before a context is created.
    if (data.empty() || data.size() % 16 != 0) return std::nullopt;
    CipherCtx ctx = NewCipherCtx();
    if (!EVP_CipherInit_ex2(ctx.get(), cipher, Ptr(key), nullptr, 0, nullptr)) Fail("AES-ECB init");
    bool ok = false;
    std::string out = RunCipher(ctx.get(), data, ok);
    // Final refused the padding. A wrong key usually ends here too, as the last block then
    // decrypts to noise.
    if (!ok) return std::nullopt;
    return out;
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length) {
    // The upper limit on length also keeps the int cast below in range. The web build applies the
    // same limits, so both reject the same calls.
    if (iterations < 1 || length == 0 || length > 1024) {
        throw CryptoError(CryptoError::Code::InvalidArgument, "invalid PBKDF2 parameters");
    }
    std::string out(length, '\0');
    // The password parameter is a char pointer, so Ptr does not fit and an empty literal stands in
    // for a null data().
    if (!PKCS5_PBKDF2_HMAC(password.empty() ? "" : password.data(), Len(password, "password"), Ptr(salt),
                           Len(salt, "salt"), iterations, EVP_sha256(), static_cast<int>(length),
                           reinterpret_cast<unsigned char*>(out.data()))) {
        Fail("PBKDF2");
    }
    return out;
}

std::string AesGcmEncrypt(std::string_view key, std::string_view nonce, std::string_view plain,
                          std::string_view aad) {
    const EVP_CIPHER* cipher = AesCipher(key, true);
    if (nonce.size() != kGcmNonceSize) {
        throw CryptoError(CryptoError::Code::InvalidArgument, "AES-GCM nonce must be 12 bytes");
    }
    CipherCtx ctx = NewCipherCtx();
    // Key and nonce are set together. No IV length is set because 12 bytes, which the check above
    // enforces, is the GCM default.
    if (!EVP_CipherInit_ex2(ctx.get(), cipher, Ptr(key), Ptr(nonce), 1, nullptr)) Fail("AES-GCM init");
    int n = 0;
    // A null output pointer tells OpenSSL that these bytes are authenticated but not encrypted.
    // They have to go in before any plaintext, and n is not used afterwards.
    if (!aad.empty() && !EVP_CipherUpdate(ctx.get(), nullptr, &n, Ptr(aad), Len(aad, "aad"))) {
        Fail("AES-GCM aad");
    }
    bool ok = false;
    std::string out = RunCipher(ctx.get(), plain, ok);
    if (!ok) Fail("AES-GCM encrypt");
    std::array<unsigned char, kGcmTagSize> tag{};
    // The tag exists only once Final has run inside RunCipher, so this step cannot move up.
    if (!EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(tag.size()), tag.data())) {
        Fail("AES-GCM tag");
    }
    out.append(reinterpret_cast<const char*>(tag.data()), tag.size());
    return out;
}

std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view nonce,
                                         std::string_view sealed, std::string_view aad) {
    const EVP_CIPHER* cipher = AesCipher(key, true);
    if (nonce.size() != kGcmNonceSize) {
        throw CryptoError(CryptoError::Code::InvalidArgument, "AES-GCM nonce must be 12 bytes");
    }
    // A sealed text of exactly 16 bytes is allowed: it is the tag of an empty plaintext.
    if (sealed.size() < kGcmTagSize) return std::nullopt;
    std::string_view body = sealed.substr(0, sealed.size() - kGcmTagSize);
    // With 40 sealed bytes, body is the first 24 and tag the last 16. The tag is copied into a
    // string because the ctrl call takes a non-const pointer.
    std::string tag(sealed.substr(body.size()));
    CipherCtx ctx = NewCipherCtx();
    if (!EVP_CipherInit_ex2(ctx.get(), cipher, Ptr(key), Ptr(nonce), 0, nullptr)) Fail("AES-GCM init");
    int n = 0;
    if (!aad.empty() && !EVP_CipherUpdate(ctx.get(), nullptr, &n, Ptr(aad), Len(aad, "aad"))) {
        Fail("AES-GCM aad");
    }
    // The expected tag must be in place before Final, which compares it with the computed one and
    // makes RunCipher report the outcome.
    if (!EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(tag.size()), tag.data())) {
        Fail("AES-GCM tag");
    }
    bool ok = false;
    std::string out = RunCipher(ctx.get(), body, ok);
    if (!ok) return std::nullopt;
    return out;
}

std::string RandomBytes(std::size_t count) {
    std::string out(count, '\0');
    // A count of 0 skips the generator and returns an empty string. Any result other than 1
    // throws, so callers never receive the zero-filled buffer as if it were random.
    if (count > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        Fail("RAND_bytes");
    }
    return out;
}

}  // namespace engine::crypto
