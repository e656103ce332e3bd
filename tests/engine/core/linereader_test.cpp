#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/linereader.h"
#include "engine/core/core_env.h"

namespace {

struct TokenCase {
    const char* line;
    int start;
    int flags;
    int width;
    const char* token;
    int end;  // read position afterwards: on the terminator
};

// The field rules every configuration reader relies on.
const TokenCase TokenCases[] = {
    {"  nofo = 1", 0, RT_KEY, 0, "NOFO", 7},
    {"\tKEY X=5", 0, RT_KEY, 0, "KEY", 6},
    {"NOFO", 0, RT_KEY, 0, "NOFO", 4},
    {"a\tb c:d", 0, 0, 0, "ab c", 5},            // flags 0: tabs dropped, blanks kept
    {"a\tb c:d", 0, RT_UPPER, 0, "AB C", 5},
    {"C:\\Program Files", 0, 0, 0, "C", 1},       // ':' ends a field
    {"C:\\FSX,x", 0, RT_KEEPCOLON, 0, "C:\\FSX", 6},
    {"a=b,c", 0, RT_KEEPEQUALS, 0, "a=b", 3},
    {"a,b:c", 0, RT_KEEPCOMMA, 0, "a,b", 3},
    {"ab;cd=1", 0, RT_SEMIENDS, 0, "ab", 5},      // the scan goes on to the terminator
    {";ab=1", 0, RT_SEMIENDS, 0, ";ab", 3},       // nothing kept yet: ';' is kept
    {"1.5.0,", 0, RT_NODOT, 0, "150", 5},
    {" ab cd=", 0, RT_BLANKENDS, 0, " ab", 6},    // a leading blank is kept without bit 4
    {" a.b c", 0, RT_SKIPLEAD | RT_NODOT | RT_UPPER, 0, "AB C", 6},
    {"abcdefgh", 0, 0, 4, "abc", 3},              // cut at width - 1
    {"abcdefgh", 3, 0, 4, "def", 6},              // the rest is the next field
    {"ab\r\n", 0, 0, 0, "ab", 2},
    {"x=5 ; note", 2, RT_UPPER, 0, "5 ; NOTE", 10},
    {"", 0, RT_KEY, 0, "", 0},
};

class LineReaderTest : public CoreEnv {};

} // namespace

TEST_F(LineReaderTest, ReadTokenMaxFieldRules) {
    for (const TokenCase& c : TokenCases) {
        SCOPED_TRACE(std::string("[") + c.line + "] flags " + std::to_string(c.flags));
        SetLine(c.line);
        Reader.Position = c.start;
        const int n = ReadTokenMax(c.flags, c.width);
        EXPECT_STREQ(Reader.Token, c.token);
        EXPECT_EQ(n, static_cast<int>(std::string(c.token).size()));
        EXPECT_EQ(Reader.Position, c.end);
    }
}

TEST_F(LineReaderTest, OverWideFieldsStopAt511) {
    SetLine(std::string(600, 'w').c_str());
    EXPECT_EQ(ReadTokenMax(0, 0), 511);
    EXPECT_EQ(Reader.Position, 511);
    Reader.Position = 0;
    EXPECT_EQ(ReadTokenMax(0, 9999), 511);
    Reader.Position = 0;
    EXPECT_EQ(ReadToken(0), 511);
}

// The short in-place read ends where the token read ends, with the same
// text, and leaves the token alone; a tab or a field too long for its
// buffer is declined without moving.
TEST_F(LineReaderTest, ShortFieldsReadInPlaceAsTheTokenReadWould) {
    const struct {
        const char* line;
        int start, flags;
        bool taken;
    } cases[] = {
        {"12,34", 0, RT_UPPER, true},        {"12,34", 3, RT_UPPER, true},
        {"-0.5e3:x", 0, RT_UPPER, true},     {"0x1a=2", 0, RT_UPPER, true},
        {"ab\r\n", 0, 0, true},             {",", 0, RT_UPPER, true},
        {"", 0, RT_UPPER, true},             {" 7 ,", 0, RT_UPPER, true},
        {"1\t2,", 0, RT_UPPER, false},       {"123456789,", 0, RT_UPPER, false},  // over 8 - 1
        {"12345678,", 0, RT_UPPER, false},   {"1234567,", 0, RT_UPPER, true},
        {"a,b", 0, RT_KEEPCOMMA, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("[") + c.line + "] from " + std::to_string(c.start));
        SetLine(c.line);
        Reader.Position = c.start;
        ReadTokenMax(0, 0);
        std::strcpy(Reader.Token, "KEPT");
        Reader.Position = c.start;
        char text[8] = "junk";
        int kept = -1;
        ASSERT_EQ(ReadShortField(c.flags, text, sizeof text, &kept), c.taken);
        EXPECT_STREQ(Reader.Token, "KEPT");
        const int moved = Reader.Position;
        Reader.Position = c.start;
        const int n = ReadTokenMax(c.flags, 0);
        if (c.taken) {
            EXPECT_STREQ(text, Reader.Token);
            EXPECT_EQ(kept, n);
            EXPECT_EQ(moved, Reader.Position);
        } else {
            EXPECT_EQ(moved, c.start);
        }
    }
}

TEST_F(LineReaderTest, SteppingPastTheEndReadsEmpty) {
    SetLine("NOFO");
    ReadToken(RT_KEY);
    Reader.Position += 1;  // the caller steps over the final NUL
    EXPECT_EQ(ReadToken(RT_UPPER), 0);
    EXPECT_EQ(std::atoi(Reader.Token), 0);
    Reader.Position = 100000;
    EXPECT_EQ(ReadToken(0), 0);
}

TEST_F(LineReaderTest, TheOtherFieldReaders) {
    struct Case {
        const char* line;
        int (*reader)(int);
        int arg;
        const char* token;
        int end;
    };
    const Case cases[] = {
        {" C:\\Program Files\\FSX \t,x", ReadValue, 0, "C:\\Program Files\\FSX", 23},
        {"  a b ;c", ReadValue, 1, "A B", 6},
        {"v=w", ReadValue, 0, "v", 1},
        {"", ReadValue, 0, "", 0},
        {"ab.c:d", ReadTokenColon, 0, "ab.c", 4},
        {"ab.c|d", ReadTokenColon, 1, "AB.C", 4},
        {"ab.c\td", ReadTokenColon, 2, "ABC", 4},
        {"ab/cd", ReadTokenSlash, 0, "ab", 2},
        {"a.b,c", ReadTokenSlash, 2, "AB", 3},
        {"ab;cd", ReadTokenList, 1, "AB", 2},
        {"a b|c", ReadTokenList, 0, "a b", 3},
        {"ab cd", ReadTokenBlank, 1, "AB", 2},
        {"ab=cd", ReadTokenBlank, 0, "ab", 2},
        {"a b:c=d,e\r\n", ReadRestOfLine, 0, "a b:c=d,e", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetLine(c.line);
        EXPECT_EQ(c.reader(c.arg), 0);
        EXPECT_STREQ(Reader.Token, c.token);
        EXPECT_EQ(Reader.Position, c.end);
    }
}

// Each reader's width is the characters it keeps; a longer field is cut
// there and the position stays on the first character not kept.
TEST_F(LineReaderTest, FieldReadersKeepTheirWidths) {
    struct Case {
        const char* name;
        int (*reader)(int);
        size_t width;
    } cases[] = {
        {"ReadValue", ReadValue, 260},           {"ReadTokenColon", ReadTokenColon, 255},
        {"ReadTokenSlash", ReadTokenSlash, 255}, {"ReadTokenList", ReadTokenList, 255},
        {"ReadTokenBlank", ReadTokenBlank, 64},  {"ReadRestOfLine", ReadRestOfLine, 256},
    };
    const std::string line(300, 'v');
    for (const Case& c : cases) {
        SetLine(line.c_str());
        c.reader(0);
        EXPECT_EQ(std::string(Reader.Token).size(), c.width) << c.name;
        EXPECT_EQ(Reader.Position, static_cast<int>(c.width)) << c.name;
    }
    const std::string metar(100, 'm');
    MetarTextSource = metar.c_str();
    Reader.Position = 0;
    ReadMetarToken(0);
    EXPECT_EQ(std::string(Reader.Token).size(), 64u);
    EXPECT_EQ(Reader.Position, 64);
    MetarTextSource = nullptr;
}

TEST_F(LineReaderTest, MetarTokensReadTheMetarText) {
    const std::string metar = "KSEA 261853Z 18010KT \x01\xC3 &X";
    MetarTextSource = metar.c_str();
    SetLine("unrelated line");
    ReadMetarToken(0);
    EXPECT_STREQ(Reader.Token, "KSEA");
    EXPECT_EQ(Reader.Position, 4);
    Reader.Position = 5;
    ReadMetarToken(1);
    EXPECT_STREQ(Reader.Token, "261853");
    EXPECT_EQ(Reader.Position, 11);
    Reader.Position = 21;
    ReadMetarToken(0);
    EXPECT_STREQ(Reader.Token, "%%");  // control and high characters
    // Out of range: the token stays as it was.
    Reader.Position = -1;
    ReadMetarToken(0);
    EXPECT_STREQ(Reader.Token, "%%");
    Reader.Position = static_cast<int>(metar.size()) + 1;
    ReadMetarToken(0);
    EXPECT_STREQ(Reader.Token, "%%");
}

namespace {
void Collect(const char* key, void* ctx) {
    auto* out = static_cast<std::vector<std::pair<std::string, std::string>>*>(ctx);
    Reader.Position += 1;
    ReadValue(0);
    out->emplace_back(key, Reader.Token);
}
} // namespace

TEST_F(LineReaderTest, ConfigFileGrammar) {
    const std::string path = std::string(SKH_SOURCE_DIR) + "/tests/fixtures/core/config_grammar.cfg";
    FILE* fp = std::fopen(path.c_str(), "r");
    ASSERT_NE(fp, nullptr);
    std::vector<std::pair<std::string, std::string>> got;
    const int n = ForEachConfigLine(fp, Collect, &got);
    std::fclose(fp);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"NOFO", "1"},
        {"X", ""},  // "X" and its line end make two characters
        {"NOFO", ""},
        {"NOFO", "1"},
        {"KEY", "5"},
        {"PATH", "C:\\Program Files\\FSX"},
        {"LONG", std::string(250, 'a')},
        {"TAIL", "7"},  // the rest of a line over 255 characters is a line of its own
        {"LAST", "9"},  // a last line without a line end
    };
    EXPECT_EQ(n, static_cast<int>(expected.size()));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(ForEachConfigLine(nullptr, Collect, &got), -1);
}

TEST_F(LineReaderTest, SliceTextWrapsAtBlanks) {
    EXPECT_EQ(SliceText("the quick brown fox", 10, 0), 2);
    EXPECT_STREQ(SliceLines.Lines[0], "the quick \n");
    EXPECT_STREQ(SliceLines.Lines[1], "brown fox\n");
    EXPECT_STREQ(SliceLines.Lines[2], "");

    // Continuation lines start with the indent and the blank of the break.
    EXPECT_EQ(SliceText("the quick brown fox jumps", 10, 1), 4);
    EXPECT_STREQ(SliceLines.Lines[0], "the quick \n");
    EXPECT_STREQ(SliceLines.Lines[1], "     brown \n");
    EXPECT_STREQ(SliceLines.Lines[2], "     fox \n");
    EXPECT_STREQ(SliceLines.Lines[3], "     jumps\n");

    EXPECT_EQ(SliceText("", 10, 0), 1);
    EXPECT_STREQ(SliceLines.Lines[0], "\n");
}

TEST_F(LineReaderTest, SliceTextWithAWordOverTheWidthFillsTheTable) {
    EXPECT_EQ(SliceText("abcdefghijkl", 5, 0), 64);
    for (int i = 0; i < 64; ++i) EXPECT_STREQ(SliceLines.Lines[i], "\n");

    SliceLines.SliceLineMax = 3;
    EXPECT_EQ(SliceText("abcdefghijkl", 5, 0), 3);
    SliceLines.SliceLineMax = 1000;  // a bad value from a save cannot overrun the table
    EXPECT_EQ(SliceText("abcdefghijkl", 5, 0), 64);
    SliceLines.SliceLineMax = SliceLineMaxDefault;

    // Widths at the limit never overrun a 256-character slot.
    std::string words;
    for (int i = 0; i < 40; ++i) words += std::string(253, 'x') + " ";
    EXPECT_GT(SliceText(words.c_str(), 254, 0), 0);
    for (int i = 0; i < SliceLines.SliceCount; ++i) EXPECT_LT(std::string(SliceLines.Lines[i]).size(), 256u);
}

namespace {

// The field reader as it was first written, character by character with
// the whole token cleared each time: the reader must give exactly its bytes.
int ReferenceReadTokenMax(LineReader& r, int flags, int width) {
    const int tokenSize = static_cast<int>(sizeof r.Token);
    const int lineSize = static_cast<int>(sizeof r.Line);
    auto at = [&](int pos) { return pos < 0 || pos >= lineSize ? '\0' : r.Line[pos]; };
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    if (width <= 0 || width > tokenSize) width = tokenSize;
    std::memset(r.Token, 0, static_cast<size_t>(width));
    int kept = 0;
    bool ended = false;
    for (;;) {
        const char c = at(r.Position);
        if (c == '\0' || c == '\r' || c == '\n') break;
        if (c == ':' && !(flags & RT_KEEPCOLON)) break;
        if (c == '=' && !(flags & RT_KEEPEQUALS)) break;
        if (c == ',' && !(flags & RT_KEEPCOMMA)) break;
        if (kept >= width - 1) break;
        ++r.Position;
        if (flags == 0 || flags == RT_UPPER) {
            if (c == '\t') continue;
            r.Token[kept++] = flags ? upper(c) : c;
            continue;
        }
        const bool blank = c == ' ' || c == '\t';
        if (kept > 0 && ((c == ';' && (flags & RT_SEMIENDS)) || (blank && (flags & RT_BLANKENDS)))) ended = true;
        if (kept == 0 && blank && (flags & RT_SKIPLEAD)) continue;
        if ((flags & RT_NODOT) && c == '.') continue;
        if (ended) continue;
        r.Token[kept++] = (flags & RT_UPPER) ? upper(c) : c;
    }
    r.Token[kept] = '\0';
    return kept;
}

} // namespace

// Every field of a run of lines (long ones before short ones, embedded NULs,
// tabs, every separator) under every flag set and several widths: the same
// count, position and token buffer, byte for byte, as the first reader; and
// lines read from a file leave the line buffer as a full clear would.
TEST_F(LineReaderTest, FieldsMatchTheFirstReaderByteForByte) {
    const std::string lines[] = {
        std::string(700, 'x') + ",tail\n",
        "KSEA,47.4436,-122.3016,433,11900,1,1,1,Seattle-Tacoma Intl,1,11900,0,0,0,SEA,18000,180,1,1,,0,US,"
        "Scenery:Base,APX.BGL,-8,16L/34R\r\n",
        "a\tb:c=d,e;f g.h\n",
        "  lead\t blank ;semi.dot:,=\n",
        std::string("nul\0after,x\n", 12),
        "short\n",
        "",
    };
    const int flagSets[] = {0, RT_UPPER, RT_KEY, RT_NODOT, RT_UPPER | RT_KEEPCOLON, RT_KEEPCOLON | RT_KEEPEQUALS,
                            RT_KEEPCOMMA, RT_UPPER | RT_KEEPCOLON | RT_KEEPEQUALS | RT_KEEPCOMMA, RT_SEMIENDS | RT_UPPER,
                            RT_BLANKENDS};
    const int widths[] = {0, 1, 3, 8, 64, 512, 600};
    const std::filesystem::path file = c / "lines.txt";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        for (const std::string& l : lines) std::fwrite(l.data(), 1, l.size(), out);
        std::fclose(out);
    }
    LineReader ref = Reader;
    std::FILE* in = std::fopen(file.c_str(), "rb");
    std::FILE* refIn = std::fopen(file.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_NE(refIn, nullptr);
    for (int pass = 0; pass < 8; ++pass) {
        const int got = ReadLine(in, 1020);
        std::memset(ref.Line, 0, sizeof ref.Line);
        const int refGot = std::fgets(ref.Line, 1021, refIn) != nullptr;
        ASSERT_EQ(got, refGot) << "line " << pass;
        ASSERT_EQ(std::memcmp(Reader.Line, ref.Line, sizeof ref.Line), 0) << "line " << pass;
        if (!got) break;
        for (int flags : flagSets)
            for (int width : widths) {
                for (int start = 0; start < 40; start += 3) {
                    Reader.Position = ref.Position = start;
                    for (int field = 0; field < 4; ++field) {
                        const int n = ReadTokenMax(flags, width);
                        const int refN = ReferenceReadTokenMax(ref, flags, width);
                        ASSERT_EQ(n, refN) << pass << " " << flags << " " << width << " " << start;
                        ASSERT_EQ(Reader.Position, ref.Position);
                        ASSERT_EQ(std::memcmp(Reader.Token, ref.Token, sizeof ref.Token), 0)
                            << pass << " " << flags << " " << width << " " << start;
                        ++Reader.Position;
                        ++ref.Position;
                    }
                }
            }
    }
    std::fclose(in);
    std::fclose(refIn);

    // A line set from text clears what a longer line left.
    SetLine(std::string(300, 'q').c_str());
    SetLine("ab");
    for (size_t i = 2; i < sizeof Reader.Line; ++i) ASSERT_EQ(Reader.Line[i], '\0') << i;
}

// A file read through blocks gives, line after line, what ReadLine gives:
// lines across the blocks' edges, past the line limit, with NULs, CR and
// empty lines, a last line without its end, and the reads after the end.
TEST_F(LineReaderTest, BlockLinesMatchReadLineByteForByte) {
    std::string text;
    uint32_t state = 7;
    auto next = [&](uint32_t n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    while (text.size() < 3 * sizeof(LineBlocks::Block) + 5000) {
        const uint32_t kind = next(10);
        const size_t length = kind == 0 ? 1019 + next(4) : kind == 1 ? 1500 + next(900) : next(140);
        for (size_t i = 0; i < length; ++i) {
            const uint32_t r = next(60);
            text += r == 0 ? '\0' : r == 1 ? '\r' : static_cast<char>('a' + r % 26);
        }
        if (next(8)) text += '\n';
    }
    text += "last line without its end";
    const std::filesystem::path file = c / "blocks.txt";
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    for (int maxChars : {1020, 255}) {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        std::FILE* refIn = std::fopen(file.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        ASSERT_NE(refIn, nullptr);
        static LineBlocks blocks;
        StartLineBlocks(blocks, in);
        SetLine(std::string(2000, 'x').c_str());
        LineReader ref = Reader;
        int lines = 0;
        for (int extra = 0; extra < 2;) {
            std::swap(ref, Reader);
            const int refGot = ReadLine(refIn, maxChars);
            std::swap(ref, Reader);
            const int got = ReadLineFrom(blocks, maxChars);
            ASSERT_EQ(got, refGot) << "line " << lines;
            ASSERT_EQ(std::memcmp(Reader.Line, ref.Line, sizeof ref.Line), 0) << "line " << lines;
            ASSERT_EQ(Reader.Length, ref.Length) << "line " << lines;
            ASSERT_EQ(Reader.Position, ref.Position);
            ASSERT_EQ(Reader.LineUsed, ref.LineUsed) << "line " << lines;
            if (got) ++lines;
            else ++extra;
        }
        EXPECT_GT(lines, 200);
        std::fclose(in);
        std::fclose(refIn);
    }
}
