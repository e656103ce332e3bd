/*
 * Checks the bounded copy and append, the trimming, matching and counting helpers, the clamps and
 * the random functions. Most tests run a table of inputs against expected text and return codes.
 * Copy overruns are also followed through the OverrunFlag global and the last log line, so those
 * tests need the log ready first. The random tests replace the generator with scripted numbers,
 * which makes each draw predictable.
 */
#include <cstring>
#include <string>

#include "engine/core/strings.h"
#include "engine/core/core_env.h"

class StringsTest : public CoreEnv {};

struct CopyCase {
    const char* src;
    int size;
    // Characters skipped at the start of the source. The reported ss counts what is left after
    // them: ten characters with offset 3 give ss=7.
    int offset;
    const char* expected;
    int result;
    const char* report;  // log line of an overrun, nullptr when none
};

TEST_F(StringsTest, BoundedCopyKeepsSizeMinusOneAndReportsOverruns) {
    const CopyCase cases[] = {
        {"abcdefghij", 11, 0, "abcdefghij", 1, nullptr},
        {"abcdefghij", 10, 0, "abcdefghi", 0, "scpy_s() overrun - ds=10, ss=10 - f400=abcdefghi"},
        {"abcdefghij", 4, 3, "def", 0, "scpy_s() overrun - ds=4, ss=7 - f400=def"},
        {"abcdefghij", 8, 3, "defghij", 1, nullptr},
        {"", 1, 0, "", 1, nullptr},
        {"ab", 1, 0, "", 0, "scpy_s() overrun - ds=1, ss=2 - f400="},
        {"abc", 10, 20, "", 1, nullptr},  // an offset past the end copies nothing
    };
    LogReady();
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(std::string(c.src) + " size " + std::to_string(c.size));
        char dest[32];
        // The filler makes a write past the given size visible, as the byte at index size must
        // still be X afterwards.
        std::memset(dest, 'X', sizeof dest);
        // Clearing the flag for each row keeps an earlier overrun from being taken for this one.
        OverrunFlag = 0;
        EXPECT_EQ(scpy_s(dest, c.size, c.src, c.offset), c.result);
        EXPECT_STREQ(dest, c.expected);
        EXPECT_EQ(dest[c.size], 'X') << "wrote beyond the given size";
        EXPECT_EQ(OverrunFlag, c.report ? 1 : 0);
        if (c.report) {
            EXPECT_EQ(LogTexts().back(), c.report);
        }
    }
    char one[1] = {'X'};
    // A size of 0 leaves no room even for the terminator, so the call returns -1 and writes
    // nothing.
    EXPECT_EQ(scpy(one, 0, "abc"), -1);
    EXPECT_EQ(one[0], 'X');
}

TEST_F(StringsTest, OverrunReportShowsAtMost366KeptCharacters) {
    LogReady();
    std::string src(500, 'q');
    char dest[450];
    EXPECT_EQ(scpy(dest, sizeof dest, src.c_str()), 0);
    // The copy keeps 449 characters and the terminator, while the log line quotes the first 366 of
    // them.
    EXPECT_EQ(std::strlen(dest), 449u);
    EXPECT_EQ(LogTexts().back(), "scpy_s() overrun - ds=450, ss=500 - f400=" + std::string(366, 'q'));
}

TEST_F(StringsTest, CopyIntoTheLogBufferItselfStillReports) {
    LogReady();
    std::string src(600, 'z');
    // The target is the log's own buffer, so the report has to quote text from the place where log
    // lines are handled. The expected line shows that the quoted part survives.
    EXPECT_EQ(scpy(LogBuffer, sizeof LogBuffer, src.c_str()), 0);
    EXPECT_EQ(LogTexts().back(), "scpy_s() overrun - ds=512, ss=600 - f400=" + std::string(366, 'z'));
}

struct CatCase {
    const char* dest;
    int size;
    const char* src;
    int truncate;
    const char* expected;
    int result;
};

TEST_F(StringsTest, BoundedAppend) {
    // A shortened append still returns 1, so the result does not tell whether text was lost. When
    // nothing can be added, truncate mode gives -1 and refusing mode gives 0.
    const CatCase cases[] = {
        {"abc", 10, "def", 1, "abcdef", 1},
        {"abc", 7, "def", 0, "abcdef", 1},   // exactly size - 1
        {"abc", 6, "def", 1, "abcde", 1},    // truncated
        {"abc", 6, "def", 0, "abc", 0},      // refused
        {"abcde", 6, "x", 1, "abcde", -1},   // already size - 1: nothing fits
        {"abcde", 6, "x", 0, "abcde", 0},
        {"abc", 10, "", 1, "abc", -1},       // empty source
        {"abcdefgh", 4, "x", 1, "abcdefgh", -1},  // destination already too long
    };
    for (const CatCase& c : cases) {
        SCOPED_TRACE(std::string(c.dest) + "+" + c.src);
        char buf[32];
        std::strcpy(buf, c.dest);
        EXPECT_EQ(BoundedCatEx(buf, c.size, c.src, c.truncate), c.result);
        EXPECT_STREQ(buf, c.expected);
    }
    char buf[8] = "ab";
    // The short form cuts instead of refusing: size 4 leaves room for one more character, so only
    // c is added.
    EXPECT_EQ(BoundedCat(buf, 4, "cdef"), 1);
    EXPECT_STREQ(buf, "abc");
}

TEST_F(StringsTest, TrimmingRoutines) {
    struct Case {
        void (*fn)(char*);
        const char* in;
        const char* out;
    };
    // A single tab is kept by TrimBlanks, although tabs around longer text are removed. A single
    // blank does become empty.
    const Case cases[] = {
        {TrimBlanks, " ", ""},
        {TrimBlanks, "\t", "\t"},
        {TrimBlanks, " \t a b \t", "a b"},
        {TrimBlanks, "x", "x"},
        {TrimBlanks, "   ", ""},
        {RemoveLeadingBlanks, " \t x ", "x "},
        {RemoveLeadingBlanks, "   ", ""},
        {RemoveTrailingBlanks, " x \t ", " x"},
        {RemoveTrailingBlanks, "  ", " "},  // never the first character
        {RemoveTrailingBlanks, "", ""},
        {StripCrLf, "ab\r\n\n", "ab"},
        {StripCrLf, "a\rb\n", "a\rb"},
        {StripCrLf, "", ""},
        {ReplaceSpaces, "a b  c", "a_b__c"},
        {MakeUpper, "ksea 16l", "KSEA 16L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.in + "]");
        // The routines edit in place, so each input is first copied out of its read-only literal.
        char buf[32];
        std::strcpy(buf, c.in);
        c.fn(buf);
        EXPECT_STREQ(buf, c.out);
    }
}

TEST_F(StringsTest, SuffixWildcardAndDigitCounts) {
    // The result is the index where the suffix starts, 5 in 27015KT. No match gives 0, and a text
    // shorter than the suffix gives -1.
    EXPECT_EQ(StrEndsWith("27015KT", "KT"), 5);
    EXPECT_EQ(StrEndsWith("KTAB", "AB"), 2);
    EXPECT_EQ(StrEndsWith("ABXT", "KT"), 0);
    EXPECT_EQ(StrEndsWith("T", "KT"), -1);

    EXPECT_EQ(MatchWildcard("KSEA", "K??A"), 1);
    EXPECT_EQ(MatchWildcard("KSEA", "K??B"), 0);
    // Different lengths give -1, as do two empty strings, so a caller has to test for 1 and not
    // for nonzero.
    EXPECT_EQ(MatchWildcard("KSEA", "KSE"), -1);
    EXPECT_EQ(MatchWildcard("", ""), -1);

    struct Case {
        const char* text;
        int mode;
        int count;
    };
    // One leading letter is skipped, and counting stops at the next non-digit. A minus sign makes
    // the count negative and is counted itself, so -12 gives -3. In mode 1 a leading M acts as the
    // minus: M05 gives -3, but 2 in mode 0.
    const Case digits[] = {
        {"A2992", 0, 4}, {"2992", 0, 4}, {"12AB3", 0, 2}, {"-12", 0, -3}, {"-", 0, 0},   {"-X1", 0, 0},
        {"M05", 1, -3},  {"M05", 0, 2},  {"", 0, 0},      {"X", 0, 0},    {"M", 1, 0},
    };
    for (const Case& c : digits) EXPECT_EQ(CountDigits(c.text, c.mode), c.count) << c.text << " mode " << c.mode;
    EXPECT_EQ(CountDigits(nullptr, 0), 0);
    EXPECT_EQ(IsNumeric("7X"), 1);
    EXPECT_EQ(IsNumeric("X7"), 0);
}

TEST_F(StringsTest, ClampsTreatZeroAsNoBound) {
    struct Case {
        int value, low, high, expected;
    };
    // A zero bound is skipped, so -5 passes a low of 0. With crossed bounds the low one wins: 45
    // in 50..40 becomes 50.
    const Case cases[] = {
        {-5, 0, 48, -5}, {100, 0, 48, 48}, {-5, 1, 48, 1}, {45, 50, 40, 50},
        {10, 50, 40, 50}, {99, 0, 0, 99},  {-9, -3, 0, -3}, {2000, 0, 1150, 1150},
    };
    for (const Case& c : cases) {
        int v = c.value;
        CapInt(v, c.low, c.high);
        EXPECT_EQ(v, c.expected) << c.value << " in " << c.low << ".." << c.high;
    }
    double x = -0.5;
    CapDouble(x, 0.0, 1.0);
    EXPECT_DOUBLE_EQ(x, -0.5);
    x = 1.5;
    CapDouble(x, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(x, 1.0);
    x = 0.1;
    CapDouble(x, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(x, 0.25);
}

TEST_F(StringsTest, RandomAndShuffle) {
    win::ScriptRand({7, 32767});
    EXPECT_EQ(Random(0), 0);
    EXPECT_EQ(Random(-3), 0);
    EXPECT_EQ(Random(5), 2);   // 7 % 5: the non-positive calls drew nothing
    // 32767 % 1000 is 767, the second scripted number.
    EXPECT_EQ(Random(1000), 767);

    // k = 3: swap 3 with 0 (4 % 4); k = 2: swap 2 with 2 (5 % 3); k = 1: swap 1 with 0 (2 % 2).
    win::ScriptRand({4, 5, 2});
    int v[4] = {10, 11, 12, 13};
    // The array goes from 10 11 12 13 to 13 11 12 10, stays so for the middle step, and ends as 11
    // 13 12 10.
    RandomShuffle(v, 4);
    EXPECT_EQ(v[0], 11);
    EXPECT_EQ(v[1], 13);
    EXPECT_EQ(v[2], 12);
    EXPECT_EQ(v[3], 10);
}

// A copy within one buffer keeps its character-by-character result.
TEST(StringsOverlap, CopiesInsideOneBufferKeepTheirResult) {
    char same[16] = "abcdef";
    EXPECT_EQ(scpy(same, sizeof same, same), 1);
    EXPECT_STREQ(same, "abcdef");
    char shift[16] = "abcdef";
    // The source starts two characters ahead of the target, so a forward copy reads each character
    // before overwriting it.
    EXPECT_EQ(scpy(shift, 8, shift + 2), 1);   // back over itself
    EXPECT_STREQ(shift, "cdef");
    char apart[8];
    EXPECT_EQ(scpy(apart, sizeof apart, "0123456"), 1);
    EXPECT_STREQ(apart, "0123456");
}
