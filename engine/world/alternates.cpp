/*
 * Chooses a destination alternate, scores an airport ahead of the aircraft, supplies taxi times,
 * and judges whether customs permits a trip. FindAlternates tries the preferred-alternate lists
 * first, then scans the airport table, loading more airports if the scan finds none, and filters
 * candidates by restrictions and weather. Its helpers communicate through shared state:
 * CandidateList leaves distances in AirportTable.RefDistance, CleanWeather stores scores in
 * AirportTable.AlternateScore, and LoadAlternateList fills AlternateList. The list files are
 * parsed through the one global Reader, so a field's position lasts only until something else
 * reads a line. Ground times go from file to a ring cache and are looked up there first. CC
 * encodes the customs verdict as a number that CustomsText turns into advisory lines.
 */
#include "engine/world/alternates.h"

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/units.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/folders.h"
#include "engine/state/geodesy.h"
#include "engine/state/options.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/weather/route.h"
#include "engine/world/airports.h"
#include "engine/world/fuel.h"
#include "engine/world/geodesy.h"
#include "engine/world/schedule.h"
#include "platform/win/files.h"
#include "platform/win/saturate.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Truncating copy that always terminates when size is positive. With size 5, "ABCDEF" becomes
// "ABCD". The buffers must not overlap, because memcpy is used.
void Copy(char* dest, int size, const char* src) {
    if (size <= 0) return;
    size_t n = strnlen(src, static_cast<size_t>(size) - 1);
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// "<root>Skyhollow\Airlines\<NAME><suffix>" or "<root><Config>name".
void ListPath(char* out, int size, int perAirline, const char* airlineSuffix, const char* configName) {
    out[0] = '\0';
    BoundedCat(out, size, Folders.RootFolder);
    if (perAirline) {
        // Upper-casing works in place, so it is done on a local copy to leave
        // Profile.CurrentAirline as it was.
        char name[sizeof Profile.CurrentAirline];
        scpy(name, sizeof name, Profile.CurrentAirline);
        MakeUpper(name);
        BoundedCat(out, size, "Skyhollow\\Airlines\\");
        BoundedCat(out, size, name);
        BoundedCat(out, size, airlineSuffix);
    } else {
        BoundedCat(out, size, Folders.ConfigFolder);
        BoundedCat(out, size, configName);
    }
}

// A field of the list files: leading blanks skipped, ended by a blank, a
// separator or the line's end; the position stays after it.
int ListField(char* out, int size, bool upper, const char* stops) {
    int p = Reader.Position;
    while (Reader.Line[p] == ' ' || Reader.Line[p] == '\t') ++p;
    int n = 0;
    // The test for the terminator must come before strchr, which would also match '\0' in stops.
    while (Reader.Line[p] && !std::strchr(stops, Reader.Line[p]) && p < static_cast<int>(sizeof Reader.Line) - 1) {
        char c = Reader.Line[p++];
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        // Characters beyond the buffer are consumed but dropped, so an overlong field is cut short
        // without its tail turning up as the next field.
        if (n < size - 1) out[n++] = c;
    }
    out[n] = '\0';
    // Only one separator is stepped over, and never the terminator, so further calls at the end of
    // the line keep returning 0. From "ABCD,EFGH" the first call returns 4 and leaves the position
    // at 5, on the E.
    if (Reader.Line[p]) ++p;
    Reader.Position = p;
    return n;
}

// Only the first character decides: a semicolon marks a comment, and a line end or terminator an
// empty line. A line that starts with a blank is still parsed.
bool Skippable() { return Reader.Line[0] == ';' || Reader.Line[0] == '\r' || Reader.Line[0] == '\n' || !Reader.Line[0]; }

// Rejects the negative not-found results as well as rows past the loaded count.
int ValidIndex(int i) { return i >= 0 && i < AirportTable.Count; }

// The restriction check as a diversion; true when it reports nothing and
// its customs capacity holds the passengers and crew.
bool DiversionOk(int departure, int candidate, int scheduled) {
    char text[ReasonTextMax] = "";
    int customs = 0;
    IAA(departure, -1, candidate, text, &customs, scheduled);
    if (text[0]) return false;
    // A negative customs code is a capacity with its sign turned: -150 admits 120 passengers and
    // refuses 180. Codes of zero or above carry no such limit.
    return customs >= 0 || -customs >= CurrentFlight.Passengers;
}

// Weather without cautions: the stored score is 1 + the lookup result.
bool CleanWeather(int index, bool fresh) {
    // Zero means not looked up yet, which is why the result is stored with 1 added. A lookup
    // result of 1 is stored as 2, the one value accepted here. With fresh set, the stored score is
    // replaced even if present.
    if (fresh || AirportTable.AlternateScore[index] == 0)
        AirportTable.AlternateScore[index] = CheckIcaoWeather(index) + 1;
    return AirportTable.AlternateScore[index] == 2;
}

// Stores the distance from the destination for every row, and lists a row only if it is in range
// and nearer than all rows listed before it. In-range distances 90, 120, 60, 70, 50 list the rows
// at 90, 60 and 50. The list therefore runs from farthest to nearest. The endpoints get distance 0
// and are never listed.
int CandidateList(int departure, int destination, int least, int greatest, int* list, int max) {
    int count = 0;
    int smallest = 1 << 30;
    for (int i = 0; i < AirportTable.Count; ++i) {
        if (i == departure || i == destination) {
            AirportTable.RefDistance[i] = 0;
            continue;
        }
        const int d = GetDistance(AirportTable.Lat[destination], AirportTable.Lon[destination], AirportTable.Lat[i],
                                  AirportTable.Lon[i], 0.0);
        AirportTable.RefDistance[i] = d;
        if (d >= least && d <= greatest && d < smallest) {
            smallest = d;
            if (count < max) list[count++] = i;
        }
    }
    return count;
}

} // namespace

// --- Preferred alternates -----------------------------------------------------

int LoadAlternateList(const char* destination, int perAirline) {
    // Emptied before the file is opened, so a missing file or an unmatched destination leaves no
    // entries from an earlier call.
    AlternateList.Last = -1;
    char path[2600];
    ListPath(path, sizeof path, perAirline, "_Alternates.txt", "Preferred_Alternates.txt");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogMessage(perAirline ? "Airline Alternate list not found." : "Preferred Alternate list not found.");
        return -1;
    }
    LogF("Alternate list (%s) in use.", path);
    int count = 0;
    char logText[512] = "";
    while (ReadLine(fp, 511)) {
        if (Skippable()) continue;
        char first[64];
        ListField(first, sizeof first, false, " \t,:\r\n");
        // The first field is not upper-cased, so the file must spell the destination exactly as
        // passed. Only the first matching line is used.
        if (std::strcmp(first, destination) != 0) continue;
        std::snprintf(logText, sizeof logText, "Found Alternates for %s: ", destination);
        for (;;) {
            char icao[64];
            // A field of two characters or fewer ends the list, as does the end of the line. Since
            // a single separator is consumed per field, two commas in a row or a blank before a
            // comma give an empty field and also stop here.
            if (ListField(icao, sizeof icao, true, " \t,:\r\n") <= 2) break;
            // Reader is global, so it is saved around the lookup to keep the place in this line
            // even if the lookup reads a file itself.
            const LineReader saved = Reader;
            const int found = FindIcaoSigned(icao);
            Reader = saved;
            if (found == NoAlternate) continue;
            // The lookup may return the row with a minus sign; only its magnitude is the table
            // index.
            const int index = found < 0 ? -found : found;
            if (!std::strcmp(AirportTable.Icao[index], CurrentFlight.Departure) ||
                !std::strcmp(AirportTable.Icao[index], CurrentFlight.Destination))
                continue;
            AlternateList.Index[count++] = index;
            BoundedCatEx(logText, sizeof logText, AirportTable.Icao[index], 1);
            BoundedCatEx(logText, sizeof logText, " ", 1);
            // Checked right after storing, so count never passes the size limit of the list.
            if (count >= PreferredAlternateMax) break;
        }
        break;
    }
    std::fclose(fp);
    if (count > 0) {
        LogMessage(logText);
        AlternateList.Last = count - 1;
        return AlternateList.Index[count - 1];
    }
    return -1;
}

// Returns a table index or NoAlternate. Preferred alternates that pass the checks win outright,
// without a distance test; otherwise the table is searched. A call may load airports, so row
// numbers the caller holds from before should be looked up again by identifier.
int FindAlternates(int departureIndex, int destinationIndex) {
    const int reserve = Aircraft.Helicopter ? Options.ReserveFuelInMinutesHeli : Options.ReserveFuelInMinutes;
    // The distance flown at cruise speed in 85% of the reserve time. With 45 minutes and a speed
    // of 450 that is 45 * 85 / 60 * 450 / 100 = 286.9, so the limit is about 287.
    const int greatest = SaturateInt(reserve * 85 / 60.0 * Aircraft.CruiseSpeed / 100.0 + 0.5);
    const int least = 40;
    if (!ValidIndex(departureIndex) || !ValidIndex(destinationIndex)) return NoAlternate;

    // The airline's own list has priority; the common list is read only when the first yields
    // nothing.
    if (LoadAlternateList(AirportTable.Icao[destinationIndex], 1) < 0)
        LoadAlternateList(AirportTable.Icao[destinationIndex], 0);
    int count = AlternateList.Last + 1;
    for (int k = 0; k < count;) {
        const int a = AlternateList.Index[k];
        if (!DiversionOk(departureIndex, a, 0) || !CleanWeather(a, false)) {
            // The last entry replaces the rejected one and k stays put, so the moved entry is
            // tested too. If A fails in A, B, C, the list becomes C, B and C is examined next.
            // Order is lost, which does not matter to the random pick.
            AlternateList.Index[k] = AlternateList.Index[--count];
            continue;
        }
        ++k;
    }
    AlternateList.Last = count - 1;
    if (count > 0) {
        const int pick = Random(count);
        LogF("AANi=%d,%d", AlternateList.Last, pick);
        return AlternateList.Index[pick];
    }

    // Static storage keeps this large array off the stack, but makes the function unsuitable for
    // reentrant or concurrent calls.
    static int candidates[3192];
    int n = CandidateList(departureIndex, destinationIndex, least, greatest, candidates, 3192);
    if (n == 0) {
        // The identifiers are copied out because the load below can change the table, and because
        // loaders upper-case their argument in place. Both row numbers are then found again from
        // these copies.
        char icao[8];
        Copy(icao, sizeof icao, AirportTable.Icao[destinationIndex]);
        char depIcao[8];
        Copy(depIcao, sizeof depIcao, AirportTable.Icao[departureIndex]);
        const int runway = Aircraft.DefLandingLength > 0 ? Aircraft.DefLandingLength : Aircraft.SimLandingLength;
        if (LSA(icao, 1, greatest, runway) <= 0) return NoAlternate;
        departureIndex = FindIcao(depIcao);
        destinationIndex = FindIcao(icao);
        if (!ValidIndex(departureIndex) || !ValidIndex(destinationIndex)) return NoAlternate;
        n = CandidateList(departureIndex, destinationIndex, least, greatest, candidates, 3192);
        if (n == 0) return NoAlternate;
    }

    // The first pass overrides these shared settings, so they are saved here. There must be no
    // return between the override and the restore, or the stricter values would stay in force for
    // the rest of the program.
    const int savedIls = Airline.NeedIls, savedCt = Airline.NeedCt;
    const int savedLogWx = Options.DisableLogWx, savedSource = Profile.MetarSource;
    const int current = CurrentAirport.Index;
    const int flightDestination = FindIcao(CurrentFlight.Destination);
    // Returns the nearest candidate that qualifies. The cheap index and distance tests run first,
    // so the restriction check and the weather lookup are spent only on rows that could still win.
    auto pass = [&](bool weather, bool fresh) {
        int best = NoAlternate;
        int bestDistance = 1 << 30;
        for (int k = 0; k < n; ++k) {
            const int c = candidates[k];
            if (c == departureIndex || c == destinationIndex || c == current || c == flightDestination) continue;
            const int d = AirportTable.RefDistance[c];
            if (d >= bestDistance || d < least || d > greatest) continue;
            if (!DiversionOk(departureIndex, c, 1)) continue;
            if (weather && !CleanWeather(c, fresh)) continue;
            best = c;
            bestDistance = d;
        }
        return best;
    };
    Airline.NeedIls = 1;
    Airline.NeedCt = 2;
    Options.DisableLogWx = 1;
    Profile.MetarSource = 1;
    // The strictest pass comes first and looks the weather up anew, which also refreshes the
    // stored scores for the next pass.
    int best = pass(true, true);
    Airline.NeedIls = savedIls;
    Airline.NeedCt = savedCt;
    // The airline's own requirements are back in force here. The second pass reuses stored scores
    // and runs only if NeedCt is zero or below; the last pass ignores weather altogether, so a
    // result is preferred over clean weather.
    if (best == NoAlternate && Airline.NeedCt <= 0) best = pass(true, false);
    if (best == NoAlternate) best = pass(false, false);
    Options.DisableLogWx = savedLogWx;
    Profile.MetarSource = savedSource;
    return best;
}

// Scores rows within the distance range and heading tolerance, and returns the best one, or -1 if
// none fits. On equal scores the lower row stays.
int PickAirportAhead(int heading, int largestDifference, int leastDistance, int greatestDistance) {
    int best = -1;
    int bestScore = -999;
    for (int i = 0; i < AirportTable.Count; ++i) {
        const int d = GetDistance(Monitor.AircraftLatitude, Monitor.AircraftLongitude, AirportTable.Lat[i],
                                  AirportTable.Lon[i], GetMagVar());
        if (d < leastDistance || d > greatestDistance) continue;
        // The course to this row is taken from Geo, where the GetDistance call above leaves it, so
        // no other distance calculation may come between the two.
        const int diff = CalcHeadingDiff(heading, SaturateInt(Geo.LastMagneticCourse));
        if (diff > largestDifference) continue;
        // Nearness, runway length and alignment add up. With limits of 100 and 30, a row at
        // distance 40 with Rwy 8000 and a difference of 10 scores 60 + 80 + 20 = 160, and 190 with
        // tower, ground and ILS.
        int score = (greatestDistance - d) + AirportTable.Rwy[i] / 100 + (largestDifference - diff);
        if (AirportTable.Tower[i]) score += 10;
        if (AirportTable.Ground[i]) score += 10;
        if (AirportTable.Ils[i]) score += 10;
        if (!NumericIcaoOk(i)) score -= 20;
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// --- Ground times --------------------------------------------------------------

void CacheGroundTimes(const char* icao, int outMinutes, int inMinutes) {
    // A ring: once all slots are used, the oldest entry is overwritten. Starting from -1, the
    // first entry goes to slot 0. Position always names the newest entry, which LookupGroundTimes
    // relies on after a file read.
    GroundTimes.Position = (GroundTimes.Position + 1) % GroundTimesMax;
    const int p = GroundTimes.Position;
    // The slot takes four characters and the terminator; a longer identifier is cut and would no
    // longer match a lookup.
    Copy(GroundTimes.Icao[p], 5, icao);
    GroundTimes.OutMinutes[p] = outMinutes;
    GroundTimes.InMinutes[p] = inMinutes;
}

// Returns 1 when times were found and cached, 0 when the file or the airport is absent, and -1
// when a time lies outside 0 to 59. Only the first line for the airport counts.
int ReadGroundTimes(const char* icao, int perAirline) {
    char path[2600];
    ListPath(path, sizeof path, perAirline, "_Ground_Times.txt", "Ground_Times.txt");
    FILE* fp = win::OpenFile(path, "r");
    if (!fp) {
        LogF("Airport ground times pathname (%s) not found", path);
        return 0;
    }
    LogF("Airport ground times pathname (%s) found", path);
    int result = 0;
    int outMinutes = 0, inMinutes = 0;
    while (ReadLine(fp, 511)) {
        if (Skippable()) continue;
        char field[64];
        ListField(field, sizeof field, false, " \t\r\n");
        if (std::strcmp(field, icao) != 0) continue;
        ListField(field, sizeof field, false, " \t\r\n");
        outMinutes = std::atoi(field);
        ListField(field, sizeof field, false, " \t\r\n");
        // atoi gives 0 for a missing or non-numeric field. That passes the range check and is
        // cached, and LookupGroundTimes later replaces it with the default.
        inMinutes = std::atoi(field);
        if (outMinutes < 0 || outMinutes > 59 || inMinutes < 0 || inMinutes > 59) {
            result = -1;
        } else {
            CacheGroundTimes(icao, outMinutes, inMinutes);
            result = 1;
        }
        break;
    }
    std::fclose(fp);
    if (result == 1)
        std::snprintf(LogBuffer, sizeof LogBuffer, "Using O/I Ground Times of %d / %d for %s.", outMinutes, inMinutes,
                      icao);
    else
        std::snprintf(LogBuffer, sizeof LogBuffer, "No O/I Ground Times found for %s.", icao);
    FlushLogBuf();
    return result;
}

int LookupGroundTimes(const char* icao, int runwayLength, int* outMinutes, int* inMinutes) {
    int found = 0;
    int o = 0, in = 0;
    // Slots fill from 0 upward, so the first empty identifier marks the end of the used part.
    for (int i = 0; i < GroundTimesMax && GroundTimes.Icao[i][0]; ++i)
        if (!std::strcmp(GroundTimes.Icao[i], icao)) {
            o = GroundTimes.OutMinutes[i];
            in = GroundTimes.InMinutes[i];
            found = 1;
            break;
        }
    // The files are read once the cache holds any entry, so the first lookup
    // of a run reports no entry.
    if (!found && GroundTimes.Position != -1) {
        for (int perAirline = 1; perAirline >= 0 && !found; --perAirline) {
            // Anything but 1, including out-of-range times in the airline's file, moves on to the
            // common file.
            if (ReadGroundTimes(icao, perAirline) == 1) {
                o = GroundTimes.OutMinutes[GroundTimes.Position];
                in = GroundTimes.InMinutes[GroundTimes.Position];
                found = 1;
            }
        }
    }
    // Each time falls back separately, so an entry with 12 out and 0 in keeps the 12. The return
    // value still reports the entry as found.
    if (o <= 0) o = DefaultTaxiTime(runwayLength);
    if (in <= 0) in = DefaultTaxiTime(runwayLength);
    *outMinutes = o;
    *inMinutes = in;
    return found;
}

// --- Customs -------------------------------------------------------------------

int CC(int departure, int destination, int paxAndCrew, int cargoFlight, int liveCargo, int diversion, int scheduled) {
    // Returns 0 for nothing to report, a positive set of CC_ bits, or a negative number whose
    // magnitude is the destination's passenger and crew capacity. Callers must test the sign
    // before testing bits, since a negative value has unrelated bits set.
    if (Options.RespectCustoms != 1 || departure < 0 || destination < 0 || departure >= AirportMax ||
        destination >= AirportMax)
        return 0;
    // A substring test: the trip counts as domestic if the destination's country text occurs
    // within the departure's. An empty destination country always matches.
    if (std::strstr(AirportTable.Country[departure], AirportTable.Country[destination])) return 0;
    if (Options.EnableDiscoveryLogging) {
        const int cen = Generation.CustomsListsUsed ? 606 : 0;
        const int cpn = Generation.CustomsListsUsed ? 15 : 0;
        std::snprintf(LogBuffer, sizeof LogBuffer, "CC() CEN=%d CPN=%d EC=%s=%s", cen, cpn,
                      AirportTable.Country[departure], AirportTable.Country[destination]);
        FlushLogBuf();
    }
    Generation.CustomsListsUsed = 1;
    const int D = AirportTable.Customs[departure];
    int A = AirportTable.Customs[destination];
    // A diversion lifts the no-service flags at the destination only; A is a local copy, so the
    // table keeps them.
    if (diversion && (A & CUSTOMS_DIVERSION_EXEMPT)) A &= ~(CUSTOMS_NONE_UNSCHEDULED | CUSTOMS_NONE_SCHEDULED);
    int result = 0;
    if (!scheduled && ((D | A) & CUSTOMS_NONE_UNSCHEDULED)) {
        result = CC_UNSCHEDULED;
        if (D & CUSTOMS_NONE_UNSCHEDULED) result |= CC_DEPARTURE;
        if (A & CUSTOMS_NONE_UNSCHEDULED) result |= CC_DESTINATION;
    } else if (scheduled && (A & CUSTOMS_NONE_SCHEDULED)) {
        result = CC_SCHEDULED;
        if (D & CUSTOMS_NONE_SCHEDULED) result |= CC_DEPARTURE;
        result |= CC_DESTINATION;
    }
    // Must come before the capacity is read, because these two bits lie inside the 0x7FFF mask and
    // would inflate it. It also lets a column holding nothing else count as 0, which the tests
    // below treat as served.
    A &= ~(CUSTOMS_CARGO_FREE_A | CUSTOMS_CARGO_FREE_B);
    // A missing service is reported only for an airport with the entry flag. For a passenger
    // flight with D = 0x0009 and A = 0x000A, the destination has entry but no PAX bit, so the
    // result is 0x01 | 0x20 = 0x21.
    auto entryWithout = [](int flags, int bit) { return (flags & CUSTOMS_ENTRY) && !(flags & bit); };
    if (result == 0) {
        if (liveCargo) {
            const bool bothServed = (D == 0 || (D & CUSTOMS_LIVE)) && (A == 0 || (A & CUSTOMS_LIVE));
            if (!bothServed) {
                if (entryWithout(D, CUSTOMS_LIVE)) result |= CC_NO_LIVE | CC_DEPARTURE;
                if (entryWithout(A, CUSTOMS_LIVE)) result |= CC_NO_LIVE | CC_DESTINATION;
            }
        } else if (cargoFlight) {
            const bool depServed = D == 0 || (D & (CUSTOMS_CARGO | CUSTOMS_CARGO_FREE_A | CUSTOMS_CARGO_FREE_B));
            const bool dstServed = A == 0 || (A & CUSTOMS_CARGO);
            if (!(depServed && dstServed)) {
                if (entryWithout(D, CUSTOMS_CARGO)) result |= CC_NO_CARGO | CC_DEPARTURE;
                if (entryWithout(A, CUSTOMS_CARGO)) result |= CC_NO_CARGO | CC_DESTINATION;
            }
        } else if (A & CUSTOMS_LIMITED) {
            if (entryWithout(D, CUSTOMS_PAX) && !(D & CUSTOMS_LIMITED)) result |= CC_NO_PAX | CC_DEPARTURE;
            // With the limited flag set, the low bits hold a head count instead of service flags.
            // A = 0x8032 means 50: 40 people give -50, and 60 give CC_OVER_CAPACITY.
            const int capacity = A & 0x7FFF;
            if (paxAndCrew > capacity)
                result |= CC_OVER_CAPACITY;
            else if (result == 0)
                result = -capacity;
        } else {
            const bool depServed = !(D & CUSTOMS_LIMITED) && (D == 0 || (D & CUSTOMS_PAX));
            const bool dstServed = A == 0 || (A & CUSTOMS_PAX);
            if (!(depServed && dstServed)) {
                if (entryWithout(D, CUSTOMS_PAX) && !(D & CUSTOMS_LIMITED)) result |= CC_NO_PAX | CC_DEPARTURE;
                if (entryWithout(A, CUSTOMS_PAX)) result |= CC_NO_PAX | CC_DESTINATION;
            }
        }
    }
    // Reached with 0 only if no objection or capacity was recorded, so CC_ALLOW_TIME is never
    // combined with another bit.
    if (result == 0 && (D == 0 || (D & CUSTOMS_ENTRY)) && (A == 0 || (A & CUSTOMS_ENTRY))) result = CC_ALLOW_TIME;
    return result;
}

// Appends to text, which must already be a terminated string. A negative capacity is returned for
// the caller to compare; everything else returns 0, even when a refusal was written, so callers
// must look at the text as well. The quiet flag drops the advisories but not the refusals.
int CustomsText(int departure, int destination, int quiet, char* text, int diversion, int scheduled) {
    // Passing 0 people means the capacity is never exceeded here, so a limited destination reports
    // its capacity instead of CC_OVER_CAPACITY.
    const int r = CC(departure, destination, 0, CurrentFlight.IsCargo, 0, diversion, scheduled);
    char line[160];
    const char* dst = destination >= 0 && destination < AirportMax ? AirportTable.Icao[destination] : "";
    if (r < 0) {
        if (!quiet) {
            std::snprintf(line, sizeof line, "- %s: ALLOW TIME FOR CUSTOMS PROCESSING ON ARRIVAL.\n", dst);
            BoundedCatEx(text, ReasonTextMax, line, 1);
            if (!CurrentFlight.IsCargo)
                std::snprintf(line, sizeof line, "        CUSTOMS CAN PROCESS %d PAX & CREW AT MOST.\n", -r);
            else
                std::snprintf(line, sizeof line, "        CUSTOMS CAN PROCESS %d CREWMEMBERS AT MOST.\n", -r);
            BoundedCatEx(text, ReasonTextMax, line, 1);
        }
        return r;
    }
    if (r == 0) return 0;
    char prefix[16] = "";
    // This bit is set only after CC has range-checked departure, so the row access needs no check
    // of its own.
    if (r & CC_DEPARTURE) {
        BoundedCatEx(prefix, sizeof prefix, AirportTable.Icao[departure], 1);
        BoundedCatEx(prefix, sizeof prefix, " ", 1);
    }
    if (r & CC_DESTINATION) {
        BoundedCatEx(prefix, sizeof prefix, dst, 1);
        BoundedCatEx(prefix, sizeof prefix, " ", 1);
    }
    static const struct {
        int bit;
        const char* fmt;
    } Lines[] = {{CC_NO_PAX, "%s- No Customs service for passengers.\n"},
                 {CC_NO_CARGO, "%s- No Customs service for cargo.\n"},
                 {CC_NO_LIVE, "%s- No Customs service for live cargo.\n"},
                 {CC_UNSCHEDULED, "%s- No Customs service for unscheduled flights.\n"},
                 {CC_SCHEDULED, "%s- No Customs service for scheduled flights.\n"}};
    // Each set bit adds its own line behind the shared prefix. A result of 0x21 for destination
    // ABCD gives "ABCD - No Customs service for passengers."
    for (const auto& l : Lines)
        if (r & l.bit) {
            std::snprintf(line, sizeof line, l.fmt, prefix);
            BoundedCatEx(text, ReasonTextMax, line, 1);
        }
    if (!quiet && (r & CC_ALLOW_TIME)) {
        std::snprintf(line, sizeof line, "- %s: ALLOW TIME FOR CUSTOMS PROCESSING ON ARRIVAL.\n", dst);
        BoundedCatEx(text, ReasonTextMax, line, 1);
    }
    return 0;
}

// Stores the identifier in slot and returns 1 only if the airport is in the table; otherwise slot
// is left untouched. The slot needs room for five characters.
int PAL(char* slot, const char* icao) {
    if (!icao || !icao[0]) return 0;
    std::snprintf(LogBuffer, sizeof LogBuffer, "PAL(__, %s) ", icao);
    if (FindIcao(icao) < 0) {
        BoundedCatEx(LogBuffer, sizeof LogBuffer, "Dest not found.", 1);
        FlushLogBuf();
        return 0;
    }
    Copy(slot, 5, icao);
    FlushLogBuf();
    return 1;
}
