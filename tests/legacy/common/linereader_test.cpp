/*
 * Drives the line reader through its global Reader record: a test sets the line and Pos, calls one
 * reader, then checks Token and where Pos stopped. ReadMetarWord takes its text from WeatherText
 * instead and shares only Pos and Token. This state carries over from call to call, so a test has
 * to set Pos itself.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "legacy/common/linereader.h"

namespace {

using namespace legacy;

// Length is taken from what was really copied, so it agrees with Line even when the text was cut.
// Pos is stored unchecked, which lets a test start past the end.
void SetLine(const std::string& text, int pos = 0) {
    std::snprintf(Reader.Line, sizeof Reader.Line, "%s", text.c_str());
    Reader.Length = static_cast<int>(std::strlen(Reader.Line));
    Reader.Pos = pos;
}

using TokenReader = void (*)(int);

// Pos is left on the separator, not behind it: "12/34" gives "12" and stops at 2. Mode 1
// upper-cases; mode 2 drops dots as well, so the eight characters of "e.g.l.l." give four letters
// and Pos 8.
TEST(LegacyLineReader, EachReaderStopsAtItsOwnSeparators) {
    struct Case {
        const char* name;
        TokenReader reader;
        int mode;
        const char* line;
        const char* token;
        int stop;   // Pos afterwards
    } cases[] = {
        {"token stops at colon", ReadToken, 0, "C:\\Data\\x\r\n", "C", 1},
        {"token upper-cases", ReadToken, 1, "logroot=x", "LOGROOT", 7},
        {"token drops dots", ReadToken, 2, "e.g.l.l.,x", "EGLL", 8},
        {"token stops at tab", ReadToken, 0, "ab\tc", "ab", 2},
        {"key with a blank keeps it", ReadToken, 1, "SPEED =1", "SPEED ", 6},
        {"colon reader copies a comma", ReadTokenColon, 0, "a,b|c", "a,b", 3},
        {"colon reader stops at colon", ReadTokenColon, 1, "ab:c", "AB", 2},
        {"value keeps drive colon and blanks", ReadValue, 0, "C:\\My Logs\\\r\n", "C:\\My Logs\\", 11},
        {"value stops at comma", ReadValue, 1, "ab c,d", "AB C", 4},
        {"slash reader", ReadTokenSlash, 0, "12/34", "12", 2},
        {"word reader stops at blank", ReadWordToken, 1, "metar egll", "METAR", 5},
        {"word reader copies a colon", ReadWordToken, 0, "a:b=c", "a:b", 3},
    };
    for (const Case& c : cases) {
        SetLine(c.line);
        c.reader(c.mode);
        EXPECT_STREQ(Reader.Token, c.token) << c.name;
        EXPECT_EQ(Reader.Pos, c.stop) << c.name;
    }
}

TEST(LegacyLineReader, LimitsCutTheTokenAndLeaveTheRestUnread) {
    const std::string longField(300, 'a');
    SetLine(longField + ",b");
    ReadToken(0);
    EXPECT_EQ(std::strlen(Reader.Token), 255u);
    // Pos is at the first character that did not fit: 45 letters and ",b" are still unread.
    EXPECT_EQ(Reader.Pos, 255);
    const std::string longWord(80, 'w');
    SetLine(longWord);
    ReadWordToken(0);
    EXPECT_EQ(std::strlen(Reader.Token), 64u);
    // A position past the line's end reads nothing.
    SetLine("abc", 10);
    ReadToken(0);
    EXPECT_STREQ(Reader.Token, "");
}

TEST(LegacyLineReader, MetarWordsComeFromTheWeatherText) {
    std::snprintf(WeatherText, sizeof WeatherText, "EGLL 121250Z\t24012KT&X");
    Reader.Pos = 0;
    ReadMetarWord(0);
    EXPECT_STREQ(Reader.Token, "EGLL");
    // Position 5 is just past "EGLL ". From there mode 0 runs through the Z up to the ampersand,
    // while mode 1 ends before the Z.
    Reader.Pos = 5;
    ReadMetarWord(0);
    EXPECT_STREQ(Reader.Token, "121250Z%24012KT");   // a tab is stored as %
    Reader.Pos = 5;
    ReadMetarWord(1);
    EXPECT_STREQ(Reader.Token, "121250");
    // Past the end the token stays as it was.
    Reader.Pos = 500;
    ReadMetarWord(0);
    EXPECT_STREQ(Reader.Token, "121250");
}

TEST(LegacyLineReader, GrammarSkipsCommentsEmptyLinesAndCutsLongLines) {
    const char* path = "/tmp/skh_legacy_lines.txt";
    {
        FILE* fp = std::fopen(path, "wb");
        ASSERT_NE(fp, nullptr);
        std::fputs("; comment\n\n weight=1\nspeed=0\n", fp);
        std::fputs((std::string(300, 'x') + "\n").c_str(), fp);
        std::fputs("last=1", fp);   // no line end
        std::fclose(fp);
    }
    FILE* fp = std::fopen(path, "rb");
    ASSERT_NE(fp, nullptr);
    std::vector<std::string> keys;
    int lines = 0;
    while (ReadLine(fp)) {
        ++lines;
        EXPECT_LE(Reader.Length, LineMax);
        if (ReadKey()) keys.push_back(Reader.Token);
    }
    std::fclose(fp);
    std::remove(path);
    // Comment, empty line, weight, speed, two pieces and last make seven; the first two give no
    // key, which leaves five.
    EXPECT_EQ(lines, 7);   // the 300-character line comes in two pieces
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys[0], " WEIGHT");   // a leading blank stays part of the key
    EXPECT_EQ(keys[1], "SPEED");
    EXPECT_EQ(keys[2], std::string(255, 'X'));
    EXPECT_EQ(keys[3], std::string(45, 'X'));
    EXPECT_EQ(keys[4], "LAST");
}

// Eleven nines do not fit 32 bits, so the result is held at the nearest limit instead of wrapping.
TEST(LegacyLineReader, NumbersReadAsAtoiWithoutOverflow) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{" -42abc", -42}, {"+7", 7}, {"x1", 0}, {"", 0}, {"99999999999", INT32_MAX}, {"-99999999999", INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(TextNumber(c.text), c.value) << c.text;
}

} // namespace
