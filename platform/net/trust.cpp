#include "platform/net/trust.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <vector>

#include "platform/win/paths.h"
#include "platform/win/process.h"

namespace net {
namespace {

constexpr size_t kSignatureBytes = 64;
// A program larger than this is not read whole for the check.
constexpr std::streamoff kProgramMax = std::streamoff(1) << 30;

bool ReadWhole(const std::string& path, std::vector<unsigned char>* out, std::streamoff max)
{
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    if (!f) return false;
    const std::streamoff size = f.tellg();
    if (size < 0 || size > max) return false;
    out->resize(size_t(size));
    f.seekg(0);
    return size == 0 || bool(f.read(reinterpret_cast<char*>(out->data()), size));
}

long Refuse(long code, const std::string& path, const char* why)
{
    std::fprintf(stderr, "[trust] %s refused: %s\n", path.c_str(), why);
    return code;
}

} // namespace

std::string PublisherKeySetting()
{
    const char* v = std::getenv("SKH_PUBLISHER_KEY");
    return v ? v : "";
}

std::string SignaturePathFor(const std::string& hostPath) { return hostPath + ".sig"; }

long VerifyProgramSignature(const std::string& hostPath)
{
    const std::string keyPath = PublisherKeySetting();
    if (keyPath.empty()) return Refuse(TRUST_E_NO_PUBLISHER_KEY, hostPath, "no publisher key is set");
    FILE* kf = std::fopen(keyPath.c_str(), "rb");
    if (!kf) return Refuse(TRUST_E_NO_PUBLISHER_KEY, hostPath, "the publisher key cannot be read");
    EVP_PKEY* key = PEM_read_PUBKEY(kf, nullptr, nullptr, nullptr);
    std::fclose(kf);
    if (!key || EVP_PKEY_id(key) != EVP_PKEY_ED25519) {
        EVP_PKEY_free(key);
        return Refuse(TRUST_E_NO_PUBLISHER_KEY, hostPath, "the publisher key is not an Ed25519 public key");
    }
    std::vector<unsigned char> program, signature;
    long rc = TRUST_SUCCESS;
    if (!ReadWhole(hostPath, &program, kProgramMax)) {
        rc = Refuse(TRUST_E_FILE_ERROR, hostPath, "the program cannot be read");
    } else if (!ReadWhole(SignaturePathFor(hostPath), &signature, 4096)) {
        rc = Refuse(TRUST_E_NOSIGNATURE, hostPath, "no signature");
    } else if (signature.size() != kSignatureBytes) {
        rc = Refuse(TRUST_E_BAD_DIGEST, hostPath, "the signature is malformed");
    } else {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok = ctx && EVP_DigestVerifyInit(ctx, nullptr, nullptr, nullptr, key) == 1 &&
                        EVP_DigestVerify(ctx, signature.data(), signature.size(), program.data(),
                                         program.size()) == 1;
        EVP_MD_CTX_free(ctx);
        if (!ok) rc = Refuse(TRUST_E_BAD_DIGEST, hostPath, "the signature does not match the publisher key");
    }
    EVP_PKEY_free(key);
    return rc;
}

long WinVerifyTrust(const char* winPath)
{
    if (!winPath || !*winPath) return Refuse(TRUST_E_FILE_ERROR, "(none)", "no program named");
    return VerifyProgramSignature(win::HostPath(winPath));
}

long RunVerifiedProgram(const char* winPath, const char* workingFolder, int* pid, int* shellResult)
{
    if (pid) *pid = 0;
    if (shellResult) *shellResult = 0;
    const long rc = WinVerifyTrust(winPath);
    if (rc != TRUST_SUCCESS) {
        std::fprintf(stderr, "[trust] %s not run: it failed the signature check\n", winPath ? winPath : "(none)");
        return rc;
    }
    const int shell = win::ShellOpen(winPath, workingFolder, pid);
    if (shellResult) *shellResult = shell;
    return rc;
}

} // namespace net
