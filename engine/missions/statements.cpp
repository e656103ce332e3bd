// The statements of a contract as a whole and of one stage: the contract
// line, STAGE, TARGET, REQUIREMENT, BRIEFING, CAMPAIGN and TIMED; the
// logbook lookup of earlier mission flights and the stage place check.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/missions/statements.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"
#include "platform/win/files.h"

namespace {

// Clears the flag and stores the text in one step. The last failure wins: a second unmet
// requirement replaces the reason left by the first, while the flag stays 0.
void FailRequirement(const char* reason) {
    ContractState.RequirementsMet = 0;
    scpy(ContractState.RejectReason, sizeof ContractState.RejectReason, reason);
}

// Opening the file proves more than that the name exists: it can be read at this moment. The
// handle is closed at once, so callers must open the file again to use it.
bool CanOpen(const char* path) {
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

// Reads the file name a statement gives (upper case) and refuses it unless
// it is a bare name: the field reader stops at ":", so a drive shows as a
// name followed by a colon.
bool ReadRefusedName(int contract, int stage) {
    NextField(RT_UPPER);
    // The stop character has to be picked up before the next NextField call moves the position. A
    // bare name that ended at a colon is refused just like a name that fails IsBareFileName.
    const char end = Reader.Line[Reader.Position];
    if (end != ':' && IsBareFileName(Reader.Token)) return false;
    char given[512];
    // Steps back by the token's length so the log shows the whole text as written, not just the
    // part read. With "C:\A.TXT" the token is "C" and the position is on the colon, so the copy
    // starts at the "C" and runs on past the colon.
    scpy(given, sizeof given, Reader.Line + Reader.Position - std::strlen(Reader.Token));
    StripCrLf(given);
    MissionLogF("Contract ID %d-%d - Error: '%s' is not a plain file name -- refused\n", contract, stage, given);
    return true;
}

// The same for a path below the working folder: bare names joined by
// folder separators, none of them "..".
bool ReadRefusedPath(int contract, int stage) {
    NextField(RT_UPPER);
    const char end = Reader.Line[Reader.Position];
    // On success the checked path stays in Reader.Token, where the caller picks it up. No other
    // field may be read between this call and its use.
    if (end != ':' && IsInnerRelativePath(Reader.Token)) return false;
    char given[512];
    scpy(given, sizeof given, Reader.Line + Reader.Position - std::strlen(Reader.Token));
    StripCrLf(given);
    MissionLogF("Contract ID %d-%d - Error: '%s' is not a path inside the working folder -- refused\n", contract,
                stage, given);
    return true;
}

// Compares the first three characters only, case included. The index goes straight into the table,
// so callers must rule out a negative lookup result first.
bool IsStockBgl(int index) { return std::strncmp(AirportTable.Bgl[index], "APX", 3) == 0; }

// Adds up the damaged targets of logged flights whose SRC is the given code. A negative contract
// number switches the contract filter off: with 2 hits on contract 5 and 3 on contract 7, passing
// 5 gives 2 and passing -1 gives 5.
int SumTargetsDamaged(const char* icao, int contract) {
    int sum = 0;
    // The count is capped at the array size so the loop stays inside Records even if the stored
    // count is larger.
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = 0; i < count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (std::strcmp(r.SRC, icao) != 0) continue;
        if (contract >= 0 && r.ContractNo != contract) continue;
        sum += r.TargetsDamaged;
    }
    return sum;
}

// "$" and a 5-character code: the airport must be known.
bool BadAirportPlace(const char* place) {
    // Only a "$" with exactly four characters behind it is looked up. Any other text, such as an
    // object name, passes here and has to be checked elsewhere. The callers go on reading the same
    // statement afterwards, so the lookup must leave the reader's line as it is.
    return place[0] == '$' && std::strlen(place) == 5 && FindIcaoKeepLine(place + 1) < 0;
}

} // namespace

// ---------------------------------------------------------------- CONTRACT

int ProcessContractStmt(int contract) {
    // Keywords are positional: each Param call expects the next one, and the first mismatch ends
    // the statement with its own negative code. Values go straight into the shared Contract record
    // as they are read, so after a failure the record holds a mix of new and earlier fields. Only
    // a return of 1 means it is complete.
    if (Options.EnableMissionDetails == 1) LogF("MISSION: [%d] ProcessContractStmt '%s'", contract, StatementText());
    ContractRecord& c = Contract;
    // Tested before the record is touched, so a bad number leaves Contract unchanged.
    if (contract < 1 || contract > 65534) {
        MissionLogF("Contract ID %d - Syntax error: Invalid Contract Number\n", contract);
        return -99;
    }
    if (!Param("OFFERED")) {
        MissionLogF("Contract ID %d - Syntax error: 'Offered' is not the 2nd parameter in Contract statement\n",
                    contract);
        return -1;
    }
    NextField(RT_UPPER);
    // "*" skips the airport lookup. For a real code the length is tested first, and a code that
    // fills the field without room for the terminator is refused instead of being shortened to a
    // different airport.
    if (!Is("*") && (std::strlen(Reader.Token) >= sizeof c.Offered || FindIcaoKeepLine(Reader.Token) < 0)) {
        MissionLogF("Contract ID %d - Syntax error: '%s' is not a valid ICAO in Contract statement\n", contract,
                    Reader.Token);
        return -2;
    }
    scpy(c.Offered, sizeof c.Offered, Reader.Token);
    if (!Param("PRIORITY")) {
        MissionLogF("Contract ID %d - Syntax error: 'Priority' is not the 3nd parameter in Contract statement\n",
                    contract);
        return -3;
    }
    NextField(RT_UPPER);
    c.Priority = TokenInt();
    if (!Param("TIMES")) {
        MissionLogF("Contract ID %d - Syntax error: 'Times' is not the 4nd parameter in Contract statement\n",
                    contract);
        return -4;
    }
    NextField(RT_UPPER);
    c.Times = TokenInt();
    if (!Param("VOLMIN")) {
        MissionLogF("Contract ID %d - Syntax error: 'VolMin' is not the 5nd parameter in Contract statement\n",
                    contract);
        return -5;
    }
    NextField(RT_UPPER);
    c.VolMin = TokenInt();
    if (c.VolMin < 0 || c.VolMin > 4) {
        MissionLogF("Contract ID %d - Syntax error: 'VolMin' must be between 0 and 4\n", contract);
        return -6;
    }
    if (!Param("VOLMAX")) {
        MissionLogF("Contract ID %d - Syntax error: 'VolMax' is not the 6th parameter in Contract statement\n",
                    contract);
        return -7;
    }
    NextField(RT_UPPER);
    c.VolMax = TokenInt();
    if (c.VolMax < 0 || c.VolMax > 4) {
        MissionLogF("Contract ID %d - Syntax error: 'VolMax' must be between 0 and 4\n", contract);
        return -8;
    }
    if (!Param("NAME")) {
        MissionLogF("Contract ID %d - Syntax error: 'Name' is not the 7th parameter in Contract statement\n",
                    contract);
        return -9;
    }
    NextField(RT_UPPER);
    // A name of 7 characters is refused, one of 8 is accepted.
    if (std::strlen(Reader.Token) < 8) {
        MissionLogF("Contract ID %d - Syntax error: 'Name' must be at least 8 characters in Contract statement\n",
                    contract);
        return -10;
    }
    scpy(c.Name, sizeof c.Name, Reader.Token);
    // The rest of the line is optional. The defaults must be set before the early returns below,
    // otherwise a contract without SCORE or MODEL would keep the values of the one read before it.
    c.Score = 0;
    c.Model[0] = '\0';
    // NextField returning 0 means the line has ended, which is valid here. MODEL can only follow
    // SCORE: a line that goes from NAME straight to MODEL fails with -11.
    if (NextField(RT_UPPER) == 0) return 1;
    if (!Is("SCORE")) {
        MissionLogF("Contract ID %d - Syntax error: 'Score' is not the 8th parameter in Contract statement\n",
                    contract);
        return -11;
    }
    NextField(RT_UPPER);
    c.Score = TokenInt();
    if (c.Score < 0 || c.Score > 15) {
        // Puts the default back so the refused number does not stay in the record: SCORE 16 leaves
        // 0 and returns -12.
        c.Score = 0;
        MissionLogF("Contract ID %d - Syntax error: 'Score' must be a value between 0 and 15\n", contract);
        return -12;
    }
    // The second place where the line may properly end; Model then stays empty.
    if (NextField(RT_UPPER) == 0) return 1;
    if (!Is("MODEL")) {
        MissionLogF("Contract ID %d - Syntax error: 'Model' is not the 9th parameter in Contract statement\n",
                    contract);
        return -13;
    }
    NextField(RT_UPPER);
    scpy(c.Model, sizeof c.Model, Reader.Token);
    return 1;
}

// ---------------------------------------------------------------- STAGE

int ProcessStageStmt(int contract, int stage) {
    // Works like the contract line: fixed keyword order, values written straight into the shared
    // ContractStage, one negative code for each failing step. The three places are kept as text
    // and turned into coordinates only in StagePlaceReached, because an object can move in the
    // meantime.
    if (Options.EnableMissionDetails == 1)
        LogF("MISSION: [%d-%d] ProcessStageStmt '%s'", contract, stage, StatementText());
    ContractStageRecord& s = ContractStage;
    if (!Param("START")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Start' is not the 2nd parameter in Stage statement\n",
                    contract, stage);
        return -1;
    }
    NextField(RT_UPPER);
    scpy(s.Start, sizeof s.Start, Reader.Token);
    // Only the "$" form is checked for START and END. Another name is accepted as it stands and is
    // looked up among the mission objects when StagePlaceReached runs.
    if (BadAirportPlace(Reader.Token)) {
        MissionLogF("Contract ID %d-%d - Syntax error: '%s' is not a valid ICAO in Stage statement\n", contract,
                    stage, Reader.Token);
        return -2;
    }
    if (!Param("DEST")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Dest' is not the 3rd parameter in Stage statement\n",
                    contract, stage);
        return -3;
    }
    NextField(RT_UPPER);
    scpy(s.Dest, sizeof s.Dest, Reader.Token);
    // DEST is stricter than START and END: whatever is not a "$" code of five characters must be a
    // target already in the table. TARGET statements therefore have to be processed before the
    // STAGE that names them.
    if (Reader.Token[0] == '$' && std::strlen(Reader.Token) == 5) {
        if (BadAirportPlace(Reader.Token)) {
            MissionLogF("Contract ID %d-%d - Syntax error: '%s' is not a valid ICAO in Stage statement\n", contract,
                        stage, Reader.Token);
            return -4;
        }
    } else if (FindTarget(Reader.Token) < 0) {
        MissionLogF("Contract ID %d-%d - Syntax error: '%s' is not a defined target for DEST\n", contract, stage,
                    Reader.Token);
        return -4;
    }
    if (!Param("END")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'End' is not the 4th parameter in Stage statement\n",
                    contract, stage);
        return -5;
    }
    NextField(RT_UPPER);
    scpy(s.End, sizeof s.End, Reader.Token);
    if (BadAirportPlace(Reader.Token)) {
        MissionLogF("Contract ID %d-%d - Syntax error: '%s' is not a valid ICAO in Stage statement\n", contract,
                    stage, Reader.Token);
        return -6;
    }
    if (!Param("TYPE")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Type' is not the 5th parameter in Stage statement\n",
                    contract, stage);
        return -7;
    }
    NextField(RT_UPPER);
    s.Type = TokenInt();
    if (s.Type < 1 || s.Type > 3) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Type' must be 1, 2 or 3\n", contract, stage);
        return -8;
    }
    if (!Param("PAX")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Pax' is not the 6th parameter in Stage statement\n",
                    contract, stage);
        return -9;
    }
    NextField(RT_UPPER);
    s.Pax = TokenInt();
    if (!Param("CARGO")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Cargo' is not the 7th parameter in Stage statement\n",
                    contract, stage);
        return -10;
    }
    NextField(RT_UPPER);
    s.Cargo = TokenInt();
    if (!Param("TIME")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Time' is not the 8th parameter in Stage statement\n",
                    contract, stage);
        return -11;
    }
    NextField(RT_UPPER);
    s.Time = TokenInt();
    if (!Param("SPECIAL")) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Special' is not the 9th parameter in Stage statement\n",
                    contract, stage);
        return -12;
    }
    NextField(RT_UPPER);
    s.Special = TokenInt();
    if (s.Special < 0 || s.Special > 7) {
        MissionLogF("Contract ID %d-%d - Syntax error: 'Special' must be between 0 and 7\n", contract, stage);
        return -13;
    }
    return 1;
}

// ---------------------------------------------------------------- TARGET

int ProcessTargetStmt(int contract) {
    if (Options.EnableMissionDetails == 1) LogF("MISSION: [%d] ProcessTargetStmt '%s'", contract, StatementText());
    MissionTarget t;
    // The target is built in a local copy and joins the table only after the last check, so a
    // statement that fails halfway leaves MissionTargets and LastTargetAction as they were.
    std::memset(&t, 0, sizeof t);
    NextField(RT_UPPER);
    scpy(t.Name, sizeof t.Name, Reader.Token);
    if (!Param("LAT")) {
        MissionLogF("Contract ID %d - Syntax error: 'Lat' is not the 2nd parameter in Target statement\n", contract);
        return -1;
    }
    NextField(RT_UPPER);
    t.Lat = TokenReal();
    if (!Param("LONG")) {
        MissionLogF("Contract ID %d - Syntax error: 'Long' is not the 3rd parameter in Target statement\n",
                    contract);
        return -2;
    }
    NextField(RT_UPPER);
    t.Long = TokenReal();
    if (!Param("METERS")) {
        MissionLogF("Contract ID %d - Syntax error: 'Meters' is not the 4th parameter in Target statement\n",
                    contract);
        return -3;
    }
    NextField(RT_UPPER);
    t.Meters = TokenInt();
    if (!Param("MINAGL")) {
        MissionLogF("Contract ID %d - Syntax error: 'MinAGL' is not the 5th parameter in Target statement\n",
                    contract);
        return -4;
    }
    NextField(RT_UPPER);
    t.MinAGL = TokenInt();
    if (!Param("MAXAGL")) {
        MissionLogF("Contract ID %d - Syntax error: 'MaxAGL' is not the 6th parameter in Target statement\n",
                    contract);
        return -5;
    }
    NextField(RT_UPPER);
    t.MaxAGL = TokenInt();
    if (!Param("ACTION")) {
        MissionLogF("Contract ID %d - Syntax error: 'Action' is not the 7th parameter in Target statement\n",
                    contract);
        return -6;
    }
    NextField(RT_UPPER);
    // strchr also finds the terminating zero of "ULDAR", so an empty token would count as a match
    // without the second test.
    if (!std::strchr("ULDAR", Reader.Token[0]) || Reader.Token[0] == '\0') {
        MissionLogF("Contract ID %d - Syntax error: 'Action' Must be U, L, A, D, or R in Target statement\n",
                    contract);
        return -7;
    }
    // The first letter decides; a longer text is cut to the field.
    std::memcpy(t.Action, Reader.Token, 3);
    // The copy takes exactly three bytes and adds no terminator of its own. "DROP" becomes "DRO";
    // a single "D" brings its own terminator along as the second byte.
    t.Action[3] = '\0';
    // Copies as many bytes as the target's own field has, so the field in ContractState must never
    // be the smaller of the two.
    std::memcpy(ContractState.LastTargetAction, t.Action, sizeof t.Action);
    // Both ends of the range are checked so the write stays inside Entries. With a full table the
    // target is not stored, yet the statement still returns 1.
    if (MissionTargets.Count >= 0 && MissionTargets.Count < MissionTargetMax)
        MissionTargets.Entries[MissionTargets.Count++] = t;
    return 1;
}

// The comparison is exact. It works because target names and the places of a stage are both read
// in upper case. If a name was defined twice, the first entry is found.
int FindTarget(const char* name) {
    for (int i = 0; i < MissionTargets.Count && i < MissionTargetMax; ++i)
        if (std::strcmp(MissionTargets.Entries[i].Name, name) == 0) return i;
    return -1;
}

// Returns the index of the first logged flight with this SRC and contract number whose
// ObjectivePoints are not zero, or -1. A flight logged with zero points does not count, so a later
// flight of the same contract can still match.
int FindMissionFlight(const char* icao, int contract) {
    if (contract < 1 || !icao) return -1;
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = 0; i < count; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.ContractNo == contract && std::strcmp(r.SRC, icao) == 0 && r.ObjectivePoints != 0) return i;
    }
    return -1;
}

// ---------------------------------------------------------------- REQUIREMENT

int ProcessRequirementStmt(int contract, int stage) {
    // An unmet requirement is not an error: it clears RequirementsMet and the function still
    // returns 1. Only an unknown option returns -1. No branch sets the flag back to 1, so
    // requirements add up, and one failure holds whatever later statements find.
    if (Options.EnableMissionDetails == 1)
        LogF("MISSION: [%d-%d] ProcessRequirementStmt '%s'", contract, stage, StatementText());
    NextField(RT_UPPER);
    char option[32];
    // Kept apart from Reader.Token because reading the option's arguments overwrites the token.
    scpy(option, sizeof option, Reader.Token);
    auto is = [&](const char* o) { return std::strcmp(option, o) == 0; };

    if (is("HELICOPTER")) {
        if (!Aircraft.Helicopter) {
            FailRequirement("Requires Helicopter");
            MissionLogF("Contract ID %d-%d - Not Offered, requires helicopter\n", contract, stage);
        }
    } else if (is("!HELICOPTER")) {
        if (Aircraft.Helicopter) {
            FailRequirement("Requires Fixed Wing");
            MissionLogF("Contract ID %d-%d - Not Offered, requires NOT a helicopter\n", contract, stage);
        }
    } else if (is("KORIV")) {
        // Nothing is rejected at this point; the need is only noted in the state.
        ContractState.NeedsCombatProgram = 1;
    } else if (is("TACPACK")) {
        // Starts at 0 so that a variable which is not delivered counts as absent. The negated
        // comparison also rejects a value that is not a number.
        double present = 0;
        GetLVar("(L:VRSTP TACPACK PRESENT,number)", &present, nullptr, nullptr);
        if (!(present > 0)) FailRequirement("Requires Tacpack");
    } else if (is("FILE")) {
        // Relative to the working folder (the simulator's), and kept inside it.
        if (ReadRefusedPath(contract, stage) || !CanOpen(Reader.Token)) {
            // A refused path is never opened, because the condition stops at the first true part.
            // Refused and missing files end with the same reason; only the log tells them apart.
            FailRequirement("File Missing");
            MissionLogF("Contract ID %d-%d - Not Offered, file not found: '%s'\n", contract, stage, Reader.Token);
        }
    } else if (is("DOCUMENT") || is("PACK")) {
        const bool pack = is("PACK");
        char path[2400] = "";
        bool found = false;
        // The name is read and checked first, so Reader.Token holds it for the messages below even
        // when the documents folder cannot be determined. DocumentsFolder is used only after
        // GetMyDocuments has returned 1.
        if (!ReadRefusedName(contract, stage) && GetMyDocuments() == 1) {
            const int n = std::snprintf(path, sizeof path, "%s\\%s%s", Folders.DocumentsFolder,
                                        pack ? "FSXatWar\\Packs\\" : "", Reader.Token);
            // snprintf returns the length it would have needed. A result of 2400 or more means the
            // path was cut, and it then counts as not found instead of testing a shortened name.
            found = n > 0 && n < static_cast<int>(sizeof path) && win::FileExists(path) == 1;
        }
        if (!found) {
            FailRequirement(pack ? "FSX@War Pack Missing" : "Document Missing");
            if (pack)
                MissionLogF("Contract ID %d-%d - Not Offered, pack '%s' not found in the documents folder\n",
                            contract, stage, Reader.Token);
            else
                MissionLogF("Contract ID %d-%d - Not Offered, '%s' not found in the documents folder\n", contract,
                            stage, Reader.Token);
        }
    } else if (is("SOURCE")) {
        NextField(RT_UPPER);
        char icao[16];
        // Saved because the next NextField puts the BGL name into the same token.
        scpy(icao, sizeof icao, Reader.Token);
        NextField(RT_UPPER);
        const int index = FindIcaoKeepLine(icao);
        if (index < 0) {
            ContractState.RequirementsMet = 0;
            MissionLogF("MISSION: [%d-%d] Invalid ICAO in Requirement=SOURCE: '%s'", contract, stage, icao);
        } else {
            char bgl[sizeof AirportTable.Bgl[0]];
            // The token is in upper case but the table entry may not be, so a copy is converted:
            // "Field.bgl" then matches "FIELD.BGL". The table keeps its own spelling, which the
            // log prints.
            scpy(bgl, sizeof bgl, AirportTable.Bgl[index]);
            MakeUpper(bgl);
            if (std::strcmp(bgl, Reader.Token) != 0) {
                FailRequirement("Incorrect Airport BGL");
                MissionLogF("Contract ID %d-%d - Not Offered, requires '%s' from bgl '%s' is from '%s'\n", contract,
                            stage, icao, Reader.Token, AirportTable.Bgl[index]);
            }
        }
    } else if (is("STOCK") || is("NOTSTOCK")) {
        const bool stock = is("STOCK");
        // The two options are not mirror images. STOCK demands that every listed airport is stock,
        // NOTSTOCK is content with one that is not. For a list of one stock and one custom
        // airport, STOCK fails and NOTSTOCK passes. With an empty list STOCK passes and NOTSTOCK
        // fails.
        bool anyCustom = false;
        while (NextField(RT_UPPER) > 0) {
            const int index = FindIcaoKeepLine(Reader.Token);
            if (index < 0) {
                FailRequirement(stock ? "Requires Stock Airport" : "Requires Custom Airport");
                MissionLogF("MISSION: [%d-%d] Invalid ICAO in Requirement=%s: '%s'", contract, stage,
                            stock ? "STOCK" : "NOTSTOCK", Reader.Token);
                // An unknown airport settles the matter for both options, so the rest of the list
                // is not read.
                return 1;
            }
            if (IsStockBgl(index)) continue;
            anyCustom = true;
            if (stock) {
                FailRequirement("Requires Stock Airport");
                MissionLogF("Contract ID %d-%d - Not Offered because '%s' not a stock airport (is from '%s')\n",
                            contract, stage, Reader.Token, AirportTable.Bgl[index]);
            }
        }
        // Can only be decided after the whole list, since the last airport may be the custom one.
        if (!stock && !anyCustom) {
            FailRequirement("Requires Custom Airport");
            MissionLogF("Contract ID %d-%d - Not Offered because all NOTSTOCK airports were stock\n", contract,
                        stage);
        }
    } else if (is("MISSION")) {
        NextField(RT_UPPER);
        char icao[16];
        scpy(icao, sizeof icao, Reader.Token);
        NextField(RT_UPPER);
        const int n = TokenInt();
        // A number below 1 is never found, so the requirement then counts as unmet.
        if (FindMissionFlight(icao, n) < 0) {
            FailRequirement("Requires Pre-requisite Mission");
            MissionLogF("Contract ID %d-%d - Not Offered because mission %d has not been logged for %s \n", contract,
                        stage, n, Airline.Name);
        }
    } else if (is("TOTALHITS")) {
        NextField(RT_UPPER);
        char icao[16];
        scpy(icao, sizeof icao, Reader.Token);
        NextField(RT_UPPER);
        const int n = TokenInt();
        // -1 counts hits across all contracts flown from that airport. If 5 are required, logged
        // flights with 2 and 3 are enough, while 2 and 2 are not.
        const int sum = SumTargetsDamaged(icao, -1);
        if (sum < n) {
            FailRequirement("Requires Pre-requisite Success");
            MissionLogF("Contract ID %d-%d - Not Offered because mission requires %d hits but counted only %d\n",
                        contract, stage, n, sum);
        }
    } else if (is("MISSIONHITS")) {
        NextField(RT_UPPER);
        char icao[16];
        scpy(icao, sizeof icao, Reader.Token);
        NextField(RT_UPPER);
        const int m = TokenInt();
        NextField(RT_UPPER);
        const int n = TokenInt();
        // A negative number must not reach SumTargetsDamaged, where it would mean all contracts;
        // it counts as no hits instead.
        const int sum = m >= 0 ? SumTargetsDamaged(icao, m) : 0;
        if (sum < n) {
            FailRequirement("Requires Pre-requisite Success");
            MissionLogF("Contract ID %d-%d - Not Offered because mission requires %d hits on mission %d but counted "
                        "only %d\n",
                        contract, stage, n, m, sum);
        }
    } else {
        MissionLogF("Contract ID %d-%d - Syntax error: Invalid option on Requirement statement\n", contract, stage);
        return -1;
    }
    return 1;
}

// ---------------------------------------------------------------- BRIEFING, CAMPAIGN, TIMED

int ProcessBriefingStmt(int contract, int stage) {
    if (Options.EnableMissionDetails == 1)
        LogF("MISSION: [%d-%d] ProcessBriefingStmt '%s'", contract, stage, StatementText());
    char path[2400] = "";
    // The briefing is later copied onto the kneeboard page: only a file of
    // the contract's own folder may be named.
    const bool refused = ReadRefusedName(contract, stage) || !IsBareFileName(Contract.Offered);
    // The contract's Offered field serves as the folder name, so the contract line must have been
    // read before its BRIEFING. The tests run from left to right: no path is built from a refused
    // name, and nothing is opened unless the path was built.
    if (!refused && ContractsPath(path, sizeof path, Contract.Offered, "\\", Reader.Token) && CanOpen(path)) {
        // Stored only after the file was opened once, so a failed statement leaves the earlier
        // BriefingFile in place.
        scpy(ContractState.BriefingFile, sizeof ContractState.BriefingFile, path);
        return 1;
    }
    // Stricter than a REQUIREMENT: a missing briefing clears the flag and also returns -1. The log
    // shows the bare token when the name was refused, because the path is still empty then.
    ContractState.RequirementsMet = 0;
    MissionLogF("Contract ID %d-%d - Briefing file not found: '%s'\n", contract, stage, refused ? Reader.Token : path);
    return -1;
}

int ProcessCampaignStmt(int contract, int stage) {
    if (Options.EnableMissionDetails == 1)
        LogF("MISSION: [%d-%d] ProcessCampaignStmt '%s'", contract, stage, StatementText());
    NextField(RT_UPPER);
    // The name must have 3 to 255 characters. The colon is tested separately because the reader
    // stops there: "ABC:X" would otherwise pass as the plain name "ABC".
    const size_t len = std::strlen(Reader.Token);
    // The campaign writer writes a file of this name.
    if (len < 3 || len > 255 || !IsBareFileName(Reader.Token) || Reader.Line[Reader.Position] == ':') {
        MissionLogF("Contract ID %d-%d - Syntax error: Campaign Filename Missing or Invalid\n", contract, stage);
        return -1;
    }
    scpy(ContractState.CampaignName, sizeof ContractState.CampaignName, Reader.Token);
    return 1;
}

int ProcessTimedStmt(int contract, int stage) {
    if (Options.EnableMissionDetails == 1)
        MissionLogF("MISSION: [%d-%d] ProcessTimedStmt '%s'", contract, stage, StatementText());
    NextField(RT_UPPER);
    // Held in a local until the option is known, so an invalid TIMED statement leaves an earlier
    // limit in force.
    int mode = 0;
    if (Is("MINMINUTES")) mode = 1;
    else if (Is("MAXMINUTES")) mode = 2;
    else {
        MissionLogF("Contract ID %d-%d - Syntax error: Invalid option on Timed statement\n", contract, stage);
        return -1;
    }
    NextField(RT_UPPER);
    ContractState.TimedMode = mode;
    ContractState.TimedLimit = TokenInt();
    // The elapsed time restarts with each accepted statement; a second TIMED replaces mode and
    // limit and begins counting from zero.
    ContractState.EngagedSeconds = 0;
    return 1;
}

// ---------------------------------------------------------------- place check

int StagePlaceReached(int which) {
    // Takes 1 for START, 3 for DEST and 4 for END; any other number gives 0. The result is 1 only
    // when the aircraft is within the radius of the place. An unresolved place gives 0 just like
    // one not reached yet, and for an unknown name only the log shows the difference.
    const char* place = which == 1 ? ContractStage.Start : which == 3 ? ContractStage.Dest : which == 4 ? ContractStage.End : nullptr;
    if (!place) return 0;
    const char* label = which == 1 ? "START" : which == 3 ? "DEST" : "END";
    double lat = 0, lon = 0;
    // In metres, equal to 5 nautical miles of 1852 metres. It holds for airports and targets; an
    // object replaces it with a much tighter limit below.
    int radius = 9260;
    // Stays -1 for a fixed place and so decides at the end whether the speed test applies.
    int object = -1;
    if (place[0] == '$') {
        const int index = FindIcaoKeepLine(place + 1);
        // A place that does not exist is never reached: the pilot ends
        // such a mission on the device.
        if (index < 0) {
            LogF("MISSION ERROR Airport ICAO in Stage %s invalid: %s", label, place + 1);
            return 0;
        }
        lat = AirportTable.Lat[index];
        lon = AirportTable.Lon[index];
    } else {
        // Objects are searched first, so an object hides a target of the same name. Only DEST
        // falls back to the targets, which matches the check made in ProcessStageStmt.
        object = FindObjectName(place);
        if (object < 0) {
            const int target = which == 3 ? FindTarget(place) : -1;
            if (target < 0) {
                LogF("MISSION ERROR Stage %s place '%s' is not a target or object", label, place);
                return 0;
            }
            lat = MissionTargets.Entries[target].Lat;
            lon = MissionTargets.Entries[target].Long;
        } else {
            MissionObject& o = MissionObjects.Entries[object];
            // The object's current position comes from ScgiList. While it has no entry there, the
            // place cannot be reached.
            const int s = FindScgi(o.SimObjectId);
            if (s < 0) return 0;
            // The position is also written back to the mission object, so calling this check
            // refreshes the stored coordinates as a side effect.
            o.Lat = ScgiList.Entries[s].Latitude;
            o.Long = ScgiList.Entries[s].Longitude;
            lat = o.Lat;
            lon = o.Long;
            // Depends on the size of the player's aircraft: a span of 60 gives a radius of 100
            // metres.
            radius = GetTypeSpan(Aircraft.SizeClass) + 40;
        }
    }
    double acLat = 0, acLon = 0;
    GetAVar("(A:PLANE LATITUDE,degrees)", &acLat, nullptr, nullptr);
    GetAVar("(A:PLANE LONGITUDE,degrees)", &acLon, nullptr, nullptr);
    // The distance comes in nautical miles and is converted to metres. Rounding down is slightly
    // generous: 5.0004 miles are 9260.74 metres, which becomes 9260 and still counts as inside.
    const double metres = std::floor(Haversine(nullptr, acLat, acLon, lat, lon) * 1852.0);
    // The finite test is needed because any comparison with a value that is not a number is false,
    // so without it a failed calculation would count as reached.
    if (!std::isfinite(metres) || metres > radius) return 0;
    if (object >= 0) {
        // The entry is looked up again by the object's id. An object must also be nearly still,
        // with a ground velocity below 1.0, so passing close to one on the move does not count.
        const int s = FindScgi(MissionObjects.Entries[object].SimObjectId);
        return s >= 0 && ScgiList.Entries[s].GroundVelocity < 1.0 ? 1 : 0;
    }
    // An airport or a target is reached by distance alone: the monitor asks
    // the pilot to stop the aircraft once it is there, and airdrops and
    // attacks are flown through the zone.
    return 1;
}
