/*
 * Lets the crew revise a flight from three device pages: its booked values, its remaining block
 * time, and the airport it diverts to. Each page has a Draw function that lays out the fields and
 * binds codes to the keys, and an Action function that receives those codes. Typed text passes
 * from the shared Scratchpad through an entry function, which checks it and parks it in Revisions
 * as pending; the page's EXEC code then applies or sends it. Payload and fuel are held in pounds
 * and durations in minutes, so conversion to the crew's units happens only at entry and display.
 */
#include "engine/device/revisepages.h"

#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/core/units.h"
#include "engine/device/departure.h"
#include "engine/device/display.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"
#include "engine/device/ramppages.h"
#include "engine/device/window.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/monitor.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/career.h"
#include "engine/state/departure.h"
#include "engine/state/device.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/notices.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/reports.h"
#include "engine/state/revisions.h"
#include "engine/state/watch.h"
#include "engine/state/weather.h"
#include "engine/state/rules.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/exceptions.h"
#include "engine/world/flightplan.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"
#include "engine/world/parking.h"
#include "platform/win/files.h"

namespace {

// Typed weights and fuel stay below this, so their conversion to pounds
// cannot overflow.
constexpr int TypedQuantityMax = 9999999;
// The refusal text in FlightNumberEntry spells this limit out as a literal, so the two have to
// change together.
constexpr int FlightNumberMax = 9999;
// Bounds the revision summary written to the log; BoundedCat gets this size on each append.
constexpr int DetailsSize = 512;
constexpr int LegSlot = 0;

void Left(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, 1, font, text, colour);
}
void Right(int row, const char* text, int colour = ColourGreen, int font = 0) {
    AddDisplayItem(row, -2, font, text, colour);
}

// A line-select field: drawn, and remembered for its entry key.
void Field(int key, const char* text, int colour) {
    AddLskText(key, 0, text, colour);
    // Key 3 is kept at index 2. A key outside 1 to 12 is drawn but not remembered, which keeps the
    // write inside the array.
    if (key >= 1 && key <= 12) scpy(Revisions.FieldText[key - 1], RevisionFieldSize, text);
}

// Each drawing remembers only the fields it draws.
void ForgetFields() { std::memset(Revisions.FieldText, 0, sizeof Revisions.FieldText); }

int PendingColour(bool pending) { return pending ? ColourWhite : ColourGreen; }

// Turns a duration into four digits: 135 gives "0215". A negative duration prints as "0000", so
// callers may pass a limit that has already run out.
void HhMm(int minutes, char* text, int size) {
    if (minutes < 0) minutes = 0;
    std::snprintf(text, size, "%02d%02d", minutes / 60, minutes % 60);
}

// Text and length are reset together because CopyFieldIfEmpty treats the scratchpad as filled if
// either of them is set.
void ClearScratchpad() {
    Scratchpad.ScratchpadText[0] = '\0';
    Scratchpad.Length = 0;
}

// The length is measured on the stored copy, not on the argument, so it still matches when the
// text had to be cut to ScratchpadSize.
void SetScratchpad(const char* text) {
    scpy(Scratchpad.ScratchpadText, ScratchpadSize, text);
    Scratchpad.Length = static_cast<int>(std::strlen(Scratchpad.ScratchpadText));
    Pages.DisplayChanged = 1;
}

// An entry key with an empty scratchpad takes the field's text for editing.
bool CopyFieldIfEmpty(int key) {
    // The result tells the caller whether the key press is used up: true means there was nothing
    // typed to enter, even if the remembered field was itself empty.
    if (Scratchpad.Length > 0 || Scratchpad.ScratchpadText[0]) return false;
    if (key >= 1 && key <= 12) SetScratchpad(Revisions.FieldText[key - 1]);
    return true;
}

// Exactly four digits HHMM, hours below 24 and minutes below 60.
bool ParseHhmm(const char* text, int* hours, int* minutes) {
    int n = 0;
    // Checking the length first keeps short forms such as "215" out; they would otherwise pass as
    // 02:15.
    if (std::strlen(text) != 4 || !ScratchpadDigits(text, &n)) return false;
    // The number is split as decimal digits: "0215" is 215, giving 2 and 15, while "0175" leaves
    // 75 and is refused. The outputs are written only on success.
    if (n / 100 >= 24 || n % 100 >= 60) return false;
    *hours = n / 100;
    *minutes = n % 100;
    return true;
}

// Uses the index stored with the flight when there is one and searches by code otherwise. The
// result can still be negative for an unknown airport, so callers have to check it before indexing
// AirportTable.
int AirportIndex(int known, const char* icao) { return known >= 0 ? known : FindIcao(icao); }

// Taxi-out of the airport (out) or its taxi-in; an airport without an entry
// gets the default times, which go into the ground-time cache.
int TaxiMinutes(int index, bool out) {
    // An index outside the table has no code or runway to look up, so it gets the same default for
    // taxi-out and taxi-in, and nothing is cached.
    if (index < 0 || index >= AirportTable.Count) return DefaultTaxiTime(0);
    int o = 0, in = 0;
    if (!LookupGroundTimes(AirportTable.Icao[index], AirportTable.Rwy[index], &o, &in))
        CacheGroundTimes(AirportTable.Icao[index], o, in);
    return out ? o : in;
}

// Weight available for payload and fuel together. The gross weight stands in when the aircraft has
// no takeoff limit above zero. PayloadEntry takes the planned fuel off this figure to find what
// the payload may be.
int UsefulLoad() {
    const int limit = Plane.PlaneMaxTakeoffWeight > 0 ? Plane.PlaneMaxTakeoffWeight : Plane.PlaneMaxGrossWeight;
    return limit - Plane.PlaneEmptyWeight;
}

// Flights of any type other than passenger carry people on the jumpseats only, so the limit for
// the typed passenger count depends on the flight type.
int SeatLimit() { return FlightType != FLIGHT_TYPE_PAX ? Plane.PlaneJumpseats : Plane.PlanePaxSeats; }

bool AnyRevisionPending() {
    const RevisionFields& p = Revisions.Pending;
    // Two markers mean "not revised". Most numbers use -1, but the clock times and the service
    // code use -2, because -1 is a real entry there: a deleted time or service code -1. Mixing
    // them up would lose those revisions or report ones nobody made.
    return p.BlockMinutes != -1 || p.Payload != -1 || p.Fuel != -1 || p.Passengers != -1 || p.FlightNumber != -1 ||
           p.DepartureTime != -2 || p.ArrivalTime != -2 || p.ServiceCode != -2 || p.RevisedAlternate[0] ||
           p.RevisedPlanFile[0];
}

// Takes a clock time as the number HHMM, not as minutes: 5 prints as "0005" and 1430 as "1430".
// Negative values, such as a deleted time, print as dashes.
void TimeText(int hhmm, char* text, int size) {
    if (hhmm < 0) scpy(text, size, "----");
    else std::snprintf(text, size, "%04d", hhmm);
}

// ------------------------------------------------------------ Revise Flight entries

void BlockEntry() {
    int hh = 0, mm = 0;
    if (!ParseHhmm(Scratchpad.ScratchpadText, &hh, &mm)) {
        ScratchpadMessage("INVALID: FORMAT IS HHMM");
        return;
    }
    // The limits are worked out afresh from the airports' positions and taxi times. If either
    // airport is unknown, the distance stored with the flight is used instead.
    FlightInputs& f = CurrentFlight;
    const int dep = AirportIndex(f.DepartureIndex, f.Departure);
    const int dst = AirportIndex(f.DestinationIndex, f.Destination);
    int distance = f.Distance;
    if (dep >= 0 && dst >= 0)
        distance = GetDistance(AirportTable.Lat[dep], AirportTable.Lon[dep], AirportTable.Lat[dst], AirportTable.Lon[dst], 0);
    Revisions.FlightDistance = distance;
    const int ground = TaxiMinutes(dep, true) + TaxiMinutes(dst, false);
    const int ete = OpenFlight.ETE;
    // The lower limit is 80 percent of what GetMinEte returns, so a result of 150 minutes allows
    // 120.
    int low = GetMinEte(ete, distance, ground) * 8 / 10;
    int high = GetMaxEte(ete, distance, ground);
    // Both limits are widened to take in the present block time, so entering it again passes the
    // range check. With an ETE of 100 and a computed minimum of 120, the minimum becomes 100.
    if (high < ete) high = ete;
    if (low > ete) low = ete;
    const int typed = hh * 60 + mm;
    char text[ScratchpadSize], hm[16];
    if (typed > high) {
        HhMm(high, hm, sizeof hm);
        std::snprintf(text, sizeof text, "INVALID: MAX IS %s", hm);
        ScratchpadMessage(text);
        return;
    }
    if (typed < low) {
        HhMm(low, hm, sizeof hm);
        std::snprintf(text, sizeof text, "INVALID: MIN IS %s", hm);
        ScratchpadMessage(text);
        return;
    }
    // Held here until EXEC; ApplyRevisions copies it to the flight.
    Revisions.Pending.BlockMinutes = typed;
    ForceRepaint(1);
    ClearScratchpad();
}

void AlternateEntry() {
    char icao[8];
    scpy(icao, sizeof icao, Scratchpad.ScratchpadText);
    // The typed length is tested as well as the lookup because the copy holds only seven
    // characters. A longer text would be cut, and the cut text might match an airport that was not
    // typed.
    if (std::strlen(Scratchpad.ScratchpadText) >= sizeof icao || FindIcao(icao) < 0) {
        ScratchpadMessage("NOT IN DATABASE");
        return;
    }
    scpy(Revisions.Pending.RevisedAlternate, sizeof Revisions.Pending.RevisedAlternate, icao);
    ForceRepaint(1);
    ClearScratchpad();
}

// A typed quantity: digits only, at most TypedQuantityMax. The unit the
// page shows may follow the digits (and for fuel the page's " X2" mark),
// so a field copied into the scratchpad can be entered again.
bool TypedQuantity(const char* text, const char* unit, int* value) {
    char digits[ScratchpadSize];
    scpy(digits, sizeof digits, text);
    // The mark is removed only when digits follow it, and before the unit, since it stands last.
    // "12000LB X2" becomes "12000LB" and then "12000".
    char* mark = std::strstr(digits, " X");
    int times = 0;
    if (mark && ScratchpadDigits(mark + 2, &times)) *mark = '\0';
    const size_t n = std::strlen(digits), u = std::strlen(unit);
    // The unit must leave at least one character in front of it, so "LB" alone is not reduced to
    // an empty number. An empty unit strips nothing.
    if (u > 0 && n > u && std::strcmp(digits + n - u, unit) == 0) digits[n - u] = '\0';
    return ScratchpadDigits(digits, value) && *value <= TypedQuantityMax;
}

// Must name the unit that DisplayWeight prints for the same profile setting, or a payload copied
// from the page would no longer be accepted by TypedQuantity.
const char* WeightUnit() { return Profile.Weight == 0 ? "KG" : "LB"; }

// The profile's setting is the index into this table, so the order matters. Any other setting
// gives an empty unit, and TypedQuantity then accepts plain digits only.
const char* FuelUnit() {
    static const char* const units[] = {"LT", "GL", "KG", "LB"};
    return Profile.Liquid >= 0 && Profile.Liquid <= 3 ? units[Profile.Liquid] : "";
}

// Reads "payload/passengers", the form in which the page shows this field. The two halves are
// checked separately: one that passes is stored as pending even if the other is refused, but the
// scratchpad is cleared only when both pass, so the crew can correct the text.
void PayloadEntry() {
    char first[ScratchpadSize], second[ScratchpadSize];
    // The text is split with the shared Reader, so whatever line it held before is replaced.
    // ReadTokenSlash stops at the slash, which has to be stepped over before the second half is
    // read.
    SetLine(Scratchpad.ScratchpadText);
    ReadTokenSlash(0);
    scpy(first, sizeof first, Reader.Token);
    second[0] = '\0';
    if (Reader.Line[Reader.Position] == '/') {
        ++Reader.Position;
        ReadTokenSlash(0);
        scpy(second, sizeof second, Reader.Token);
    }
    bool payloadOk = false, paxOk = false;
    char text[ScratchpadSize];
    int typed = 0;
    if (!TypedQuantity(first, WeightUnit(), &typed)) {
        ScratchpadMessage("INVALID ENTRY");
    } else {
        const int pounds = ConvertWeight(typed, Profile.Weight);
        // The comparison is in pounds whatever the crew typed. With a useful load of 50000 and
        // 20000 of planned fuel the cap is 30000, so a payload of 31000 is refused with an excess
        // of 1000, shown in the crew's weight unit.
        const int cap = UsefulLoad() - Plan.PlannedFuel;
        if (pounds > cap) {
            char excess[UnitTextMax];
            DisplayWeight(pounds - cap, Profile.Weight, 0, excess, 12);
            std::snprintf(text, sizeof text, "EXCEEDS CAP BY %s", excess);
            ScratchpadMessage(text);
        } else {
            Revisions.Pending.Payload = pounds;
            payloadOk = true;
        }
    }
    int pax = 0;
    if (!ScratchpadDigits(second, &pax)) {
        ScratchpadMessage("INVALID ENTRY");
    } else if (pax > SeatLimit()) {
        std::snprintf(text, sizeof text, "EXCEEDS SEATS BY %d", pax - SeatLimit());
        ScratchpadMessage(text);
    } else {
        Revisions.Pending.Passengers = pax;
        paxOk = true;
    }
    if (payloadOk && paxOk) {
        ForceRepaint(1);
        ClearScratchpad();
    }
}

void FuelEntry() {
    int typed = 0;
    char text[ScratchpadSize], shown[UnitTextMax];
    if (!TypedQuantity(Scratchpad.ScratchpadText, FuelUnit(), &typed)) {
        ScratchpadMessage("INVALID ENTRY");
        LogF("Fuel Revision Error: %s", "INVALID ENTRY");
        return;
    }
    // Converting needs the fuel's specific weight as well, because the crew may work in a volume
    // unit while the tank limits are in pounds.
    const int pounds = ConvertFuel(typed, Profile.Liquid, FuelWeight());
    // A value equal to the capacity or to the minimum is accepted. Both refusals only prepare
    // their text and share the message and log lines at the end; the accepted case returns before
    // them.
    if (pounds > Aircraft.FuelCapacity) {
        DisplayFuel(pounds - Aircraft.FuelCapacity, Profile.Liquid, 0, FuelWeight(), shown, 12);
        std::snprintf(text, sizeof text, "EXCEEDS CAP BY %s", shown);
    } else if (pounds < Aircraft.MinimumFuel) {
        const int minimum = DisplayFuel(Aircraft.MinimumFuel, Profile.Liquid, 0, FuelWeight(), shown, 12);
        std::snprintf(text, sizeof text, "MINIMUM IS %d", minimum);
    } else {
        Revisions.Pending.Fuel = pounds;
        LogF("Fuel Revision of %d in queue.", pounds);
        ForceRepaint(1);
        ClearScratchpad();
        return;
    }
    ScratchpadMessage(text);
    LogF("Fuel Revision Error: %s", text);
}

void FlightNumberEntry() {
    int n = 0;
    // Zero is refused along with anything that is not a number, so the lowest flight number is 1.
    if (!ScratchpadDigits(Scratchpad.ScratchpadText, &n) || n < 1) {
        ScratchpadMessage("INVALID ENTRY");
        return;
    }
    if (n > FlightNumberMax) {
        ScratchpadMessage("MAX IS 9999");
        return;
    }
    Revisions.Pending.FlightNumber = n;
    ForceRepaint(1);
    ClearScratchpad();
}

void ServiceEntry() {
    const char* t = Scratchpad.ScratchpadText;
    static const char* const codes[] = {"-1", "0", "1", "2"};
    for (int i = 0; i < 4; ++i) {
        // Whole strings are compared, so "01" or "+1" is refused. The position in the table less
        // one is the code: "-1" at index 0 gives -1 and "2" at index 3 gives 2.
        if (std::strcmp(t, codes[i]) != 0) continue;
        Revisions.Pending.ServiceCode = i - 1;
        ForceRepaint(1);
        ClearScratchpad();
        return;
    }
    ScratchpadMessage("INVALID: NOT -1,0,1,2");
}

// Serves both departure and arrival; the caller passes the pending field to fill. DELETE stores
// -1, which differs from the -2 of an untouched field and is later shown as dashes. A time is
// stored as HHMM, so "0930" becomes 930.
void TimeEntry(int32_t* pending) {
    int hh = 0, mm = 0;
    if (std::strcmp(Scratchpad.ScratchpadText, "DELETE") == 0) {
        *pending = -1;
    } else if (ParseHhmm(Scratchpad.ScratchpadText, &hh, &mm)) {
        *pending = hh * 100 + mm;
    } else {
        ScratchpadMessage("INVALID: FORMAT IS HHMM");
        return;
    }
    ForceRepaint(1);
    ClearScratchpad();
}

void PlanEntry() {
    // The field on the page shows the plan name in brackets, which would not work as a file name.
    // An empty scratchpad is therefore filled with departure and destination joined, such as
    // "EGLLLFPG", ready to be entered or edited.
    if (Scratchpad.Length <= 0 && !Scratchpad.ScratchpadText[0]) {
        char text[ScratchpadSize];
        std::snprintf(text, sizeof text, "%s%s", CurrentFlight.Departure, CurrentFlight.Destination);
        SetScratchpad(text);
        return;
    }
    // Only a file of the plans folder may be named.
    if (!BarePlanName(Scratchpad.ScratchpadText)) {
        LogF("PLN name refused - %s", Scratchpad.ScratchpadText);
        ScratchpadMessage("NOT IN PLN DATABASE");
        return;
    }
    char path[RevisionTextSize];
    // No separator is put between folder and name, so the profile's path must already end with
    // one. A path too long for the buffer is refused, since a cut path would name another file.
    const int n = std::snprintf(path, sizeof path, "%s%s.PLN", Profile.FlightPlanPath, Scratchpad.ScratchpadText);
    if (n < 0 || n >= static_cast<int>(sizeof path)) {
        ScratchpadMessage("NOT IN PLN DATABASE");
        return;
    }
    LogF("Checking for presence of PLN - %s", path);
    // The file is opened only to see that it exists. Its contents are read and compared with the
    // flight's airports at EXEC, in ApplyPlan.
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        ScratchpadMessage("NOT IN PLN DATABASE");
        return;
    }
    std::fclose(fp);
    LogMessage("PLN found - closing.");
    scpy(Revisions.Pending.RevisedPlanFile, RevisionTextSize, path);
    ExtractPlnName(path);
    ForceRepaint(1);
    ClearScratchpad();
}

// ------------------------------------------------------------ Revise Flight EXEC

struct Details {
    char text[DetailsSize] = "";
    void Add(const char* item) {
        // The comma goes in front of every item but the first, so the list needs no trimming at
        // the end.
        if (text[0]) BoundedCat(text, sizeof text, ", ");
        BoundedCat(text, sizeof text, item);
    }
};

bool StartsWithFour(const char* ident, const char* icao) {
    // Compares as many characters as the airport code has, up to four, so a waypoint "EGLL27L"
    // matches "EGLL". An empty code matches nothing; without that test it would match every
    // waypoint.
    const size_t n = std::strlen(icao) < 4 ? std::strlen(icao) : 4;
    return n > 0 && std::strncmp(ident, icao, n) == 0;
}

void ApplyPlan(Details& d) {
    FlightInputs& f = CurrentFlight;
    char item[RevisionTextSize + 32];
    // Loading fills the global FlightPlan before its end points can be checked. That is why a plan
    // for other airports has to be marked as not loaded further down.
    if (LoadFlightPlan(Revisions.Pending.RevisedPlanFile, LegSlot) < 1) {
        ScratchpadMessage("COULD NOT LOAD PLN");
        d.Add("COULD NOT LOAD PLN");
        return;
    }
    const int last = FlightPlan.Count - 1;
    const char* from = FlightPlan.Wp.Ident[0];
    // The first and last waypoints must belong to the flight's departure and destination. The
    // index is bounded on both sides, and an empty identifier then fails the match.
    const char* to = last >= 0 && last < WaypointMax ? FlightPlan.Wp.Ident[last] : "";
    if (!StartsWithFour(from, f.Departure) || !StartsWithFour(to, f.Destination)) {
        std::snprintf(item, sizeof item, "THAT PLN IS FROM %s TO %s ", from, to);
        ScratchpadMessage(item);
        d.Add(item);
        FlightPlan.Loaded = 0;
        return;
    }
    // Reached only by a plan that fits the flight: the route is recalculated on the new waypoints
    // before the booked values are stored.
    RecalcRoute(1);
    StoreBookedValues();
    std::snprintf(item, sizeof item, "PLN: %s", FlightPlan.Name);
    d.Add(item);
}

void ApplyRevisions() {
    RevisionFields& p = Revisions.Pending;
    FlightInputs& f = CurrentFlight;
    Details d;
    char item[96];
    bool changed = false;
    // Each block below follows one pattern: a value is taken over only if it is pending and
    // differs from the present one. It is written to every structure listed in that block, so
    // their copies stay equal, and it adds an item to the log summary.
    if (p.BlockMinutes >= 0 && p.BlockMinutes != OpenFlight.ETE) {
        OpenFlight.ETE = f.BlockTime = p.BlockMinutes;
        std::snprintf(item, sizeof item, "Block Time: %d", p.BlockMinutes);
        d.Add(item);
        changed = true;
    }
    if (p.Payload >= 0 && p.Payload != Plan.PlannedPayload) {
        OpenFlight.Payload = Plan.PlannedPayload = f.Payload = p.Payload;
        std::snprintf(item, sizeof item, "Payload: %d", p.Payload);
        d.Add(item);
        changed = true;
    }
    if (p.Fuel >= 0 && p.Fuel != Plan.PlannedFuel) {
        // The adjustment must be taken before PlannedFuel is overwritten, or it would come out as
        // zero. Going from 20000 to 22000 pounds records an adjustment of 2000.
        f.AdjustedFuel = p.Fuel - Plan.PlannedFuel;
        Plan.PlannedFuel = Monitor.PlannedFuel = f.Fuel = p.Fuel;
        std::snprintf(item, sizeof item, "Fuel: %d (Adj: %d)", p.Fuel, f.AdjustedFuel);
        d.Add(item);
        changed = true;
    }
    if (p.Passengers >= 0 && p.Passengers != Plan.PaxCount) {
        OpenFlight.PAX = Plan.PaxCount = f.Passengers = p.Passengers;
        std::snprintf(item, sizeof item, "PAX: %d", p.Passengers);
        d.Add(item);
        changed = true;
    }
    if (p.RevisedAlternate[0] && std::strcmp(p.RevisedAlternate, f.Alternate) != 0) {
        scpy(f.Alternate, sizeof f.Alternate, p.RevisedAlternate);
        // The index has to follow the code, since other code finds the alternate through it.
        f.AlternateIndex = FindIcao(f.Alternate);
        FormatCut(item, static_cast<int>(sizeof item), "Alternate: %s", f.Alternate);
        d.Add(item);
        changed = true;
    }
    if (p.RevisedPlanFile[0]) {
        ApplyPlan(d);
        changed = true;
    }
    if (p.FlightNumber >= 0 && p.FlightNumber != OpenFlight.Logno) {
        OpenFlight.Logno = f.FlightNumber = p.FlightNumber;
        std::snprintf(item, sizeof item, "Flight Number: %d", p.FlightNumber);
        d.Add(item);
        changed = true;
    }
    // Tested against -2 and not for being negative, so that service code -1 can be applied. The
    // two times below need the same test for a deleted time.
    if (p.ServiceCode != -2 && p.ServiceCode != f.ServiceCode) {
        f.ServiceCode = OpenFlight.Service = p.ServiceCode;
        std::snprintf(item, sizeof item, "Service: %d", p.ServiceCode);
        d.Add(item);
        changed = true;
    }
    if (p.DepartureTime != -2 && p.DepartureTime != f.DepartureTime) {
        f.DepartureTime = p.DepartureTime;
        std::snprintf(item, sizeof item, "Depart Time: %d", p.DepartureTime);
        d.Add(item);
        changed = true;
    }
    if (p.ArrivalTime != -2 && p.ArrivalTime != f.ArrivalTime) {
        f.ArrivalTime = p.ArrivalTime;
        std::snprintf(item, sizeof item, "Arrival Time: %d", p.ArrivalTime);
        d.Add(item);
        changed = true;
    }
    // The manifest is rebuilt whenever payload or passengers were entered, even if the values are
    // unchanged. It comes after both have been stored above, so it is built on the new figures.
    if (p.Payload >= 0 || p.Passengers >= 0) {
        if (BuildManifest() >= 0) {
            BoundedCat(d.text, sizeof d.text, ", (New Manifest built)");
            WriteManifest(f.Destination, LegSlot);
            DeparturePages.ManifestUpdated = 1;
        } else {
            LogMessage("Manifest not created nor written - 4");
        }
    }
    if (changed) {
        StoreBookedValues();
        WritePreflight(f.Destination);
    }
    if (d.text[0]) LogF("Flight Revision Details: %s.", d.text);
    // Has to stay last: p refers to the pending values themselves, not to a copy.
    ClearPendingRevisions();
}

// ------------------------------------------------------------ Revise Block Time

struct BlockLimits {
    // From the aircraft's present position to the destination, or the flight's own distance if the
    // destination is not in the airport table.
    int distance;
    // Taxi-out plays no part here, because these limits are for the time still to come.
    int taxiIn;
};

// Refreshes the flown minutes and the upper limit for the remaining block time. The limit is never
// below what is left of the planned block: 180 planned and 60 flown leave 120, so a computed
// maximum of 100 is raised to 120. It can still be negative when the block is used up, and callers
// set it to zero before they call ComputeBlockMin.
BlockLimits ComputeBlockLimits() {
    MonitorState& m = Monitor;
    RevisionPagesState& r = Revisions;
    m.FlightMinutes = GetMinutes(24);
    BlockLimits b{CurrentFlight.Distance, 0};
    const int dst = AirportIndex(CurrentFlight.DestinationIndex, CurrentFlight.Destination);
    if (dst >= 0 && dst < AirportTable.Count) {
        b.distance = GetDistance(m.AircraftLatitude, m.AircraftLongitude, AirportTable.Lat[dst], AirportTable.Lon[dst],
                                 GetMagVar());
    }
    b.taxiIn = TaxiMinutes(dst, false);
    const int remaining = Requests.RevisionBase;
    r.BlockMax = GetMaxEte(remaining, b.distance, b.taxiIn);
    const int left = m.PlannedBlockMinutes - m.FlightMinutes;
    if (r.BlockMax < left) r.BlockMax = left;
    return b;
}

// Needs the BlockMax that ComputeBlockLimits has just set. The minimum is 80 percent of GetMinEte,
// held to 90 percent of the maximum so that some range remains: with a maximum of 100 and
// GetMinEte at 125, the 100 is lowered to 90.
void ComputeBlockMin(const BlockLimits& b) {
    RevisionPagesState& r = Revisions;
    r.BlockMin = GetMinEte(Requests.RevisionBase, b.distance, b.taxiIn) * 8 / 10;
    if (r.BlockMin >= r.BlockMax * 9 / 10) r.BlockMin = r.BlockMax * 9 / 10;
    if (r.BlockMin < 0) r.BlockMin = 0;
}

void BlockLog(int code, const char* suffix) {
    const RevisionPagesState& r = Revisions;
    LogF("ACARS %d: F%d AM%d H%d Ma%d Mb%d E%d N%d V%d%s", Pages.PageId, code, Monitor.FlightMinutes, r.PendingBlock,
         r.BlockMax, r.BlockMin, OpenFlight.ETE, Requests.RevisionBase, Requests.RevisionMinutes, suffix);
}

// Shows the crew a message and logs the same refusal with its limits. The number in which tells
// the refusal reasons apart in the log, and requested is the number as typed, not minutes.
void BlockRefusal(int code, const char* message, int which, int requested) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, " -- Requested %d: %d", which, requested);
    ScratchpadMessage(message);
    BlockLog(code, suffix);
}

// The time entered here is what remains from now, not the whole block as on the Revise Flight
// page. An accepted value only waits in PendingBlock; EXEC sends it.
void BlockTimeEntry(int code) {
    if (CopyFieldIfEmpty(3)) {
        BlockLog(code, "");
        return;
    }
    RevisionPagesState& r = Revisions;
    // The limits are computed again at entry because the aircraft has moved and time has passed
    // since the page was drawn.
    const BlockLimits b = ComputeBlockLimits();
    if (r.BlockMax < 0) r.BlockMax = 0;
    ComputeBlockMin(b);
    int requested = 0;
    // Used for the log only: "0175" is logged as 175, and text that is not a number as 0.
    if (!ScratchpadDigits(Scratchpad.ScratchpadText, &requested)) requested = 0;
    int hh = 0, mm = 0;
    char text[ScratchpadSize], hm[16];
    // This test relies on the flown minutes that ComputeBlockLimits has just refreshed. With fewer
    // than 10 minutes of the planned block left, every entry is refused before its format is
    // looked at.
    if (Monitor.PlannedBlockMinutes - Monitor.FlightMinutes < 10) {
        BlockRefusal(code, "INVALID - BLOCK TOO LOW", 4, requested);
        return;
    }
    if (!ParseHhmm(Scratchpad.ScratchpadText, &hh, &mm)) {
        BlockRefusal(code, "INVALID - FMT IS HHMM", 1, requested);
        return;
    }
    const int typed = hh * 60 + mm;
    if (typed > r.BlockMax) {
        HhMm(r.BlockMax, hm, sizeof hm);
        std::snprintf(text, sizeof text, "INVALID - MAX IS %s", hm);
        BlockRefusal(code, text, 2, requested);
        return;
    }
    if (typed < r.BlockMin) {
        HhMm(r.BlockMin, hm, sizeof hm);
        std::snprintf(text, sizeof text, "INVALID - MIN IS %s", hm);
        BlockRefusal(code, text, 3, requested);
        return;
    }
    r.PendingBlock = typed;
    BlockLog(code, "");
    ForceRepaint(1);
    ClearScratchpad();
    HhMm(typed, hm, sizeof hm);
    LogF("ACARS 24(21): Block Time Revision of %s ready to transmit.", hm);
}

// Expects RevisionBase to hold the new remaining time already. The answer is decided here and
// handed to ReplyDelayed, so later changes of state do not alter it. The first reason that applies
// wins: ground delay, then ATC delay or a go-around, then the time left to the destination.
void TransmitBlockRevision() {
    RevisionPagesState& r = Revisions;
    FlightRequestState& q = Requests;
    char hm[16];
    HhMm(q.RevisionBase, hm, sizeof hm);
    QueueMessage(0, "", "Request Transmitted", "", 0, 2, 0);
    LogF("ACARS 24(3): Block Time Revision of %s transmitted.", hm);
    const int delay = 15 + Random(20);
    const int ete = q.EteMinutes;
    const int deny = Airline.EteDenyMin;
    const int cleared = FlightRules.ApproachCleared;
    const int overdue = Reports.OverdueNoticeGiven;
    if (q.GroundDelay) {
        ReplyDelayed(1, 1, "BLOCK TIME REVISION ACCEPTED", "DUE TO GROUND DELAY", delay, 0);
        LogMessage("Revision will be accepted due to departure delay.");
    } else if (NavWatch.ATCDelay || Monitor.GoAroundCount > 0) {
        ReplyDelayed(1, 1, "BLOCK TIME REVISION ACCEPTED", "DUE TO ATC DELAY", delay, 0);
        // An ATC delay pays for one revision. Clearing it also lowers the penalty-free allowance
        // that DrawReviseBlockTime shows. Go-arounds are not cleared, so they go on granting
        // acceptance.
        NavWatch.ATCDelay = 0;
        NavWatch.HoldCount = 0;
        LogMessage("Revision will be accepted due to ATC delay.");
    } else if ((ete >= deny && !cleared && !overdue) || r.DelayReported) {
        ReplyDelayed(1, 1, "BLOCK TIME REVISION ACCEPTED", "", delay, 0);
        r.DelayReported = 0;
        LogF("Revision will be accepted. E1:%d, E2:%d. A:%d, O:%d.", ete, deny, cleared, overdue);
    } else {
        // A denial changes nothing when it arrives.
        ReplyDelayed(2, 0, "BLOCK TIME REVISION DENIED", "TOO CLOSE TO DESTINATION", delay, 0);
        LogF("Revision will be denied. E1:%d, E2:%d. A:%d, O:%d.", ete, deny, cleared, overdue);
    }
}

// ------------------------------------------------------------ Divert Request

bool WeatherAuthorises() {
    const OpenFlightValues& o = OpenFlight;
    // One condition is enough, and a reading equal to its limit already counts. The readings mean
    // something only once a weather report exists, so both callers test SnapFlag first.
    return o.SnapVis <= Airline.LandVisibility || o.SnapWind >= Airline.LandMaxWind ||
           o.SnapCeil <= Airline.LandCeiling || DestinationWeather.RunwayState >= 2 || o.SnapFlag >= 3;
}

bool CabinEventRuns() { return Environment.SmokeInProgress || Environment.MedicalInProgress; }

// Sends a diversion or, with refuel set, a refuelling stop to the flight's alternate. A typed
// airport must have been confirmed with EXEC before, since only that copies it into the flight.
void SendDiversion(bool refuel) {
    FlightInputs& f = CurrentFlight;
    RevisionPagesState& r = Revisions;
    char line[64];
    if (!refuel) {
        // Later tests overwrite earlier ones, so the last that applies sets the reason: a cabin
        // event goes before a fault, a fault before weather, and "AO" remains when none applies. A
        // refuelling stop leaves the pending code alone.
        const char* code = "AO";
        if (OpenFlight.SnapFlag >= 1 && WeatherAuthorises()) code = "AW";
        if (OpenFlight.FaultAlt) code = "AM";
        if (CabinEventRuns()) code = "AC";
        scpy(Requests.PendingCode, sizeof Requests.PendingCode, code);
        r.DiversionFlag = 1;
    }
    QueueMessage(0, "Request Transmitted", "", "", 0, 2, 0);
    Phase.DestinationTransitionLevel = LoadTransitions(f.Alternate);
    f.AlternateIndex = refuel ? r.DivertIndex : FindIcaoSigned(f.Alternate);
    LoadG5(f.Alternate);
    std::snprintf(line, sizeof line, refuel ? "REFUEL AT %s ACKNOWLEDGED" : "DIVERSION TO %s ACCEPTED", f.Alternate);
    ReplyDelayed(1, 3, line, "", 15 + Random(20), 0);
    // Set at once, although the reply is delayed: 1 stands for a diversion and 2 for a refuelling
    // stop.
    Requests.DiversionAccepted = refuel ? 2 : 1;
    ForceRepaint(0);
    GoToPage(23);
}

}  // namespace

bool BarePlanName(const char* name) {
    // PlanEntry joins the name to the plans folder, so it must not lead out of it. Separators and
    // colons are refused, as is ".." anywhere, which also rules out a name like "EGLL..LFPG". Null
    // and empty names fail too.
    if (!name || !name[0]) return false;
    if (std::strstr(name, "..")) return false;
    for (const char* c = name; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == ':') return false;
    return true;
}

// ================================================================ Revise Flight (53)

void DrawReviseFlight() {
    const FlightInputs& f = CurrentFlight;
    const RevisionFields& p = Revisions.Pending;
    char text[DisplayTextSize], unit[UnitTextMax];
    HeaderLine(Pages.SubPageIndex + 1, 2, "Revise Flight", 53);
    // Has to come before the first Field call, or the text just remembered for the entry keys
    // would be wiped.
    ForgetFields();
    FormatCut(text, static_cast<int>(sizeof text), "FLT %d %s->%s", OpenFlight.Logno, f.Departure, f.Destination);
    CentreText(2, text, ColourGreen, 0);
    CentreText(3, "Upselect Revisions", ColourGreen, 0);
    // Entry n-1 holds the code for line-select key n, and zero leaves a key without one. The codes
    // set below are the cases that ReviseFlightAction handles, so both lists must change together.
    int lsk[LskCount] = {};
    int next = 0, prev = 0;
    if (Pages.SubPageIndex == 1) {
        Left(5, "Flt Number");
        std::snprintf(text, sizeof text, "%d", p.FlightNumber >= 0 ? p.FlightNumber : OpenFlight.Logno);
        Field(3, text, PendingColour(p.FlightNumber >= 0));
        Right(5, "Service Code");
        std::snprintf(text, sizeof text, "%d", p.ServiceCode >= 0 ? p.ServiceCode : f.ServiceCode);
        Field(9, text, PendingColour(p.ServiceCode >= 0));
        Left(7, "Departure");
        TimeText(p.DepartureTime != -2 ? p.DepartureTime : f.DepartureTime, text, sizeof text);
        Field(4, text, PendingColour(p.DepartureTime != -2));
        Right(7, "Arrival");
        TimeText(p.ArrivalTime != -2 ? p.ArrivalTime : f.ArrivalTime, text, sizeof text);
        Field(10, text, PendingColour(p.ArrivalTime != -2));
        lsk[2] = 25;
        lsk[3] = 27;
        lsk[8] = 26;
        lsk[9] = 28;
        prev = 102;
    } else {
        Left(5, "Block Time");
        HhMm(p.BlockMinutes >= 0 ? p.BlockMinutes : OpenFlight.ETE, text, sizeof text);
        Field(3, text, PendingColour(p.BlockMinutes >= 0));
        Right(5, "Alternate");
        // Like the other fields, this shows the pending value in white if there is one and the
        // flight's own value in green otherwise.
        Field(9, p.RevisedAlternate[0] ? p.RevisedAlternate : f.Alternate, PendingColour(p.RevisedAlternate[0] != 0));
        Left(7, "Payload/PAX");
        DisplayWeight(p.Payload >= 0 ? p.Payload : Plan.PlannedPayload, Profile.Weight, 0, unit, 8);
        std::snprintf(text, sizeof text, "%s/%d", unit, p.Passengers >= 0 ? p.Passengers : Plan.PaxCount);
        Field(4, text, PendingColour(p.Payload >= 0 || p.Passengers >= 0));
        Right(7, "Fuel");
        DisplayFuel(p.Fuel >= 0 ? p.Fuel : Plan.PlannedFuel, Profile.Liquid, 0, FuelWeight(), unit, 8);
        scpy(text, sizeof text, unit);
        // Integer division gives the multiple: with a capacity of 20000, an excess of 25000 shows
        // " X2". The capacity test prevents a division by zero, and TypedQuantity removes the mark
        // again when the field is copied for editing.
        if (f.FuelAboveLimits >= 1 && Aircraft.FuelCapacity > 0) {
            char x[16];
            std::snprintf(x, sizeof x, " X%d", f.FuelAboveLimits / Aircraft.FuelCapacity + 1);
            BoundedCat(text, sizeof text, x);
        }
        Field(10, text, PendingColour(p.Fuel >= 0));
        // Without a plans folder there is nothing to search, so the field is not drawn and its key
        // keeps no code.
        if (Profile.FlightPlanPath[0]) {
            Left(9, "PLN");
            std::snprintf(text, sizeof text, "[%.30s]", FlightPlan.Name);
            Field(5, text, PendingColour(p.RevisedPlanFile[0] != 0));
            lsk[4] = 98;
        }
        lsk[2] = 21;
        lsk[3] = 23;
        lsk[8] = 22;
        lsk[9] = 24;
        lsk[11] = 4;
        next = 101;
    }
    // The same key erases while something is pending and leaves the page otherwise, so its label
    // and its code have to be chosen together.
    if (AnyRevisionPending()) {
        AddLskText(6, 0, "<ERASE REVISION", ColourGreen);
        lsk[5] = 99;
    } else {
        AddLskText(6, 0, "<RETURN", ColourGreen);
        lsk[5] = 9;
    }
    AddLskText(12, 0, "DISPATCH>", ColourGrey);
    SetLskActions(lsk[0], lsk[1], lsk[2], lsk[3], lsk[4], lsk[5], lsk[6], lsk[7], lsk[8], lsk[9], lsk[10], lsk[11]);
    SetKeyActions(next, prev, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Pages.RefreshCountdown = 0;
}

void ReviseFlightAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    // The entry keys and their fields: L3, L4, L5, R3, R4 on sub-page 0,
    // L3, L4, R3, R4 on sub-page 1.
    int key = 0;
    switch (code) {
    case 21: case 25: key = 3; break;
    case 23: case 27: key = 4; break;
    case 22: case 26: key = 9; break;
    case 24: case 28: key = 10; break;
    default: break;
    }
    // Handled once for all these keys, so the entry functions below can count on typed text. Code
    // 98 is not in the list because PlanEntry offers its own text when nothing is typed.
    if (key && CopyFieldIfEmpty(key)) {
        RefreshPage();
        return;
    }
    switch (code) {
    case 21: BlockEntry(); break;
    case 22: AlternateEntry(); break;
    case 23: PayloadEntry(); break;
    case 24: FuelEntry(); break;
    case 25: FlightNumberEntry(); break;
    case 26: ServiceEntry(); break;
    case 27: TimeEntry(&Revisions.Pending.DepartureTime); break;
    case 28: TimeEntry(&Revisions.Pending.ArrivalTime); break;
    case 98: PlanEntry(); break;
    case 1:
        // The EXEC key does nothing unless its lamp is lit.
        if (DeviceShell.ExecLamp != 1) return;
        ForceRepaint(0);
        ApplyRevisions();
        SetPage(DeviceShell.PreviousPage == 32 ? 32 : 13);
        Pages.SubPageIndex = 0;
        RenderPage();
        return;
    case 4:
        Reports.RequestReturnPage = 53;
        GoToPage(63);
        return;
    case 9:
        // The targets are tried in order: the previous page, page 32 instead for a resumed flight,
        // and page 13 if that leaves page 0.
        SetPage(DeviceShell.PreviousPage);
        if (DeparturePages.ResumedFlight) SetPage(32);
        if (Pages.PageId == 0) SetPage(13);
        RenderPage();
        return;
    case 10: GoToPage(-1); return;
    case 99:
        // Drops the pending values of both sub-pages, not only those in view.
        ClearPendingRevisions();
        ForceRepaint(0);
        break;
    case 101: Pages.SubPageIndex = 1; break;
    case 102: Pages.SubPageIndex = 0; break;
    default: return;
    }
    RefreshPage();
}

// ================================================================ Revise Block Time (24)

void DrawReviseBlockTime() {
    MonitorState& m = Monitor;
    RevisionPagesState& r = Revisions;
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Revise Block Time", 24);
    ForgetFields();
    // The policy allowance counts twice, and each excuse adds to it. A policy value of 1, an ATC
    // delay and one go-around give 2 + 1 + 1 = 4.
    const int allowance = 2 * Airline.PolicyBlockTime + (NavWatch.ATCDelay ? 1 : 0) + (Requests.GroundDelay ? 1 : 0) +
                          m.GoAroundCount + (r.PlanChanged ? 1 : 0);
    if (allowance < 1) scpy(text, sizeof text, "Block Rev will incur penalty");
    else std::snprintf(text, sizeof text, "%d allowed w/o penalty", allowance);
    CentreText(3, text, ColourGreen, 0);
    Left(5, "Current");
    Right(5, "Maximum");
    Right(7, "Minimum");
    const BlockLimits b = ComputeBlockLimits();
    const int ete = Requests.EteMinutes;
    // Once the estimate has run out, the overdue time takes the place of the maximum: -75 shows
    // "O/D by 0115".
    if (ete < 1) {
        const int over = ete < 0 ? -ete : ete;
        std::snprintf(text, sizeof text, "O/D by %02d%02d", over / 60, over % 60);
        Right(6, text, ColourRed);
    } else {
        HhMm(r.BlockMax, text, sizeof text);
        Right(6, text);
    }
    // Must precede ComputeBlockMin, which derives the minimum from this value. The maximum drawn
    // above needs no such step, as HhMm clamps it itself.
    if (r.BlockMax < 0) r.BlockMax = 0;
    if (r.PendingBlock < 0) {
        // Only the returned margin is wanted here, so both output pointers are null.
        HhMm(GetBlockMargins(m.PlannedBlockMinutes, m.FlightMinutes, nullptr, nullptr), text, sizeof text);
        Field(3, text, ColourGreen);
    } else {
        HhMm(r.PendingBlock, text, sizeof text);
        Field(3, text, ColourWhite);
    }
    AddLskText(6, 0, "<CANCEL", ColourGreen);
    ComputeBlockMin(b);
    HhMm(r.BlockMin, text, sizeof text);
    Right(8, text);
    SetLskActions(0, 0, 21, 0, 0, 9, 0, 0, 0, 0, 0, 0);
    SetKeyActions(0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Pages.RefreshCountdown = 0;
}

void ReviseBlockTimeAction(int code) {
    RevisionPagesState& r = Revisions;
    FlightRequestState& q = Requests;
    switch (code) {
    case 21:
        BlockTimeEntry(code);
        RefreshPage();
        return;
    case 3:
        BlockLog(code, "");
        ForceRepaint(0);
        // Nothing typed, nothing to ask dispatch for.
        if (r.PendingBlock < 0) return;
        // The pending value moves into the request before anything is sent, because
        // TransmitBlockRevision and later limit calculations read it there.
        q.RevisionBase = r.PendingBlock;
        // The change against the whole block: 60 minutes flown plus 150 still to go, less an ETE
        // of 180, is 30 minutes more.
        q.RevisionMinutes = Monitor.FlightMinutes + q.RevisionBase - OpenFlight.ETE;
        r.PendingBlock = -1;
        // Drawing the page recomputes the maximum, so it may have dropped below a value accepted
        // earlier. Such a request is not transmitted and leads to page 27.
        if (r.BlockMax >= q.RevisionBase) {
            TransmitBlockRevision();
            GoToPage(23);
        } else {
            GoToPage(27);
        }
        return;
    case 9:
        BlockLog(code, "");
        ClearScratchpad();
        Scratchpad.ScratchpadMessageIndex = 0;
        // Cancelling discards the unsent time, so it does not show up when the page is opened
        // again.
        r.PendingBlock = -1;
        ForceRepaint(0);
        GoToPage(23);
        return;
    default: BlockLog(code, ""); return;
    }
}

// ================================================================ Divert Request (25)

void DrawDivertRequest() {
    const FlightInputs& f = CurrentFlight;
    const RevisionFields& p = Revisions.Pending;
    char text[DisplayTextSize];
    HeaderLine(1, 1, "Divert Request", 25);
    ForgetFields();
    CentreText(3, "Select Airport / Confirm", ColourGreen, 0);
    FormatCut(text, static_cast<int>(sizeof text), "Current: %s", f.Destination);
    CentreText(5, text, ColourGreen, 0);
    // The reasons that would authorise a diversion are listed only at this stage. Each takes the
    // next free row, so several can appear together without gaps.
    if (LinkInputs.Stage == 4) {
        int row = 6;
        if (OpenFlight.SnapFlag < 1) {
            FormatCut(text, static_cast<int>(sizeof text), "(No WX Report for %s)", f.Destination);
            CentreText(row++, text, ColourWhite, 0);
        } else if (WeatherAuthorises()) {
            CentreText(row++, "(WX - Authorized)", ColourGreen, 0);
        }
        if (OpenFlight.FaultAlt) CentreText(row++, "(Fault - Authorized)", ColourGreen, 0);
        if (CabinEventRuns()) CentreText(row++, "(Mech/Med - Authorized)", ColourGreen, 0);
    }
    AddLskText(6, 0, "<CANCEL", ColourGreen);
    AddLskText(10, 0, "REFUEL STOP>", ColourGreen);
    AddLskText(11, 0, "DIVERT>", ColourGreen);
    // A pending alternate of fewer than two characters does not count as typed, and the flight's
    // own alternate is shown instead.
    const bool typed = std::strlen(p.RevisedAlternate) >= 2;
    const char* target = typed ? p.RevisedAlternate : f.Alternate;
    if (target[0]) {
        Right(11, "To:          ");
        Field(12, target, typed ? ColourWhite : ColourGreen);
    }
    // While a typed airport waits for EXEC, DIVERT and REFUEL STOP have no code behind them. They
    // work again after code 4 has copied the airport into the flight, which is where SendDiversion
    // reads it.
    if (DeviceShell.ExecLamp == 1) {
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0);
        SetKeyActions(0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    } else {
        SetLskActions(0, 0, 0, 0, 0, 9, 0, 0, 0, 16, 33, 22);
        SetKeyActions(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    }
    Pages.RefreshCountdown = 1;
}

void DivertRequestAction(int code) {
    LogF("ACARS %d: F%d", Pages.PageId, code);
    FlightInputs& f = CurrentFlight;
    RevisionPagesState& r = Revisions;
    switch (code) {
    case 22: {
        // The page keeps no field of its own; the shown target is copied.
        if (CopyFieldIfEmpty(12)) break;
        char icao[8];
        scpy(icao, sizeof icao, Scratchpad.ScratchpadText);
        // A text too long for the buffer is treated as unknown without a lookup, because its cut
        // form could match another airport.
        const int i = std::strlen(Scratchpad.ScratchpadText) < sizeof icao ? FindIcao(icao) : -1;
        if (i < 0) {
            ScratchpadMessage("NOT IN DATABASE");
            break;
        }
        // Kept beside the code because a refuelling stop uses this index as it is, while a
        // diversion looks the airport up again.
        r.DivertIndex = i;
        scpy(r.Pending.RevisedAlternate, sizeof r.Pending.RevisedAlternate, icao);
        ClearScratchpad();
        ForceRepaint(1);
        break;
    }
    case 4:
        // An empty pending value leaves the flight's alternate unchanged.
        if (r.Pending.RevisedAlternate[0]) scpy(f.Alternate, sizeof f.Alternate, r.Pending.RevisedAlternate);
        ForceRepaint(0);
        break;
    case 33: SendDiversion(false); return;
    case 16: SendDiversion(true); return;
    case 9:
        // Takes back what SendDiversion may have set, then puts the flight's alternate into the
        // pending field so that a typed but unconfirmed airport is dropped.
        Requests.PendingCode[0] = '\0';
        r.DiversionFlag = 0;
        Requests.DiversionAccepted = 0;
        scpy(r.Pending.RevisedAlternate, sizeof r.Pending.RevisedAlternate, f.Alternate);
        ForceRepaint(0);
        GoToPage(23);
        return;
    default: break;
    }
    RefreshPage();
}
