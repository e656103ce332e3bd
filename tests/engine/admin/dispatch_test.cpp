// The Flight Dispatch page: the calendar helpers, the search's date and
// constraint refusals, grades and typed quantities, the VA flight number
// dialog, and the page's own states (opening, radios, lock, Select's
// refusals, Reject, the default departure).
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "engine/admin/contracts.h"
#include "engine/admin/dispatch.h"
#include "engine/admin/dispatchplan.h"
#include "engine/admin/pages.h"
#include "engine/admin/shell.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/requestedflight.h"
#include "engine/state/worldinputs.h"
#include "engine/groundops/dispatch.h"
#include "platform/win/dialogs.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"
#include "tests/engine/weather/weather_env.h"
#include "tests/engine/admin/page_script.h"

// ---------------------------------------------------------------- calendar

TEST(DispatchDates, LeapYearsAndYearLengths) {
    // 1900 and 2100 divide by 100 but not by 400, so they have 365 days; 2000 divides by 400 and
    // has 366.
    struct Case {
        int year;
        bool leap;
    };
    for (const Case c : {Case{1900, false}, Case{1903, false}, Case{2000, true}, Case{2023, false},
                         Case{2024, true}, Case{2100, false}}) {
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DaysInYear(c.year), c.leap ? 366 : 365) << c.year;
        EXPECT_EQ(DaysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
    }
    // A month outside 1 to 12 has no days and is no error, so a loop up to DaysInMonth simply
    // doesn't run for it.
    EXPECT_EQ(DaysInMonth(2024, 0), 0);
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

TEST(DispatchDates, DayOfYearBothWaysOverWholeYears) {
    for (int year : {2023, 2024}) {
        // The expected day number is counted up one day at a time, independent of DaysInYearTo.
        // The asserts stop at the first mismatch, which would otherwise be repeated for the days
        // after it.
        int expected = 0;
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(year, m); ++d) {
                ++expected;
                ASSERT_EQ(DaysInYearTo(year, m, d), expected) << year << "-" << m << "-" << d;
                int month = 0, day = 0;
                // The inverse gets the counted number, so both directions are held to the same
                // count and not just to each other.
                MonthDayOfYear(year, expected, &month, &day);
                ASSERT_EQ(month, m);
                ASSERT_EQ(day, d);
            }
        EXPECT_EQ(expected, DaysInYear(year));
    }
    // 1 March follows 28 February when the year has no 29th.
    EXPECT_EQ(DaysInYearTo(2023, 3, 1), 60);
    // 31 days of January, 29 of February and 1 make 61.
    EXPECT_EQ(DaysInYearTo(2024, 3, 1), 61);
}

TEST(DispatchDates, DayRollsUseEachYearsLength) {
    struct Case {
        int year, day, by, wantYear, wantDay;
    };
    // From day 1 of 2024, 731 days are the 366 of 2024 and the 365 of 2025, which ends on day 1 of
    // 2026. Four hundred years hold 146097 days, so 146098 from day 1 of 2000 gives day 2 of 2400.
    // Using the start year's length for the whole roll would miss both.
    const Case cases[] = {
        {2025, 1, -1, 2024, 366}, {2024, 1, -1, 2023, 365}, {2024, 366, 1, 2025, 1}, {2023, 365, 1, 2024, 1},
        {2024, 59, 1, 2024, 60},  {2024, 10, 0, 2024, 10},  {2024, 1, 731, 2026, 1}, {2026, 1, -731, 2024, 1},
        // Four hundred years and a day, either way.
        {2000, 1, 146098, 2400, 2}, {2400, 2, -146098, 2000, 1},
    };
    for (const Case& c : cases) {
        int y = c.year, d = c.day;
        RollDays(&y, &d, c.by);
        EXPECT_EQ(y, c.wantYear) << c.year << "/" << c.day << " " << c.by;
        EXPECT_EQ(d, c.wantDay) << c.year << "/" << c.day << " " << c.by;
    }
    // Day 0 is the day before 1 January, so it becomes day 366 of 2024, the last day of a leap
    // year.
    int y = 2025, d = 0;
    NormalizeDayOfYear(&y, &d);
    EXPECT_EQ(y, 2024);
    EXPECT_EQ(d, 366);
}

TEST(DispatchDates, YearRollsKeepTheDateOrTheEndOfFebruary) {
    // 29 February is day 60 of 2024. Keeping the number 60 would give 1 March in 2025, so the roll
    // must fall back to day 59, the 28th.
    int y = 2024, d = DaysInYearTo(2024, 2, 29);
    RollYears(&y, &d, 1);
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(d, DaysInYearTo(2025, 2, 28));
    // 31 December is day 365 of 2023 and day 366 of 2024. The roll keeps the month and day, so the
    // day number changes on the way forward and changes back on the return.
    y = 2023, d = DaysInYearTo(2023, 12, 31);
    RollYears(&y, &d, 1);
    EXPECT_EQ(d, 366);
    RollYears(&y, &d, -1);
    EXPECT_EQ(y, 2023);
    EXPECT_EQ(d, 365);
}

TEST(DispatchDates, UtcFromLocalRollsTheDay) {
    // The bias is in whole hours and is added to local time to reach UTC. 23 with a bias of 2
    // makes 25, which is hour 1 of the next day; 1 with -3 makes -2, which is hour 22 of the day
    // before.
    struct Case {
        int year, day, hour, bias, wantYear, wantDay, wantHour;
    };
    const Case cases[] = {
        {2024, 100, 23, 2, 2024, 101, 1}, {2024, 366, 23, 2, 2025, 1, 1}, {2023, 365, 23, 2, 2024, 1, 1},
        {2025, 1, 1, -3, 2024, 366, 22},  {2024, 100, 12, 0, 2024, 100, 12},
    };
    for (const Case& c : cases) {
        int y = c.year, d = c.day, h = c.hour;
        UtcFromLocal(&y, &d, &h, c.bias);
        EXPECT_EQ(y, c.wantYear) << c.year << "/" << c.day << " " << c.hour << " " << c.bias;
        EXPECT_EQ(d, c.wantDay) << c.year << "/" << c.day << " " << c.hour << " " << c.bias;
        EXPECT_EQ(h, c.wantHour) << c.year << "/" << c.day << " " << c.hour << " " << c.bias;
        // Starts from the converted values left in y, d and h, so the way back has to undo the day
        // and year changes as well as the hour.
        LocalFromUtc(&y, &d, &h, c.bias);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(d, c.day);
        EXPECT_EQ(h, c.hour);
    }
    // Minutes carry too: 23:30 local at +2 is 01:30 the next day.
    int y = 2024, d = 366, h = 23, m = 30;
    AddMinutes(&y, &d, &h, &m, 120);
    EXPECT_EQ(y, 2025);
    EXPECT_EQ(d, 1);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 30);
    // Without a year and day only the clock wraps: 01:30 less 95 minutes is 23:55, and no date is
    // rolled.
    AddMinutes(nullptr, nullptr, &h, &m, -95);
    EXPECT_EQ(h, 23);
    EXPECT_EQ(m, 55);
    EXPECT_EQ(WrapHour(-1), 23);
    EXPECT_EQ(WrapHour(24), 0);
}

// Weekdays are numbered from Monday as 1 to Sunday as 7. 1 January 2000 was a Saturday and 1
// January 2023 a Sunday, so 6 and 7 fix the end of the week.
TEST(DispatchDates, Weekdays) {
    EXPECT_EQ(WeekdayOfDate(2026, 12, 28), 1);  // a Monday
    EXPECT_EQ(WeekdayOfDate(2000, 1, 1), 6);
    EXPECT_EQ(WeekdayOfDate(2024, 2, 29), 4);
    EXPECT_EQ(WeekdayOfDate(2023, 1, 1), 7);
}

// ---------------------------------------------------------------- search checks

TEST(DispatchSearchChecks, DatesAndConstraints) {
    // blank is 1 when the departure field is empty. value is the number read from the constraint
    // and is compared for accepted cases alone.
    struct Case {
        int year, month, day, assignment;
        const char* constraint;
        int blank;
        const char* message;  // null: accepted
        int value;
    };
    const char* const Day = "That's an invalid day number";
    // The cases refuse 1902 and 2100 and accept 1903, so the lower bound is met from both sides.
    const char* const Year = "That's an invalid year number";
    // 1440 minutes, a whole day, is the largest span taken and 1441 is refused. 99999999999
    // doesn't fit an int and must be refused as well, not wrapped into a small number.
    const char* const Time = "That's not a valid time constraint";
    // The date matters to assignments alone: 14 June is accepted by a plain search and refused
    // with assignment 1, while 15 June, today, passes both ways.
    const char* const Passed = "You can't get an assignment for a date that's passed.";
    // A negative constraint is a clock time and not a span, so -1300 is refused while a departure
    // is given and accepted once it is blank.
    const char* const Window = "You can only specify a time if the departure airport is blank";
    // Today is 15 June 2024.
    const Case cases[] = {
        {2024, 6, 15, 0, "1441", 0, Time, 0},  {2024, 6, 15, 0, "1440", 0, nullptr, 1440},
        {2024, 2, 30, 0, "", 0, Day, 0},       {2023, 2, 29, 0, "", 0, Day, 0},
        {2024, 2, 29, 0, "", 0, nullptr, 0},   {2024, 4, 31, 0, "", 0, Day, 0},
        {2024, 6, 0, 0, "", 0, Day, 0},        {2024, 1, 32, 0, "", 0, Day, 0},
        {1902, 6, 15, 0, "", 0, Year, 0},      {2100, 6, 15, 0, "", 0, Year, 0},
        {1903, 1, 1, 0, "0", 0, nullptr, 0},   {2024, 6, 14, 1, "", 0, Passed, 0},
        {2023, 12, 31, 1, "", 0, Passed, 0},   {2024, 6, 15, 1, "", 0, nullptr, 0},
        {2024, 6, 14, 0, "", 0, nullptr, 0},   {2024, 6, 15, 0, "-1300", 0, Window, 0},
        {2024, 6, 15, 0, "-1300", 1, nullptr, -1300},
        {2024, 6, 15, 0, "99999999999", 0, Time, 0},
    };
    for (const Case& c : cases) {
        // No case expects -7, so a check that accepts the input but doesn't store the value fails
        // the comparison below.
        int value = -7;
        const char* got = SearchInputError(c.year, c.month, c.day, c.assignment, 2024, 6, 15, c.constraint,
                                           c.blank, &value);
        const std::string label = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                                  std::to_string(c.day) + " " + c.constraint;
        if (c.message) {
            ASSERT_NE(got, nullptr) << label;
            EXPECT_STREQ(got, c.message) << label;
        } else {
            EXPECT_EQ(got, nullptr) << label << ": " << (got ? got : "");
            EXPECT_EQ(value, c.value) << label;
        }
    }
}

// ---------------------------------------------------------------- grades and quantities

TEST(Grades, EveryStepAndTheEnds) {
    struct Case {
        int score;
        const char* grade;
    };
    // Neighbours such as 96 and 95, 93 and 92, 90 and 89, 65 and 64, or 60 and 59 lie on the two
    // sides of a step, so a bound moved by one shows up. Scores below zero are an F like 0.
    const Case cases[] = {{100, "A+"}, {96, "A+"}, {95, "A"}, {93, "A"},  {92, "A-"}, {90, "A-"}, {89, "B+"},
                          {86, "B"},   {83, "B-"}, {80, "C+"}, {77, "C"}, {74, "C-"}, {71, "D+"}, {68, "D"},
                          {65, "D"},   {64, "D-"}, {60, "D-"}, {59, "F"}, {0, "F"},   {-5, "F"}};
    for (const Case& c : cases) {
        // The result is left in the global GradeText, so it has to be read before the next call
        // replaces it.
        GradeFromScore(c.score);
        EXPECT_STREQ(GradeText, c.grade) << c.score;
    }
}

TEST(TypedQuantities, FuelInEachUnitAndAltitudeInMetres) {
    struct Case {
        int density;
        const char* text;
        int pounds;
    };
    // A density of 67 counts as 6.7 pounds a gallon, and 0 is treated as 67. Converted amounts
    // come out above the bare product: 100 gallons are 670 pounds and read 671, 100 kilograms are
    // 220.46 and read 221. A number without a unit is pounds already, text without a number is 0,
    // and 1e400 is held at the largest int.
    const Case cases[] = {{67, "1000 LT", 1770}, {67, "1000lt", 1770}, {67, "100 GAL", 671}, {67, "100 gl", 671},
                          {60, "100 GAL", 601},  {0, "100 GAL", 671},  {67, "100 KG", 221},  {67, "5000", 5000},
                          {67, "5000 LB", 5000}, {67, "", 0},          {67, "fuel", 0},      {67, "1e400", 2147483647}};
    for (const Case& c : cases) {
        Plane.PlaneFuelType = c.density;
        EXPECT_EQ(ParseFuelText(c.text), c.pounds) << c.density << " " << c.text;
    }
    EXPECT_EQ(ParseFuelText(nullptr), 0);
    // Profile is shared with the other tests of this program, so the setting is put back at the
    // end.
    const int saved = Profile.Altitude;
    Profile.Altitude = 0;
    // With the setting at 0 the typed figure is in metres, and 10000 of them are 32808 feet. With
    // 1 the same figure is taken unchanged.
    EXPECT_EQ(ParseAltitude(10000), 32808);
    EXPECT_EQ(ParseAltitude(0), 0);
    Profile.Altitude = 1;
    EXPECT_EQ(ParseAltitude(10000), 10000);
    Profile.Altitude = saved;
}

// ---------------------------------------------------------------- dialogs

namespace {

// The page and its dialogs keep their state in globals, so each test starts by resetting these.
// The tests reach the controls by id through the helpers, as a user would, and read the globals
// directly where nothing is displayed.
class DispatchDialogTest : public WeatherEnv {
protected:
    win::HWND dialog = nullptr;

    void SetUp() override {
        // The environment is set up first and taken down last, so the dialog and its windows are
        // gone before what they rely on.
        WeatherEnv::SetUp();
        win::ResetWindows();
        win::ClearDialogLog();
        win::ClearAnswers();
        AdminShell.MainWindow = nullptr;
        ResetFlightSpec();
        ResetPlanningState();
        ResetLogbookState();
        ResetDispatchPage();
        std::strcpy(Airline.Code, "CSC");
        std::strcpy(Airline.HomeBase, "KSEA");
        VaNumberInput = 0;
        VaNumberChanged = 0;
        VaDialogOpen = 0;
    }
    void TearDown() override {
        // Tests that open the dialog several times destroy it themselves and set dialog to null,
        // which keeps this from destroying it again.
        if (dialog) win::DestroyWindow(dialog);
        win::ResetWindows();
        WeatherEnv::TearDown();
    }
    void Open(int id, win::DLGPROC proc) {
        dialog = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(id), nullptr, proc);
        ASSERT_NE(dialog, nullptr);
    }
    void Type(int id, const char* text) const { win::SetDlgItemText(dialog, id, text); }
    std::string Field(int id) const {
        char t[256] = {};
        win::GetDlgItemText(dialog, id, t, sizeof t);
        return t;
    }
    bool Enabled(int id) const { return win::IsWindowEnabled(win::GetDlgItem(dialog, id)); }
    bool Checked(int id) const { return win::IsDlgButtonChecked(dialog, id) == win::BST_CHECKED; }
    // The message goes to the dialog and not to the button, so the handler runs even while the
    // button is disabled. The Select test relies on this to reach the refusal for an empty list.
    // The handler has finished when Press returns, so results can be read at once.
    void Press(int id) const { win::SendMessage(dialog, win::WM_COMMAND, win::MAKEWPARAM(id, win::BN_CLICKED), 0); }
    static std::vector<std::string> Boxes() {
        return MessageBoxes();
    }
    // A negative Count is treated as an empty logbook: the record goes to index 0 and Count
    // becomes 1. Status 0 is an open flight and 1 a closed one. The returned reference points into
    // the logbook itself, so callers can fill in further fields.
    static FlightRecord& AddRecord(int status, const char* from, const char* to, int number) {
        FlightRecord& r = Logbook.Records[Logbook.Count < 0 ? 0 : Logbook.Count];
        // Clears what an earlier record left in the slot, above all AtAirport and NextLegs, which
        // would otherwise change the default departure and the route.
        std::memset(&r, 0, sizeof r);
        r.Status = static_cast<int8_t>(status);
        std::strcpy(r.SRC, from);
        std::strcpy(r.DST, to);
        r.Logno = number;
        Logbook.Count = (Logbook.Count < 0 ? 0 : Logbook.Count) + 1;
        return r;
    }
};

} // namespace

TEST_F(DispatchDialogTest, VaNumberTakesTheFirstFourCharactersUpTo99999) {
    // The dialog takes its starting number from this global, so it is set before opening.
    VaNumberInput = 101;
    Open(164, AssignVaFlightProc);
    EXPECT_EQ(VaDialogOpen, 1);
    EXPECT_EQ(Field(1334), "101");
    EXPECT_EQ(Field(1335), "VA Flight ID will be transmitted as CSC101");
    // OK stays disabled until button 1087 has accepted a number.
    EXPECT_FALSE(Enabled(1));

    const std::string Numeric =
        "Flights | The VA Flight Number must be numeric.  It will be combined with the 'Code' from the airline "
        "definition when transmitted.";
    const std::string Range = "Input Error | New Flight Number must be between 1 and 99999";
    struct Case {
        const char* text;
        std::string box;
    };
    // Only the first four characters are read.
    const Case refused[] = {{"12a4", Numeric}, {"a", Numeric},    {"1 2", Numeric},    {"-5", Numeric},
                            {"0", Range},      {"", Range},       {"000000", Range},   {" 42", Numeric},
                            {"42 ", Numeric},  {"0000x", Range}};
    // The cut to four characters comes before the checks. 0000x becomes 0000, which is numeric and
    // so fails on the range, while 12a4 has its letter inside the four and fails as not numeric. A
    // refusal must leave the number, the changed flag and OK as they were.
    for (const Case& c : refused) {
        win::ClearDialogLog();
        Type(1334, c.text);
        Press(1087);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.text;
        EXPECT_EQ(VaNumberInput, 101) << c.text;
        EXPECT_EQ(VaNumberChanged, 0) << c.text;
        EXPECT_FALSE(Enabled(1)) << c.text;
    }
    const struct {
        const char* text;
        int number;
    } taken[] = {{"123456", 1234}, {"99999", 9999}, {"1234a", 1234}, {"0042", 42}, {"7", 7}};
    // The same cut lets 1234a pass as 1234 and turns 99999 into 9999. Leading zeros drop out, so
    // 0042 is 42.
    for (const auto& k : taken) {
        win::ClearDialogLog();
        Type(1334, k.text);
        Press(1087);
        EXPECT_TRUE(Boxes().empty()) << k.text;
        EXPECT_EQ(VaNumberInput, k.number) << k.text;
        EXPECT_EQ(VaNumberChanged, 1);
        EXPECT_TRUE(Enabled(1));
    }
    EXPECT_EQ(Field(1335), "VA Flight ID will be transmitted as CSC7");
    // Cancel after a valid change reports none.
    Press(2);
    EXPECT_EQ(VaNumberChanged, 0);
    EXPECT_EQ(VaDialogOpen, 0);
}

TEST_F(DispatchDialogTest, VaNumberOkKeepsTheChange) {
    VaNumberInput = 7;
    Open(164, AssignVaFlightProc);
    Type(1334, "1");
    Press(1087);
    // Button 1087 has stored the number already. OK closes the dialog and leaves the changed flag
    // set, where Cancel would clear it.
    Press(1);
    EXPECT_EQ(VaNumberInput, 1);
    EXPECT_EQ(VaNumberChanged, 1);
    EXPECT_EQ(VaDialogOpen, 0);
}

TEST_F(DispatchDialogTest, OpeningShowsTodayTheTypeAndTheSearchState) {
    Airline.Role = 2;
    Dispatch.TimeConstraint = 90;
    Open(162, FlightDispatchProc);
    win::SystemTime now{};
    // The page reads the clock when it opens, so the expected date is taken from the same clock
    // and not written out here.
    win::GetLocalTime(&now);
    EXPECT_EQ(Field(1019), std::to_string(now.wYear));
    EXPECT_EQ(Field(1008), std::to_string(now.wDay));
    EXPECT_EQ(Dispatch.TodayMonth, now.wMonth);
    EXPECT_EQ(Field(1010), "90");
    EXPECT_EQ(Field(1018), "KSEA");  // the home hub: no gauge, no logbook
    EXPECT_EQ(Field(1013), "CSC");
    EXPECT_TRUE(Checked(1067));
    EXPECT_FALSE(Checked(1068));
    EXPECT_TRUE(Logged("Initializing flight search type of 2."));
    EXPECT_EQ(Field(1), "Commit");
    // Before a search there is nothing to commit (1), reject (2), list (1000) or select (1089), so
    // these are off, while the search (1088), the assignment (1354) and the departure field (1018)
    // are ready.
    for (int id : {1, 2, 1000, 1089, 1327, 1011, 1014, 1016, 1336})
        EXPECT_FALSE(Enabled(id)) << id;
    for (int id : {1088, 1354, 1349, 1018})
        EXPECT_TRUE(Enabled(id)) << id;
    // Opening sets both to -1, not 0. The search log writes FLT: -1 when no flight number was
    // asked for.
    EXPECT_EQ(FlightSpec.Passengers, -1);
    EXPECT_EQ(FlightSpec.FlightNumber, -1);
}

TEST_F(DispatchDialogTest, InitialTypeFromRolePilotAndMedicalAirline) {
    struct Case {
        int role, specialization, pref, type;
    };
    // A preference of 3 leaves the choice to the airline's role. Preference 1 gives type 2 and
    // preference 2 gives type 1, whatever the role. In the last case specialization 1 gives type 1
    // although the role and the preference both point to 2.
    const Case cases[] = {{2, 0, 3, 2}, {1, 0, 3, 1}, {1, 0, 1, 2}, {2, 0, 2, 1}, {2, 1, 1, 1}};
    for (const Case& c : cases) {
        Airline.Role = c.role;
        Airline.Specialization = c.specialization;
        Pilots.Count = 1;
        Pilots.Pilots[0].Id = 5;
        Pilots.Pilots[0].FlightTypePref = c.pref;
        // This is the pilot's Id, not the index: the pilot sits at index 0 with Id 5, so the page
        // has to look the Id up to find the preference.
        Pilots.CurrentId = 5;
        Open(162, FlightDispatchProc);
        EXPECT_EQ(FlightSpec.FlightType, c.type) << c.role << c.specialization << c.pref;
        win::DestroyWindow(dialog);
        // Set to null because TearDown destroys whatever handle is still here.
        dialog = nullptr;
    }
}

TEST_F(DispatchDialogTest, RadiosSetTheTypeAndFerryHasNoAssignment) {
    Open(162, FlightDispatchProc);
    // The radio ids and the types don't run in the same order: 1067 is type 2, 1068 is type 1 and
    // 1069 is type 3.
    Press(1069);
    EXPECT_EQ(FlightSpec.FlightType, 3);
    EXPECT_FALSE(Enabled(1354));
    Press(1068);
    EXPECT_EQ(FlightSpec.FlightType, 1);
    EXPECT_TRUE(Enabled(1354));
    // Writing the destination changes no control by itself. The next radio press works out the
    // assignment button again and finds it.
    std::strcpy(FlightSpec.Destination, "KPDX");
    Press(1067);
    EXPECT_EQ(FlightSpec.FlightType, 2);
    EXPECT_FALSE(Enabled(1354));  // a destination was specified

    // 0 and 7 are no flight types, and for them all three radios must be cleared, not left as the
    // type before had them.
    for (int type : {1, 2, 3, 0, 7}) {
        FlightSpec.FlightType = type;
        SetFlightTypeRadios(dialog);
        EXPECT_EQ(Checked(1068), type == 1) << type;
        EXPECT_EQ(Checked(1067), type == 2) << type;
        EXPECT_EQ(Checked(1069), type == 3) << type;
    }
}

TEST_F(DispatchDialogTest, LockThenRejectReturnsToTheSearchState) {
    Open(162, FlightDispatchProc);
    LockSearchInputs(dialog);
    for (int id : {1018, 1008, 1009, 1019, 1010, 1323, 1067, 1068, 1069, 1088, 1013, 1354, 1349})
        EXPECT_FALSE(Enabled(id)) << id;
    Type(1014, "1:30");
    Type(1016, "5000");
    Type(1015, "KBFI");
    // Enabled by hand, as if a flight had been selected, so that Reject has a button to turn off.
    // The texts typed above and the count below serve the same end.
    win::EnableWindow(win::GetDlgItem(dialog, 1), 1);
    Dispatch.FoundCount = 3;
    Press(2);
    for (int id : {1018, 1008, 1009, 1019, 1010, 1323, 1067, 1068, 1069, 1088, 1354, 1349})
        EXPECT_TRUE(Enabled(id)) << id;
    // The parking code needs an airline that assigns parking and the option.
    EXPECT_FALSE(Enabled(1013));
    for (int id : {1, 2, 1000, 1089, 1014, 1016, 1015}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(Field(1014), "");
    EXPECT_EQ(Field(1016), "");
    EXPECT_EQ(Field(1015), "");
    EXPECT_EQ(Dispatch.FoundCount, 0);
    // Reject goes through without asking for confirmation.
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DispatchDialogTest, SelectRefusesWithoutARowAnOpenNumberOrARepeatedStop) {
    Open(162, FlightDispatchProc);
    // The list is still empty and the button disabled, but the handler answers this case with its
    // own message.
    Press(1089);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | You don't have any flights yet."});

    // Two rows on show, none selected.
    const win::HWND list = win::GetDlgItem(dialog, 1000);
    // A row needs two halves: the item in the list control, which carries the selection, and the
    // entry of the same index in LegTable, which carries the flight number, destination and route.
    for (int r = 0; r < 2; ++r) {
        win::LVITEM item{};
        item.mask = win::LVIF_TEXT;
        item.iItem = r;
        // pszText isn't const in the structure because it also serves for reading; an insert only
        // reads the text.
        item.pszText = const_cast<char*>("row");
        win::SendMessage(list, win::LVM_INSERTITEM, 0, reinterpret_cast<win::LPARAM>(&item));
        LegTable.FlightNumber[r] = 100 + r;
        std::strcpy(LegTable.Destination[r], "KPDX");
    }
    LegTable.Count = Dispatch.FoundCount = 2;
    win::ClearDialogLog();
    Press(1089);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | Click on a flight line to first select it."});

    auto select = [&](int row) {
        win::LVITEM state{};
        // The mask names the bits to change. Without it the message would leave the selection as
        // it was.
        state.stateMask = win::LVIS_SELECTED;
        state.state = win::LVIS_SELECTED;
        win::SendMessage(list, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row),
                         reinterpret_cast<win::LPARAM>(&state));
    };
    select(1);
    // 101 is the number of row 1, made above as 100 plus the row, so the selected flight clashes
    // with an open record.
    AddRecord(0, "KSEA", "KPDX", 101);
    win::ClearDialogLog();
    Press(1089);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | A flight by that number is already open."});

    // A closed record of that number is no obstacle; a route back to a
    // stop already made is.
    Logbook.Records[0].Status = 1;
    // Row 1 now flies KSEA to KPDX, on to KEUG and back to KPDX, which repeats the first
    // destination.
    std::strcpy(LegTable.RouteIcaos[1][0], "KEUG");
    std::strcpy(LegTable.RouteIcaos[1][1], "KPDX");
    win::ClearDialogLog();
    Press(1089);
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Flights | Can't plan a flight that returns to the same destination twice."});
    // Now the repeat lies between the two further stops, KEUG after KEUG. The stops must be
    // compared with one another and not just with the first destination.
    std::strcpy(LegTable.RouteIcaos[1][1], "KEUG");
    win::ClearDialogLog();
    Press(1089);
    EXPECT_EQ(Boxes(),
              std::vector<std::string>{"Flights | Can't plan a flight that returns to the same destination twice."});
    // Back to the departure is allowed: the search inputs stay as they are
    // only because the contract stage check ends the selection here.
    std::strcpy(LegTable.RouteIcaos[1][1], "KSEA");
    win::ClearDialogLog();
    Press(1089);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(DispatchDialogTest, DefaultDepartureFromTheLogbook) {
    char icao[8];
    EXPECT_EQ(LatestOpenEntry(icao, sizeof icao), 0);  // empty logbook
    Logbook.Count = 0;
    AddRecord(1, "KSEA", "KPDX", 1);
    AddRecord(1, "KPDX", "KBOI", 2);
    std::strcpy(Logbook.Records[1].AtAirport, "KGEG");  // diverted
    AddRecord(0, "KGEG", "KSEA", 3);
    // Record 2 is open and doesn't count while DefaultCanBeOpen is 0, so the latest closed record,
    // 1, decides. Its AtAirport, KGEG, goes before its planned destination, KBOI, which is used
    // once AtAirport is empty.
    EXPECT_EQ(LatestOpenEntry(icao, sizeof icao), 1);
    EXPECT_STREQ(icao, "KGEG");
    Logbook.Records[1].AtAirport[0] = '\0';
    EXPECT_EQ(LatestOpenEntry(icao, sizeof icao), 1);
    EXPECT_STREQ(icao, "KBOI");
    // With this option the open record 2 decides. Its flight hasn't been completed, so the airport
    // is where it departs and not where it is going.
    Options.DefaultCanBeOpen = 1;
    // The departure was KGEG, the same as the diversion airport above. A new name shows which
    // field the answer comes from.
    std::strcpy(Logbook.Records[2].SRC, "KRNT");
    EXPECT_EQ(LatestOpenEntry(icao, sizeof icao), 1);
    EXPECT_STREQ(icao, "KRNT");
    // Disabling wins over the other option, and the buffer must come back empty, not with the
    // airport of the call before.
    Options.DisableDefault = 1;
    EXPECT_EQ(LatestOpenEntry(icao, sizeof icao), 0);
    EXPECT_STREQ(icao, "");
    Options.DisableDefault = 0;

    Open(162, FlightDispatchProc);
    // The logbook's airport goes before the home base KSEA, which the page shows when the logbook
    // is empty.
    EXPECT_EQ(Field(1018), "KRNT");
}

TEST_F(DispatchDialogTest, ExpandedEntriesByFlightNumber) {
    Schedule.Count = 3;
    // Entries 1 and 2 share number 11 and only the second is expanded, so the lookup must go past
    // the first match. For 10 the number exists without an expanded entry, which gives -1 just as
    // the unknown 12 does.
    Schedule.Entries[0].FlightNumber = 10;
    Schedule.Entries[1].FlightNumber = 11;
    Schedule.Entries[2].FlightNumber = 11;
    Schedule.Entries[2].Expanded = 1;
    EXPECT_EQ(FindExpandEntry(11), 2);
    EXPECT_EQ(FindExpandEntry(10), -1);
    EXPECT_EQ(FindExpandEntry(12), -1);
}

TEST_F(DispatchDialogTest, SearchAndAssignmentRefusalsBeforeAnyWork) {
    Open(162, FlightDispatchProc);
    Type(1018, "");
    Press(1354);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | You must specify your departure ICAO to get an assignment."});
    win::ClearDialogLog();
    // With the departure filled in, the next check in order, the aircraft type, is the one that
    // refuses.
    Type(1018, "ksea");
    win::SetDlgItemText(dialog, 1323, "");
    Press(1354);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | You must select an aircraft type to get an assignment."});
    // A refused assignment must not leave the flag set, or the plain search that follows would run
    // as an assignment.
    EXPECT_EQ(Dispatch.Assignment, 0);
    // No profile in this tree: the search stops at its first step.
    win::ClearDialogLog();
    Press(1088);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | Unable to load the base configuration profile"});
    // Reject is available even after a search that failed, so the user can return to the starting
    // state.
    EXPECT_TRUE(Enabled(2));
}

// ---------------------------------------------------------------- whole searches

#include "engine/world/airline.h"
#include "tests/engine/admin/dispatch_tree.h"

namespace {

// Adds an airline on disk under root and a page that is already open with a departure and an
// aircraft chosen. A test has to set only the date, the constraint and what it wants to vary.
class DispatchSearchTest : public DispatchDialogTest {
protected:
    void SetUp() override {
        DispatchDialogTest::SetUp();
        FreeFleetTable();
        // The order matters: the files must exist before the airline is loaded, and the page must
        // be open before its aircraft list can be chosen from. A failed assert here keeps the test
        // body from running.
        ASSERT_TRUE(dispatchtree::Build(root));
        // The Administrator's start-up has the pilot's airline loaded.
        ASSERT_EQ(LoadAirline(), 1);
        Open(162, FlightDispatchProc);
        Type(1018, "KSEA");
        Choose(1323, dispatchtree::AircraftLine);
        // Drops what opening the page logged, so the tests see only the boxes of their own
        // actions.
        win::ClearDialogLog();
    }
    void TearDown() override {
        FreeFleetTable();
        // The demo airline has routes; later suites of this program expect none.
        ResetAirlineState();
        DispatchDialogTest::TearDown();
    }
    // The day and year are typed fields while the month is picked from a list by its name.
    void Date(int day, const char* month, int year) {
        Type(1008, std::to_string(day).c_str());
        Choose(1009, month);
        Type(1019, std::to_string(year).c_str());
    }
    // CB_SELECTSTRING matches the start of an entry, and -1 makes it search the whole list.
    // Reading the text back shows that the full entry was picked and not another with the same
    // beginning.
    void Choose(int combo, const char* text) const {
        win::SendDlgItemMessage(dialog, combo, win::CB_SELECTSTRING, static_cast<win::WPARAM>(-1),
                                reinterpret_cast<win::LPARAM>(text));
        char shown[400] = {};
        win::GetDlgItemText(dialog, combo, shown, sizeof shown);
        ASSERT_STREQ(shown, text);
    }
    int Rows() const {
        return static_cast<int>(win::SendDlgItemMessage(dialog, 1000, win::LVM_GETITEMCOUNT, 0, 0));
    }
    std::string Cell(int row, int column) const {
        return ListCellText(dialog, 1000, row, column);
    }
};

} // namespace

TEST_F(DispatchSearchTest, ListFlightsRefusesBadDatesAndConstraints) {
    struct Case {
        int day;
        const char* month;
        int year;
        const char* constraint;
        const char* box;
    };
    const Case cases[] = {
        {15, "June", 2024, "1441", "Flights | That's not a valid time constraint"},
        {30, "February", 2024, "0", "Flights | That's an invalid day number"},
        {29, "February", 2023, "0", "Flights | That's an invalid day number"},
        {31, "April", 2024, "0", "Flights | That's an invalid day number"},
        {15, "June", 1902, "0", "Flights | That's an invalid year number"},
        {15, "June", 2024, "-1300", "Flights | You can only specify a time if the departure airport is blank"},
    };
    // SetUp has filled in KSEA as the departure, which is why -1300 is refused here. After each
    // refusal the list must be empty and Select disabled, so no row of a bad search can be chosen.
    for (const Case& c : cases) {
        win::ClearDialogLog();
        Date(c.day, c.month, c.year);
        Type(1010, c.constraint);
        Press(1088);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.day << " " << c.month << " " << c.year;
        EXPECT_EQ(Rows(), 0);
        EXPECT_FALSE(Enabled(1089));
    }
}

TEST_F(DispatchSearchTest, ListFlightsAcceptsTheLeapDayAndAWholeDay) {
    Date(29, "February", 2024);
    Type(1010, "1440");
    Press(1088);
    // Each box becomes a failure with its own text, so a refused search tells the reason and not
    // just that a box appeared.
    for (const std::string& b : Boxes()) ADD_FAILURE() << b;
    EXPECT_TRUE(Logged("Using Aircraft Configuration: B738 Boeing 737-800 Cascadia Connect"));
    // 29 February 2024 was a Thursday, day 4 counted from Monday. As: 0 marks a plain search, not
    // an assignment.
    EXPECT_TRUE(Logged("Searching - As: 0, Type: 2, Day: 4, FLT: -1, Dep1: KSEA"));
    ASSERT_GE(Rows(), 1);
    bool demo = false;
    // rfind with position 0 matches at the start only, so the cell has to begin with KPDX and may
    // go on with more text. The row isn't fixed because charters are listed too.
    for (int r = 0; r < Rows(); ++r) demo |= Cell(r, 0) == "101" && Cell(r, 2).rfind("KPDX ", 0) == 0;
    EXPECT_TRUE(demo);
    EXPECT_TRUE(Enabled(1089));
    EXPECT_TRUE(Enabled(1000));
    EXPECT_EQ(Field(1), "Commit");
}

TEST_F(DispatchSearchTest, TypeChecksOfTheSearch) {
    Date(15, "June", 2024);
    Type(1010, "0");
    struct Case {
        int radio, passengers;
        const char* destination;
        const char* box;
    };
    const Case cases[] = {
        {1069, -1, "", "Flights | You need a destination for a ferry flight.  Use the 'Specify Flight Details' button."},
        {1067, 163, "", "Flights | You specified 163 PAX but the seating capacity for this B738 is 162."},
        {1069, 3, "KPDX", "Flights | You specified 3 PAX but the seating capacity is cargo-configured B738 is 2."},
    };
    // 163 is one above the 162 seats and 3 is one above the 2 of the cargo configuration, which is
    // the limit a ferry flight is held to. Each case writes both fields again because FlightSpec
    // keeps them from the case before.
    for (const Case& c : cases) {
        win::ClearDialogLog();
        Press(c.radio);
        FlightSpec.Passengers = c.passengers;
        std::strcpy(FlightSpec.Destination, c.destination);
        Press(1088);
        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box}) << c.box;
        EXPECT_EQ(Rows(), 0);
    }
}

TEST_F(DispatchSearchTest, AFerryFlightIsTheOnlyRow) {
    Date(15, "June", 2024);
    Type(1010, "0");
    Press(1069);
    // Written straight into the specification, in place of the details dialog. Without a
    // destination a ferry search is refused, as the test above shows.
    std::strcpy(FlightSpec.Destination, "KPDX");
    Press(1088);
    for (const std::string& b : Boxes()) ADD_FAILURE() << b;
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 2).rfind("KPDX ", 0), 0u) << Cell(0, 2);
    EXPECT_EQ(Cell(0, 1), "Charter");
    EXPECT_TRUE(Enabled(1089));
}


TEST_F(DispatchDialogTest, ReopeningStartsAFreshSearchOfTheNewType) {
    // The last opening ended on a ferry search with the winds worked out.
    FlightSpec.FlightType = 3;
    CurrentFlight.WindCalc = 1;
    Airline.Role = 2;
    Open(162, FlightDispatchProc);
    EXPECT_EQ(FlightSpec.FlightType, 2);
    // If type 3 had been kept, the assignment button would be off, as it is after pressing the
    // ferry radio.
    EXPECT_TRUE(Enabled(1354));
    EXPECT_EQ(CurrentFlight.WindCalc, 0);
}

TEST_F(DispatchDialogTest, TheParkingCodeNeedsTheAirlineAndTheProfileToAssignParking) {
    struct Case {
        int assignGates, requireGate;
        bool enabled;
    };
    // All four pairs are tried because either setting alone must leave the field disabled. The
    // code is shown in each case, so only the right to change it depends on the settings.
    for (const Case c : {Case{0, 0, false}, Case{1, 0, false}, Case{0, 1, false}, Case{1, 1, true}}) {
        Airline.AssignGates = c.assignGates;
        Profile.RequireGate = c.requireGate;
        Open(162, FlightDispatchProc);
        EXPECT_EQ(Field(1013), "CSC");
        EXPECT_EQ(Enabled(1013), c.enabled) << c.assignGates << c.requireGate;
        win::DestroyWindow(dialog);
        dialog = nullptr;
    }
}

// ---------------------------------------------------------------- searches on the clock
// The environment's clock reads 3 March 2022, 14:05, local time as UTC.

namespace {

// With the clock fixed, tests can say which flights have left already. The helpers also rewrite
// the airline's files on disk, which the next search then works from.
class DispatchClockTest : public DispatchSearchTest {
protected:
    // Both the read and the write are binary, so line ends pass through unchanged when a file is
    // read, altered and written back.
    static std::string ReadHost(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Finds a flight by the number in column 0, since its place among the charters isn't fixed.
    // The result is -1 when it isn't listed, and callers check that before using the row.
    int RowOf(int flight) const {
        for (int r = 0; r < Rows(); ++r)
            if (Cell(r, 0) == std::to_string(flight)) return r;
        return -1;
    }
    void SelectRow(int row) const {
        win::LVITEM state{};
        state.stateMask = win::LVIS_SELECTED;
        state.state = win::LVIS_SELECTED;
        win::SendDlgItemMessage(dialog, 1000, win::LVM_SETITEMSTATE, static_cast<win::WPARAM>(row),
                                reinterpret_cast<win::LPARAM>(&state));
    }
    std::filesystem::path Airlines() const { return root / "SIM" / "Skyhollow" / "Airlines"; }
    void WriteHostFile(const std::filesystem::path& file, const std::string& text) const {
        std::ofstream(file, std::ios::binary) << text;
    }
    // The airline file with its LOADAVG line set to value.
    void SetLoadAverage(int value) const {
        const std::filesystem::path file = Airlines() / "CASCADIA CONNECT.cfg";
        std::string text = ReadHost(file);
        const size_t at = text.find("LOADAVG=");
        ASSERT_NE(at, std::string::npos);
        // Replaces from the key up to the line feed but not the line feed itself, so the next line
        // stays on its own. The assert above keeps a missing key from reaching replace, which
        // would throw.
        text.replace(at, text.find('\n', at) - at, "LOADAVG=" + std::to_string(value));
        WriteHostFile(file, text);
    }
};

} // namespace

TEST_F(DispatchClockTest, AssignmentsRefuseAPassedDateAndKeepOneFlight) {
    Type(1010, "0");
    // One day before the clock's 3 March, so the date has passed.
    Date(2, "March", 2022);
    Press(1354);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | You can't get an assignment for a date that's passed."});
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Dispatch.Assignment, 0);

    // The plain search finds the scheduled 101 at 08:00 among charters.
    Date(4, "March", 2022);
    Press(1088);
    ASSERT_GE(Rows(), 3);
    ASSERT_GE(RowOf(101), 0);
    EXPECT_EQ(Cell(RowOf(101), 1), "08:00L");

    // Today 101 has left already: the pick takes a flight still to go.
    // Another day any flight may be picked. Either way one row remains.
    for (int day : {3, 4}) {
        win::ClearDialogLog();
        Date(day, "March", 2022);
        // One pick could meet the conditions by luck, so the button is pressed six times for each
        // day.
        for (int run = 0; run < 6; ++run) {
            Press(1354);
            // The streamed text is evaluated only when the assert fails, so the first box isn't
            // read while the list is empty.
            ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
            ASSERT_EQ(Rows(), 1) << day;
            // At 14:05 the scheduled 101 of 08:00 has gone, so what can still be picked today is a
            // charter.
            if (day == 3) {
                EXPECT_EQ(Cell(0, 1), "Charter");
            }
            // The pick must not stay behind in the flag or in the specification. Otherwise the
            // next press would look for that one flight and not choose afresh.
            EXPECT_EQ(Dispatch.Assignment, 0);
            EXPECT_EQ(FlightSpec.Destination[0], '\0');
            EXPECT_EQ(FlightSpec.FlightNumber, -1);
        }
        // The stamp is the time now and not the chosen date, so it reads the same for both days.
        EXPECT_TRUE(Logged("Search A-P1 - 1405L")) << day;
        EXPECT_TRUE(Logged("Searching - As: 1, Type: 2, ")) << day;
    }
}

TEST_F(DispatchClockTest, TheAssignmentClockTakesTheWholeHoursOfTheZone) {
    // The offset is cut to whole hours towards zero before it is added. 330 minutes count as 5
    // hours, so 14:05 becomes 19:05; -210 count as -3 and give 11:05. -480 gives 6:05, which is
    // written 605 without a leading zero. With Zulu time the zone has no effect.
    struct Case {
        int zoneMinutes;  // east of UTC
        bool zulu;
        const char* stamp;
    };
    // UTC is 14:05; every zone keeps 3 March.
    const Case cases[] = {{0, false, "1405L"},   {-480, false, "605L"}, {330, false, "1905L"},
                          {-210, false, "1105L"}, {330, true, "1405Z"}};
    for (const Case& c : cases) {
        Options.UseZuluTime = c.zulu ? 1 : 0;
        win::SetTimeZoneMinutes(c.zoneMinutes);
        win::ClearDialogLog();
        Date(4, "March", 2022);
        Type(1010, "0");
        Press(1354);
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
        EXPECT_TRUE(Logged(std::string("Search A-P1 - ") + c.stamp + "\n")) << c.zoneMinutes << " " << c.zulu;
        EXPECT_EQ(Rows(), 1);
    }
    // The zone is shared with later tests, which expect local time to equal UTC.
    win::SetTimeZoneMinutes(0);
}

TEST_F(DispatchClockTest, ABlankDepartureTakesOneEntryOfTheTimeWindow) {
    // Boeing Field's flights leave at 08:00, Seattle's 500 to 699 at 13:30
    // and 700 to 899 at 14:30: only the middle ones lie in 13:00 to 14:00.
    std::string schedule;
    // Only 200 of the 600 entries lie in the window, so a pick that ignored the time or took the
    // first entry would probably land outside it.
    for (int i = 0; i < 200; ++i) schedule += "FLIGHT=" + std::to_string(300 + i) + ",KBFI,KPDX,0,0800,0\n";
    for (int i = 0; i < 200; ++i) schedule += "FLIGHT=" + std::to_string(500 + i) + ",KSEA,KPDX,0,1330,0\n";
    for (int i = 0; i < 200; ++i) schedule += "FLIGHT=" + std::to_string(700 + i) + ",KSEA,KPDX,0,1430,0\n";
    WriteHostFile(Airlines() / "CASCADIA CONNECT_schedule.txt", schedule);
    Date(4, "March", 2022);
    Type(1018, "");
    Type(1010, "-1300");
    Press(1088);
    for (const std::string& b : Boxes()) ADD_FAILURE() << b;
    // The search writes the picked entry's departure into the field that was left blank.
    EXPECT_EQ(Field(1018), "KSEA");
    EXPECT_EQ(Dispatch.BlankDeparture, 1);
    EXPECT_GE(Dispatch.PickedFlight, 500);
    EXPECT_LT(Dispatch.PickedFlight, 700);
    EXPECT_TRUE(Logged("FLT: " + std::to_string(Dispatch.PickedFlight) + ", Dep1: KSEA"));

    // A window no entry departs in finds nothing and clears the field.
    win::ClearDialogLog();
    // The first search filled the field with KSEA, so it has to be emptied again or the negative
    // time would be refused.
    Type(1018, "");
    // The window is now 03:00 to 04:00. The earliest entry leaves at 08:00, so all 600 lines are
    // looked at and none is taken.
    Type(1010, "-300");
    Press(1088);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Flights | Didn't find any flights matching this aircraft, choose an "
                                                "airport or a different airplane."});
    EXPECT_EQ(Field(1018), "");
    EXPECT_TRUE(Logged("Failed to find a flight for B738 from (*ANY). 600 schedule lines checked against "));
    EXPECT_TRUE(Logged("Failure counts: A: 0, T: 0, T: 0, V: 0."));
}

TEST_F(DispatchClockTest, AnAcceptedContractEndsGetAssignmentAndADeclinedOneLetsItSearch) {
    // The offer is stored under the departure airport, KSEA, which is also the field's value on
    // the page.
    std::filesystem::create_directories(root / "SIM" / "Skyhollow" / "Contracts" / "KSEA");
    WriteHostFile(root / "SIM" / "Skyhollow" / "Contracts" / "KSEA" / "KSEA.asl",
                  "MISSION=5,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=PARTS RUN\n"
                  "TEXT=Fly the parts south.\n"
                  "STAGE=1,START=$KSEA,DEST=$KPDX,END=$KPDX,TYPE=1,PAX=0,CARGO=500,TIME=0,SPECIAL=0\n");
    Date(4, "March", 2022);
    Type(1010, "0");
    struct Case {
        const char* answer;
        std::vector<std::string> boxes;
        int rows;
    };
    const Case cases[] = {
        {"Decline", {}, 1},
        {"Accept",
         {"Contracts | You must schedule the flight(s) by the normal process.  Your progress will be tracked."},
         0},
    };
    // Decline has to come first: accepting books the contract, and the steps after the loop need
    // it booked.
    for (const Case& c : cases) {
        win::ClearDialogLog();
        // Removes the row the declined case leaves, so that 0 rows after Accept means that no
        // search was made.
        win::SendDlgItemMessage(dialog, 1000, win::LVM_DELETEALLITEMS, 0, 0);
        std::string why;
        // The script is queued before the press because the offer dialog opens and is answered
        // inside it.
        ASSERT_TRUE(win::AddUiScript(std::string("dialog \"Contract Offer\"; click ") + c.answer, true, 1, &why))
            << why;
        Press(1354);
        EXPECT_FALSE(win::UiScriptFailed()) << win::UiScriptError();
        win::ResetUiScript();
        EXPECT_EQ(Boxes(), c.boxes) << c.answer;
        EXPECT_EQ(Rows(), c.rows) << c.answer;
        EXPECT_EQ(Dispatch.Assignment, 0);
    }
    // 5 is the MISSION number in the file above, so the booking is recorded under the contract's
    // own number.
    EXPECT_EQ(Profile.Msid[0], 5);

    // The booked contract's stage is asked about when its flight is selected.
    win::ClearDialogLog();
    Press(1088);
    const int row = RowOf(101);
    ASSERT_GE(row, 0);
    SelectRow(row);
    // Answers the question that Select asks about the contract. With yes the flight becomes stage
    // 1, and the selection goes on to lock the search.
    win::PushAnswer("yes");
    Press(1089);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0], "Contracts | Does flight belong to contract 5 Stage 1?  (If yes, Payload will be modified.)");
    EXPECT_EQ(ContractOffer.ContractLeg, 1);
    EXPECT_FALSE(Enabled(1088));
    EXPECT_EQ(Field(1337), "1");
}

TEST_F(DispatchClockTest, TheUnlistedTypeOnlyOpensTheRejectedList) {
    Choose(1323, "<Unlisted Type>");
    Date(4, "March", 2022);
    Type(1010, "0");
    // The search, the assignment and 1349 must all lead to the rejected list for this entry, and
    // none of them may go on to search.
    for (int button : {1088, 1354, 1349}) {
        win::ClearDialogLog();
        // Zeroed before each press, so a type that the press loads shows up in the check below.
        std::memset(Aircraft.Type, 0, sizeof Aircraft.Type);
        std::string why;
        ASSERT_TRUE(win::AddUiScript("dialog \"Rejected Aircraft\"; cancel", true, 1, &why)) << why;
        Press(button);
        EXPECT_FALSE(win::UiScriptFailed()) << button << " " << win::UiScriptError();
        win::ResetUiScript();
        EXPECT_TRUE(Boxes().empty()) << button;
        EXPECT_STREQ(Aircraft.Type, "") << button;
        EXPECT_EQ(Rows(), 0) << button;
    }
    EXPECT_FALSE(Logged("Using Aircraft Configuration"));
}

TEST_F(DispatchClockTest, SelectLocksTheSearchAndOpensTheFirstLeg) {
    struct Case {
        const char* schedule;
        const char* departure;
        const char* destination;
        // Counted from the chosen departure on, so it can be less than the entry's own number of
        // legs.
        int legs;
        std::vector<int> codes;  // per leg, from the expanded entry
    };
    // The entry's own code is its first leg's; triple k is the leg to its
    // k-th further stop.
    const Case cases[] = {
        {"FLIGHT=101,KSEA,KPDX,0,0800,0\nEXPAND=101,,0900,1\n", "KSEA", "KPDX", 1, {1}},
        {"FLIGHT=101,KSEA,KPDX,0,0800,0,KEUG\nEXPAND=101,,0900,1,1000,1100,3\n", "KSEA", "KPDX", 2, {1, 3}},
        // Taken up at a later stop: the codes start at that stop's leg.
        {"FLIGHT=101,KSEA,KPDX,0,0800,0,KEUG,KGEG\nEXPAND=101,,0900,1,1000,1100,3,1200,1300,4\n", "KEUG", "KGEG", 1,
         {4}},
        // Back through the origin: the flight is the entry's first leg.
        {"FLIGHT=101,KSEA,KPDX,0,0800,0,KSEA,KEUG\nEXPAND=101,,0900,1,1000,1100,3,1200,1300,4\n", "KSEA", "KPDX", 3,
         {1, 3, 4}},
    };
    // In the second case the first leg has code 1 and the triple 1000,1100,3 gives the leg to KEUG
    // code 3. In the third the flight is joined at KEUG, past the legs with codes 1 and 3, so 4
    // alone is left. In the last KSEA is both the origin and a later stop; the origin wins, and
    // all three legs remain.
    for (const Case& c : cases) {
        WriteHostFile(Airlines() / "CASCADIA CONNECT_schedule.txt", c.schedule);
        // 9 occurs in no case, so a leg that the new selection doesn't write is found by the
        // comparison below.
        for (int& code : Dispatch.LegScheduleCode) code = 9;  // a previous selection's
        win::ClearDialogLog();
        Date(4, "March", 2022);
        Type(1018, c.departure);
        Type(1010, "0");
        Press(1088);
        const int row = RowOf(101);
        ASSERT_GE(row, 0) << c.departure << " " << c.legs << " " << (Boxes().empty() ? "" : Boxes()[0]);
        SelectRow(row);
        Press(1089);
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        EXPECT_EQ(CurrentFlight.FlightNumber, 101);
        EXPECT_STREQ(CurrentFlight.Departure, c.departure);
        EXPECT_STREQ(CurrentFlight.Destination, c.destination);
        EXPECT_EQ(CurrentFlight.ServiceCode, c.codes[0]) << c.departure << " " << c.legs;
        std::vector<int> codes(c.codes);
        // Legs beyond the flight must hold 0, so the expected codes are filled up to the full
        // length of the array.
        codes.resize(DispatchLegMax, 0);
        EXPECT_EQ(std::vector<int>(Dispatch.LegScheduleCode, Dispatch.LegScheduleCode + DispatchLegMax), codes)
            << c.departure << " " << c.legs;
        // An alternate must have been found, and it may not be the departure itself.
        EXPECT_TRUE(CurrentFlight.Alternate[0] && std::strcmp(CurrentFlight.Alternate, c.departure) != 0)
            << CurrentFlight.Alternate;
        EXPECT_EQ(Dispatch.LegCount, c.legs);
        EXPECT_EQ(Dispatch.CurrentLeg, 0);
        // Selecting plans the first leg alone; the flags of later legs have to be 0, including
        // those a previous case might have set.
        EXPECT_EQ(Dispatch.Planned[0], 1);
        for (int i = 1; i < DispatchPlannedFlags; ++i) EXPECT_EQ(Dispatch.Planned[i], 0) << i;
        for (int id : {1018, 1008, 1009, 1019, 1010, 1323, 1067, 1068, 1069, 1088, 1013, 1354, 1349, 1089, 1000})
            EXPECT_FALSE(Enabled(id)) << id;
        // This button needs a second leg to go to, so it stays off for a flight of one leg.
        EXPECT_EQ(Enabled(1336), c.legs >= 2);
        EXPECT_FALSE(Enabled(1335));
        EXPECT_EQ(Field(1337), "1");
        EXPECT_EQ(Field(1), "Commit");
        // Reject unlocks the search inputs again, which the next case needs to type its departure
        // and search.
        Press(2);
    }
}

TEST_F(DispatchClockTest, LoadFactorLabelOfEachMode) {
    struct Case {
        bool routes;  // an airline with routes flies the economic mode
        int setting;
        const char* label;
    };
    // No row carries a load factor and the logbook is empty: the pilot's
    // figure is 0.
    const Case cases[] = {
        {false, 78, "Load Factor: 78%"}, {false, 100, "Load Factor: 100%"}, {false, 0, "Load Factor:"},
        {false, -1, "Load Factor: 0%"},  {true, 78, "Load Factor: 0%"},     {true, 0, "Load Factor: 0%"},
    };
    const std::filesystem::path routes = Airlines() / "CASCADIA CONNECT_Routes.cfg";
    // Read before the loop because the cases without routes delete the file and a later case
    // writes it back.
    const std::string routesText = ReadHost(routes);
    // With routes the label shows the pilot's figure whatever the setting, so 78 still gives 0%.
    // Without routes a positive setting is shown as it is, -1 falls back to the pilot's figure,
    // and 0 writes no percentage.
    for (const Case& c : cases) {
        if (c.routes)
            WriteHostFile(routes, routesText);
        else
            std::filesystem::remove(routes);
        SetLoadAverage(c.setting);
        // Put back to the bare label each time, so the case that adds no percentage can't pass or
        // fail on the text of the case before.
        win::SetDlgItemText(dialog, 1825, "Load Factor:");
        win::ClearDialogLog();
        Date(4, "March", 2022);
        Type(1010, "0");
        Press(1088);
        ASSERT_TRUE(Boxes().empty()) << Boxes()[0];
        ASSERT_GE(Rows(), 1);
        EXPECT_EQ(Field(1825), c.label) << c.routes << " " << c.setting;
    }
}

TEST_F(DispatchClockTest, AnOpenFlightOfTheAircraftIsOfferedForReDispatch) {
    FlightRecord& other = AddRecord(0, "KSEA", "KPDX", 204);
    std::strcpy(other.ACType, "DH8D");  // another type: not offered
    // The same aircraft type as the search, so this flight is offered first and gets the first
    // queued answer.
    std::strcpy(AddRecord(0, "KSEA", "KPDX", 205).ACType, "B738");
    FlightRecord& open = AddRecord(0, "KSEA", "KPDX", 206);
    std::strcpy(open.ACType, "B738");
    // A sequence above the first appears in the question as 206-2, and it must be carried into
    // CurrentFlight.
    open.Seq = 2;
    open.PAX = 88;
    std::strcpy(open.NextLegs[0], "KEUG");
    char folder[2400];
    DispatchDataFolder(folder, sizeof folder);
    // The demo's pilot, whom the search's profile reload makes current.
    WriteHostFile(
        win::HostPath((std::string(folder) + "Manifests\\Jordan Avery_preflight_206_KPDX.txt").c_str()),
        "FROM=KSEA\nTO=KPDX\nCODESHARE=ABC\nALTITUDE=9000\n");
    // A flight selected and rejected before leaves its legs in the store.
    LegPlans.Legs[0].Shown = 1;
    LegPlans.LegsSetUp = 1;
    std::strcpy(LegPlans.Legs[1].Destination, "KGEG");
    // Answers are used in the order of the questions: no to 205, then yes to 206. If 204, of the
    // other type, were offered as well, the answers would move on by one and the wrong flight
    // would be reloaded.
    win::PushAnswer("no");
    win::PushAnswer("yes");
    Date(4, "March", 2022);
    Type(1010, "0");
    Press(1088);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Flights | Do you want to re-dispatch existing commitment flt 205 KSEA to KPDX in B738?",
                           "Flights | Do you want to re-dispatch existing commitment flt 206-2 KSEA to KPDX in B738?",
                           "Re-Dispatch details | Data for flight 206 has been reloaded with the following:\n-No "
                           "flight plan.\n-Original B738 aircraft.\n-Original manifest.\n-Original weather.",
                       }));
    EXPECT_TRUE(Logged("Do you want to re-dispatch existing commitment flt 205 KSEA to KPDX in B738?"));
    // The index in the logbook, not a flight number: 204, 205 and 206 are records 0, 1 and 2.
    EXPECT_EQ(Dispatch.RedispatchRecord, 2);
    // Accepting a re-dispatch takes the place of the search, so no flights are listed and button 1
    // changes its text.
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Field(1), "Re-Dispatch");
    // Comes from the CODESHARE line of the saved manifest and replaces the airline's own CSC.
    EXPECT_EQ(Field(1013), "ABC");
    EXPECT_EQ(CurrentFlight.FlightNumber, 206);
    EXPECT_EQ(CurrentFlight.Sequence, 2);
    EXPECT_STREQ(CurrentFlight.RouteIcaos[0], "KEUG");
    // The stored altitude (below the leg's directional one, so the direct
    // route keeps it); the record's fuel and block time are dropped and
    // the first showing of leg 0 computes them afresh.
    EXPECT_EQ(CurrentFlight.CruiseAltitude, 9000);
    EXPECT_EQ(CurrentFlight.AdjustedFuel, 0);
    EXPECT_GT(CurrentFlight.Fuel, 0);
    EXPECT_GT(CurrentFlight.BlockTime, 0);
    EXPECT_EQ(Dispatch.Planned[0], 1);
    EXPECT_EQ(Dispatch.LegCount, 2);
    // The second leg is built from the record: it starts where the first ends, KPDX, and goes to
    // the stored next stop, KEUG. KGEG from the rejected flight must be gone.
    EXPECT_STREQ(LegPlans.Legs[1].Departure, "KPDX");
    EXPECT_STREQ(LegPlans.Legs[1].Destination, "KEUG");
    EXPECT_TRUE(Enabled(1336));
    // The search inputs are locked just as after Select, so the reloaded flight has to be rejected
    // before a new search.
    for (int id : {1018, 1088, 1354, 1349}) EXPECT_FALSE(Enabled(id)) << id;
}
