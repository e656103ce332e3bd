// Customs verdicts and texts, ground times, the airport ahead and the
// preferred alternates.
#include "planning_fixture.h"

#include "engine/state/airline.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/schedule.h"

namespace {

// The airline name leads to the airline's own files, such as DEMO_Ground_Times.txt, and the config
// folder to the shared ones. Customs rules are switched on here because CC gives them no weight
// under every setting.
class AlternatesTest : public PlanningFixture {
protected:
    void SetUp() override {
        PlanningFixture::SetUp();
        Options.RespectCustoms = 1;
        std::strcpy(Profile.CurrentAirline, "Demo");
        std::strcpy(Folders.ConfigFolder, "Skyhollow\\Config\\");
    }
};

TEST_F(AlternatesTest, CustomsVerdicts) {
    // A negative verdict means allowed up to that many people: 20 passengers against a limit of 50
    // give -50, while 80 give 0x8000. Positive values are bit flags. Countries match on a part of
    // the text, so States counts as domestic.
    struct Case {
        const char* name;
        int depFlags, dstFlags;
        const char* dstCountry;
        int pax, cargo, live, diversion, scheduled;
        int expected;
    } cases[] = {
        {"limited capacity", 0x0009, 0x8000 + 50, "Canada", 20, 0, 0, 0, 1, -50},
        {"over capacity", 0x0009, 0x8000 + 50, "Canada", 80, 0, 0, 0, 1, 0x8000},
        {"unscheduled refused", 0x0009, 0x0409, "Canada", 0, 0, 0, 0, 0, 0x420},
        {"diversion exempt", 0x0009, 0x1409, "Canada", 0, 0, 0, 1, 0, 0x08},
        {"scheduled refused", 0x0809, 0x0809, "Canada", 0, 0, 0, 0, 1, 0x830},
        {"no pax service", 0x0009, 0x0008, "Canada", 0, 0, 0, 0, 1, 0x21},
        {"no cargo service", 0x000B, 0x0009, "Canada", 0, 1, 0, 0, 1, 0x22},
        {"both served", 0x0009, 0x0009, "Canada", 0, 0, 0, 0, 1, 0x08},
        {"domestic", 0x0008, 0x0008, "United States", 0, 0, 0, 0, 1, 0},
        {"part of the country text", 0x0008, 0x0008, "States", 0, 0, 0, 0, 1, 0},
    };
    for (const auto& c : cases) {
        // Starting over at row 0 gives each case the same two rows, 0 and 1.
        AirportTable.Count = 0;
        const int d = AddRow("KAAA", 47.0, -122.0, 0, 9000, c.depFlags);
        const int a = AddRow("CYYY", 49.0, -123.0, 0, 9000, c.dstFlags, c.dstCountry);
        EXPECT_EQ(CC(d, a, c.pax, c.cargo, c.live, c.diversion, c.scheduled), c.expected) << c.name;
    }
    Options.RespectCustoms = 2;
    EXPECT_EQ(CC(0, 1, 0, 0, 0, 0, 0), 0);
}

TEST_F(AlternatesTest, CustomsTextLines) {
    const int d = AddRow("KAAA", 47.0, -122.0, 0, 9000, 0x0009);
    const int a = AddRow("CYYY", 49.0, -123.0, 0, 9000, 0x8000 + 50, "Canada");
    const int b = AddRow("CZZZ", 49.5, -123.0, 0, 9000, 0x0408, "Canada");
    char text[ReasonTextMax] = "";
    // The verdict is the same -50 that CC gives, and the text spells out the limit.
    EXPECT_EQ(CustomsText(d, a, 0, text, 0, 1), -50);
    EXPECT_STREQ(text, "- CYYY: ALLOW TIME FOR CUSTOMS PROCESSING ON ARRIVAL.\n"
                       "        CUSTOMS CAN PROCESS 50 PAX & CREW AT MOST.\n");
    text[0] = '\0';
    // A refusal returns 0 here, so the caller learns of it from the text and not from the result.
    EXPECT_EQ(CustomsText(d, b, 0, text, 0, 0), 0);
    EXPECT_STREQ(text, "CZZZ - No Customs service for unscheduled flights.\n");
    text[0] = '\0';
    // With the third argument set the verdict is still returned but no text is written.
    EXPECT_EQ(CustomsText(d, a, 1, text, 0, 1), -50);
    EXPECT_STREQ(text, "");
}

TEST_F(AlternatesTest, GroundTimes) {
    WriteFile("SIM/Skyhollow/Airlines/DEMO_Ground_Times.txt", "; out in\nKSEA 12 75\nKPDX 8 6\n");
    WriteFile("SIM/Skyhollow/Config/Ground_Times.txt", "KBFI 5 4\n");
    int o = 0, i = 0;
    // The files are consulted once the cache holds an entry.
    EXPECT_EQ(LookupGroundTimes("KPDX", 7500, &o, &i), 0);
    EXPECT_EQ(o, 10);
    EXPECT_EQ(i, 10);
    CacheGroundTimes("KXXX", 0, 0);
    EXPECT_EQ(LookupGroundTimes("KPDX", 7500, &o, &i), 1);
    EXPECT_EQ(o, 8);
    EXPECT_EQ(i, 6);
    // The airline's file has a line for KSEA, 12 and 75, but it is not accepted. The lookup below
    // then falls back on defaults.
    EXPECT_EQ(ReadGroundTimes("KSEA", 1), -1);
    EXPECT_EQ(LookupGroundTimes("KSEA", 11000, &o, &i), 0);  // no entry in the shared file either
    EXPECT_EQ(o, 14);
    // KBFI stands only in the shared file, which is asked after the airline's own.
    EXPECT_EQ(LookupGroundTimes("KBFI", 7500, &o, &i), 1);
    EXPECT_EQ(o, 5);
    EXPECT_TRUE(Logged("Using O/I Ground Times of 5 / 4 for KBFI."));
}

TEST_F(AlternatesTest, GroundTimesRingWraps) {
    for (int k = 0; k < GroundTimesMax + 2; ++k) CacheGroundTimes("KA", k, k);
    // The entry numbered GroundTimesMax goes back to slot 0 and the next one to slot 1. Position
    // names the slot written last, not the next free one.
    EXPECT_EQ(GroundTimes.Position, 1);
    EXPECT_EQ(GroundTimes.OutMinutes[0], GroundTimesMax);
}

TEST_F(AlternatesTest, AirportAheadPrefersTowerAndIls) {
    StandAt(AddRow("KORG", 40.0, -100.0));
    const int plain = AddRow("KPLN", 40.5, -100.0);
    // Both airports lie at the same spot, half a degree or 30 nm due north of the aircraft. Only
    // tower and ILS can decide between them.
    const int served = AddRow("KSRV", 40.5, -100.0);
    AirportTable.Tower[served] = 1;
    AirportTable.Ils[served] = 3;
    EXPECT_EQ(PickAirportAhead(0, 25, 20, 50), served);
    AirportTable.Tower[served] = AirportTable.Ils[served] = 0;
    EXPECT_EQ(PickAirportAhead(0, 25, 20, 50), plain);  // equal scores keep the first
    // Heading south puts both airports behind the aircraft, so there is none to pick.
    EXPECT_EQ(PickAirportAhead(180, 25, 20, 50), -1);
}

TEST_F(AlternatesTest, PreferredListSkipsTheTripsAirports) {
    AddRow("KSEA", 47.449, -122.309);
    AddRow("KPDX", 45.589, -122.598);
    const int olm = AddRow("KOLM", 46.969, -122.902);
    std::strcpy(CurrentFlight.Departure, "KSEA");
    std::strcpy(CurrentFlight.Destination, "KPDX");
    // The first word is the airport that the line is for, and the rest are its alternates. The
    // destination and the departure drop out and leave KOLM; lower case is accepted.
    WriteFile("SIM/Skyhollow/Config/Preferred_Alternates.txt", "; list\nKPDX kpdx ksea kolm\n");
    // With 1 the airline's own list is wanted, which does not exist; with 0 the shared one is
    // read.
    EXPECT_EQ(LoadAlternateList("KPDX", 1), -1);
    EXPECT_TRUE(Logged("Airline Alternate list not found."));
    EXPECT_EQ(LoadAlternateList("KPDX", 0), olm);
    // Last is the index of the last entry and not a count, so 0 means one alternate.
    EXPECT_EQ(AlternateList.Last, 0);
    EXPECT_TRUE(Logged("Found Alternates for KPDX: KOLM"));
}

TEST_F(AlternatesTest, SearchRestoresTheSettingsItChanges) {
    const int dep = AddRow("KSEA", 47.449, -122.309);
    const int dst = AddRow("KPDX", 45.589, -122.598);
    AddRow("KSLE", 44.909, -123.003);
    // The search changes these four settings between its passes, so each gets a known value to
    // compare with afterwards.
    Airline.NeedIls = 0;
    Airline.NeedCt = 0;
    Options.DisableLogWx = 0;
    Profile.MetarSource = 3;
    const int found = FindAlternates(dep, dst);
    // Rows 0 and 1 are the trip's own airports, which leaves KSLE in row 2.
    EXPECT_EQ(found, 2);  // weather is unknown, so only the open pass takes it
    EXPECT_EQ(Airline.NeedIls, 0);
    EXPECT_EQ(Airline.NeedCt, 0);
    EXPECT_EQ(Options.DisableLogWx, 0);
    EXPECT_EQ(Profile.MetarSource, 3);
    // Without a valid departure row the search gives NoAlternate.
    EXPECT_EQ(FindAlternates(-1, dst), NoAlternate);
}

} // namespace
