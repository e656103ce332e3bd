/*
 * Checks that a text file is either read whole or refused, and that a refused file is then kept
 * from being overwritten. Tests place raw bytes with WriteHost, go through the win calls by a C:
 * path, and compare the host bytes afterwards. A failed read puts a refusal on the file and a good
 * read lifts it; writes, copies and moves fail while it stands. Text written to a file that
 * carries a byte-order mark goes out in that file's encoding. The listener, the refusals and the
 * commit writer switch outlive a test, so the fixture resets them.
 */
#include "platform/win/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/win_test_util.h"

namespace {

using wintest::ReadHost;
using wintest::TempDir;
using wintest::WriteHost;

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so no test writes below
        // an empty path.
        ASSERT_FALSE(dir.path().empty());
        wintest::MapScratchDrive(dir);
        win::ForgetTextFiles();
    }
    void TearDown() override
    {
        win::SetRefusalListener(nullptr);
        win::ForgetTextFiles();
        win::UseCommitWriter(false);
        win::ClearDriveMaps();
        win::SetCurrentFolderSetting("");
    }
    TempDir dir;
};

// Puts a zero byte after each character, which is right for ASCII: "A" with the mark gives FF FE
// 41 00.
std::string Utf16Le(const std::string& ascii, bool mark)
{
    std::string out = mark ? "\xFF\xFE" : "";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// Record is a free function with no object to keep its records in, so they go to this list, which
// the test empties for every case.
std::vector<win::FileRefusal> Told;
void Record(const win::FileRefusal& why) { Told.push_back(why); }

TEST_F(TextFileTest, AFileNotReadWholeIsRefusedAndNeitherItNorItsBackupIsWritten)
{
    // Strings with zeros in them carry their length, as the plain constructor would stop at the
    // first zero. The literals are split after \xFE because a hex escape takes in every hex digit
    // that follows, and A and B are hex digits. In the control-byte case A, =, 1 and the newline
    // fill offsets 0 to 3, so byte 0x02 is at 4.
    const struct {
        const char* kind;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"garbage", std::string("\x8F\x01\x00\xFFK\x00\x9C", 7), "it is not text"},
        {"control bytes", "A=1\n\x02\x03\n", "it is not text (byte 0x02 at offset 4)"},
        {"empty", "", "it is empty"},
        {"UTF-16 without a mark", Utf16Le("PATH_NAVDATA=C:\\Nav\r\n", false), "it is UTF-16 without a byte-order mark"},
        {"UTF-16 cut short", Utf16Le("A=1\r\n", true) + "B", "it is cut short"},
        {"UTF-16 lone surrogate", std::string("\xFF\xFE" "A\x00\x00\xD8" "B\x00", 8), "lone surrogate"},
        {"UTF-16 with a NUL", std::string("\xFF\xFE" "A\x00\x00\x00", 6), "it is not text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The cases share one path and a refusal is told once, so the previous case's refusal has
        // to go before this one can be counted.
        win::ForgetTextFiles();
        Told.clear();
        win::SetRefusalListener(Record);
        const std::string host = dir / "Sky/Config/options.cfg";
        WriteHost(host, c.bytes);
        WriteHost(dir / "Sky/Config/options.bak", "KEPT=1\n");

        std::string text = "untouched";
        win::FileRefusal why{};
        EXPECT_EQ(win::ReadTextFile("C:\\Sky\\Config\\options.cfg", &text, nullptr, &why), -1);
        EXPECT_EQ(why.Refused, 1);
        EXPECT_EQ(std::string(why.HostPath), host);
        EXPECT_NE(std::string(why.Reason).find(c.reason), std::string::npos) << why.Reason;
        EXPECT_EQ(text, "untouched");
        EXPECT_EQ(win::OpenTextFile("C:\\Sky\\Config\\options.cfg", &why), nullptr);
        ASSERT_EQ(Told.size(), 1u) << "told once however often it is read";
        EXPECT_EQ(win::RefusalText(Told[0]), host + ": " + why.Reason);
        EXPECT_TRUE(win::FileRefused("C:\\Sky\\Config\\options.cfg"));

        // Each route that could replace the file is tried: a whole write, an atomic file, a copy
        // onto it and a move onto it. The copy out to options.bak has to fail as well, or damaged
        // bytes would take the place of a good backup.
        EXPECT_EQ(win::WriteFileAtomic("C:\\Sky\\Config\\options.cfg", "DEFAULTS=1\n"), 0);
        EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
        win::AtomicFile f;
        EXPECT_EQ(win::BeginAtomic("C:\\Sky\\Config\\options.cfg", &f), 0);
        EXPECT_EQ(win::CopyFile("C:\\Sky\\Config\\options.cfg", "C:\\Sky\\Config\\options.bak", 0), 0)
            << "no backup taken of a file not read whole";
        EXPECT_EQ(win::CopyFile("C:\\Sky\\Config\\options.bak", "C:\\Sky\\Config\\options.cfg", 0), 0);
        WriteHost(dir / "Sky/Config/new.cfg", "X=1\n");
        EXPECT_EQ(win::MoveFileReplace("C:\\Sky\\Config\\new.cfg", "C:\\Sky\\Config\\options.cfg"), 0);
        EXPECT_EQ(ReadHost(host), c.bytes) << "the file byte for byte as it was";
        EXPECT_EQ(ReadHost(dir / "Sky/Config/options.bak"), "KEPT=1\n");
    }
}

TEST_F(TextFileTest, AMissingFileIsNoRefusalAndARepairedFileIsReadAndWrittenAgain)
{
    wintest::MakeDirs(dir / "Sky");
    std::string text;
    win::FileRefusal why{};
    EXPECT_EQ(win::ReadTextFile("C:\\Sky\\none.cfg", &text, nullptr, &why), 0);
    EXPECT_EQ(why.Refused, 0);
    EXPECT_EQ(win::WriteFileAtomic("C:\\Sky\\none.cfg", "A=1\n"), 1);

    WriteHost(dir / "Sky/p.cfg", "");
    // An empty file is refused by default. Reading it again with the last argument false accepts
    // it and lifts the refusal the first read left.
    EXPECT_EQ(win::ReadTextFile("C:\\Sky\\p.cfg", &text, nullptr, &why), -1);
    EXPECT_EQ(win::ReadTextFile("C:\\Sky\\p.cfg", &text, nullptr, &why, false), 1) << "empty allowed when asked";
    EXPECT_FALSE(win::FileRefused("C:\\Sky\\p.cfg"));

    // Two zero bytes are refused. When the file is then changed from outside, the next good read
    // takes it off the standing list, and writing works again.
    WriteHost(dir / "Sky/q.cfg", std::string("\0\0", 2));
    EXPECT_EQ(win::ReadTextFile("C:\\Sky\\q.cfg", &text, nullptr, &why), -1);
    EXPECT_EQ(win::StandingRefusals().size(), 1u);
    WriteHost(dir / "Sky/q.cfg", "A=2\r\n");
    EXPECT_EQ(win::ReadTextFile("C:\\Sky\\q.cfg", &text, nullptr, &why), 1);
    EXPECT_EQ(text, "A=2\r\n");
    EXPECT_TRUE(win::StandingRefusals().empty());
    EXPECT_EQ(win::WriteFileAtomic("C:\\Sky\\q.cfg", "A=3\n"), 1);

    // RefuseFile is for a caller that got the text but could use nothing in it. It answers -1 like
    // a refused read and blocks writing in the same way, though the file itself read well.
    EXPECT_EQ(win::RefuseFile("C:\\Sky\\q.cfg", "no line could be read in it", &why), -1);
    EXPECT_EQ(win::WriteFileAtomic("C:\\Sky\\q.cfg", "A=4\n"), 0);
    EXPECT_EQ(win::RefusalsMessage(win::StandingRefusals()),
              "This file could not be read and is left as it is:\n\n" + dir / "Sky/q.cfg" +
                  ": no line could be read in it");
    unlink((dir / "Sky/q.cfg").c_str());
    EXPECT_FALSE(win::FileRefused("C:\\Sky\\q.cfg")) << "a file gone holds nothing to keep";
}

TEST_F(TextFileTest, AFileWithAByteOrderMarkIsReadAsTextAndWrittenBackInItsEncoding)
{
    // "Zoë 𝄞" in UTF-8, and a line the writer changes.
    const std::string before = "NAME=Zo\xC3\xAB \xF0\x9D\x84\x9E\r\nA=1\r\n";
    const std::string after = "NAME=Zo\xC3\xAB \xF0\x9D\x84\x9E\r\nA=2\r\n";
    // Makes the expected bytes without calling EncodeText, so the check does not lean on the code
    // under test. It knows only what the two texts contain: ASCII, two-byte characters led by C3,
    // and the one four-byte character.
    const auto utf16 = [](const std::string& s, bool big) {
        // Code units of the two texts: Z o ë space U+1D11E (D834 DD1E).
        std::vector<unsigned> units;
        for (size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c == 0xC3) {
                // C3 leads U+00C0 to U+00FF: C3 AB gives 0xC0 + (0xAB & 0x3F) = 0xC0 + 0x2B =
                // 0xEB.
                units.push_back(0xC0 + (static_cast<unsigned char>(s[i + 1]) & 0x3F));
                i += 2;
            } else if (c == 0xF0) {
                units.push_back(0xD834);
                units.push_back(0xDD1E);
                i += 4;
            } else {
                units.push_back(c);
                ++i;
            }
        }
        std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
        for (unsigned u : units) {
            const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            out += big ? hi : lo;
            out += big ? lo : hi;
        }
        return out;
    };
    const struct {
        const char* kind;
        win::TextEncoding encoding;
        std::string bytesBefore;
        std::string bytesAfter;
    } cases[] = {
        {"UTF-8 with a mark", win::TextUtf8Bom, "\xEF\xBB\xBF" + before, "\xEF\xBB\xBF" + after},
        {"UTF-16 little-endian", win::TextUtf16Le, utf16(before, false), utf16(after, false)},
        {"UTF-16 big-endian", win::TextUtf16Be, utf16(before, true), utf16(after, true)},
        {"plain", win::TextPlain, before, after},
    };
    // Both ways of committing must leave the same bytes. With the commit writer on, a commit may
    // still be under way when the call returns, so WaitForCommits comes before each look at the
    // host file.
    for (bool writer : {false, true}) {
        win::UseCommitWriter(writer);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (writer ? ", commit writer" : ""));
            win::ForgetTextFiles();
            WriteHost(dir / "Sky/profile.cfg", c.bytesBefore);
            std::string text;
            win::TextEncoding encoding = win::TextPlain;
            ASSERT_EQ(win::ReadTextFile("C:\\Sky\\profile.cfg", &text, &encoding, nullptr), 1);
            EXPECT_EQ(text, before);
            EXPECT_EQ(encoding, c.encoding);
            EXPECT_EQ(win::EncodeText(before, c.encoding), c.bytesBefore);

            // Through stdio, as the profile and options writers do.
            win::AtomicFile f;
            ASSERT_EQ(win::BeginAtomic("C:\\Sky\\profile.cfg", &f), 1);
            // The text goes in as UTF-8 whatever the file's encoding; the mark and the code units
            // in bytesAfter are added on the way to the disk.
            std::fputs(after.c_str(), f.fp);
            ASSERT_EQ(win::CommitAtomic(&f), 1);
            win::WaitForCommits();
            EXPECT_EQ(ReadHost(dir / "Sky/profile.cfg"), c.bytesAfter);

            ASSERT_EQ(win::WriteFileAtomic("C:\\Sky\\profile.cfg", before), 1);
            win::WaitForCommits();
            EXPECT_EQ(ReadHost(dir / "Sky/profile.cfg"), c.bytesBefore);

            // A binary writer's bytes land as written.
            ASSERT_EQ(win::BeginAtomic("C:\\Sky\\profile.cfg", &f, "wb"), 1);
            std::fputs("A\x07", f.fp);
            ASSERT_EQ(win::CommitAtomic(&f), 1);
            win::WaitForCommits();
            EXPECT_EQ(ReadHost(dir / "Sky/profile.cfg"), "A\x07");
            // The binary bytes took the place of the text, so it is written again for the read
            // below, which expects UTF-8 without a mark.
            ASSERT_EQ(win::WriteFileAtomic("C:\\Sky\\profile.cfg", before), 1);
            win::WaitForCommits();

            FILE* fp = win::OpenTextFile("C:\\Sky\\profile.cfg", nullptr);
            ASSERT_NE(fp, nullptr);
            char line[64] = {};
            ASSERT_NE(std::fgets(line, sizeof line, fp), nullptr);
            std::fclose(fp);
            EXPECT_STREQ(line, "NAME=Zo\xC3\xAB \xF0\x9D\x84\x9E\r\n");
        }
    }
}

TEST_F(TextFileTest, AnsiBytesThatAreNoUtf8StillGoIntoUtf16)
{
    // A byte that is not valid UTF-8 becomes the code unit of the same value: EB turns into EB 00,
    // and C3, a lead byte with nothing after it, into 00 C3 in big-endian order.
    EXPECT_EQ(win::EncodeText("Zo\xEB", win::TextUtf16Le), std::string("\xFF\xFEZ\0o\0\xEB\0", 8));
    EXPECT_EQ(win::EncodeText("\xC3", win::TextUtf16Be), std::string("\xFE\xFF\0\xC3", 4));
}

} // namespace
