// Amendments of older logbook records and two scans over the logbook.
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/monitor/monitor.h"
#include "engine/persistence/logbook.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"

namespace {

// A ComplainerCode below 10 means the record has not been amended yet. Applying adds 10, so 3
// becomes 13 and the record no longer counts as due.
constexpr int RevisionStep = 10;
constexpr uint16_t HardLandingMark = 0x0001;
constexpr uint16_t RoughFlyingMark = 0x0002;
constexpr uint16_t NiceLandingMark = 0x0040;
constexpr uint16_t SmoothFlightMark = 0x0400;
constexpr uint16_t NiceLandingBlocked = 0x1000;
constexpr int SmoothMinG = 6000;
constexpr int SmoothMaxG = 14000;

bool ValidIndex(int index) { return index >= 0 && index < LogbookRecords(); }

// Marks set before the rules changed were judged on the old window.
bool OldWindow(const FlightRecord& r) {
    const int year = std::abs(r.OutYear);
    return r.ComplainerCode < RevisionStep || (year >= 2011 && year <= 2019 && r.OutDay < 323);
}

bool EndedNormally(const FlightRecord& r) { return r.Code[0] != 'C' && r.Code[0] != 'X'; }

void LogChange(int index, const FlightRecord& r, const char* what) {
    LogF("Entry #%d %s>%s %s", index, r.SRC, r.DST, what);
}

} // namespace

// With apply 0 this is a dry run that returns how many marks would change, 0 to 4; otherwise it
// makes those changes and returns the same number. Everything is decided before the first mark is
// touched, so one change cannot influence another. An invalid index also gives 0.
int AmendLogEntry(int index, int apply) {
    if (!ValidIndex(index)) return 0;
    FlightRecord& r = Logbook.Records[index];
    int low = Options.NiceLandingRates[0], high = Options.NiceLandingRates[1];
    if (OldWindow(r)) {
        low = 0;
        high = 200;
    }
    // Value 1 in the result is the hard landing and value 2 the rough flying. A penalty is dropped
    // when the fresh verdict lacks its bit; a bit that is set does not add one.
    const int complaints =
        PaxComplaintFlags(r.MinG, r.MaxG, r.LandSpeed, r.AltMins, r.MaxTurb, 0, r.ETE, r.Minutes, "I");
    // The sign is dropped, so a LandSpeed of -150 gives 150, inside the old window of 0 to 200.
    // Both ends of the window still count as nice.
    const int rate = std::abs(static_cast<int>(r.LandSpeed));
    const bool dropHard = !(complaints & 1) && (r.Comment & HardLandingMark);
    const bool dropRough = !(complaints & 2) && (r.Comment & RoughFlyingMark);
    const bool addNice = rate >= low && rate <= high && EndedNormally(r) && r.Emergency == 0 &&
                         !(r.Violations & NiceLandingBlocked) && !(r.Comment & NiceLandingMark);
    const bool addSmooth = r.MinG >= SmoothMinG && r.MaxG <= SmoothMaxG && EndedNormally(r) && r.GoArounds == 0 &&
                           r.Emergency == 0 && !(r.Comment & SmoothFlightMark);
    const int changes = dropHard + dropRough + addNice + addSmooth;
    if (!apply) return changes;
    if (dropHard) {
        LogChange(index, r, "'Hard Landing' penalty removed.");
        r.Comment = static_cast<uint16_t>(r.Comment & ~HardLandingMark);
    }
    if (dropRough) {
        LogChange(index, r, "'Rough Flying' penalty removed.");
        r.Comment = static_cast<uint16_t>(r.Comment & ~RoughFlyingMark);
    }
    if (addNice) {
        LogChange(index, r, "'Nice Landing' compliment added.");
        r.Comment = static_cast<uint16_t>(r.Comment | NiceLandingMark);
    }
    if (addSmooth) {
        LogChange(index, r, "'Smooth Flight' compliment added.");
        r.Comment = static_cast<uint16_t>(r.Comment | SmoothFlightMark);
    }
    // Raised even when no mark changed, so a record found correct also counts as handled.
    if (r.ComplainerCode < RevisionStep) r.ComplainerCode = static_cast<int8_t>(r.ComplainerCode + RevisionStep);
    return changes;
}

int AmendLoadedLogbook() {
    const int n = LogbookRecords();
    int due = 0;
    // The first pass only counts. One due record is enough to send the whole logbook through the
    // second pass and on to WriteLogBin; with none due, neither happens.
    for (int k = 0; k < n; ++k)
        if (Logbook.Records[k].ComplainerCode < RevisionStep && AmendLogEntry(k, 0) > 0) ++due;
    LogF("!!! !!! !!! %d Comment records to be corrected.", due);
    if (due > 0) {
        for (int k = 0; k < n; ++k) AmendLogEntry(k, 1);
        WriteLogBin(0);
    }
    return due;
}

int DeleteLogRecord(int index) {
    if (!ValidIndex(index)) return 0;
    const FlightRecord& r = Logbook.Records[index];
    // Logged before the move, because r refers to the slot and would show the following record
    // afterwards.
    LogF("Deleting record %d.  Flight# %d from %s to %s - status = %d.", index, r.Logno, r.SRC, r.DST, r.Status);
    const int n = LogbookRecords();
    // Deleting index 2 of 5 moves the two records behind it down; for the last record the length
    // is 0 and just the count drops.
    std::memmove(&Logbook.Records[index], &Logbook.Records[index + 1],
                 static_cast<size_t>(n - index - 1) * sizeof(FlightRecord));
    Logbook.Count = n - 1;
    return 1;
}

int MaxContractSeq(int contract) {
    // Starting at 0 makes 0 the answer for a contract without records.
    int best = 0;
    const int n = LogbookRecords();
    for (int k = 0; k < n; ++k) {
        const FlightRecord& r = Logbook.Records[k];
        if (r.ContractNo == contract && r.ContractSeq > best) best = r.ContractSeq;
    }
    return best;
}

void LastArrivalAirport(char* airport, int size) {
    if (!airport || size <= 0 || !Logbook.Loaded || Options.DisableDefault) return;
    // Searched from the end, so the last record with Status 1 wins. If none matches, airport keeps
    // what the caller put in it.
    for (int k = LogbookRecords() - 1; k >= 0; --k) {
        const FlightRecord& r = Logbook.Records[k];
        if (r.Status != 1) continue;
        scpy(airport, size, r.AtAirport[0] ? r.AtAirport : r.DST);
        return;
    }
}
