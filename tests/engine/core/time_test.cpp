// Zulu clock corrections, stamp arithmetic, block minutes and date texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/timeutil.h"
#include "engine/simlink/vars.h"
#include "engine/state/options.h"
#include "engine/state/simkind.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "platform/win/clock.h"
#include "platform/win/settings.h"

namespace {

// The functions under test read and write global options, simulator kind, times and inputs. Each
// test therefore starts from reset state and sets just the parts it needs.
class TimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetOptions();
        ResetSimKind();
        ResetTimeState();
        ResetWorldInputs();
        ClearStandInVars();
    }
    void TearDown() override {
        ClearStandInVars();
        // The last test installs a virtual clock, which would otherwise stay in place for tests
        // that run later in the same process.
        win::UseRealClock();
    }

    static void SetZulu(int year, int day, int hour, int minute) {
        SetStandInVar("(E:ZULU YEAR,number)", year);
        SetStandInVar("(E:ZULU DAY OF YEAR,number)", day);
        // The odd 17 seconds check that the split drops them: 09:05 is stored as 32717 seconds and
        // must still read as minute 5.
        SetStandInVar("(E:ZULU TIME,number)", hour * 3600 + minute * 60 + 17);
    }
    // Both kinds are set to 9, because the day and hour corrections apply only when the two agree
    // on FS2004.
    static void UseFs2004(int doyAdj, int hourAdj) {
        Sim.SimVersion = 9;
        Sim.InterfaceKind = 9;
        Options.ZDoyAdj = doyAdj;
        Options.ZHourAdj = hourAdj;
    }
};

// The first stamp is the later one, and the second is subtracted from it.
struct Stamps {
    int y1, d1, h1, m1, y2, d2, h2, m2, minutes;
};

TEST_F(TimeTest, SubtractStampsCountsMinutesFromTheSecondStamp) {
    // In the first row 00:30 lies before 23:00 on the same day, so it is taken as the next day: 60
    // minutes to midnight plus 30 make 90. This holds within one day; a first year before the
    // second gives -1 instead.
    const Stamps cases[] = {
        {2022, 100, 0, 30, 2022, 100, 23, 0, 90},     // earlier in the day: the next day
        {2021, 1, 0, 0, 2022, 1, 0, 0, -1},           // first year before the second
        {2023, 1, 0, 0, 2022, 365, 23, 0, 60},        // over new year
        {2022, 100, 10, 15, 2022, 100, 8, 0, 135},    // plain same-day block
        {2025, 1, 0, 0, 2024, 1, 0, 0, 366 * 1440},   // a whole leap year
        {2024, 60, 1, 0, 2024, 59, 23, 0, 120},       // into 29 February
        {2024, 61, 0, 0, 2024, 59, 0, 0, 2 * 1440},   // 28 February to 1 March
        {2025, 1, 0, 30, 2024, 366, 23, 30, 60},      // out of a leap year's last day
    };
    for (const Stamps& c : cases)
        EXPECT_EQ(SubtractStamps(c.y1, c.d1, c.h1, c.m1, c.y2, c.d2, c.h2, c.m2), c.minutes)
            << c.y1 << "/" << c.d1 << " " << c.h1 << ":" << c.m1 << " - " << c.y2 << "/" << c.d2 << " " << c.h2
            << ":" << c.m2;
}

TEST_F(TimeTest, SubtractStampsSurvivesStampsFarApart) {
    // Just the sign is checked, since two billion years of minutes do not fit in a 32-bit int. The
    // call has to come back with a positive number.
    EXPECT_GT(SubtractStamps(2000000000, 1, 0, 0, 1, 1, 0, 0), 0);
}

TEST_F(TimeTest, LeapDaysSinceCountsFromTheLastBaseYear) {
    // This call is made for its side effect. It leaves 2020, the year of the second stamp, as the
    // base that LeapDaysSince counts from, so it must come first.
    SubtractStamps(2022, 1, 0, 0, 2020, 1, 0, 0);  // base year 2020
    EXPECT_EQ(LeapDaysSince(2020, 59), 0);
    // Day 60 of 2020 is 29 February, which counts from that day on. By day 100 of 2024 a second
    // leap day has passed, giving 2.
    EXPECT_EQ(LeapDaysSince(2020, 60), 1);
    EXPECT_EQ(LeapDaysSince(2021, 1), 1);
    EXPECT_EQ(LeapDaysSince(2024, 100), 2);
}

TEST_F(TimeTest, TdimRoundsMinutesOnFractionalYears) {
    // The earlier stamp comes first here, the reverse of SubtractStamps, and swapping the two
    // gives a negative result instead of a day's wrap.
    EXPECT_EQ(TDIM(2022, 1, 0, 0, 2022, 1, 1, 0), 60);
    EXPECT_EQ(TDIM(2022, 1, 1, 0, 2022, 1, 0, 0), -60);
    EXPECT_EQ(TDIM(2022, 365, 23, 0, 2023, 1, 0, 30), 90);
}

TEST_F(TimeTest, ZuluTimeSplitsSecondsIntoHourAndMinute) {
    SetZulu(2022, 64, 9, 5);
    int y = 0, d = 0, h = 0, m = 0;
    GetZuluTime(&y, &d, &h, &m);
    EXPECT_EQ(y, 2022);
    EXPECT_EQ(d, 64);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(m, 5);
    // Null outputs must be skipped, which lets later tests ask for just the values they need.
    GetZuluTime(nullptr, nullptr, nullptr, nullptr);  // every output may be missing
}

TEST_F(TimeTest, Fs2004ZuluCorrectionWrapsDayAndHour) {
    struct Case {
        int day, hour, minute, doyAdj, hourAdj, wantDay, wantHour;
    } cases[] = {
        {100, 23, 40, 0, 1, 100, 0},  // the hour wraps, the day does not advance
        {365, 10, 0, 1, 0, 366, 10},
        {366, 10, 0, 1, 0, 1, 10},
        {100, 5, 0, -7, -12, 93, -7},  // below range passes on unchanged
    };
    // The hour is wrapped at the top only: 23 + 1 gives 0, but 5 - 12 stays -7. The day wraps past
    // 366, so 365 + 1 is kept as 366 even when the year has no such day, and 366 + 1 becomes 1.
    for (const Case& c : cases) {
        UseFs2004(c.doyAdj, c.hourAdj);
        SetZulu(2004, c.day, c.hour, c.minute);
        int d = 0, h = 0, m = 0;
        GetZuluTime(nullptr, &d, &h, &m);
        EXPECT_EQ(d, c.wantDay) << c.day;
        EXPECT_EQ(h, c.wantHour) << c.hour;
        EXPECT_EQ(m, c.minute);
    }
}

TEST_F(TimeTest, ZuluCorrectionOnlyWhenBothKindsAreFs2004) {
    Sim.SimVersion = 9;
    // One kind differs from 9, so the adjustments set below must have no effect.
    Sim.InterfaceKind = 10;
    Options.ZDoyAdj = 1;
    Options.ZHourAdj = 1;
    SetZulu(2022, 365, 23, 40);
    int d = 0, h = 0;
    GetZuluTime(nullptr, &d, &h, nullptr);
    EXPECT_EQ(d, 365);
    EXPECT_EQ(h, 23);
}

TEST_F(TimeTest, ZuluDateAddsMonthAndDayUncorrected) {
    UseFs2004(1, 0);
    SetZulu(2022, 64, 9, 5);
    SetStandInVar("(E:ZULU MONTH OF YEAR,number)", 3);
    SetStandInVar("(E:ZULU DAY OF MONTH,number)", 5);
    int d = 0, month = 0, dom = 0, s = 9;
    GetZuluDate(nullptr, &d, nullptr, nullptr, &month, &dom);
    // The correction moves the day of the year from 64 to 65, while month and day of month stay as
    // the simulator gave them. The two can therefore name different days.
    EXPECT_EQ(d, 65);
    EXPECT_EQ(month, 3);
    EXPECT_EQ(dom, 5);
    GetDateTime(nullptr, nullptr, nullptr, nullptr, &s);
    // Seconds are reported as 0 although the clock stands at 17. The starting value 9 shows that
    // the output really is written.
    EXPECT_EQ(s, 0);
}

TEST_F(TimeTest, LocalWeekdayCountsMondayAsOne) {
    struct Case {
        int fs2004, simValue, want;
    } cases[] = {{0, 0, 1}, {0, 6, 7}, {1, 0, 7}, {1, 1, 1}, {1, 6, 6}, {0, 7, 0}, {1, -1, 0}};
    // FS2004 counts from Sunday as 0, which becomes 7; the other kind counts from Monday as 0,
    // which becomes 1. Values outside 0 to 6 give 0.
    for (const Case& c : cases) {
        // Without this reset the FS2004 kind set by one row would carry over to the next.
        ResetSimKind();
        if (c.fs2004) Sim.InterfaceKind = 9;
        SetStandInVar("(E:LOCAL DAY OF WEEK,enum)", c.simValue);
        EXPECT_EQ(GetLocalWeekday(), c.want) << c.fs2004 << "/" << c.simValue;
    }
}

TEST_F(TimeTest, BlockMinutesBeforeOutAreZeroWithOrWithoutTimeLogging) {
    SetZulu(2022, 64, 9, 5);
    for (int logging : {0, 1, 2}) {
        Options.EnableTimeLogging = logging;
        // The old value 77 has to be overwritten, not just left out of the return value.
        Times.BlockMinutes = 77;
        EXPECT_EQ(GetMinutes(1), 0);
        EXPECT_EQ(Times.BlockMinutes, 0);
    }
}

TEST_F(TimeTest, BlockMinutesRunFromOutUntilTheRamp) {
    // GetMinutes needs the recorded flag as well as the stamp. From 08:00 to 09:05 makes 65
    // minutes.
    Monitor.BlockOutRecorded = 1;
    Monitor.BlockOutStamp = ZuluStamp{2022, 64, 8, 0};
    LinkInputs.Stage = 4;
    SetZulu(2022, 64, 9, 5);
    EXPECT_EQ(GetMinutes(2), 65);
    EXPECT_EQ(Times.BlockMinutes, 65);
    EXPECT_EQ(Times.BlockMinutesStored, 65);
    EXPECT_EQ(Times.CurrentStamp.Minute, 5);

    // At the ramp the value kept at block-in stands, whatever the clock says.
    LinkInputs.Stage = 6;
    // The clock now stands three hours after block-out, so a fresh calculation would give 180. The
    // expected 65 can come only from the value stored earlier.
    Options.EnableTimeLogging = 1;
    SetZulu(2022, 64, 11, 0);
    EXPECT_EQ(GetMinutes(3), 65);
}

struct TextCase {
    int y, d, h, m;
    const char* date;
    const char* time;
};

TEST_F(TimeTest, TimeTextsWithSubstitutesForBadInput) {
    // A bad day becomes 23 November of year 63, a bad year alone gives 09, and a bad hour and
    // minute become 17:16. The eighth row has a bad year and a bad time, and shows 63 together
    // with its own valid day, 10 April.
    const TextCase cases[] = {
        {2022, 64, 9, 5, "05-MAR-22", "09:05Z"},
        {2024, 60, 0, 0, "29-FEB-24", "00:00Z"},
        {2023, 60, 0, 0, "01-MAR-23", "00:00Z"},
        {2024, 366, 23, 59, "31-DEC-24", "23:59Z"},
        {2022, 1, 0, 0, "01-JAN-22", "00:00Z"},
        {1999, 32, 12, 0, "01-FEB-99", "12:00Z"},
        {2009, 400, 10, 10, "23-NOV-63", "10:10Z"},  // bad day in the stand-in year
        {1800, 100, 25, 61, "10-APR-63", "17:16Z"},  // bad year, hour and minute
        {2150, 100, 10, 10, "10-APR-09", "10:10Z"},  // bad year alone keeps 2009
    };
    for (const TextCase& c : cases) {
        // The results go to the Times global, so they must be read before the next call replaces
        // them.
        GetTimeText(c.y, c.d, c.h, c.m);
        EXPECT_STREQ(Times.DateText, c.date) << c.y << "/" << c.d;
        EXPECT_STREQ(Times.TimeText, c.time) << c.y << "/" << c.d;
    }
    GetTimeText(2022, 64, 9, 5);
    EXPECT_EQ(Times.Month, 3);
    EXPECT_EQ(Times.DayOfMonth, 5);
    EXPECT_EQ(Times.TwoDigitYear, 22);
}

TEST_F(TimeTest, DayOfYearAndCalendarDateConvertBothWays) {
    struct Case {
        int year, month, day, doy;
    } cases[] = {{2023, 3, 1, 60}, {2024, 2, 29, 60}, {2023, 12, 31, 365}, {2024, 12, 31, 366},
                 {2022, 1, 31, 31}, {2022, 2, 1, 32},  {2024, 3, 1, 61}};
    // Day 60 tells leap years apart: it is 1 March in 2023 but 29 February in 2024. Each pair is
    // converted in both directions.
    for (const Case& c : cases) {
        int month = 0;
        EXPECT_EQ(DayOfYearToDate(c.year, c.doy, &month), c.day) << c.year << "/" << c.doy;
        EXPECT_EQ(month, c.month) << c.year << "/" << c.doy;
        EXPECT_EQ(DateToDayOfYear(c.year, c.month, c.day), c.doy) << c.year << "-" << c.month << "-" << c.day;
    }
    int month = 0;
    // Day 0 is taken as 1 January instead of being reported as an error.
    EXPECT_EQ(DayOfYearToDate(2022, 0, &month), 1);
    EXPECT_EQ(month, 1);
}

// The result is one lower than that of GetLocalWeekday for the same day: Sunday 30 October 2022
// gives 6 here and would be 7 there.
TEST_F(TimeTest, DayOfWeekCountsMondayAsZero) {
    struct Case {
        int month, day, year, want;
    } cases[] = {{10, 30, 2022, 6}, {1, 1, 2023, 6}, {2, 29, 2024, 3}, {3, 1, 2024, 4},
                 {3, 1, 2023, 2},   {7, 4, 1976, 6}, {12, 25, 2099, 4}};
    // The arguments go month, day, year, unlike the year-first order of DateToDayOfYear and
    // IsValidDate.
    for (const Case& c : cases) EXPECT_EQ(DayOfWeek(c.month, c.day, c.year), c.want) << c.year << "-" << c.month;
}

TEST_F(TimeTest, IsValidDateKnowsMonthLengths) {
    struct Case {
        int year, month, day, want;
    } cases[] = {{2023, 2, 29, 0}, {2024, 2, 29, 1}, {2024, 2, 30, 0}, {2022, 4, 31, 0}, {2022, 5, 31, 1},
                 {2022, 1, 0, 0},  {2022, 1, 32, 0}, {2022, 11, 30, 1}};
    // 29 February passes in 2024 and fails in 2023, so the year matters as well as the month. Day
    // 0 is refused too.
    for (const Case& c : cases) EXPECT_EQ(IsValidDate(c.year, c.month, c.day), c.want) << c.month << "/" << c.day;
}

TEST_F(TimeTest, LocalStampFromTheWallClock) {
    int64_t ms = 0;
    ASSERT_TRUE(win::ParseUtcIso("2022-03-03T14:05:09Z", &ms));
    win::UseVirtualClock(ms);
    // An hour ahead of UTC turns 14:05:09 into the expected 150509.
    win::SetTimeZoneMinutes(60);
    char stamp[32];
    GetLocalStamp(stamp);
    EXPECT_STREQ(stamp, "20220303_150509");

    std::string kept = "20200101_000000";
    std::snprintf(Times.SaveStamp, sizeof Times.SaveStamp, "%s", kept.c_str());
    // A stamp that is already set must stay, so that everything using it keeps the same one. After
    // it is emptied below, the next call fills it from the clock.
    EnsureTimeStamp();
    EXPECT_STREQ(Times.SaveStamp, kept.c_str());
    Times.SaveStamp[0] = '\0';
    EnsureTimeStamp();
    EXPECT_STREQ(Times.SaveStamp, "20220303_150509");
}

} // namespace
