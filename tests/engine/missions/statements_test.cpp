// The statement processors: codes and mission-log lines of their errors,
// what they store, table limits, requirements and the stage place check.
#include "mission_env.h"

#include <cstring>
#include <functional>

#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/missions/statements.h"
#include "engine/state/flightrecord.h"
#include "engine/state/worldinputs.h"
#include "engine/state/airline.h"
#include "engine/state/simlink.h"

using missiontest::MissionEnv;

namespace {

enum Kind { CONTRACT, STAGE, TARGET, POINT, ROUTE, OBJECT, EFFECT, MESSAGE, SIMOBJ };

// Loads one line into the shared Reader, consumes its leading keyword and calls the processor,
// which goes on from the Reader's position. The keyword itself is not compared with the kind, so
// the caller must pass a matching pair.
int RunStatement(Kind k, const std::string& line) {
    // Contract and stage statements have the number after their keyword read here; the other kinds
    // leave their value in the Reader for the processor.
    const bool numbered = k == CONTRACT || k == STAGE;
    SetLine(line.c_str());
    ReadToken(RT_UPPER);
    if (numbered) {
        // Steps over the separator where the keyword ended, but stays put on the terminator, so a
        // line that is only a keyword is not read past its end.
        if (Reader.Line[Reader.Position]) ++Reader.Position;
        ReadToken(0);
    }
    switch (k) {
    // The contract number comes from the line, so CONTRACT=0 reaches the processor as 0 and is
    // refused with -99. Text that is not a number would also become 0.
    case CONTRACT: return ProcessContractStmt(std::atoi(Reader.Token));
    // The stage number read from the line is not passed on. Contract 12 and stage 3 are fixed for
    // this and the following kinds, which is why their expected log lines name 12 or 12-3.
    case STAGE: return ProcessStageStmt(12, 3);
    case TARGET: return ProcessTargetStmt(12);
    case POINT: return ProcessPointStmt(12, 3);
    case ROUTE: return ProcessRouteStmt(12, 3);
    case OBJECT: return ProcessObjectStmt(12, 3);
    case EFFECT: return ProcessEffectStmt(12, 3);
    case MESSAGE: return ProcessMessageStmt(12, 3);
    case SIMOBJ: return ProcessSimObjectStmt("", 12, 3);
    }
    return 0;
}

// One entry more than the 64 a route accepts. Repeating P1 is allowed, as the full route of 64 in
// a later test shows, so the count is the only thing wrong with the line.
std::string Route65() {
    std::string line = "ROUTE=LONG,POINTS=";
    for (int i = 0; i < 65; ++i) line += i ? ",P1" : "P1";
    return line;
}

// The first six parameters of a valid contract, ending in a comma so that a row can append NAME as
// the 7th, SCORE as the 8th and MODEL as the 9th. Parameters are checked by position, so a row
// must keep that order.
const char* const Contract12 = "CONTRACT=12,OFFERED=KSEA,PRIORITY=50,TIMES=2,VOLMIN=1,VOLMAX=3,";

} // namespace

// Runs every kind of statement through one table. Processing stops at the first bad parameter, so
// each row is valid up to the point under test. Where a limit matters, values on both sides of it
// appear: a contract name of 7 characters fails and one of 8 passes, a score of 16 fails and 15
// passes.
TEST_F(MissionEnv, StatementErrorsGiveTheirCodesAndMissionLogLines) {
    struct Case {
        Kind kind;
        std::string line;
        // Codes belong to their processor and are not unique even there: POINT returns -2 both for
        // a name that is too long and for a misplaced ALTITUDE. The log line is what tells such
        // cases apart.
        int code;
        std::string logged;   // "": nothing logged
    };
    const std::string c12 = Contract12;
    const Case cases[] = {
        {CONTRACT, c12 + "NAME=ABCDEFG", -10,
         "Contract ID 12 - Syntax error: 'Name' must be at least 8 characters in Contract statement"},
        {CONTRACT, c12 + "NAME=ABCDEFGH", 1, ""},
        {CONTRACT, c12 + "NAME=ABCDEFGH,SCORE=16", -12,
         "Contract ID 12 - Syntax error: 'Score' must be a value between 0 and 15"},
        {CONTRACT, c12 + "NAME=ABCDEFGH,SCORE=15,MODEL=B738", 1, ""},
        {CONTRACT, c12 + "NAME=ABCDEFGH,SCORE=15,WEIGHT=3", -13,
         "Contract ID 12 - Syntax error: 'Model' is not the 9th parameter in Contract statement"},
        {CONTRACT, "CONTRACT=0,OFFERED=KSEA", -99, "Contract ID 0 - Syntax error: Invalid Contract Number"},
        {CONTRACT, "CONTRACT=12,PRIORITY=1", -1,
         "Contract ID 12 - Syntax error: 'Offered' is not the 2nd parameter in Contract statement"},
        {CONTRACT, "CONTRACT=12,OFFERED=KXYZ", -2,
         "Contract ID 12 - Syntax error: 'KXYZ' is not a valid ICAO in Contract statement"},
        {CONTRACT, "CONTRACT=12,OFFERED=*,PRIORITY=1,TIMES=1,VOLMIN=5", -6,
         "Contract ID 12 - Syntax error: 'VolMin' must be between 0 and 4"},
        {STAGE, "STAGE=3,START=$KSEA,DEST=TGT1,END=$KSEA", -4,
         "Contract ID 12-3 - Syntax error: 'TGT1' is not a defined target for DEST"},
        {STAGE, "STAGE=3,START=$KXYZ", -2, "Contract ID 12-3 - Syntax error: '$KXYZ' is not a valid ICAO in Stage statement"},
        {STAGE, "STAGE=3,START=$ABC,DEST=$KSEA,END=$KSEA,TYPE=2,PAX=1,CARGO=2,TIME=3,SPECIAL=8", -13,
         "Contract ID 12-3 - Syntax error: 'Special' must be between 0 and 7"},
        {STAGE, "STAGE=3,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=2,PAX=1,CARGO=2,SPECIAL=0", -11,
         "Contract ID 12-3 - Syntax error: 'Time' is not the 8th parameter in Stage statement"},
        {TARGET, "TARGET=T9,LAT=1,LONG=2,METERS=3,MAXAGL=0", -4,
         "Contract ID 12 - Syntax error: 'MinAGL' is not the 5th parameter in Target statement"},
        {TARGET, "TARGET=T9,LAT=1,LONG=2,METERS=3,MINAGL=0,MAXAGL=0,ACTION=X", -7,
         "Contract ID 12 - Syntax error: 'Action' Must be U, L, A, D, or R in Target statement"},
        {POINT, "POINT=ALPHABETALPHABETA,LAT=1,LONG=2", -2,
         "Contract ID 12-3 - Point name 'ALPHABETALPHABETA' longer than max allowed"},
        {POINT, "POINT=P1,LAT=1,LONG=2", -3, "Contract ID 12-3 - Point name 'P1' duplicated"},
        {POINT, "POINT=P2,LAT=1,LONG=2,HEADING=4", -2,
         "Contract ID 12-3 - Syntax error: 'Altitude' is not the 4th parameter in Point statement"},
        {OBJECT, "OBJECT=O1,TITLE=Truck,TYPE=GROUND,POINT=Alpha,ODDS=1,ROLE=1", -6,
         "Contract ID 12-3 - Syntax error: Point 'ALPHA' is not defined"},
        {OBJECT, "OBJECT=TRK1,TITLE=Truck,TYPE=TANK,POINT=P1", -3,
         "Contract ID 12-3 - Syntax error: 'Type' is not valid in Object statement"},
        {OBJECT, "OBJECT=O2,TITLE=Truck,TYPE=GROUND,POINT=P1,ODDS=101,ROLE=1", -8,
         "Contract ID 12-3 - Syntax error: 'Odds' lower than zero or greater than 100"},
        {OBJECT, "OBJECT=O3,TITLE=Truck,TYPE=GROUND,POINT=P1,ODDS=10,ROLE=1,ROUTE=NOPE", -11,
         "Contract ID 12-3 - Syntax error: Route 'NOPE' is not defined"},
        {OBJECT, "OBJECT=O5,TITLE=Box,TYPE=DROP,TIMES=0,MANUAL=0,ZONE=3", -4,
         "Contract ID 12-3 - Syntax error: 'Times' must be 1 or more in Object DROP statement"},
        {OBJECT, "OBJECT=O4,TITLE=Box,TYPE=DROP,TIMES=2,ZONE=3", -5,
         "Contract ID 12-3 - Syntax error: 'Manual' is not the 5th parameter in Object DROP statement"},
        {ROUTE, Route65(), -5, "Contract ID 12-3 - Route 'LONG' Point 'P1': Too Many Points (max is 64)"},
        {ROUTE, "ROUTE=R2,POINTS=P1,P9", -6, "Contract ID 12-3 - Route 'R2' entry 'P9' not a named point "},
        {ROUTE, "ROUTE=R3,POINTS=[" + std::string(63, 'X') + "]", -7,
         "Contract ID 12-3 - Route 'R3' Action '[" + std::string(63, 'X') + "]' is longer than 63 characters"},
        {EFFECT, "EFFECT=E1,TITLE=Smoke,POINT=P1,ACTIVE=2,DURATION=3", -9,
         "Contract ID 12-3 - Syntax error: 'Active' is not 0 or 1"},
        {MESSAGE, "MESSAGE=M2,TEXT=" + std::string(64, 'x'), -4,
         "Contract ID 12-3 - Syntax error: Message text longer than 63 characters"},
        {SIMOBJ, "SIMOBJECT=Jeep,TYPE=GROUND,CLASS=TANK", -6,
         "Contract ID 12-3 - Syntax error: 'Class' is not valid in SimObject statement"},
    };
    for (const Case& c : cases) {
        ResetContractState();
        // P1 is the one defined point for each row, written straight into the table after the
        // reset so that nothing done by the reset can undo it. The duplicate-point row depends on
        // it, and so do the route, object and effect rows that name P1.
        MissionPoints.Count = 1;
        scpy(MissionPoints.Entries[0].Name, sizeof MissionPoints.Entries[0].Name, "P1");
        // Cleared last, just before the statement runs, so that the comparison below sees only the
        // lines of this row.
        ClearMissionLog();
        EXPECT_EQ(RunStatement(c.kind, c.line), c.code) << c.line;
        const std::vector<std::string> want =
            c.logged.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.logged};
        // The whole log is compared, not searched: an additional line fails the row, and a row
        // with an empty text demands that nothing was logged.
        EXPECT_EQ(MissionLines(), want) << c.line;
    }
}

// Covers what is left in the shared records after both refused and accepted statements. The
// statements build on each other, since the stage names the target defined just before it.
TEST_F(MissionEnv, ContractAndStageStoreTheirValues) {
    // A refused statement is not rolled back. The score of 16 is rejected and Score reads 0, but
    // the parameters before it, such as the name and the priority of 50, are already stored. The
    // name is stored in upper case.
    ASSERT_EQ(RunStatement(CONTRACT, std::string(Contract12) + "NAME=Harbour Tour,SCORE=16"), -12);
    EXPECT_EQ(Contract.Score, 0);
    EXPECT_STREQ(Contract.Name, "HARBOUR TOUR");
    EXPECT_EQ(Contract.Priority, 50);
    // SCORE and MODEL may be left out, and then read as 0 and an empty string.
    ASSERT_EQ(RunStatement(CONTRACT, std::string(Contract12) + "NAME=Harbour Tour"), 1);
    EXPECT_EQ(Contract.Score, 0);
    EXPECT_STREQ(Contract.Model, "");
    // MISSION reaches the same processor because the helper does not look at the keyword. The
    // volumes sit on the ends of the 0 to 4 range, and the offered airport * is stored as it
    // stands.
    ASSERT_EQ(RunStatement(CONTRACT, "MISSION=12,OFFERED=*,PRIORITY=1,TIMES=1,VOLMIN=0,VOLMAX=4,NAME=ANY AIRPORT"), 1);
    EXPECT_STREQ(Contract.Offered, "*");

    // The target has to be defined before the stage below, because a DEST that names no target is
    // refused with -4. Its action is cut to three letters, so ATTACK is stored as ATT, and is also
    // remembered in ContractState.
    ASSERT_EQ(RunStatement(TARGET, "TARGET=TGT1,LAT=47.5,LONG=-122.25,METERS=800,MINAGL=10,MAXAGL=900,ACTION=ATTACK"), 1);
    EXPECT_STREQ(MissionTargets.Entries[0].Action, "ATT");
    EXPECT_STREQ(ContractState.LastTargetAction, "ATT");
    // START=$ABC is accepted although $KXYZ is refused as an invalid ICAO in the error table.
    // SPECIAL=7 is the top of its range.
    ASSERT_EQ(RunStatement(STAGE, "STAGE=3,START=$ABC,DEST=TGT1,END=$KSEA,TYPE=3,PAX=12,CARGO=800,TIME=5,SPECIAL=7"), 1);
    EXPECT_STREQ(ContractStage.Start, "$ABC");
    EXPECT_STREQ(ContractStage.Dest, "TGT1");
    EXPECT_EQ(ContractStage.Pax, 12);
    EXPECT_EQ(ContractStage.Special, 7);

    // A 65th target is dropped without a word.
    for (int i = 1; i < 70; ++i) RunStatement(TARGET, "TARGET=T" + std::to_string(i) + ",LAT=1,LONG=1,METERS=1,MINAGL=0,MAXAGL=0,ACTION=U");
    // TGT1 and the 69 statements of the loop make 70 offers, and the count stops at the limit. The
    // loop ignores the return codes, so only the table size is checked here.
    EXPECT_EQ(MissionTargets.Count, MissionTargetMax);
}

// The statements run in dependency order: points first, then the route through them, then the
// object and the effect that name a point. Entry indexes follow the order of the statements, so
// inserting one moves the indexes checked after it.
TEST_F(MissionEnv, WorldStatementsStoreTheirValues) {
    ASSERT_EQ(RunStatement(POINT, "POINT=P1,LAT=47.5,LONG=-122.3"), 1);
    // A point that gives only its position gets altitude 0, heading 0 and speed 20.
    EXPECT_EQ(MissionPoints.Entries[0].Altitude, 0);
    EXPECT_EQ(MissionPoints.Entries[0].Heading, 0);
    EXPECT_EQ(MissionPoints.Entries[0].Speed, 20);
    ASSERT_EQ(RunStatement(POINT, "POINT=Alpha,LAT=1,LONG=2,ALTITUDE=1500,HEADING=90,SPEED=35"), 1);
    EXPECT_STREQ(MissionPoints.Entries[1].Name, "Alpha");
    EXPECT_EQ(MissionPoints.Entries[1].Speed, 35);
    ASSERT_EQ(RunStatement(POINT, "POINT=P2,LAT=47.6,LONG=-122.4,ALTITUDE=2000"), 1);
    ASSERT_EQ(RunStatement(POINT, "POINT=HIGH,LAT=1,LONG=2,ALTITUDE=70000,HEADING=-99999"), 1);
    EXPECT_EQ(MissionPoints.Entries[3].Altitude, 32767);   // held to the field, not wrapped
    EXPECT_EQ(MissionPoints.Entries[3].Heading, -32768);

    ASSERT_EQ(RunStatement(ROUTE, "ROUTE=R1,POINTS=P1,[WAIT;30],P2"), 1);
    // Commas separate the entries of POINTS, so an action inside a route writes its own parameters
    // with semicolons. They are stored as commas, turning [WAIT;30] into [WAIT,30], the form that
    // ParseRouteAction reads.
    EXPECT_STREQ(MissionRoutes.Entries[0].Entries[1], "[WAIT,30]");
    std::string line64 = "ROUTE=FULL,POINTS=";
    for (int i = 0; i < 64; ++i) line64 += i ? ",P1" : "P1";
    ASSERT_EQ(RunStatement(ROUTE, line64), 1);
    // Exactly 64 entries still fit; the error table shows the 65th being refused.
    EXPECT_EQ(MissionRoutes.Entries[1].EntryCount, 64);

    ASSERT_EQ(RunStatement(OBJECT, "OBJECT=Truck2,TITLE=Fuel Truck,TYPE=GROUND,POINT=P2,ODDS=50,ROLE=21,ROUTE=R1"), 1);
    const MissionObject& o = MissionObjects.Entries[0];
    // The object statement has no altitude of its own; the 2000 comes from its point P2.
    EXPECT_EQ(o.Altitude, 2000);
    EXPECT_STREQ(o.Route, "R1");
    // Processing the statement only fills the table entry; no spawn request is recorded in it yet.
    EXPECT_EQ(o.SpawnRequestId, 0);
    // A DROP object has no point and takes other parameters. With TIMES=1 the MANUAL=1 is stored
    // as 0, while the next DROP, with TIMES=3, keeps its 1. A missing DELAY becomes 18.
    ASSERT_EQ(RunStatement(OBJECT, "OBJECT=BOX,TITLE=Crate,TYPE=DROP,TIMES=1,MANUAL=1,ZONE=300"), 1);
    EXPECT_EQ(MissionObjects.Entries[1].Manual, 0);
    EXPECT_EQ(MissionObjects.Entries[1].Delay, 18);
    EXPECT_STREQ(MissionObjects.Entries[1].Point, "");
    // ZONE is kept in the reader's shared DefaultZone, so a later DROP replaces it: 300 here, 800
    // after BOX2.
    EXPECT_EQ(ContractReader.DefaultZone, 300);
    ASSERT_EQ(RunStatement(OBJECT, "OBJECT=BOX2,TITLE=Crate,TYPE=DROP,TIMES=3,MANUAL=1,ZONE=800,DELAY=40"), 1);
    EXPECT_EQ(MissionObjects.Entries[2].Manual, 1);
    EXPECT_EQ(MissionObjects.Entries[2].Delay, 40);
    EXPECT_EQ(ContractReader.DefaultZone, 800);

    ASSERT_EQ(RunStatement(EFFECT, "EFFECT=Smoke1,TITLE=fx_smoke_w,POINT=P2,ACTIVE=0,DURATION=60"), 1);
    // Dormant is the opposite of ACTIVE, so ACTIVE=0 is stored as 1.
    EXPECT_EQ(MissionEffects.Entries[0].Dormant, 1);
    EXPECT_STREQ(MissionEffects.Entries[0].Title, "fx_smoke_w");
    // As with the object, the altitude is that of point P2.
    EXPECT_EQ(MissionEffects.Entries[0].Altitude, 2000);

    ASSERT_EQ(RunStatement(MESSAGE, "MESSAGE=M1,TEXT=Hello, world"), 1);
    // The text runs to the end of the line, so the comma in it does not end the parameter.
    EXPECT_STREQ(MissionMessages.Entries[0].Text, "Hello, world");
    // The result is an index into the table, so 0 means the first message was found.
    EXPECT_EQ(FindMessage("M1"), 0);
}

// Full effect and message tables refuse further statements.
TEST_F(MissionEnv, FullTablesRefuseFurtherStatements) {
    // The effect below takes its place from a named point, so P1 is defined first; that leaves the
    // full table as the reason for the refusal.
    ASSERT_EQ(RunStatement(POINT, "POINT=P1,LAT=1,LONG=2"), 1);
    // Raising the count is enough to make a table look full. The entries behind it are not filled
    // in, so the statements used here must be refused without needing them.
    MissionEffects.Count = MissionEffectMax;
    ClearMissionLog();
    EXPECT_EQ(RunStatement(EFFECT, "EFFECT=E9,TITLE=fx,POINT=P1,ACTIVE=1,DURATION=3"), -11);
    EXPECT_EQ(MissionEffects.Count, MissionEffectMax);
    MissionMessages.Count = MissionMessageMax;
    EXPECT_EQ(RunStatement(MESSAGE, "MESSAGE=M9,TEXT=hi"), -5);
    MissionPoints.Count = MissionPointMax;
    EXPECT_EQ(RunStatement(POINT, "POINT=PX,LAT=1,LONG=2"), -1);
    MissionRoutes.Count = MissionRouteMax;
    EXPECT_EQ(RunStatement(ROUTE, "ROUTE=RX,POINTS=P1"), -1);
    MissionObjects.Count = MissionObjectMax;
    // The line breaks off after TYPE=DROP, yet the result is -1 and not a parameter error: objects
    // test the table limit before the remaining parameters. Effects and messages report theirs
    // with later codes, -11 and -5.
    EXPECT_EQ(RunStatement(OBJECT, "OBJECT=OX,TITLE=T,TYPE=DROP"), -1);
    SimObjects.Count = SimObjectMax;
    EXPECT_EQ(RunStatement(SIMOBJ, "SIMOBJECT=X,TYPE=AIR"), -1);
    EXPECT_EQ(MissionLines(), (std::vector<std::string>{
                                  "Contract ID 12-3 - Too many Effect statements",
                                  "Contract ID 12-3 - Too many Message statements",
                                  "Contract ID 12-3 - Too many Point statements",
                                  "Contract ID 12-3 - Too many Route statements",
                                  "Contract ID 12-3 - Too many Object statements",
                                  "Contract ID 12-3 - Too many SimObject statements",
                              }));
}

// A requirement can turn RequirementsMet from 1 to 0 but not back. The row with HELICOPTER and
// then TACPACK shows it: the second is met, yet the contract stays refused with the reason of the
// first.
TEST_F(MissionEnv, RequirementsOnlyEverClearTheContract) {
    // Whether an airport is stock is judged by the scenery file it came from: EGLL counts as stock
    // here and KBFI does not. STOCK fails on a single custom airport, while NOTSTOCK passes as
    // soon as one of those listed is custom.
    AddAirport("EGLL", 51.47, -0.45, "APX47110.bgl");
    AddAirport("KBFI", 47.53, -122.30, "Custom_KBFI.bgl");
    struct Case {
        std::vector<std::string> lines;
        int met;
        const char* reason;
        std::vector<std::string> logged;
        // Runs after the row's reset and before its statements, for rows that need more than the
        // common state.
        std::function<void()> setUp = nullptr;
    };
    // An unknown airport ends the STOCK check at once, so KBFI after KXYZ is not reported. An
    // unknown option such as FLY logs a syntax error but leaves the contract offered.
    const Case cases[] = {
        {{"REQUIREMENT=STOCK,EGLL,KBFI"}, 0, "Requires Stock Airport",
         {"Contract ID 12-3 - Not Offered because 'KBFI' not a stock airport (is from 'Custom_KBFI.bgl')"}},
        {{"REQUIREMENT=NOTSTOCK,EGLL,KBFI"}, 1, "", {}},
        {{"REQUIREMENT=NOTSTOCK,EGLL,KSEA"}, 0, "Requires Custom Airport",
         {"Contract ID 12-3 - Not Offered because all NOTSTOCK airports were stock"}},
        {{"REQUIREMENT=STOCK,EGLL,KXYZ,KBFI"}, 0, "Requires Stock Airport",
         {"MISSION: [12-3] Invalid ICAO in Requirement=STOCK: 'KXYZ'"}},
        {{"REQUIREMENT=HELICOPTER", "REQUIREMENT=TACPACK"}, 0, "Requires Helicopter",
         {"Contract ID 12-3 - Not Offered, requires helicopter"},
         [] {
             // The module has answered: the weapons add-on is there.
             GetLVar("(L:VRSTP TACPACK PRESENT,number)", nullptr, nullptr, nullptr);
             ModuleLink.Arrived = 1;
             ModuleLink.PollReplies = 1;
             // The first GetLVar call has put the variable at the end of the table, so its slot is
             // found through Count - 1. The value can only be planted after that call, and the
             // next read returns it.
             ModuleLink.Values[LvarTable.ValueSlot[LvarTable.Count - 1]] = 1;
             double v = 0;
             GetLVar("(L:VRSTP TACPACK PRESENT,number)", &v, nullptr, nullptr);
             EXPECT_EQ(v, 1);
         }},
        {{"REQUIREMENT=!HELICOPTER", "REQUIREMENT=KORIV"}, 1, "", {}},
        {{"REQUIREMENT=SOURCE,KBFI,OTHER.BGL"}, 0, "Incorrect Airport BGL",
         {"Contract ID 12-3 - Not Offered, requires 'KBFI' from bgl 'OTHER.BGL' is from 'Custom_KBFI.bgl'"}},
        {{"REQUIREMENT=MISSION,KSEA,44"}, 0, "Requires Pre-requisite Mission",
         {"Contract ID 12-3 - Not Offered because mission 44 has not been logged for Harbour Air "}},
        {{"REQUIREMENT=MISSION,KSEA,45"}, 1, "", {}},
        {{"REQUIREMENT=TOTALHITS,KSEA,5"}, 0, "Requires Pre-requisite Success",
         {"Contract ID 12-3 - Not Offered because mission requires 5 hits but counted only 4"}},
        {{"REQUIREMENT=MISSIONHITS,KSEA,45,3"}, 1, "", {}},
        {{"REQUIREMENT=FLY"}, 1, "", {"Contract ID 12-3 - Syntax error: Invalid option on Requirement statement"}},
    };
    for (const Case& c : cases) {
        ResetContractState();
        ClearMissionLog();
        scpy(Airline.Name, sizeof Airline.Name, "Harbour Air");
        Logbook.Count = 2;
        // Both records are zeroed first, so fields not set below hold nothing from an earlier row.
        std::memset(Logbook.Records, 0, 2 * sizeof(FlightRecord));
        scpy(Logbook.Records[0].SRC, sizeof Logbook.Records[0].SRC, "KSEA");
        Logbook.Records[0].ContractNo = 45;
        Logbook.Records[0].ObjectivePoints = 3;
        // These 3 and the 1 of the other record make the 4 hits that TOTALHITS reports as short of
        // 5. MISSIONHITS for contract 45 sees only this record and is met by exactly 3.
        Logbook.Records[0].TargetsDamaged = 3;
        scpy(Logbook.Records[1].SRC, sizeof Logbook.Records[1].SRC, "KSEA");
        // This flight of mission 44 is in the logbook but has no objective points, and the MISSION
        // requirement still reports it as not logged. Contract 45, with 3 points, satisfies the
        // same requirement.
        Logbook.Records[1].ContractNo = 44;
        Logbook.Records[1].TargetsDamaged = 1;
        // With no helicopter, HELICOPTER fails and !HELICOPTER passes.
        Aircraft.Helicopter = 0;
        if (c.setUp) c.setUp();
        for (const std::string& line : c.lines) {
            Statement(line);
            ProcessRequirementStmt(12, 3);
        }
        // The processor's return value is ignored above; the outcome is read from ContractState
        // after all lines of the row have run.
        EXPECT_EQ(ContractState.RequirementsMet, c.met) << c.lines[0];
        EXPECT_STREQ(ContractState.RejectReason, c.reason) << c.lines[0];
        EXPECT_EQ(MissionLines(), c.logged) << c.lines[0];
    }
    // The result is a logbook index, so 0 is a hit on the first record and -1 means none. Contract
    // number 0 matches nothing.
    EXPECT_EQ(FindMissionFlight("KSEA", 45), 0);
    EXPECT_EQ(FindMissionFlight("KSEA", 0), -1);
    // The logbook is shared state; emptying it keeps these two flights from outliving the test.
    Logbook.Count = 0;
}

TEST_F(MissionEnv, TimedStatementSetsModeAndLimit) {
    Statement("TIMED=MAXMINUTES,90");
    EXPECT_EQ(ProcessTimedStmt(12, 3), 1);
    EXPECT_EQ(ContractState.TimedMode, 2);
    EXPECT_EQ(ContractState.TimedLimit, 90);
    // The option must be written in full: MAX is not taken as short for MAXMINUTES and is refused
    // with -1.
    Statement("TIMED=MAX,90");
    EXPECT_EQ(ProcessTimedStmt(12, 3), -1);
    EXPECT_TRUE(MissionLogged("Contract ID 12-3 - Syntax error: Invalid option on Timed statement"));
}

// Places that name nothing are never reached: the mission waits for the
// pilot to end it instead of jumping ahead.
TEST_F(MissionEnv, StagePlaceReachedNeedsAPlaceThatExists) {
    // Puts the aircraft at KSEA, the stage's start. In the calls below 1 asks for the start, 3 for
    // the destination and 4 for the end.
    SetStandInVar("(A:PLANE LATITUDE,degrees)", 47.449);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", -122.309);
    scpy(ContractStage.Start, sizeof ContractStage.Start, "$KSEA");
    scpy(ContractStage.Dest, sizeof ContractStage.Dest, "GHOST");
    scpy(ContractStage.End, sizeof ContractStage.End, "$KXYZ");
    EXPECT_EQ(StagePlaceReached(1), 1);
    EXPECT_EQ(StagePlaceReached(3), 0);
    EXPECT_TRUE(Logged("MISSION ERROR Stage DEST place 'GHOST' is not a target or object"));
    EXPECT_EQ(StagePlaceReached(4), 0);
    EXPECT_TRUE(Logged("MISSION ERROR Airport ICAO in Stage END invalid: KXYZ"));

    // An object counts where the simulator has it, once it stands still.
    MissionObjects.Count = 1;
    MissionObject& o = MissionObjects.Entries[0];
    // The object takes the name the stage already has as its destination, so the place that led
    // nowhere above can now be resolved.
    scpy(o.Name, sizeof o.Name, "GHOST");
    o.SimObjectId = 77;
    EXPECT_EQ(StagePlaceReached(3), 0);   // not in the object list
    ScgiList.Count = 1;
    ScgiList.Entries[0].ObjectId = 77;
    // A ten-thousandth of a degree north of the aircraft is about 11 m, well inside the 54 m, so
    // the ground speed of 5 is what keeps the place from being reached in the next check.
    ScgiList.Entries[0].Latitude = 47.4491;
    ScgiList.Entries[0].Longitude = -122.309;
    ScgiList.Entries[0].GroundVelocity = 5;
    Aircraft.SizeClass = 2;   // 14 m span: reached within 54 m
    EXPECT_EQ(StagePlaceReached(3), 0);
    ScgiList.Entries[0].GroundVelocity = 0;
    EXPECT_EQ(StagePlaceReached(3), 1);
    // The check also copies the position from the object list into the mission object.
    EXPECT_DOUBLE_EQ(o.Lat, 47.4491);
    ScgiList.Entries[0].Latitude = 47.450;   // about 110 m
    EXPECT_EQ(StagePlaceReached(3), 0);
}
