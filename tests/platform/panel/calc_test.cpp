// The expression language itself, over a small fake variable store.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "platform/panel/calc.h"

namespace {

using panel::CalcResult;
using panel::CalcValue;
using panel::CalcVarRef;

// Builds the text key under which the fake store files a reference. (A:ATC ID,string) becomes
// A:ATC ID:0,string, and (>L:Cabin_Init) without a unit becomes L:Cabin_Init:0, with nothing after
// the comma.
std::string RefKey(const CalcVarRef& r) {
    return std::string(1, r.kind) + ":" + r.name + ":" + std::to_string(r.index) + "," + r.unit;
}

// Stands in for the simulator: reads come from two maps, and writes and key events are logged in
// order so a test can compare them. The unit is part of the key, so the same variable in another
// unit is another entry and nothing is converted.
class FakeVars : public panel::CalcVars {
public:
    std::map<std::string, double> numbers;   // "A:NAME:index,unit"
    std::map<std::string, std::string> texts;
    std::vector<std::string> writes;
    std::vector<std::pair<std::string, double>> keys;

    // Texts are looked up before numbers. A false result leaves the output as it was and tells the
    // calculator that the variable is unknown.
    bool Read(const CalcVarRef& r, CalcValue* out) override {
        auto t = texts.find(RefKey(r));
        if (t != texts.end()) {
            out->isText = true;
            out->text = t->second;
            return true;
        }
        auto n = numbers.find(RefKey(r));
        if (n == numbers.end()) return false;
        out->number = n->second;
        return true;
    }
    // Only L: variables can be written. The log line holds the value with the six decimals of
    // std::to_string, and the map is updated too, so a later read sees the new value.
    bool Write(const CalcVarRef& r, double v) override {
        if (r.kind != 'L') return false;
        writes.push_back(RefKey(r) + "=" + std::to_string(v));
        numbers[RefKey(r)] = v;
        return true;
    }
    bool Key(const std::string& ev, double v) override {
        // The event is logged before its name is judged, so even an unknown one leaves an entry.
        keys.push_back({ev, v});
        return ev != "NO_SUCH_EVENT";
    }
};

struct NumberCase {
    const char* code;
    double number;
};

TEST(CalcCode, ExpressionFormsGiveTheirNumber) {
    // Operators come after their operands, and the result is the value left on top. For instance 7
    // s0 p l0 l0 + stores 7 in register 0, drops it from the stack, loads it twice and adds to 14,
    // while sp3 stores and drops in one step. In 1 2 r - the swap makes it 2 - 1. In 5 if{ 1 } 4 +
    // the test takes the 5 away, so the sum is 1 + 4.
    const NumberCase cases[] = {
        {"5", 5},
        {"-2.5", -2.5},
        {"1e3", 1000},
        {"2 3 +", 5},
        {"2 3 -", -1},
        {"4 2.5 *", 10},
        {"9 2 /", 4.5},
        {"9 4 %", 1},
        {"9 0 /", 0},              // no infinity leaks into the integer result
        {"3 2 >", 1},
        {"3 2 <", 0},
        {"2 2 >=", 1},
        {"2 3 <=", 1},
        {"2 2 ==", 1},
        {"2 3 !=", 1},
        {"3 2 gt", 1},
        {"3 2 &gt;", 1},
        {"2 3 &lt;", 1},
        {"2 2 eq", 1},
        {"1 0 and", 0},
        {"1 0 or", 1},
        {"1 1 &&", 1},
        {"0 !", 1},
        {"5 !", 0},
        {"3 d *", 9},
        {"1 2 r -", 1},
        {"7 s0 p l0 l0 +", 14},
        {"7 sp3 l3", 7},
        {"1 if{ 10 } els{ 20 }", 10},
        {"0 if{ 10 } els{ 20 }", 20},
        {"0 if{ 10 }", 0},          // nothing left on the stack
        {"1 if{ 0 if{ 1 } els{ 2 } } els{ 3 }", 2},
        {"0 if{ 1 if{ 1 } els{ 2 } } els{ 3 }", 3},
        {"5 if{ 1 } 4 +", 5},
        {"-3.7 abs", 3.7},
        {"-3.7 int", -3},
        {"-3.2 flr", -4},
        {"3.2 ceil", 4},
        {"2.5 near", 3},
        {"3 9 min", 3},
        {"3 9 max", 9},
        {"1 quit 2", 1},
        {"'abc' 'abc' ==", 1},
        {"'abc' 'abd' !=", 1},
    };
    FakeVars vars;
    for (const NumberCase& c : cases) {
        CalcResult r;
        // The error text is printed on a mismatch because it names the word that stopped the run.
        EXPECT_EQ(panel::ExecuteCalc(c.code, vars, &r), 1) << c.code << ": " << r.error;
        EXPECT_DOUBLE_EQ(r.number, c.number) << c.code;
    }
}

TEST(CalcCode, ReadsVariablesWithIndexAndUnit) {
    FakeVars vars;
    // The keys hold A: names in capitals, without blanks around the parts and with index 0 where
    // the text gives none. Every spelling among the cases must come down to one of these.
    vars.numbers["A:GENERAL ENG FAILED:2,bool"] = 1;
    vars.numbers["A:EMPTY WEIGHT:0,pounds"] = 91300;
    vars.numbers["E:ZULU TIME:0,seconds"] = 3600;
    vars.numbers["P:SIMULATION RATE:0,number"] = 4;
    vars.numbers["L:ORVOFLAG:0,enum"] = 2;
    vars.texts["A:ATC ID:0,string"] = "N123SK";
    struct Case {
        const char* code;
        double number;
    } cases[] = {
        {"(A:GENERAL ENG FAILED:2,bool)", 1},
        {"(A:general eng failed : 2 , bool)", 1},  // the simulator folds A: names
        {"(A:EMPTY WEIGHT, pounds)", 91300},      // a blank before the unit
        {"(E:ZULU TIME,seconds) 60 /", 60},
        {"(P:SIMULATION RATE,number)", 4},
        {"(L:ORVOFLAG,enum) 1 +", 3},
        {"(L:NOBODY,enum)", 0},                    // unknown reads 0
    };
    for (const auto& c : cases) {
        CalcResult r;
        EXPECT_EQ(panel::ExecuteCalc(c.code, vars, &r), 1) << c.code;
        EXPECT_DOUBLE_EQ(r.number, c.number) << c.code;
    }
    CalcResult t;
    ASSERT_EQ(panel::ExecuteCalc("(A:ATC ID,string)", vars, &t), 1);
    EXPECT_EQ(t.text, "N123SK");
    // A text result carries no number, so a caller that reads the number field gets 0.
    EXPECT_EQ(t.number, 0);
}

TEST(CalcCode, UnknownVariableReadsZeroAndIsNoted) {
    FakeVars vars;
    CalcResult r;
    // An unknown variable doesn't stop the run: it counts as 0, so the sum is 0 + 2. The call
    // still returns 1, so a text in the error field is not by itself a sign of failure.
    EXPECT_EQ(panel::ExecuteCalc("(A:NO SUCH THING,feet) 2 +", vars, &r), 1);
    EXPECT_EQ(r.number, 2);
    EXPECT_NE(r.error.find("unknown variable"), std::string::npos);
}

TEST(CalcCode, WritesAndKeyEvents) {
    FakeVars vars;
    CalcResult r;
    // The result object is used again for each run, so the checks also depend on every run
    // replacing what the last one left.
    ASSERT_EQ(panel::ExecuteCalc("5 (>L:ORVOBELTS,enum)", vars, &r), 1);
    ASSERT_EQ(vars.writes.size(), 1u);
    EXPECT_EQ(vars.writes[0], "L:ORVOBELTS:0,enum=5.000000");
    EXPECT_EQ(r.number, 0);   // the write took the value off the stack

    ASSERT_EQ(panel::ExecuteCalc("2.500000 (>L:Cabin_Init)", vars, &r), 1);
    // Without a unit the part after the comma stays empty.
    EXPECT_EQ(vars.writes[1], "L:Cabin_Init:0,=2.500000");  // L: names keep their case

    ASSERT_EQ(panel::ExecuteCalc("(>K:KNEEBOARD_VIEW)", vars, &r), 1);
    ASSERT_EQ(panel::ExecuteCalc("16208 (>K:KOHLSMAN_SET)", vars, &r), 1);
    // The if{ takes the 1 off the stack, so the event inside the block finds nothing there and is
    // sent with 0. The same goes for an event that stands alone.
    ASSERT_EQ(panel::ExecuteCalc("1 if{ (>K:PITOT_HEAT_TOGGLE) }", vars, &r), 1);
    // The count is asserted first, as the lines below index into the list.
    ASSERT_EQ(vars.keys.size(), 3u);
    EXPECT_EQ(vars.keys[0], (std::pair<std::string, double>{"KNEEBOARD_VIEW", 0}));
    EXPECT_EQ(vars.keys[1], (std::pair<std::string, double>{"KOHLSMAN_SET", 16208}));
    EXPECT_EQ(vars.keys[2], (std::pair<std::string, double>{"PITOT_HEAT_TOGGLE", 0}));

    // An event the host doesn't know is noted like an unknown variable, and the run still counts
    // as done.
    EXPECT_EQ(panel::ExecuteCalc("(>K:NO_SUCH_EVENT)", vars, &r), 1);
    EXPECT_NE(r.error.find("unknown key event"), std::string::npos);
}

// These are faults in the text itself, unlike unknown names: the call returns 0, clears the
// numbers and gives a reason.
TEST(CalcCode, BrokenTextsFailWithZeros) {
    const char* cases[] = {
        "+",                          // underflow
        "(>L:ORVOBELTS,enum)",        // a write with nothing to write
        "1 2 frobnicate",             // unknown word
        "(A:PLANE ALTITUDE,feet",     // unclosed variable
        "'abc",                       // unclosed text
        "1 if{ 2",                    // unclosed block
        "1 }",                        // stray close
        "els{ 1 }",                   // else without if
        "(Q:WHAT,feet)",              // unknown kind
        "(A:GENERAL ENG FAILED:x,bool)",
        "'a' 1 +",                    // text in arithmetic
        "(K:PARKING_BRAKES)",         // key events are only sent
    };
    FakeVars vars;
    for (const char* code : cases) {
        CalcResult r;
        // The 99 makes sure that the zero seen afterwards was written by the failing run and is
        // not just the starting value.
        r.number = 99;
        EXPECT_EQ(panel::ExecuteCalc(code, vars, &r), 0) << code;
        EXPECT_EQ(r.number, 0) << code;
        EXPECT_EQ(r.integer, 0) << code;
        EXPECT_FALSE(r.error.empty()) << code;
    }
    CalcResult r;
    // A null text is refused, whereas the empty text in the next test succeeds with 0.
    EXPECT_EQ(panel::ExecuteCalc(nullptr, vars, &r), 0);
}

// The integer is the number with its fraction cut off towards zero, so -3.9 gives -3 and not -4.
// Values outside the range of int stop at its limits, since converting them directly is undefined
// in C++. Text gives 0.
TEST(CalcCode, IntegerAndTextResults) {
    FakeVars vars;
    struct Case {
        const char* code;
        int integer;
        const char* text;
    } cases[] = {
        {"3.9", 3, "3.9"},
        {"-3.9", -3, "-3.9"},
        {"1e12", INT_MAX, "1000000000000"},   // clamped, never undefined
        {"-1e12", INT_MIN, "-1000000000000"},
        {"'hello world'", 0, "hello world"},
        {"", 0, ""},
    };
    for (const auto& c : cases) {
        CalcResult r;
        ASSERT_EQ(panel::ExecuteCalc(c.code, vars, &r), 1) << c.code;
        EXPECT_EQ(r.integer, c.integer) << c.code;
        EXPECT_EQ(r.text, c.text) << c.code;
    }
}

TEST(CalcCode, ParseVarRefSplitsTheText) {
    // The same reference is filled by one call after another, so each successful parse has to
    // overwrite the fields of the one before.
    CalcVarRef ref;
    bool write = false;
    ASSERT_TRUE(panel::ParseVarRef("(A:PAYLOAD STATION NAME:12,string)", &ref, &write));
    EXPECT_EQ(ref.kind, 'A');
    EXPECT_EQ(ref.name, "PAYLOAD STATION NAME");
    EXPECT_EQ(ref.index, 12);
    EXPECT_EQ(ref.unit, "string");
    EXPECT_FALSE(write);
    // The > sets the write flag and is not part of the name, and the blank after the comma is
    // dropped from the unit.
    ASSERT_TRUE(panel::ParseVarRef("(>L:FSDT_GSX_DEPARTURE_STATE, number)", &ref, &write));
    EXPECT_EQ(ref.kind, 'L');
    EXPECT_EQ(ref.name, "FSDT_GSX_DEPARTURE_STATE");
    EXPECT_EQ(ref.unit, "number");
    EXPECT_TRUE(write);
    ASSERT_TRUE(panel::ParseVarRef("(L:VRSTP TACPACK PRESENT,bool)", &ref, &write));
    EXPECT_EQ(ref.name, "VRSTP TACPACK PRESENT");
    // A reference needs a name between the colon and the comma, and it needs its parentheses.
    EXPECT_FALSE(panel::ParseVarRef("(A:,feet)", &ref, &write));
    EXPECT_FALSE(panel::ParseVarRef("ZODADURAZ", &ref, &write));
}

} // namespace

// An access that resolves each reference once and keeps it on the
// reference, as the world's access does; a key event runs another text
// from inside the run.
class ResolvingVars : public panel::CalcVars {
public:
    // The cached entry records which access made it, and that is what lets Read tell its own
    // entries from those of another.
    struct Slot : panel::CalcVarCache {
        explicit Slot(const void* owner, double v) : CalcVarCache(owner), value(v) {}
        double value;
    };
    // Each newly resolved reference gets the next number, so the value that is read shows in which
    // order it was resolved and whether that happened again.
    double next = 1;
    int resolved = 0;
    // The nested run writes here, apart from the result of the run around it.
    panel::CalcResult inner;

    bool Read(const CalcVarRef& r, CalcValue* out) override {
        // The owner is compared before the cast below: an entry left by another access might be of
        // a different type or hold that access's value. The entry is stored on the reference
        // itself, so it lasts as long as the parsed text does.
        if (!r.cache || r.cache->owner != this) {
            r.cache = std::make_shared<Slot>(this, next++);
            ++resolved;
        }
        out->number = static_cast<Slot&>(*r.cache).value;
        return true;
    }
    bool Write(const CalcVarRef&, double) override { return true; }
    bool Key(const std::string&, double v) override {
        // Runs a second text on the same access while the first is still going. It answers true
        // only if that run worked and the event was sent the value 3.
        return panel::ExecuteCalc("(L:INNER) 100 +", *this, &inner) == 1 && v == 3;
    }
};

TEST(CalcCode, ResolvedReferencesAreKeptPerAccessAndRunsNest) {
    ResolvingVars a, b;
    CalcResult r;
    // ONE resolves to 1 and TWO to 2, so each pass gives 1 + 2 * 10 = 21. If the references were
    // resolved afresh, the second pass would read 3 and 4 and give 43.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(panel::ExecuteCalc("(L:ONE) (L:TWO) 10 * +", a, &r), 1);
        EXPECT_EQ(r.number, 21);
    }
    EXPECT_EQ(a.resolved, 2);
    // Another access does not take the first one's for its own.
    ASSERT_EQ(panel::ExecuteCalc("(L:ONE) (L:TWO) 10 * +", b, &r), 1);
    // The second access counts from 1 on its own, so it gets 21 as well, but only after resolving
    // both references itself.
    EXPECT_EQ(b.resolved, 2);
    EXPECT_EQ(r.number, 21);

    // A text run from inside a run leaves the outer stack and result alone
    // (this text's reference is its own: ONE reads 3, INNER 4).
    ASSERT_EQ(panel::ExecuteCalc("7 (L:ONE) 3 (>K:SOME_EVENT) +", a, &r), 1) << r.error;
    // The event takes the 3 off the stack, leaving 7 and the 3 read from ONE, which add up to 10.
    // The inner run has 4 + 100 = 104.
    EXPECT_EQ(r.number, 10);
    // An empty error also shows that Key returned true, since a refused event would have been
    // noted here.
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(a.inner.number, 104);
}

// A leading number is read apart from the rest of the text; the rest runs
// as it would have behind it, errors included, and the printing of a
// number can be left out.
TEST(CalcCode, LeadingNumbersAndUnprintedResults) {
    FakeVars v;
    CalcResult r;
    char code[64];
    for (const char* value : {"2.500000", "-3", "1e3", "7"}) {
        std::snprintf(code, sizeof code, "%s (>L:SKHLEAD,enum)", value);
        ASSERT_EQ(panel::ExecuteCalc(code, v, &r), 1) << code;
        // The stored value is compared with what strtod makes of the same characters, so the
        // separate reading of the leading number may not change it.
        EXPECT_EQ(v.numbers["L:SKHLEAD:0,enum"], std::strtod(value, nullptr)) << code;
    }
    const struct {
        const char* code;
        int ok;
        double number;
        const char* error;
    } cases[] = {
        {"  4 3 -", 1, 1, ""},
        {"5", 1, 5, ""},
        {"5 els{ 1 }", 0, 0, "els{ without if{"},
        {"5 }", 0, 0, "unmatched }"},
        {"5 if{ 6 } els{ 7 }", 1, 6, ""},
        {"5x 1 +", 0, 0, "unknown word: 5x"},
        {"1(L:SKHLEAD,enum) +", 1, 8, ""},
    };
    // The store still holds the 7 written last by the loop above, which is why the case that adds
    // SKHLEAD to 1 expects 8. It also shows that a number may be followed by a parenthesis without
    // a blank, while 5x is one unknown word.
    for (const auto& c : cases) {
        EXPECT_EQ(panel::ExecuteCalc(c.code, v, &r), c.ok) << c.code;
        // A failing case expects 0 even when a good number came before the fault, as in 5 }.
        EXPECT_EQ(r.number, c.number) << c.code;
        EXPECT_EQ(r.error, c.error) << c.code;
    }
    // With the last argument false a number is not turned into text, but the number itself is
    // still given. A result that is already text is handed over all the same.
    ASSERT_EQ(panel::ExecuteCalc("2.5 2 *", v, &r, false), 1);
    EXPECT_EQ(r.number, 5);
    EXPECT_EQ(r.text, "");
    ASSERT_EQ(panel::ExecuteCalc("'abc'", v, &r, false), 1);
    EXPECT_EQ(r.text, "abc");
}

// Whole numbers are read without strtod and a lone write behind a leading
// number runs without the machine: each gives what the general path gives,
// bit for bit (the sign of -0 included), errors and results alike.
TEST(CalcCode, ShortcutsAgreeWithTheGeneralPath) {
    FakeVars v;
    CalcResult r;
    // The words sit around the limits of reading digits as a whole number: signs, leading zeros,
    // empty or all-zero fractions, and more digits than a double can hold. 9007199254740993 is 2
    // to the 53rd plus 1, which has no exact double, so it must round just as strtod does.
    for (const char* word : {"0", "-0", "007", "-42", "5.", "5.000000", "-0.000000", "123456789012345",
                             "-999999999999999.000000", "1234567890123456", "9007199254740993", "1.000001",
                             "5.0001", "2.500000", "1e3", ".5"}) {
        ASSERT_EQ(panel::ExecuteCalc(word, v, &r), 1) << word;
        const double expected = std::strtod(word, nullptr);
        // The bytes are compared because == treats 0 and -0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&r.number, &expected, sizeof expected), 0) << word << " read " << r.number;
    }
    // A shortcut for numbers must not accept the front of a malformed word and drop the rest.
    for (const char* word : {"-", "5.0x", "5..0", "--5"}) EXPECT_EQ(panel::ExecuteCalc(word, v, &r), 0) << word;

    // The same write with a duplicate and a pop before it takes the machine.
    const struct {
        // Adding d p copies the top value and drops the copy, so both texts must have the same
        // effect while the second takes the longer way.
        const char* shortcut;
        const char* general;
    } writes[] = {
        {"5.000000 (>L:ORVOBELTS,enum)", "5.000000 d p (>L:ORVOBELTS,enum)"},
        {"-0.000000 (>L:SKHNEG)", "-0.000000 d p (>L:SKHNEG)"},
        {"2.5 ( >L: Spaced Name , bool )", "2.5 d p ( >L: Spaced Name , bool )"},
        {"1e3 (>L:SKHE)", "1e3 d p (>L:SKHE)"},
        {"3 (>A:PLANE ALTITUDE,feet)", "3 d p (>A:PLANE ALTITUDE,feet)"},   // not writable: noted
        {"4 (>E:ZULU TIME,seconds)", "4 d p (>E:ZULU TIME,seconds)"},
        {"6 (>K:KOHLSMAN_SET)", "6 d p (>K:KOHLSMAN_SET)"},
    };
    for (const auto& w : writes) {
        // Each form gets its own empty store, so the logs can be compared whole.
        FakeVars a, b;
        CalcResult ra, rb;
        // Both results start with an old text, so a path that forgot to replace it would differ
        // from one that did.
        ra.text = rb.text = "left over";
        const int okA = panel::ExecuteCalc(w.shortcut, a, &ra);
        const int okB = panel::ExecuteCalc(w.general, b, &rb);
        EXPECT_EQ(okA, okB) << w.shortcut;
        EXPECT_EQ(a.writes, b.writes) << w.shortcut;
        EXPECT_EQ(a.keys, b.keys) << w.shortcut;
        EXPECT_EQ(ra.number, rb.number) << w.shortcut;
        EXPECT_EQ(ra.integer, rb.integer) << w.shortcut;
        EXPECT_EQ(ra.text, rb.text) << w.shortcut;
        EXPECT_EQ(ra.error, rb.error) << w.shortcut;
    }
    ASSERT_EQ(panel::ExecuteCalc("-0.000000 (>L:SKHNEG)", v, &r), 1);
    // Checks the stored value itself for the sign, since an ordinary comparison with 0 would also
    // pass for a positive zero.
    EXPECT_TRUE(std::signbit(v.numbers["L:SKHNEG:0,"]));
}

// A key event that runs more distinct texts than the parsed store keeps
// leaves the running text whole: the rest of it still runs.
TEST(CalcCode, ManyTextsRunInsideARunLeaveItWhole) {
    // Its key handler runs 600 different short texts while the outer text is still in progress, so
    // the outer one may be pushed out of the store of parsed texts in the middle of its run.
    struct Nesting : FakeVars {
        int ran = 0;
        bool Key(const std::string&, double) override {
            char code[32];
            CalcResult inner;
            for (int i = 0; i < 600; ++i) {
                std::snprintf(code, sizeof code, "%d 1 +", i);
                // Text number i adds 1 to i, so the expected result differs each time and a mix-up
                // between stored texts would lower the count.
                ran += panel::ExecuteCalc(code, *this, &inner) == 1 && inner.number == i + 1;
            }
            return true;
        }
    } v;
    CalcResult r;
    char outer[64];
    std::snprintf(outer, sizeof outer, "%s", "2 3 (>K:NEST) 40 +");
    ASSERT_EQ(panel::ExecuteCalc(outer, v, &r), 1) << r.error;
    // Counted after the first outer run, since the second one sends the event again and would
    // bring the total to 1200.
    EXPECT_EQ(v.ran, 600);
    // The event takes the 3, and the part after it still has to run: 2 + 40 = 42.
    EXPECT_EQ(r.number, 42);
    // The same text is run again after the many others, whether or not its parsed form is still
    // kept, and must give the same result.
    ASSERT_EQ(panel::ExecuteCalc(outer, v, &r), 1);
    EXPECT_EQ(r.number, 42);
}
