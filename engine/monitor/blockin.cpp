// Block-in and the end of the flight: the IN processing that judges the
// flight (violations and comments), the logbook write, the device's manual
// close of a flight, and the small judgement helpers they use.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/dump.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/core/timeutil.h"
#include "engine/device/messages.h"
#include "engine/groundops/arrival.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/monitor/steps.h"
#include "engine/persistence/autosave.h"
#include "engine/persistence/flightsave.h"
#include "engine/persistence/tracklog.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/getters.h"
#include "engine/simlink/vars.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/device.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/profile.h"
#include "engine/state/ramp.h"
#include "engine/state/rules.h"
#include "engine/state/simlink.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/fuel.h"
#include "engine/world/vprofile.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

constexpr int TaxiSpeedLimit = 37;  // knots

// The record's check-ride word: the landings in bits 0..2 and one bit for
// each exercise done.
int CheckRideWord() {
    // The landings are clamped to 0..7 so that they cannot spill into the exercise bits. Nine
    // landings with exercises 0 and 2 done give 7 + 0x08 + 0x20 = 0x2F.
    const CheckRideValues& c = CheckRide;
    int word = c.Landings < 0 ? 0 : (c.Landings > 7 ? 7 : c.Landings);
    if (c.Exercise[0] > 0) word |= 0x08;
    if (c.Exercise[1] > 0) word |= 0x10;
    if (c.Exercise[2] > 0) word |= 0x20;
    return word;
}
constexpr int InterfaceQ400 = 36;

// A log line built from texts appended one by one; it remembers which were
// appended so the pro-service rule can ask afterwards.
struct FindingLine {
    // Start must be called first, as the text is uninitialised until then. Add keeps room for the
    // terminator and cuts off a part that no longer fits.
    char text[512];
    void Start(const char* head) { scpy(text, sizeof text, head); }
    void Add(const char* part) { std::strncat(text, part, sizeof text - std::strlen(text) - 1); }
    // A substring test, so asking for "HARD Landing!" also finds the very hard one.
    bool Has(const char* part) const { return std::strstr(text, part) != nullptr; }
};

bool StartsWith(const char* code, char c) { return code[0] == c; }

// Sets each bit together with its text, so that the recorded word and the log line agree. It has
// to run before BuildComment, which may clear the word, and before SIT resets the report flags
// tested here.
unsigned BuildViolations(FindingLine& line) {
    const MonitorState& m = Monitor;
    unsigned v = 0;
    line.Start("Violations:");
    auto add = [&](unsigned bit, const char* text) {
        v |= bit;
        line.Add(text);
    };
    // Fault points or dead reckoning excuse a missed report. CabinEmergencyKind is held one higher
    // than the kind FaultPoints expects: 2 is passed as 1 and scores 25 points, while 0 is passed
    // as -1 and scores none.
    if (FaultPoints(OpenFlight.Fault, OpenFlight.FaultAlt, 0, m.CabinEmergencyKind - 1) == 0 &&
        m.PositionReportsRequired && m.DeadReckoningMinutes == 0 &&
        (m.MissedReportState > 1 || m.TocLateState > 1 || m.MissedReport))
        add(0x0001, " Missed Position Report.");
    if (FlightRules.LightViolations) add(0x0002, " Lights not set properly.");
    if (m.AltimeterViolation) add(0x0004, " Altimeter not set properly.");
    if (m.GearDamaged) add(0x0008, " Gear damage.");
    if (m.GearOverspeed) add(0x0010, " Gear overspeed.");
    if (m.FlapDamaged) add(0x0020, " Flap damage.");
    if (m.FlapOverspeed) add(0x0040, " Flap overspeed.");
    if (m.SpeedViolation250) add(0x0080, " 250kts violation.");
    if (m.MsdViolation) add(0x0100, " Violated MSD.");
    // Raised only by the gauges, which see the panel go with the gear up.
    if (m.BellyLanding && !Options.DisableCrash) add(0x0200, " Belly landing.");
    if (std::strcmp(OpenFlight.Code, "XX") != 0 && !StartsWith(OpenFlight.Code, 'C') && Airline.PolicyFuel &&
        FuelPounds() > m.PlannedFuel)
        add(0x0400, " Fuel overload.");
    if (m.RunwayOverrun) {
        // 0x1800 joins the touchdown zone bit 0x0800 and the hard surface bit 0x1000. An overrun
        // stands for both, and the separate tests are skipped so that one landing is not listed
        // twice.
        add(m.UnpavedAllowed ? 0x0800u : 0x1800u, " Runway overrun.");
    } else {
        if (Options.EnableTdzNiceLanding && (TdzResult == TDZ_MISSED || TdzResult == TDZ_NO_RUNWAY)) add(0x0800, " Missed TDZ.");
        if (m.OffHardSurface && !m.UnpavedAllowed) add(0x1000, " Off hard surface.");
    }
    if (m.MaxSpeedViolation) add(0x2000, " Overspeed.");
    if (m.LongStopInStage5) add(0x4000, " Too slow to unload.");
    if (m.Stalled) add(0x8000, " Stalled.");
    if (v == 0) line.Add(" None.");
    return v;
}

// The window of a nice landing's rate, ft/min, by LANDING_RATE_NICE.
void NiceWindow(int* low, int* high) {
    static const int lows[4] = {0, 100, 200, 200};
    static const int highs[4] = {200, 300, 400, 500};
    int n = Options.LandingRateNice;
    if (n < 0) n = 0;
    if (n > 3) n = 3;
    *low = lows[n];
    *high = highs[n];
    // The touchdown zone result replaces the table's window: inside the zone it widens to 0..500,
    // and a miss makes it 1..0, which no rate can satisfy. Other results keep the window from the
    // table.
    if (Options.EnableTdzNiceLanding) {
        if (TdzResult == TDZ_INSIDE) {
            *low = 0;
            *high = 500;
        } else if (TdzResult == TDZ_MISSED || TdzResult == TDZ_NO_RUNWAY) {
            *low = 1;
            *high = 0;
        }
    }
}

unsigned BuildComment(FindingLine& line, unsigned& violations) {
    // Collects comment bits and texts as BuildViolations does, but also changes state: it may
    // settle the complainer, raise the inspection level and zero the violation word through the
    // reference. The order matters, because later rules read the complainer flag and the text
    // built so far. Without passengers it returns before all of that.
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    const int pax = f.PAX;
    unsigned c = 0;
    line.Start("Comments:");
    if (pax == 0) {
        line.Add(" None.");
        return 0;
    }
    auto add = [&](unsigned bit, const char* text) {
        c |= bit;
        line.Add(text);
    };
    const int kind = m.CabinEmergencyKind - 1;
    if (m.HasBeltSign && FaultPoints(f.Fault, 0, 0, kind) == 0 && m.SoothingAnnouncements < 2) {
        if (m.NoBeltOnSign) add(0x0001, " No Belt On sign.");
        if (m.NoBeltOffSign) add(0x0002, " No Belt Off sign.");
    }
    if (m.UnbeltedInjury == 2) add(0x0004, " Unbelted injury.");
    // One announcement is discounted when SoothingMinute lies more than 15 minutes before
    // touchdown: two announcements, minute 100 and an On minute of 120 leave 1, which is not
    // enough without SoothingWord. Clearing the flag here changes the outcome of the service,
    // landing and smooth flight rules below.
    if (m.ComplainerAboard) {
        if (m.SoothingAnnouncements > 0 && m.SoothingMinute && m.OnMinute - m.SoothingMinute > 15)
            --m.SoothingAnnouncements;
        if (m.SoothingAnnouncements > 1 || m.SoothingWord > 0) {
            line.Add(" Complainer mollified by soothing voices.");
            m.ComplainerAboard = 0;
        }
    }
    const int sco = f.Service >= 0 ? m.RequiredServices : 0;
    const int sc1 = m.ServicesGiven;
    if ((f.Type == 2 || Options.EnableCombi) && !m.ServiceWaived && !Options.DisableNoserv && sco > 0 &&
        f.Service > 0 && (m.NoServicePassengers > 0 || sc1 < sco) && m.PlannedBlockMinutes > 60 &&
        m.CabinCrewAboard && !m.ServiceExcused) {
        char text[96];
        // With 100 passengers and 10 in NoServicePassengers the limit is 100 / 2 + 10 = 60. A
        // complainer still aboard skips the draw.
        if (m.ComplainerAboard || Random(pax + 1) < pax / 2 + m.NoServicePassengers) {
            std::snprintf(text, sizeof text, " Bad service (1) NSP:%d SC1:%d SC2:%d SCO:%d.", m.NoServicePassengers,
                          sc1, m.ServicesGiven2, sco);
            add(0x0008, text);
        } else if (sc1 < sco && (m.ComplainerAboard || Random(sc1 - 4 * sco + 15) < 7)) {
            std::snprintf(text, sizeof text, " Bad service (2) SC1:%d SC2:%d SCO:%d.", sc1, m.ServicesGiven2, sco);
            add(0x0008, text);
        }
    }
    PaxComplaintFlags(f.MinG, f.MaxG, f.LandSpeed, f.AltMins, f.MaxTurb, m.TurbulenceCount, f.ETE, f.Minutes, "A2");
    int late = 0, early = 0;
    const int margin = GetBlockMargins(f.ETE, f.Minutes, &late, &early);
    // The margin is negative when the flight took longer than planned. Ten minutes over on a 120
    // minute schedule exceed the tolerance of 120 * 5 / 100 + 1 = 7.
    const bool isLate = margin < 0 && -margin > late;
    if (m.CabinCrewAboard && !m.LandingAlertGiven) add(0x0200, " No LAND warning.");
    if (m.CabinCrewAboard && !m.TakeoffAlertGiven) add(0x0100, " No T/O warning.");
    if (m.CabinRateComplaint && Random(100) + 1 < pax) add(0x0010, " Ear pain.");
    if (m.CabinTempComplaint && Random(100) + 1 < pax) add(0x0020, " Bad cabin temps.");
    int low = 0, high = 0;
    NiceWindow(&low, &high);
    const int rate = std::abs(f.LandSpeed);
    const int mlw = Aircraft.MaxLandingWeight;
    // The bounce limit tightens with the setting: 72 cycles at 0, 36 at 2 and 18 at 3. A maximum
    // landing weight below 500 switches the weight test off.
    if (rate >= low && rate <= high && !StartsWith(f.Code, 'C') && !StartsWith(f.Code, 'X') && !isLate &&
        !m.ComplainerAboard && !m.CollisionMark && m.BounceCycles <= 72 - 18 * Options.LandingRateNice &&
        (mlw < 500 || m.TouchdownWeight <= mlw) && std::abs(m.TouchdownPitch) <= Options.LandingMaxPitch &&
        m.TouchdownPitch <= 500 && std::abs(m.TouchdownBank) <= Options.LandingMaxBank && !m.RunwayOverrun) {
        add(0x0040, " Nice Landing!");
        if (Options.EnableTdzNiceLanding && TdzResult == TDZ_INSIDE)
            LogMessage("Using TDZ Landing Criteria for 'Nice Landing'.");
    }
    if (!EmergencyDeclared && rate >= HardLandingRate()) {
        if (mlw > 500 && m.TouchdownWeight > mlw) {
            line.Add(" VERY HARD Landing!");
            InspectLevel(3, 2);
        } else {
            line.Add(" HARD Landing!");
            InspectLevel(2, 1);
        }
    }
    char aci[32];
    std::snprintf(aci, sizeof aci, " ACI=%d.", Adapters.InterfaceNumber);
    line.Add(aci);
    // There are two ways to judge: by the recorded G extremes and go-arounds, or, for
    // InterfaceQ400 and aircraft flagged like it, by the absence of listed events followed by a
    // draw.
    if (Adapters.InterfaceNumber != InterfaceQ400 && !m.InterfaceModelQ400) {
        // The monitor's count is cleared earlier in the IN processing; the
        // record keeps the flight's go-arounds.
        if (f.MinG >= 6000 && f.MaxG <= 14000 && f.GoArounds == 0 && !m.ComplainerAboard && !m.CollisionMark &&
            !m.AbnormalEvent)
            add(0x0400, " Smooth flight!");
    } else if (m.GearDamaged || m.GearOverspeed || m.FlapDamaged || m.FlapOverspeed || m.MsdViolation ||
               m.MaxSpeedViolation || m.Stalled || m.RunwayOverrun || m.UnbeltedInjury || m.TurbulenceCount > 31 ||
               m.TaxiSpeedMax >= TaxiSpeedLimit || m.ComplainerAboard || m.CollisionMark || m.AbnormalEvent) {
        line.Add(" Not a smooth flight this time.");
    } else {
        const int r = Random(101);
        char text[48];
        if (r > 94) {
            std::snprintf(text, sizeof text, " Not a smooth flight this time (%d)!", r);
            line.Add(text);
        } else {
            std::snprintf(text, sizeof text, " Smooth flight (%d) !", r);
            add(0x0400, text);
        }
    }
    if (m.TaxiSpeedMax > TaxiSpeedLimit) add(0x0800, " Taxi too fast.");
    if (m.LowFlightCount + (m.ComplainerAboard ? 1 : 0) > 1) add(0x8000, " Flew too low.");
    // A cabin event counts only once the captain declared it; one left
    // without a response is judged by the score sheet instead.
    const bool cabinDeclared = m.CabinEmergencyKind > 0 && OpenFlight.CabinResponse == 2;
    const bool emergency = EmergencyDeclared || cabinDeclared || m.MissionEmergency;
    if (emergency) {
        add(0x2000, " Emergency declared!");
        if (m.SuccessfulLanding || m.OnText[0]) {
            line.Add(" Successful Emergency Landing!");
            // Replaces all bits collected so far with 0x2000 plus 0x1000, though their texts stay
            // in the line. The exact value is tested further down to withhold the pro service
            // praise.
            c = 0x3000;
            violations = 0;
        }
    }
    // Codes starting with C keep the log text, the raised inspection level and any cleared
    // violations, but record no comment bits.
    if (StartsWith(f.Code, 'C')) return 0;
    // Pro service is judged partly from the finished text, so rewording one of these comments
    // above means changing it here too.
    static const char* const spoilers[] = {" Runway overrun.", " Missed TDZ.", " Stalled.", " No Belt On sign.",
                                           " No Belt Off sign.", " Unbelted injury.", " Bad service (",
                                           " Ear pain.", " Bad cabin temps.", "HARD Landing!", " Taxi too fast."};
    bool spoiled = false;
    for (const char* s : spoilers) spoiled = spoiled || line.Has(s);
    // The overrun and TDZ texts belong to the violation line.
    spoiled = spoiled || m.RunwayOverrun || (Options.EnableTdzNiceLanding && (TdzResult == TDZ_MISSED || TdzResult == TDZ_NO_RUNWAY)) ||
              m.Stalled;
    if (c != 0x3000 && !spoiled && !isLate && m.TurbulenceCount < 45 && !m.CabinRateComplaint &&
        !StartsWith(f.Code, 'C') && !StartsWith(f.Code, 'X') && m.LowFlightCount == 0 && !m.CollisionMark &&
        !m.DepartedWithoutClearance && !m.AbnormalEvent && !m.CabinTempComplaint && sc1 >= sco &&
        (!m.OffHardSurface || m.UnpavedAllowed) && !m.ComplainerAboard)
        add(0x0080, " Pro service!");
    if (std::strlen(line.text) < 11) line.Add(" None.");
    return c;
}

}  // namespace

// ------------------------------------------------------------ IN

void SIT(int) {
    // Gathers the flight's figures into the record, has BuildViolations and BuildComment judge
    // them, and then clears the flags they have read. It needs a touchdown text or a declared
    // emergency, and once InText is filled further down a second call only logs and returns.
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    if (m.OnText[0] == 0 && !EmergencyDeclared) {
        LogMessage("SIT(On)");
        return;
    }
    if (m.InText[0]) {
        LogMessage("SIT(In)");
        return;
    }
    GetCurrentAirport(0);
    scpy(m.CurrentAirportText, sizeof m.CurrentAirportText, CurrentAirport.Icao);
    m.FlightMinutes = GetMinutes(7);
    char label[32];
    std::snprintf(label, sizeof label, "IN at %s", CurrentAirport.Icao);
    DumpFlightState(label, 13);
    int localHour = 0, localMinute = 0;
    LocalHourMinute(&localHour, &localMinute);
    TakeZulu(m.InStamp);
    m.InLocalStamp = ZuluStamp{m.InStamp.Year, m.InStamp.Day, localHour, localMinute};
    f.InYear = m.InStamp.Year;
    f.InDay = m.InStamp.Day;
    f.InHour = m.InStamp.Hour;
    f.Min = m.InStamp.Minute;
    f.InYearLocal = m.InLocalStamp.Year;
    f.InDayLocal = m.InLocalStamp.Day;
    f.InHourLocal = localHour;
    f.InMinLocal = localMinute;
    f.Minutes = m.InMinute = m.FlightMinutes;
    m.InFuel = FuelPounds();
    CFBFF();
    f.NightMinutes = m.NightMinutes;
    f.GroundMinutes = m.GroundMinutes;
    f.MaxAlt = m.MaxIndicatedAltitude;
    f.TouchdownPitch = m.TouchdownPitch;
    f.TouchdownIas = m.TouchdownIas;
    m.TocLimitMinute = 45;
    f.GoArounds = m.GoAroundCount;
    m.GoAroundCount = 0;
    BlockText(m.InStamp, m.InText, sizeof m.InText);
    if (m.BounceCycles) LogF("Bounced for %d ticks", m.BounceCycles);
    // The open flight's legs decide: an arrival may have dropped them.
    SetGSXCrew(0, 0, f.NextLegs[0][0] == 0 ? 1 : 0);
    SetGSXPax(f.PAX - m.PassengersStaying);
    DisabledHook();
    LogF("AFF:%d IFF:%d FA:%d ED:%d SL:%d AD:%d", Pages.FlightFailure, m.LastDetectedFault, f.FaultAlt,
         EmergencyDeclared, m.SuccessfulLanding, m.AircraftDamage);
    // A failure is taken over directly only with FailureTripped at 1. Others, such as the bird and
    // ignition failures that set 2 and 3, fall back on the last detected fault.
    f.Fault = Pages.FailureTripped == 1 ? Pages.FlightFailure : 0;
    if (f.Fault == 0) f.Fault = m.LastDetectedFault;
    f.LogDamage = m.AircraftDamage ? m.AircraftDamage : GetDamageBySpeed();
    f.MinG = m.GTrackers[0] < m.GTrackers[1] ? m.GTrackers[0] : m.GTrackers[1];
    f.MaxG = m.GTrackers[2] > m.GTrackers[3] ? m.GTrackers[2] : m.GTrackers[3];
    f.LandSpeed = m.TouchdownVS;
    // Exposure with personal oxygen is stored as a negative number, which keeps the minutes on
    // record without reaching the complaint test for more than 30. It must be set before
    // BuildComment reads it.
    if (!m.LargeAircraft && !LinkInputs.Inop.PRESSURIZED_INOP)
        f.AltMins = m.PersonalOxygen && Options.EnablePersonalOxygen ? -m.HypoxiaExposure : m.HypoxiaExposure;
    f.MaxHead = m.MaxHeadwind;
    // Without a sample there is nothing to divide by, so both averages become 0.
    if (m.SpeedSamples < 1) {
        f.AvgTAS = f.AvgGS = 0;
    } else {
        f.AvgTAS = SaturateInt(m.TasSum / m.SpeedSamples);
        f.AvgGS = SaturateInt(m.GsSum / m.SpeedSamples);
    }
    // The fuel left is weight times gallons, with the weight held in tenths: 67 * 1000 / 10 =
    // 6700, which from 10000 at departure gives a burn of 3300.
    f.FuelBurn = m.DepartureFuel - SaturateInt(m.FuelWeight10 * m.FuelGallons / 10);
    LogF("Dam:%d MaG:%d MiG:%d ATAS:%d AGS:%d FB:%d", f.LogDamage, f.MaxG, f.MinG, f.AvgTAS, f.AvgGS, f.FuelBurn);
    FindingLine violations;
    unsigned v = BuildViolations(violations);
    LogMessage(violations.text);
    FindingLine comments;
    // The violation word goes in by reference, so it may be stored only after this call.
    const unsigned c = BuildComment(comments, v);
    f.Violations = static_cast<int>(v);
    f.Comment = static_cast<int>(c);
    LogMessage(comments.text);
    // In stage -2 the scheduled and the flown time both become the minutes since block-out, so the
    // record shows no delay.
    if (ActualStage == -2) {
        ZuluStamp now{};
        TakeZulu(now);
        f.ETE = f.Minutes = SubtractStamps(now.Year, now.Day, now.Hour, now.Minute, m.BlockOutStamp.Year,
                                           m.BlockOutStamp.Day, m.BlockOutStamp.Hour, m.BlockOutStamp.Minute);
        f.Check = CheckRideWord();
    }
    m.RouteFollowed = 0;
    ClearTrackLogNames();
    if (Profile.RequireGate == 1) LoadDestinationParking();
    // The two builders above read these flags; clearing them sooner would lose a missed report
    // violation or let an abnormal flight pass as a smooth one.
    m.AbnormalEvent = 0;
    m.TocLateState = m.MissedReportState = 0;
    m.MissedReport = 0;
    ResetFOCallouts();
    if (!m.InProcessedThisRun) {
        m.InProcessedThisRun = 1;
        m.NotClearedAlert = 0;
        m.WelcomeDelay = 999999;
    }
    ResetCalloutFlags();
    if (!EmergencyDeclared && Options.SimAutosaveWhenIn) m.AfterInSave = 1;
    if (Options.SimAutosaveFiles) {
        SimLink.AutosaveCountdown = 0;
        if (CheckSaveTime() == 1) {
            SimLink.SavedLatitude = m.AircraftLatitude;
            SimLink.SavedLongitude = m.AircraftLongitude;
            SimLink.SavedAltitude = m.IndicatedAltitude;  // the save keeps the indicated altitude
            if (SaveFlight() == 1) Pages.TimeHighlight = 10;
        }
        SimLink.AutosaveCountdown = 18;
    }
}

// Writes the end of the flight once: EndOfFlightWritten turns further calls away until it is
// reset. The release is written only in AirlineMode 1 and when the caller asks for it.
void TAGI(const char* text, int releaseCopy) {
    MonitorState& m = Monitor;
    if (m.EndOfFlightWritten == 1) return;
    LogMessage("TAGI() Writelog(0)");
    m.Status = 1;
    WriteFlightEnd(text);
    if (AirlineMode == 1 && releaseCopy) WriteRelease(Airline.Name, 5, "In", CurrentFlight.Sequence, 0);
    m.EndOfFlightWritten = 1;
    // The closed flight's messages and its unloading bypass go with it.
    MessageQueue.count = MessageQueue.viewed = -1;
    ReadyChecks.ReadyCheckBypass = 0;
}

// Closes the flight by hand: it supplies a missing touchdown, runs SIT and then writes the log
// through TAGI. Both stages drop to 0 first, so SIT is not entered with stage -2 still set. For a
// flight already in, only the current airport is refreshed.
int L() {
    MonitorState& m = Monitor;
    Stage = ActualStage = 0;
    if (LogStages()) {
        LogF("Stage: %d L()", Stage);
        LogF("Stage: A=%d", ActualStage);
    }
    m.Status = 0;
    if (m.InMinute) {
        GetCurrentAirport(0);
        scpy(m.CurrentAirportText, sizeof m.CurrentAirportText, CurrentAirport.Icao);
    } else {
        if (m.OnText[0] == 0) SOnT(1);
        SIT(OpenFlight.Logno);
        // SIT fills InMinute, so a 0 here means that it returned early or the flight minute itself
        // was 0; the log is then not written.
        if (m.InMinute) {
            TAGI("Writelog(0) Location 13", 1);
            QueueMessage(2, "Flight Update Transmitted", "", "", 0, 2, 0);
        } else {
            LogMessage("ERROR - Writelog() Location 13 not called!");
        }
    }
    const int r = CopyUserDest();
    m.FlightCommitted = 0;
    return r;
}

// ------------------------------------------------------------ judgement helpers

int GetBlockMargins(int scheduled, int actual, int* lateTolerance, int* earlyTolerance) {
    // Worked wide: a restored save may hold any number of minutes.
    const int64_t s = scheduled;
    // On a 200 minute schedule 11 minutes late and 31 early are tolerated; a 40 minute one works
    // out at 3 and 7 and gets the floors of 5 and 10.
    int late = static_cast<int>(s * 5 / 100 + 1);
    if (late < 5) late = 5;
    int early = static_cast<int>(s * 15 / 100 + 1);
    if (early < 10) early = 10;
    if (lateTolerance) *lateTolerance = late;
    if (earlyTolerance) *earlyTolerance = early;
    // Positive when the flight was shorter than planned, negative when longer. The result is
    // clamped because the difference of two ints can exceed the range of an int.
    const int64_t margin = s - actual;
    return margin > INT32_MAX ? INT32_MAX : margin < INT32_MIN ? INT32_MIN : static_cast<int>(margin);
}

// Both marks only rise: with level 2 and captain damage 1 standing, a call with (3, 2) raises
// both, and a later (2, 0) changes nothing. Level 0 leaves the inspection level alone and updates
// the phase.
int InspectLevel(int level, int captainCaused) {
    MonitorState& m = Monitor;
    if (captainCaused > m.CaptainDamage) m.CaptainDamage = captainCaused;
    if (level != 0) {
        if (m.InspectionLevel > level) return m.InspectionLevel;
        m.InspectionLevel = level;
    }
    m.InspectionPhase = ActualStage >= 0 && ActualStage <= 3 ? 1 : ActualStage == 4 ? 2 : 3;
    return ActualStage;
}

int InspectLevel() { return InspectLevel(0, 0); }

int FaultPoints(int code, int altitude, int version, int kind) {
    int points = 0;
    int folded = code;
    for (int hundred = 300; hundred <= 900; hundred += 100) {
        // Detail codes fold to their hundred for the table search: 702 becomes 700 and brings 20
        // points at once. The bounds are exclusive, so 700 and 799 are left as they are.
        if (code > hundred && code < hundred + 99) {
            folded = hundred;
            points += 20;
            break;
        }
    }
    for (const FailureRow& r : FailureTable)
        if (r.CodeAndChannels / 10 == folded && r.SeverityPoints > 0) points += r.SeverityPoints;
    // An active fault that scored nothing so far still counts 20, so it can excuse the flight like
    // a listed one.
    if (points == 0 && ActiveFaultList.Count > 0) points = 20;
    if (version <= 16 && altitude > 0) points += 1;
    if (kind == 1) points += 25;
    if (kind == 2) points += 35;
    return points;
}

void ComfortThresholds(int loadClass, int* minG, int* maxG) {
    // By load class: 0 none, 1 fragile or live cargo, 2 passengers, 3 a
    // complainer aboard.
    static const int maxGLimit[4] = {24000, 21000, 19000, 17000};
    static const int minGLimit[4] = {799, 1200, 1200, 2000};
    const int j = loadClass < 0 ? 0 : loadClass > 3 ? 3 : loadClass;
    *minG = minGLimit[j];
    *maxG = maxGLimit[j];
}

int PaxComplaintFlags(int minG, int maxG, int landingRate, int altMins, int maxTurb, int maxBank, int scheduledMinutes,
                      int blockMinutes, const char*) {
    static const int rateLimit[4] = {700, 600, 600, 500};
    // The answer is a set of bits: 1 for a hard landing, 2 for a rough ride, 4 for cabin altitude
    // and 8 for delay. A complainer aboard selects class 3, with tighter G, landing and delay
    // limits.
    const bool complainer = Monitor.ComplainerAboard != 0;
    const int j = complainer ? 3 : 2;
    int minGLimit = 0, maxGLimit = 0;
    ComfortThresholds(j, &minGLimit, &maxGLimit);
    int bits = 0;
    // The G extremes count only while turbulence stayed below 2, so rough air excuses them.
    if (maxTurb < 2) {
        if (minG < minGLimit) bits |= 2;
        if (maxG > maxGLimit) bits |= 2;
    }
    if (maxBank > 45) bits |= 2;
    if (std::abs(landingRate) > rateLimit[j]) bits |= 1;
    if (altMins > 30) bits |= 4;
    // An early arrival counts as no delay. 100 minutes scheduled and 140 used make 40, just over
    // the limit of 39; with a complainer 25 is already too much.
    int delay = blockMinutes - scheduledMinutes;
    if (delay < 0) delay = 0;
    if (delay > (complainer ? 24 : 39)) bits |= 8;
    return bits;
}

int HardLandingRate() {
    // A positive InspectiveLandingVS overrides the size table, which starts at 600 for class 0 and
    // adds 100 per class. A class outside 0..4 gets the most lenient value, 1000.
    if (Monitor.InspectiveLandingVS > 0) return Monitor.InspectiveLandingVS;
    static const int bySize[5] = {600, 700, 800, 900, 1000};
    const int size = Aircraft.SizeClass;
    return size >= 0 && size <= 4 ? bySize[size] : 1000;
}
