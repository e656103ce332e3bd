// The virtual-airline export of the older Flight Log page, on the current
// Administrator's dialog.
#include "legacy/admin/vaexport07.h"

#include <cstdint>
#include <cstring>

#include "engine/admin/vaexport.h"
#include "engine/core/strings.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/profile.h"
#include "legacy/admin/optionspage.h"
#include "legacy/admin/pages.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/scoresheet.h"

namespace legacy {

int VaExportMarked = 0;

namespace {

int Records() { return Logbook.Count < 0 ? 0 : (Logbook.Count > LogbookMax ? LogbookMax : Logbook.Count); }

void LogbookToShell() {
    const int count = Records();
    for (int i = 0; i < count; ++i) RecordToShell(Logbook.Records[i], &::Logbook.Records[i]);
    ::Logbook.Count = count;
    ::Logbook.Loaded = 1;
}

// The export marks back into the older records; set when any changed.
void MarksFromShell() {
    const int count = Records() < ::Logbook.Count ? Records() : ::Logbook.Count;
    for (int i = 0; i < count; ++i) {
        const int8_t mark = ::Logbook.Records[i].VaState;
        if (Logbook.Records[i].Exported == mark) continue;
        Logbook.Records[i].Exported = mark;
        VaExportMarked = 1;
    }
}

// The older score sheet as the current one's items: every line but the
// base and the final one is itemised.
int OlderScore(int index) {
    const int score = ScoreFlight(index);
    ::ScoreSheet = ::ScoreSheetState{};
    int n = 0;
    for (int i = 0; i < ScoreSheet.Count && i < ScoreLineMax && n < ScoreItemMax; ++i) {
        const ScoreLine& line = ScoreSheet.Lines[i];
        ::ScoreItem& item = ::ScoreSheet.Items[n++];
        scpy(item.Text, sizeof item.Text, line.Text);
        item.Points = line.Points;
        item.Kind = line.Adjustment != 0 ? 1 : 0;
    }
    ::ScoreSheet.Count = n;
    return score;
}

// The older airport file; it is read line by line, so it is never "no table".
int OlderAirport(const char* icao, char* name, int nameSize, double* lat, double* lon) {
    if (ReadAirportInfo(icao) != 1) return -1;
    scpy(name, nameSize, AirportInfo.Name);
    *lat = AirportInfo.Lat;
    *lon = AirportInfo.Lon;
    return 1;
}

int OlderStore() {
    MarksFromShell();
    return WriteLogBin(0) < 0 ? -1 : 0;
}

// Messages the dialog sends itself while handling one come back here inside
// the outer call: only the outer one hands the tables over.
int forwarding = 0;

} // namespace

void RecordToShell(const FlightRecord& r, ::FlightRecord* out) {
    static_assert(FlightRecordSize == ::FlightRecordSize, "the two logbooks share their record");
    uint8_t bytes[FlightRecordSize];
    EncodeFlightRecord(r, bytes);
    ::DecodeFlightRecord(bytes, *out);
    // The older gauge leaves the fuel's weight a gallon unset: take the
    // definition's for the loaded type, else jet fuel's, as the older
    // loading does, so the fuel sent is not 0.
    if (out->FuelDensity == 0)
        out->FuelDensity = Aircraft.FuelType > 0 && !std::strcmp(Aircraft.Model, r.ACType) ? Aircraft.FuelType : 67;
}

win::INT_PTR VaExportProc(win::HWND d, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (forwarding) return ::VaExportProc(d, message, wParam, lParam);
    ++forwarding;
    PilotsToShell();
    LogbookToShell();
    char company[sizeof ::Profile.CurrentAirline], code[sizeof ::Airline.Code];
    scpy(company, sizeof company, ::Profile.CurrentAirline);
    scpy(code, sizeof code, ::Airline.Code);
    const int routes = AirlineHasRoutes;
    scpy(::Profile.CurrentAirline, sizeof ::Profile.CurrentAirline, Profile.CurrentAirline);
    scpy(::Airline.Code, sizeof ::Airline.Code, Airline.Code);
    // The older airline has no route network, so no economics fields.
    AirlineHasRoutes = 0;
    const VaLogbookForm kept = VaLog;
    VaLog = {OlderScore, OlderAirport, OlderStore};
    const win::INT_PTR result = ::VaExportProc(d, message, wParam, lParam);
    VaLog = kept;
    AirlineHasRoutes = routes;
    scpy(::Airline.Code, sizeof ::Airline.Code, code);
    scpy(::Profile.CurrentAirline, sizeof ::Profile.CurrentAirline, company);
    MarksFromShell();
    --forwarding;
    return result;
}

} // namespace legacy
