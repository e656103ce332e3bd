/*
 * Checks the folder access test, the search for the latest file in a folder, and the date, time
 * and unit texts. The folder tests work on real files in the simulator folder set up by LegacyEnv
 * and check return codes and what is left on disk. Several functions leave their result in
 * globals, such as LatestFile, DateText and TimeText, so a test must read them before the next
 * call. The unit functions write to the caller's buffer instead.
 */
#include <sys/stat.h>

#include "legacy/common/timetext.h"
#include "legacy_env.h"

namespace {

using namespace legacy;

class LegacyFolderTest : public LegacyEnv {};

TEST_F(LegacyFolderTest, AllFoldersPassAndLeaveNothingBehind) {
    EXPECT_EQ(TestFolderAccess(), 1);
    for (const char* f : {"Config/test.cfg", "Config/test1.cfg", "Data/test.log", "Data/test1.log",
                          "Airlines/test1.cfg", "Aircraft/test1.cfg"})
        EXPECT_FALSE(Exists(f)) << f;
}

// The code combines folder and step: -12 is the rename in Data, -31 the first step in Aircraft and
// -1 the first step in Config. Aircraft is still missing at the last check, so -1 also shows that
// Config is tried before it.
TEST_F(LegacyFolderTest, TheFirstFailingStepNamesItsFolder) {
    // A folder in the way of the second name: the rename fails.
    std::filesystem::create_directory(sim / "Skyhollow/Data/test1.log");
    EXPECT_EQ(TestFolderAccess(), -12);
    std::filesystem::remove_all(sim / "Skyhollow/Data/test1.log");

    std::filesystem::remove_all(sim / "Skyhollow/Aircraft");
    EXPECT_EQ(TestFolderAccess(), -31);
    std::filesystem::remove_all(sim / "Skyhollow/Config");
    EXPECT_EQ(TestFolderAccess(), -1);
}

// On Windows a rename onto an existing name fails, so a file left by an earlier run must not be
// taken for a lack of access. It has to be gone afterwards as well.
TEST_F(LegacyFolderTest, StaleSecondFileDoesNotFailTheTest) {
    Put("Airlines/test1.cfg", "old\n");
    EXPECT_EQ(TestFolderAccess(), 1);
    EXPECT_FALSE(Exists("Airlines/test1.cfg"));
}

TEST_F(LegacyFolderTest, LatestFileSortsByteWiseAndSkipsDotsAndFolders) {
    // The array needs room beyond its text because the call appends the separator in place.
    char folder[FolderSize] = "./Skyhollow/Data/wx";
    // This name would sort last if folders counted; with nothing else there the result is -1.
    std::filesystem::create_directories(sim / "Skyhollow/Data/wx/zz_folder");
    EXPECT_EQ(FindLatestFile(folder), -1);
    EXPECT_STREQ(folder, "./Skyhollow/Data/wx\\");   // the caller's buffer gets the separator
    EXPECT_STREQ(LatestFile, "./Skyhollow/Data/wx\\");
    Put("Data/wx/20240101.txt", "a");
    Put("Data/wx/20240315.txt", "b");
    Put("Data/wx/.hidden", "c");
    Put("Data/wx/2024-12.txt", "d");   // '-' sorts before digits
    EXPECT_EQ(FindLatestFile(folder), 1);
    EXPECT_STREQ(LatestFile, "./Skyhollow/Data/wx\\20240315.txt");
}

TEST_F(LegacyFolderTest, LatestFileAppendsABackslashToAFolderEndingInASlash) {
    // Only a backslash counts as the folder's end: a slash gets one too.
    char folder[FolderSize] = "./Skyhollow/Data/wx/";
    std::filesystem::create_directories(sim / "Skyhollow/Data/wx");
    Put("Data/wx/20240101.txt", "a");
    Put("Data/wx/20240315.txt", "b");
    EXPECT_EQ(FindLatestFile(folder), 1);
    EXPECT_STREQ(folder, "./Skyhollow/Data/wx/\\");
    EXPECT_STREQ(LatestFile, "./Skyhollow/Data/wx/\\20240315.txt");
    // One that already ends in a backslash is left as it is.
    EXPECT_EQ(FindLatestFile(folder), 1);
    EXPECT_STREQ(folder, "./Skyhollow/Data/wx/\\");
}

// The day is the day of the year: day 60 is 29 February in 2024 but 1 March in 2023, and day 366
// is valid in a leap year only.
TEST(LegacyTimeText, DateAndTimeTexts) {
    const struct {
        int year, day, hour, minute;
        const char* date;
        const char* time;
        int month, dayOfMonth;
    } cases[] = {
        {2024, 60, 9, 5, "29-FEB-24", "09:05Z", 2, 29},
        {2023, 60, 23, 59, "01-MAR-23", "23:59Z", 3, 1},
        {1999, 365, 0, 0, "31-DEC-99", "00:00Z", 12, 31},
        {2024, 366, 12, 30, "31-DEC-24", "12:30Z", 12, 31},
        // Out of range: fixed values instead, so the texts keep their form.
        {2023, 366, 24, 60, "01-JAN-23", "00:00Z", 1, 1},
        {-5, 0, -1, 999999, "01-JAN-00", "00:00Z", 1, 1},
    };
    for (const auto& c : cases) {
        GetTimeText(c.year, c.day, c.hour, c.minute);
        EXPECT_STREQ(DateText, c.date) << c.year << "/" << c.day;
        EXPECT_STREQ(TimeText, c.time);
        EXPECT_EQ(TimeMonth, c.month);
        EXPECT_EQ(TimeDay, c.dayOfMonth);
    }
}

TEST(LegacyTimeText, StampDifferences) {
    // The later stamp comes first and the result is in minutes.
    EXPECT_EQ(SubtractStamps(2024, 10, 12, 0, 2024, 10, 11, 30), 30);
    EXPECT_EQ(SubtractStamps(2025, 1, 0, 0, 2024, 1, 0, 0), 366 * 1440);   // 2024 has a leap day
    EXPECT_EQ(SubtractStamps(2024, 1, 0, 0, 2023, 1, 0, 0), 365 * 1440);
    EXPECT_EQ(SubtractStamps(2023, 1, 0, 0, 2024, 1, 0, 0), -1);
    EXPECT_EQ(SubtractStamps(2024, 10, 11, 0, 2024, 10, 12, 0), -1);   // negative: no day added
}

TEST(LegacyTimeText, UnitTexts) {
    char out[32];
    // Altitudes come in feet, distances in nautical miles and visibility in hundredths of a
    // statute mile: 300 is 3 miles or 4828 m. Flag 1 adds a plus sign in some units, while for
    // visibility in miles it marks a value already in whole miles. Results are rounded: 304.8 m
    // gives 305.
    const struct {
        void (*fn)(int, int, int, char*, int);
        int value, mode, flag;
        const char* text;
    } cases[] = {
        {DisplayAltitude, 1000, 0, 0, "305M"},     {DisplayAltitude, 1000, 1, 1, "1000+ft"},
        {DisplayAltitude, -1000, 0, 0, "-305M"},   {DisplayDistance, 100, 0, 0, "185KM"},
        {DisplayDistance, 100, 1, 1, "115+sm"},    {DisplayDistance, 100, 2, 0, "100NM"},
        {DisplayVisibility, 250, 0, 0, "2.50SM"},  {DisplayVisibility, 300, 0, 0, "3SM"},
        {DisplayVisibility, 10, 0, 1, "10SM"},     {DisplayVisibility, 300, 1, 0, "4828M"},
        {DisplayVisibility, 300, 1, 1, "4828M"},
    };
    for (const auto& c : cases) {
        c.fn(c.value, c.mode, c.flag, out, 4);
        EXPECT_STREQ(out, c.text) << c.value << " mode " << c.mode;
    }
}

} // namespace
