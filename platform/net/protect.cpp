/*
 * Seals short texts with AES-256-GCM under a per-user key file and opens them again. The two Crypt
 * calls fetch the key through LoadKey, which reads the file or, when there is none, creates it;
 * they pass it to the WithKey pair, which does the cipher work and touches no files. Both
 * directions share one layout: a 17-byte head, the ciphertext, then a 16-byte tag. Output strings
 * are emptied before the work starts and filled only on success, so a failed call leaves them
 * empty.
 */
#include "platform/net/protect.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/paths.h"
#include "platform/win/shell.h"

namespace net {
namespace {

constexpr char kMagic[4] = {'S', 'K', 'H', 'P'};
constexpr uint8_t kVersion = 1;
constexpr size_t kNonceBytes = 12;

// Returns the failure value 0, so a caller can log and give up in one return statement.
int Fail(const char* what)
{
    std::fprintf(stderr, "[protect] %s\n", what);
    return 0;
}

// Creates the missing folders of `path` (not its last part) with 0700.
bool MakeParents(const std::string& path)
{
    // Starting at 1 skips a leading slash. "/a/b/key" makes "/a" and then "/a/b"; the last part
    // has no slash after it and is left alone.
    for (size_t i = 1; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// 1 when the file holds a key of this user's alone.
int ReadKeyFile(const std::string& path, uint8_t key[kProtectKeyBytes])
{
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // -1 means only that no file exists, and it alone lets LoadKey create one. Other failures give
    // 0, so an existing key is not replaced because of a permission or read error.
    if (fd < 0) return errno == ENOENT ? -1 : Fail("the key file cannot be opened");
    struct stat st {};
    int rc = 1;
    // The checks use the open descriptor, not the path, so the file examined is the very one read
    // below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        rc = Fail("the key file is not this user's");
    else if ((st.st_mode & 077) != 0)
        rc = Fail("the key file is readable by others; not used");
    else if (st.st_size != off_t(kProtectKeyBytes) ||
             ::read(fd, key, kProtectKeyBytes) != ssize_t(kProtectKeyBytes))
        rc = Fail("the key file is damaged");
    ::close(fd);
    return rc;
}

// Writes a fresh key beside the final name and links it in place, so the
// file is there whole or not at all, and a second writer's race is lost
// cleanly (its key is dropped and the first one read).
int CreateKeyFile(const std::string& path, uint8_t key[kProtectKeyBytes])
{
    if (!MakeParents(path)) return Fail("the key folder cannot be made");
    uint8_t fresh[kProtectKeyBytes];
    if (RAND_bytes(fresh, sizeof fresh) != 1) return Fail("no random source for the key");
    char tmp[64];
    std::snprintf(tmp, sizeof tmp, ".userkey.%d.tmp", int(::getpid()));
    const std::string tmpPath = path.substr(0, path.rfind('/') + 1) + tmp;
    ::unlink(tmpPath.c_str());
    const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        OPENSSL_cleanse(fresh, sizeof fresh);
        return Fail("the key file cannot be created");
    }
    // The umask can take bits from the mode given to open, so fchmod sets it exactly. The fsync
    // comes before the link, so the final name is not given to contents still waiting to reach the
    // disk.
    const bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, fresh, sizeof fresh) == ssize_t(sizeof fresh) &&
                         ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(tmpPath.c_str());
        OPENSSL_cleanse(fresh, sizeof fresh);
        return Fail("the key file cannot be written");
    }
    // Unlike rename, link does not replace an existing name: it fails with EEXIST, which is how a
    // lost race shows.
    const int linked = ::link(tmpPath.c_str(), path.c_str());
    // Saved at once, because the calls below may overwrite errno.
    const int linkErr = errno;
    ::unlink(tmpPath.c_str());
    // The new name is made durable too: a key lost in a crash would leave
    // every value protected under it unreadable.
    const int dir = ::open(path.substr(0, path.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    OPENSSL_cleanse(fresh, sizeof fresh);
    if (linked != 0 && linkErr != EEXIST) return Fail("the key file cannot be put in place");
    // The key is read back from the file instead of being copied from fresh: after a lost race the
    // two differ, and the one on disk counts.
    return ReadKeyFile(path, key) == 1 ? 1 : 0;
}

int LoadKey(uint8_t key[kProtectKeyBytes])
{
    const std::string path = ProtectKeyPath();
    if (path.empty()) return Fail("no application-data folder for the key");
    const int rc = ReadKeyFile(path, key);
    if (rc == -1) return CreateKeyFile(path, key);
    return rc;
}

} // namespace

std::string ProtectKeyPath()
{
    char folder[1024];
    if (!win::GetAppDataFolder(folder, sizeof folder)) return "";
    const std::string winPath = std::string(folder) + "\\Skyhollow\\userkey.bin";
    return win::HostPath(winPath.c_str());
}

int ProtectWithKey(const uint8_t key[kProtectKeyBytes], const std::string& plain, std::string* out)
{
    if (!out) return 0;
    out->clear();
    // Checked before anything is allocated; it also keeps the int casts of the size below in
    // range.
    if (plain.size() > kProtectTextMax) return Fail("text too long to protect");
    // A 5-byte text gives 17 + 5 + 16 = 38 bytes: the ciphertext starts at 17 and the tag at 22.
    std::string result(kProtectHeadBytes + plain.size() + kProtectTagBytes, '\0');
    uint8_t* head = reinterpret_cast<uint8_t*>(result.data());
    std::memcpy(head, kMagic, 4);
    head[4] = kVersion;
    // GCM loses its protection if a nonce repeats under one key, so each call draws a new one.
    // Sealing the same text twice therefore gives different bytes.
    if (RAND_bytes(head + 5, kNonceBytes) != 1) return Fail("no random source for the nonce");
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    int n = 0, fin = 0;
    // The order matters: cipher, nonce length, then key and nonce. The update without an output
    // buffer feeds the mark and version as authenticated but unencrypted data, and must precede
    // the text. The tag can be fetched only after the final step.
    const bool ok =
        c && EVP_EncryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr) == 1 &&
        EVP_EncryptInit_ex(c, nullptr, nullptr, key, head + 5) == 1 &&
        EVP_EncryptUpdate(c, nullptr, &n, head, 5) == 1 &&
        EVP_EncryptUpdate(c, head + kProtectHeadBytes, &n,
                          reinterpret_cast<const uint8_t*>(plain.data()), int(plain.size())) == 1 &&
        EVP_EncryptFinal_ex(c, head + kProtectHeadBytes + n, &fin) == 1 &&
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, int(kProtectTagBytes),
                            head + kProtectHeadBytes + plain.size()) == 1;
    EVP_CIPHER_CTX_free(c);
    if (!ok) return Fail("the text cannot be protected");
    *out = std::move(result);
    return 1;
}

bool IsProtectedText(const void* data, size_t size)
{
    const uint8_t* in = static_cast<const uint8_t*>(data);
    // The size test comes first, so memcmp has its bytes. Sizes from 33 (an empty text) to 65569
    // pass. Only the shape is judged; whether the key fits shows when the tag is checked.
    return in && size >= kProtectHeadBytes + kProtectTagBytes &&
           size <= kProtectHeadBytes + kProtectTextMax + kProtectTagBytes &&
           std::memcmp(in, kMagic, 4) == 0 && in[4] == kVersion;
}

int UnprotectWithKey(const uint8_t key[kProtectKeyBytes], const void* data, size_t size,
                     std::string* plain)
{
    if (!plain) return 0;
    plain->clear();
    const uint8_t* in = static_cast<const uint8_t*>(data);
    if (!IsProtectedText(data, size)) return 0;
    // Cannot wrap below zero, since the shape check has ensured at least 33 bytes.
    const size_t textBytes = size - kProtectHeadBytes - kProtectTagBytes;
    std::string text(textBytes, '\0');
    uint8_t tag[kProtectTagBytes];
    std::memcpy(tag, in + size - kProtectTagBytes, sizeof tag);
    EVP_CIPHER_CTX* c = EVP_CIPHER_CTX_new();
    int n = 0, fin = 0;
    // Mirrors the sealing order. The text is decrypted before it is verified; the final step
    // compares the tag and gives the verdict.
    const bool ok =
        c && EVP_DecryptInit_ex(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, int(kNonceBytes), nullptr) == 1 &&
        EVP_DecryptInit_ex(c, nullptr, nullptr, key, in + 5) == 1 &&
        EVP_DecryptUpdate(c, nullptr, &n, in, 5) == 1 &&
        EVP_DecryptUpdate(c, reinterpret_cast<uint8_t*>(text.data()), &n, in + kProtectHeadBytes,
                          int(textBytes)) == 1 &&
        EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, int(sizeof tag), tag) == 1 &&
        EVP_DecryptFinal_ex(c, reinterpret_cast<uint8_t*>(text.data()) + n, &fin) == 1;
    EVP_CIPHER_CTX_free(c);
    if (!ok) {
        // By now the buffer may hold unverified plaintext, so it is wiped and not handed out.
        OPENSSL_cleanse(text.data(), text.size());
        return 0;
    }
    *plain = std::move(text);
    return 1;
}

int CryptProtectData(const std::string& plain, std::string* out)
{
    // Cleared here as well as in ProtectWithKey, because a failed key load returns before that
    // call.
    if (out) out->clear();
    uint8_t key[kProtectKeyBytes];
    if (!out || !LoadKey(key)) return 0;
    const int rc = ProtectWithKey(key, plain, out);
    OPENSSL_cleanse(key, sizeof key);
    return rc;
}

int CryptUnprotectData(const void* data, size_t size, std::string* plain)
{
    if (plain) plain->clear();
    uint8_t key[kProtectKeyBytes];
    if (!plain || !LoadKey(key)) return 0;
    const int rc = UnprotectWithKey(key, data, size, plain);
    OPENSSL_cleanse(key, sizeof key);
    if (!rc) std::fprintf(stderr, "[protect] the protected text is damaged or not this user's\n");
    return rc;
}

} // namespace net
