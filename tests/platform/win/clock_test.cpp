#include "platform/win/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/win/settings.h"

namespace {

using namespace win;

int64_t At(const char* iso)
{
    int64_t ms = 0;
    EXPECT_EQ(ParseUtcIso(iso, &ms), 1) << iso;
    return ms;
}

std::string Stamp(const SystemTime& t)
{
    char buf[80];
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u.%03u w%u", t.wYear, t.wMonth, t.wDay, t.wHour,
                  t.wMinute, t.wSecond, t.wMilliseconds, t.wDayOfWeek);
    return buf;
}

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        UseRealClock();
        ClearTimeZoneOverride();
    }
};

TEST_F(ClockTest, VirtualClockMovesOnlyWhenAdvanced)
{
    UseVirtualClock(At("2022-03-03T14:05:09.250Z"));
    ASSERT_TRUE(VirtualClockActive());
    SystemTime st;
    GetSystemTime(&st);
    EXPECT_EQ(Stamp(st), "2022-03-03 14:05:09.250 w4");
    EXPECT_EQ(GetTickCount64(), VirtualTickBase);
    EXPECT_EQ(Time(), 1646316309);

    AdvanceVirtualClock(1500);
    Sleep(250);
    AdvanceVirtualClock(-100000);  // ignored: time does not run back
    EXPECT_EQ(GetTickCount(), uint32_t(VirtualTickBase + 1750));
    GetSystemTime(&st);
    EXPECT_EQ(Stamp(st), "2022-03-03 14:05:11.000 w4");

    // A long virtual run: the 32-bit tick wraps as on Windows.
    AdvanceVirtualClock(int64_t(50) * 24 * 3600 * 1000);
    EXPECT_EQ(GetTickCount(), uint32_t(GetTickCount64()));
    EXPECT_LT(GetTickCount(), GetTickCount64());

    UseRealClock();
    EXPECT_FALSE(VirtualClockActive());
    EXPECT_GT(Time(), 1646316309 + 86400);
}

TEST_F(ClockTest, RealTickCountAdvancesWithSleep)
{
    uint32_t t0 = GetTickCount();
    Sleep(20);
    uint32_t t1 = GetTickCount();
    EXPECT_GE(t1 - t0, 20u);
    EXPECT_LT(t1 - t0, 5000u);
}

// The calendars are kept from one read to the next: read in turns, second
// after second and across a day, each is still its own second's.
TEST_F(ClockTest, UniversalAndLocalCalendarsReadInTurnsFollowTheClock)
{
    UseVirtualClock(At("2021-12-31T23:59:57.500Z"));
    SetTimeZoneMinutes(90);
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE(step);
        const time_t now = time_t(NowUtcMs() / 1000);
        struct tm want{}, wantLocal{};
        gmtime_r(&now, &want);
        const time_t shifted = now + 90 * 60;
        gmtime_r(&shifted, &wantLocal);
        for (int turn = 0; turn < 2; ++turn) {
            auto fields = [](const struct tm& t) {
                return std::to_string(t.tm_year) + "/" + std::to_string(t.tm_yday) + " " + std::to_string(t.tm_hour) +
                       ":" + std::to_string(t.tm_min) + ":" + std::to_string(t.tm_sec);
            };
            EXPECT_EQ(fields(UtcTm()), fields(want));
            EXPECT_EQ(fields(LocalTm()), fields(wantLocal));
        }
        AdvanceVirtualClock(step % 3 == 0 ? 400 : 700);
    }
}

TEST_F(ClockTest, LocalTimeWithAFixedOffset)
{
    struct Case {
        const char* utc;
        int minutes;
        const char* local;
        const char* stamp;
    } cases[] = {
        {"2022-03-03T14:05:09.007Z", 60, "2022-03-03 15:05:09.007 w4", "20220303_150509"},
        {"2022-03-03T14:05:09Z", -300, "2022-03-03 09:05:09.000 w4", "20220303_090509"},
        {"2022-03-03T14:05:09Z", 330, "2022-03-03 19:35:09.000 w4", "20220303_193509"},
        {"2021-12-31T23:30:00Z", 60, "2022-01-01 00:30:00.000 w6", "20220101_003000"},
        {"2022-03-01T02:00:00Z", -180, "2022-02-28 23:00:00.000 w1", "20220228_230000"},
        {"2024-02-28T23:59:59Z", 1, "2024-02-29 00:00:59.000 w4", "20240229_000059"},
    };
    for (const auto& c : cases) {
        UseVirtualClock(At(c.utc));
        SetTimeZoneMinutes(c.minutes);
        SystemTime st;
        GetLocalTime(&st);
        EXPECT_EQ(Stamp(st), c.local) << c.utc << " " << c.minutes;
        struct tm tm = LocalTm();
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &tm);
        EXPECT_STREQ(buf, c.stamp);
        EXPECT_EQ(LocalOffsetMinutes(), c.minutes);
        GetSystemTime(&st);
        struct tm utc = UtcTm();
        EXPECT_EQ(utc.tm_hour, st.wHour) << "UTC is not shifted";
    }
}

TEST_F(ClockTest, HostZoneIsTakenAtTheVirtualInstant)
{
    const char* old = std::getenv("TZ");
    std::string saved = old ? old : "";
    unsetenv("SKH_TZ_MINUTES");
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    ClearTimeZoneOverride();

    UseVirtualClock(At("2022-01-15T12:00:00Z"));
    EXPECT_EQ(LocalOffsetMinutes(), -300);
    SystemTime st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wHour, 7);
    UseVirtualClock(At("2022-07-15T12:00:00Z"));
    EXPECT_EQ(LocalOffsetMinutes(), -240) << "summer time at that instant";
    GetLocalTime(&st);
    EXPECT_EQ(st.wHour, 8);

    SetTimeZoneMinutes(0);  // the override wins over the host zone
    GetLocalTime(&st);
    EXPECT_EQ(st.wHour, 12);

    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

} // namespace
