// The contract reader: finds an airport's contract file, reads it line by
// line with its /COPY includes, and hands the lines of one contract and one
// of its stages to the statement processors. Every call opens, reads and
// closes the file; nothing is kept between calls but the records filled.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/missions/contracts.h"
#include "engine/missions/objects.h"
#include "engine/missions/reading.h"
#include "engine/missions/statements.h"
#include "engine/state/airports.h"
#include "engine/state/missions.h"
#include "platform/win/files.h"

namespace {

// Finds the contract file for a place and reads one contract, one stage or one text out of it. All
// the readers pull lines through ReadContractLine, which slips in the lines of a /COPY file, and
// close with CloseContractFile so that an open include goes too. The current line and token sit in
// the shared Reader, so a step that needs an earlier token has to copy it first. GetMission hands
// each statement to its processor and then checks the places of the stage.
constexpr int ContractLineMax = 511;

bool Opens(const char* path) {
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return false;
    std::fclose(fp);
    return true;
}

// Each place has a folder and a file of the same name, so KJFK gives KJFK\KJFK.asl below the
// contracts folder.
int AirportFile(char* path, int size, const char* icao) {
    return ContractsPath(path, size, icao, "\\", icao, ".asl");
}

// Clearing the owner along with the handle matters, because CloseContractFile compares the owner
// to decide whether an include is still open for its file.
void CloseInclude() {
    if (ContractReader.Include) std::fclose(ContractReader.Include);
    ContractReader.Include = nullptr;
    ContractReader.IncludeOwner = nullptr;
}

FILE* OpenContractFile(char* path, int size) {
    ContractPath(path, size, Contract.Offered);
    return OpenContractFileAt(path);
}

// The first token of the current line in upper case; whether "=" follows.
bool FirstToken(bool* equals) {
    Reader.Position = 0;
    ReadToken(RT_UPPER);
    *equals = Reader.Line[Reader.Position] == '=';
    return Reader.Token[0] != '\0';
}

// Expects the reader to stand right behind the keyword, where FirstToken leaves it.
int ReadNumberAfterKeyword() {
    NextField(0);
    return TokenInt();
}

} // namespace

// Only the counts go to 0; old entries stay in memory until they are overwritten. MissionTargets
// is left out because targets belong to the whole contract, and GetMission clears them at the
// contract's line.
void EmptyStageTables() {
    MissionPoints.Count = 0;
    MissionRoutes.Count = 0;
    MissionObjects.Count = 0;
    MissionEffects.Count = 0;
    MissionMessages.Count = 0;
    StageItems.Count = 0;
}

// Refuses separators, a drive colon, control characters and ".." anywhere, so even "a..b" fails.
// What passes cannot lead out of the folder it is joined to.
int IsBareFileName(const char* name) {
    if (!name || !name[0]) return 0;
    if (std::strchr(name, '\\') || std::strchr(name, '/') || std::strchr(name, ':')) return 0;
    if (std::strstr(name, "..")) return 0;
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 32) return 0;
    return 1;
}

// Each part between slashes of either kind must be a bare name. "maps\north/a.txt" passes, while
// "/a", "a//b" and "a/" fail on an empty part.
int IsInnerRelativePath(const char* path) {
    if (!path || !path[0]) return 0;
    char part[260];
    const char* p = path;
    for (;;) {
        const size_t n = std::strcspn(p, "\\/");
        if (n == 0 || n >= sizeof part) return 0;
        std::memcpy(part, p, n);
        part[n] = '\0';
        if (!IsBareFileName(part)) return 0;
        if (!p[n]) return 1;
        p += n + 1;
    }
}

// Tries the file of the given place, then that of a carrier under the aircraft, then Default.asl.
// It returns 1 in all three cases without opening the default, so the caller's own open shows
// whether that exists.
int ContractPath(char* path, int size, const char* icao) {
    char tried[2400] = "";
    const bool usable = IsBareFileName(icao);
    if (usable && AirportFile(tried, sizeof tried, icao) && Opens(tried)) {
        scpy(path, size, tried);
        return 1;
    }
    // ResolveCarrier may put the ship's code in CurrentAirport. If the ship has no contract file,
    // the saved code goes back; if it has one, the ship stays the current airport.
    char saved[sizeof CurrentAirport.Icao];
    scpy(saved, sizeof saved, CurrentAirport.Icao);
    ContractReader.AtCarrier = ResolveCarrier();
    if (ContractReader.AtCarrier == 1 && IsBareFileName(CurrentAirport.Icao) &&
        AirportFile(tried, sizeof tried, CurrentAirport.Icao) && Opens(tried)) {
        scpy(path, size, tried);
        return 1;
    }
    // Taken before the copying and logging below, which may change errno.
    const int error = errno;
    ContractReader.AtCarrier = 0;
    if (saved[0]) scpy(CurrentAirport.Icao, sizeof CurrentAirport.Icao, saved);
    LogF("Open of '%s' failed: %s", tried, std::strerror(error));
    ContractsPath(path, size, "Default.asl");
    return 1;
}

// Sets the line counters back along with the open, so that the places named in messages count from
// the start of this file.
FILE* OpenContractFileAt(const char* path) {
    FILE* fp = win::OpenFile(path, "r");
    if (fp) {
        ContractReader.MainLineNumber = 0;
        ContractReader.IncludeLineNumber = 0;
        ContractReader.IncludeName[0] = '\0';
    }
    return fp;
}

// Inside an include it names both files, since the line to correct is in the include while the
// /COPY that led there is in the main file.
void ContractLineWhere(char* out, int size, const char* mainPath) {
    if (!out || size <= 0) return;
    const ContractReaderState& r = ContractReader;
    if (r.Include && r.IncludeName[0])
        std::snprintf(out, static_cast<size_t>(size), "'%s' line %d (from /COPY in '%s' line %d)", r.IncludeName,
                      r.IncludeLineNumber, mainPath ? mainPath : "", r.MainLineNumber);
    else
        std::snprintf(out, static_cast<size_t>(size), "'%s' line %d", mainPath ? mainPath : "", r.MainLineNumber);
}

// Both words open a contract, and the callers shown only test the result for 0.
int IsContractKeyword(const char* token) {
    if (!token) return 0;
    if (std::strcmp(token, "MISSION") == 0) return 1;
    if (std::strcmp(token, "CONTRACT") == 0) return 2;
    return 0;
}

// Returns 0 with a line ready and 1 at the end of the main file. After a /COPY the include's lines
// come first, and the main file goes on where it stopped.
int ReadContractLine(FILE* mainFile) {
    // An include belongs to the file that opened it; one left open by a
    // reader that stopped early must not feed another file's lines.
    if (ContractReader.Include && ContractReader.IncludeOwner != mainFile) CloseInclude();
    if (ContractReader.Include) {
        if (ReadLine(ContractReader.Include, ContractLineMax)) {
            ++ContractReader.IncludeLineNumber;
            Reader.Position = 0;
            // Lines from an include return here, before the /COPY test, so a /COPY inside an
            // include opens no further file.
            return 0;
        }
        CloseInclude();
    }
    if (!ReadLine(mainFile, ContractLineMax)) return 1;
    ++ContractReader.MainLineNumber;
    if (Reader.Line[0] != ';') {
        Reader.Position = 0;
        ReadToken(RT_UPPER);
        // The separator after the keyword may also be a blank, which the
        // field reader keeps inside the token.
        if (std::strcmp(Reader.Token, "/COPY") == 0 || std::strncmp(Reader.Token, "/COPY ", 6) == 0) {
            // Five characters of keyword and one separator put the name at index 6.
            Reader.Position = 6;
            ReadToken(RT_UPPER);
            const char end = Reader.Line[Reader.Position];
            // The token has to reach the end of the line; a name with another field after it is
            // refused rather than cut.
            const bool whole = end == '\0' || end == '\r' || end == '\n';
            char name[512];
            scpy(name, sizeof name, Reader.Token);
            char path[2400] = "";
            // The include is looked up in the folder of the offered place, so both that code and
            // the file name must be bare names.
            if (!whole || !IsBareFileName(name) || !IsBareFileName(Contract.Offered) ||
                !ContractsPath(path, sizeof path, Contract.Offered, "/", name)) {
                char given[512];
                scpy(given, sizeof given, Reader.Line + 6);
                StripCrLf(given);
                MissionLogF("MISSION /COPY file name refused: '%s' -- skipped", given);
            } else if (FILE* inc = win::OpenFile(path, "r")) {
                ContractReader.Include = inc;
                ContractReader.IncludeOwner = mainFile;
                ContractReader.IncludeLineNumber = 0;
                scpy(ContractReader.IncludeName, sizeof ContractReader.IncludeName, path);
                // The caller gets an empty line in place of the /COPY, and the include's first
                // line arrives with the next call.
                SetLine("");
            } else {
                MissionLogF("MISSION /COPY file not found: '%s' -- skipped", path);
            }
        }
    }
    // The /COPY test has moved the position, and callers expect to start at the beginning of the
    // line.
    Reader.Position = 0;
    return 0;
}

// An include opened for another main file is left alone. A null file is accepted and not closed.
void CloseContractFile(FILE* mainFile) {
    if (ContractReader.IncludeOwner == mainFile) CloseInclude();
    if (mainFile) std::fclose(mainFile);
}

// Returns 1 when the stage can be offered, 0 when it was read but its requirements are not met, -1
// when the file or the stage is missing, -2 for a bad STAGE line and -3 for a bad TARGET. The
// state fields are reset before the file is opened, so they are cleared on failure as well.
int GetMission(int contract, int stage) {
    ContractState.RequirementsMet = 1;
    ContractState.NeedsCombatProgram = 0;
    ContractState.TimedLimit = 0;
    ContractState.TimedMode = 0;
    ContractState.EngagedSeconds = 0;
    // A stage without BRIEFING or CAMPAIGN has none: another contract's
    // briefing must not be shown for it.
    ContractState.BriefingFile[0] = '\0';
    ContractState.CampaignName[0] = '\0';

    char path[2400];
    FILE* fp = OpenContractFile(path, sizeof path);
    if (!fp) return -1;

    bool inContract = false, inStage = false;
    while (ReadContractLine(fp) == 0) {
        if (Reader.Line[0] == ';') continue;
        bool equals = false;
        if (!FirstToken(&equals)) continue;
        char key[32];
        // The processors and number readers overwrite Reader.Token, so the keyword is kept in a
        // copy.
        scpy(key, sizeof key, Reader.Token);
        const int contractLine = IsContractKeyword(key);

        if (inStage) {
            // The next stage or contract ends the block, but only when "=" follows the word, so a
            // line that merely begins with it does not cut the stage short.
            if (equals && (contractLine || std::strcmp(key, "STAGE") == 0)) break;
            if (!equals) continue;
            if (std::strcmp(key, "MESSAGE") == 0) ProcessMessageStmt(contract, stage);
            else if (std::strcmp(key, "SIMOBJECT") == 0) ProcessSimObjectStmt("", contract, stage);
            else if (std::strcmp(key, "POINT") == 0) ProcessPointStmt(contract, stage);
            else if (std::strcmp(key, "ROUTE") == 0) ProcessRouteStmt(contract, stage);
            else if (std::strcmp(key, "OBJECT") == 0) ProcessObjectStmt(contract, stage);
            else if (std::strcmp(key, "EFFECT") == 0) ProcessEffectStmt(contract, stage);
            else if (std::strcmp(key, "REQUIREMENT") == 0) ProcessRequirementStmt(contract, stage);
            else if (std::strcmp(key, "CAMPAIGN") == 0) ProcessCampaignStmt(contract, stage);
            else if (std::strcmp(key, "BRIEFING") == 0) ProcessBriefingStmt(contract, stage);
            else if (std::strcmp(key, "TIMED") == 0) ProcessTimedStmt(contract, stage);
            // ITEM lines belong to another build's reader; TARGET and TEXT
            // lines inside a stage block are not read here.
            continue;
        }

        if (contractLine) {
            const int number = ReadNumberAfterKeyword();
            if (inContract && number != contract) break;   // the contract ended without the stage
            if (number == contract) {
                inContract = true;
                // Targets gather from here until the wanted stage begins, so a TARGET line after
                // that stage's start is not among them.
                MissionTargets.Count = 0;
                // The contract's own statement is processed only after its stage has been found,
                // when the reader has long moved on, so the line is kept.
                scpy(ContractReader.ContractLine, sizeof ContractReader.ContractLine, Reader.Line);
            }
            continue;
        }
        if (!inContract) continue;
        if (equals && std::strcmp(key, "TARGET") == 0) {
            if (ProcessTargetStmt(contract) < 1) {
                // The statement processor has used up the line; going back to its start recovers
                // the target's name for the message.
                Reader.Position = 0;
                ReadToken(RT_UPPER);
                NextField(RT_UPPER);
                MissionLogF("Contract ID %d - Target %s has a syntax error.\n", contract, Reader.Token);
                char where[3200];
                // The place must be worked out before the file is closed, because closing drops
                // the include that the text may have to name.
                ContractLineWhere(where, sizeof where, path);
                LogF("MISSION: contract %d not offered: a TARGET it has cannot be read, %s", contract, where);
                CloseContractFile(fp);
                return -3;
            }
        } else if (std::strcmp(key, "STAGE") == 0) {
            if (ReadNumberAfterKeyword() != stage) continue;
            if (ProcessStageStmt(contract, stage) < 1) {
                MissionLogF("Contract ID %d - Stage %d has a syntax error.\n", contract, stage);
                char where[3200];
                ContractLineWhere(where, sizeof where, path);
                LogF("MISSION: contract %d not offered: its STAGE %d cannot be read, %s", contract, stage, where);
                CloseContractFile(fp);
                return -2;
            }
            // The tables are emptied only after the STAGE line has been accepted, so a stage that
            // is missing or cannot be read leaves the earlier entries in place.
            EmptyStageTables();
            inStage = true;
        }
    }

    if (!inStage) {
        MissionLogF("Contract ID %d - Stage %d was not found in Contracts.cfg\n", contract, stage);
        CloseContractFile(fp);
        return -1;
    }

    // One target with action "A" is enough to make this a combat mission, which is what
    // CombatWatchdog looks at.
    ContractState.CombatMission = 0;
    for (int i = 0; i < MissionTargets.Count && i < MissionTargetMax; ++i)
        if (std::strcmp(MissionTargets.Entries[i].Action, "A") == 0) ContractState.CombatMission = 1;

    // Puts the kept contract line back, then steps past the keyword and the number to where
    // ProcessContractStmt takes over.
    SetLine(ContractReader.ContractLine);
    ReadToken(RT_UPPER);
    NextField(0);
    ProcessContractStmt(contract);
    CloseContractFile(fp);

    struct PlaceCheck {
        const char* place;
        int targets;
        const char* name;
    };
    // Only DEST may name a target; START and END must be an airport or an object.
    const PlaceCheck checks[] = {{ContractStage.Start, 0, "START"}, {ContractStage.Dest, 1, "DEST"}, {ContractStage.End, 0, "END"}};
    for (const PlaceCheck& c : checks) {
        if (IsValidPlace(c.place, c.targets)) continue;
        MissionLogF("Contract ID %d-%d - Error: '%s' is not valid %s=\n", contract, stage, c.place, c.name);
        // The loop goes on after a bad place, so one call logs every wrong place of the stage.
        ContractState.RequirementsMet = 0;
    }
    if (ContractState.RequirementsMet == 1) return 1;
    MissionLogF("Contract ID %d-%d - was not offered because it did not meet stated requirements\n", contract,
                stage);
    return 0;
}

// Takes lines marked TEXT or TEXT with the number n, so n = 2 accepts TEXT and TEXT2. A later
// match replaces an earlier one. It returns 1 even without a match, with MissionText left empty.
int GetMissionText(int contract, int n) {
    ContractState.MissionText[0] = '\0';
    char path[2400];
    FILE* fp = OpenContractFile(path, sizeof path);
    if (!fp) return -1;
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "TEXT%d", n);
    int current = 0;
    while (ReadContractLine(fp) == 0) {
        if (Reader.Line[0] == ';') continue;
        bool equals = false;
        if (!FirstToken(&equals)) continue;
        char key[32];
        scpy(key, sizeof key, Reader.Token);
        if (IsContractKeyword(key)) {
            current = ReadNumberAfterKeyword();
            continue;
        }
        if (current != contract) continue;
        // Texts are looked for only between the contract's line and its first TARGET or STAGE.
        if (std::strcmp(key, "TARGET") == 0 || std::strcmp(key, "STAGE") == 0) break;
        if (std::strcmp(key, "TEXT") == 0 || std::strcmp(key, numbered) == 0) {
            if (Reader.Line[Reader.Position] != '\0') ++Reader.Position;
            ReadRestOfLine(0);
            // One byte shorter than the target, so the added line break and the terminator always
            // fit and a long text loses its own end instead.
            char text[sizeof ContractState.MissionText - 1];
            scpy(text, sizeof text, Reader.Token);
            std::snprintf(ContractState.MissionText, sizeof ContractState.MissionText, "%s\n", text);
        }
    }
    CloseContractFile(fp);
    return 1;
}

// Gives the highest stage number, not how many there are: stages 1, 2 and 5 give 5. Without a
// stage or a file it gives -1.
int StageCount(int contract) {
    char path[2400];
    FILE* fp = OpenContractFile(path, sizeof path);
    if (!fp) return -1;
    int current = 0, highest = -1;
    bool seen = false;
    while (ReadContractLine(fp) == 0) {
        if (Reader.Line[0] == ';') continue;
        bool equals = false;
        if (!FirstToken(&equals)) continue;
        char key[32];
        scpy(key, sizeof key, Reader.Token);
        if (IsContractKeyword(key)) {
            // Once a stage has been seen, the next contract line ends the search, so a later block
            // with the same number is not counted.
            if (seen) break;
            current = ReadNumberAfterKeyword();
            continue;
        }
        if (current == contract && std::strcmp(key, "STAGE") == 0) {
            const int s = ReadNumberAfterKeyword();
            if (!seen || s > highest) highest = s;
            seen = true;
        }
    }
    CloseContractFile(fp);
    return seen ? highest : -1;
}

// A leading "$" means an airport and nothing else; an unknown code is not tried as a target or
// object. Other names are tried as a target, where allowed, and then as an object. An empty place
// is not valid.
int IsValidPlace(const char* place, int targetsAllowed) {
    if (!place || !place[0]) return 0;
    if (place[0] == '$') return FindIcaoKeepLine(place + 1) >= 0 ? 1 : 0;
    if (targetsAllowed && FindTarget(place) >= 0) return 1;
    return FindObjectName(place) >= 0 ? 1 : 0;
}
