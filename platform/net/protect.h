#pragma once
// Per-user protection of small secrets (a stored password): AES-256-GCM
// under a key kept in "Skyhollow\userkey.bin" of the user's application-data
// folder, readable by the user alone (0600), made on first use and written
// whole or not at all. A protected text is
//   "SKHP" | version 1 | 12-byte nonce | ciphertext | 16-byte tag
// and any change to it, or another user's key, makes unprotecting fail.
#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

constexpr size_t kProtectKeyBytes = 32;
constexpr size_t kProtectHeadBytes = 4 + 1 + 12;
constexpr size_t kProtectTagBytes = 16;
// The longest text protected or given back.
constexpr size_t kProtectTextMax = 65536;

// 1 and the protected bytes in *out; 0 with a log line.
int CryptProtectData(const std::string& plain, std::string* out);
// 1 and the text in *plain; 0 (and *plain empty) for anything that is not a
// protected text of this user's key.
int CryptUnprotectData(const void* data, size_t size, std::string* plain);

// True when the bytes have a protected text's shape (its mark, version and
// room for nonce and tag): a stored value that has not is a plain one.
bool IsProtectedText(const void* data, size_t size);

// The same under a given key (the fuzz target's reader; no files).
int ProtectWithKey(const uint8_t key[kProtectKeyBytes], const std::string& plain, std::string* out);
int UnprotectWithKey(const uint8_t key[kProtectKeyBytes], const void* data, size_t size,
                     std::string* plain);

// The key file's host path for the current application-data setting.
std::string ProtectKeyPath();

} // namespace net
