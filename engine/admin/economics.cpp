/*
 * Prices logbook flights and writes the airline's profit table. ExportProfit walks the logbook in
 * order, takes a flight's figures from the extended log or has FlightEconomics work them out,
 * gathers the lines in memory and replaces the CSV file in one step at the end. FlightEconomics
 * combines fares, fuel, aircraft and crew costs and reputation, and stores the result back in the
 * extended log. It works through shared state (the loaded aircraft, Mapping, PilotTotals,
 * CurrentFlight), so its steps depend on their order and overwrite what was there before. The
 * totals walk continues from one flight to the next, which relies on flights being asked for in
 * rising order.
 */
#include "engine/admin/economics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/admin/dispatchaircraft.h"
#include "engine/admin/fleet.h"
#include "engine/admin/mainwindow.h"
#include "engine/admin/shell.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/loadmap.h"
#include "engine/monitor/career.h"
#include "engine/persistence/extendedlog.h"
#include "engine/persistence/logbook.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/aircraft.h"
#include "engine/state/career.h"
#include "engine/state/dispatch.h"
#include "engine/state/flightrecord.h"
#include "engine/state/loadmap.h"
#include "engine/state/references.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airline.h"
#include "engine/world/airports.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

// Set by ExportProfit once it has found that the airline has routes, and cleared again on each of
// its return paths after that.
int ExportInProgress = 0;
// The summed profit of the last export. It is set before the file is written, so it changes even
// when that write fails.
double AirlineBottomLine = 0;

namespace {

constexpr int PathMax = 2048;
// The three Special values are bits and may be combined; FlightEconomics settles which rate
// applies when several are set.
constexpr int SpecialPriority = 1;
constexpr int SpecialFragile = 2;
constexpr int SpecialLive = 4;
// Compared with AcConfig.FuelType: an equal value takes the jet fuel price, any other value the
// avgas price.
constexpr int JetFuelDensity = 67;

// Indexes into TicketRow::Price, so reordering the names would read other columns. Premium economy
// is 7, after the cargo rates: the passenger classes are not contiguous.
enum Fare { FareEconomy, FareBusiness, FareFirst, RateCargo, RatePriority, RateFragile, RateLive, FarePremium };

// The columns must stay in step with the formats in AppendProfitLine. PAX_F_J_W_Y is one column
// holding four numbers separated by spaces.
const char* const ProfitHeader =
    "Flight,Seq,Out Date,Out TimeZ,TZ,Pilot #,ACType,ACID,Type,FROM,TO,Cargo,PAX,PAX_F_J_W_Y,Special,Distance,"
    "Minutes,Code,Damage,Fuel Burn,Rep,Pay,Total Pay,Hours Flown,Flight Score,Average Score,Revenue,Crew Cost,"
    "Operating Cost,Flight Profit,Airline Bottom Line";

// Whether the definition of the aircraft economics last loaded is usable:
// the values stay those of the definition read last.
int DefinitionLoaded = 0;

// Compares two characters, so a code with further text after XX counts as well. A crash earns no
// revenue, multiplies the costs and takes 10 points of reputation.
bool IsCrash(const FlightRecord& r) { return std::strncmp(r.Code, "XX", 2) == 0; }

// The last matching entry of the fare table, or null. Limits included.
const TicketRow* MatchingFare(const FlightRecord& r, int distance) {
    const TicketRow* found = nullptr;
    const int n = std::min(RouteTickets.Count, TicketRowMax);
    for (int k = 0; k < n; ++k) {
        const TicketRow& t = RouteTickets.Rows[k];
        if (std::strcmp(t.From, "*") != 0 && std::strcmp(t.From, r.SRC) != 0) continue;
        if (std::strcmp(t.To, "*") != 0 && std::strcmp(t.To, r.DST) != 0) continue;
        if (distance < t.LowDistance || distance > t.HighDistance) continue;
        // The search goes on after a hit, so later rows override earlier ones: a general row from
        // * to * belongs before the special routes, or it would hide them.
        found = &t;
    }
    return found;
}

// Gives 0 when either airport is not in the table. A stored distance of 0 also marks a flight as
// not yet computed, so such a flight is worked out again at each export.
int RouteDistance(const FlightRecord& r) {
    const int a = FindIcao(r.SRC);
    const int b = FindIcao(r.DST);
    if (a < 0 || b < 0) return 0;
    return GetDistance(AirportTable.Lat[a], AirportTable.Lon[a], AirportTable.Lat[b], AirportTable.Lon[b], 0);
}

// The load map's seats by class (first, business, premium economy,
// economy) of the first fleet entry whose registrations contain the
// aircraft's; false when there is none.
bool FleetClassSeats(const FlightRecord& r, int seats[4]) {
    // Cleared before the first return, so the caller finds zeros rather than stale values when the
    // result is false.
    seats[0] = seats[1] = seats[2] = seats[3] = 0;
    if (!r.ACID[0]) return false;
    const int n = FleetCount();
    for (int k = 0; k < n; ++k) {
        const FleetEntry* e = FleetAt(k);
        if (!e || !std::strstr(e->registrationList, r.ACID)) continue;
        if (!e->folderName[0] || std::strcmp(e->folderName, "\\") == 0) return false;
        // Fills the shared Mapping, whose Pounds_Per_PAX also enters the cargo figure;
        // FlightEconomics computes the cargo before it comes here.
        LoadMapping(e->folderName, r.ACID);
        const int stations = std::clamp(static_cast<int>(Mapping.StationCount), 0, StationSlotCount);
        static const char classes[] = "FJWY";
        for (int s = 0; s < stations; ++s) {
            const StationSlot& slot = Mapping.Slots[s];
            // The test for a zero LoadClass is needed: strchr also finds the terminating NUL,
            // which would give index 4, one past the end of seats.
            const char* at = slot.LoadClass ? std::strchr(classes, slot.LoadClass) : nullptr;
            // The sum is formed in double and then saturated, because adding two large ints could
            // overflow.
            if (at && slot.Units > 0) seats[at - classes] = SaturateInt(static_cast<double>(seats[at - classes]) + slot.Units);
        }
        return true;
    }
    return false;
}

// The class split of a passenger flight without stored counts.
void SplitPassengers(const FlightRecord& r, int split[4]) {
    const int pax = r.PAX;
    // Everybody starts in economy, and that stays the answer when no definition is loaded or no
    // fleet entry gives seats.
    split[0] = split[1] = split[2] = 0;
    split[3] = pax;
    if (!DefinitionLoaded) return;
    int seats[4];
    if (!FleetClassSeats(r, seats)) return;
    const long long total = static_cast<long long>(seats[0]) + seats[1] + seats[2] + seats[3];
    // Dividing by the larger of passengers and seats keeps a class from getting more people than
    // it has seats. With 200 passengers on 10 first, 20 business and 120 economy seats, the split
    // is 10, 20, 0 and 170.
    const long long m = std::max<long long>(pax, total);
    if (m <= 0) return;
    for (int c = 0; c < 3; ++c) split[c] = static_cast<int>(static_cast<long long>(pax) * seats[c] * 10 / (m * 10));
    // Economy takes what the integer divisions dropped, so the four counts add up to pax. With 100
    // passengers on the same 150 seats, first gets 6, business 13 and economy 81.
    split[3] = pax - split[0] - split[1] - split[2];
}

// An hourly rate; the callers divide it by 60 and multiply by minutes. Levels outside the table
// take the nearest end.
double PayRate(int level) { return PayLevelTable[std::clamp(level, 0, PayLevelCount - 1)].Pay; }

// Money is kept as whole hundredths, and ExportProfit divides by 100 when it reads it back. An
// int32_t of hundredths reaches no further than 21,474,836.47.
int32_t Hundredths(double money) { return SaturateCast<int32_t>(money * 100); }

// Crew counts of zero or below mean none, so a negative entry cannot lower the crew cost.
int GivenCount(int32_t v) { return v > 0 ? v : 0; }

// Stores record index's figures; records between the old count and index
// are cleared so no old figures are taken for them.
ExtendedLogRecord* RecordFor(int index) {
    if (index < 0 || index >= ExtendedLogMax) return nullptr;
    const int from = ExtendedLog.Count < 0 ? 0 : ExtendedLog.Count;
    // Also clears the requested record when it is new: with a count of 5 and index 7, records 5, 6
    // and 7 are zeroed and the count becomes 8. A record below the count keeps its contents until
    // the caller overwrites them.
    for (int k = from; k <= index; ++k) std::memset(&ExtendedLog.Records[k], 0, sizeof ExtendedLog.Records[k]);
    if (ExtendedLog.Count < index + 1) ExtendedLog.Count = index + 1;
    return &ExtendedLog.Records[index];
}

// A text between double quotes, its own quotes doubled.
void AppendQuoted(std::string& out, const char* text) {
    // Keeps a comma or quote in the text from being taken as a column or field end by a CSV
    // reader.
    out += '"';
    for (const char* c = text; *c; ++c) {
        if (*c == '"') out += '"';
        out += *c;
    }
    out += '"';
}

// The attribute has the compiler check the arguments against the format, which matters with lines
// of this many values.
void AppendF(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void AppendF(std::string& out, const char* fmt, ...) {
    // One call adds at most 511 characters; vsnprintf cuts the rest. The aircraft type and
    // registration go through AppendQuoted and do not count towards this limit.
    char buffer[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer, sizeof buffer, fmt, args);
    va_end(args);
    out += buffer;
}

// The figures of one output line, whether just computed or read back from the extended log. A type
// of 0 means that the flight gets no line.
struct FlightFigures {
    int type;
    int cargo;
    int distance;
    int reputation;
    double revenue;
    double crewPay;
    double operatingCost;
    double profit;
};

void AppendProfitLine(std::string& out, const FlightRecord& r, const ExtendedLogRecord& x, const FlightFigures& f,
                      double bottomLine) {
    // A negative OutYear marks a departure logged in UTC: -2020 stands for the year 2020 with the
    // Zulu day and time. Otherwise the local fields are used.
    const bool zulu = r.OutYear < 0;
    const int year = zulu ? -r.OutYear : r.OutYearLocal;
    const int day = zulu ? r.OutDay : r.OutDayLocal;
    const int hour = zulu ? r.OutHour : r.OutHourLocal;
    const int minute = zulu ? r.LogOutMin : r.OutMinLocal;
    // Must come before the line is formatted, which takes the month and the day of the month from
    // the shared Times.
    GetTimeText(year, day, hour, minute);
    const char* type = f.type == 1 ? "Cargo" : f.type == 2 ? "PAX" : "Ferry";
    AppendF(out, "%d,%d,%d-%d-%d,%02d:%02d,%s,%d,", r.Logno, r.Seq, year, Times.Month, Times.DayOfMonth, hour, minute,
            zulu ? "Z" : "L", r.PilotNo);
    AppendQuoted(out, r.ACType);
    out += ',';
    AppendQuoted(out, r.ACID);
    // Pay is stored in hundredths, the total pay in whole units. The scores are stored unsigned,
    // and the cast to int16_t brings negative ones back: 65531 prints as -5. The burn printed is
    // the record's own without its sign, not an estimate made for the costs.
    AppendF(out, ",%s,%s,%s,%d,%d,%d %d %d %d,%d,%d,%d,%s,%d,%d,%d,%.2f,%.2f,%d,%d,%d,%.2f,%.2f,%.2f,%.2f,%.2f\r\n",
            type, r.SRC, r.DST, f.cargo, r.PAX, x.First, x.Business, x.Premium, x.Economy, r.Special, f.distance,
            r.Minutes, r.Code, r.LogDamage, std::abs(r.FuelBurn), f.reputation, x.Pay / 100.0,
            static_cast<double>(x.TotalPay), x.Hours, static_cast<int16_t>(x.Score),
            static_cast<int16_t>(x.AverageScore), f.revenue, f.crewPay, f.operatingCost, f.profit, bottomLine);
}

} // namespace

// ExportProfit treats an empty path as a failed write and asks the user what to do.
void ProfitFilePath(char* out, int size) { DataFilePath(out, size, "_Flights.csv"); }

namespace {

// The export asks for the pilot's totals after each of thousands of flights,
// in order: while it runs, the walk goes on from the flight asked before
// instead of starting again at the first. Nothing the walk reads (the
// logbook, the pilot, the scoring options) changes during the export.
struct TotalsRun {
    // On only during ExportProfit's loop; outside it PilotTotalsAfter has the totals computed from
    // scratch.
    bool On = false;
    int Next = 0;                 // the record the walk takes next
    PilotTotalsWalk Walk{};
    PilotTotalsState Before{};    // the totals after record Next - 1, before they are finished
};
TotalsRun Run;

// What GetPilotTotals(index) leaves.
void PilotTotalsAfter(int index) {
    // The walk cannot go backwards. The record handled last may be asked for again: its saved
    // totals are put back, no record is added, and they are finished anew.
    if (!Run.On || index < Run.Next - 1) {
        GetPilotTotals(index);
        return;
    }
    PilotTotalsState& t = PilotTotals;
    if (Run.Next == 0) {
        BeginPilotTotals(Run.Walk);
    } else {
        // The walk's own figures back; what it neither resets nor adds stays.
        const PilotTotalsState now = t;
        t = Run.Before;
        t.Standing = now.Standing;
        t.NodesLoaded = now.NodesLoaded;
        t.HistoryFlights = now.HistoryFlights;
        t.HistoryMinutes = now.HistoryMinutes;
        t.HistoryScoreSum = now.HistoryScoreSum;
        t.HistoryAverage = now.HistoryAverage;
    }
    // Catches up over flights that were skipped or reused from the extended log: with Next at 3
    // and index 7, records 3 to 7 are added.
    for (int k = Run.Next; k <= index; ++k) AddPilotTotalsRecord(Run.Walk, k);
    // Saved before the finishing step, because the next call must go on from unfinished totals.
    Run.Before = t;
    Run.Next = index + 1;
    // Finishing works on a copy, so Run.Walk stays ready for further records.
    PilotTotalsWalk w = Run.Walk;
    FinishPilotTotals(w, index);
}

}  // namespace

// Returns the record's type, or 0 with the outputs untouched when the index is outside the
// logbook. The pointers must be valid. *reputation is read as well as written: it brings in the
// previous flight's value, or ReputationRunStart when there is none.
int FlightEconomics(int index, double* payRate, double* revenue, int* cargo, int* distance, double* profit,
                    double* operatingCost, double* crewPay, double* fuelBurn, int* reputation,
                    int* reputationChange) {
    if (index < 0 || index >= Logbook.Count || index >= LogbookMax) return 0;
    const FlightRecord& r = Logbook.Records[index];
    ReferenceListState& values = References;
    LoadAirlineAircraft(r.ACType);

    // A record already computed keeps its distance, cargo and class split;
    // one that a skipped record moved here belongs to another flight.
    const ExtendedLogRecord* stored =
        index < ExtendedLog.Count && index < ExtendedLogMax && ExtendedLog.Records[index].FlightNo == (r.Logno & 0xFFFF)
            ? &ExtendedLog.Records[index]
            : nullptr;
    // Matching numbers alone are not enough: a distance of 0 means that the figures were not
    // completed, so the aircraft is loaded and the flight computed.
    const bool useStored = stored && stored->Distance != 0;
    if (!useStored) {
        char type[sizeof r.ACType];
        scpy(type, sizeof type, r.ACType);
        if (LoadAircraft(type, "", "", "") > 0) {
            // Current for the fuel estimate as well: the planning routine
            // reads the published figures, not the definition.
            SetAircraftWorkValues();
            PublishAircraft();
            DefinitionLoaded = 1;
        } else {
            // Without a definition no burn is estimated, and passengers without stored class
            // counts are taken as economy.
            DefinitionLoaded = 0;
        }
    }
    // Needed before the crew pay and the reputation below, which read the pilot's level and tally
    // as they stood after this flight.
    PilotTotalsAfter(index);

    int flightCargo = 0;
    int flightDistance = 0;
    double cargoRevenue = 0;
    double paxRevenue = 0;
    const bool fares = RouteTickets.Count > 0;
    if (r.Payload > 0 && fares) {
        if (useStored) {
            flightDistance = stored->Distance;
            flightCargo = stored->Cargo;
        } else {
            flightDistance = RouteDistance(r);
            // What remains of the payload after the passengers' weight is cargo: 30000 pounds with
            // 100 passengers at 200 and no weight off leaves 10000. A negative remainder falls
            // back to average baggage per passenger, or to 0 when nobody is aboard.
            const long long c = static_cast<long long>(r.Payload) -
                                static_cast<long long>(r.PAX) * Mapping.Pounds_Per_PAX - values.AircraftWeightOff;
            if (c >= 0) {
                flightCargo = SaturateCast<int>(static_cast<double>(c));
            } else if (r.PAX > 0) {
                flightCargo = r.PAX * GetAvgBaggage(std::max<int>(r.PAX, AcConfig.PAXSeats));
            }
        }
        // Live beats priority beats fragile.
        if (const TicketRow* t = MatchingFare(r, flightDistance)) {
            double rate = t->Price[RateCargo];
            if (r.Special & SpecialFragile) rate = t->Price[RateFragile];
            if (r.Special & SpecialPriority) rate = t->Price[RatePriority];
            if (r.Special & SpecialLive) rate = t->Price[RateLive];
            cargoRevenue = flightCargo * rate;
        }
    }

    int split[4] = {0, 0, 0, r.PAX};
    if (stored && static_cast<int>(stored->First) + stored->Business + stored->Premium + stored->Economy != 0) {
        split[0] = stored->First;
        split[1] = stored->Business;
        split[2] = stored->Premium;
        // Economy is the record's PAX less the stored other classes, not the stored economy count,
        // so the sum follows the logbook. It stops at 0 when the other classes already exceed PAX.
        split[3] = r.PAX - split[0] - split[1] - split[2];
        if (split[3] < 0) split[3] = 0;
    } else if (r.PAX > 0 && r.Type == 2) {
        SplitPassengers(r, split);
    }
    if (r.PAX > 0 && fares && r.Type == 2) {
        if (const TicketRow* t = MatchingFare(r, flightDistance))
            paxRevenue = split[0] * t->Price[FareFirst] + split[1] * t->Price[FareBusiness] +
                         split[2] * t->Price[FarePremium] + split[3] * t->Price[FareEconomy];
    }
    const bool crash = IsCrash(r);
    const double flightRevenue = crash ? 0 : cargoRevenue + paxRevenue;

    // A burn not measured is estimated from the plan; a negative one that
    // cannot be estimated costs nothing rather than earning money.
    double burn = r.FuelBurn;
    if (burn < 0 && DefinitionLoaded) {
        // The estimate is read from the shared CurrentFlight after NewDes. Zeroing it first keeps
        // an earlier flight's trip fuel from being charged here if no new value is set.
        CurrentFlight.TripFuel = 0;
        NewDes(-2, r.Payload, r.ETE, r.MaxAlt, r.SRC, r.DST);
        burn = CurrentFlight.TripFuel;
    }
    // Used for the costs only; *fuelBurn still returns the negative burn when no estimate was
    // possible.
    const double burnCosted = burn > 0 ? burn : 0;
    const double price = AcConfig.FuelType == JetFuelDensity ? Economics.JetFuelPerPound : Economics.AvgasPerPound;

    const int minutes = r.Minutes;
    double fuelCost = 0;
    double opCost = 0;
    double aircraftCost = 0;
    // With neither rate given, the hourly cost comes from payload, engines and speed, and fuel is
    // added. For 25000 pounds, 2 engines and 420 knots that is 200 + 2 * 75 * 3 = 650 an hour, or
    // 975 for 90 minutes.
    if (values.AircraftRate1 <= 0 && values.AircraftRate2 <= 0) {
        const int k = r.AvgGS > 300 ? 3 : r.AvgGS > 200 ? 2 : 1;
        // Every pound above 5000 counts, not only whole hundreds.
        const double hourly = std::max(0.0, static_cast<double>(r.Payload) - 5000) / 100 +
                              static_cast<double>(r.Engines) * 75 * k;
        fuelCost = burnCosted * price;
        opCost = fuelCost;
        aircraftCost = fuelCost + hourly / 60 * minutes;
    } else if (values.AircraftRateChoice == 0) {
        // This rate stands for the whole aircraft cost: no fuel is added, and the stored fuel cost
        // stays 0.
        opCost = static_cast<double>(values.AircraftRate1 / 60) * minutes;
        aircraftCost = opCost;
    } else {
        // Here fuel comes on top of the hourly rate. The operating cost reported is the fuel
        // alone; the hourly part enters through aircraftCost and so shows in the profit.
        fuelCost = burnCosted * price;
        opCost = fuelCost;
        aircraftCost = fuelCost + static_cast<double>(values.AircraftRate2 / 60) * minutes;
    }

    const int level = std::min(PilotTotals.Level, 9);
    // The pilot is paid at his own level, copilot and extra crew at the level below, and
    // attendants at half the rate used last. With rates of 60 and 50, a copilot, 3 attendants and
    // 120 minutes, the crew costs 120 + 100 + 150 = 370.
    double rate = PayRate(level);
    double crew = rate / 60 * minutes;
    const double below = PayRate(std::max(level - 1, 0));
    const int copilot = AcConfig.Copilot > 0 ? 1 : 0;
    const int extra = GivenCount(AcConfig.Extra_Cockpit_Crew);
    const int attendants = GivenCount(AcConfig.Attendants);
    if (copilot) {
        crew += below / 60 * minutes;
        rate = below;
    }
    if (extra > 0) {
        crew += extra * (below / 60 * minutes);
        rate = below;
    }
    if (attendants > 0 && r.PAX > 0) {
        // Halves whichever rate was set last, so this must stay after the copilot and extra crew.
        // The halved rate is also what *payRate returns.
        rate /= 2;
        crew += attendants * (rate / 60 * minutes);
    }

    double totalCost = aircraftCost + crew;
    const int sizeClass = std::clamp(static_cast<int>(AcConfig.VolumeClass), 0, 4);
    // The factor runs from 3 for the smallest volume class to 7 for the largest, and as a crash
    // has no revenue, the whole amount is loss.
    if (crash) totalCost *= sizeClass + 3;

    // Read before *reputation is overwritten below. After a flight with 40, a crash gives 30 and a
    // change of -10.
    const int previous = *reputation;
    int newReputation = PilotTotals.ReputationTally;
    if (crash) {
        newReputation = (previous != ReputationRunStart ? previous : PilotTotals.ReputationTally) - 10;
        PilotTotals.ReputationTally = newReputation;
    }
    *reputationChange = previous == ReputationRunStart ? newReputation : newReputation - previous;
    *reputation = newReputation;

    const double flightProfit = flightRevenue - totalCost;

    // Past the end of the extended log nothing is stored, but the caller still gets the figures.
    if (ExtendedLogRecord* x = RecordFor(index)) {
        x->FlightNo = static_cast<uint16_t>(r.Logno & 0xFFFF);
        x->Cargo = SaturateExtendedField(flightCargo, "cargo", r.Logno);
        x->Distance = SaturateExtendedField(flightDistance, "distance", r.Logno);
        // Attendants are the hundreds, copilot and extra crew the rest: 3 attendants, a copilot
        // and 1 extra give 302. The limits keep the value at 60100 or below, within 16 bits.
        x->Crew = static_cast<uint16_t>(std::min(attendants, 600) * 100 + copilot + std::min(extra, 99));
        x->First = static_cast<uint16_t>(split[0]);
        x->Business = static_cast<uint16_t>(split[1]);
        x->Premium = static_cast<uint16_t>(split[2]);
        x->Economy = static_cast<uint16_t>(split[3]);
        x->Marker = ExtendedLogMarker;
        x->PayLevel = static_cast<uint16_t>(PilotTotals.Level);
        x->Pay = SaturateExtendedField(PilotTotals.LastPay, "pay", r.Logno);
        x->Score = static_cast<uint16_t>(PilotTotals.LastScore);
        x->LevelScore = static_cast<uint16_t>(PilotTotals.LevelAverage);
        x->AverageScore = static_cast<uint16_t>(PilotTotals.AverageScore);
        x->Hours = PilotTotals.TotalHours;
        x->TotalPay = PilotTotals.PayTotal;
        x->DispatchFigure = static_cast<uint16_t>(Plan.PilotLoadFactor);
        x->Reputation = static_cast<int16_t>(std::clamp(newReputation, -32768, 32767));
        x->Revenue = Hundredths(flightRevenue);
        x->CrewPay = Hundredths(crew);
        x->FuelCost = Hundredths(fuelCost);
        x->OperatingCost = Hundredths(opCost);
        x->Profit = Hundredths(flightProfit);
    }

    *payRate = rate;
    *revenue = flightRevenue;
    *cargo = flightCargo;
    *distance = flightDistance;
    *profit = flightProfit;
    *operatingCost = opCost;
    *crewPay = crew;
    *fuelBurn = burn;
    return r.Type;
}

// Returns 1 when the file was written, 0 when the airline has no routes, -1 when there is no new
// file and -2 when the Administrator was asked to close. Flights from index start on are computed
// again; earlier ones may use their stored figures.
int ExportProfit(int start) {
    if (!AirlineHasRoutes) {
        LogMessage("EP() not needed.");
        return 0;
    }
    ExportInProgress = 1;
    LogMessage("EP() starts");

    char path[PathMax];
    ProfitFilePath(path, sizeof path);
    win::AtomicFile file;
    // The file is opened before any flight is computed, so a file that cannot be written is
    // reported before the long work starts.
    while (!path[0] || !win::BeginAtomic(path, &file, "wb")) {
        LogF("ERROR: Profit file write fail (%s)", path);
        const int answer = win::MessageBox(
            AdminShell.MainWindow,
            "The Administrator could not write the Profit / Loss file for your airline.  (Perhaps you may have it "
            "open in another application?\?)\n\nWould you like to:\nCancel (Exit) the Administrator,\nTry Again to "
            "write the file, or\nContinue with no economic data visible?",
            "Economic File Write Fail", win::MB_CANCELTRYCONTINUE);
        if (answer == win::IDTRYAGAIN) continue;
        ExportInProgress = 0;
        if (answer == win::IDCONTINUE) return -1;
        // Inside the simulator the host goes on: only the Administrator ends.
        CloseAdministrator();
        return -2;
    }

    LoadLogExtended();
    const int logCount = Logbook.Count > 0 ? Logbook.Count : 0;
    // Fewer extended records than flights is normal, as the loop adds the missing ones. More means
    // that the two logs no longer belong together.
    if (ExtendedLog.Count > logCount) {
        char message[256];
        std::snprintf(message, sizeof message, "Extended Log has %d records, Airline Log has %d records. ",
                      ExtendedLog.Count, logCount);
        const int answer = win::MessageBox(
            AdminShell.MainWindow,
            "There is a mismatch between your Airline Log and your\nExtended Log, so your Airline Economy Export "
            "cannot\noccur.  'Yes' will rebuild your Extended Log and continue.\n'No' will exit to the desktop.",
            "Log Mismatch", win::MB_YESNO);
        if (answer != win::IDYES) {
            BoundedCat(message, sizeof message, "Exiting Administrator.");
            LogMessage(message);
            win::AbortAtomic(&file);
            ExportInProgress = 0;
            CloseAdministrator();
            return -2;
        }
        BoundedCat(message, sizeof message, "Rebuilding Extended Log.");
        LogMessage(message);
        ClearExtendedLog(0, 0);
    }

    double bottomLine = 0;
    std::string text = ProfitHeader;
    text += "\r\n";
    int runReputation = ReputationRunStart;
    // Thousands of flights: the totals walk on, the definitions are read
    // once each and the lines of their loads go out together.
    Run = TotalsRun{};
    // From here to the matching calls after the loop there must be no early return, or the log
    // would stay held and the totals walk switched on.
    Run.On = true;
    BeginDefinitionLookups();
    HoldLogOpen();
    for (int i = 0; i < logCount && i < LogbookMax; ++i) {
        const FlightRecord& r = Logbook.Records[i];
        if (r.Logno < 1 || r.Status != 1) continue;
        FlightFigures f{};
        const ExtendedLogRecord* stored = i < ExtendedLog.Count ? &ExtendedLog.Records[i] : nullptr;
        // The stored number holds 16 bits: a flight from 65536 on never
        // matches and is computed again.
        if (i < start && stored && stored->FlightNo == r.Logno && stored->Distance != 0) {
            f.type = r.Type;
            f.cargo = stored->Cargo;
            f.distance = stored->Distance;
            f.reputation = stored->Reputation;
            f.revenue = stored->Revenue / 100.0;
            f.crewPay = stored->CrewPay / 100.0;
            f.operatingCost = stored->OperatingCost / 100.0;
            f.profit = stored->Profit / 100.0;
        } else {
            double payRate = 0, fuelBurn = 0;
            int change = 0;
            f.type = FlightEconomics(i, &payRate, &f.revenue, &f.cargo, &f.distance, &f.profit, &f.operatingCost,
                                     &f.crewPay, &fuelBurn, &runReputation, &change);
            f.reputation = runReputation;
            // Ends up as the lowest index computed in this run, unless it was lower already.
            if (i < ExtendedLog.DirtyFrom) ExtendedLog.DirtyFrom = i;
        }
        if (f.type == 0) continue;
        bottomLine += f.profit;
        // Stands in for flights beyond the extended log's capacity: their class, pay and score
        // columns print as zeros while the money figures come from f.
        ExtendedLogRecord none{};
        AppendProfitLine(text, r, i < ExtendedLog.Count && i < ExtendedLogMax ? ExtendedLog.Records[i] : none, f,
                         bottomLine);
    }
    ReleaseLog();
    EndDefinitionLookups();
    Run.On = false;
    AirlineBottomLine = bottomLine;

    std::fwrite(text.data(), 1, text.size(), file.fp);
    // Replaces the old file only if the stream reports no error; otherwise the new one is dropped
    // and the result is false.
    const bool written = !std::ferror(file.fp) ? win::CommitAtomic(&file) != 0 : (win::AbortAtomic(&file), false);
    if (!written) {
        // The old file stays, and the extended log is left as it was read.
        LogF("ERROR: Profit file write fail (%s)", path);
        win::MessageBox(AdminShell.MainWindow, "The Administrator could not write the Profit / Loss file for your airline.",
                        "Economic File Write Fail", win::MB_OK);
        ExportInProgress = 0;
        return -1;
    }
    if (ExtendedLog.DirtyFrom < logCount - 1 || start != 0) WriteLogExtended();
    ExportInProgress = 0;
    LogMessage("EP() ends");
    return 1;
}
