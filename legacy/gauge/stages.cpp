// The stage rules of the older gauge: what the monitor senses, how the
// confirmed stage follows it on each draw, and the handlers of the stage
// changes.
#include "legacy/gauge/stages.h"
#include "legacy/gauge/cabinstate.h"

#include <cstdio>
#include <cstring>

#include "legacy/common/planning.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/career.h"
#include "legacy/common/loading.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/times.h"
#include "legacy/common/timetext.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/keys.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/panelvars.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "platform/panel/gauge.h"

namespace legacy {

namespace {

// Takes the simulator's zulu time, and with local set also the local clock, which the Out and In
// stamps use. Without it the local fields are left as they were.
void Stamp(FlightStamp& s, bool local) {
    s.Year = TokenInt(panel::TOKEN_ZULU_YEAR);
    s.Day = TokenInt(panel::TOKEN_ZULU_DAY_OF_YEAR);
    s.Hour = TokenInt(panel::TOKEN_ZULU_HOUR);
    s.Minute = TokenInt(panel::TOKEN_ZULU_MINUTE);
    if (local) {
        // 52260 seconds are 871 minutes, which gives 14:31.
        const int minutes = CalcInt("(P:LOCAL TIME,seconds)") / 60;
        s.LocalHour = minutes / 60 % 24;
        s.LocalMinute = minutes % 60;
    }
    // GetTimeText writes the shared DateText and TimeText, so they are copied into the stamp at
    // once, before another call replaces them.
    GetTimeText(s.Year, s.Day, s.Hour, s.Minute);
    std::snprintf(s.Date, sizeof s.Date, "%s", DateText);
    std::snprintf(s.Time, sizeof s.Time, "%s", TimeText);
}

void MarkAnnouncementsDone() { Mon.AnnouncementsDone = 1; }

// The speed sums and their sample count are cleared together because SIT divides one by the other.
// MinG and MaxG are not touched here; callers set them themselves.
void ClearFlightSamples() {
    FlightNow& f = Mon.Flight;
    f.TouchdownRate = f.TouchdownAirspeed = f.TouchdownPitch = 0;
    f.Exposure = 0;
    f.TasSum = f.GsSum = 0;
    f.SpeedSamples = 0;
    f.MaxAltitude = f.MaxHeight = 0;
}

void FadeIfPlaying() {
    if (Mon.MusicPlaying) FadeMusic();
}

void PostTransmitted() { QueueMessage("", "Flight Update Transmitted", "", 0, 2); }

// An empty or null current airport counts as not at the destination. FollowStage calls
// GetCurrentAirport(0) before it asks.
bool AtDestination() {
    const char* here = CurrentAirport();
    return here && here[0] && std::strcmp(here, Mon.Flight.Destination) == 0;
}

} // namespace

// RequestedPage is recorded in both cases, but the page is drawn at once only when no message is
// shown.
void RequestPage(int page) {
    Mon.RequestedPage = page;
    if (Message.Shown) {
        // The message keeps the screen; taking it down shows this page,
        // not the one the message covered.
        Message.SavedPage = page;
        return;
    }
    Pages.CurrentPage = page;
    RenderPage();
    Screen.Dirty = 1;
}

// Moves ActualStage, the sensed stage, and leaves Stage, the confirmed one, to FollowStage. When
// movement ends the loading, the music is faded unless the airline also plays it for the taxi.
void EarlyStageAdvances() {
    if (Mon.ActualStage == StagePreLoad && !Mon.Offline && Mon.GroundSpeed > 0.5) Mon.ActualStage = StageLogin;
    if (Mon.ActualStage == StageLoading && !Mon.Offline && Mon.GroundSpeed > 1.0) {
        Mon.ActualStage = StageTaxiOut;
        if (Mon.MusicPlaying && AirlineMusicTaxi() != 1) FadeMusic();
    }
}

void StageAdvances() {
    // Up to the loading stage EarlyStageAdvances is in charge; Offline lets the rules below run at
    // any stage.
    if (Mon.ActualStage <= StageLoading && !Mon.Offline) return;
    const bool airborne = !Mon.OnGround;
    FlightNow& f = Mon.Flight;

    if (Mon.ActualStage == StageTaxiOut && airborne) {
        // The takeoff counts after TakeoffFrames draws in a row off the ground. One draw on the
        // ground sets the counter back to 0, so a short hop does not start the flight.
        if (++Mon.TakeoffFrames >= TakeoffFrames) {
            Mon.TakeoffFrames = 0;
            Mon.ActualStage = StageAirborne;
            FadeIfPlaying();
            ClearFlightSamples();
            f.GroundMinutes = f.NightMinutes = 0;
            // A high start value, so that the first lower reading can replace it as the minimum.
            f.MinG = 10000;
            MarkAnnouncementsDone();
            // Taken when the count is full, so the Off time trails the first airborne draw by
            // those frames.
            Stamp(f.Off, false);
        }
    } else {
        Mon.TakeoffFrames = 0;
    }

    // The first draw on the ground after the flight counts as the landing, with no frame count, so
    // the touchdown values are read as close to contact as possible. With Offline set, the earlier
    // stage does not matter.
    if ((Mon.ActualStage == StageAirborne || Mon.Offline) && !airborne) {
        Mon.ActualStage = StageTaxiIn;
        f.TouchdownRate = CalcInt("(A:VERTICAL SPEED,feet per minute)");
        f.TouchdownAirspeed = CalcInt("(A:AIRSPEED INDICATED,knots)");
        // Kept in hundredths of a degree, so a pitch of -3.25 is stored as -325.
        f.TouchdownPitch = static_cast<int>(CalcNumber("(A:PLANE PITCH DEGREES,degrees)") * 100.0);
        Stamp(f.On, false);
    }

    if (Mon.ActualStage == StageTaxiIn && airborne) {
        // A hop shorter than BounceFrames keeps the landing already stored. A longer one resumes
        // the flight and drops the touchdown values, so the next contact supplies new ones.
        if (++Mon.BounceFrames >= BounceFrames) {
            Mon.BounceFrames = 0;
            Mon.ActualStage = StageAirborne;
            FadeIfPlaying();
            f.MaxG = 0;
            f.MinG = 10000;
            ClearFlightSamples();
            MarkAnnouncementsDone();
        }
    } else if (!airborne) {
        Mon.BounceFrames = 0;
    }

    if (!Mon.Offline) {
        // A result of 0 from ReadyToUnload puts the aircraft at the ramp. If the answer changes
        // later, the sensed stage goes back to taxiing in; the else keeps both moves from
        // happening in one draw.
        if (Mon.ActualStage == StageTaxiIn && ReadyToUnload() == 0) Mon.ActualStage = StageAtRamp;
        else if (Mon.ActualStage == StageAtRamp && ReadyToUnload() != 0) Mon.ActualStage = StageTaxiIn;
    }
}

void FollowStage() {
    // The sensed stage may already be taxiing out while the confirmed one waits at loading for the
    // warning and the pushback to end. Transit sets Stage to StageTaxiOut, so this runs once per
    // departure.
    if (Mon.ActualStage == StageTaxiOut && Mon.Stage == StageLoading && !Mon.NotClearedWarning &&
        Mon.PushbackState <= 0) {
        Transit();
        RequestPage(PageFlightStatus);
    }
    if (Mon.ActualStage == StageTaxiIn && Mon.Stage == StageUnloading) {
        Mon.Stage = StageTaxiIn;
        RequestPage(PageFlightStatus);
    }
    // Block-in runs once: while the confirmed stage is already at the ramp
    // or unloading, the draw leaves it.
    if (Mon.ActualStage == StageAtRamp && !Mon.Offline && Mon.Stage != StageAtRamp && Mon.Stage != StageUnloading) {
        // Called ahead of AtDestination, which compares the current airport with the planned one.
        GetCurrentAirport(0);
        if (AtDestination()) {
            // SIT stamps the arrival and fills the block figures, so it comes before the margins
            // and the arrival page.
            SIT(Mon.Flight.Number, 0);
            UpdateSimTime();
            Mon.Flight.ArrivalMargin = GetBlockMargins(Mon.Flight.PlannedEte, Mon.ElapsedMinutes,
                                                       &Mon.Flight.LateTolerance, &Mon.Flight.EarlyTolerance);
            RequestPage(PageArrival);
            // Setting the confirmed stage ends the condition above; without it the block-in would
            // run again on the next draw.
            Mon.Stage = StageAtRamp;
        } else if (!Mon.FuelStopDone && !Mon.EmergencyReturn) {
            // A stop at another airport becomes a fuel stop, once per flight, and the confirmed
            // stage stays as it was. FuelStopDone keeps the following draws from starting it
            // again, until SOT clears it.
            Mon.FuelStopDone = 1;
            ResetCalloutFlags();
            Mon.FuelStop = 1;
            Mon.FlightPhase = 0;
            Mon.Flight.OutFuelGallons = 0;
            RequestPage(PageRefuel);
        }
    }
}

void ResetMonitorFlags() {
    Mon.TakeoffAnnounced = 0;
    Mon.AnnouncementsDone = 0;
    Mon.TakeoffFrames = Mon.BounceFrames = 0;
    Mon.ServicePassengers = Mon.Flight.Passengers;
    // Jets and turboprops abort a takeoff up to a higher speed.
    Mon.TakeoffAbortSpeed = Aircraft.EngineType == 1 || Aircraft.EngineType == 5 ? 80 : 50;
    Mon.AvgCabinRate = Mon.AvgVerticalSpeed = 9999;
}

// Opens the flight's figures at departure: out stamp, weight, fuel and fresh samples. Transit
// calls it for a normal departure, and PaxRevoltAbort calls it so that a flight that did not leave
// still gets an out stamp.
void SOT() {
    FlightNow& f = Mon.Flight;
    Stamp(f.Out, true);
    f.ArrivalDue = f.PlannedEte;
    f.TakeoffWeight = GetTotalWeight();
    f.OutFuelGallons = CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)");
    ClearFlightSamples();
    ResetCabinSamples();
    f.MinG = 10000;
    f.MaxG = 0;
    f.MaxBank = 0;
    f.GroundMinutes = f.NightMinutes = 0;
    ResetFailureFiring();
    Mon.FlightPhase = 0;
    Mon.TakeoffAlert = Mon.LandingAlert = 0;
    Mon.FuelStop = Mon.FuelStopDone = 0;
    Mon.ArrivalFlag = 0;
    ResetMonitorFlags();
    Mon.UninformedPassengers = f.Passengers > 0 ? 1 : 0;
    ReadRouteIdents();
    // Both airports must be filled in, because two empty names would also compare equal.
    // ReadRouteIdents is called first, ahead of the comparison with the route's ends.
    Mon.GpsPlan = std::strcmp(Link.RouteFrom, f.Departure) == 0 && std::strcmp(Link.RouteTo, f.Destination) == 0 &&
                  f.Departure[0] && f.Destination[0];
}

void Transit() {
    Mon.RadioReference = TokenInt(panel::TOKEN_GROUND_HEIGHT);
    SetAtcFlight(Mon.Flight.Number);
    SOT();
    Mon.ArrivalFlag = 0;
    // Both stages are set together, so FollowStage does not find the loading stage again and
    // repeat the departure.
    Mon.Stage = Mon.ActualStage = StageTaxiOut;
    if (Mon.MusicPlaying && AirlineMusicTaxi() != 1) FadeMusic();
    Mon.Flight.CareerLevel = CareerLevel();
    // In strict mode the flight is written to the log at departure with status 0; L later stores
    // it with status 1. Transmitted records that this was done.
    if (AirlineStrictMode() > 0) {
        FlightToRecord();   // the backup is named by this flight's number
        LogMessage("Writelog(1) Location 15");
        Writelog(1);
        StoreFlight(0);
        LogMessage("Writelog(0) Location 16");
        Writelog(0);
        WriteManifest();
        PostTransmitted();
        Mon.Transmitted = 1;
    }
    // A failure drawn without a minute fires at some minute of the flight.
    if (FaultLine.ActiveCode && FaultLine.FaultMinute == FaultMinuteUnset)
        FaultLine.FaultMinute = Mon.Flight.PlannedEte > 0 ? Random(Mon.Flight.PlannedEte) : 0;
    if (AirlineAssignGates() && std::strcmp(Mon.Flight.Destination, Mon.Flight.Departure) != 0)
        LoadParking(Mon.Flight.Destination);
    // The gate the approach clearance names and the arrival may change; a
    // gate the pilot chose before the departure is kept.
    if (AirlineAssignGates() && !Msg.AssignedGate) {
        // AssignGate gives an index from 0, or a negative number for none, while AssignedGate
        // counts from 1 so that 0 can mean no gate. Spot 4 is stored as 5, and -1 as 0.
        const int spot = AssignGate();
        Msg.AssignedGate = spot >= 0 ? spot + 1 : 0;
    }
    SimAction(13, 0, 0);
    WriteRelease();
    LoadTransitions(Mon.Flight.Destination);
}

// Closes the flight's figures at block-in. Both arguments are ignored; everything is taken from
// Mon.Flight, the simulator and the loading plan.
void SIT(int, int) {
    FlightNow& f = Mon.Flight;
    Stamp(f.In, true);
    // Refreshes ElapsedMinutes, which becomes the block time on the next line.
    UpdateSimTime();
    f.BlockMinutes = Mon.ElapsedMinutes;
    Mon.ServiceInterval = 30;
    f.FaultCode = FlightFaultCode();
    // A damage code already set is kept. When both kinds of damage are reported, the flaps' 102
    // wins over the gear's 101.
    if (f.DamageCode == 0) {
        if (CalcInt("(A:FLAP DAMAGE BY SPEED,bool)") == 1) f.DamageCode = 102;
        else if (CalcInt("(A:GEAR DAMAGE BY SPEED,bool)") == 1) f.DamageCode = 101;
    }
    f.Passengers = f.Passengers < 0 ? 0 : f.Passengers;
    f.AvgTas = f.SpeedSamples > 0 ? static_cast<int>(f.TasSum / f.SpeedSamples) : 0;
    f.AvgGs = f.SpeedSamples > 0 ? static_cast<int>(f.GsSum / f.SpeedSamples) : 0;
    // The density is in tenths, hence the division: 1000 gallons at 67 are 6700 by weight. With
    // 9000 planned, FuelBurn is 2300; it is negative if more is left than was planned.
    const double left = CalcNumber("(A:FUEL TOTAL QUANTITY,gallons)") * FuelDensityTenths() / 10.0;
    f.FuelBurn = Plan.PlannedFuel - static_cast<int>(left);
    BlockInEvaluation();
    // StartCheckride plans no time en route, so the actual block time stands in for it.
    if (Mon.ActualStage == StageCheckride) f.PlannedEte = f.BlockMinutes;
    if (!AtDestination()) LoadParking(f.Destination);
}

// Closes a flight and returns to login. SIT must come before StoreFlight, which copies the
// finished figures and the leg into the record.
void L() {
    Mon.Stage = Mon.ActualStage = StageLogin;
    SIT(Mon.Flight.Number, 0);
    StoreFlight(1);
    // The leg is cleared once its own record is closed: cleared first, a
    // later leg would close the first leg's record and leave its own open.
    Mon.Flight.Leg = 0;
    LogMessage("Writelog(0) Location 13");
    Writelog(0);
    PostTransmitted();
    Mon.Transmitted = 0;
}

void PaxRevoltAbort() {
    PlayFO("PAXBAD", "", 0, 10);
    // SOT and SIT run back to back, so the record has both an out and an in stamp although the
    // aircraft did not depart.
    SOT();
    Mon.Stage = Mon.ActualStage = StageLogin;
    // Set before FlightToRecord, which copies the status into the record's Code.
    std::snprintf(Mon.Flight.Status, sizeof Mon.Flight.Status, "CP");
    SIT(Mon.Flight.Number, 0);
    FlightToRecord();   // the backup is named by this flight's number
    LogMessage("Writelog(1) Location 11");
    Writelog(1);
    StoreFlight(1);
    Mon.Flight.Leg = 0;   // after its own record is closed, as in L
    LogMessage("Writelog(0) Location 12");
    Writelog(0);
    PostTransmitted();
    Mon.Transmitted = 0;
}

// Returns what belongs to one flight to its empty state. The flight number, the airports, the
// passengers and the planned time are left alone, so StartCheckride can set them before it calls
// this.
void ClearFlight() {
    FlightNow& f = Mon.Flight;
    std::memset(&f.Out, 0, sizeof f.Out);
    std::memset(&f.In, 0, sizeof f.In);
    f.BlockMinutes = f.NightMinutes = f.GroundMinutes = 0;
    f.TouchdownRate = f.TouchdownAirspeed = f.TouchdownPitch = 0;
    std::snprintf(f.Status, sizeof f.Status, "--");
    f.FaultCode = f.DamageCode = 0;
    f.MinG = f.MaxG = 0;
    f.CareerLevel = -1;   // until the departure stores the pilot's level
    Snapshot = WeatherSnapshot{};
    CurrentFlight.SnapFlag = 0;
    CurrentFlight.SnapVis = CurrentFlight.SnapWind = CurrentFlight.SnapCeil = CurrentFlight.SnapDist = 0;
    ResetFlightMessages();
    // The boarding door opens by itself once for each flight.
    ResetGateCheck();
    ResetCheckride();
    ResetBoardingRun();
    // The next flight's first pushback keeps its safety briefings again.
    Push.Completed = 0;
    // The loading page's READY, the automatic loading's failure, the checks'
    // overrides and the pilot's load confirmation belong to one flight.
    FlightPages.LoadingComplete = 0;
    FlightPages.AutoloadFailed = 0;
    Load.OverrideReady = Load.OverrideStarred = 0;
    Keys.LoadConfirmed = Keys.FuelConfirmed = 0;
}

void StartCheckride() {
    Mon.Stage = Mon.ActualStage = StageCheckride;
    FlightNow& f = Mon.Flight;
    const int highest = HighestLoggedFlight();
    // Starts one above the highest logged flight: 500 and a last draw of 7 give 508. With an empty
    // log, draws of 40 and 7 give 99 + 40 + 1 + 7 = 147.
    f.Number = (highest > 0 ? highest + 1 : 99 + Random(100) + 1) + Random(20);
    GetCurrentAirport(0);
    // Departure and destination are the same airport, so the ride ends at its destination if it
    // returns to where it began.
    std::snprintf(f.Departure, sizeof f.Departure, "%s", CurrentAirport());
    std::snprintf(f.Destination, sizeof f.Destination, "%s", CurrentAirport());
    f.Passengers = 0;
    f.PlannedEte = 0;
    ClearFlight();
}

int SetAtcFlight(int flight) {
    SimAction(10, flight, 0);
    const char* prefix = AirlineAtcPrefix();
    if (prefix && prefix[0]) {
        char current[64];
        CalcText("(A:ATC AIRLINE, string)", current, sizeof current);
        char want[64];
        std::snprintf(want, sizeof want, "%s", Airline.AtcName);
        // Both names are put in upper case so that case does not matter. The cast is needed
        // because toupper is undefined for negative char values.
        for (char* p = current; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        for (char* p = want; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        // The identifier is sent when the simulator shows another airline, and on FS2004 in any
        // case. Prefix "ABC" and flight 123 give "ABC123", stored in Link.AtcId before action 12
        // is requested.
        if (std::strcmp(current, want) != 0 || Link.SimKind == SimKindFs2004) {
            std::snprintf(Link.AtcId, sizeof Link.AtcId, "%s%d", prefix, flight);
            SimAction(12, 0, 0);
        }
    }
    return 0;
}

void StartLoadingLeg() {
    SetAtcFlight(Mon.Flight.Number);
    StartLoading();
}

} // namespace legacy

#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/common/logbook.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

namespace {

// N comes from the array itself, so a field's size cannot be passed wrongly; a pointer will not
// compile. A null text gives an empty field, and bytes behind the terminator keep their old
// content.
template <size_t N>
void Put(char (&field)[N], const char* text) {
    // Cut to the field: a text field holds N - 1 characters.
    const size_t n = text ? strnlen(text, N - 1) : 0;
    if (n) std::memcpy(field, text, n);
    field[n] = '\0';
}

// Short converts without limiting, so its callers must pass values that fit 16 bits: 40000 would
// become -25536. Word limits instead: -5 becomes 0 and 70000 becomes 65535.
int16_t Short(int v) { return static_cast<int16_t>(v); }
uint16_t Word(int v) { return static_cast<uint16_t>(v < 0 ? 0 : (v > 0xFFFF ? 0xFFFF : v)); }

int ZuluClock(int* year, int* day, int* hour, int* minute) {
    *year = TokenInt(panel::TOKEN_ZULU_YEAR);
    *day = TokenInt(panel::TOKEN_ZULU_DAY_OF_YEAR);
    *hour = TokenInt(panel::TOKEN_ZULU_HOUR);
    *minute = TokenInt(panel::TOKEN_ZULU_MINUTE);
    return 0;
}

} // namespace

// Copies the running flight, the pilot, the aircraft, the cabin and the failure state into
// CurrentFlight. It changes nothing in Mon.Flight, so it can be called again whenever newer
// figures must reach the record.
void FlightToRecord() {
    const FlightNow& f = Mon.Flight;
    FlightRecord& r = CurrentFlight;
    r.Logno = f.Number;
    r.Seq = f.Leg;
    r.PilotNo = Pilots.CurrentNumber;
    r.EngineType = Short(Aircraft.EngineType);
    r.EngineCount = Short(Aircraft.EngineCount);
    Put(r.ACType, Aircraft.Model);
    Put(r.ACID, Aircraft.AtcId);
    Put(r.SRC, f.Departure);
    Put(r.DST, f.Destination);
    Put(r.Code, f.Status);
    r.ETE = Short(f.PlannedEte);
    r.PAX = Word(f.Passengers);
    r.OutYear = r.OutYearLocal = Short(f.Out.Year);
    r.OutDay = r.OutDayLocal = Short(f.Out.Day);
    r.OutHour = Short(f.Out.Hour);
    r.LogOutMin = Short(f.Out.Minute);
    r.OutHourLocal = Short(f.Out.LocalHour);
    r.OutMinLocal = Short(f.Out.LocalMinute);
    r.InYear = r.InYearLocal = Short(f.In.Year);
    r.InDay = r.InDayLocal = Short(f.In.Day);
    r.InHour = Short(f.In.Hour);
    r.Min = Short(f.In.Minute);
    r.InHourLocal = Short(f.In.LocalHour);
    r.InMinLocal = Short(f.In.LocalMinute);
    r.Minutes = f.BlockMinutes;
    r.NightMinutes = Word(f.NightMinutes);
    r.GroundMinutes = Word(f.GroundMinutes);
    r.OutWeight = f.TakeoffWeight;
    // The fraction of a gallon is dropped, then the value is limited to 0 to 65535.
    r.OutFuel = Word(static_cast<int>(f.OutFuelGallons));
    r.LandSpeed = Short(f.TouchdownRate);
    r.TouchdownIAS = Short(f.TouchdownAirspeed);
    r.TouchdownPitch = Short(f.TouchdownPitch);
    r.MinG = Word(f.MinG);
    r.MaxG = Word(f.MaxG);
    r.MaxAlt = Word(f.MaxAltitude);
    r.AltMins = f.Exposure;
    r.MaxHead = Aircraft.MaxHeadwind;
    r.FuelBurn = f.FuelBurn;
    // Guards the division: without samples there is no average to compute.
    if (f.SpeedSamples > 0) {
        r.AvgTAS = static_cast<int32_t>(f.TasSum / f.SpeedSamples);
        r.AvgGS = static_cast<int32_t>(f.GsSum / f.SpeedSamples);
    }
    r.Violations = Cabin.Violations;
    r.Comment = Cabin.Comments;
    r.MaxTurb = static_cast<uint16_t>(Cabin.MaxTurbulence);
    r.Fault = f.FaultCode;
    r.FaultAlt = Word(Faults.FailureAltitude);
    r.CabinOutcome = Word(Faults.CabinOutcome);
    r.CabinResponse = Word(Faults.CabinResponse);
    r.Check = static_cast<uint16_t>(CheckrideWord());
    r.LogDamage = f.DamageCode;
}

// Refreshes the record itself, so callers need FlightToRecord only when Writelog(1) comes earlier.
int StoreFlight(int status) {
    FlightToRecord();
    return CopyToRecord(status);
}

// Hands the shared log code the gauge's functions through pointers, so that code need not call the
// gauge by name. It must run before the log code uses any of these five.
void LinkLogbook() {
    LogRules.ZuluNow = ZuluClock;
    LogRules.PostMessage = QueueMessage;
    LogRules.RatingAllows = PilotRatingAllows;
    LogRules.ScoreFlight = ScoreFlight;
    LogRules.CareerLevel = CareerLevel;
}

} // namespace legacy
