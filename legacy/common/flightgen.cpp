// The older gauge's flight generation and its table of offers. The
// generator works on one current flight (Generated with Plan and the
// record CurrentFlight); a table row is a copy of it.
#include "legacy/common/flightgen.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/config.h"
#include "legacy/common/geometry.h"
#include "legacy/common/log.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"

namespace legacy {

// Builds one flight at a time in Generated, Plan and CurrentFlight, and keeps the accepted ones as
// rows of FlightTable. MakeFlightTable calls GenerateFlight repeatedly; that takes the next
// fitting schedule entry or, when none is left, makes up a charter, and FinishFlight then adds
// load, fuel check and times. Offers carries the schedule cursor, the range limit and the charter
// counts from one attempt to the next. Each attempt overwrites the current flight, so after a
// build SelectFlightRow must bring the wanted row back. The order of the Random calls is part of
// the result.
LegacyFlightTable FlightTable;
FlightGenState Generated;
OfferState Offers;
FlightRecord LegTable[LegSlotMax];
FlightGenLinks GenLinks;

namespace {

// A bounded copy: at most size - 1 characters and the end mark.
void Copy(char* out, size_t size, const char* text) {
    if (size == 0) return;
    // Null text counts as empty, and strnlen stops at size - 1, so a longer text is cut rather
    // than written past the buffer.
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n) std::memcpy(out, text, n);
    out[n] = '\0';
}

// Exact, case-sensitive search by airport code; null, empty or unknown gives -1, which callers
// have to test with ValidIndex before using it as an index.
int Index(const char* icao) {
    if (!icao || !icao[0]) return -1;
    for (int i = 0; i < Airports.Count; ++i)
        if (std::strcmp(Airports.Icao[i], icao) == 0) return i;
    return -1;
}

// Checks against the array size as well as the loaded count, so an index that passes can be used
// on the airport arrays.
bool ValidIndex(int i) { return i >= 0 && i < Airports.Count && i < AirportMax; }

// Both indices must be valid already; nothing is checked here.
int Distance(int a, int b) {
    return GetDistance(Airports.Lat[a], Airports.Lon[a], Airports.Lat[b], Airports.Lon[b], 0);
}

// Turns a clock value into minutes after midnight: 1345 gives 13 * 60 + 45 = 825.
int Minutes(int hhmm) { return hhmm / 100 * 60 + hhmm % 100; }

// The distance flown within the time limit, worked in hundredths of an hour to stay in integers:
// 150 minutes give 250, and at a cruise speed of 400 that makes 1000. A limit of 0 gives 0, which
// the two range functions read as no time limit.
int TimeRange() { return ((Airline.DefTimeLimit * 100) / 60) * Performance.CruiseSpeed / 100; }

bool IsPassengerFlight() { return Performance.ServiceKind == 2; }

// One passenger weighs the catalogue's first item at its high weight.
int PassengerWeight() { return Items.Count > 0 ? Items.Items[0].WeightHigh : 0; }

// The alternate of a destination: empty when none or the departure.
void SetAlternate(int destination) {
    // FindAlternates skips Generated.DST and the result is compared with Generated.SRC, so callers
    // must fill both before they call this.
    const int alt = FindAlternates(destination, Performance.MinRunway);
    if (alt < 0 || std::strcmp(Airports.Icao[alt], Generated.SRC) == 0) Generated.ALT[0] = '\0';
    else Copy(Generated.ALT, sizeof Generated.ALT, Airports.Icao[alt]);
}

// Blanks the leg list first, so that a flight with fewer stops does not keep those of the flight
// before it.
void ClearLegs() {
    for (auto& leg : Generated.Legs) leg[0] = '\0';
}

// The current flight's plan and record follow Generated.
void SyncCurrent() {
    // One-way copy: changes made directly in Plan or CurrentFlight to these values are overwritten
    // at the next call.
    Copy(Plan.Departure, sizeof Plan.Departure, Generated.SRC);
    Copy(Plan.Destination, sizeof Plan.Destination, Generated.DST);
    Copy(Plan.Alternate, sizeof Plan.Alternate, Generated.ALT);
    Plan.DepartureTime = Generated.Departure;
    Plan.Passengers = Generated.Pax;
    Plan.Payload = Generated.Payload;
    Plan.Special = Generated.Special;
    FlightRecord& r = CurrentFlight;
    r.Logno = Generated.Flight;
    r.Seq = Generated.Leg;
    Copy(r.SRC, sizeof r.SRC, Generated.SRC);
    Copy(r.DST, sizeof r.DST, Generated.DST);
    Copy(r.ALT, sizeof r.ALT, Generated.ALT);
    for (int k = 0; k < FlightLegMax; ++k) Copy(r.Legs[k], sizeof r.Legs[k], Generated.Legs[k]);
    r.Payload = Generated.Payload;
    // The record's fields are narrower than Generated's, so values are held at the limits of the
    // type instead of wrapping round: 70000 passengers would be stored as 65535.
    r.PAX = static_cast<uint16_t>(Generated.Pax < 0 ? 0 : Generated.Pax > 65535 ? 65535 : Generated.Pax);
    r.Special = static_cast<uint8_t>(Generated.Special & 0xFF);
    r.LoadTime = static_cast<int16_t>(Generated.LoadMinutes > 32767 ? 32767 : Generated.LoadMinutes);
    r.ETE = static_cast<int16_t>(Plan.Ete > 32767 ? 32767 : Plan.Ete < -32768 ? -32768 : Plan.Ete);
    r.Arrival = static_cast<int16_t>(Generated.Arrival);
    r.Service = static_cast<int16_t>(Generated.Service);
    r.Type = static_cast<int16_t>(Performance.ServiceKind);
}

// Counts whole units of 2000 pounds, then whole minutes, plus one: 37000 pounds give 18 units, at
// 90 seconds each 1620 seconds or 27 minutes, so 28. A load under 2000 pounds takes 1 minute.
void LoadingMinutes() {
    Generated.LoadMinutes = (Generated.Payload / 2000) * Profile.SecsPerTon / 60 + 1;
}

// Steps 11 to 15 of a generated flight: payload, trip, landing weight,
// loading, block time.
int FinishFlight(int destination, int throughPax) {
    // The plan gets its airports and distance first, because MakePayload works the trip fuel out
    // from Plan.Distance and EstimateTrip runs on the finished payload.
    Copy(Plan.Departure, sizeof Plan.Departure, Generated.SRC);
    Copy(Plan.Destination, sizeof Plan.Destination, Generated.DST);
    Copy(Plan.Alternate, sizeof Plan.Alternate, Generated.ALT);
    const int src = Index(Generated.SRC);
    Plan.Distance = ValidIndex(src) ? Distance(src, destination) : 0;
    // On failure Generated already holds the new airports, but the record has not been
    // synchronised and ClearFlight has not been called.
    if (MakePayload(throughPax) != 1) return -1;
    EstimateTrip(Generated.Payload, Performance.CruiseAlt, Generated.SRC);
    // Without a landing limit nothing is taken off, and a payload never
    // goes below nothing.
    if (Performance.MaxLandingWeight > 0) {
        // Weight at landing is empty weight plus the fuel left after the trip plus payload. With
        // 90000 empty, 30000 planned fuel, 22000 trip fuel and 40000 payload it is 138000; a limit
        // of 135000 cuts the payload to 37000.
        const int landing = Performance.EmptyWeight - Plan.TripFuel + Plan.PlannedFuel + Generated.Payload;
        if (landing > Performance.MaxLandingWeight) Generated.Payload -= landing - Performance.MaxLandingWeight;
        if (Generated.Payload < 0) Generated.Payload = 0;
    }
    // Comes after the landing cut so that the loading time fits the payload really carried.
    LoadingMinutes();
    CalcBlockTime(Plan.Distance, Plan.TotalTaxi, Performance.CruiseAlt);
    Generated.DepartureIndex = src;
    Generated.DestinationIndex = destination;
    // Must follow the load and block time steps, since it copies their results into the record.
    SyncCurrent();
    if (GenLinks.ClearFlight) GenLinks.ClearFlight();
    return destination;
}

// Where the current airport lies on a schedule entry: the destination
// text, or null when the entry has no leg from here. stop is -1 for the
// entry's own leg, 0 for the leg to the first stop, else n for stop n ->
// stop n+1 (stops counted from 1).
const char* LegOf(const ScheduledFlight& e, const char* here, int* stop) {
    // The count is clamped to the array, so a bad count in an entry cannot lead the search outside
    // Texts.
    const int stops = e.TextCount < 0 ? 0 : e.TextCount > ScheduleTextMax ? ScheduleTextMax : e.TextCount;
    if (strcasecmp(here, e.Departure) == 0) {
        *stop = -1;
        return e.Destination;
    }
    if (strcasecmp(here, e.Destination) == 0 && stops > 0 && e.Texts[0][0]) {
        *stop = 0;
        return e.Texts[0];
    }
    // The loop runs on after a match, so when an airport appears twice among the stops the last
    // one counts. With stops A, B, C and the aircraft at B, n is 1 and the leg goes to C; at C
    // there is no further stop and the result is null.
    int n = -1;
    for (int k = 0; k < stops; ++k)
        if (strcasecmp(here, e.Texts[k]) == 0) n = k;
    if (n < 0 || n >= ScheduleTextMax - 1 || n + 1 >= stops || !e.Texts[n + 1][0]) return nullptr;
    *stop = n + 1;
    return e.Texts[n + 1];
}

// With both settings below 1 there is no window. Otherwise, at WindowTime 600, ArrivalMin 30 and
// ArrivalMax 120, a departure at 1130 is minute 690; less 30 it is 660, which lies within 600 to
// 720, so it passes.
bool WindowPasses(const ScheduledFlight& e) {
    if (Airline.ArrivalMin < 1 && Airline.ArrivalMax < 1) return true;
    const int d = Minutes(e.DepartureTime) - Airline.ArrivalMin;
    return Offers.WindowTime <= d && d <= Offers.WindowTime + Airline.ArrivalMax;
}

// An empty code or one starting with 0 means any day; otherwise the code must contain the
// weekday's digit, so 135 passes on day 3 but not on day 2. The range test keeps '0' + weekday a
// single digit.
bool DaysPass(const ScheduledFlight& e, int weekday) {
    if (!e.Code[0] || e.Code[0] == '0') return true;
    if (weekday < 1 || weekday > 9) return false;
    return std::strchr(e.Code, '0' + weekday) != nullptr;
}

// The schedule search: the accepted entry's destination index, -1 none.
int ScheduleSearch(int weekday) {
    const char* here = CurrentAirport();
    int searched = 0;
    // Starts at the cursor left by the previous call, so repeated calls walk once through the
    // schedule and offer an entry at most once per table.
    for (int k = Offers.ScheduleCursor; k < Schedule.Count && k < ScheduleMax && searched < ScheduleSearchMax;
         ++k, ++searched) {
        const ScheduledFlight& e = Schedule.Flights[k];
        if (!WindowPasses(e)) continue;
        if (Performance.SizeClass < e.Value) continue;
        // The model restricts just expanded entries that name one, and it has to match exactly,
        // including case.
        if (e.Expanded && e.Description[0] && std::strcmp(e.Description, Aircraft.Model) != 0) continue;
        int stop = -1;
        const char* to = LegOf(e, here, &stop);
        if (!to) continue;
        const int destination = FindIcao(to);
        if (!ValidIndex(destination)) continue;
        if (!DaysPass(e, weekday)) continue;
        if (Airports.Runway[destination] < Performance.MinRunway) continue;

        // From here on the entry is accepted; the checks above leave Generated untouched.
        Generated.Flight = e.Number;
        Generated.Leg = NextLeg(e.Number);
        Copy(Generated.SRC, sizeof Generated.SRC, here);
        Copy(Generated.DST, sizeof Generated.DST, Airports.Icao[destination]);
        SetAlternate(destination);
        ClearLegs();
        // The remaining legs start after the destination just chosen: the entry's own leg keeps
        // all its stops, a leg to the first stop starts at index 1, and a leg to Texts[2] starts
        // at index 3.
        const int first = stop == -1 ? 0 : stop == 0 ? 1 : stop + 1;   // 0-based stop after the destination
        for (int s = first, out = 0; s < ScheduleTextMax && s < e.TextCount; ++s, ++out)
            Copy(Generated.Legs[out], sizeof Generated.Legs[out], e.Texts[s]);

        Generated.Departure = e.DepartureTime;
        if (e.Expanded) {
            Copy(Generated.RequiredType, sizeof Generated.RequiredType, e.Description);
            if (stop <= 0) {
                Generated.Arrival = e.Detail1;
                Generated.Service = e.Detail2;
            } else {
                Generated.Arrival = e.TextValue2[stop];
                Generated.Service = e.TextValue3[stop];
            }
            const int triple = stop > 0 ? stop : stop == 0 ? 0 : -1;
            // A stop's own departure time replaces the entry's when it is at least 1; otherwise
            // the entry's time set above stays.
            if (triple >= 0 && e.TextValue1[triple] >= 1) Generated.Departure = e.TextValue1[triple];
        } else {
            Generated.RequiredType[0] = '\0';
            // A plain entry has no arrival or service values, so they are reset here to keep those
            // of an earlier flight out.
            Generated.Arrival = -1;
            Generated.Service = 0;
        }
        // Moved on before the flight is finished, so an entry that later fails on payload is not
        // tried again in this table.
        Offers.ScheduleCursor = k + 1;
        return destination;
    }
    // Marks the schedule as used up: further calls return -1 at once and GenerateFlight turns to
    // charters, until MakeFlightTable resets the cursor.
    Offers.ScheduleCursor = Schedule.Count;
    return -1;
}

// Uses Offers.RangeLimit and Offers.Offered, so both must be set up before a destination is drawn.
// With halfRange, airports nearer than half the limit are refused too: at a limit of 1000, a field
// 499 away fails and one 500 away passes.
bool DestinationPasses(int i, int here, bool halfRange) {
    if (!ValidIndex(i) || i == here) return false;
    if (Airports.Runway[i] < Performance.MinRunway) return false;
    if (AirportAllowed(i) != 1) return false;
    const int d = Distance(here, i);
    if (d > Offers.RangeLimit) return false;
    if (halfRange && d < Offers.RangeLimit / 2) return false;
    return Offers.Offered[i] == 0;
}

bool Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

} // namespace

// The smaller of time range and aircraft range, with the aircraft's alone when there is no time
// limit.
int GenerateRangeLimit() {
    const int t = TimeRange();
    if (t == 0) return Performance.Range;
    return t < Performance.Range ? t : Performance.Range;
}

// Unlike GenerateRangeLimit, this does not cap the time range by the aircraft's range.
int NewFlightRangeLimit() {
    const int t = TimeRange();
    return t == 0 ? Performance.Range : t;
}

// Rows already in the table count too, so a charter generated later in the same build is numbered
// above the offers stored before it.
int HighestLoggedFlight() {
    int n = 0;
    for (int i = 0; i < Logbook.Count && i < LogbookMax; ++i)
        if (Logbook.Records[i].Logno > n) n = Logbook.Records[i].Logno;
    for (int i = 0; i < FlightTable.Count && i < FlightTableMax; ++i)
        if (FlightTable.Rows[i].Flight > n) n = FlightTable.Rows[i].Flight;
    return n;
}

// Starts from the higher of the schedule's top number plus 500 and the highest number in use, then
// adds 1 and a random gap. With a schedule top of 800 and a logbook top of 1250, the base is 1250.
// When nothing exists yet, a random base from 99 upwards is used.
int NewFlightNumber() {
    int n = Schedule.Count > 0 ? Schedule.HighestFlight + 500 : 0;
    if (n < 0) n = 0;
    n = std::max(n, HighestLoggedFlight());
    if (n == 0) n = 99 + Random(100);
    return n + 1 + Random(20);
}

// Applies the airline's rules in turn and returns 1 or -1, not a truth value, so callers compare
// with 1. Setting values outside the listed cases refuse the airport.
int AirportAllowed(int i) {
    if (!ValidIndex(i)) return -1;
    switch (Airline.Military) {
    // 0 accepts civil fields, 1 military ones, 2 both.
    case 0: if (Airports.Military[i]) return -1; break;
    case 1: if (!Airports.Military[i]) return -1; break;
    case 2: break;
    default: return -1;
    }
    // With Numeric at 0, a digit anywhere in the first four characters of the code rules the
    // airport out.
    if (Airline.Numeric == 0) {
        for (int k = 0; k < 4 && Airports.Icao[i][k]; ++k)
            if (Airports.Icao[i][k] >= '0' && Airports.Icao[i][k] <= '9') return -1;
    }
    switch (Airline.NeedCt) {
    case 0: break;
    // Setting 1 asks for a tower just when the aircraft's EngineType is 1; setting 2 asks for it
    // with any aircraft.
    case 1: if (Aircraft.EngineType == 1 && !Airports.Tower[i]) return -1; break;
    case 2: if (!Airports.Tower[i]) return -1; break;
    default: return -1;
    }
    if (Airline.NeedIls != 0 && !Airports.Ils[i]) return -1;
    return 1;
}

// Keeps the nearest airport from 40 up to but not including 200 nm that passes the tests; of two
// equally near, the one with the lower index wins. Returns -1 when none fits.
int FindAlternates(int airport, int minRunway) {
    if (!ValidIndex(airport)) return -1;
    const char* here = CurrentAirport();
    int best = -1, bestDistance = AlternateMaxNm;
    for (int i = 0; i < Airports.Count && i < AirportMax; ++i) {
        if (i == airport) continue;
        const int d = Distance(airport, i);
        if (d < AlternateMinNm || d >= AlternateMaxNm || d >= bestDistance) continue;
        // The runway must meet the given minimum and also exceed half the destination's plus 1:
        // for a destination with 8000, an alternate needs more than 4001.
        if (Airports.Runway[i] < minRunway || Airports.Runway[i] <= Airports.Runway[airport] / 2 + 1) continue;
        if (AirportAllowed(i) != 1) continue;
        // The current airport and the flight's destination cannot serve as alternate, which is why
        // Generated.DST has to be set before the search.
        if (Equal(Airports.Icao[i], here) || Equal(Airports.Icao[i], Generated.DST)) continue;
        best = i;
        bestDistance = d;
    }
    return best;
}

int PickRandomDestination() {
    const int here = Index(CurrentAirport());
    if (!ValidIndex(here)) return -1;
    // Random picks are limited to one more than the number of airports, so the search ends even if
    // hardly any field qualifies; the sweep in index order below then looks for what the draws
    // missed.
    const int tries = Airports.Count + 1 < ScheduleSearchMax ? Airports.Count + 1 : ScheduleSearchMax;
    for (int t = 0; t < tries; ++t) {
        const int i = Random(Airports.Count);
        if (DestinationPasses(i, here, Airline.DefTimeLimit >= 59)) return i;
    }
    for (int i = 0; i < Airports.Count && i < AirportMax; ++i)
        if (DestinationPasses(i, here, Airline.DefTimeLimit <= 59)) return i;
    return -1;
}

// Besides returning the entry's index, this overwrites the departure, arrival and service of
// Generated on a match; without a match they stay as they were.
int FindScheduleFlight(int flight, const char* departure) {
    if (!departure) return -1;
    if (Schedule.Count == 0) LoadSchedule();
    for (int k = 0; k < Schedule.Count && k < ScheduleMax; ++k) {
        const ScheduledFlight& e = Schedule.Flights[k];
        if (e.Number != flight || strcasecmp(e.Departure, departure) != 0) continue;
        Generated.Departure = e.DepartureTime;
        Generated.Arrival = e.Expanded ? e.Detail1 : -1;
        Generated.Service = e.Expanded ? e.Detail2 : 0;
        return k;
    }
    return -1;
}

// Looks for the airport among the stops of the flight, not as the entry's own destination, and
// takes the first stop that fits. An entry that is not expanded still returns its index but leaves
// the times in Generated unchanged.
int FindScheduleLeg(int flight, const char* airport) {
    if (!airport) return -1;
    if (Schedule.Count == 0) LoadSchedule();
    for (int k = 0; k < Schedule.Count && k < ScheduleMax; ++k) {
        const ScheduledFlight& e = Schedule.Flights[k];
        if (e.Number != flight) continue;
        for (int s = 0; s < ScheduleTextMax && s < e.TextCount; ++s) {
            if (strcasecmp(e.Texts[s], airport) != 0) continue;
            if (e.Expanded) {
                Generated.Departure = e.TextValue1[s];
                Generated.Arrival = e.TextValue2[s];
                Generated.Service = e.TextValue3[s];
            }
            return k;
        }
    }
    return -1;
}

// Finds the largest load p, then draws passengers, baggage and cargo beneath it, working in
// hundreds of pounds. Plan.Distance must be set first. It writes its load results to Generated at
// the end and returns -1 when p is under 500.
int MakePayload(int throughPax) {
    const int paxWeight = PassengerWeight();
    const bool passenger = IsPassengerFlight();
    int p;
    if (Performance.NoLoad > 0) {
        p = GenLinks.SimPayload ? GenLinks.SimPayload() : 0;
        // Through passengers who would outweigh the load actually on board are dropped; the
        // product is widened so it cannot overflow.
        if (static_cast<long long>(throughPax) * paxWeight > p) throughPax = 0;
    } else {
        const int speed = Performance.CruiseSpeed < 1 ? 1 : Performance.CruiseSpeed;
        // Flight time in minutes through hundredths of an hour: 900 nm at 450 gives 200, times 60
        // / 100 is 120. The next line adds 60 minutes of burn and the reserve, and the sum is held
        // at the tank capacity.
        const long long minutes = (static_cast<long long>(Plan.Distance) * 100 / speed * 60) / 100;
        long long fuel = (minutes + 60) * Performance.CruiseBurn + Performance.FuelReserve;
        if (fuel > Performance.FuelCapacity) fuel = Performance.FuelCapacity;
        long long u = static_cast<long long>(Aircraft.MaxGrossWeight) - Performance.EmptyWeight - fuel;
        const long long w = static_cast<long long>(Performance.MaxLandingWeight) - Performance.EmptyWeight;
        // When the landing weight is the tighter bound, the load is set 1 percent below it.
        if (u > w) u = w - w / 100;
        // A maximum payload given for the aircraft takes precedence over the computed one.
        p = Aircraft.MaxPayload > 0 ? Aircraft.MaxPayload : static_cast<int>(u < -2000000000 ? -2000000000 : u);
    }
    if (p / 100 < 5) return -1;
    // From here h is the maximum in hundreds of pounds and a is half of it: p = 42050 gives 420
    // and 210.
    const int h = p / 100, a = h / 2;

    int c = passenger ? Aircraft.PaxSeats : Aircraft.Jumpseats;
    if (c < 0) c = 0;
    int pax = 0;
    // A passenger count entered by the pilot goes before both through passengers and draws,
    // limited by the seats.
    if (Generated.PilotPax > 0) {
        pax = Generated.PilotPax < c ? Generated.PilotPax : c;
    } else if (throughPax <= 0) {
        if (c > a) c = a;
        // The draw stands left of the || so that it is taken on passenger flights as well;
        // swapping the operands would shift the later draws.
        if (Random(100) < Airline.PaxPct || passenger) {
            pax = Random(c);
            // A passenger flight filled to less than half gets a second draw: with 150 seats, 40
            // and then 90 make 130.
            if (passenger && pax < c / 2) pax += Random(c);
            if (pax > c) pax = c;
            // At least one, but never more than there are seats.
            if (pax < 1 && c >= 1) pax = 1;
        }
    } else if (passenger) {
        pax = throughPax;
        // Through passengers keep their seats, and a draw over the free ones adds new passengers
        // at this airport.
        if (c - throughPax > 0) pax += Random(c - throughPax);
        if (pax > c) pax = c;
    }

    int t = static_cast<int>(static_cast<long long>(pax) * paxWeight / 100);
    int baggage = 0;
    // One draw per passenger, so the passenger count also decides how far the random sequence
    // advances. The sum stays in pounds, and just its whole hundreds go into t.
    for (int k = 0; k < pax; ++k) baggage += 10 + Random(50);
    t += baggage / 100;

    int l;
    if (passenger) {
        t += pax * 20 / 100;
        l = t + Random(a - t);
    } else if (Random(2) == 0) {
        l = t + Random(h - 1) + 1;
    } else {
        l = t + a + Random(a - 2);
    }
    if (l > h) l = h;

    if (Airline.Specialization == 0) {
        // The special cargo is a set of bits, so a draw of 6 means SpecialFragile and SpecialLive
        // together. The percentage is drawn before the passenger test, again keeping the sequence
        // the same for both kinds of flight.
        if (Random(100) < Airline.SpecialPct && !passenger) Generated.Special = Random(7);
        else Generated.Special = 0;
    } else if (Airline.Specialization == 1) {
        Generated.Special = SpecialPriority;
        if (Random(11) >= 7) Generated.Special |= SpecialFragile;
    }

    // Lifts a small load by a quarter of the maximum: with h at 420, a load of 60 becomes 165.
    if (l < h / 4) l += h / 4;
    if (l > h) l = h;
    // With NoLoad set, the payload is what the simulator reports, cut to whole hundreds, whatever
    // was drawn above.
    if (Performance.NoLoad > 0) l = h;
    Generated.Pax = pax;
    Generated.Baggage = baggage;
    Generated.Payload = l * 100;
    Generated.MaxPayload = p;
    return 1;
}

// With a destination this continues the current flight number to its next leg; with null or empty
// text it makes a new offer. MakeFlightTable ends its loop on -2 but goes on to the next attempt
// after -1.
int GenerateFlight(const char* destination, int throughPax, int weekday) {
    Offers.RangeLimit = GenerateRangeLimit();
    const char* here = CurrentAirport();
    if (destination && destination[0]) {
        const int to = FindIcao(destination);
        if (!ValidIndex(to)) return -2;
        Generated.Leg = NextLeg(Generated.Flight);
        Copy(Generated.SRC, sizeof Generated.SRC, here);
        Copy(Generated.DST, sizeof Generated.DST, Airports.Icao[to]);
        SetAlternate(to);
        // Moves the remaining legs up by one, since the first is now being flown, and blanks the
        // last slot so it is not there twice.
        for (int k = 0; k + 1 < FlightLegMax; ++k)
            Copy(Generated.Legs[k], sizeof Generated.Legs[k], Generated.Legs[k + 1]);
        Generated.Legs[FlightLegMax - 1][0] = '\0';
        // Runs after DST has been replaced, so the times looked up are those of the new leg.
        if (FindScheduleLeg(Generated.Flight, Generated.DST) < 0) {
            Generated.Arrival = 0;
            Generated.Service = 0;
            Generated.Departure = 0;
        }
        return FinishFlight(to, throughPax);
    }

    int to = ScheduleSearch(weekday);
    if (to < 0) {
        Generated.Flight = NewFlightNumber();
        Generated.Leg = 0;
        const int herei = Index(here);
        const int home = Index(Airline.HomeBase);
        // The home base is preferred by chance when it is known, elsewhere and within range. The
        // draw comes last, so it is not taken unless the other conditions hold. This path does not
        // go through DestinationPasses.
        if (Airline.HomeBase[0] && !Equal(Airline.HomeBase, here) && ValidIndex(home) && ValidIndex(herei) &&
            Distance(herei, home) <= Offers.RangeLimit && Random(100) < Airline.HomeBias) {
            to = home;
        } else {
            to = PickRandomDestination();
            if (to < 0) return -2;
        }
        Copy(Generated.SRC, sizeof Generated.SRC, here);
        Copy(Generated.DST, sizeof Generated.DST, Airports.Icao[to]);
        SetAlternate(to);
        ClearLegs();
        // A departure of 0 is the mark by which MakeFlightTable tells a charter from a scheduled
        // flight.
        Generated.Departure = 0;
        Generated.Arrival = -1;
        Generated.Service = 0;
        Generated.RequiredType[0] = '\0';
    }
    return FinishFlight(to, throughPax);
}

void MakeFlightTable(int weekday, int flight) {
    // Emptied before the first attempt, because HighestLoggedFlight and the duplicate test below
    // read the rows counted so far.
    FlightTable.Count = 0;
    Offers.ScheduleCursor = 0;
    std::memset(Offers.Offered, 0, sizeof Offers.Offered);
    // Drawn even when CharterPct is above 99 and the result does not matter, which keeps the later
    // draws in place.
    const bool draw = Random(100) < Airline.CharterPct;
    Offers.CharterSwitch = draw || Airline.CharterPct > 99 ? 1 : 0;
    Offers.CharterQuota = Random(Airline.CharterMax) + 1;
    if (Offers.CharterQuota > Airline.CharterMax) Offers.CharterQuota = Airline.CharterMax;
    Offers.CharterCount = 0;
    const int most = Airline.MaxFlights < FlightTableMax ? Airline.MaxFlights : FlightTableMax;
    // Refused flights use up attempts too, so the loop ends after 256 even when hardly anything
    // fits.
    for (int attempt = 0; attempt < FlightTableAttempts && FlightTable.Count < most; ++attempt) {
        const int to = GenerateFlight("", 0, weekday);
        if (to == -2) break;
        if (to < 0) continue;
        const bool charter = Generated.Departure == 0;
        if (Airline.DefTimeLimit > 0 && Plan.Ete > Airline.DefTimeLimit && charter) continue;
        if (Plan.PlannedFuel > Performance.FuelCapacity) continue;
        // A scheduled flight beyond the aircraft's range stays in the table, while a charter that
        // far is dropped.
        if (Plan.Distance > Performance.Range) {
            if (charter) continue;
        } else if (charter) {
            if (!Offers.CharterSwitch) continue;
            // Marked before the remaining tests, so DestinationPasses will not let this airport be
            // drawn again even if the offer is refused below.
            Offers.Offered[to] = 1;
            ++Offers.CharterCount;
        }
        // With a quota of 3, the fourth charter raises the count to 4: the build ends if the
        // schedule is used up, and that fourth charter is not stored in any case.
        if (Offers.CharterCount > Offers.CharterQuota && Offers.ScheduleCursor >= Schedule.Count) break;
        if (charter && Offers.CharterCount > Offers.CharterQuota) continue;
        if (Equal(Generated.SRC, Generated.DST)) continue;
        if (charter) {
            bool taken = false;
            // Needed beside the Offered marks because the home base can be chosen without
            // consulting them.
            for (int r = 0; r < FlightTable.Count && !taken; ++r) taken = Equal(FlightTable.Rows[r].DST, Generated.DST);
            if (taken) continue;
        }
        if (flight < 0 || flight == Generated.Flight) StoreFlightRow(FlightTable.Count++);
    }
    Copy(FlightTable.Airport, sizeof FlightTable.Airport, CurrentAirport());
}

// Takes the values from both Generated and Plan, since the next attempt overwrites the two. It
// checks the row against the array size, not against Count, which the caller raises itself.
void StoreFlightRow(int row) {
    if (row < 0 || row >= FlightTableMax) return;
    FlightRow& r = FlightTable.Rows[row];
    r.Flight = Generated.Flight;
    r.Leg = Generated.Leg;
    Copy(r.SRC, sizeof r.SRC, Generated.SRC);
    Copy(r.DST, sizeof r.DST, Generated.DST);
    Copy(r.ALT, sizeof r.ALT, Generated.ALT);
    for (int k = 0; k < FlightLegMax; ++k) Copy(r.Legs[k], sizeof r.Legs[k], Generated.Legs[k]);
    r.Departure = Generated.Departure;
    r.Arrival = Generated.Arrival;
    r.Service = Generated.Service;
    r.TotalTaxi = Plan.TotalTaxi;
    r.Payload = Generated.Payload;
    r.MaxPayload = Generated.MaxPayload;
    r.Pax = Generated.Pax;
    r.Baggage = Generated.Baggage;
    r.Special = Generated.Special;
    r.LoadMinutes = Generated.LoadMinutes;
    r.Ete = Plan.Ete;
    r.MinEte = Plan.MinEte;
    r.MaxEte = Plan.MaxEte;
    r.Distance = Plan.Distance;
    r.Course = Plan.Course;
    r.EteRevision = Generated.EteRevision;
    r.PlannedFuel = Plan.PlannedFuel;
    r.Shortfall = Plan.Shortfall;
}

// Rows beyond Count may hold offers of an earlier build, so they are refused and the current
// flight stays unchanged.
void SelectFlightRow(int row) {
    if (row < 0 || row >= FlightTableMax || row >= FlightTable.Count) return;
    const FlightRow& r = FlightTable.Rows[row];
    Generated.Flight = r.Flight;
    Generated.Leg = r.Leg;
    Copy(Generated.SRC, sizeof Generated.SRC, r.SRC);
    Copy(Generated.DST, sizeof Generated.DST, r.DST);
    Copy(Generated.ALT, sizeof Generated.ALT, r.ALT);
    for (int k = 0; k < FlightLegMax; ++k) Copy(Generated.Legs[k], sizeof Generated.Legs[k], r.Legs[k]);
    Generated.Departure = r.Departure;
    Generated.Arrival = r.Arrival;
    Generated.Service = r.Service;
    Plan.TotalTaxi = r.TotalTaxi;
    Generated.Payload = r.Payload;
    Generated.Pax = r.Pax;
    Generated.Baggage = r.Baggage;
    Generated.Special = r.Special;
    Generated.LoadMinutes = r.LoadMinutes;
    Plan.Ete = r.Ete;
    Plan.MinEte = r.MinEte;
    Plan.MaxEte = r.MaxEte;
    Plan.Distance = r.Distance;
    Plan.Course = r.Course;
    Generated.EteRevision = r.EteRevision;
    Plan.PlannedFuel = r.PlannedFuel;
    Plan.Shortfall = r.Shortfall;
    // The row stores codes, not indices, so these are looked up again; a code that is no longer
    // loaded gives -1.
    Generated.DepartureIndex = Index(r.SRC);
    Generated.DestinationIndex = Index(r.DST);
    SyncCurrent();
}

void CopyStateToLeg(int slot) {
    if (slot < 0 || slot >= LegSlotMax) return;
    // Brings the record up to date first; otherwise the slot would receive what the last
    // synchronisation left.
    SyncCurrent();
    LegTable[slot] = CurrentFlight;
}

// The way back from CopyStateToLeg: the record is restored first, then Generated and Plan are
// filled from it. Values that were clamped when stored come back clamped.
void CopyLegToState(int slot) {
    if (slot < 0 || slot >= LegSlotMax) return;
    CurrentFlight = LegTable[slot];
    const FlightRecord& r = CurrentFlight;
    Generated.Flight = r.Logno;
    Generated.Leg = r.Seq;
    Copy(Generated.SRC, sizeof Generated.SRC, r.SRC);
    Copy(Generated.DST, sizeof Generated.DST, r.DST);
    Copy(Generated.ALT, sizeof Generated.ALT, r.ALT);
    for (int k = 0; k < FlightLegMax; ++k) Copy(Generated.Legs[k], sizeof Generated.Legs[k], r.Legs[k]);
    Generated.Payload = r.Payload;
    Generated.Pax = r.PAX;
    Generated.Special = r.Special;
    Generated.LoadMinutes = r.LoadTime;
    Generated.Arrival = r.Arrival;
    Generated.Service = r.Service;
    Plan.Ete = r.ETE;
    Copy(Plan.Departure, sizeof Plan.Departure, r.SRC);
    Copy(Plan.Destination, sizeof Plan.Destination, r.DST);
    Copy(Plan.Alternate, sizeof Plan.Alternate, r.ALT);
    Plan.Payload = r.Payload;
    Plan.Passengers = r.PAX;
    Plan.Special = r.Special;
}

// A charter to a chosen airport, with a drawn payload. The airport has to be known, but runway,
// airline rules and distance are not tested here. Both an unknown airport and a failed payload
// give -1.
int NewFlightToAirport(const char* destination) {
    const int to = FindIcao(destination);
    if (!ValidIndex(to)) return -1;
    Generated.Flight = NewFlightNumber();
    Generated.Leg = 0;
    Offers.RangeLimit = NewFlightRangeLimit();
    Copy(Generated.SRC, sizeof Generated.SRC, CurrentAirport());
    Copy(Generated.DST, sizeof Generated.DST, Airports.Icao[to]);
    SetAlternate(to);
    ClearLegs();
    Generated.Departure = 0;
    Generated.Arrival = -1;
    Generated.Service = 0;
    return FinishFlight(to, 0) < 0 ? -1 : 1;
}

// Sets up a flight around the load already on board, so it skips MakePayload and FinishFlight and
// does the needed steps itself. The alternate is taken as given; null leaves it empty.
int NewFlightWithLoad(const char* destination, const char* alternate) {
    const int to = FindIcao(destination);
    if (!ValidIndex(to)) return -1;
    Generated.Flight = NewFlightNumber();
    Generated.Leg = 0;
    Offers.RangeLimit = NewFlightRangeLimit();
    Copy(Generated.SRC, sizeof Generated.SRC, CurrentAirport());
    Copy(Generated.DST, sizeof Generated.DST, Airports.Icao[to]);
    Copy(Generated.ALT, sizeof Generated.ALT, alternate);
    ClearLegs();
    Generated.Departure = 0;
    Generated.Arrival = -1;
    Generated.Service = 0;
    Generated.Payload = GenLinks.SimPayload ? GenLinks.SimPayload() : 0;
    Copy(Plan.Departure, sizeof Plan.Departure, Generated.SRC);
    Copy(Plan.Destination, sizeof Plan.Destination, Generated.DST);
    Copy(Plan.Alternate, sizeof Plan.Alternate, Generated.ALT);
    EstimateTrip(Generated.Payload, Performance.CruiseAlt, Generated.SRC);
    // Read after EstimateTrip, for this flight's planned fuel: 150000 gross less 90000 empty less
    // 25000 fuel leaves 35000. If fuel and empty weight already exceed the gross weight, 100 is
    // used.
    int most = Aircraft.MaxGrossWeight - Performance.EmptyWeight - Plan.PlannedFuel;
    if (most < 0) most = 100;
    // Without a landing limit the gross weight alone bounds the load.
    const int landing = Performance.MaxLandingWeight - Performance.EmptyWeight;
    // The landing limit can lower the maximum but not raise it: with 130000 for landing and 90000
    // empty it allows 40000, so the 35000 above stands.
    if (Performance.MaxLandingWeight > 0 && most > landing) most = landing;
    Generated.MaxPayload = most;
    Generated.Special = SpecialFerry;
    Generated.Pax = 0;
    Generated.Baggage = 0;
    Generated.LoadMinutes = 0;
    CalcBlockTime(Plan.Distance, Plan.TotalTaxi, Performance.CruiseAlt);
    Generated.DepartureIndex = Index(Generated.SRC);
    Generated.DestinationIndex = to;
    SyncCurrent();
    if (GenLinks.ClearFlight) GenLinks.ClearFlight();
    return 1;
}

} // namespace legacy
