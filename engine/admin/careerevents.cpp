/*
 * Turns the current pilot's logbook into a list of milestones, warnings and awards with points,
 * and returns the sum of those points. RunWalk empties CareerEventList and passes the pilot's
 * flights in log order to VisitFlight, which adds the dated milestones and gathers counts in one
 * Walk; RunWalk then weighs those counts against the number of flights. AddEntry is the one way
 * into the list. The two public walks differ only in how they get the running pilot totals. The
 * list and PilotTotals are shared globals, so a call replaces the entries of the call before.
 */
#include "engine/admin/careerevents.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/admin/dispatch.h"
#include "engine/core/timeutil.h"
#include "engine/monitor/career.h"
#include "engine/state/airline.h"
#include "engine/state/career.h"
#include "engine/state/flightrecord.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/timeinfo.h"

namespace {

// Three characters are compared, so the terminating zero counts too: "--" matches a code of
// exactly two dashes and not "--A".
bool CodeIs(const FlightRecord& r, const char* code) { return std::strncmp(r.Code, code, 3) == 0; }

// Appends an entry; a full list stops adding (the balance still counts only
// what was listed, so the two never disagree).
void AddEntry(int points, const char* format, ...) {
    CareerEventListState& l = CareerEventList;
    if (l.Count < 0) l.Count = 0;
    if (l.Count >= CareerEventMax) return;
    CareerEvent& e = l.Entries[l.Count++];
    va_list args;
    va_start(args, format);
    std::vsnprintf(e.Text, sizeof e.Text, format, args);
    va_end(args);
    e.Points = points;
}

// A count c and a clean run r of one violation or comment item.
struct Tally {
    int c = 0;
    int r = 0;
    // Two flights with the item and then three without leave c at 2 and r at 3. Effective later
    // takes part of r off c, so old faults fade.
    void Step(bool present) {
        if (present) {
            ++c;
            r = 0;
        } else {
            ++r;
        }
    }
};

struct Walk {
    int flights = 0, ferry = 0, passenger = 0;
    int awesome = 0, awesomeSum = 0;
    int steady = 0, lifesaver = 0, nice = 0, satisfaction = 0;
    int late = 0, early = 0, clock = 0;
    int run = 0, beavers = 0;
    int highestLevel = 0;
    int previousHours = 0;
    Tally position, lights, std250, altimeter, flaps, gear, surface, msd, accidents;
    Tally seatbelt, service, ear, warnings, taxi;
};

// Minutes allowed either side of the scheduled arrival. Off is -1 and not 0, since a window of 0
// would still accept an arrival on the exact minute.
int ArrivalWindow(int option) {
    switch (option) {
    case 0: return -1;
    case 1: return 2;
    case 2: return 5;
    default: return 10;
    }
}

bool ConsecutiveDays(const FlightRecord& r, const FlightRecord& prev) {
    const int year = std::abs(r.OutYear), prevYear = std::abs(prev.OutYear);
    // Two flights on one day pass as well as neighbouring days. The next line covers New Year: day
    // 365 or 366 of one year followed by day 1 of the next.
    if (year == prevYear && std::abs(r.OutDay - prev.OutDay) <= 1) return true;
    return r.OutDay == 1 && prev.OutDay >= 365 && year == prevYear + 1;
}

constexpr int HourThresholds[] = {50, 100, 250, 500, 750, 1000, 1500, 2000, 3000, 5000, 7500, 10000};

// Steps 2.1 to 2.11 for flight k of the pilot, with the pilot totals up to
// and including k already in PilotTotals (hours given apart).
void VisitFlight(Walk& w, int k, int hours) {
    const FlightRecord& r = Logbook.Records[k];
    const uint32_t first = static_cast<uint32_t>(r.Carried[0]);
    const uint32_t second = static_cast<uint32_t>(r.Carried[1]);
    // The date text only for the flights that get an entry of their own.
    char date[sizeof Times.DateText] = "";
    auto dated = [&r, &date]() -> const char* {
        if (!date[0]) {
            GetTimeText(std::abs(r.OutYear), r.OutDay, r.OutHour, r.LogOutMin);
            std::snprintf(date, sizeof date, "%s", Times.DateText);
        }
        return date;
    };

    if (w.flights == 0) AddEntry(10, "%s Flight %d - First Flight with %s. (+10)", dated(), r.Logno, Airline.Name);
    ++w.flights;

    const PilotTotalsState& t = PilotTotals;
    // highestLevel starts at 0 and never falls, so the starting level gets no entry and a level
    // lost and regained is not announced twice. A jump from 1 to 3 gives a single entry, shown as
    // level 4. The upper limit keeps the index into PayLevelTable at 9 or below.
    if (t.Level > w.highestLevel && t.Level <= 9) {
        GradeFromScore(t.LevelAverage);
        AddEntry(50, "%s Flight %d - Promotion to level %d, %s with a score of %d (%s). (+50)", dated(), r.Logno,
                 t.Level + 1, PayLevelTable[t.Level].Name, t.LevelAverage, GradeText);
        w.highestLevel = t.Level;
    }

    // Scoring adds to the reputation tally the totals keep; this score is
    // the walk's own.
    const int reputation = PilotTotals.ReputationTally;
    const int score = ScoreFlight(k);
    PilotTotals.ReputationTally = reputation;
    if (score > 100) {
        ++w.awesome;
        w.awesomeSum += score - 100;
    }

    // All thresholds passed since the previous flight are taken, so going from 40 to 120 hours
    // adds both the 50 and the 100 entry, +5 and +10. previousHours must be updated after the
    // loop, or no threshold would be new.
    for (int threshold : HourThresholds)
        if (hours >= threshold && threshold > w.previousHours)
            AddEntry(threshold / 10, "%s Flight %d - Flown %d hours. (+%d)", dated(), r.Logno, threshold, threshold / 10);
    w.previousHours = hours;

    if (k > 0) {
        const FlightRecord& prev = Logbook.Records[k - 1];
        if (CodeIs(r, "--") && CodeIs(prev, "--") && prev.Status != 0 && ConsecutiveDays(r, prev)) {
            const int before = w.run;
            // The first matching pair counts as 2, each later match as one more. beavers goes up
            // when the run reaches a multiple of 7: 6 to 7 adds one, 7 to 8 does not, 13 to 14
            // adds another.
            w.run = w.run == 0 ? 2 : w.run + 1;
            if (w.run / 7 != before / 7) ++w.beavers;
        } else {
            w.run = 0;
        }
    }

    if (r.Type == 3) ++w.ferry;
    if (r.Type == 2) ++w.passenger;

    if (r.Fault >= 200 && CodeIs(r, "--")) {
        ++w.steady;
        ++w.satisfaction;
    }
    if (r.EmergencyState != 0 && r.CabinEvent != 0) {
        ++w.lifesaver;
        ++w.satisfaction;
    }
    if (r.Comment & 0x40) {
        ++w.nice;
        ++w.satisfaction;
    }
    if (r.Comment & 0x80) ++w.satisfaction;

    if (r.Code[0] != 'C') {
        // Positive when the flight took less time than planned. Late allows 5 percent of the ETE
        // plus a minute, at least 5; early allows 15 percent plus a minute, at least 10. An ETE of
        // 200 gives limits of 11 and 31, so 212 minutes is late, 211 is not, and 168 is early.
        const int d = r.ETE - r.Minutes;
        const int lateLimit = r.ETE * 5 / 100 + 1 > 5 ? r.ETE * 5 / 100 + 1 : 5;
        const int earlyLimit = r.ETE * 15 / 100 + 1 > 10 ? r.ETE * 15 / 100 + 1 : 10;
        if (d < 0 && -d > lateLimit && !(first & 0x1)) ++w.late;
        else if (d >= 0 && !(r.Special & 1) && d > earlyLimit && !(first & 0x400)) ++w.early;
    }

    const int window = ArrivalWindow(Options.EnableArrivalBonus);
    if (Airline.ScoreLocal && r.Arrival > 0) {
        const int s = r.Arrival / 100 * 60 + r.Arrival % 100;
        int a = r.InHourLocal * 60 + r.InMinLocal;
        // An arrival past midnight for a schedule before it is moved to the next day. Due at 2355
        // makes s 1435; landing at 00:03 makes a 3, which is below 715 and becomes 1443, 8 minutes
        // off and inside the window of 10.
        if (a < s - 720) a += 1440;
        if (window >= 0 && std::abs(s - a) <= window) {
            ++w.clock;
            // An on-time arrival starts the satisfaction sum afresh.
            w.satisfaction = 1;
        }
    }

    const unsigned v = r.Violations, c = r.Comment;
    const OptionSet& o = Options;
    // In these steps a bit set in Carried cancels the matching violation, and most also depend on
    // a rule being switched on. A cancelled violation is stepped as a clean flight, so it
    // lengthens the run.
    w.position.Step((v & 0x1) && !(first & 0x20000000u));
    w.lights.Step((v & 0x2) && !(first & 0x40000000u) && Airline.PolicyLights == 1);
    w.altimeter.Step((v & 0x4) && !(first & 0x80000000u) && o.DisableStd == 0);
    w.gear.Step((v & 0x10) && !(second & 0x2) && o.DisableGear == 0);
    w.flaps.Step((v & 0x40) && !(second & 0x8) && o.DisableFlap == 0);
    w.std250.Step((v & 0x80) && !(second & 0x8) && o.Disable250 == 0);
    w.msd.Step((v & 0x100) && !(second & 0x1000) && o.EnableMsd != 0 && std::abs(r.OutYear) > 2014);
    w.surface.Step((v & 0x1000) && !(second & 0x40) && o.DisableSurface == 0);

    {
        // An accident and a near-accident on one flight both count. A clean flight adds 2 to the
        // run, so with the divisor of 6 used later three of them cancel one count. An accident
        // alone leaves the run at 1, a near-accident at 0.
        const bool accident = ((v & 0x200) || CodeIs(r, "XX")) && !(second & 0x800);
        const bool near = (v & 0x800) && !(second & 0x400);
        Tally& a = w.accidents;
        a.c += accident + near;
        a.r = accident ? 1 : a.r + 2;
        if (near) a.r = 0;
    }
    {
        // Each of the three bits adds to c, so one flight can count three times. The run left
        // behind is 2 after b1 alone, 1 when b2 is the last one set and 0 after b4, while a clean
        // flight adds 3.
        const bool b1 = (c & 0x1) && !(first & 0x80), b2 = (c & 0x2) && !(first & 0x1000),
                   b4 = (c & 0x4) && !(first & 0x2000);
        Tally& s = w.seatbelt;
        s.c += b1 + b2 + b4;
        int taken = b1 ? 1 : s.r + 2;
        if (b2) taken = 0;
        s.r = b4 ? 0 : taken + 1;
    }
    w.service.Step((c & 0x8) && !(first & 0x4000));
    w.ear.Step((c & 0x10) && !(first & 0x800));
    {
        const bool takeoff = (c & 0x100) && !(first & 0x8000), landing = (c & 0x200) && !(first & 0x10000);
        Tally& t2 = w.warnings;
        t2.c += takeoff + landing;
        t2.r = takeoff ? 1 : t2.r + 2;
        if (landing) t2.r = 0;
    }
    w.taxi.Step((c & 0x800) && !(first & 0x20000));
}

// Both ends of the range are included. points must agree with the figure written in text, since
// AddBand does not print it.
struct Band {
    int from, to;               // percentage range; to < 0: no upper end
    int points;
    const char* text;           // may show the percentage once as "%d%%"
};
// One repeated fault with a milder and a harsher band. The masks are the Carried bits that cancel
// an occurrence in the recency check. tally points into the Walk, which must outlive the table.
struct Concern {
    const Tally* tally;
    bool comment;               // recency over the comment bits
    int bit, firstMask, secondMask;
    int divisor;                // clean runs per effective count
    int needs;                  // e must be above this
    Band band1, band2;
    int insult;                 // raised by the second band
};

// Each full divisor in the clean run takes one off the count, and integer division drops the rest:
// c = 7, r = 9 and divisor 2 give 7 - 4 = 3. The result may be negative.
int Effective(const Tally& t, int divisor) { return t.c - t.r / divisor; }

bool Recent(const Concern& k, int window) {
    // A fault not seen lately brings no warning, however high its overall share.
    return (k.comment ? CountLogFlags2 : CountLogFlags)(k.bit, window, k.firstMask, k.secondMask) > 0;
}

bool InBand(const Band& b, int p) { return p >= b.from && (b.to < 0 || p <= b.to); }

void AddBand(const Band& b, int p) {
    // Text with "%d" is itself the format and receives the percentage; other text goes through
    // "%s", so a percent sign in it would be printed as it stands.
    if (std::strstr(b.text, "%d")) AddEntry(b.points, b.text, p);
    else AddEntry(b.points, "%s", b.text);
}

// With straight set, GetPilotTotals is asked for the totals at each of the pilot's flights;
// otherwise they are built up record by record in totals. Earlier entries are dropped first, even
// if this call finds no flights.
int RunWalk(int records, bool straight) {
    CareerEventList.Count = 0;
    int count = records < LogbookRecords() ? records : LogbookRecords();
    if (count < 0) count = 0;
    const int pilot = Pilots.CurrentId & 0xFFFF;
    Walk w;
    // Starts at 1 when insults are allowed. At 0 raise leaves it alone, so the option keeps it off
    // throughout.
    int insult = Options.AllowInsults != 0 ? 1 : 0;
    auto raise = [&insult](int n) {
        if (insult > 0) insult += n;
    };

    PilotTotalsWalk totals;
    BeginPilotTotals(totals);
    for (int k = 0; k < count; ++k) {
        const FlightRecord& r = Logbook.Records[k];
        const bool mine = r.Status == 1 && r.PilotNo == pilot;
        int hours;
        if (straight) {
            if (!mine) continue;
            GetPilotTotals(k);
            hours = PilotTotals.TotalHours;
        } else {
            // Comes before the skip below, so the running totals are given the records of other
            // pilots too, and flight k is already in them when VisitFlight runs.
            AddPilotTotalsRecord(totals, k);
            if (!mine) continue;
            hours = totals.Hours;
        }
        VisitFlight(w, k, hours);
    }

    if (straight || count == 0) GetPilotTotals(count - 1);
    else FinishPilotTotals(totals, count - 1);
    const int F = w.flights;
    if (F == 0) return 0;
    const int level = PilotTotals.Level;
    const int hours = PilotTotals.TotalHours;

    const Concern concerns[] = {
        {&w.position, false, 0x1, 0x20000000, 0, 4, 4,
         {5, 8, -20, "You need to work on correctly reporting your position according to company rules. (-20)"},
         {9, -1, -40, "You are failing to report your current position too often. (-40)"}, 2},
        {&w.lights, false, 0x2, static_cast<int>(0x40000000), 0, 4, 2,
         {10, 14, -20, "You need to work on setting your aircraft lights properly. (-20)"},
         {15, -1, -40, "You appear to have a serious problem setting your lights according to company policy. (-40)"}, 2},
        {&w.std250, false, 0x80, 0, 0x8, 4, 1,
         {6, 9, -20, "Speed control is important.  Keep your speed under 250 knots when flying below 10,000 feet. (-20)"},
         {10, -1, -40, "You have a serious problem controlling the speed of your aircraft according to company policy. (-40)"},
         2},
        {&w.altimeter, false, 0x4, static_cast<int>(0x80000000u), 0, 4, 2,
         {6, 9, -10, "Work on remembering to set your altimeter to standard over transition altitude. (-10)"},
         {10, -1, -20, "You must remember to set your altimeter to standard pressure above transition altitude. (-20)"}, 2},
        {&w.flaps, false, 0x40, 0, 0x8, 4, 1,
         {4, 5, -20, "You have risked damage to your aircraft more than once by exceeding the flap safe speed. (-20)"},
         {6, -1, -50, "Exceeding safe flap speed is a serious hazard, and you have a problem with doing just that. (-50)"}, 3},
        {&w.gear, false, 0x10, 0, 0x2, 4, 1,
         {3, 4, -20, "You have risked damage to your aircraft by exceeding the gear-down safe speed. (-20)"},
         {5, -1, -50,
          "Safety of flight demands that you not exceed safe gear-down speed and you have done it repeatedly. (-50)"},
         3},
        {&w.surface, false, 0x1000, 0, 0x40, 6, 2,
         {4, 7, -20, "You have a tendency to allow your aircraft to taxi off-runway. (-20)"},
         {8, -1, -40, "You must be more careful about not leaving the runway when taxiing. (-40)"}, 2},
        {&w.seatbelt, true, 0x4, 0x80, 0, 4, 2,
         {5, 8, -20, "Passengers have filed several complaints about your management of the seat belt sign. (-20)"},
         {9, -1, -40,
          "Numerous complaints (%d%%) have been received about your failure to manage the seat belt signs properly. "
          "(-40)"},
         2},
        {&w.service, true, 0x8, 0x4000, 0, 4, 2,
         {5, 9, -20, "Complaints have been received about the timing of the cabin service on your flights. (-20)"},
         {10, -1, -40, "Many complaints (%d%%) have been received about the poor timing of the cabin service. (-40)"}, 2},
        {&w.ear, true, 0x10, 0x800, 0, 4, 2,
         {4, 7, -20,
          "We have received complaints about ear pain due to your not limiting your high rate of climb/descent. (-20)"},
         {8, -1, -40,
          "When flying unpressurized airplanes you MUST limit your rate of climb or descent to under 700 FPM. (-40)"},
         2},
        {&w.warnings, true, 0x100, 0x8000, 0, 4, 2,
         {5, 9, -20,
          "Cabin crew members on your flights report that you have repeatedly failed to warn them of takeoff. (-20)"},
         {10, -1, -40,
          "There have been an alarming number of complaints from cabin crew (%d%%) about not being alerted on "
          "takeoff. (-40)"},
         2},
        {&w.warnings, true, 0x200, 0x10000, 0, 4, 2,
         {5, 9, -20,
          "Cabin crew members on your flights report that you have repeatedly failed to warn them before landing. "
          "(-20)"},
         {10, -1, -40,
          "There have been an alarming number of complaints from cabin crew (%d%%) about not being alerted before "
          "landing. (-40)"},
         2},
        {&w.taxi, true, 0x800, 0x20000, 0, 4, 2,
         {4, 7, -20,
          "Reports indicate some passengers and crew are alarmed about how fast you are taxiing your aircraft. (-20)"},
         {8, -1, -50, "Numerous (%d%%) complaints from passengers and/or crew about you taxiing far too fast.  (-50)"},
         2},
    };
    for (const Concern& k : concerns) {
        if (k.tally == &w.position && Airline.PolicyPos < 1) continue;
        // Count, share and recency must all agree. Position with c = 6 and r = 4 gives 6 - 1 = 5,
        // above 4; over 60 flights p is 10, so the second band takes 40 points if an uncancelled
        // case stands in the last 16 records.
        if (Effective(*k.tally, k.divisor) <= k.needs) continue;
        const int p = k.tally->c * 100 / F;
        if (InBand(k.band1, p) && Recent(k, 10)) AddBand(k.band1, p);
        if (InBand(k.band2, p) && Recent(k, 15)) {
            AddBand(k.band2, p);
            raise(k.insult);
        }
    }

    const int msd = Effective(w.msd, 6);
    if (msd == 2) {
        AddEntry(-100, "%s",
                 "You have more than one violation of local regulations of Minimum Safe Distances in-flight.  You must "
                 "stop this. (-100)");
    } else if (msd >= 3) {
        AddEntry(-150, "%s",
                 "You have repeatedly violated regulations about Minimum Safe Distances in-flight and risk dismissal if "
                 "you continue! (-150)");
        raise(3);
    }

    const int accidents = Effective(w.accidents, 6);
    if (accidents >= 1 && accidents <= 4) {
        AddEntry(-50 * accidents,
                 "Your handling of your aircraft raises serious questions about your ability to fly safely. (%d)",
                 -50 * accidents);
    } else if (accidents >= 5) {
        AddEntry(-100 * accidents, "You are at risk of dismissal due to your accidents / near-accidents. (%d)",
                 -100 * accidents);
        raise(5);
    }

    // Looked at only if the last record walked is itself "AO". The loop covers the ten records
    // before it and leaves it out, so three among those are needed; four cost 120 points.
    if (count > 10 && CodeIs(Logbook.Records[count - 1], "AO")) {
        int n = 0;
        for (int k = count - 11; k < count - 1; ++k)
            if (CodeIs(Logbook.Records[k], "AO")) ++n;
        if (n >= 3) {
            AddEntry(-30 * n,
                     "You seem to have a pattern of diverting from your scheduled flight plan. This costs the airline "
                     "each time! (%d)",
                     -30 * n);
            raise(5);
        }
    }

    // From 1 it takes at least 5 more: the harsher accident warning or the diversion warning alone
    // reaches 6, while two concerns of 2 stop at 5.
    if (insult > 5) {
        static const char* const insults[8] = {
            "Do understand that your recent application to become an ATC controller will likely now not be taken "
            "favorably.",
            "Studies show that janitorial service workers have far less stress in their lives than do airline crew "
            "members.",
            "Considering a career change??  Librarians generally don't break things quite as often as you seem to.",
            "Please let us know if we could facilitate your transfer to another airline.  Our phones are open 24 / 7.",
            "Do you imagine it might help if you were to cut back on the pre-flight double martinis??",
            "If you feel your recent performance dip is stress related, we do have free company-wide yoga sessions.",
            "It's been noted that social media sites have photographs of you tagged #ScaryPilot - can you explain??",
            "Several members of our HR Department feel you might need counseling and / or better eyeglasses.",
        };
        int year = 0, day = 0, hour = 0, minute = 0, seconds = 0;
        GetDateTime(&year, &day, &hour, &minute, &seconds);
        // The day picks the text, so it stays the same throughout a day. The double remainder
        // keeps the index from 0 to 7 even for a negative day.
        AddEntry(-1, "%s", insults[((day % 8) + 8) % 8]);
    }

    // Pilots at level 0 get neither the punctuality award nor its warnings.
    if (level > 0) {
        const int late = w.late + w.early;
        if (late == 0) {
            AddEntry(150, "%s", "Special Award: Punctuality - On time every time!  Congratulations! (+150)");
        } else {
            const int p = late * 100 / F;
            const int onTime = 100 - p;
            if (p < 11) {
                // 2 off-time flights out of 40 make p = 5 and 40 - 5 + 100 = 135 points. From 11
                // to 29 percent nothing is added.
                const int points = p <= 5 ? F - p + 100 : F - p + 75;
                AddEntry(points, "Special Award: Punctuality - %d percent Ontime! (+%d)", onTime, points);
            }
            if (p >= 30 && p <= 39)
                AddEntry(-20, "Your On-time percentage is somewhat low at %d percent. (-20)", onTime);
            else if (p >= 40 && p <= 49)
                AddEntry(-40, "Your On-time percentage is low at %d percent and needs to be improved. (-40)", onTime);
            else if (p >= 50 && p <= 59)
                AddEntry(-60, "Your On-time percentage is very low at %d percent and must be improved. (-60)", onTime);
            else if (p >= 60)
                AddEntry(-100, "Your On-time percentage is unacceptably low at %d percent and places you at risk. (-100)",
                         onTime);
        }
    }

    if (w.awesome > 0)
        AddEntry(w.awesomeSum, "Special Award: Awesomeness - Score Higher than 100 on %d Flights: (+%d)", w.awesome,
                 w.awesomeSum);

    if (w.steady == 1)
        AddEntry(100, "%s", "Special Award: Steady Nerves - Safe landing with a serious mechanical fault. (+100)");
    else if (w.steady > 1)
        AddEntry(200, "%s",
                 "Special Award: Authentic Hero - More than one safe landing with a serious mechanical fault! (+200)");

    if (w.beavers == 1)
        AddEntry(100, "Special Award: Busy Beaver - At least one flight flown per day across a seven-day period: (+%d)",
                 100);
    else if (w.beavers > 1)
        AddEntry(100 * w.beavers,
                 "Special Award: Busy Beaver - %d times with at least one flight flown per day across a seven-day "
                 "period: (+%d)",
                 w.beavers, 100 * w.beavers);

    if (w.lifesaver == 1)
        AddEntry(100, "%s", "Special Award: Lifesaver - Safe landing with a cabin emergency. (+100)");
    else if (w.lifesaver > 1)
        AddEntry(200, "%s", "Special Award: Calm Under Pressure - More than one safe landing with a cabin emergency! (+200)");

    if (w.clock > 0)
        AddEntry(5 * w.clock + 45, "Special Award: Clock Watcher - On time with scheduled arrival on %d flights. (+%d)",
                 w.clock, 5 * w.clock + 45);

    if (w.nice > 0 && hours > 50) {
        const int p = w.nice * 100 / F;
        if (p >= 30 && p <= 39) AddEntry(50, "%s", "Special Award: Smooth Lander - Over 30 percent nice landings! (+50)");
        else if (p >= 40 && p <= 49)
            AddEntry(70, "%s", "Special Award: Smooth as Silk - Over 40 percent nice landings! (+70)");
        else if (p >= 50)
            AddEntry(100, "%s", "Special Award: Landing Master - Over 50 percent smooth landings! (+100)");
    }

    if (w.satisfaction > 0 && hours > 60 && w.passenger > 0) {
        int r = static_cast<int>(static_cast<int64_t>(w.satisfaction) * 1000 / w.passenger);
        if (r > 100) r = 100;
        const int S = w.satisfaction;
        if (r >= 41 && r <= 59)
            AddEntry(r + 10 + S, "Special Award: Passenger Satisfaction at %d%% percent. (+%d)", r, r + 10 + S);
        else if (r >= 60 && r <= 88)
            AddEntry(r + 30 + S, "Special Award: Passenger Satisfaction at %d%% percent! (+%d)", r, r + 30 + S);
        else if (r > 88)
            AddEntry(r + 50 + S, "Special Award: Passenger Satisfaction at over 88%% percent! (+%d)", r + 50 + S);
    }

    {
        // The percentage is a whole number: 1 ferry flight in 200 gives 0 and earns nothing, 3
        // percent earns 30, 8 percent earns 120.
        const int p = w.ferry * 100 / F;
        if (p >= 1 && p <= 4)
            AddEntry(10 * p, "Special Award: Ferry Flier - Helping your airline keep moving! (+%d)", 10 * p);
        else if (p >= 5)
            AddEntry(15 * p, "Special Award: Ferry Master - Helping your airline keep moving! (+%d)", 15 * p);
    }

    // Summed in 64 bits and then held to the range of int, so a large total cannot wrap round.
    // Summing the stored entries leaves out those a full list turned away.
    int64_t balance = 0;
    for (int i = 0; i < CareerEventList.Count; ++i) balance += CareerEventList.Entries[i].Points;
    if (balance > INT32_MAX) balance = INT32_MAX;
    if (balance < INT32_MIN) balance = INT32_MIN;
    return static_cast<int>(balance);
}

int CountFlags(bool comment, int bit, int window, int firstMask, int secondMask) {
    const int count = LogbookRecords();
    if (window < 0) return 0;
    // window + 1 records are searched, ending with the newest: of 50 records a window of 10 takes
    // indexes 39 to 49. A window larger than the log starts at 0.
    const int from = count - 1 - window > 0 ? count - 1 - window : 0;
    const uint32_t m1 = static_cast<uint32_t>(firstMask), m2 = static_cast<uint32_t>(secondMask);
    int found = 0;
    for (int k = from; k < count; ++k) {
        const FlightRecord& r = Logbook.Records[k];
        const unsigned bits = comment ? r.Comment : r.Violations;
        if (!(bits & static_cast<unsigned>(bit))) continue;
        // One cancelling bit in either Carried word is enough to pass over the record; a mask of 0
        // cancels nothing.
        if (static_cast<uint32_t>(r.Carried[0]) & m1) continue;
        if (static_cast<uint32_t>(r.Carried[1]) & m2) continue;
        ++found;
    }
    return found;
}

} // namespace

int CareerEvents(int records) { return RunWalk(records, false); }
int CareerEventsStraightWalk(int records) { return RunWalk(records, true); }

int CountLogFlags(int bit, int window, int firstMask, int secondMask) {
    return CountFlags(false, bit, window, firstMask, secondMask);
}
int CountLogFlags2(int bit, int window, int firstMask, int secondMask) {
    return CountFlags(true, bit, window, firstMask, secondMask);
}
