/*
 * Checks that the trust store and publisher key paths are taken from options, that the key path is
 * also taken from its environment variable, and that a path to an unreadable file gives result 1.
 * Apply turns a list of arguments into an argv and hands back the parser's result. The environment
 * belongs to the whole process, so the test clears both variables before it starts and after it
 * ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/net/trust.h"
#include "platform/net/tls.h"
#include "platform/win/settings.h"
#include "platform/win/win_test_util.h"

namespace {

int Apply(std::vector<std::string> args)
{
    // The program name goes in before the pointers are taken, as an insert may move the strings.
    // Apply({}) thus passes argc 1.
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(args.size());
    return win::ApplyCommandLineSettings(argc, argv.data());
}

TEST(NetSettings, TrustStoreAndPublisherKeyAreOptionsAndVariablesAndMustBeReadable)
{
    wintest::TempDir dir;
    wintest::WriteHost(dir / "ca.pem", "pem");
    wintest::WriteHost(dir / "pub.pem", "pem");
    ::unsetenv("SKH_TRUST_STORE");
    ::unsetenv("SKH_PUBLISHER_KEY");
    // One option takes its value as the next argument and the other after an equals sign, so both
    // spellings are covered.
    EXPECT_EQ(Apply({"--trust-store", dir / "ca.pem", "--publisher-key=" + dir / "pub.pem"}), 0);
    EXPECT_EQ(net::TrustStoreSetting(), dir / "ca.pem");
    EXPECT_EQ(net::PublisherKeySetting(), dir / "pub.pem");
    EXPECT_EQ(Apply({"--trust-store", dir / "none.pem"}), 1);
    EXPECT_EQ(Apply({"--publisher-key=" + dir.path() + "/none.pem"}), 1);
    // An option that ends the line without a value is an error too.
    EXPECT_EQ(Apply({"--publisher-key"}), 1);
    // The variable alone is checked the same way.
    ::setenv("SKH_PUBLISHER_KEY", (dir / "none.pem").c_str(), 1);
    EXPECT_EQ(Apply({}), 1);
    ::setenv("SKH_PUBLISHER_KEY", (dir / "pub.pem").c_str(), 1);
    EXPECT_EQ(Apply({}), 0);
    const std::string help = win::CommandLineSettingsHelp();
    EXPECT_NE(help.find("--trust-store"), std::string::npos);
    EXPECT_NE(help.find("SKH_PUBLISHER_KEY"), std::string::npos);
    ::unsetenv("SKH_TRUST_STORE");
    ::unsetenv("SKH_PUBLISHER_KEY");
}

} // namespace
