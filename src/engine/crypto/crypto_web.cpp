// Browser-backed primitives: the page's crypto glue (web/js/crypto_glue.js, over
// @noble/hashes and @noble/ciphers) answers synchronously through one JS entry point.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "engine/crypto/crypto.h"

namespace {

// Returns a malloc'd result and its length, or nullptr with *outLen = -1 when the glue
// rejects the input (a failed tag, bad padding) or is missing.
// clang-format off
EM_JS(std::uint8_t*, tidyshelf_crypto_call,
      (const char* op, const std::uint8_t* a, int alen, const std::uint8_t* b, int blen, const std::uint8_t* c,
       int clen, const std::uint8_t* d, int dlen, int number, int* outLen),
      {
          const glue = globalThis["tidyshelfCrypto"];
          const view = (p, n) => HEAPU8.slice(p, p + n);
          let result = null;
          try {
              // The glue gets copies of the inputs, since slice does not alias the heap. A missing
              // glue object or unknown op throws here as well, so it lands in the same catch as a
              // rejected input.
              result = glue[UTF8ToString(op)](view(a, alen), view(b, blen), view(c, clen), view(d, dlen), number);
          } catch (e) {
              result = null;
          }
          if (!result) {
              // HEAP32 is indexed in 4-byte units, so the byte address is shifted right by 2.
              HEAP32[outLen >> 2] = -1;
              return 0;
          }
          const out = _malloc(result.length || 1);
          HEAPU8.set(result, out);
          HEAP32[outLen >> 2] = result.length;
          return out;
      });
// clang-format on

const std::uint8_t* Bytes(std::string_view s) {
    // An empty view may give null here; with length 0 the glue simply receives an empty array.
    return reinterpret_cast<const std::uint8_t*>(s.data());
}
int Len(std::string_view s) {
    return static_cast<int>(s.size());
}

// Runs one named glue operation and copies its result into a string. Unused byte slots arrive as
// empty arrays and `number` carries the single integer argument. Every failure comes back as
// nullopt without its cause, so callers check what they can beforehand and decide whether nullopt
// means bad data or an error.
std::optional<std::string> Call(const char* op, std::string_view a, std::string_view b = {},
                                std::string_view c = {}, std::string_view d = {}, int number = 0) {
    int n = -1;
    std::uint8_t* p = tidyshelf_crypto_call(op, Bytes(a), Len(a), Bytes(b), Len(b), Bytes(c), Len(c),
                                            Bytes(d), Len(d), number, &n);
    // The length, not the pointer, decides: 0 is a valid result, such as the decryption of an
    // encrypted empty text, and only -1 means failure.
    if (n < 0) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(p), static_cast<std::size_t>(n));
    // The JS side allocated this with _malloc even when the result is empty, so it is freed here
    // after the copy.
    std::free(p);
    return out;
}

// Turns nullopt into an Internal error for operations where the data cannot be at fault. The two
// decrypt functions return Call's result directly instead, because there nullopt is the answer for
// data that fails.
std::string Required(std::optional<std::string> r, const char* what) {
    if (!r)
        throw engine::crypto::CryptoError(engine::crypto::CryptoError::Code::Internal,
                                          std::string("crypto failure: ") + what);
    return *r;
}

// Has to run before the glue call: a key error raised in JS would come back as plain nullopt and
// decryption would report it as bad data, not as InvalidKey.
void CheckAesKey(std::string_view key) {
    if (key.size() != 16 && key.size() != 24 && key.size() != 32)
        throw engine::crypto::CryptoError(
            engine::crypto::CryptoError::Code::InvalidKey,
            "invalid AES key size " + std::to_string(key.size()) + " (must be 16, 24 or 32 bytes)");
}

// Checked on this side for the same reason, giving InvalidArgument as the native build does.
void CheckNonce(std::string_view nonce) {
    if (nonce.size() != engine::crypto::kGcmNonceSize)
        throw engine::crypto::CryptoError(engine::crypto::CryptoError::Code::InvalidArgument,
                                          "AES-GCM nonce must be 12 bytes");
}

}  // namespace

namespace engine::crypto {

std::string HmacSha256(std::string_view key, std::string_view data) {
    return Required(Call("hmacSha256", key, data), "HMAC-SHA256");
}
std::string Sha256(std::string_view data) {
    return Required(Call("sha256", data), "SHA256");
}
std::string Md5(std::string_view data) {
    return Required(Call("md5", data), "MD5");
}

std::string AesEcbPkcs7Encrypt(std::string_view key, std::string_view data) {
    CheckAesKey(key);
    return Required(Call("aesEcbEncrypt", key, data), "AES-ECB encrypt");
}

std::optional<std::string> AesEcbPkcs7Decrypt(std::string_view key, std::string_view data) {
    CheckAesKey(key);
    // Same test, in the same order after the key check, as in the native build, so both answer
    // alike for empty or partial-block data.
    if (data.empty() || data.size() % 16 != 0) return std::nullopt;
    return Call("aesEcbDecrypt", key, data);
}

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length) {
    if (iterations < 1 || length == 0 || length > 1024)
        throw CryptoError(CryptoError::Code::InvalidArgument, "invalid PBKDF2 parameters");
    // The integer slot is taken by the iteration count, so the output length travels as decimal
    // text in the third byte slot; 32 is sent as the two characters "32".
    std::string lengthText = std::to_string(length);
    return Required(Call("pbkdf2Sha256", password, salt, lengthText, {}, iterations), "PBKDF2");
}

std::string AesGcmEncrypt(std::string_view key, std::string_view nonce, std::string_view plain,
                          std::string_view aad) {
    CheckAesKey(key);
    CheckNonce(nonce);
    return Required(Call("aesGcmEncrypt", key, nonce, plain, aad), "AES-GCM encrypt");
}

std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view nonce,
                                         std::string_view sealed, std::string_view aad) {
    CheckAesKey(key);
    CheckNonce(nonce);
    // Too short to hold even the tag, so it is bad data and the glue is not asked.
    if (sealed.size() < kGcmTagSize) return std::nullopt;
    // The sealed bytes go over whole, with the tag still attached, where the native build splits
    // them itself.
    return Call("aesGcmDecrypt", key, nonce, sealed, aad);
}

std::string RandomBytes(std::size_t count) {
    // Zero bytes need no call to the glue and so cannot fail, even when the glue is missing.
    if (count == 0) return {};
    return Required(Call("randomBytes", {}, {}, {}, {}, static_cast<int>(count)), "random bytes");
}

}  // namespace engine::crypto
