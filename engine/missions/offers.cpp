// Which contracts of an airport's file the pilot may fly in the loaded
// aircraft: the offer lists of page 10, the single choice of a scan, the
// combat contracts announced from nearby airports, the declined list, a
// contract's stage progress and the campaign file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/contracts.h"
#include "engine/missions/monitoring.h"
#include "engine/missions/objects.h"
#include "engine/missions/offers.h"
#include "engine/missions/reading.h"
#include "engine/missions/statements.h"
#include "engine/persistence/logentries.h"
#include "engine/state/aircraft.h"
#include "engine/state/airports.h"
#include "engine/state/departure.h"
#include "engine/state/missions.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"
#include "engine/world/geodesy.h"
#include "platform/win/files.h"

namespace {

// Collects the contract lines of an airport's file, reads each contract's statement and first
// stage into the shared contract records, and tests them against the loaded aircraft and the
// logbook. BuildMissionArray sorts the results into offered and rejected lists, while FindMission
// and FindMissionAt gather candidates and let Choose draw one. Each scan overwrites the records a
// running mission uses, so CheckForMissions copies them before it looks at a nearby airport, and
// they return when nothing is found or the pilot declines. The campaign functions at the end keep
// a list of named objects in a file and mark matching mission objects destroyed.
constexpr int ArrayTextMax = 34;
// Bounds the drawing in Choose: when no candidate wins a draw in 256 passes, the scan ends without
// a contract.
constexpr int ChoicePasses = 256;
constexpr int NearbyRangeNm = 40;

bool CombatCapable() { return AcConfig.Combat != 0; }

// An empty Model accepts any aircraft; otherwise the whole name must match, including upper and
// lower case.
bool ModelFits() { return Contract.Model[0] == '\0' || std::strcmp(Contract.Model, Plane.PlaneModel) == 0; }

int TimesDoneHere(int contract) { return CountMissionRecords(CurrentAirport.Icao, contract); }

// The contract lines of an airport's file, in file order. They are taken
// first and read one by one afterwards, so that reading a contract's
// stage never interrupts the /COPY include the scan is in.
struct ContractLine {
    int Number;
    int Kind;
    std::string Text;
    std::string Where;  // its file and line
};

// Gives -1 only when the file cannot be opened. A file without contract lines still gives 1 and
// leaves the vector as it was, so callers must not take 1 to mean that something was found.
int ReadContractLines(const char* icao, const char* path, std::vector<ContractLine>* lines) {
    FILE* fp = OpenContractFileAt(path);
    if (!fp) return -1;
    // Includes of the scanned file are found beside it.
    scpy(Contract.Offered, sizeof Contract.Offered, icao);
    while (ReadContractLine(fp) == 0) {
        if (Reader.Line[0] == ';') continue;
        Reader.Position = 0;
        ReadToken(RT_UPPER);
        const int kind = IsContractKeyword(Reader.Token);
        if (!kind) continue;
        NextField(0);
        char where[3200];
        ContractLineWhere(where, sizeof where, path);
        // The line is copied into the vector because the next ReadContractLine reuses the reader.
        // The number is the field after the keyword, which NextField has just made the current
        // token.
        lines->push_back({TokenInt(), kind, Reader.Line, where});
    }
    CloseContractFile(fp);
    return 1;
}

// The CONTRACT statement of a collected line; its result.
int ReadContractStatement(const ContractLine& l) {
    // The saved text becomes the reader's line again, and the keyword and the next field are
    // stepped over as in the first pass. The statement processor then continues behind the number,
    // which is passed in from the collected line.
    SetLine(l.Text.c_str());
    ReadToken(RT_UPPER);
    NextField(0);
    Contract.Kind = l.Kind;
    return ProcessContractStmt(l.Number);
}

// Stage 1 of a contract, read from the file the contract was found in
// (the contract names its own airport, which may be another or "*").
int ReadStageOne(int contract, const char* icao) {
    scpy(Contract.Offered, sizeof Contract.Offered, icao);
    return GetMission(contract, 1);
}

// After a scan the briefing, the accept and the stage progress read the
// scanned airport's file.
void PointAtScannedFile(const char* icao) { scpy(Contract.Offered, sizeof Contract.Offered, icao); }

void Append(OfferListState& list, int number, int timesDone, int odds) {
    // A full list drops further contracts silently.
    if (list.Count >= MissionArrayMax) return;
    list.Entries[list.Count++] = {number, timesDone, odds};
}

// The choice among the OfferedList's candidates shared by the scans.
int Choose() {
    OfferListState& c = OfferedList;
    if (c.Count == 0) return 0;
    // A lone candidate with positive odds is taken without a draw, so even odds of 5 are enough.
    // With odds of 0 it goes through the draws like the rest.
    if (c.Count == 1 && c.Entries[0].Odds > 0) return c.Entries[0].Number;
    // The scans append their candidates with a count of 0; the real counts are filled in here,
    // before the passes compare them.
    for (int i = 0; i < c.Count; ++i) c.Entries[i].TimesDone = TimesDoneHere(c.Entries[i].Number);
    for (int pass = 1; pass <= ChoicePasses; ++pass) {
        int marked = -1;
        for (int i = 0; i < c.Count; ++i) {
            const OfferEntry& e = c.Entries[i];
            LogF("MISSION: Pass %d Considering #%d Odds=%d Count=%d", pass, e.Number, e.Odds, e.TimesDone);
            const int draw = Random(100);
            // Each candidate gets a fresh draw in each pass, and the least flown winner is marked;
            // the strict comparison keeps the earlier one on a tie. With A at odds 80 flown twice
            // and B at odds 30 never flown, draws of 50 and 20 let both through and B is chosen;
            // draws of 50 and 60 leave only A.
            if (draw < e.Odds && (marked < 0 || e.TimesDone < c.Entries[marked].TimesDone)) marked = i;
        }
        if (marked >= 0) return c.Entries[marked].Number;
    }
    return 0;
}

// A scan reads other contracts into the records the running mission uses;
// the nearby announcement keeps them here while it looks.
struct MissionRecords {
    ContractRecord Contract;
    ContractStateRecord State;
    ContractStageRecord Stage;
    MissionTargetTable Targets;
    MissionPointTable Points;
    MissionRouteTable Routes;
    MissionObjectTable Objects;
    MissionEffectTable Effects;
    MissionMessageTable Messages;
    MissionItemList Items;
};
MissionRecords KeptRecords;
// True from KeepRecords until the copies are put back or dropped. It turns PutRecordsBack into a
// no-op when nothing is kept, so a decline cannot overwrite the live records with stale copies.
bool RecordsKept = false;

void KeepRecords() {
    MissionRecords& k = KeptRecords;
    k.Contract = Contract;
    k.State = ContractState;
    k.Stage = ContractStage;
    k.Targets = MissionTargets;
    k.Points = MissionPoints;
    k.Routes = MissionRoutes;
    k.Objects = MissionObjects;
    k.Effects = MissionEffects;
    k.Messages = MissionMessages;
    k.Items = StageItems;
    RecordsKept = true;
}

void PutRecordsBack() {
    if (!RecordsKept) return;
    const MissionRecords& k = KeptRecords;
    Contract = k.Contract;
    ContractState = k.State;
    ContractStage = k.Stage;
    MissionTargets = k.Targets;
    MissionPoints = k.Points;
    MissionRoutes = k.Routes;
    MissionObjects = k.Objects;
    MissionEffects = k.Effects;
    MissionMessages = k.Messages;
    StageItems = k.Items;
    RecordsKept = false;
}

// Ends the current round of nearby airports by emptying their list, and draws the length of the
// next wait. The interval counts calls of CheckForMissions, not seconds.
void NewCheckInterval() {
    MissionOfferState& o = MissionOffers;
    o.NearbyCount = 0;
    o.CheckInterval = 3240 + Random(7000);
}

// A result of 0 means that no path was built; LoadCampaign and WriteCampaign both turn it into -1.
int CampaignPath(char* path, int size, const char* name) {
    if (!IsBareFileName(name)) return 0;
    return ContractsPath(path, size, "Common\\", name, ".cpn");
}

}  // namespace

// The running mission's records, kept when an announcement interrupted
// it, are no longer needed once another contract is accepted.
void DropKeptMissionRecords() { RecordsKept = false; }

int BuildMissionArray(const char* icao, int volumeClass) {
    MissionArrayState& a = MissionArray;
    MissionOfferState& o = MissionOffers;
    a.Count = 0;
    o.OfferedTop = o.RejectedTop = 0;
    o.OfferedPage = o.RejectedPage = 1;
    if (ContractReader.AtCarrier == 0) ContractReader.AtCarrier = ResolveCarrier();

    char path[2400];
    std::vector<ContractLine> lines;
    ContractPath(path, sizeof path, icao);
    LogF("Building Mission Array from: '%s'", path);
    if (ReadContractLines(icao, path, &lines) < 0) return -1;

    for (const ContractLine& l : lines) {
        const int n = l.Number;
        // A declined contract is left out of both lists, so it does not show up among the rejected
        // ones either.
        if (IsDeclined(n)) continue;
        if (ReadContractStatement(l) < 1) {
            MissionLogF("MISSION: Number %d not offered due to error", n);
            LogF("MISSION: contract %d not offered: its line cannot be read, %s", n, l.Where.c_str());
            continue;
        }
        // Cleared for each contract, or a failed stage read that sets no reason would show the one
        // left by an earlier contract.
        ContractState.RejectReason[0] = '\0';
        const int r = ReadStageOne(n, icao);
        char reason[ArrayTextMax + 1] = "";
        if (r <= 0) {
            scpy(reason, sizeof reason, ContractState.RejectReason[0] ? ContractState.RejectReason : "[UNKNOWN]");
        } else {
            const ContractRecord& c = Contract;
            const int done = TimesDoneHere(n);
            // The tests run from here without stopping, and each failure overwrites the reason
            // before it, so the last failing test is the one shown. A contract already flown often
            // enough that also needs a smaller aircraft reads "Need Smaller A/C".
            if (done >= c.Times) std::snprintf(reason, sizeof reason, "Already done %d times", done);
            // A priority below 100 works as a chance, drawn anew at each build: with priority 30 a
            // draw of 45 rejects the contract and a draw of 20 lets it pass. The same contract can
            // therefore change lists between two builds.
            if (c.Priority < 100 && c.Priority < Random(100)) scpy(reason, sizeof reason, "Not Available This Day");
            if (!ModelFits()) scpy(reason, sizeof reason, "Incorrect A/C model");
            if (std::strcmp(c.Offered, icao) != 0) scpy(reason, sizeof reason, "At Wrong Airport");
            if (volumeClass > c.VolMax) scpy(reason, sizeof reason, "Need Smaller A/C");
            if (volumeClass < c.VolMin) scpy(reason, sizeof reason, "Need Larger A/C");
            if (ContractState.CombatMission == 1 && !CombatCapable())
                scpy(reason, sizeof reason, "Need combat-capable A/C");
            // A combat aircraft is refused a non-combat contract unless the last target action
            // read is "R".
            if (ContractState.CombatMission == 0 && CombatCapable() &&
                std::strcmp(ContractState.LastTargetAction, "R") != 0)
                scpy(reason, sizeof reason, "Need Non-combat A/C");
        }
        if (a.Count >= MissionArrayMax) continue;
        MissionArrayEntry& e = a.Entries[a.Count++];
        e.Number = n;
        scpy(e.Name, sizeof e.Name, Contract.Name);
        scpy(e.Reason, sizeof e.Reason, reason);
        e.TimesDone = CountMissionRecords(icao, n);
    }

    // Least flown first, file order among equals.
    OfferedList.Count = RejectedList.Count = 0;
    // A stable sort by counting: pass t takes the entries flown exactly t times, in file order,
    // and the last pass takes 99 and more. An entry flown 150 times thus comes in the same pass as
    // one flown 99 times.
    for (int t = 0; t <= 99; ++t) {
        for (int i = 0; i < a.Count; ++i) {
            const MissionArrayEntry& e = a.Entries[i];
            if (t < 99 ? e.TimesDone != t : e.TimesDone < 99) continue;
            Append(e.Reason[0] ? RejectedList : OfferedList, e.Number, e.TimesDone, 100);
        }
    }
    DeparturePages.OfferedMissionCount = OfferedList.Count;
    PointAtScannedFile(icao);
    return OfferedList.Count;
}

// Returns the chosen contract's number, 0 when none qualifies or wins a draw, and -1 when the file
// cannot be opened.
int FindMission(const char* icao, int volumeClass) {
    LogF("MISSION: FindMission called for %s volclass %d ", icao, volumeClass);
    ContractState.MissionText[0] = '\0';
    char path[2400];
    std::vector<ContractLine> lines;
    ContractPath(path, sizeof path, icao);
    if (ReadContractLines(icao, path, &lines) < 0) return -1;
    // Reached only once the file has been read, so a missing file does not empty the loaded
    // stage's tables here. MissionText is already blank by then.
    EmptyStageTables();
    ContractState.BriefingFile[0] = '\0';
    ContractState.NeedsCombatProgram = 0;
    MissionLogF("MISSION: Contracts file '%s' opened for scan ", path);
    OfferedList.Count = 0;
    ContractState.CombatMission = 0;

    for (const ContractLine& l : lines) {
        const int n = l.Number;
        if (IsDeclined(n)) continue;
        if (ReadContractStatement(l) <= 0) {
            MissionLogF("MISSION: Number %d not offered due to error", n);
            LogF("MISSION: contract %d not offered: its line cannot be read, %s", n, l.Where.c_str());
            continue;
        }
        if (ReadStageOne(n, icao) <= 0) continue;
        const ContractRecord& c = Contract;
        const bool combat = CombatCapable();
        // The first failing test decides the logged reason and skips the rest, unlike the reasons
        // of BuildMissionArray.
        if (TimesDoneHere(n) >= c.Times) {
            MissionLogF("MISSION: Number %d not offered because already done %d time(s)", n, c.Times);
        } else if (!ModelFits()) {
            MissionLogF("MISSION: Number %d not offered because you weren't in airplane model '%s'", n, c.Model);
        } else if (ContractState.CombatMission == 1 && !combat) {
            MissionLogF("MISSION: Number %d not offered because you weren't in a combat-capable airplane", n);
        } else if (ContractState.CombatMission == 0 && combat &&
                   std::strcmp(ContractState.LastTargetAction, "R") != 0) {
            MissionLogF("MISSION: Number %d not offered because you were in a combat-capable airplane", n);
        } else if (std::strcmp(c.Offered, icao) != 0) {
            MissionLogF("MISSION: Number %d not offered because it's offered at '%s' but you are at '%s'", n,
                        c.Offered, icao);
        } else if (volumeClass > c.VolMax) {
            MissionLogF("MISSION: Number %d not offered because you're in a volume class %d airplane but the "
                        "maximum is %d",
                        n, volumeClass, c.VolMax);
        } else if (volumeClass < c.VolMin) {
            MissionLogF("MISSION: Number %d not offered because you're in a volume class %d airplane but the "
                        "minimum is %d",
                        n, volumeClass, c.VolMin);
        } else {
            // The priority becomes the odds for Choose, so it weights the draw here instead of
            // rejecting the contract beforehand.
            Append(OfferedList, n, 0, c.Priority);
        }
    }
    PointAtScannedFile(icao);
    return Choose();
}

int FindMissionAt(const char* icao, int volumeClass) {
    ContractState.MissionText[0] = '\0';
    char path[2400];
    std::vector<ContractLine> lines;
    ContractPath(path, sizeof path, icao);
    if (ReadContractLines(icao, path, &lines) < 0) return -1;
    EmptyStageTables();
    ContractState.BriefingFile[0] = '\0';
    ContractState.NeedsCombatProgram = 0;
    OfferedList.Count = 0;
    ContractState.CombatMission = 0;

    for (const ContractLine& l : lines) {
        const int n = l.Number;
        if (IsDeclined(n)) continue;
        if (ReadContractStatement(l) <= 0) {
            LogF("MISSION: contract %d not offered: its line cannot be read, %s", n, l.Where.c_str());
            continue;
        }
        if (ReadStageOne(n, icao) <= 0) continue;
        const ContractRecord& c = Contract;
        // Only contracts whose first stage set CombatMission to 1 go on to the remaining tests;
        // the others are passed over without a log line.
        if (ContractState.CombatMission != 1) continue;
        if (TimesDoneHere(n) >= c.Times || !ModelFits()) continue;
        if (volumeClass > c.VolMax || volumeClass < c.VolMin) continue;
        Append(OfferedList, n, 0, c.Priority);
    }
    PointAtScannedFile(icao);
    return Choose();
}

int FindMissionEntry(int contract) {
    for (int i = 0; i < MissionArray.Count && i < MissionArrayMax; ++i)
        if (MissionArray.Entries[i].Number == contract) return i;
    return -1;
}

// The result is the number of the contract FindMission chose, or 0, and not a count. The call runs
// a full scan and so overwrites the shared contract records.
int CountMissions() {
    const int r = FindMission(CurrentAirport.Icao, Aircraft.SizeClass);
    return r > 0 ? r : 0;
}

int CurrentContractStage(int contract) {
    const int n = StageCount(contract);
    int stage = 1;
    for (int s = 1; s <= n; ++s) {
        const int r = GetMission(contract, s);
        if (r <= 0) return r;
        // GetMission has just loaded stage s into ContractStage, so its Pax and Cargo are that
        // stage's requirements; both must be met by the deliveries. With three stages, the first
        // two delivered give 3, and all three give 4, which is past the end and returned as 100.
        if (GetDeliveredPax(contract, s) >= ContractStage.Pax && GetDeliveredWeight(contract, s) >= ContractStage.Cargo)
            ++stage;
    }
    return stage > n ? 100 : stage;
}

void DeclineMission(int contract) {
    DeclinedListState& d = DeclinedList;
    if (d.Count < DeclinedListMax) d.Numbers[d.Count++] = contract;
    if (MissionRun.MissionActive) {
        // An announcement read over the running mission: it runs on.
        PutRecordsBack();
        return;
    }
    // The lists are rebuilt at once so that the declined contract disappears from them.
    BuildMissionArray(CurrentAirport.Icao, Aircraft.SizeClass);
}

int IsDeclined(int contract) {
    for (int i = 0; i < DeclinedList.Count && i < DeclinedListMax; ++i)
        if (DeclinedList.Numbers[i] == contract) return 1;
    return 0;
}

// Emptying the declined list makes those contracts eligible again at the next scan. MissionArray
// keeps its entries.
void ClearMissionLists() {
    DeclinedList.Count = 0;
    OfferedList.Count = 0;
    RejectedList.Count = 0;
    DeparturePages.OfferedMissionCount = 0;
}

int MissionItemCount() { return StageItems.Count; }

// Works in two phases, driven by repeated calls. When the interval has run out, the airports in
// range are listed; after that they are scanned one at a time until a contract is found or the
// list is used up.
void CheckForMissions() {
    MissionOfferState& o = MissionOffers;
    if (++o.IntervalCounter > o.CheckInterval) {
        o.IntervalCounter = 0;
        o.NearbyCount = 0;
        for (int i = 0; i < AirportTable.Count && i < AirportMax && o.NearbyCount < NearbyAirportMax; ++i) {
            const int d = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i],
                                      AirportTable.Lon[i], 0);
            if (d <= NearbyRangeNm) scpy(o.NearbyAirports[o.NearbyCount++], sizeof o.NearbyAirports[0], AirportTable.Icao[i]);
        }
        o.NearbyNext = 0;
    }
    if (o.NearbyCount == 0) return;
    // One airport is handled at each 18th call, which spreads the file reading out. Five airports
    // take 90 calls, and the 108th finds the list used up and starts a new interval.
    if (++o.TickCounter <= 17) return;
    o.TickCounter = 0;
    if (o.NearbyNext >= o.NearbyCount) {
        NewCheckInterval();
        return;
    }
    char icao[8];
    scpy(icao, sizeof icao, o.NearbyAirports[o.NearbyNext++]);
    // Must come before FindMissionAt, which empties the stage tables and reads other contracts
    // into the live records.
    KeepRecords();
    char text[sizeof ContractState.MissionText];
    // FindMissionAt blanks MissionText. This copy restores it when a contract is announced; when
    // none is found, PutRecordsBack restores it with the rest of ContractState.
    std::memcpy(text, ContractState.MissionText, sizeof text);
    const int found = FindMissionAt(icao, Aircraft.SizeClass);
    if (found <= 0) {
        PutRecordsBack();
        return;
    }
    // The announced contract's records stay for its briefing and accept;
    // a decline puts the running mission's back.
    std::memcpy(ContractState.MissionText, text, sizeof text);
    // Also drops the airports not yet scanned, so one round makes at most one announcement.
    NewCheckInterval();
    MissionBriefing(found);
    PAS("alert.wav", "", 0);
}

// ---------------------------------------------------------------- campaign

int LoadCampaign(const char* name) {
    char path[2400];
    if (!CampaignPath(path, sizeof path, name)) return -1;
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) return -1;
    CampaignListState& c = CampaignList;
    // The old list is emptied only after the file has opened, so a failed load leaves it in place.
    c.Count = 0;
    char line[257];
    bool full = false;
    while (std::fgets(line, sizeof line, fp)) {
        // A last line without a line break still counts as whole, because reading it reached the
        // end of the file.
        const bool whole = std::strchr(line, '\n') != nullptr || std::feof(fp);
        if (!whole) {
            // A line over 255 characters: the rest is passed over.
            int ch;
            while ((ch = std::fgetc(fp)) != EOF && ch != '\n') {}
        }
        StripCrLf(line);
        if (std::strlen(line) < 2 || line[0] == ';') continue;
        // Tested after blank lines and comments are skipped, so the list is reported as overfull
        // only when a further entry really follows.
        if (c.Count >= CampaignListMax) {
            full = true;
            break;
        }
        char* first = std::strchr(line, ',');
        // Both commas are located before the second is overwritten to end the name. "12,Bridge,1"
        // gives mission 12, name "Bridge" and flag 1; a line holding just "12" gives an empty name
        // and flag 0.
        char* second = first ? std::strchr(first + 1, ',') : nullptr;
        CampaignEntry& e = c.Entries[c.Count];
        e.Mission = TextToInt(line);
        e.Name[0] = '\0';
        if (first) {
            if (second) *second = '\0';
            scpy(e.Name, sizeof e.Name, first + 1);
        }
        e.Flag = static_cast<int16_t>(second ? TextToInt(second + 1) : 0);
        ++c.Count;
    }
    std::fclose(fp);
    if (full) LogF("Campaign file '%s' holds more than %d entries; the rest is not read", name, CampaignListMax);
    if (c.Count > 0) LogF("Campaign file '%s' Loaded with %d Entries", name, c.Count);
    return 1;
}

int WriteCampaign(const char* name) {
    char path[2400];
    if (!CampaignPath(path, sizeof path, name)) return -1;
    std::string text;
    char line[64];
    for (int i = 0; i < CampaignList.Count && i < CampaignListMax; ++i) {
        const CampaignEntry& e = CampaignList.Entries[i];
        std::snprintf(line, sizeof line, "%d,%s,%d\n", e.Mission, e.Name, e.Flag);
        text += line;
    }
    // The text is assembled completely in memory and handed over in one call, in the field order
    // LoadCampaign reads.
    return win::WriteFileAtomic(path, text) == 1 ? 1 : -1;
}

// Returns an index, so a hit can be 0 and callers must test for 0 or more. Of several entries with
// one name, the first is found.
int IsInCampaign(const char* name) {
    if (!name) return -1;
    for (int i = 0; i < CampaignList.Count && i < CampaignListMax; ++i)
        if (std::strcmp(CampaignList.Entries[i].Name, name) == 0) return i;
    return -1;
}

void CampaignAdd(int index) {
    const MissionObject* o = MissionObjectAt(index);
    // An index outside the table, a name already listed and a full list all leave the campaign
    // unchanged.
    if (!o || IsInCampaign(o->Name) >= 0 || CampaignList.Count >= CampaignListMax) return;
    CampaignEntry& e = CampaignList.Entries[CampaignList.Count++];
    e.Mission = MissionRun.MissionNumber;
    scpy(e.Name, sizeof e.Name, o->Name);
    // Flag 1 is the value MarkCampaignDestroyed looks for. The entry exists only in memory until
    // WriteCampaign runs.
    e.Flag = 1;
}

void MarkCampaignDestroyed() {
    for (int i = 0; i < MissionObjects.Count && i < MissionObjectMax; ++i) {
        MissionObject& o = MissionObjects.Entries[i];
        const int c = IsInCampaign(o.Name);
        // An entry with another flag leaves its object alone, and Destroyed is only set here, not
        // cleared.
        if (c >= 0 && CampaignList.Entries[c].Flag == 1) o.Destroyed = 1;
    }
}
