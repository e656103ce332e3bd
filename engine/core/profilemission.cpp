// The profile's contract record (MSID): found in a profile file, a contract
// drawn for an airport, booked and cleared.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/missions/statements.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "platform/win/files.h"

namespace {

bool ConfigEcho() { return Options.DontDisplayConfig == 0; }

// Steps over the separator the last field stopped on; the next field's
// length.
int Next(int flags) {
    // The position stays put at the terminator, a carriage return or a line feed, so a line with
    // too few fields is not stepped past its end here.
    const char c = Reader.Line[Reader.Position];
    if (c != '\0' && c != '\r' && c != '\n') ++Reader.Position;
    return ReadToken(flags);
}

// The current contract line's keyword kind and number; 0 when the line is
// no contract statement.
int ContractLineNumber(int* number) {
    Reader.Position = 0;
    ReadToken(RT_UPPER);
    const int kind = IsContractKeyword(Reader.Token);
    if (!kind) return 0;
    Next(0);
    *number = std::atoi(Reader.Token);
    // Kind is stored here because ProcessContractStmt is handed only the number; a line that is no
    // contract statement leaves before this and keeps the old value.
    Contract.Kind = kind;
    return kind;
}

} // namespace

int UpdateProfile() {
    const int r = WriteCfg("profile.cfg");
    LogMessage("Profile.cfg Updated");
    return r;
}

int FindMissionInProfile(const char* name) {
    char path[2400];
    std::snprintf(path, sizeof path, "%sSkyhollow\\Config\\%s", Folders.RootFolder, name ? name : "");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        char line[2500];
        std::snprintf(line, sizeof line, "ERROR: CFG file not found (%s)", path);
        MissionLog(line);
        return -1;
    }
    if (ConfigEcho()) {
        char line[2500];
        std::snprintf(line, sizeof line, "Looking for Mission in %s", path);
        MissionLog(line);
    }
    int found = 0;
    while (ReadLine(fp, 255)) {
        if (Reader.Length == 0 || Reader.Line[0] == ';') continue;
        Reader.Position = 0;
        if (ReadToken(RT_KEY) == 0 || std::strcmp(Reader.Token, "MSID") != 0) continue;
        // Every element is rewritten for each MSID line, so nothing of an earlier one survives: a
        // line holding just 12 and 3 gives 12, 3, 0, 0, 0.
        for (int& v : Profile.Msid) v = Next(0) > 0 ? std::atoi(Reader.Token) : 0;
        found = 1;
        if (ConfigEcho()) {
            char line[160];
            std::snprintf(line, sizeof line, "Mission Found: %d %d %d %d %d", Profile.Msid[0], Profile.Msid[1],
                          Profile.Msid[2], Profile.Msid[3], Profile.Msid[4]);
            MissionLog(line);
        }
    }
    std::fclose(fp);
    return found;
}

int PickContractOffer(const char* icao, int volumeClass) {
    if (!icao) return -1;
    char path[2400];
    ContractPath(path, sizeof path, icao);
    FILE* fp = OpenContractFileAt(path);
    if (!fp) return -1;
    while (ReadContractLine(fp) == 0) {
        if (Reader.Length == 0 || Reader.Line[0] == ';') continue;
        int number = 0;
        if (!ContractLineNumber(&number)) continue;
        if (ProcessContractStmt(number) <= 0) continue;
        const ContractRecord& c = Contract;
        if (std::strcmp(c.Offered, icao) != 0) continue;
        // Only a statement of this airport takes a draw.
        if (Random(100) >= c.Priority) continue;
        // The class bounds are inclusive, and Times of 0 or less rules the contract out. Since
        // this follows the draw, a contract refused here has still used one.
        if (volumeClass < c.VolMin || volumeClass > c.VolMax || c.Times <= 0) continue;
        CloseContractFile(fp);
        // The first contract to pass wins, so file order matters: a later one gets its draw only
        // after those before it failed. Contract still holds the statement of the number returned.
        return number;
    }
    CloseContractFile(fp);
    return 0;
}

int LookUpContract(const char* icao, int contract) {
    char path[2400];
    ContractPath(path, sizeof path, icao ? icao : "");
    FILE* fp = OpenContractFileAt(path);
    if (!fp) return -1;
    int result = 1;
    while (ReadContractLine(fp) == 0) {
        if (Reader.Length == 0 || Reader.Line[0] == ';') continue;
        int number = 0;
        if (!ContractLineNumber(&number) || number != contract) continue;
        result = ProcessContractStmt(number);
        break;
    }
    CloseContractFile(fp);
    // The stages are read from the file the statement was found in.
    scpy(Contract.Offered, sizeof Contract.Offered, icao ? icao : "");
    return result;
}

int NextContractCounter(int contract) {
    int highest = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // Gaps are not filled: records with counters 2 and 5 for this contract give 6.
        if (r.ContractNo == contract && r.ContractSeq > highest) highest = r.ContractSeq;
    }
    return highest + 1;
}

void StampContractBooking(int year, int dayOfYear, int hour, int minute) {
    // Element 0 must already hold the contract number. The counter comes from the logbook alone,
    // so booking again before a flight is logged gives the same value.
    Profile.Msid[1] = NextContractCounter(Profile.Msid[0]);
    Profile.Msid[2] = 1;
    // Day 60 of 2024 gives 2024060.
    Profile.Msid[3] = year * 1000 + dayOfYear;
    // Leading zeros are lost: 09:05 is stored as 905 and 00:07 as 7.
    Profile.Msid[4] = hour * 100 + minute;
    WriteCfg("profile.cfg");
}

int BookProfileMission() {
    const int contract = Profile.Msid[0];
    int r = LookUpContract(CurrentAirport.Icao, contract);
    if (r <= 0) return r;
    // Runs after the lookup, which leaves Contract.Offered naming the airport whose file holds the
    // stages. A failure returns before the stamping below.
    r = GetMission(contract, 1);
    if (r <= 0) return r;
    int year = 0, day = 0, hour = 0, minute = 0;
    GetZuluTime(&year, &day, &hour, &minute);
    StampContractBooking(year, day, hour, minute);
    return 1;
}

int ClearProfileMission() {
    // The booking date and time in elements 3 and 4 keep their old values; -1 and stage 0 are what
    // mark the record as empty.
    Profile.Msid[0] = -1;
    Profile.Msid[1] = 0;
    Profile.Msid[2] = 0;
    WriteCfg("profile.cfg");
    return 1;
}
