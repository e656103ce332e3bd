// The contract reader: the example contract, stage selection and its
// errors, /COPY includes, hostile file names, briefing texts, stage counts,
// carriers and the contract file search.
#include "mission_env.h"

#include <cstdio>
#include <cstring>

#include "engine/missions/contracts.h"
#include "engine/missions/statements.h"
#include "engine/state/options.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

using missiontest::MissionEnv;

namespace {

// Writes small contract files below C:\FSX\Skyhollow, reads them through GetMission and its
// helpers, and checks the global records, the result codes and the log lines. GetMission takes the
// airport from Contract.Offered, finds the contract, then the stage, and fills the Mission tables
// from the lines that belong to it. Because records and logs are global, loops over several cases
// clear them and set Offered again before each read. The later tests cover the steps around that
// reading: choosing the file by airport or carrier, and turning object names into installed
// titles.
const std::vector<std::string> Example = {
    "MISSION=101,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=2,NAME=HARBOR SUPPLY RUN,SCORE=10",
    "TEXT=Deliver the supplies to the harbour and return.",
    "TARGET=HARBOR,LAT=47.60,LONG=-122.34,METERS=500,MINAGL=0,MAXAGL=0,ACTION=U",
    "STAGE=1,START=$KSEA,DEST=HARBOR,END=$KSEA,TYPE=2,PAX=0,CARGO=1200,TIME=0,SPECIAL=0",
    "POINT=P1,LAT=47.61,LONG=-122.35",
    "ROUTE=R1,POINTS=P1,[WAIT;30]",
    "OBJECT=TRUCK1,TITLE=Harbor Truck,TYPE=GROUND,POINT=P1,ODDS=100,ROLE=10,ROUTE=R1",
};

// Contract 7 with two stages, and contract 8 behind it.
const std::vector<std::string> TwoStages = {
    "; the first contract",
    "MISSION=7,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=TWO STAGE RUN",
    "TARGET=T1,LAT=47.1,LONG=-122.1,METERS=500,MINAGL=0,MAXAGL=0,ACTION=U",
    "STAGE=1,START=$KSEA,DEST=T1,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
    "POINT=S1P,LAT=47.2,LONG=-122.2",
    "TARGET=T2,LAT=47.3,LONG=-122.3,METERS=500,MINAGL=0,MAXAGL=0,ACTION=A",
    "",
    "STAGE=2,START=$KSEA,DEST=T2,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
    "POINT=S2P,LAT=47.4,LONG=-122.4",
    "TARGET=T3,LAT=47.5,LONG=-122.5,METERS=500,MINAGL=0,MAXAGL=0,ACTION=U",
    "TEXT=ignored inside the stage",
    "CONTRACT=8,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=THE NEXT CONTRACT",
    "STAGE=5,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
    "STAGE=9,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
};

} // namespace

// The example contract, its last line written without a line end.
TEST_F(MissionEnv, ExampleContractFillsTheRecords) {
    WriteContracts("KSEA", Example, false);
    // Values left by an earlier contract are planted here, so that the empty strings below prove
    // that GetMission clears them.
    scpy(ContractState.BriefingFile, sizeof ContractState.BriefingFile, "C:\\FSX\\Skyhollow\\Contracts\\KBFI\\OLD.HTM");
    scpy(ContractState.CampaignName, sizeof ContractState.CampaignName, "OLDCAMPAIGN");
    // GetMission gives 1 for an offered contract, 0 for one that was read but fails its checks, -1
    // when the contract or stage is not found, -2 for a bad STAGE line and -3 for a bad TARGET
    // line.
    ASSERT_EQ(GetMission(101, 1), 1);
    EXPECT_STREQ(ContractState.BriefingFile, "");   // the contract has none
    EXPECT_STREQ(ContractState.CampaignName, "");
    EXPECT_EQ(MissionTargets.Count, 1);
    EXPECT_STREQ(MissionTargets.Entries[0].Name, "HARBOR");
    EXPECT_EQ(MissionPoints.Count, 1);
    ASSERT_EQ(MissionRoutes.Count, 1);
    const MissionRoute& r = MissionRoutes.Entries[0];
    EXPECT_STREQ(r.Name, "R1");
    ASSERT_EQ(r.EntryCount, 2);
    EXPECT_STREQ(r.Entries[0], "P1");
    // The file writes [WAIT;30], because a comma already separates the route's entries; the stored
    // entry has the semicolon turned into a comma.
    EXPECT_STREQ(r.Entries[1], "[WAIT,30]");
    ASSERT_EQ(MissionObjects.Count, 1);
    const MissionObject& o = MissionObjects.Entries[0];
    EXPECT_STREQ(o.Name, "TRUCK1");
    EXPECT_STREQ(o.Title, "Harbor Truck");
    EXPECT_STREQ(o.Point, "P1");
    // The OBJECT line has no position of its own: POINT=P1 gives it the latitude 47.61 of that
    // point.
    EXPECT_DOUBLE_EQ(o.Lat, 47.61);
    EXPECT_EQ(o.Role, 10);
    EXPECT_STREQ(o.Route, "R1");
    EXPECT_STREQ(Contract.Name, "HARBOR SUPPLY RUN");
    EXPECT_EQ(Contract.Score, 10);
    EXPECT_EQ(Contract.VolMax, 2);
    EXPECT_STREQ(ContractStage.Dest, "HARBOR");
    EXPECT_EQ(ContractStage.Cargo, 1200);
    // The only target has ACTION=U; an ACTION=A target is what sets this flag in the two-stage
    // test.
    EXPECT_EQ(ContractState.CombatMission, 0);
    EXPECT_EQ(ContractState.RequirementsMet, 1);

    // Number 0 asks for the plain TEXT= line. The text is stored with a line end added.
    ASSERT_EQ(GetMissionText(101, 0), 1);
    EXPECT_STREQ(ContractState.MissionText, "Deliver the supplies to the harbour and return.\n");
}

// Targets add up from the contract's head to the requested STAGE line, while points count only
// from inside the stage's own block. Stage 2 therefore gets T1 and T2 but just the one point S2P,
// and S1P stays with stage 1.
TEST_F(MissionEnv, StageBlockTakesOnlyItsOwnLinesAndTheTargetsBeforeIt) {
    WriteContracts("KSEA", TwoStages);
    ASSERT_EQ(GetMission(7, 2), 1);
    ASSERT_EQ(MissionTargets.Count, 2);   // T1 and T2; T3 stands inside stage 2
    EXPECT_STREQ(MissionTargets.Entries[1].Name, "T2");
    ASSERT_EQ(MissionPoints.Count, 1);
    EXPECT_STREQ(MissionPoints.Entries[0].Name, "S2P");
    EXPECT_EQ(ContractState.CombatMission, 1);   // T2 is an attack
    EXPECT_STREQ(Contract.Name, "TWO STAGE RUN");

    // The comparison below is with the whole mission log, so lines from the first read must go.
    ClearMissionLog();
    // A missing stage gives the same -1 as a missing contract, here with a log line that names the
    // stage.
    EXPECT_EQ(GetMission(7, 3), -1);
    EXPECT_EQ(MissionLines(), std::vector<std::string>{"Contract ID 7 - Stage 3 was not found in Contracts.cfg"});
    // Contract 8 starts with CONTRACT= instead of MISSION=, and its stage is found by number, not
    // by place: 9 is its second STAGE line.
    EXPECT_EQ(GetMission(8, 9), 1);
    EXPECT_EQ(StageCount(7), 2);
    // The result is a stage number, not a count of STAGE lines: contract 8 has only stages 5 and 9
    // and gives 9. Contract 7 gives 2, so the search ends where contract 8 begins.
    EXPECT_EQ(StageCount(8), 9);
    EXPECT_EQ(StageCount(99), -1);
}

// Runs each small file through GetMission and compares the result code and, where a text is given,
// the log lines. The last two cases fix how a contract line is recognised: the keyword must stand
// at the start of the line, but its letter case does not matter.
TEST_F(MissionEnv, BadTargetOrStageStopsTheReading) {
    struct Case {
        // Printed with a failed check, and also compared in the loop to choose the contract
        // number, so renaming "no such contract" changes what that case tests.
        const char* what;
        std::vector<std::string> lines;
        int stage, result;
        // Null means that the mission log is not checked for this case.
        const char* logged;
        const char* programLog = nullptr;  // the program log's line naming the file and line
    };
    const std::string head = "MISSION=5,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ERROR CASES";
    const std::string stage1 = "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0";
    const Case cases[] = {
        {"bad target before another stage",
         {head, "TARGET=BAD,LAT=1,LONG=2,METERS=3,MINAGL=0,MAXAGL=0,ACTION=X", stage1}, 1, -3,
         "Contract ID 5 - Target BAD has a syntax error.",
         "MISSION: contract 5 not offered: a TARGET it has cannot be read, 'C:\\FSX\\Skyhollow\\Contracts\\KSEA\\"
         "KSEA.asl' line 2"},
        {"bad requested stage", {head, "; a comment", "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=4"}, 1, -2,
         "Contract ID 5 - Stage 1 has a syntax error.",
         "MISSION: contract 5 not offered: its STAGE 1 cannot be read, 'C:\\FSX\\Skyhollow\\Contracts\\KSEA\\"
         "KSEA.asl' line 3"},
        {"no such contract", {head, stage1}, 1, -1, nullptr},
        {"keyword after a blank starts nothing", {" " + head, stage1}, 1, -1, nullptr},
        {"lower-case keyword starts a contract",
         {"Mission=5,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ERROR CASES", stage1}, 1, 1, nullptr},
    };
    for (const Case& c : cases) {
        ClearMissionLog();
        ResetContractState();
        // Set after the reset, so that the reset cannot undo it; GetMission needs the airport code
        // to find the file.
        scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
        WriteContracts("KSEA", c.lines);
        // The file holds contract 5 alone, so 6 is the number that cannot be found.
        const int contract = std::strcmp(c.what, "no such contract") == 0 ? 6 : 5;
        EXPECT_EQ(GetMission(contract, c.stage), c.result) << c.what;
        if (c.logged) {
            EXPECT_TRUE(MissionLogged(c.logged)) << c.what;
        }
        if (c.programLog) {
            // Exactly one line is wanted, so reporting the same error twice fails as well.
            EXPECT_EQ(CountLogged(c.programLog), 1) << c.what;
        }
    }
}

// $KZZ names an airport that is not known and GHOST a target that does not exist. Both are
// reported in one read, so the check does not stop at the first bad place.
TEST_F(MissionEnv, InvalidPlacesAndFailedRequirementsAreNotOffered) {
    WriteContracts("KSEA", {
        "MISSION=3,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=PLACE CHECKS",
        "STAGE=1,START=$KZZ,DEST=$KSEA,END=GHOST,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
    });
    // The lines themselves could be read, so this is 0, not one of the negative syntax codes.
    EXPECT_EQ(GetMission(3, 1), 0);
    EXPECT_TRUE(MissionLogged("Contract ID 3-1 - Error: '$KZZ' is not valid START="));
    EXPECT_TRUE(MissionLogged("Contract ID 3-1 - Error: 'GHOST' is not valid END="));
    EXPECT_TRUE(MissionLogged("Contract ID 3-1 - was not offered because it did not meet stated requirements"));
}

TEST_F(MissionEnv, CopyIncludesAnotherFileOfTheAirportFolder) {
    // The included file ends without a line end and holds a /COPY of its own, which must be passed
    // over without losing INC2 behind it.
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\KSEA\\PART.ASL",
              "POINT=INC1,LAT=47.7,LONG=-122.7\n/COPY OTHER.ASL\nPOINT=INC2,LAT=47.8,LONG=-122.8");
    // The two /COPY lines cover both separators, a blank and a comma, and a name whose letter case
    // differs from the file on disk.
    WriteContracts("KSEA", {
        "MISSION=9,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=INCLUDES HERE",
        "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
        "/COPY part.asl",
        "/COPY,MISSING.ASL",
        "POINT=MAIN1,LAT=47.9,LONG=-122.9",
    });
    // An include that is not found costs only its own lines; the contract is still offered.
    ASSERT_EQ(GetMission(9, 1), 1);
    // Included points take the place of the /COPY line, so INC1 and INC2 come before MAIN1.
    ASSERT_EQ(MissionPoints.Count, 3);
    EXPECT_STREQ(MissionPoints.Entries[0].Name, "INC1");
    EXPECT_STREQ(MissionPoints.Entries[1].Name, "INC2");   // includes do not nest
    EXPECT_STREQ(MissionPoints.Entries[2].Name, "MAIN1");
    EXPECT_TRUE(MissionLogged("MISSION /COPY file not found: 'C:\\FSX\\Skyhollow\\Contracts\\KSEA/MISSING.ASL' -- skipped"));
}

// A reader that stops inside an include must not hand its lines to the
// next file read, nor keep it open.
TEST_F(MissionEnv, IncludeBelongsToTheFileThatOpenedIt) {
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\KSEA\\INC.ASL", "INCLUDED 1\nINCLUDED 2\n");
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\A.TXT", "/COPY INC.ASL\nMAIN A\n");
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\B.TXT", "MAIN B\n");
    FILE* a = win::OpenFile("C:\\FSX\\Skyhollow\\Contracts\\A.TXT", "r");
    FILE* b = win::OpenFile("C:\\FSX\\Skyhollow\\Contracts\\B.TXT", "r");
    ASSERT_TRUE(a && b);
    // ReadContractLine gives 0 when it has read a line and 1 at the end of the file. The /COPY
    // line counts as a read line but leaves Reader.Line empty; the included text starts with the
    // next call.
    ASSERT_EQ(ReadContractLine(a), 0);
    EXPECT_STREQ(Reader.Line, "");   // the /COPY line itself
    ASSERT_EQ(ReadContractLine(a), 0);
    EXPECT_STREQ(Reader.Line, "INCLUDED 1\n");
    // INCLUDED 2 is still unread at this point. Reading from b drops the include that a opened, so
    // b's own first line comes back.
    ASSERT_EQ(ReadContractLine(b), 0);
    EXPECT_STREQ(Reader.Line, "MAIN B\n");
    EXPECT_EQ(ContractReader.Include, nullptr);
    EXPECT_EQ(ReadContractLine(b), 1);

    // Reading a from its start meets the /COPY line again and opens the include a second time,
    // ready for the check of CloseContractFile.
    std::rewind(a);
    ASSERT_EQ(ReadContractLine(a), 0);
    ASSERT_NE(ContractReader.Include, nullptr);
    // Closes a and also the include opened through it. b has no include open, so a plain fclose is
    // enough for it.
    CloseContractFile(a);
    EXPECT_EQ(ContractReader.Include, nullptr);
    std::fclose(b);
}

// Contract files come from third parties: every file name they give is a
// bare name inside the airport's contract folder.
TEST_F(MissionEnv, PathsOutsideTheContractFolderAreRefused) {
    // What each name would reach if it were followed.
    WriteText("C:\\FSX\\Skyhollow\\X", "POINT=EVIL,LAT=1,LONG=2\n");
    WriteText("C:\\X", "POINT=EVIL,LAT=1,LONG=2\n");
    // One name climbs out of the folder with "..", the other gives a drive.
    const char* const names[] = {"..\\..\\x", "C:\\x"};
    const std::string head = "MISSION=4,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=HOSTILE NAMES";
    const std::string stage = "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0";
    for (const char* name : names) {
        const std::string n = name;
        struct Case {
            std::string line;
            std::string logged;
        };
        // One case for each statement here that takes a file name. REQUIREMENT=FILE has its own
        // message because it accepts sub-folders, whereas BRIEFING, DOCUMENT and PACK want a bare
        // name.
        const Case cases[] = {
            {"/COPY " + n, "MISSION /COPY file name refused: '" + n + "' -- skipped"},
            {"BRIEFING=" + n, "Contract ID 4-1 - Error: '" + n + "' is not a plain file name -- refused"},
            {"REQUIREMENT=FILE," + n,
             "Contract ID 4-1 - Error: '" + n + "' is not a path inside the working folder -- refused"},
            {"REQUIREMENT=DOCUMENT," + n,
             "Contract ID 4-1 - Error: '" + n + "' is not a plain file name -- refused"},
            {"REQUIREMENT=PACK," + n, "Contract ID 4-1 - Error: '" + n + "' is not a plain file name -- refused"},
            {"CAMPAIGN=" + n, "Contract ID 4-1 - Syntax error: Campaign Filename Missing or Invalid"},
        };
        for (const Case& c : cases) {
            ClearMissionLog();
            ResetContractState();
            scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
            WriteContracts("KSEA", {head, stage, c.line});
            const int r = GetMission(4, 1);
            EXPECT_TRUE(MissionLogged(c.logged)) << c.line;
            // EVIL stands only in the two planted files, so finding it would mean that the include
            // had been followed.
            EXPECT_EQ(FindPoint("EVIL"), -1) << c.line;
            EXPECT_STREQ(ContractState.BriefingFile, "") << c.line;
            EXPECT_STREQ(ContractState.CampaignName, "") << c.line;
            // rfind with position 0 tests how the line starts. For /COPY and CAMPAIGN the result
            // code is left unchecked; their log lines and empty records are what count.
            if (c.line.rfind("/COPY", 0) != 0 && c.line.rfind("CAMPAIGN", 0) != 0) {
                EXPECT_EQ(r, 0) << c.line;   // a refused file is a missing one
            }
        }
    }
    // The same names, bare, are found in the contract folder.
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\KSEA\\BRIEF.HTM", "<p>brief</p>");
    // Both names are stored in upper case, and the briefing becomes a full path into the airport's
    // folder.
    WriteContracts("KSEA", {head, stage, "BRIEFING=brief.htm", "CAMPAIGN=Harbor"});
    EXPECT_EQ(GetMission(4, 1), 1);
    EXPECT_STREQ(ContractState.BriefingFile, "C:\\FSX\\Skyhollow\\Contracts\\KSEA\\BRIEF.HTM");
    EXPECT_STREQ(ContractState.CampaignName, "HARBOR");
    // A required file is looked for below the working folder (the
    // simulator's), sub-folders included, and only there.
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\KSEA\\ONLYHERE.TXT", "x");
    WriteText("C:\\FSX\\SimObjects\\Airplanes\\Sabre\\aircraft.cfg", "x");
    struct Want {
        const char* name;
        int offered;
        const char* logged;
    };
    // Forward slashes and other letter case reach the same file. ONLYHERE.TXT exists, but in the
    // contract folder, so it counts as missing. A leading backslash or a ".." inside the path is
    // refused before any search.
    const Want wants[] = {
        {"SimObjects\\Airplanes\\Sabre\\aircraft.cfg", 1, ""},
        {"SIMOBJECTS/AIRPLANES/SABRE/AIRCRAFT.CFG", 1, ""},
        {"ONLYHERE.TXT", 0, "Contract ID 4-1 - Not Offered, file not found: 'ONLYHERE.TXT'"},
        {"\\SIMOBJECTS\\X", 0,
         "Contract ID 4-1 - Error: '\\SIMOBJECTS\\X' is not a path inside the working folder -- refused"},
        {"SIMOBJECTS\\..\\..\\X", 0,
         "Contract ID 4-1 - Error: 'SIMOBJECTS\\..\\..\\X' is not a path inside the working folder -- refused"},
    };
    // The working folder belongs to the whole process, so it is saved here and put back at the end
    // for the tests that follow.
    char cwd[512];
    win::GetCurrentDirectory(sizeof cwd, cwd);
    ASSERT_EQ(win::SetCurrentDirectory("C:\\FSX"), 1);
    for (const Want& w : wants) {
        ClearMissionLog();
        ResetContractState();
        // Each read overwrites Contract with the values of the contract it found, so the airport
        // is set again for every name.
        scpy(Contract.Offered, sizeof Contract.Offered, "KSEA");
        WriteContracts("KSEA", {head, stage, std::string("REQUIREMENT=FILE,") + w.name});
        EXPECT_EQ(GetMission(4, 1), w.offered) << w.name;
        if (w.offered) continue;
        // A refused path and a file that is not there give the same reject reason; only the log
        // line tells them apart.
        EXPECT_STREQ(ContractState.RejectReason, "File Missing") << w.name;
        EXPECT_TRUE(MissionLogged(w.logged)) << w.name;
    }
    win::SetCurrentDirectory(cwd);
}

// Only the lines between the contract's own line and its first STAGE count. Contract 2 has two
// TEXT= lines there and the later one wins, while the TEXT= behind the stage is ignored.
TEST_F(MissionEnv, BriefingTextIsTheLastTextLineOfItsNumber) {
    WriteContracts("KSEA", {
        "MISSION=1,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=FIRST CONTRACT",
        "TEXT=first contract",
        "MISSION=2,OFFERED=KSEA,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=SECOND CONTRACT",
        "TEXT=One, the first",
        "TEXT=Two: the second",
        "TEXT3=Engaged now",
        "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0",
        "TEXT=after the stage",
    });
    ASSERT_EQ(GetMissionText(2, 0), 1);
    EXPECT_STREQ(ContractState.MissionText, "Two: the second\n");
    // Number 3 selects the TEXT3= line.
    ASSERT_EQ(GetMissionText(2, 3), 1);
    EXPECT_STREQ(ContractState.MissionText, "Engaged now\n");
    // An unknown contract also gives 1; it shows only in the text, which is emptied so that
    // "Engaged now" does not remain.
    ASSERT_EQ(GetMissionText(5, 0), 1);
    EXPECT_STREQ(ContractState.MissionText, "");
}

TEST_F(MissionEnv, MissingAirportFileFallsBackToTheDefaultFile) {
    char path[2400];
    // The airport's own file is tried first, and its failure is logged. The default path is
    // returned although that file does not exist yet, so a caller learns of it only when opening
    // the file.
    ContractPath(path, sizeof path, "KSEA");
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Contracts\\Default.asl");
    EXPECT_EQ(ContractReader.AtCarrier, 0);
    EXPECT_TRUE(Logged("Open of 'C:\\FSX\\Skyhollow\\Contracts\\KSEA\\KSEA.asl' failed: No such file or directory"));
    EXPECT_EQ(GetMission(1, 1), -1);   // no default file either

    WriteText("C:\\FSX\\Skyhollow\\Contracts\\Default.asl",
              Join({"MISSION=1,OFFERED=*,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=ANYWHERE RUN",
                    "STAGE=1,START=$KSEA,DEST=$KSEA,END=$KSEA,TYPE=1,PAX=0,CARGO=0,TIME=0,SPECIAL=0"}));
    EXPECT_EQ(GetMission(1, 1), 1);
    // Offered now holds the "*" of the contract line, no longer an airport code.
    EXPECT_STREQ(Contract.Offered, "*");

    // With both files present, the airport's own one goes before the default.
    WriteContracts("KSEA", Example);
    ContractPath(path, sizeof path, "KSEA");
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Contracts\\KSEA\\KSEA.asl");
}

namespace {
// Puts the simulated aircraft on the ground at a position. Surface 20 lets ResolveCarrier search
// for a ship, while 4 makes it give up at once.
void StandOnDeck(double lat, double lon, int surface = 20) {
    SetStandInVar("(A:PLANE LATITUDE,degrees)", lat);
    SetStandInVar("(A:PLANE LONGITUDE,degrees)", lon);
    SetStandInVar("(A:SIM ON GROUND,bool)", 1);
    SetStandInVar("(A:SURFACE TYPE,enum)", surface);
}
} // namespace

TEST_F(MissionEnv, CarrierInRangeBecomesTheAirport) {
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\carriers.cfg",
              "; code,lat,long,radius\nCVN1,10.0,20.0,5\ncvn2,10.0,20.05,5\nCVN3,10.2,20.0,30\n");
    WriteContracts("CVN2", {"MISSION=1,OFFERED=*,PRIORITY=100,TIMES=3,VOLMIN=0,VOLMAX=4,NAME=FROM THE SHIP"});
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KSEA");
    // CVN3 lies 0.2 degrees of latitude away, about 12 nm, and inside its own radius of 30. All
    // three ships are thus in range, and the nearest must win, not the first listed or the one
    // with the widest radius.
    StandOnDeck(10.0, 20.04);   // 2 nm from CVN1, under 1 nm from CVN2
    char path[2400];
    ContractPath(path, sizeof path, "XXXX");
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Contracts\\CVN2\\CVN2.asl");
    EXPECT_EQ(ContractReader.AtCarrier, 1);
    // The list spells this code in lower case; it is stored in upper case and replaces KSEA as the
    // current airport.
    EXPECT_STREQ(CurrentAirport.Icao, "CVN2");
    // The ship is appended behind the one airport already in the table, so its row is 1.
    ASSERT_EQ(AirportTable.Count, 2);
    EXPECT_STREQ(AirportTable.Icao[1], "CVN2");
    EXPECT_STREQ(AirportTable.Name[1], "Carrier");
    EXPECT_STREQ(AirportTable.Country[1], "At Sea");
    // The carrier list gives only code, position and radius, so the remaining columns of the row
    // get fixed values.
    EXPECT_EQ(AirportTable.Rwy[1], 8000);
    EXPECT_EQ(AirportTable.Helicopter[1], 1);
    EXPECT_EQ(AirportTable.Ta[1], 18000);
    EXPECT_EQ(AirportTable.Utco[1], 999);
    EXPECT_EQ(Carriers.Count, 3);

    // Equal distances: the carrier listed first.
    ResetAirportState();
    AirportTable.FileFailed = 1;
    // Emptied so that the three ships of the first part take no part in the next search.
    Carriers.Count = 0;
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\carriers.cfg", "CVNA,10.0,20.0,5\nCVNB,10.0,20.0,5\n");
    EXPECT_EQ(ResolveCarrier(), 1);
    EXPECT_STREQ(CurrentAirport.Icao, "CVNA");
}

// Three ways for a carrier not to become the airport: the wrong surface, a code that an airport
// already uses, and no ship within its radius.
TEST_F(MissionEnv, CarrierSearchNeedsADeckAndAFreeCode) {
    WriteText("C:\\FSX\\Skyhollow\\Contracts\\carriers.cfg", "KSEA,10.0,20.0,5\nFAR1,30.0,20.0,5\n");
    scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, "KBFI");
    StandOnDeck(10.0, 20.0, 4);   // a runway surface
    EXPECT_EQ(ResolveCarrier(), 0);
    EXPECT_EQ(Carriers.Count, 0);   // not even loaded

    StandOnDeck(10.0, 20.0);
    // 1 says that a ship was found in range, not that the airport changed: its code KSEA is taken,
    // so KBFI stays current and the conflict is logged.
    EXPECT_EQ(ResolveCarrier(), 1);
    EXPECT_STREQ(CurrentAirport.Icao, "KBFI");
    EXPECT_TRUE(MissionLogged("MISSION ERROR: Carrier Code 'KSEA' conflicts with existing airport ICAO"));

    // No carrier in range: the airport's own file again, then the default.
    StandOnDeck(50.0, 20.0);
    char path[2400];
    ContractPath(path, sizeof path, "KBFI");
    EXPECT_STREQ(path, "C:\\FSX\\Skyhollow\\Contracts\\Default.asl");
    EXPECT_EQ(ContractReader.AtCarrier, 0);
    EXPECT_STREQ(CurrentAirport.Icao, "KBFI");
}

// Loads two lists in order and checks which title each name ends up with. Titles are tried from
// left to right and the first one installed below SimObjects is taken, so Tanker passes over
// Missing Truck and gets Fuel Truck.
TEST_F(MissionEnv, SimObjectListsFillTheTableAndLaterEntriesReplace) {
    MakeDir("C:\\FSX\\SimObjects\\GroundVehicles\\Fuel Truck");
    WriteText("C:\\FSX\\SimObjects\\GroundVehicles\\Fuel Truck\\sim.cfg", "[fltsim.0]\n");
    WriteText("C:\\FSX\\SimObjects\\Boats\\Ferry\\sim.cfg", "[fltsim.0]\n");
    WriteText("C:\\FSX\\Skyhollow\\Config\\SimObjects_STD.cfg",
              "; standard list\n"
              "SIMOBJECT=Tanker,TYPE=GROUND,CLASS=TRUCK,SIMOBJECTTITLE=Missing Truck,Fuel Truck\n"
              "SIMOBJECT=Boat,TYPE=SEA,CLASS=SHIP,SIMOBJECTTITLE=Ferry\n"
              "SIMOBJECT=Odd,TYPE=TANK,CLASS=MIL,SIMOBJECTTITLE=x\n");
    // Sneaky's title climbs from a SimObjects sub-folder to a folder that really exists, so it
    // would count as installed if ".." were followed.
    WriteText("C:\\FSX\\Skyhollow\\Config\\SimObjects_USER.cfg",
              "SIMOBJECT=Boat,TYPE=SEA,CLASS=SHIP,SIMOBJECTTITLE=No Such Boat\n"
              "SIMOBJECT=Sneaky,TYPE=GROUND,CLASS=CAR,SIMOBJECTTITLE=..\\..\\Skyhollow\\Config\n");
    EXPECT_EQ(LoadSimObjects("SimObjects_STD.cfg"), 1);
    EXPECT_EQ(LoadSimObjects("SimObjects_USER.cfg"), 1);
    EXPECT_EQ(LoadSimObjects("SimObjects_NONE.cfg"), -1);
    // Tanker, Boat and Sneaky. Odd was rejected, and the second Boat did not add a row.
    ASSERT_EQ(SimObjects.Count, 3);
    char title[257];
    SimObjectTitle("Tanker", title, sizeof title);
    EXPECT_STREQ(title, "Fuel Truck");
    SimObjectTitle("Boat", title, sizeof title);
    EXPECT_STREQ(title, "Ferry");   // the user's entry found no title: the old one stays
    // Sneaky is in the table without a usable title, so the answer is empty. A name that is not in
    // the table, like the next one, comes back unchanged as a title.
    SimObjectTitle("Sneaky", title, sizeof title);
    EXPECT_STREQ(title, "");
    SimObjectTitle("Some Title", title, sizeof title);
    EXPECT_STREQ(title, "Some Title");
    EXPECT_TRUE(MissionLogged("Error in SimObjects_STD.cfg line 4 - 'Type' is not valid in SimObject statement"));
    EXPECT_TRUE(Logged("Error in SimObjects_STD.cfg line 4 - 'Type' is not valid in SimObject statement"));
}
