// Smoke program for the web toolchain, run in node: steps a World through a short
// sequence and checks the browser crypto glue against known digests.
#include <cstdio>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/crypto/crypto.h"
#include "game/common/HvnEnums.h"

namespace {
struct Host : engine::Component {};

// Writes through n on every pass, so the int it points at must outlive the coroutine.
engine::Task Count(int* n) {
    for (int i = 0; i < 3; ++i) {
        ++*n;
        co_await engine::Wait(0.1);
    }
}

int passed = 0, failed = 0;

// Adds to the tally and hands the result back, so main can fold it into its exit code.
bool Check(const char* what, const std::string& got, const std::string& want) {
    bool ok = got == want;
    (ok ? passed : failed) += 1;
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    return ok;
}
}  // namespace

int main() {
    engine::World world;
    auto* host = world.CreateObject("host")->AddComponent<Host>();
    int n = 0;
    host->StartCoroutine(Count(&n));
    world.Run(10, 0.1);
    std::printf("web smoke: %d steps, %lld frames, platform %s\n", n,
                static_cast<long long>(world.time().frameCount()),
                HvnEnums::ToString(HvnEnums::EPlatformType::Android));
    namespace c = engine::crypto;
    // The step count goes into ok alone: a wrong n makes the exit code 1 without showing in the
    // passed and failed totals.
    bool ok = n == 3;
    // Unlike &&, &= doesn't short-circuit, so later checks still run and print after one fails.
    ok &= Check("md5 of nothing", c::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    ok &= Check("hmac-sha256",
                c::HexEncode(c::HmacSha256("key", "The quick brown fox jumps over the lazy dog")),
                "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
    std::string key = "0123456789abcdef";
    // The 16-byte key selects AES-128; the 9 bytes of text take 7 bytes of padding to fill one
    // block.
    auto roundTrip = c::AesEcbPkcs7Decrypt(key, c::AesEcbPkcs7Encrypt(key, "tidyshelf"));
    ok &= Check("aes-ecb round trip", roundTrip.value_or(""), "tidyshelf");
    std::string gcmKey(32, 'k'), nonce(12, 'n');
    auto sealed = c::AesGcmEncrypt(gcmKey, nonce, "progress", "hdr");
    ok &=
        Check("aes-gcm round trip", c::AesGcmDecrypt(gcmKey, nonce, sealed, "hdr").value_or(""), "progress");
    // Flipping one bit is enough for the authentication tag to stop matching.
    sealed[0] ^= 1;
    // Only whether a value came back is tested: a refusal gives the empty string that is wanted.
    ok &= Check("aes-gcm rejects a changed byte",
                c::AesGcmDecrypt(gcmKey, nonce, sealed, "hdr") ? "accepted" : "", "");
    ok &= Check("pbkdf2", c::HexEncode(c::Pbkdf2Sha256("password", "salt", 1, 32)),
                "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    std::printf("web smoke: %d passed, %d failed\n", passed, failed);
    return ok ? 0 : 1;
}
