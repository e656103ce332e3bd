#pragma once
// The signature check a downloaded program must pass before anything runs
// it. A program passes only with a detached Ed25519 signature (the 64 bytes
// in "<program>.sig" beside it) by the publisher key that the setting
// SKH_PUBLISHER_KEY names (a PEM public key file). No signature, a bad one,
// another key, or no key setting: the check fails. It never fails open.
#include <string>

namespace net {

constexpr long TRUST_SUCCESS = 0;
constexpr long TRUST_E_NOSIGNATURE = 0x800B0100L;
constexpr long TRUST_E_BAD_DIGEST = 0x80096010L;
constexpr long TRUST_E_NO_PUBLISHER_KEY = 0x800B0001L; // no usable key setting
constexpr long TRUST_E_FILE_ERROR = 0x80092003L;

// Checks the program at `winPath` (Windows form, mapped through the drive
// map); TRUST_SUCCESS or a failure code, with a log line on failure.
long WinVerifyTrust(const char* winPath);

// The one way a downloaded program is started: checked first, then opened
// with the shell's "open" verb (win::ShellOpen) only when it passed. The
// check's code; *shellResult is the shell's result when it ran, else 0.
long RunVerifiedProgram(const char* winPath, const char* workingFolder, int* pid, int* shellResult);

// The same for a host path.
long VerifyProgramSignature(const std::string& hostPath);

// The key file in effect: SKH_PUBLISHER_KEY, or "".
std::string PublisherKeySetting();

// The detached signature's file beside a program.
std::string SignaturePathFor(const std::string& hostPath);

} // namespace net
