// The panel services over the simulated world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "platform/panel/services.h"
#include "platform/sim/world.h"
#include "platform/win/clock.h"

namespace {

// Calls the panel's service table against the simulated world. Most cases set a value on one side
// and read it on the other, which proves that calculator texts, named variables, tokens and
// handles share the world's one store. Later cases repeat texts and handle reads while the world
// changes underneath, so that anything kept from an earlier run would show as a stale result. The
// world, its records and the last calculator error are shared between calls, so SetUp resets world
// and services before it fetches the table.
class PanelServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::ResetWorld();
        panel::ResetPanelServices();
        p = panel::Services();
    }
    panel::PanelServices* p = nullptr;
};

TEST_F(PanelServicesTest, LVariableWrittenByCodeReadsBack) {
    // The outputs start at values the code cannot give here, so one left unwritten would fail the
    // checks below.
    double n = -1;
    int i = -1;
    char* text = nullptr;
    ASSERT_EQ(p->execute_calculator_code("5 (>L:ORVOBELTS,enum)", nullptr, nullptr, nullptr), 1);
    ASSERT_EQ(p->execute_calculator_code("(L:ORVOBELTS,enum)", &n, &i, &text), 1);
    EXPECT_EQ(n, 5);
    EXPECT_EQ(i, 5);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "5");
    // Written in capitals and read in small letters: L variable names ignore case.
    EXPECT_EQ(sim::GetLVar("orvobelts"), 5);   // the world's own variable

    // The write is recorded under the panel's client name.
    bool seen = false;
    // Searches all records instead of the last, so the check does not depend on what else was
    // recorded.
    for (const sim::Record& r : sim::Records())
        if (r.kind == "lvar" && r.client == "panel") seen = true;
    EXPECT_TRUE(seen);
}

TEST_F(PanelServicesTest, ParkingBrakeKeyTogglesTheBrake) {
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 0, "bool");
    ASSERT_EQ(p->execute_calculator_code("(>K:PARKING_BRAKES)", nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool"), 1);
    int on = -1;
    ASSERT_EQ(p->execute_calculator_code("(A:BRAKE PARKING POSITION,bool)", nullptr, &on, nullptr), 1);
    EXPECT_EQ(on, 1);
    ASSERT_EQ(p->execute_calculator_code("(>K:PARKING_BRAKES)", nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool"), 0);

    // The same event by id through the trigger.
    uint32_t id = p->get_key_event_id("PARKING_BRAKES");
    ASSERT_NE(id, 0u);
    // The third toggle. The brake has gone 0, 1, 0, so only a trigger that really ran leaves it at
    // 1.
    EXPECT_EQ(p->trigger_key_event(id, 0), 1);
    EXPECT_EQ(sim::GetVar('A', "BRAKE PARKING POSITION", 0, "bool"), 1);
}

TEST_F(PanelServicesTest, ReadsConvertUnitsAndIndexes) {
    sim::SetVar('A', "INDICATED ALTITUDE", 0, 1000, "feet");
    sim::SetVar('A', "GENERAL ENG COMBUSTION", 2, 1, "bool");
    sim::SetVarString('A', "ATC ID", 0, "N42SK");
    double n = 0;
    // The world holds 1000 feet, and the unit in the text decides the result: 1000 * 0.3048 =
    // 304.8.
    ASSERT_EQ(p->execute_calculator_code("(A:INDICATED ALTITUDE,meters)", &n, nullptr, nullptr), 1);
    EXPECT_NEAR(n, 304.8, 1e-9);
    int c1 = -1, c2 = -1;
    // The number after the last colon is the engine's index. Only engine 2 was set, so engine 1
    // reads 0.
    p->execute_calculator_code("(A:GENERAL ENG COMBUSTION:1,bool)", nullptr, &c1, nullptr);
    p->execute_calculator_code("(A:GENERAL ENG COMBUSTION:2,bool)", nullptr, &c2, nullptr);
    EXPECT_EQ(c1, 0);
    EXPECT_EQ(c2, 1);
    char* text = nullptr;
    ASSERT_EQ(p->execute_calculator_code("(A:ATC ID,string)", nullptr, nullptr, &text), 1);
    EXPECT_STREQ(text, "N42SK");
}

TEST_F(PanelServicesTest, MalformedCodeGivesZerosAndIsRecorded) {
    // Both start at 7 to show that a failing run writes zeros instead of leaving the caller's old
    // values.
    double n = 7;
    int i = 7;
    EXPECT_EQ(p->execute_calculator_code("1 +", &n, &i, nullptr), 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(panel::LastCalcError().empty());
    ASSERT_FALSE(sim::Records().empty());
    EXPECT_EQ(sim::Records().back().kind, "calcerror");
    EXPECT_EQ(sim::Records().back().name, "1 +");
}

TEST_F(PanelServicesTest, NamedVariablesAreTheLVariables) {
    int id = p->register_named_variable("ORVOFLAG");
    ASSERT_GE(id, 0);
    EXPECT_EQ(p->register_named_variable("orvoflag"), id);   // one variable per name
    // The name keeps the spelling of its first registration, although the second call used small
    // letters.
    EXPECT_STREQ(p->get_name_of_named_variable(id), "ORVOFLAG");
    p->set_named_variable_value(id, 3);
    EXPECT_EQ(sim::GetLVar("ORVOFLAG"), 3);
    double n = 0;
    p->execute_calculator_code("(L:ORVOFLAG,number)", &n, nullptr, nullptr);
    EXPECT_EQ(n, 3);
    sim::SetLVar("ORVOFLAG", 9);
    EXPECT_EQ(p->get_named_variable_value(id), 9);

    // Checking a name does not create it, unlike registering. A variable made directly in the
    // world is found all the same.
    EXPECT_EQ(p->check_named_variable("NEVER_MADE"), -1);
    sim::SetLVar("MADE_ELSEWHERE", 1);
    EXPECT_GE(p->check_named_variable("MADE_ELSEWHERE"), 0);

    // Bad ids are harmless.
    EXPECT_EQ(p->get_named_variable_value(-1), 0);
    // An id past the registered ones reads as 0, a write to it is dropped, and its name is null.
    EXPECT_EQ(p->get_named_variable_value(1000), 0);
    p->set_named_variable_value(1000, 1);
    EXPECT_EQ(p->get_name_of_named_variable(1000), nullptr);
    EXPECT_EQ(p->register_named_variable(""), -1);
}

TEST_F(PanelServicesTest, VariableLookupById) {
    sim::SetVar('A', "PLANE ALTITUDE", 0, 2000, "feet");
    int var = p->get_aircraft_var_enum("PLANE ALTITUDE");
    int feet = p->get_units_enum("feet");
    int metres = p->get_units_enum("meters");
    ASSERT_GE(var, 0);
    ASSERT_GE(feet, 0);
    ASSERT_GE(metres, 0);
    // The lookup ignores case and treats a run of spaces as one.
    EXPECT_EQ(p->get_aircraft_var_enum("plane  altitude"), var);
    EXPECT_EQ(p->aircraft_varget(var, feet, 0), 2000);
    // The same variable through another unit id: 2000 * 0.3048 = 609.6.
    EXPECT_NEAR(p->aircraft_varget(var, metres, 0), 609.6, 1e-9);
    EXPECT_EQ(p->get_units_enum("furlongs per fortnight"), -1);
    // An id that failed to resolve may be passed on: the read gives 0.
    EXPECT_EQ(p->aircraft_varget(-1, feet, 0), 0);
}

TEST_F(PanelServicesTest, TokenVariables) {
    sim::SetVar('A', "BRAKE PARKING POSITION", 0, 1, "bool");
    sim::SetVar('A', "GENERAL ENG COMBUSTION", 3, 1, "bool");
    sim::SetVar('A', "VERTICAL SPEED", 0, -500, "feet per minute");
    // The token gives this as a fraction, not a percentage: 100 percent is expected as 1 in the
    // table below.
    sim::SetVar('A', "EXIT OPEN", 0, 100, "percent");
    struct Case {
        int token;
        double value;
    } cases[] = {
        {panel::TOKEN_PARKING_BRAKE, 1},
        {panel::TOKEN_ENG1_COMBUSTION, 0},
        {panel::TOKEN_ENG3_COMBUSTION, 1},
        {panel::TOKEN_VERTICAL_SPEED, -500},
        {panel::TOKEN_MAIN_EXIT, 1},
    };
    for (const Case& c : cases) {
        // A fresh variable for each token, so no value can carry over from the one before.
        panel::ModuleVar v;
        v.id = c.token;
        EXPECT_EQ(p->lookup_var(&v), 1) << c.token;
        EXPECT_EQ(v.value, c.value) << c.token;
        EXPECT_EQ(v.integer, static_cast<int>(c.value)) << c.token;
    }
    // The zulu hour and minute split the zulu time of day.
    win::UseVirtualClock(1704070923000LL);   // 2024-01-01 01:02:03Z
    // Both variables are read at the same fixed time: 3723 seconds into the day is 1 hour, 2
    // minutes and 3 seconds.
    panel::ModuleVar h, m;
    h.id = panel::TOKEN_ZULU_HOUR;
    m.id = panel::TOKEN_ZULU_MINUTE;
    ASSERT_EQ(p->lookup_var(&h), 1);
    ASSERT_EQ(p->lookup_var(&m), 1);
    EXPECT_EQ(h.integer, 1);
    EXPECT_EQ(m.integer, 2);
    // The clock is shared by the whole process, so later tests need the real one back.
    win::UseRealClock();

    panel::ModuleVar unknown;
    unknown.id = 12345;
    // A stale value, to show that a refused lookup also clears it to 0.
    unknown.value = 4;
    EXPECT_EQ(p->lookup_var(&unknown), 0);
    EXPECT_EQ(unknown.value, 0);
}

TEST_F(PanelServicesTest, ElementListSurfaces) {
    panel::ElementHeader lamp;
    lamp.resourceId = 2617;
    lamp.width = 36;
    lamp.height = 25;
    lamp.imageFlags = panel::IMAGE_HIDDEN;
    // Children hang on an element as an array of pointers ended by null. The array is only pointed
    // to, so it must live as long as the elements are used.
    panel::ElementHeader* chain[] = {&lamp, nullptr};
    panel::ElementHeader face;
    face.resourceId = 2615;
    face.width = 368;
    face.height = 572;
    face.next = chain;

    // Installing the root walks down to its children: the lamp gets its surface without a call of
    // its own.
    p->element_list_install(&face, nullptr);
    ASSERT_NE(face.surface, nullptr);
    ASSERT_NE(lamp.surface, nullptr);
    EXPECT_EQ(face.surface->width, 368);
    // Four bytes a pixel with no padding: 368 * 4 = 1472 bytes a row.
    EXPECT_EQ(face.surface->stride, 368 * 4);
    EXPECT_EQ(lamp.surface->height, 25);
    panel::DrawSurface* first = face.surface;
    p->element_list_install(&face, nullptr);    // installing again keeps the surface
    EXPECT_EQ(face.surface, first);
    // The last byte of the last row, 1472 * 572 - 1 = 841983, so a surface allocated too small
    // would be overrun here.
    face.surface->pixels[368 * 4 * 572 - 1] = 0xFF;  // the whole image is writable

    p->element_list_plot(&face);
    EXPECT_TRUE(face.imageFlags & panel::IMAGE_ON_SCREEN);
    EXPECT_FALSE(lamp.imageFlags & panel::IMAGE_ON_SCREEN);   // hidden stays off screen

    p->element_list_kill(&face);
    // The kill releases the surfaces of the whole tree and clears the pointers, which is what lets
    // a second kill find nothing to release.
    EXPECT_EQ(face.surface, nullptr);
    EXPECT_EQ(lamp.surface, nullptr);
    p->element_list_kill(&face);   // a second kill is harmless

    ASSERT_GE(panel::ElementCalls().size(), 4u);
    // Calls are listed oldest first, and the first one names the root that was passed in.
    EXPECT_EQ(panel::ElementCalls()[0].routine, "install");
    EXPECT_EQ(panel::ElementCalls()[0].resourceId, 2615);
}

// The same few texts arrive many times a second. Each run gives what a
// first run of that text gives: a caller's buffer rewritten in place, a
// broken text failing alike every time, a variable that appears between
// two runs, branches, registers that start empty on every run, and more
// distinct texts than any small store of them holds.
TEST_F(PanelServicesTest, RepeatedTextsRunAsIfNew) {
    char code[64];
    std::strcpy(code, "2 (>L:SKHREP,enum)");
    ASSERT_EQ(p->execute_calculator_code(code, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(sim::GetLVar("SKHREP"), 2);
    // The same address now holds another text. A parsed form found by address alone would write 2
    // again.
    std::strcpy(code, "7 (>L:SKHREP,enum)");
    ASSERT_EQ(p->execute_calculator_code(code, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(sim::GetLVar("SKHREP"), 7);
    EXPECT_EQ(sim::Records().back().kind, "lvar");
    EXPECT_EQ(sim::Records().back().name, "SKHREP");
    EXPECT_EQ(sim::Records().back().value, "7");
    EXPECT_EQ(sim::Records().back().client, "panel");
    std::strcpy(code, "0.1 (>L:SKHREP,enum)");
    ASSERT_EQ(p->execute_calculator_code(code, nullptr, nullptr, nullptr), 1);
    // Recorded values carry 17 significant digits, enough to get the exact double back, so 0.1
    // shows its rounding.
    EXPECT_EQ(sim::Records().back().value, "0.10000000000000001");

    // The rows depend on each other and on the lines above. "5 s0 p l0 3 +" keeps 5 in register 0,
    // brings it back and adds 3 for 8, and the next row finds that register empty again. The last
    // row gives 0.1 * 10 = 1 because SKHREP was left at 0.1.
    struct Case {
        const char* code;
        int ok;
        double number;
        const char* text;
        const char* error;
    } cases[] = {
        {"1 +", 0, 0, "", "stack underflow"},
        {"(L:SKHREP", 0, 0, "", "unclosed variable"},
        {"1 if{ 2 ", 0, 0, "", "unclosed block"},
        {"1 if{ 10 } els{ 20 }", 1, 10, "10", ""},
        {"0 if{ 10 } els{ 20 }", 1, 20, "20", ""},
        {"5 s0 p l0 3 +", 1, 8, "8", ""},
        {"l0", 1, 0, "0", ""},
        {"'abc'", 1, 0, "abc", ""},
        {"(L:SKHREP) 10 *", 1, 1, "1", ""},
    };
    // The first round meets the texts new, the later ones may use their kept form. Results, errors
    // and records must not differ.
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            double n = -1;
            int i = -1;
            char* text = nullptr;
            // Cleared before each run, so that the record checks below count this run alone.
            sim::ClearRecords();
            EXPECT_EQ(p->execute_calculator_code(c.code, &n, &i, &text), c.ok) << c.code;
            EXPECT_EQ(n, c.number) << c.code;
            // The text is never null here, even after a failure, where it is empty.
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, c.text) << c.code;
            // On a row that succeeds the expected error is empty, which also proves that an
            // earlier row's error does not linger.
            EXPECT_EQ(panel::LastCalcError(), c.error) << c.code;
            if (*c.error) {
                ASSERT_EQ(sim::Records().size(), 1u) << c.code;
                EXPECT_EQ(sim::Records().back().kind, "calcerror");
                EXPECT_EQ(sim::Records().back().name, c.code);
                EXPECT_EQ(sim::Records().back().value, c.error);
            } else {
                EXPECT_TRUE(sim::Records().empty()) << c.code;
            }
        }
    }

    // A read of a variable that is not there yet is noted; once it is, the
    // same text reads it cleanly.
    const char* read = "(A:SKH TEST HEIGHT,feet) 2 *";
    double n = -1;
    // An unknown variable is no failure of the run: it returns 1 and counts as 0, and only the
    // last error tells of it.
    EXPECT_EQ(p->execute_calculator_code(read, &n, nullptr, nullptr), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(panel::LastCalcError(), "unknown variable: (A:SKH TEST HEIGHT,feet)");
    sim::SetVar('A', "SKH TEST HEIGHT", 0, 12, "feet");
    EXPECT_EQ(p->execute_calculator_code(read, &n, nullptr, nullptr), 1);
    // The text was parsed while the variable was missing, so that absence must not be kept with
    // it: 12 * 2 = 24.
    EXPECT_EQ(n, 24);
    EXPECT_EQ(panel::LastCalcError(), "");

    for (int i = 0; i < 600; ++i) {
        // 600 different texts share seven variables. For i = 10 the text writes 10 to SKHMANY3, so
        // a text mistaken for another shows at once in the value.
        std::snprintf(code, sizeof code, "%d (>L:SKHMANY%d)", i, i % 7);
        ASSERT_EQ(p->execute_calculator_code(code, nullptr, nullptr, nullptr), 1);
        ASSERT_EQ(sim::GetLVar(("SKHMANY" + std::to_string(i % 7)).c_str()), i);
    }
    // The first text of this test once more, after hundreds of others. SKHREP holds 0.1 by now, so
    // reading 2 proves that it ran again.
    EXPECT_EQ(p->execute_calculator_code("2 (>L:SKHREP,enum)", &n, nullptr, nullptr), 1);
    EXPECT_EQ(sim::GetLVar("SKHREP"), 2);
}

} // namespace

namespace {

// Reads made through the world's handles give what a fresh lookup gives:
// after the world is reset, for the clock, for E: names of their own store,
// for texts, and with or without the printed text.
TEST_F(PanelServicesTest, HandleReadsFollowTheWorld) {
    const char* alt = "(A:SKH HANDLE ALT,feet)";
    const char* lvar = "(L:SKHHANDLE,enum)";
    sim::SetVar('A', "SKH HANDLE ALT", 0, 100, "feet");
    sim::SetLVar("SKHHANDLE", 4, nullptr);
    double n = -1;
    char* text = nullptr;
    ASSERT_EQ(p->execute_calculator_code(alt, &n, nullptr, nullptr), 1);
    EXPECT_EQ(n, 100);
    ASSERT_EQ(p->execute_calculator_code(lvar, &n, nullptr, &text), 1);
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(text, "4");

    // Both texts have been read once, so whatever was found for them now refers to a world that is
    // gone. They must read 0, not the old 100 and 4.
    sim::ResetWorld();
    ASSERT_EQ(p->execute_calculator_code(alt, &n, nullptr, nullptr), 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(panel::LastCalcError(), "unknown variable: (A:SKH HANDLE ALT,feet)");
    ASSERT_EQ(p->execute_calculator_code(lvar, &n, nullptr, nullptr), 1);
    EXPECT_EQ(n, 0);
    // The variable returns in another unit and the L variable below in another spelling. The same
    // texts must find both, with 1 meter read as about 3.28084 feet.
    sim::SetVar('A', "SKH HANDLE ALT", 0, 1, "meters");
    sim::SetLVar("skhhandle", 9, nullptr);
    ASSERT_EQ(p->execute_calculator_code(alt, &n, nullptr, nullptr), 1);
    EXPECT_NEAR(n, 3.28084, 1e-4);
    ASSERT_EQ(p->execute_calculator_code(lvar, &n, nullptr, nullptr), 1);
    EXPECT_EQ(n, 9);

    sim::SetVar('E', "SKH HANDLE ENV", 0, 6, "number");
    ASSERT_EQ(p->execute_calculator_code("(E:SKH HANDLE ENV,number)", &n, nullptr, nullptr), 1);
    EXPECT_EQ(n, 6);
    // The clock runs on between the reads: the panel's value lies between them.
    const double before = sim::GetVar('E', "ABSOLUTE TIME", 0, "seconds");
    ASSERT_EQ(p->execute_calculator_code("(E:ABSOLUTE TIME,seconds)", &n, nullptr, nullptr), 1);
    const double after = sim::GetVar('E', "ABSOLUTE TIME", 0, "seconds");
    // A range, not an equality, because time passes between the three reads.
    EXPECT_GE(n, before);
    EXPECT_LE(n, after);
    sim::SetVarString('A', "SKH HANDLE NAME", 0, "Skyhollow 1");
    ASSERT_EQ(p->execute_calculator_code("(A:SKH HANDLE NAME,string)", &n, nullptr, &text), 1);
    EXPECT_STREQ(text, "Skyhollow 1");
}


// Handles read together give what each read alone gives: for variables that
// exist, that appear after their handle, that never appear, and for handles
// the world never gave; the last calculator problem is cleared as a read
// clears it.
TEST_F(PanelServicesTest, HandlesReadTogetherAsEachAlone) {
    sim::SetLVar("SKHBATCH A", 3.5, nullptr);
    // The first and third texts name one variable, with and without a unit. The second names one
    // made in a later round, the fourth one that is never made, and the last two values are not
    // handles at all.
    const int handles[] = {p->resolve_lvar_read("(L:SKHBATCH A,number)"), p->resolve_lvar_read("(L:skhbatch b)"),
                           p->resolve_lvar_read("(L:SKHBATCH A)"),      p->resolve_lvar_read("(L:SKHNEVER)"),
                           -1,                                          1 << 20};
    constexpr int n = static_cast<int>(std::size(handles));
    // Round 0 has only the first variable, round 1 adds the second, and round 2 has neither, all
    // with the handles resolved before the loop.
    for (int round = 0; round < 3; ++round) {
        if (round == 1) sim::SetLVar("SKHBATCH B", -2, nullptr);
        if (round == 2) sim::ResetWorld();
        // Run only to leave an error behind, so that the batch read has something to clear.
        ASSERT_EQ(p->execute_calculator_code("(A:SKH NO SUCH,feet)", nullptr, nullptr, nullptr), 1);
        ASSERT_FALSE(panel::LastCalcError().empty());
        double together[n];
        p->read_lvar_handles(handles, together, n);
        EXPECT_TRUE(panel::LastCalcError().empty());
        // Nothing changes the world between the batch and the single reads, so both must agree
        // exactly.
        for (int i = 0; i < n; ++i) EXPECT_EQ(together[i], p->read_lvar_handle(handles[i])) << round << " " << i;
    }
    double untouched = 7;
    // With a count of 0 neither array is touched.
    p->read_lvar_handles(handles, &untouched, 0);
    EXPECT_EQ(untouched, 7);
}

// A list read into a record puts at each offset, little-endian, what each
// handle read alone gives: while variables appear, change and go with the
// world, after the caller changes the list, and for handles the world has
// not given (one of them given later). The bytes between the offsets stay
// as they were.
TEST_F(PanelServicesTest, ListReadsIntoTheRecordAsEachHandleAlone) {
    sim::SetLVar("SKHLIST A", 3.5, nullptr);
    panel::LvarReadList list{};
    const int given[] = {p->resolve_lvar_read("(L:SKHLIST A,number)"), p->resolve_lvar_read("(L:skhlist b)"),
                         p->resolve_lvar_read("(L:SKHLIST A)"), p->resolve_lvar_read("(L:SKHLIST C)")};
    // Offsets out of order, unaligned, one right after another.
    const uint32_t at[] = {3, 40, 11, 19, 27, 90, 60};
    // Only four handles are in use at first, but all seven offsets are copied, ready for the step
    // that raises the count. Each value takes 8 bytes, so the one at 90 ends at 97, within the 100
    // bytes of the record.
    list.count = static_cast<int>(std::size(given));
    std::copy(std::begin(given), std::end(given), list.handles);
    std::copy(std::begin(at), std::end(at), list.at);

    // The steps run in order on one list, one record and one world, and each builds on what the
    // former ones left. A step that edits the handles or the count also sets found to 0, while a
    // change in the world alone needs no such reset.
    const struct {
        const char* what;
        void (*change)(panel::LvarReadList*);
    } steps[] = {
        {"first read", [](panel::LvarReadList*) {}},
        {"again, nothing changed", [](panel::LvarReadList*) {}},
        {"a value changes", [](panel::LvarReadList*) { sim::SetLVar("SKHLIST A", -0.25, nullptr); }},
        {"a variable appears", [](panel::LvarReadList*) { sim::SetLVar("SKHLIST B", 9, nullptr); }},
        {"a new value of the new one", [](panel::LvarReadList*) { sim::SetLVar("skhlist b", 1e300, nullptr); }},
        {"the world is reset", [](panel::LvarReadList*) { sim::ResetWorld(); }},
        {"a variable comes back", [](panel::LvarReadList*) { sim::SetLVar("SKHLIST C", 4, nullptr); }},
        {"the caller swaps two handles",
         [](panel::LvarReadList* l) {
             // From here on the first offset receives SKHLIST C and the fourth SKHLIST A. The
             // check after the loop relies on this swap.
             std::swap(l->handles[0], l->handles[3]);
             l->found = 0;
         }},
        {"the caller adds handles the world has not given",
         [](panel::LvarReadList* l) {
             sim::SetLVar("SKHLIST LATER", 6, nullptr);
             l->handles[4] = -1;
             l->handles[5] = 1 << 20;
             // The size of the handle table is the index the next new handle will get, so this
             // handle is not given yet. The following step resolves a new name and expects exactly
             // this number, so no other new L variable may be resolved in between.
             l->handles[6] = static_cast<int>(sim::detail::g_lvarHandles.size());
             l->count = 7;
             l->found = 0;
         }},
        {"the world gives one of them",
         [](panel::LvarReadList* l) { ASSERT_EQ(panel::ResolveLvarRead("(L:SKHLIST LATER)"), l->handles[6]); }},
        {"the caller shortens the list",
         [](panel::LvarReadList* l) {
             // The offsets beyond the first two keep their bytes from the step before.
             l->count = 2;
             l->found = 0;
         }},
    };
    uint8_t record[100];
    // A pattern other than zero, so that a stray write of zeros between the offsets is noticed.
    std::memset(record, 0xA5, sizeof record);
    for (const auto& step : steps) {
        step.change(&list);
        ASSERT_EQ(p->execute_calculator_code("(A:SKH NO SUCH,feet)", nullptr, nullptr, nullptr), 1);
        ASSERT_FALSE(panel::LastCalcError().empty());
        uint8_t expected[sizeof record];
        // Starts from the record as it stands, so the comparison also covers the bytes that the
        // read must leave alone.
        std::memcpy(expected, record, sizeof record);
        for (int i = 0; i < list.count; ++i) {
            const double v = p->read_lvar_handle(list.handles[i]);
            uint64_t u;
            // Copies the bits of the double into an integer, so that the shifts below give the
            // same byte order on any machine. For 4.0, which is 0x4010000000000000, byte 7 becomes
            // 0x40 and byte 6 becomes 0x10.
            std::memcpy(&u, &v, sizeof u);
            for (int b = 0; b < 8; ++b) expected[list.at[i] + b] = static_cast<uint8_t>(u >> (8 * b));
        }
        p->read_lvar_list(&list, record);
        EXPECT_TRUE(panel::LastCalcError().empty()) << step.what;
        EXPECT_EQ(std::memcmp(record, expected, sizeof record), 0) << step.what;
    }
    EXPECT_EQ(p->read_lvar_handle(list.handles[0]), 4);   // the swap took effect
    // 6.0 is 0x4018000000000000, so its byte 6 is 0x18. It was written at offset 60 before the
    // list was shortened, and must still be there.
    EXPECT_EQ(record[60 + 6], 0x18);                       // 6.0 through the handle given later

    uint8_t untouched[100];
    std::memset(untouched, 7, sizeof untouched);
    list.count = 0;
    p->read_lvar_list(&list, untouched);
    for (uint8_t b : untouched) EXPECT_EQ(b, 7);
}

} // namespace

namespace {

// A long run keeps the newer element calls and no more than its bound.
TEST_F(PanelServicesTest, ElementCallsStayBounded) {
    // Starts from an empty list, so that the arguments below run on from 0 without calls of other
    // tests.
    panel::ClearElementCalls();
    panel::ElementHeader e;
    e.resourceId = 7;
    // The argument carries the call's number, which makes a lost or misplaced call visible.
    for (size_t i = 0; i < 3 * panel::kElementCallsKept; ++i) panel::ElementListGenerate(&e, static_cast<int>(i));
    ASSERT_LE(panel::ElementCalls().size(), panel::kElementCallsKept);
    // The list may drop many old calls at once, as long as at least half of the bound stays.
    ASSERT_GE(panel::ElementCalls().size(), panel::kElementCallsKept / 2);
    EXPECT_EQ(panel::ElementCalls().back().arg, static_cast<int>(3 * panel::kElementCallsKept - 1));
    // Oldest first, with none missing in between.
    for (size_t i = 1; i < panel::ElementCalls().size(); ++i)
        ASSERT_EQ(panel::ElementCalls()[i].arg, panel::ElementCalls()[i - 1].arg + 1);
}

} // namespace
