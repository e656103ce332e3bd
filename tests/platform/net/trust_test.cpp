/*
 * Checks detached signatures on program files and the rule that a program is started after its
 * signature has passed. Each test writes a program and, where wanted, a .sig file beside it in a
 * temporary directory that is also mapped as drive C:. The same files can therefore be reached by
 * host path through VerifyProgramSignature and by Windows path through WinVerifyTrust and
 * RunVerifiedProgram. The key to check against comes from SKH_PUBLISHER_KEY, which the fixture
 * sets and some steps replace.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "local_servers.h"
#include "platform/net/trust.h"
#include "platform/win/win_test_util.h"

namespace {

using namespace net;

// dir is declared first because both keys are built with paths inside it. SetUp then points the
// variable at the publisher's key; the other key is never named there, so its signatures must
// fail.
class SignatureCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::MapScratchDrive(dir);
        ::setenv("SKH_PUBLISHER_KEY", (dir / "publisher.pem").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("SKH_PUBLISHER_KEY"); }

    // A program and, unless `signature` is empty, its detached signature.
    std::string Program(const std::string& name, const std::string& bytes, const std::string& signature)
    {
        wintest::WriteHost(dir / name, bytes);
        // The signature's name is the full program name with .sig added, such as setup0.exe.sig.
        // An empty signature writes no file at all, which gives the unsigned case.
        if (!signature.empty()) wintest::WriteHost(dir / (name + ".sig"), signature);
        return dir / name;
    }

    wintest::TempDir dir;
    nettest::PublisherKey publisher{dir / "publisher.pem"};
    nettest::PublisherKey other{dir / "other.pem"};
    // The explicit length is needed because the literal holds a zero byte, where a plain
    // conversion would stop. The 20 bytes are its 19 characters and the terminating zero, and with
    // the filler the program is 5020 bytes long.
    const std::string installer = std::string("MZ\x90\0 installer body", 20) + std::string(5000, 'i');
};

TEST_F(SignatureCheck, OnlyAFileSignedByThePublisherKeyPasses)
{
    std::string changed = installer;
    // Byte 4000 lies in the filler, so one bit turns an i into an h while the size and the header
    // stay the same.
    changed[4000] ^= 0x01;
    const std::string sig = publisher.Sign(installer);
    // An Ed25519 signature is 64 bytes, and the cases that are one byte short or long depend on
    // that size.
    ASSERT_EQ(sig.size(), 64u);
    struct Case {
        const char* name;
        std::string bytes, signature;
        long rc;
    } cases[] = {
        {"signed", installer, sig, TRUST_SUCCESS},
        {"one byte changed", changed, sig, TRUST_E_BAD_DIGEST},
        {"unsigned", installer, "", TRUST_E_NOSIGNATURE},
        {"signed by another key", installer, other.Sign(installer), TRUST_E_BAD_DIGEST},
        {"signature cut short", installer, sig.substr(0, 63), TRUST_E_BAD_DIGEST},
        {"signature too long", installer, sig + "x", TRUST_E_BAD_DIGEST},
        {"empty program signed", "", publisher.Sign(""), TRUST_SUCCESS},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter names the files setup0.exe, setup1.exe and so on in case order. The checks
        // after the loop rely on setup0 being the signed case and setup2 the unsigned one, so new
        // cases belong at the end.
        const std::string path = Program("setup" + std::to_string(i++) + ".exe", c.bytes, c.signature);
        EXPECT_EQ(VerifyProgramSignature(path), c.rc);
    }
    // The Windows form goes through the drive map to the same file.
    EXPECT_EQ(WinVerifyTrust("C:\\setup0.exe"), TRUST_SUCCESS);
    EXPECT_EQ(WinVerifyTrust("C:\\setup2.exe"), TRUST_E_NOSIGNATURE);
    EXPECT_EQ(WinVerifyTrust("C:\\missing.exe"), TRUST_E_FILE_ERROR);
}

TEST_F(SignatureCheck, WithoutAUsablePublisherKeyEveryFileFails)
{
    const std::string path = Program("setup.exe", installer, publisher.Sign(installer));
    // The program passes first, so each failure below comes from the key setting and not from the
    // file or its signature.
    ASSERT_EQ(VerifyProgramSignature(path), TRUST_SUCCESS);
    ::unsetenv("SKH_PUBLISHER_KEY");
    EXPECT_EQ(VerifyProgramSignature(path), TRUST_E_NO_PUBLISHER_KEY);
    ::setenv("SKH_PUBLISHER_KEY", "", 1);
    EXPECT_EQ(VerifyProgramSignature(path), TRUST_E_NO_PUBLISHER_KEY);
    ::setenv("SKH_PUBLISHER_KEY", (dir / "missing.pem").c_str(), 1);
    EXPECT_EQ(VerifyProgramSignature(path), TRUST_E_NO_PUBLISHER_KEY);
    // A key file that is no Ed25519 public key: a certificate's CA file.
    nettest::TestPki pki(dir.path());
    ::setenv("SKH_PUBLISHER_KEY", pki.caFile().c_str(), 1);
    EXPECT_EQ(VerifyProgramSignature(path), TRUST_E_NO_PUBLISHER_KEY);
    // The PEM markers are right but the content is no key, so the file can be read and still can't
    // be used.
    wintest::WriteHost(dir / "garbage.pem", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n");
    ::setenv("SKH_PUBLISHER_KEY", (dir / "garbage.pem").c_str(), 1);
    EXPECT_EQ(VerifyProgramSignature(path), TRUST_E_NO_PUBLISHER_KEY);
}

TEST_F(SignatureCheck, OnlyAProgramThatPassesIsStarted)
{
    // The script leaves a file named after itself with .ran added, which shows afterwards whether
    // it was really run.
    const std::string script = "#!/bin/sh\necho ran > \"$0.ran\"\n";
    Program("signed.sh", script, publisher.Sign(script));
    Program("unsigned.sh", script, "");
    // The signature is for the script without its last line, so it is well formed but doesn't
    // match the file.
    Program("tampered.sh", script + "echo more\n", publisher.Sign(script));
    for (const char* name : {"signed.sh", "unsigned.sh", "tampered.sh"})
        ASSERT_EQ(::chmod((dir / name).c_str(), 0755), 0);
    int pid = 0, shell = 0;
    EXPECT_EQ(RunVerifiedProgram("C:\\unsigned.sh", "C:\\", &pid, &shell), TRUST_E_NOSIGNATURE);
    // Both outputs keep their starting zero on a refusal, so a caller can tell that no process was
    // made.
    EXPECT_EQ(shell, 0);
    EXPECT_EQ(pid, 0);
    EXPECT_EQ(RunVerifiedProgram("C:\\tampered.sh", "C:\\", &pid, &shell), TRUST_E_BAD_DIGEST);
    EXPECT_EQ(pid, 0);
    ASSERT_EQ(RunVerifiedProgram("C:\\signed.sh", "C:\\", &pid, &shell), TRUST_SUCCESS);
    // Windows shell calls report success with a value above 32, and the result here keeps that
    // convention.
    EXPECT_GT(shell, 32);
    ASSERT_GT(pid, 0);
    int status = 0;
    // The trace file is certain to be there only once the script has ended, so the child is waited
    // for before the checks.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(wintest::HostExists(dir / "signed.sh.ran"));
    EXPECT_FALSE(wintest::HostExists(dir / "unsigned.sh.ran"));
    EXPECT_FALSE(wintest::HostExists(dir / "tampered.sh.ran"));
}

} // namespace
