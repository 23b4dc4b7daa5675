// Hashes, MACs, AES, PBKDF2, Base64 and random bytes.
//
//   std::string mac = engine::crypto::HmacSha256(key, message);      // 32 raw bytes
//   std::string token = engine::crypto::Base64UrlEncode(mac);          // JWT form, no '='
//   auto plain = engine::crypto::AesEcbPkcs7Decrypt(key, cipher);      // nullopt on bad data
//
// Byte strings are std::string holding raw bytes (texts are their UTF-8 bytes).
// Errors follow one rule:
//  * a caller's mistake in the arguments (a key of the wrong size, a bad nonce size,
//    a failing random source) throws engine::crypto::CryptoError, whose code() tells
//    which; an AES key that is not 16/24/32 bytes is CryptoError::Code::InvalidKey;
//  * data that fails to decode or verify (bad Base64, bad padding, a failed GCM tag)
//    returns std::nullopt. Nothing here aborts on hostile input.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::crypto {

class CryptoError : public std::runtime_error {
  public:
    enum class Code { InvalidKey, InvalidArgument, Internal };
    CryptoError(Code code, const std::string& what) : std::runtime_error(what), code_(code) {}
    Code code() const { return code_; }

  private:
    Code code_;
};

std::string HmacSha256(std::string_view key, std::string_view data);
std::string Sha256(std::string_view data);
std::string Md5(std::string_view data);
// 32 lowercase hex digits.
std::string Md5Hex(std::string_view data);
std::string HexEncode(std::string_view bytes);

// Standard alphabet with '=' padding. Decoding is strict: no whitespace, padding
// only at the end, length a multiple of four.
std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);
// URL-safe alphabet ('-', '_'), no padding. Decoding also accepts padded input.
std::string Base64UrlEncode(std::string_view bytes);
std::optional<std::string> Base64UrlDecode(std::string_view text);

// AES in ECB mode with PKCS#7 padding; the key's size picks AES-128/192/256.
std::string AesEcbPkcs7Encrypt(std::string_view key, std::string_view data);
std::optional<std::string> AesEcbPkcs7Decrypt(std::string_view key, std::string_view data);

std::string Pbkdf2Sha256(std::string_view password, std::string_view salt, int iterations,
                         std::size_t length);

constexpr std::size_t kGcmNonceSize = 12;
constexpr std::size_t kGcmTagSize = 16;
// Returns ciphertext followed by the 16-byte tag. Key of 16/24/32 bytes, 12-byte nonce.
std::string AesGcmEncrypt(std::string_view key, std::string_view nonce, std::string_view plain,
                          std::string_view aad = {});
// Takes ciphertext followed by the tag; nullopt when the tag does not verify.
std::optional<std::string> AesGcmDecrypt(std::string_view key, std::string_view nonce,
                                         std::string_view sealed, std::string_view aad = {});

// Cryptographically strong random bytes.
std::string RandomBytes(std::size_t count);

}  // namespace engine::crypto
