// The older Flight Dispatch page: its opening, the search inputs, Find
// Flights with its checks and the offers' list, and Select. The planning
// area and the commit are dispatchplan's.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/admin/listview.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/pagefields.h"
#include "engine/admin/shell.h"
#include "engine/groundops/dispatch.h"
#include "engine/state/dispatch.h"
#include "legacy/admin/adminstate.h"
#include "legacy/admin/aircraftpage.h"
#include "legacy/admin/dispatchpage.h"
#include "legacy/admin/pages.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/loading.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "platform/win/clock.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/propsheet.h"
#include "platform/win/window.h"

namespace legacy {

// This state carries one dispatch from step to step. InitPage resets it, FindFlights fills the
// airport, date and kind from the page, ReopenCommitment or SelectOffer then settles on a flight,
// and the planning and commit handlers called from the page procedure follow. The generator's
// results travel beside it in FlightTable, CurrentFlight and Preflight, so a step run out of order
// would work on values from an earlier search.
OlderDispatchPage Dispatch;

// Assigning a fresh object puts each field back to its default initialiser, so a field added to
// the struct is reset without a change here.
void ResetDispatchPage() { Dispatch = OlderDispatchPage{}; }

namespace {

// The inputs EnableSearch switches together: the codes, date, time limit, aircraft list, kind
// buttons and the Find button itself. An input added to the search belongs here too, or it stays
// editable while offers are shown.
constexpr int SearchIds[] = {1018, 1008, 1009, 1019, 1010, 1323, 1067, 1068, 1069, 1088, 1021};
// Shown as the list's last row and recognised by its exact text in ChosenAircraft, so both uses
// must share this constant.
constexpr char UnlistedType[] = "<Unlisted Type>";

void Box(const char* text, const char* caption = "Flights") {
    win::MessageBox(AdminShell.MainWindow, text, caption, win::MB_OK);
}

// The attribute lets the compiler check the arguments against the format at each call. Text beyond
// 1023 characters is cut by vsnprintf.
void BoxF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void BoxF(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Box(text);
}

// The buffer is emptied first, so a control that is missing or gives no text reads as an empty
// string instead of stack contents. The size must be at least 1.
void Field(win::HWND page, int id, char* out, int size) {
    out[0] = '\0';
    win::GetDlgItemText(page, id, out, size);
}

// Reads an airport code as typed: leading blanks are skipped, at most five characters kept,
// trailing blanks removed and the rest put in capitals. " kjfk " becomes "kjfk " after the skip
// and the cut, then "KJFK". A box of blanks gives an empty code, which callers take as nothing
// entered.
void ReadCode(win::HWND page, int id, char* out, int size) {
    char text[64];
    Field(page, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    std::snprintf(out, static_cast<size_t>(size), "%.5s", p);
    for (int n = static_cast<int>(std::strlen(out)); n > 0 && out[n - 1] == ' '; --n) out[n - 1] = '\0';
    MakeUpper(out);
}

// "name definition", the aircraft list's row text of an installed aircraft.
void RowText(const InstalledAircraft& a, char* out, size_t size) {
    // ChosenAircraft finds the entry again by building this same text and comparing it whole, so
    // the list and the lookup must both go through here.
    std::snprintf(out, size, "%s %s", a.Name, a.Definition);
}

// Lists each aircraft name once, at its first installed entry, and leaves out entries whose
// definition LoadAircraft cannot load. The count is clamped to the array's size before the scan.
void FillAircraftList(win::HWND page) {
    const win::HWND list = win::GetDlgItem(page, 1323);
    win::SendMessage(list, win::CB_RESETCONTENT, 0, 0);
    const int count = AdminState.InstalledCount < InstalledAircraftMax ? AdminState.InstalledCount : InstalledAircraftMax;
    for (int i = 0; i < count; ++i) {
        const InstalledAircraft& a = AdminState.Installed[i];
        bool seen = false;
        for (int k = 0; k < i && !seen; ++k) seen = std::strcmp(AdminState.Installed[k].Name, a.Name) == 0;
        if (seen || !a.Name[0] || LoadAircraft(a.Name, "", nullptr) != 1) continue;
        // Room for both strings, the blank between them and the terminator, so no row is cut.
        // ChosenAircraft's buffer has the same size, which keeps the later comparison exact.
        char row[sizeof a.Name + sizeof a.Definition + 2];
        RowText(a, row, sizeof row);
        win::SendMessage(list, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(row));
    }
    win::SendMessage(list, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(UnlistedType));
}

// Puts the page in its opening state: planning, offers and Select disabled, today's date, the
// airline's default time limit and a passenger flight. The reset comes first because the later
// lines write into Dispatch.
void InitPage(win::HWND page) {
    ResetDispatchPage();
    EnablePlanning(page, false);
    Enable(page, 1000, false);
    Enable(page, 1089, false);
    win::SetDlgItemText(page, 1, "Commit");
    FillAircraftList(page);
    // The same five characters ReadCode keeps, so a typed code is not silently shortened when it
    // is read.
    for (int id : {1018, 1021}) win::SendDlgItemMessage(page, id, win::EM_LIMITTEXT, 5, 0);
    Dispatch.Kind = KindPassenger;
    ShowFlightKind(page);
    win::SystemTime now{};
    win::GetLocalTime(&now);
    win::SetDlgItemText(page, 1008, std::to_string(now.wDay).c_str());
    win::SetDlgItemText(page, 1019, std::to_string(now.wYear).c_str());
    const win::HWND months = win::GetDlgItem(page, 1009);
    win::SendMessage(months, win::CB_RESETCONTENT, 0, 0);
    // FindFlights turns the chosen text back into a month by comparing it with this same array, so
    // the names in the box must come from it unchanged.
    for (const char* m : MonthBoxNames) win::SendMessage(months, win::CB_ADDSTRING, 0, reinterpret_cast<win::LPARAM>(m));
    // The list index is month minus 1; the clamp keeps a month outside 1 to 12 from selecting a
    // row that does not exist.
    const int month = now.wMonth >= 1 && now.wMonth <= 12 ? now.wMonth : 1;
    win::SendMessage(months, win::CB_SETCURSEL, static_cast<win::WPARAM>(month - 1), 0);
    win::SetDlgItemText(page, 1010, std::to_string(Airline.DefTimeLimit).c_str());
    Dispatch.WindCalc = 0;
    Preflight.WindsDest[0] = '\0';
    Preflight.WindsDep[0] = '\0';
    // -1 stands for no offer chosen, since 0 is the first row of the table.
    Dispatch.Selected = -1;
}

// The aircraft of the list's text: its entry, or a message and -1.
int ChosenAircraft(win::HWND page) {
    char text[sizeof(InstalledAircraft::Name) + sizeof(InstalledAircraft::Definition) + 2];
    Field(page, 1323, text, sizeof text);
    if (std::strcmp(text, UnlistedType) == 0) {
        Box("Your airplane not listed? To be on the list an aircraft type must have a characteristics file "
            "<type>.cfg in 'Skyhollow\\\\Aircraft'");
        return -1;
    }
    if (!text[0]) {
        Box("You must select an aircraft type to find matching flights for.");
        return -1;
    }
    // The list holds text only, so the entry is found by rebuilding each row's text; the first
    // equal one wins. The result is an index into AdminState.Installed.
    const int count = AdminState.InstalledCount < InstalledAircraftMax ? AdminState.InstalledCount : InstalledAircraftMax;
    for (int i = 0; i < count; ++i) {
        char row[sizeof text];
        RowText(AdminState.Installed[i], row, sizeof row);
        if (std::strcmp(row, text) == 0) return i;
    }
    BoxF("Unable to find Aircraft Configuration: %s", text);
    return -1;
}

// The definition's values over the derived ones. A value the file leaves
// out (-1) keeps what the set-up derived: copied as it is, it would plan
// with a landing weight, payload or speed of -1.
void ApplySetDefinitionValues() {
    using Def = int32_t LegacyAircraftDefinition::*;
    using Work = int32_t LegacyAircraftConfig::*;
    // Each pair ties a definition field to the working field it sets. Names can differ between the
    // two, as with Reliability and FailureThreshold, so a new definition value needs its own row
    // here to be protected from -1.
    static constexpr struct {
        Def def;
        Work work;
    } Pairs[] = {
        {&LegacyAircraftDefinition::VolumeClass, &LegacyAircraftConfig::SizeClass},
        {&LegacyAircraftDefinition::Copilot, &LegacyAircraftConfig::Copilot},
        {&LegacyAircraftDefinition::PaxSeats, &LegacyAircraftConfig::PaxSeats},
        {&LegacyAircraftDefinition::Attendants, &LegacyAircraftConfig::Attendants},
        {&LegacyAircraftDefinition::Jumpseats, &LegacyAircraftConfig::Jumpseats},
        {&LegacyAircraftDefinition::MinRunway, &LegacyAircraftConfig::MinRunway},
        {&LegacyAircraftDefinition::SeatBeltSwitch, &LegacyAircraftConfig::SeatBeltSwitch},
        {&LegacyAircraftDefinition::Ife, &LegacyAircraftConfig::Ife},
        {&LegacyAircraftDefinition::Gpws, &LegacyAircraftConfig::Gpws},
        {&LegacyAircraftDefinition::LlInop, &LegacyAircraftConfig::LlInop},
        {&LegacyAircraftDefinition::Hydraulic, &LegacyAircraftConfig::Hydraulic},
        {&LegacyAircraftDefinition::RetractGear, &LegacyAircraftConfig::RetractGear},
        {&LegacyAircraftDefinition::Pressurized, &LegacyAircraftConfig::Pressurized},
        {&LegacyAircraftDefinition::GrassTaxi, &LegacyAircraftConfig::GrassTaxi},
        {&LegacyAircraftDefinition::NoLoad, &LegacyAircraftConfig::NoLoad},
        {&LegacyAircraftDefinition::NoLoadFuel, &LegacyAircraftConfig::NoLoadFuel},
        {&LegacyAircraftDefinition::SimLoad, &LegacyAircraftConfig::SimLoad},
        {&LegacyAircraftDefinition::NoFo, &LegacyAircraftConfig::NoFo},
        {&LegacyAircraftDefinition::NoFa, &LegacyAircraftConfig::NoFa},
        {&LegacyAircraftDefinition::MaxLandingWeight, &LegacyAircraftConfig::MaxLandingWeight},
        {&LegacyAircraftDefinition::MaxPayload, &LegacyAircraftConfig::MaxPayload},
        {&LegacyAircraftDefinition::ServiceAgl, &LegacyAircraftConfig::ServiceAgl},
        {&LegacyAircraftDefinition::MaxHeadwind, &LegacyAircraftConfig::MaxHeadwind},
        {&LegacyAircraftDefinition::CruiseSpeed, &LegacyAircraftConfig::CruiseSpeed},
        {&LegacyAircraftDefinition::ClimbSpeed, &LegacyAircraftConfig::ClimbSpeed},
        {&LegacyAircraftDefinition::DescentSpeed, &LegacyAircraftConfig::DescentSpeed},
        {&LegacyAircraftDefinition::ClimbFpm, &LegacyAircraftConfig::ClimbFpm},
        {&LegacyAircraftDefinition::CruiseAlt, &LegacyAircraftConfig::CruiseAlt},
        {&LegacyAircraftDefinition::Reliability, &LegacyAircraftConfig::FailureThreshold},
        {&LegacyAircraftDefinition::FuelCapacity, &LegacyAircraftConfig::FuelCapacity},
        {&LegacyAircraftDefinition::FuelType, &LegacyAircraftConfig::FuelType},
        {&LegacyAircraftDefinition::FuelReserve, &LegacyAircraftConfig::FuelReserve},
        {&LegacyAircraftDefinition::ClimbPph, &LegacyAircraftConfig::ClimbFlow},
        {&LegacyAircraftDefinition::CruisePph, &LegacyAircraftConfig::CruiseFlow},
        {&LegacyAircraftDefinition::DescentPph, &LegacyAircraftConfig::DescentFlow},
    };
    static LegacyAircraftConfig derived;
    // The copy must be taken before ApplyAircraftDefinition overwrites the working aircraft. With
    // a derived payload of 12000 and a definition that says -1, the working value becomes -1 and
    // the loop below brings 12000 back.
    derived = Aircraft;
    ApplyAircraftDefinition();
    const LegacyAircraftDefinition& d = Aircraft.Def;
    for (const auto& p : Pairs)
        if (d.*p.def == -1) Aircraft.*p.work = derived.*p.work;
    // The model name is text and cannot use the -1 rule; an empty type in the definition is its
    // sign for left out.
    if (!d.Type[0]) std::memcpy(Aircraft.Model, derived.Model, sizeof Aircraft.Model);
}

// The working aircraft from its installed entry and its definition: 1, or
// a message and -1.
int SetUpAircraft(const InstalledAircraft& a) {
    // The steps depend on their order: the entry's weights and name, the definition file, the
    // derived values, the definition's set values over them, then the profile's switches and the
    // publishing of the result. Deriving later would overwrite what the definition sets.
    Aircraft.MaxGrossWeight = a.MaxGrossWeight;
    Aircraft.EmptyWeight = a.EmptyWeight;
    // At most ten characters of the name are kept. Aircraft.Model is what schedule descriptions
    // and logbook types are compared with, so a definition's own type, where given, decides those
    // matches.
    std::snprintf(Aircraft.Model, sizeof Aircraft.Model, "%.10s", a.Name);
    std::snprintf(Aircraft.ConfigPath, sizeof Aircraft.ConfigPath, "%.255s", a.CfgPath);
    if (LoadAircraft(a.Name, "", nullptr) != 1) {
        BoxF("Unable to Load Aircraft Configuration: %s", a.Name);
        return -1;
    }
    Aircraft.DefinitionRead = 1;
    // The derived values where the definition is silent, then the
    // definition's own: no simulator answers here beyond the weights.
    LegacyAircraftSim sim{};
    sim.MaxGrossWeight = a.MaxGrossWeight;
    sim.EmptyWeight = a.EmptyWeight;
    sim.FuelPerGallon = 6.7;
    sim.Fsx = AdminState.SimKind != 9;
    DeriveAircraft(sim);
    ApplySetDefinitionValues();
    ApplyProfileSwitches();
    PublishPlanning();
    return 1;
}

// A departure of the schedule for the working aircraft: 1, or -1 after
// every pass failed.
int PickScheduleDeparture() {
    // Each entry is considered only when the draw is below 5, so the choice is spread over the
    // schedule instead of falling on the first match. With an even draw from 0 to 99 that is one
    // in twenty, and 255 passes make it very unlikely that a fitting entry is missed throughout.
    // An empty schedule gives -1.
    for (int pass = 0; pass < 255; ++pass)
        for (int k = 0; k < Schedule.Count && k < ScheduleMax; ++k) {
            if (Random(100) >= 5) continue;
            const ScheduledFlight& e = Schedule.Flights[k];
            // An expanded entry with a description names its type and must match the model
            // exactly. Other entries carry a size: an aircraft of size class 3 can fly a value of
            // 2 or 3, not 4.
            const bool typed = e.Expanded && e.Description[0];
            const bool fits = typed ? std::strcmp(e.Description, Aircraft.Model) == 0
                                    : Performance.SizeClass >= e.Value;
            if (!fits) continue;
            // Kept for MakeFlightTable, which FindFlights passes this number; it stays -1 when the
            // pilot gave the airport.
            Dispatch.PickedFlight = e.Number;
            std::snprintf(Dispatch.Airport, sizeof Dispatch.Airport, "%.7s", e.Departure);
            return 1;
        }
    return -1;
}

// The order here fixes the cell numbers FillOffers writes: 0 to 7 for the flight and 8 to 12 for
// the further legs. The count passed must match the array.
void ListColumns(win::HWND list) {
    static constexpr ListColumn Columns[] = {{"Flight", 40},  {"Departs", 50}, {"To", 150},   {"Distance", 56},
                                             {"ETE", 40},     {"Payload", 65}, {"Fuel", 65},  {"Flags", 100},
                                             {"Leg 2", 45},   {"Leg 3", 45},   {"Leg 4", 45}, {"Leg 5", 45},
                                             {"Leg 6", 45}};
    ListSetColumns(list, Columns, 13);
}

// Writes one row per generated flight, in table order, so a list row's number is also its index in
// FlightTable; SelectOffer relies on that. The time en route is worked out here through the shared
// route and Preflight, which therefore hold the last row's values afterwards.
void FillOffers(win::HWND page) {
    const win::HWND list = win::GetDlgItem(page, 1000);
    Enable(page, 1000, true);
    win::SendMessage(list, win::LVM_DELETEALLITEMS, 0, 0);
    ListColumns(list);
    char text[256];
    for (int r = 0; r < FlightTable.Count && r < FlightTableMax; ++r) {
        const FlightRow& row = FlightTable.Rows[r];
        std::snprintf(text, sizeof text, "%5d", static_cast<int>(row.Flight));
        ListSetCell(list, r, 0, text, true);
        // The time is stored as hours times 100 plus minutes: 1435 gives 1435 / 100 = 14 and 1435
        // % 100 = 35, shown as "14:35". A value of 0 or less is shown as a charter.
        if (row.Departure > 0)
            std::snprintf(text, sizeof text, "%02d:%02d", row.Departure / 100 % 100, row.Departure % 100);
        else
            std::snprintf(text, sizeof text, "Charter");
        ListSetCell(list, r, 1, text, false);
        // A destination outside the loaded airport list gives a negative index; its code is then
        // shown without a name.
        const int to = FindIcao(row.DST);
        std::snprintf(text, sizeof text, "%s %s", row.DST, to >= 0 ? Airports.Name[to] : "");
        ListSetCell(list, r, 2, text, false);
        DisplayDistance(row.Distance, Profile.Distance, 0, text, sizeof text);
        ListSetCell(list, r, 3, text, false);
        SetFlightRoute("TEMP", Dispatch.Airport, row.DST, Performance.CruiseAlt);
        // RouteWinds works from these shared fields, so they are cleared for each row; otherwise
        // the winds of an earlier flight would enter the offers' times.
        Preflight.WindDirDep = Preflight.WindSpeedDep = Preflight.TempDep = 0;
        Preflight.WindDirDest = Preflight.WindSpeedDest = Preflight.TempDest = 0;
        // Kept in minutes for later use as well as shown: 135 gives 135 / 60 = 2 and 135 % 60 =
        // 15, shown as "2:15".
        Dispatch.RowEte[r] = RouteWinds();
        std::snprintf(text, sizeof text, "%d:%02d", Dispatch.RowEte[r] / 60, Dispatch.RowEte[r] % 60);
        ListSetCell(list, r, 4, text, false);
        DisplayWeight(row.Payload, Profile.Weight, 0, text, sizeof text);
        ListSetCell(list, r, 5, text, false);
        DisplayFuel(row.PlannedFuel, Profile.Liquid, 0, Aircraft.FuelType > 0 ? Aircraft.FuelType : 67, text,
                    sizeof text);
        // Marks flights that need more than one tank of fuel. With a capacity of 20000, a
        // shortfall of 5000 adds "x1" and one of 25000 adds "x2". The capacity test also prevents
        // a division by zero.
        if (row.Shortfall > 0 && Performance.FuelCapacity > 0) {
            const size_t n = std::strlen(text);
            std::snprintf(text + n, sizeof text - n, "x%d", row.Shortfall / Performance.FuelCapacity + 1);
        }
        ListSetCell(list, r, 6, text, false);
        ::GetFlagsText(row.Special, row.Pax);
        // GetFlagsText leaves its result in this shared buffer, so the cell has to be written
        // before the next row's call replaces it.
        ListSetCell(list, r, 7, ::ManifestWeights.FlagsText, false);
        for (int k = 0; k < 5; ++k) ListSetCell(list, r, 8 + k, row.Legs[k], false);
    }
    Enable(page, 1089, true);
}

// Readies the planning boxes once a search has ended well. A reopened commitment shows its stored
// winds and temperatures and the button reads "Update"; a new flight starts with zeroed values,
// empty boxes and no active plan.
void Present(win::HWND page) {
    char text[32];
    if (Dispatch.Update) {
        const struct {
            int id;
            int value;
            bool speed;
        } boxes[] = {{1013, Dispatch.WindDirDep, false},  {1020, Dispatch.WindSpeedDep, true},
                     {1024, Dispatch.TempDep, false},     {1022, Dispatch.WindDirDest, false},
                     {1023, Dispatch.WindSpeedDest, true}, {1025, Dispatch.TempDest, false}};
        for (const auto& b : boxes) {
            if (b.speed) DisplaySpeed(b.value, Profile.Speed, 0, text, sizeof text);
            else std::snprintf(text, sizeof text, "%d", b.value);
            win::SetDlgItemText(page, b.id, text);
        }
        win::SetDlgItemText(page, 1, "Update");
        return;
    }
    Dispatch.WindDirDep = Dispatch.WindSpeedDep = Dispatch.TempDep = 0;
    Dispatch.WindDirDest = Dispatch.WindSpeedDest = Dispatch.TempDest = 0;
    ActivePlan.Count = 0;
    for (int id : {1013, 1020, 1024, 1022, 1023, 1025}) win::SetDlgItemText(page, id, "");
    win::SetDlgItemText(page, 1, "Commit");
}

// An open commitment for this aircraft at the departure: 1 re-opened, 0
// none, -1 the pilot declined (the search ends).
int ReopenCommitment(win::HWND page) {
    // Cleared before the scan, so a search that reopens nothing leads to a new commitment even if
    // the one before it was an update.
    Dispatch.Update = 0;
    int reopened = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        // Open means status 0 with no ACID yet. The type is compared with the working model and
        // the airport with Dispatch.Airport, so SetUpAircraft and any pick from the schedule must
        // have run before this.
        if (r.Status != 0 || r.ACID[0] || std::strcmp(r.ACType, Aircraft.Model) != 0 ||
            std::strcmp(r.SRC, Dispatch.Airport) != 0)
            continue;
        char question[256];
        std::snprintf(question, sizeof question, "Do you want to change existing commitment flt %d %s to %s in %s?",
                      static_cast<int>(r.Logno), r.SRC, r.DST, r.ACType);
        if (win::MessageBox(AdminShell.MainWindow, question, "Flights", win::MB_YESNO) != win::IDYES) return -1;
        Dispatch.Update = 1;
        SelectGeneratedFlight(i);
        // The generator's copy of the flight follows the record.
        LegTable[0] = CurrentFlight;
        CopyLegToState(0);
        // Its winds and TAF come back with its preflight file, its METARs
        // with the next Get Weather; none of another flight's stay.
        ClearFlightWeather();
        // The page's winds, fuel and time are taken from Preflight only when the file was read,
        // because ClearFlightWeather has just emptied the weather there.
        if (ReadPreflight() == 1) {
            Dispatch.PlannedEte = Preflight.Ete;
            Dispatch.PlannedFuel = Preflight.Fuel;
            Dispatch.WindDirDep = Preflight.WindDirDep;
            Dispatch.WindSpeedDep = Preflight.WindSpeedDep;
            Dispatch.TempDep = Preflight.TempDep;
            Dispatch.WindDirDest = Preflight.WindDirDest;
            Dispatch.WindSpeedDest = Preflight.WindSpeedDest;
            Dispatch.TempDest = Preflight.TempDest;
            Dispatch.WindCalc = Preflight.WindCalc;
        } else {
            // No preflight file: the flight's own ETE and the fuel for it,
            // without winds; never what the page showed before.
            Dispatch.PlannedEte = Plan.Ete;
            // The condition runs FuelForBlockTime before Plan.PlannedFuel is read; a negative
            // result means no figure, and 0 is planned instead.
            Dispatch.PlannedFuel = FuelForBlockTime(Plan.Ete) >= 0 ? Plan.PlannedFuel : 0;
            Dispatch.WindDirDep = Dispatch.WindSpeedDep = Dispatch.TempDep = 0;
            Dispatch.WindDirDest = Dispatch.WindSpeedDest = Dispatch.TempDest = 0;
            Dispatch.WindCalc = 0;
        }
        ShowSelectedFlight(page);
        reopened = 1;
    }
    return reopened;
}

// Closes the progress window before the message, so it does not stand behind the box while the
// pilot reads it. The result is 0 in each case and FindFlights ignores it.
int CloseWith(const char* text) {
    CloseProgress();
    Box(text);
    return 0;
}

} // namespace

// The buttons follow Dispatch.Kind and not the other way round. Code that changes the kind must
// call this afterwards, as the page procedure does for each button.
void ShowFlightKind(win::HWND page) {
    win::CheckDlgButton(page, 1068, Dispatch.Kind == KindCargo ? win::BST_CHECKED : win::BST_UNCHECKED);
    win::CheckDlgButton(page, 1067, Dispatch.Kind == KindPassenger ? win::BST_CHECKED : win::BST_UNCHECKED);
    win::CheckDlgButton(page, 1069, Dispatch.Kind == KindFerry ? win::BST_CHECKED : win::BST_UNCHECKED);
}

// FindFlights turns the inputs off once offers are listed, so the shown offers keep matching the
// search that produced them.
void EnableSearch(win::HWND page, bool on) {
    for (int id : SearchIds) Enable(page, id, on);
}

// Works in three stages: load the profile, airline, schedule and logbook; check the inputs and
// look for an open commitment; then load the airports in range and run the generator. Failures
// before the progress window opens return after a message, later ones go through CloseWith. The
// inputs stay enabled on each failure, so the pilot can correct them and search again.
void FindFlights(win::HWND page) {
    if (LoadCfg() < 0) {
        Box("Unable to load the base configuration profile");
        return;
    }
    // A copy, because MakeUpper changes its text in place and the profile's own spelling should
    // stay as it was.
    char airline[AirlineCodeSize];
    std::snprintf(airline, sizeof airline, "%s", Profile.CurrentAirline);
    MakeUpper(airline);
    if (LoadAirline(airline) != 1) {
        BoxF("Unable to load Airline Configuration: %s", airline);
        return;
    }
    LoadSchedule();
    // The airline's logbook: its open commitments, and the file the commit
    // adds to (a missing one starts empty; one that cannot be read is never
    // written over).
    if (LoadLog() == -1 && !Logbook.Loaded) Logbook.Count = 0;

    ReadCode(page, 1018, Dispatch.Airport, sizeof Dispatch.Airport);
    Dispatch.AnyAirport = 0;
    Dispatch.PickedFlight = -1;
    if (!Dispatch.Airport[0]) {
        // An empty box means any departure. The placeholder stands until PickScheduleDeparture
        // puts a real code in its place, which has to wait for the aircraft because the pick
        // depends on its model and size.
        Dispatch.AnyAirport = 1;
        std::snprintf(Dispatch.Airport, sizeof Dispatch.Airport, "*ANY");
    } else if (ReadAirportInfo(Dispatch.Airport) != 1) {
        Box("The Departure ICAO was not found in the airports database");
        return;
    }

    const int chosen = ChosenAircraft(page);
    if (chosen < 0 || SetUpAircraft(AdminState.Installed[chosen]) < 0) return;

    if (Dispatch.AnyAirport) {
        if (PickScheduleDeparture() < 0) {
            Box("Didn't find any flights matching this aircraft, choose an airport or a different airplane.");
            win::SetDlgItemText(page, 1018, "");
            return;
        }
        ReadAirportInfo(Dispatch.Airport);
        win::SetDlgItemText(page, 1018, Dispatch.Airport);
    }

    // The burn is per minute, so 60 makes it hourly. The wider type keeps the product from
    // overflowing, and the minimum of 1 prevents a division by zero when no burn is known.
    long long perHour = static_cast<long long>(Performance.CruiseBurn) * 60;
    if (perHour < 1) perHour = 1;
    // Integer division counts whole hours and then rounds down to hundreds. Capacity 20000 at 4800
    // an hour gives 4 hours; at speed 460 that is 1840, so the range is 1800.
    const int range = static_cast<int>(Performance.FuelCapacity / perHour * Performance.CruiseSpeed / 100 * 100);

    // Comes before the date, destination and time limit are read, so a reopened commitment does
    // not depend on what those boxes hold.
    const int reopened = ReopenCommitment(page);
    if (reopened < 0) return;
    if (reopened > 0) {
        Present(page);
        return;
    }

    char monthText[32];
    Field(page, 1009, monthText, sizeof monthText);
    // Stays 0 when the text matches no month name, and atoi likewise gives 0 for a day or year
    // that is not a number; SearchDateError judges the result.
    int month = 0;
    for (int m = 0; m < 12; ++m)
        if (std::strcmp(monthText, MonthBoxNames[m]) == 0) month = m + 1;
    char number[32];
    Field(page, 1008, number, sizeof number);
    const int day = std::atoi(number);
    Field(page, 1019, number, sizeof number);
    const int year = std::atoi(number);
    if (const char* error = SearchDateError(year, month, day)) {
        Box(error);
        return;
    }
    Dispatch.Year = year;
    Dispatch.Month = month;
    Dispatch.Day = day;

    char destination[8];
    ReadCode(page, 1021, destination, sizeof destination);
    if (destination[0] && ReadAirportInfo(destination) != 1) {
        Box("The Destination ICAO was not found in the airports database");
        return;
    }
    Field(page, 1010, number, sizeof number);
    int limit = 0;
    if (number[0]) {
        char* end = nullptr;
        const long v = std::strtol(number, &end, 10);
        // The whole text must be a number from 0 to 1440, the minutes of a day. "90" passes; "90x"
        // fails because text is left over, and "1441" fails on the range. An empty box skips the
        // check and leaves the limit at 0.
        if (end == number || *end || v < 0 || v > 1440) {
            Box("That's not a valid departure time");
            return;
        }
        limit = static_cast<int>(v);
    }
    if (Dispatch.Kind == KindFerry && !destination[0]) {
        Box("You must specify a destination for a ferry flight");
        return;
    }

    OpenProgress("Searching for Flights", 100);
    int progress = 10;
    SetProgress(progress);
    // Read again because the destination check may have been the last airport lookup.
    ReadAirportInfo(Dispatch.Airport);
    Performance.Range = range;
    Aircraft.Range = range;
    // Every airport in range: no node list narrows this search.
    Nodes.Count = 0;
    if (LSA(Dispatch.Airport, 0, range, Performance.MinRunway) < 0) {
        char text[256];
        std::snprintf(text, sizeof text, "Unable to Load Airport Database: %s", Aircraft.Model);
        CloseWith(text);
        return;
    }
    // The departure itself belongs in the list, so fewer than two airports leaves nowhere to fly
    // to.
    if (Airports.Count < 2) {
        char text[256];
        std::snprintf(text, sizeof text, "No Valid Airports Found: %s (Range %d Runway Required %d)", Aircraft.Model,
                      range, Performance.MinRunway);
        CloseWith(text);
        return;
    }
    progress += 10;
    SetProgress(progress);
    if (ReadAirportInfo(Dispatch.Airport) != 1) {
        char text[256];
        std::snprintf(text, sizeof text, "Base ICAO not found in database: %s", Dispatch.Airport);
        CloseWith(text);
        return;
    }
    const int here = FindIcao(Dispatch.Airport);
    if (here < 0) {
        char text[256];
        std::snprintf(text, sizeof text, "Base ICAO not found in valid airport list: %s", Dispatch.Airport);
        CloseWith(text);
        return;
    }

    // The generator's limits for this search only: the airline's own values
    // come back afterwards, so no later save of the airline writes these.
    struct KeepAirline {
        int32_t limit = Airline.DefTimeLimit, arrivalMin = Airline.ArrivalMin, arrivalMax = Airline.ArrivalMax,
                flights = Airline.MaxFlights;
        // Runs on each way out of the function from here on, including the return when no flights
        // are found. The saved values are taken at the declaration, so it must stay above the
        // first change to the airline's limits.
        ~KeepAirline() {
            Airline.DefTimeLimit = limit;
            Airline.ArrivalMin = arrivalMin;
            Airline.ArrivalMax = arrivalMax;
            Airline.MaxFlights = flights;
        }
    } keep;
    Airline.DefTimeLimit = limit;
    std::memcpy(Airports.Current, Airports.Icao[here], IcaoSize);
    // The generator's state and the current flight start empty, so nothing of an earlier search
    // reaches the new offers. The flight's kind has to be set after this clearing.
    Generated = FlightGenState{};
    CurrentFlight = FlightRecord{};
    CurrentFlight.Type = static_cast<int16_t>(Dispatch.Kind);
    if (Dispatch.Kind == KindCargo || Dispatch.Kind == KindPassenger) {
        Performance.ServiceKind = Dispatch.Kind;
        Aircraft.ServiceKind = Dispatch.Kind;
    }
    CurrentFlight.VaFlight = 0;
    DispatchRun.AssignedVa = 0;
    DispatchRun.AssignedMark = 1;
    const int weekday = WeekdayOfDate(month, day, year) + 1;
    Airline.ArrivalMin = 0;
    Airline.ArrivalMax = 0;
    Airline.MaxFlights = 99;
    win::SystemTime now{};
    win::GetLocalTime(&now);
    // Minutes since midnight: 14:35 gives 14 * 60 + 35 = 875.
    Offers.WindowTime = now.wHour * 60 + now.wMinute;
    ClearCurrentPayload();

    FlightTable.Count = 0;
    // A ferry flight makes at most one row, straight to its destination, and does not go through
    // MakeFlightTable.
    if (Dispatch.Kind == KindFerry) {
        FindIcao(destination);
        if (NewFlightWithLoad(destination, "") == 1) {
            StoreFlightRow(0);
            FlightTable.Count = 1;
        }
    } else {
        if (!destination[0] || Schedule.Count > 0) MakeFlightTable(weekday, Dispatch.PickedFlight);
        // Only when a destination was given and the table came out empty is a single flight made
        // to it; with no schedule loaded this is the first attempt.
        if (destination[0] && FlightTable.Count == 0 && NewFlightToAirport(destination) == 1) {
            StoreFlightRow(0);
            FlightTable.Count = 1;
        }
    }
    SetProgress(100);
    if (FlightTable.Count == 0) {
        CloseWith("No Flights Found Matching Criteria");
        return;
    }
    EnableSearch(page, false);
    FillOffers(page);
    CloseProgress();
    Present(page);
}

// Takes the list's selected row as the flight to plan. Both the list and FlightTable must hold
// rows, since the index read from the one is used in the other.
void SelectOffer(win::HWND page) {
    const win::HWND list = win::GetDlgItem(page, 1000);
    const int rows = static_cast<int>(win::SendMessage(list, win::LVM_GETITEMCOUNT, 0, 0));
    if (rows == 0 || FlightTable.Count == 0) {
        Box("You don't have any flights yet.");
        return;
    }
    int row = -1;
    // The scan runs to the end, so with several rows selected the last one counts.
    for (int i = 0; i < rows; ++i)
        if (win::SendMessage(list, win::LVM_GETITEMSTATE, static_cast<win::WPARAM>(i), win::LVIS_SELECTED) &
            win::LVIS_SELECTED)
            row = i;
    if (row < 0 || row >= FlightTable.Count) {
        Box("Click on a flight number to select it first");
        return;
    }
    Dispatch.Selected = row;
    SelectFlightRow(row);
    // The weather of an earlier flight is none of this one's.
    ClearFlightWeather();
    // Set after SelectFlightRow, so the kind chosen on the page stands whatever the row brought
    // with it.
    CurrentFlight.Type = static_cast<int16_t>(Dispatch.Kind);
    ShowSelectedFlight(page);
}

// Returns 1 for messages it has dealt with and 0 to leave the rest to the default dialog handling.
win::INT_PTR FlightDispatchPageProc(win::HWND page, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    switch (message) {
    case win::WM_INITDIALOG:
        ReportWriteFailure();
        InitPage(page);
        return 1;
    case win::WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const win::NMHDR*>(lParam);
        if (hdr && hdr->code == win::PSN_APPLY) {
            // Nothing of this page is saved by the sheet.
            ConfirmSaveChanges(1, 0);
            // A dialog procedure cannot return a notification's result directly; the property
            // sheet reads it from this window slot. PSNRET_NOERROR lets the sheet go on with its
            // apply.
            win::SetWindowLongPtr(page, win::DWLP_MSGRESULT, win::PSNRET_NOERROR);
            return 1;
        }
        return 0;
    }
    case win::WM_HELP:
        return 1;
    case win::WM_COMMAND: {
        const int id = win::LOWORD(wParam);
        const int code = win::HIWORD(wParam);
        switch (id) {
        case 1067: Dispatch.Kind = KindPassenger; ShowFlightKind(page); return 1;
        case 1068: Dispatch.Kind = KindCargo; ShowFlightKind(page); return 1;
        case 1069: Dispatch.Kind = KindFerry; ShowFlightKind(page); return 1;
        case 1088: FindFlights(page); return 1;
        case 1089: SelectOffer(page); return 1;
        case 1318: SelectPlanButton(page); return 1;
        case 1326: GetWeatherButton(page); return 1;
        case 1087: RecalculateButton(page); return 1;
        case 1332: AssignButton(page); return 1;
        case 1327: ViewReleaseButton(page); return 1;
        case 1329:
            // A combo box also reports focus, opening and closing through the same id; only a
            // changed selection picks a parking place.
            if (code == static_cast<int>(win::CBN_SELCHANGE)) ParkingChosen(page);
            return 1;
        // 1 and 2 are the standard OK and Cancel ids, so the Enter and Escape keys can arrive here
        // as well as clicks.
        case 1: CommitDispatch(page); return 1;
        case 2: CancelDispatch(page); return 1;
        default: return 0;
        }
    }
    default:
        return 0;
    }
}

} // namespace legacy
