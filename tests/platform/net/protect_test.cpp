/*
 * Checks that text sealed under a user's key file comes back whole for that user and is refused
 * after any change or under another user. The fixture points the application-data folder into a
 * temporary directory, and calling User again switches to another user's key. The tests look at
 * both the returned text and the key file on disk, since a refusal must leave the output empty and
 * the file as it was.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "platform/net/protect.h"
#include "platform/win/shell.h"
#include "platform/win/win_test_util.h"

namespace {

using namespace net;

class Protection : public ::testing::Test {
protected:
    void SetUp() override
    {
        wintest::MapScratchDrive(dir);
        User("pilot");
    }
    void TearDown() override { win::SetAppDataFolder(""); }
    // Each user has an application-data folder of their own.
    void User(const std::string& name) { win::SetAppDataFolder(dir / (name + "/AppData/Roaming")); }
    std::string KeyFile(const std::string& name) const
    {
        return dir / (name + "/AppData/Roaming/Skyhollow/userkey.bin");
    }

    wintest::TempDir dir;
};

TEST_F(Protection, ProtectThenUnprotectGivesBackTheTextAndMakesAPrivateKeyFile)
{
    // The last text holds a NUL and a non-ASCII byte; the explicit length 4 keeps the string from
    // ending at the NUL.
    for (const std::string& text : {std::string("s3cret pass"), std::string(), std::string("a\0b\xff", 4)}) {
        std::string sealed, back;
        ASSERT_EQ(CryptProtectData(text, &sealed), 1);
        EXPECT_EQ(sealed.size(), kProtectHeadBytes + text.size() + kProtectTagBytes);
        EXPECT_EQ(sealed.find("s3cret"), std::string::npos);
        ASSERT_EQ(CryptUnprotectData(sealed.data(), sealed.size(), &back), 1);
        EXPECT_EQ(back, text);
    }
    struct stat st {};
    ASSERT_EQ(::stat(KeyFile("pilot").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, off_t(kProtectKeyBytes));
    EXPECT_EQ(ProtectKeyPath(), KeyFile("pilot"));
    // Only the key is left: no temporary file beside it.
    EXPECT_EQ(wintest::HostListing(dir / "pilot/AppData/Roaming/Skyhollow"), std::vector<std::string>{"userkey.bin"});
    // Two protections of one text differ (a fresh nonce each).
    std::string a, b;
    ASSERT_EQ(CryptProtectData("same", &a), 1);
    ASSERT_EQ(CryptProtectData("same", &b), 1);
    EXPECT_NE(a, b);
}

TEST_F(Protection, AnyChangedByteOrAnotherUsersKeyFails)
{
    std::string sealed, back;
    ASSERT_EQ(CryptProtectData("s3cret pass", &sealed), 1);
    for (size_t i = 0; i < sealed.size(); ++i) {
        std::string bad = sealed;
        // Flipping one bit is sure to change the byte, and the loop reaches head, text and tag
        // alike.
        bad[i] ^= 0x20;
        // Filled beforehand so that an empty result proves the failed call cleared it.
        back = "left over";
        EXPECT_EQ(CryptUnprotectData(bad.data(), bad.size(), &back), 0) << "byte " << i;
        EXPECT_EQ(back, "");
    }
    EXPECT_EQ(CryptUnprotectData(sealed.data(), sealed.size() - 1, &back), 0);
    EXPECT_EQ(CryptUnprotectData(sealed.data(), 0, &back), 0);
    EXPECT_EQ(CryptUnprotectData("s3cret pass", 11, &back), 0); // a plain value is no protected text
    // A caller tells a stored protected value from an older plain one.
    EXPECT_TRUE(IsProtectedText(sealed.data(), sealed.size()));
    EXPECT_FALSE(IsProtectedText("s3cret pass", 11));
    EXPECT_FALSE(IsProtectedText("SKHP\x01", 5));
    EXPECT_FALSE(IsProtectedText(nullptr, 0));
    User("copilot");
    EXPECT_EQ(CryptUnprotectData(sealed.data(), sealed.size(), &back), 0);
    EXPECT_EQ(back, "");
    // Going back to the first user shows that the refusal came from the key and not from damage to
    // the sealed text.
    User("pilot");
    EXPECT_EQ(CryptUnprotectData(sealed.data(), sealed.size(), &back), 1);
    EXPECT_EQ(back, "s3cret pass");
}

TEST_F(Protection, AKeyFileOthersCanReadOrOfTheWrongSizeIsNotUsedNorReplaced)
{
    std::string sealed, back;
    ASSERT_EQ(CryptProtectData("s3cret pass", &sealed), 1);
    const std::string key = KeyFile("pilot");
    const std::string before = wintest::ReadHost(key);
    // Adds read permission for group and others while the key bytes stay the same.
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);
    EXPECT_EQ(CryptUnprotectData(sealed.data(), sealed.size(), &back), 0);
    EXPECT_EQ(CryptProtectData("x", &back), 0);
    // Restores the mode first, so that the wrong size is the one remaining reason to refuse.
    ASSERT_EQ(::chmod(key.c_str(), 0600), 0);
    ASSERT_EQ(::truncate(key.c_str(), 16), 0);
    EXPECT_EQ(CryptUnprotectData(sealed.data(), sealed.size(), &back), 0);
    struct stat st {};
    ASSERT_EQ(::stat(key.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 16); // left for the user to look at, never overwritten
    EXPECT_EQ(before.size(), kProtectKeyBytes);
}

} // namespace
