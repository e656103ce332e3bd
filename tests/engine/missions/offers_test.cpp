// Mission offers: the reasons and the order of the lists, the choice of a
// scan, declined contracts, the nearby announcement over a running
// mission, accepting, a contract's stage progress and the campaign file.
#include "mission_env.h"

#include <cstring>
#include <string>
#include <utility>

#include "engine/missions/offers.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/state/aircraft.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/flightrecord.h"
#include "engine/state/monitor.h"
#include "platform/win/random.h"

namespace {

// Contract files are written as text and read back through the offer code, with each contract's
// opening line built here from its number and the remaining fields. BuildMissionArray sorts the
// contracts of one airport into offered and rejected with a reason, FindMission picks one of them,
// and MissionBriefing or MissionAccept reads the chosen contract again from its file. The outcome
// also depends on global state: the logbook, the aircraft, the airport and the declined list. The
// fixture gives much of this a known start, and a test changes what its case needs before it calls
// the scan.
std::string Line(int n, const std::string& rest) {
    return "MISSION=" + std::to_string(n) + ",OFFERED=" + rest;
}
// The plainest stage that can be read: KSEA to KSEA without a load. A contract with no stage at
// all is rejected, so cases about other reasons need this line.
const char* Stage = "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0";
// ACTION=A is what makes a contract need a combat-capable aircraft. A stage refers to the target
// by putting its name, RANGE, in DEST.
const char* CombatTarget = "TARGET=RANGE,LAT=47.5,LONG=-122.3,METERS=500,MINAGL=0,MAXAGL=0,ACTION=A";

// Starts each test with an empty logbook, a C172 without combat ability at KSEA, and a fresh
// random sequence.
class OffersTest : public missiontest::MissionEnv {
protected:
    void SetUp() override {
        MissionEnv::SetUp();
        // Past flights decide whether a contract has been done too often and how the lists are
        // sorted, so records from another test would change the results.
        Logbook.Count = 0;
        std::memset(&DeparturePages, 0, sizeof DeparturePages);
        scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
        scpy(Plane.PlaneModel, sizeof Plane.PlaneModel, "C172");
        AcConfig.Combat = 0;
        // The tests pass the same 2 to the scans. It lies inside the usual range of 0 to 4 and
        // outside both 0 to 1 and 3 to 4, which ask for smaller and larger aircraft.
        Aircraft.SizeClass = 2;
        // The draws after a script come from the seeded sequence: start it
        // afresh so earlier tests of the run do not move them.
        win::ClearRandScript();
        win::Srand(1);
    }
    void TearDown() override {
        // The logbook is global, so the made-up flights are dropped before the base class tears
        // down.
        Logbook.Count = 0;
        MissionEnv::TearDown();
    }
    // Appends flights to the logbook, so repeated calls for one contract add up. The slot is
    // zeroed first, because emptying the logbook resets its count and leaves old records in place.
    static void Flown(int contract, int times, int stage = 1, int pax = 0, int payload = 0) {
        for (int i = 0; i < times; ++i) {
            FlightRecord& r = Logbook.Records[Logbook.Count++];
            std::memset(&r, 0, sizeof r);
            r.ContractNo = static_cast<uint16_t>(contract);
            r.ContractStageNo = static_cast<int8_t>(stage);
            r.Status = 1;
            r.PAX = static_cast<uint16_t>(pax);
            r.Payload = payload;
            scpy(r.SRC, sizeof r.SRC, "KSEA");
        }
    }
    static std::string Reason(int contract) {
        const int i = FindMissionEntry(contract);
        // An offered contract has an empty reason, so one that is missing from the array needs a
        // text of its own to be told apart.
        return i < 0 ? "<absent>" : MissionArray.Entries[i].Reason;
    }
    static std::vector<int> Numbers(const OfferListState& l) {
        // Keeps the order of the list, which lets a test check the sorting as well as the
        // contents.
        std::vector<int> out;
        for (int i = 0; i < l.Count; ++i) out.push_back(l.Entries[i].Number);
        return out;
    }
};

} // namespace

TEST_F(OffersTest, BuildMissionArrayGivesEachContractItsReason) {
    // Contract 1 passes every test and the others fail in different ways. Contract 8 has no
    // PRIORITY, which makes its line unreadable; 9 has no stage; 5 and 6 exclude size class 2 from
    // above and below.
    WriteContracts("KSEA", {
        Line(1, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=OFFERED CONTRACT"), Stage,
        Line(2, "KSEA,PRIORITY=100,TIMES=1,VOLMIN=0,VOLMAX=4,NAME=FLOWN ONCE ALREADY"), Stage,
        Line(3, "KSEA,PRIORITY=40,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=A RARE CONTRACT"), Stage,
        // Times and Model both fail: the later test's text stays.
        Line(4, "KSEA,PRIORITY=100,TIMES=0,VOLMIN=0,VOLMAX=4,NAME=JET ONLY RUN,SCORE=1,MODEL=B738"), Stage,
        Line(5, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=1,NAME=SMALL AIRCRAFT"), Stage,
        Line(6, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=3,VOLMAX=4,NAME=LARGE AIRCRAFT"), Stage,
        Line(7, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=STRIKE PACKAGE"), CombatTarget,
        "STAGE=1,START=$KSEA,DEST=RANGE,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
        Line(8, "KSEA,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=BROKEN CONTRACT"), Stage,
        Line(9, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=WITHOUT A STAGE"),
        Line(13, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ROTORS NEEDED"), Stage, "REQUIREMENT=HELICOPTER",
    });
    Flown(2, 1);
    win::ScriptRand({50});   // contract 3's draw: 40 is below it

    // The result is 1 with one contract offered. In the tests below it is 0 when a file was read
    // but offers nothing, and -1 when there is no file.
    EXPECT_EQ(BuildMissionArray("KSEA", 2), 1);
    const std::pair<int, const char*> cases[] = {
        {1, ""},
        {2, "Already done 1 times"},
        {3, "Not Available This Day"},
        {4, "Incorrect A/C model"},
        {5, "Need Smaller A/C"},
        {6, "Need Larger A/C"},
        {7, "Need combat-capable A/C"},
        {8, "<absent>"},
        {9, "[UNKNOWN]"},
        {13, "Requires Helicopter"},
    };
    for (const auto& [n, reason] : cases) EXPECT_EQ(Reason(n), reason) << "contract " << n;
    EXPECT_TRUE(MissionLogged("MISSION: Number 8 not offered due to error"));
    // The program log names the file and the line too.
    EXPECT_EQ(CountLogged("MISSION: contract 8 not offered: its line cannot be read, "
                          "'C:\\FSX\\Skyhollow\\Contracts\\KSEA\\KSEA.asl' line 16"), 1);
    EXPECT_EQ(Numbers(OfferedList), (std::vector<int>{1}));
    // Least flown first: contract 2 (once) goes behind the others.
    EXPECT_EQ(Numbers(RejectedList), (std::vector<int>{3, 4, 5, 6, 7, 9, 13, 2}));
    EXPECT_EQ(DeparturePages.OfferedMissionCount, 1);

    // Declining the contract shown takes it out of both lists at once.
    DeclineMission(1);
    // The declined contract leaves the array as well, so its reason can no longer be looked up.
    EXPECT_EQ(FindMissionEntry(1), -1);
    EXPECT_EQ(OfferedList.Count, 0);
    EXPECT_EQ(IsDeclined(1), 1);
    EXPECT_EQ(IsDeclined(2), 0);
}

TEST_F(OffersTest, CombatAircraftAndContractsOfferedAnywhere) {
    // A survey contract is flown by a combat-capable aircraft; a plain one is not.
    WriteContracts("KSEA", {
        Line(10, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=COAST SURVEY"),
        "TARGET=COAST,LAT=47.5,LONG=-122.3,METERS=500,MINAGL=0,MAXAGL=0,ACTION=R",
        "STAGE=1,START=$KSEA,DEST=COAST,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
        Line(11, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=PLAIN DELIVERY"),
        "TARGET=DOCK,LAT=47.5,LONG=-122.3,METERS=500,MINAGL=0,MAXAGL=0,ACTION=U",
        "STAGE=1,START=$KSEA,DEST=DOCK,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
    });
    AcConfig.Combat = 1;
    // Both contracts have a target of the same shape, so the action letter decides: R suits a
    // combat-capable aircraft and U does not.
    EXPECT_EQ(BuildMissionArray("KSEA", 2), 1);
    EXPECT_EQ(Reason(10), "");
    EXPECT_EQ(Reason(11), "Need Non-combat A/C");

    // An airport without a file of its own reads Default.asl; "*" is never this airport.
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Default.asl",
              Join({Line(12, "*,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ANYWHERE AT ALL"), Stage}));
    AcConfig.Combat = 0;
    // The result is 0 and not -1, because Default.asl was found and read.
    EXPECT_EQ(BuildMissionArray("KBFI", 2), 0);
    EXPECT_EQ(Reason(12), "At Wrong Airport");
}

// A contract is read from the file it was found in, whatever airport it
// names, and the briefing after the scan reads that file too.
TEST_F(OffersTest, ContractsAreReadFromTheScannedFile) {
    AddAirport("KBFI", 47.53, -122.30, "APX47110.bgl");
    WriteContracts("KSEA", {
        Line(1, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=HOME CONTRACT"), "TEXT=Home text.", Stage,
        Line(2, "KBFI,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=FIELD CONTRACT"), Stage,
        Line(3, "*,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ANYWHERE CONTRACT"), Stage,
    });
    // Default.asl has a contract 1 too, with another text, so a briefing read from the wrong file
    // would show.
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Default.asl",
              Join({Line(1, "*,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=DEFAULT ONE"), "TEXT=Default text.", Stage}));
    EXPECT_EQ(BuildMissionArray("KSEA", 2), 1);
    EXPECT_EQ(Reason(2), "At Wrong Airport");
    // Being in KSEA's own file does not help a contract offered at "*": the airport named must be
    // the one scanned.
    EXPECT_EQ(Reason(3), "At Wrong Airport");
    MissionBriefing(1);
    // The text is stored with a line break after it.
    EXPECT_STREQ(ContractState.MissionText, "Home text.\n");
    EXPECT_EQ(Pages.PageId, 50);
}

TEST_F(OffersTest, NoContractFileKeepsTheListsAndEmptiesTheArray) {
    OfferedList.Count = 2;
    MissionArray.Count = 3;
    MissionOffers.OfferedTop = 5;
    // Neither KBFI.asl nor Default.asl exists here. The array and the scroll position are reset
    // all the same, while the count of the offered list stays at 2.
    EXPECT_EQ(BuildMissionArray("KBFI", 2), -1);
    EXPECT_EQ(MissionArray.Count, 0);
    EXPECT_EQ(OfferedList.Count, 2);
    EXPECT_EQ(MissionOffers.OfferedTop, 0);
    EXPECT_EQ(FindMission("KBFI", 2), -1);
    EXPECT_EQ(CountMissions(), 0);   // nothing found is no contract, not contract 1
}

TEST_F(OffersTest, FindMissionPrefersTheLeastFlownAndNeverTheZeroOdds) {
    WriteContracts("KSEA", {
        Line(1, "KSEA,PRIORITY=100,TIMES=9,VOLMIN=0,VOLMAX=4,NAME=FLOWN THREE TIMES"), Stage,
        Line(2, "KSEA,PRIORITY=100,TIMES=9,VOLMIN=0,VOLMAX=4,NAME=FLOWN ONCE ONLY"), Stage,
        Line(3, "KSEA,PRIORITY=0,TIMES=9,VOLMIN=0,VOLMAX=4,NAME=NEVER EVER CHOSEN"), Stage,
        Line(4, "KSEA,PRIORITY=100,TIMES=9,VOLMIN=0,VOLMAX=4,NAME=WRONG MODEL,SCORE=1,MODEL=B738"), Stage,
    });
    Flown(1, 3);
    Flown(2, 1);
    // Contract 3 has no flights and would win as the least flown, but PRIORITY=0 rules it out.
    // That leaves contract 2 with one flight against contract 1 with three.
    EXPECT_EQ(FindMission("KSEA", 2), 2);
    // Zero odds keep contract 3 from being chosen, not from being listed. The list is in file
    // order here, not sorted by flights.
    EXPECT_EQ(Numbers(OfferedList), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(MissionLogged("MISSION: Number 4 not offered because you weren't in airplane model 'B738'"));
    // Contracts 1 and 2 count; 3 can never be chosen and 4 needs another model.
    EXPECT_EQ(CountMissions(), 2);

    // Contract 1 alone is found and counted: any number above 0 is one.
    DeclineMission(2);
    DeclineMission(3);
    DeclineMission(4);
    EXPECT_EQ(CountMissions(), 1);
}

TEST_F(OffersTest, NearbyAnnouncementBriefsContractOneAndKeepsTheRunningMission) {
    WriteContracts("KSEA", {
        Line(1, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=NEARBY STRIKE"), "TEXT=Hit the range.",
        CombatTarget, "STAGE=1,START=$KSEA,DEST=RANGE,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
        Line(2, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=PLAIN DELIVERY"), Stage,
    });
    // With combat ability set, contract 1 is the candidate. Contract 2 is not found even when
    // contract 1 is declined.
    AcConfig.Combat = 1;
    Monitor.AircraftLatitude = 47.45;
    Monitor.AircraftLongitude = -122.3;
    // The running mission.
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 77;
    scpy(ContractStage.Dest, sizeof ContractStage.Dest, "HARBOR");
    scpy(ContractState.MissionText, sizeof ContractState.MissionText, "Running mission text\n");
    MissionObjects.Count = 1;
    scpy(MissionObjects.Entries[0].Name, sizeof MissionObjects.Entries[0].Name, "TRUCK1");
    // An interval of 0 lets the first scan begin at once. Page 51 is set so that a change to the
    // briefing page, 50, can be seen.
    MissionOffers.CheckInterval = 0;
    Pages.PageId = 51;

    // Declined already: the scan finds nothing and the mission's records are as they were.
    DeclinedList.Numbers[DeclinedList.Count++] = 1;
    // CheckForMissions does its work in small steps, and 18 calls are enough to get one airport
    // checked.
    for (int i = 0; i < 18; ++i) CheckForMissions();
    EXPECT_EQ(MissionOffers.NearbyNext, 1);
    EXPECT_EQ(Pages.PageId, 51);
    EXPECT_STREQ(ContractStage.Dest, "HARBOR");
    EXPECT_EQ(MissionObjects.Count, 1);
    EXPECT_STREQ(ContractState.MissionText, "Running mission text\n");
    // Every airport checked: the list is emptied and a new interval drawn.
    MissionOffers.CheckInterval = 100000;
    // The long interval holds back a new scan but not the one under way, so these calls still
    // finish the airport list.
    for (int i = 0; i < 18; ++i) CheckForMissions();
    EXPECT_EQ(MissionOffers.NearbyCount, 0);
    EXPECT_GE(MissionOffers.CheckInterval, 3240);
    // The new interval is 3240 plus a draw from 0 to 6999, so 10239 is the highest value.
    EXPECT_LT(MissionOffers.CheckInterval, 3240 + 7000);

    DeclinedList.Count = 0;
    MissionOffers.CheckInterval = 0;
    // The interval and its counter are both cleared, otherwise the value just drawn would delay
    // the next scan.
    MissionOffers.IntervalCounter = 0;
    for (int i = 0; i < 18; ++i) CheckForMissions();
    EXPECT_EQ(Pages.PageId, 50);
    EXPECT_EQ(DeparturePages.CheckMission, 1);
    EXPECT_STREQ(ContractState.MissionText, "Hit the range.\n");
    // While the briefing is on show, MissionText belongs to the new contract and the running
    // mission's text waits in SavedMissionText. The mission number stays 77, since nothing has
    // been accepted yet.
    EXPECT_STREQ(MissionOffers.SavedMissionText, "Running mission text\n");
    EXPECT_EQ(MissionRun.MissionNumber, 77);
    // The search ends with the first contract found, so the airport list is emptied and a new
    // interval drawn.
    EXPECT_EQ(MissionOffers.NearbyCount, 0);
    EXPECT_GE(MissionOffers.CheckInterval, 3240);

    // Declined: the running mission's records come back.
    DeclineMission(1);
    EXPECT_STREQ(ContractStage.Dest, "HARBOR");
    EXPECT_EQ(MissionObjects.Count, 1);
    EXPECT_STREQ(MissionObjects.Entries[0].Name, "TRUCK1");
}

TEST_F(OffersTest, MissionAcceptReadsSetsUpOrRefuses) {
    WriteContracts("KSEA", {
        Line(5, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=HARBOR SUPPLY RUN"),
        "TARGET=HARBOR,LAT=47.60,LONG=-122.34,METERS=500,MINAGL=0,MAXAGL=0,ACTION=U",
        "STAGE=1,START=$KSEA,DEST=HARBOR,END=$KSEA,TYPE=2,PAX=0,CARGO=1200,TIME=0,SPECIAL=0",
        Line(6, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ROTORS NEEDED"), Stage, "REQUIREMENT=HELICOPTER",
    });
    MissionRun.MissionActive = 1;
    MissionRun.MissionNumber = 6;
    // A refusal gives 10 and leaves its reason in DelayedReply; an accepted mission gives 50.
    EXPECT_EQ(MissionAccept(), 10);
    EXPECT_STREQ(DelayedReply.line1, "MISSION 6 REQUIRMENTS NOT MET");
    EXPECT_STREQ(DelayedReply.line2, "SEE LOG FOR DETAILS");
    EXPECT_EQ(MissionRun.MissionState, MissionNone);

    MissionRun.MissionNumber = 5;
    EXPECT_EQ(MissionAccept(), 50);
    EXPECT_EQ(MissionRun.MissionState, MissionStarted);
    // The target comes from HARBOR, the DEST of the stage, so accepting has read the contract's
    // target and not just its opening line.
    EXPECT_NEAR(MissionRun.TargetLat, 47.60, 1e-9);

    // A contract file that cannot be opened is a syntax error to the pilot.
    scpy(Contract.Offered, sizeof Contract.Offered, "KBFI");
    // Contract.Offered names the file to open, and no file exists for KBFI in this test.
    MissionRun.MissionNumber = 9;
    EXPECT_EQ(MissionAccept(), 10);
    EXPECT_STREQ(DelayedReply.line1, "MISSION 9 SYNTAX ERROR");
}

TEST_F(OffersTest, CurrentContractStageCountsDeliveredStages) {
    WriteContracts("KSEA", {
        Line(20, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=TWO STAGE RUN"),
        "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=10,CARGO=500,TIME=0,SPECIAL=0",
        "STAGE=2,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=800,TIME=0,SPECIAL=0",
        Line(21, "KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=NO STAGE AT ALL"),
    });
    EXPECT_EQ(CurrentContractStage(20), 1);
    Flown(20, 1, 1, 6, 300);
    // The load is short as well, 300 of 500, so the stage stays open.
    EXPECT_EQ(CurrentContractStage(20), 1);   // 6 of 10 passengers
    Flown(20, 1, 1, 4, 200);
    // Flights of the same stage are added together: 6 + 4 passengers and 300 + 200 of cargo
    // complete stage 1.
    EXPECT_EQ(CurrentContractStage(20), 2);
    Flown(20, 1, 2, 0, 800);
    // The value 100 means that no stage is left to fly. Contract 21, which has no stages, gives it
    // from the start.
    EXPECT_EQ(CurrentContractStage(20), 100);
    EXPECT_EQ(CurrentContractStage(21), 100);
}

TEST_F(OffersTest, CampaignFileRoundTripAndEntries) {
    EXPECT_EQ(LoadCampaign("SPRING"), -1);
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Common\\SPRING.cpn",
              "; destroyed so far\n\n5,Bridge,1\n5,A_NAME_OF_TWENTY_CHARS,1\n6,Depot,0\n");
    ASSERT_EQ(LoadCampaign("SPRING"), 1);
    // The comment and the blank line make no entries.
    ASSERT_EQ(CampaignList.Count, 3);
    EXPECT_STREQ(CampaignList.Entries[1].Name, "A_NAME_OF_TWENTY");   // cut to 16
    // The answer is the position in the list, and an entry with flag 0 is found too.
    EXPECT_EQ(IsInCampaign("Depot"), 2);
    EXPECT_EQ(IsInCampaign("bridge"), -1);                          // case kept

    MissionObjects.Count = 3;
    scpy(MissionObjects.Entries[0].Name, sizeof MissionObjects.Entries[0].Name, "Bridge");
    scpy(MissionObjects.Entries[1].Name, sizeof MissionObjects.Entries[1].Name, "Depot");
    scpy(MissionObjects.Entries[2].Name, sizeof MissionObjects.Entries[2].Name, "TANK");
    MarkCampaignDestroyed();
    EXPECT_EQ(MissionObjects.Entries[0].Destroyed, 1);
    EXPECT_EQ(MissionObjects.Entries[1].Destroyed, 0);   // flag 0

    // An object destroyed twice is added once.
    MissionRun.MissionNumber = 7;
    // The argument is an index into the mission objects: 2 is TANK, and 99 lies beyond the three
    // objects and is ignored.
    CampaignAdd(2);
    CampaignAdd(2);
    CampaignAdd(99);
    ASSERT_EQ(CampaignList.Count, 4);
    EXPECT_EQ(CampaignList.Entries[3].Mission, 7);
    EXPECT_EQ(CampaignList.Entries[3].Flag, 1);

    ASSERT_EQ(WriteCampaign("SPRING"), 1);
    // Writing back drops the comment and the blank line, keeps the shortened name and puts the new
    // entry last.
    EXPECT_EQ(ReadHost(Host("C:\\FSX\\Skyhollow\\Contracts\\Common\\SPRING.cpn")),
              "5,Bridge,1\n5,A_NAME_OF_TWENTY,1\n6,Depot,0\n7,TANK,1\n");
    EXPECT_EQ(LoadCampaign("..\\SPRING"), -1);

    // A file longer than the list is cut at its 512th entry.
    std::string big;
    for (int i = 0; i < 520; ++i) big += "1,OBJ" + std::to_string(i) + ",1\n";
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Common\\BIG.cpn", big);
    // Cutting the list is no failure: the first 512 entries are kept, the last 8 are dropped and
    // the result is still 1.
    ASSERT_EQ(LoadCampaign("BIG"), 1);
    EXPECT_EQ(CampaignList.Count, CampaignListMax);
    EXPECT_STREQ(CampaignList.Entries[CampaignListMax - 1].Name, "OBJ511");
}
