// Synchronous crypto for the wasm build (engine/crypto/crypto_web.cpp calls these).
// The noble libraries are served beside this file under vendor/, copied from npm.
import { hmac } from './vendor/noble-hashes/hmac.js';
import { sha256 } from './vendor/noble-hashes/sha2.js';
import { md5 } from './vendor/noble-hashes/legacy.js';
import { pbkdf2 } from './vendor/noble-hashes/pbkdf2.js';
import { ecb, gcm } from './vendor/noble-ciphers/aes.js';

const optionalAad = (aad) => (aad.length ? aad : undefined);

globalThis.tidyshelfCrypto = {
  hmacSha256: (key, data) => hmac(sha256, key, data),
  sha256: (data) => sha256(data),
  md5: (data) => md5(data),
  // PKCS#7 padding is noble's default for ECB; bad padding throws, which reads as "no result".
  aesEcbEncrypt: (key, data) => ecb(key).encrypt(data),
  aesEcbDecrypt: (key, data) => ecb(key).decrypt(data),
  pbkdf2Sha256: (password, salt, lengthText, _unused, iterations) =>
    pbkdf2(sha256, password, salt, { c: iterations, dkLen: Number(new TextDecoder().decode(lengthText)) }),
  aesGcmEncrypt: (key, nonce, plain, aad) => gcm(key, nonce, optionalAad(aad)).encrypt(plain),
  aesGcmDecrypt: (key, nonce, sealed, aad) => gcm(key, nonce, optionalAad(aad)).decrypt(sealed),
  randomBytes: (_a, _b, _c, _d, count) => crypto.getRandomValues(new Uint8Array(count)),
};
