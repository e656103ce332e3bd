// The key handler: one table row per page with the keys it answers and
// the routine that acts. Keys a row does not list do nothing.
#include "legacy/gauge/keys.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "legacy/common/airline.h"
#include "legacy/common/airports.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/career.h"
#include "legacy/common/config.h"
#include "legacy/common/flightgen.h"
#include "legacy/common/geometry.h"
#include "legacy/common/loading.h"
#include "legacy/common/log.h"
#include "legacy/common/logbook.h"
#include "legacy/common/paperwork.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "legacy/common/simreads.h"
#include "legacy/common/times.h"
#include "legacy/common/weather.h"
#include "legacy/gauge/boarding.h"
#include "legacy/gauge/cabinstate.h"
#include "legacy/gauge/callouts.h"
#include "legacy/gauge/checkride.h"
#include "legacy/gauge/ete.h"
#include "legacy/gauge/failures.h"
#include "legacy/gauge/gatecheck.h"
#include "legacy/gauge/messages.h"
#include "legacy/gauge/monitor.h"
#include "legacy/gauge/pending.h"
#include "legacy/gauge/pushback.h"
#include "legacy/gauge/shell.h"
#include "legacy/gauge/simlink.h"
#include "legacy/gauge/sounds.h"
#include "legacy/gauge/stages.h"
#include "legacy/gauge/screen/pagekit.h"
#include "legacy/gauge/screen/renderer.h"
#include "legacy/gauge/screen/screen.h"
#include "legacy/gauge/screen/sim.h"

namespace legacy {

namespace {

constexpr char OnGround[] = "(A:SIM ON GROUND,bool)";
constexpr char GroundVelocity[] = "(A:GROUND VELOCITY,knots)";
constexpr int EngineFailToggle = 66313;

void Go(int page) {
    Pages.CurrentPage = page;
    RenderPage();
}
void Render() { RenderPage(); }

// A bounded copy, cut to the field (a text field holds size - 1 characters).
void Copy(char* to, int size, const char* from) {
    if (size <= 0) return;
    const size_t n = from ? strnlen(from, static_cast<size_t>(size) - 1) : 0;
    if (n) std::memcpy(to, from, n);
    to[n] = '\0';
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool Grounded() { return CalcNumber(OnGround) != 0.0; }
bool StoppedOnGround() { return Grounded() && CalcNumber(GroundVelocity) < 0.5; }

void Transmitted(const char* line) { QueueMessage("", line, "", 0, 2); }

// A code put into the entry: its first four characters, the rest shown
// as unset ('_') rather than left from the last entry.
void SetEntry(const char* text) {
    const size_t n = text ? std::strlen(text) : 0;
    for (size_t i = 0; i < EntrySize - 1; ++i) Keys.Entry[i] = i < n ? text[i] : '_';
    Keys.Entry[EntrySize - 1] = '\0';
}

void OpenEntry(int mode, int back, int next) {
    Keys.EntryMode = mode;
    Keys.EntryBackPage = back;
    Keys.EntryNextPage = next;
    Go(54);
}

void StartDeboarding() {
    BoardingRun.UnloadArmed = 1;
    BoardingRun.UnloadStarted = 0;
}

void StoreSpot(int spot) {
    if (spot >= SpotMax) spot = -1;
    Keys.AssignedSpot = spot;
    Keys.AssignedSpotKind = spot >= 0 ? Parking.Spots[spot].ParkingType : -1;
    Msg.AssignedGate = spot >= 0 ? spot + 1 : 0;
}

// The weather of the selected offer before the flight is taken, of the
// flight itself afterwards.
const char* OfferOr(const char* offer, const char* flight) {
    const bool offered = !Keys.Resumed && FlightTable.Current >= 1 && FlightTable.Current < FlightTable.Count;
    return offered ? offer : flight;
}

// ---------------------------------------------------------------- start and administration

void KeysOldLog(int) {
    Shell.InitFlag = 0;
    Go(-1);
}

void KeysPilotChoice(int key) {
    if (key == 9) return Go(-1);
    if (key == 10) return KeysOldLog(key);
    // Keys 1 and 2 name the first two pilots; the others only when the
    // table holds that many.
    if (key > 2 && Pilots.Count <= key - 1) return;
    if (key > Pilots.Count) return;
    Pilots.CurrentNumber = Pilots.Pilots[key - 1].Number;
    GetPilotName();
    InitializeOrvo();
}

void KeysStart(int key) {
    switch (key) {
    case 1:
        Mon.Offline = 0;
        if (!Grounded()) return;
        if (Pilots.Count == 0) {
            Pilots.Pilots[0] = LegacyPilot{};
            Copy(Pilots.Pilots[0].Name, PilotNameSize, PlaceholderPilot);
            Pilots.Pilots[0].Number = 1;
            Pilots.Count = 1;
        }
        if (Pilots.Count == 1) {
            Pilots.CurrentNumber = Pilots.Pilots[0].Number;
            GetPilotName();
        }
        if (Pilots.CurrentNumber > -1) return InitializeOrvo();
        return Go(-2);
    case 2:
        Mon.Offline = 1;
        return InitializeOrvo();
    case 6:
        Profile.DebugMode = !Profile.DebugMode;
        return Go(-1);
    case 7: return Go(47);
    case 10: return KeysOldLog(key);
    }
}

void KeysConfigError(int key) {
    if (key == 1) InitializeOrvo();
    if (key == 10) Go(-1);
}
void KeysEmpty(int key) {
    if (key == 10) Go(-1);
}
void KeysRemoved(int key) { Go(key == 1 ? 10 : -1); }
void KeysNotice(int key) {
    Keys.AircraftNotConfigured = 0;
    Go(key == 1 ? 10 : -1);
}
void KeysStatistics(int key) { Go(key == 9 ? Keys.ReturnPage : -1); }
void KeysBackToDispatch(int key) { Go(key == 9 ? 10 : -1); }
void KeysToStart(int) { Go(-1); }
void KeysLinkFailed(int) {
    Keys.LinkFailed = 0;
    Keys.LinkWatchdog = 0;
    Go(-1);
}

// ---------------------------------------------------------------- dispatch

// The time limit starts as the airline's, 120 minutes when it sets none.
void TakeAirlineTimeLimit() {
    if (Keys.TimeLimitSet) return;
    Keys.TimeLimitSet = 1;
    Keys.TimeLimit = Airline.DefTimeLimit > 0 ? Airline.DefTimeLimit : 120;
    Keys.SavedTimeLimit = Keys.TimeLimit;
}

void OffersFromHere() {
    TakeAirlineTimeLimit();
    GetCurrentAirport(0);
    LoadSchedule();
    GateCheck.DoorRequested = 0;
    CheckRideStatus();
    if (CheckRide.State == 0) return Go(50);
    if (!Keys.DispatchAirport[0]) Copy(Keys.DispatchAirport, EntrySize, CurrentAirport());
    if (std::strcmp(FlightTable.Airport, Keys.DispatchAirport) != 0) {
        Offers.WindowTime = static_cast<int>(CalcNumber("(P:LOCAL TIME,seconds)")) / 60;
        // The offers follow the pilot's time limit of page 15.
        const int airlineLimit = Airline.DefTimeLimit;
        Airline.DefTimeLimit = Keys.TimeLimit;
        MakeFlightTable(GetLocalWeekday(), -1);
        Airline.DefTimeLimit = airlineLimit;
        Copy(FlightTable.Airport, FlightIcaoSize, Keys.DispatchAirport);
    }
    if (FlightTable.Count <= 0) return Go(12);
    FlightTable.Current = 0;
    Go(11);
}

void KeysDispatch(int key) {
    switch (key) {
    case 1: return OffersFromHere();
    case 2:
        Go(18);
        if (!Keys.HistoryPosted) {
            Keys.HistoryPosted = 1;
            QueueMessage("", "Downloading History", "Please Wait", 0, 2 + Random(2));
        }
        return;
    case 3:
        TakeAirlineTimeLimit();
        Keys.SavedTimeLimit = Keys.TimeLimit;
        if (Keys.TimeLimit == 0) Keys.TimeLimit = 120;
        return Go(15);
    case 4:
        if (Aircraft.ServiceKind == 2 && CurrentFlight.Type != 1 && Profile.PaxPrompt) {
            GetMaxPax();
            Keys.ReturnPage = 10;
            return Go(57);
        }
        Keys.TypedDestination = 1;
        return OpenEntry(EntryDestination, 10, 13);
    case 5: return Go(39);
    case 6:
        ReadRouteIdents();
        SetEntry(Link.RouteTo);
        Keys.RouteFlight = 1;
        Manifest.Count = 0;
        return OpenEntry(EntryDestination, 10, 53);
    case 7: return Go(6);
    case 10: return Go(-1);
    }
}

void KeysOffers(int key) {
    switch (key) {
    case 1:
        if (FlightTable.Current < FlightTable.Count - 1) ++FlightTable.Current;
        return Render();
    case 2:
        if (FlightTable.Current > 0) --FlightTable.Current;
        return Render();
    case 3:
        Keys.RouteFlight = 0;
        SelectFlightRow(FlightTable.Current);
        ClearFlight();
        Generated.DestinationIndex = FindIcao(Generated.DST);
        Generated.DepartureIndex = FindIcao(Generated.SRC);
        Keys.DiversionCount = 0;
        MakeSM();
        return Go(13);
    case 4:
        Keys.ReturnPage = 11;
        if (FlightTable.Current >= 0 && FlightTable.Current < FlightTable.Count)
            RequestStationWeather(FlightTable.Rows[FlightTable.Current].DST);
        return Go(38);
    case 9: return Go(10);
    case 10: return Go(-1);
    }
}

// The chosen flight becomes the one the monitor follows.
void TakeFlight() {
    FlightNow& f = Mon.Flight;
    f.Number = CurrentFlight.Logno;
    f.Leg = CurrentFlight.Seq;
    Copy(f.Departure, sizeof f.Departure, Plan.Departure);
    Copy(f.Destination, sizeof f.Destination, Plan.Destination);
    f.PlannedEte = Plan.Ete;
    f.Passengers = Plan.Passengers;
}

// Starts the loading leg and opens the Load in Progress page.
void StartLoadingNow();

void AcceptFlight(int key) {
    TakeFlight();
    if (Keys.RouteFlight) {
        SetAtcFlight(Mon.Flight.Number);
        Load.Loading = 0;
        WriteRelease();
        return Go(22);
    }
    Loading.Autoload = 0;
    for (int& c : Loading.LoadingCounters) c = 0;
    if (key == 1 && Airline.LoadWhat > 0 && Link.LinkUp) Loading.Autoload = 1;
    if (ReadyToLoad() != 0) {
        Keys.ReturnPage = 13;
        Keys.LoadAnnounced = 1;
        if (Airline.StrictMode >= 2) return Go(42);
        WriteRelease();
        return Go(20);
    }
    GetCurrentAirport(0);
    if (std::strcmp(CurrentAirport(), Generated.SRC) != 0) {
        LogF("Not at SRC Airport: '%s' vs '%s' NodeNext=%d Lat %f Long %f", CurrentAirport(), Generated.SRC,
             Airports.Count, CalcNumber("(A:PLANE LATITUDE,degrees)"), CalcNumber("(A:PLANE LONGITUDE,degrees)"));
        Keys.ReturnPage = 13;
        return Go(8);
    }
    Keys.LoadAnnounced = 1;
    if (Airline.StrictMode >= 2) {
        Keys.ReturnPage = 13;
        return Go(42);
    }
    StartLoadingNow();
}

void KeysReview(int key) {
    switch (key) {
    case 1:
    case 2: return AcceptFlight(key);
    case 3:
        Keys.SavedEte = Plan.Ete;
        Keys.ReturnPage = 13;
        return Go(53);
    case 4:
        Keys.ReturnPage = 13;
        Keys.ManifestScroll = 0;
        return Go(41);
    case 5: {
        Keys.ReturnPage = 13;
        const FlightRow* row = FlightTable.Current >= 0 && FlightTable.Current < FlightTable.Count
                                   ? &FlightTable.Rows[FlightTable.Current]
                                   : nullptr;
        if (Keys.WeatherToggle == 0)
            RequestStationWeather(OfferOr(row ? row->DST : Plan.Destination, Plan.Destination));
        else
            RequestStationWeather(OfferOr(row ? row->SRC : Plan.Departure, Plan.Departure));
        Keys.WeatherToggle = !Keys.WeatherToggle;
        return Go(38);
    }
    case 9:
        if (Keys.LegStored) CopyLegToState(0);
        if (Keys.RouteFlight || Keys.TypedDestination) return Go(10);
        return Go(Keys.Resumed ? 32 : 11);
    case 10: return Go(-1);
    }
}

void KeysReviseEte(int key) {
    switch (key) {
    case 1:
        if (Plan.Ete > Plan.MinEte) Plan.Ete = Plan.Ete - 5 < Plan.MinEte ? Plan.MinEte : Plan.Ete - 5;
        return Render();
    case 2:
        if (Plan.Ete < Plan.MaxEte) Plan.Ete = Plan.Ete + 5 > Plan.MaxEte ? Plan.MaxEte : Plan.Ete + 5;
        return Render();
    case 3:
        if (Plan.CruiseAlt == 0) Plan.CruiseAlt = Performance.CruiseAlt;
        EstimateTrip(Plan.Payload, Plan.CruiseAlt, Plan.Departure);
        CalcBlockTime(Plan.Distance, Plan.TotalTaxi, Plan.CruiseAlt);
        Plan.MinEte = GetMinEte(Plan.Ete, Plan.Distance, Plan.TotalTaxi);
        Plan.MaxEte = GetMaxEte(Plan.Ete, Plan.Distance, Plan.TotalTaxi);
        return Render();
    case 4:
        Keys.EteRevised = 1;
        FuelForBlockTime(Plan.Ete);
        return Go(53);
    case 9:
        Plan.Ete = Keys.SavedEte;
        Keys.ReturnPage = 13;
        return Go(53);
    case 10: return Go(-1);
    }
}

void KeysTimeLimit(int key) {
    switch (key) {
    case 1:
        if (Keys.TimeLimit > 30) Keys.TimeLimit -= 30;
        return Render();
    case 2:
        Keys.TimeLimit += 30;
        return Render();
    case 3:
        Copy(FlightTable.Airport, FlightIcaoSize, "NONE");
        return Go(10);
    case 9:
        Keys.TimeLimit = Keys.SavedTimeLimit;
        return Go(10);
    case 10: return Go(-1);
    }
}

void KeysDeregister(int key) {
    if (key == 9) return Go(10);
    if (key == 10) return Go(-1);
    const int at = FindIcao(Keys.DispatchAirport);
    if (at >= 0 && at < Airports.Count) {
        auto& t = Airports;
        for (int i = at; i + 1 < t.Count; ++i) {
            std::memcpy(t.Icao[i], t.Icao[i + 1], IcaoSize);
            t.Runway[i] = t.Runway[i + 1];
            t.Hard[i] = t.Hard[i + 1];
            t.Tower[i] = t.Tower[i + 1];
            t.Ils[i] = t.Ils[i + 1];
            t.Lat[i] = t.Lat[i + 1];
            t.Lon[i] = t.Lon[i + 1];
            std::memcpy(t.Name[i], t.Name[i + 1], AirportNameSize);
            t.DefaultScenery[i] = t.DefaultScenery[i + 1];
            t.Military[i] = t.Military[i + 1];
            t.Mark[i] = t.Mark[i + 1];
        }
        --t.Count;
    }
    Go(17);
}

void KeysHistory(int key) {
    if (key == 1) {
        Keys.RecordIndex = 0;
        Keys.ReturnPage = 18;
        return Go(19);
    }
    Go(key == 9 ? 10 : -1);
}

void KeysRecord(int key) {
    const int last = Logbook.Count - 1;
    switch (key) {
    case 1:
        if (Keys.RecordIndex < last) ++Keys.RecordIndex;
        return Render();
    case 2:
        if (Keys.RecordIndex > 0) --Keys.RecordIndex;
        return Render();
    case 3:
        Keys.RecordIndex = 0;
        return Render();
    case 4:
        Keys.RecordIndex = last < 0 ? 0 : last;
        return Render();
    case 5:
        Keys.AuditScroll = 0;
        return Go(40);
    case 9: return Go(Keys.ReturnPage);
    case 10: return Go(-1);
    }
}

void KeysAudit(int key) {
    const int end = Keys.AuditLines - 7 < 0 ? 0 : Keys.AuditLines - 7;
    switch (key) {
    case 1: Keys.AuditScroll = Clamp(Keys.AuditScroll + 8, 0, end); return Render();
    case 2: Keys.AuditScroll = Keys.AuditScroll - 7 < 0 ? 0 : Keys.AuditScroll - 7; return Render();
    case 3: Keys.AuditScroll = 0; return Render();
    case 4: Keys.AuditScroll = end; return Render();
    case 9: return Go(19);
    }
}

void KeysCharacteristics(int) { Go(Mon.Offline ? 58 : 10); }

void KeysCheckRequired(int key) {
    if (key == 1) {
        StartCheckride();
        SOT();
        return Go(51);
    }
    if (key == 2) LogRules.CheckWaived = 1;
    Go(10);
}

void KeysPassengers(int key) {
    const int max = Load.PassengerLimit;
    switch (key) {
    case 1: Keys.PassengerEntry = Clamp(Keys.PassengerEntry + 10, 0, max < 0 ? 0 : max); return Render();
    case 2: Keys.PassengerEntry = Clamp(Keys.PassengerEntry + 1, 0, max < 0 ? 0 : max); return Render();
    case 5: Keys.PassengerEntry = Clamp(Keys.PassengerEntry + 100, 0, max < 0 ? 0 : max); return Render();
    case 3: Keys.PassengerEntry = Keys.PassengerEntry - 10 < 0 ? 0 : Keys.PassengerEntry - 10; return Render();
    case 4: Keys.PassengerEntry = Keys.PassengerEntry - 1 < 0 ? 0 : Keys.PassengerEntry - 1; return Render();
    case 6: Keys.PassengerEntry = Keys.PassengerEntry - 100 < 0 ? 0 : Keys.PassengerEntry - 100; return Render();
    case 7:
        if (Keys.ReturnPage == 10) {
            Keys.TypedDestination = 1;
            return OpenEntry(EntryDestination, 10, 13);
        }
        Generated.PilotPax = Keys.PassengerEntry;
        MakePayload(Keys.PassengerEntry);
        MakeSM();
        Keys.ReturnPage = 32;
        return Go(13);
    case 9: return Go(10);
    }
}

// ---------------------------------------------------------------- loading and departure

void StartLoadingNow() {
    StartLoadingLeg();
    if (Loading.Autoload) {
        ReadSimStations();
        SetLoadTargets();
        // The gate run does the automatic loading: it boards and loads.
        BoardingRun.Armed = 1;
    } else {
        Load.Loading = 0;
    }
    Go(21);
}

void KeysReadyToLoad(int key) {
    switch (key) {
    case 1:
        if (ReadyToLoad() != 0) return Go(20);
        if (Airline.FoDoesBelt && !Cabin.Belts) TB();
        return StartLoadingNow();
    case 2:
        Load.OverrideReady = 1;
        return Go(20);
    case 9: return Go(Keys.ReturnPage);
    case 10: return Go(-1);
    }
}

void ReadyOrTransit(int self) {
    if (ReadyToFly() != 0) {
        Keys.ReturnPage = self;
        return Go(22);
    }
    Transit();
    Go(23);
}

void KeysLoading(int key) {
    switch (key) {
    case 1:
        Keys.LoadConfirmed = 0;
        Load.OverrideStarred = 0;
        if (LoadingComplete() == 1) return ReadyOrTransit(21);
        return Render();
    case 2:
        if (!Link.LinkUp) return;
        for (int& c : Loading.LoadingCounters) c = 0;
        Loading.Autoload = 1;
        Keys.LoadSuspended = 0;
        SetLoadTargets();
        BoardingRun.Armed = 1;
        // Asked again after it gave up: the run tries once more.
        if (BoardingRun.Stopped == BoardingGaveUp) BoardingRun.Stopped = 0;
        FlightPages.AutoloadFailed = 0;
        return;
    case 9:
        if (Load.Loading) {
            Keys.SuspendPassengers = Loading.LoadingCounters[0];
            Keys.SuspendCargo = Loading.LoadingCounters[1];
            Keys.SuspendStep = Loading.LoadingCounters[2];
            Keys.SuspendMarked = 1;
        }
        Load.Loading = 0;
        Keys.LoadSuspended = 0;
        Loading.Autoload = 0;
        // A suspended load boards no one until it is started again.
        BoardingRun.Armed = 0;
        return Go(Keys.Resumed ? 32 : 13);
    case 10: return Go(-1);
    }
}

void KeysLoadComplete(int key) {
    switch (key) {
    case 1: return ReadyOrTransit(22);
    case 2:
        Keys.LoadConfirmed = 1;
        Keys.FuelConfirmed = 1;
        // The ready-to-fly check skips its starred items from now on.
        Load.OverrideStarred = 1;
        Keys.ReturnPage = 22;
        return Go(22);
    case 3:
        Transmitted("Request Transmitted");
        ScheduleUplink(6, "WEATHER RELEASE APPROVED", "AT PILOT REQUEST", 25 + Random(24), 0);
        return Render();
    case 4:
        Push.DistanceMetres = 10;
        Push.StopTurn = 0;
        return Go(56);
    case 9:
        if (Keys.FlightUpdateSent) {
            Keys.ReturnPage = 22;
            return Go(28);
        }
        return Go(21);
    }
}

void KeysLoadConfirm(int key) {
    if (key == 9) return Go(Keys.ReturnPage);
    int fifth = 0;
    GetDateTime(&Mon.Flight.Out.Year, &Mon.Flight.Out.Day, &Mon.Flight.Out.Hour, &Mon.Flight.Out.Minute, &fifth);
    LogMessage("Writelog(1) Location 07");
    Writelog(1);
    StoreFlight(0);
    LogMessage("Writelog(0) Location 08");
    Writelog(0);
    if (Manifest.Count > 0) WriteManifest();
    Transmitted("Flight Update Transmitted");
    Keys.FlightUpdateSent = 1;
    Mon.Stage = StagePreLoad;
    Mon.ActualStage = StagePreLoad;
    Go(20);
}

// The manifest page's screen holds six items.
constexpr int ManifestLines = 6;

void KeysManifest(int key) {
    const int end = Manifest.Count - ManifestLines < 0 ? 0 : Manifest.Count - ManifestLines;
    switch (key) {
    case 1: Keys.ManifestScroll = Clamp(Keys.ManifestScroll + ManifestLines, 0, end); return Render();
    case 2: Keys.ManifestScroll = Clamp(Keys.ManifestScroll - ManifestLines, 0, Keys.ManifestScroll); return Render();
    case 3: Keys.ManifestScroll = 0; return Render();
    case 4: Keys.ManifestScroll = end; return Render();
    case 9: return Go(Keys.ReturnPage);
    }
}

void KeysPushback(int key) {
    switch (key) {
    case 1:
    case 2:
        Render();
        Push.DistanceMetres += key == 1 ? 10 : 1;
        return;
    case 3:
    case 4: {
        Render();
        const int d = Push.DistanceMetres - (key == 3 ? 10 : 1);
        Push.DistanceMetres = d < 0 || Push.DistanceMetres < 1 ? 0 : d;
        return;
    }
    case 5:
        Push.TurnAngle = Push.TurnAngle == 0 ? 90 : (Push.TurnAngle == 90 ? 45 : 0);
        return Render();
    case 6:
        Render();
        Push.TurnDirection = !Push.TurnDirection;
        return;
    case 8:
        if (Mon.PushbackState > 0) {
            Push.StopTurn = 1;
            return;
        }
        Render();
        Mon.PushbackState = PushRequested;
        return;
    case 9:
        Go(22);
        Mon.PushbackState = PushIdle;
        return;
    }
}

// ---------------------------------------------------------------- flight

void KeysFlightStatus(int key) {
    switch (key) {
    case 1:
        UpdateSimTime();
        Keys.RequestedEte = Plan.Ete - Mon.ElapsedMinutes;
        Keys.RequestedChange = 0;
        return Go(24);
    case 2:
        if (Mon.ActualStage > 4 && Profile.RequireGate) return Go(61);
        if (Plan.Alternate[0]) {
            RequestStationWeather(Plan.Destination);
            return Go(25);
        }
        return OpenEntry(EntryAlternate, 23, 23);
    case 3: return Go(26);
    case 4: return Go(35);
    case 5: return Go(36);
    case 9:
        Keys.ReturnPage = 23;
        RequestStationWeather(Plan.Destination);
        return Go(28);
    }
}

void RequestEteRevision() {
    if (Keys.RequestedEte > EnRouteMaxEte()) return Go(27);
    Transmitted("Request Transmitted");
    GetETE(0);
    if (Msg.TaxiDelay) {
        ScheduleUplink(1, "ETE REVISION ACCEPTED", "DUE TO ATC DELAY", 15 + Random(20), 0);
    } else if (Cabin.HoldingCircuits > 0) {
        ScheduleUplink(1, "ETE REVISION ACCEPTED", "DUE TO ATC DELAY", 15 + Random(20), 0);
        Cabin.HoldingCircuits = 0;
    } else if (EnRoute.RemainingDistance < Airline.EteDenyMin || Msg.ApproachCleared || Msg.OverdueGiven) {
        ScheduleUplink(2, "ETE REVISION DENIED", "TOO CLOSE TO DESTINATION", 15 + Random(20), 0);
    } else {
        ScheduleUplink(1, "ETE REVISION ACCEPTED", "", 15 + Random(20), 0);
    }
    Go(23);
}

void KeysEnRouteEte(int key) {
    switch (key) {
    case 1:
        if (Keys.RequestedEte > 0) {
            --Keys.RequestedEte;
            --Keys.RequestedChange;
        }
        return Render();
    case 2:
        ++Keys.RequestedEte;
        ++Keys.RequestedChange;
        return Render();
    case 3: return RequestEteRevision();
    case 9: return Go(23);
    }
}

// The answer to a request brings the chosen reason as the flight's
// status code.
void PendReason() { Copy(Msg.PendingStatus, sizeof Msg.PendingStatus, Keys.RequestReason); }

void Reason(const char* code) {
    Copy(Keys.RequestReason, sizeof Keys.RequestReason, code);
    Render();
}

void KeysDivert(int key) {
    switch (key) {
    case 1: return Reason("AW");
    case 2: return Reason("AM");
    case 3:
        Copy(Keys.RequestReason, sizeof Keys.RequestReason, "AC");
        Keys.TypedDestination = 0;
        return OpenEntry(EntryAlternate, 25, 25);
    case 4: {
        Keys.WeatherDivert = Metar.VisibilityMetres <= Airline.LandVisibility ||
                             Metar.WindSpeed >= Airline.LandMaxWind ||
                             (Metar.LayerCount > 0 && Metar.Layers[0].Coverage >= 5 &&
                              Metar.Layers[0].Base <= Airline.LandCeiling) ||
                             Metar.Thunderstorm;
        CurrentFlight.WeatherDivert = static_cast<int8_t>(Keys.WeatherDivert);
        Transmitted("Request Transmitted");
        PendReason();
        Keys.DiversionAccepted = 1;
        char line[ScreenTextSize];
        std::snprintf(line, sizeof line, "DIVERT TO %s ACCEPTED", Plan.Alternate);
        ScheduleUplink(3, line, "", 15 + Random(20), 0);
        return Go(23);
    }
    case 9: return Go(23);
    }
}

void KeysProgress(int key) {
    if (key == 1) {
        Keys.WeatherMissing = 0;
        return Go(37);
    }
    if (key == 2) {
        Keys.EntryNextPage = 26;
        return Go(59);
    }
    Go(23);
}

void KeysDelay(int key) {
    switch (key) {
    case 1: return Reason("DP");
    case 2: return Reason("DW");
    case 3: return Reason("DM");
    case 4: {
        Transmitted("Request Transmitted");
        const double lat = CalcNumber("(A:PLANE LATITUDE,degrees)");
        const double lon = CalcNumber("(A:PLANE LONGITUDE,degrees)");
        const int dst = Generated.DestinationIndex;
        if (dst >= 0 && dst < Airports.Count)
            EnRoute.RemainingDistance = GetDistance(lat, lon, Airports.Lat[dst], Airports.Lon[dst], GetMagVar());
        PendReason();
        ScheduleUplink(1, "DELAY NOTIFICATION RECVD", "FLT RECORD UPDATED", 15 + Random(20), 0);
        return Go(23);
    }
    case 9: return Go(23);
    }
}

void KeysCancel(int key) {
    switch (key) {
    case 1: return Reason("CP");
    case 2: return Reason("CW");
    case 3: return Reason("CM");
    case 4: {
        Transmitted("Request Transmitted");
        char line[ScreenTextSize];
        std::snprintf(line, sizeof line, "FLIGHT %d CLOSED", Mon.Flight.Number);
        PendReason();
        ScheduleUplink(4, "FLT CANCELLATION REVD", line, 15 + Random(20), 0);
        return Go(23);
    }
    case 9: return Go(Keys.ReturnPage);
    }
}

void Report(const char* text) {
    Transmitted(text);
    UpdateSimTime();
    ++Msg.ReportCount;
    Msg.LastReportMinute = Mon.ElapsedMinutes;
}

void KeysCommunications(int key) {
    switch (key) {
    case 1:
        Report("TOC Report Transmitted");
        Msg.TocReported = 1;
        Mon.FlightPhase = 2;
        Mon.AvgVerticalSpeed = 0;
        Cabin.VsSum = 0;
        Cabin.VsSamples = 0;
        return Render();
    case 2:
        Report("Position Report Transmitted");
        Msg.PositionUplinkGiven = 0;
        return Render();
    case 3:
        Report("TOD Report Transmitted");
        Msg.DescentReported = 1;
        Mon.FlightPhase = 3;
        Msg.TaxiDelay = 0;
        Cabin.DescentMarked = 1;
        // The next average then takes 241 samples.
        Mon.AvgVerticalSpeed = -220;
        Cabin.VsSum = 1;
        Cabin.VsSamples = -201;
        return Render();
    case 4:
        if (Aircraft.ServiceKind == 2) return Go(55);
        Transmitted("Request Transmitted");
        Msg.ApproachRequest = 1;
        return Render();
    case 5: {
        const int run = Callouts.Service.Run;
        if (run == ServiceIdle) {
            CabinOrder(1);
            CabinPageOrder(1);
        } else if (run == ServiceServing) {
            CabinOrder(2);
            CabinPageOrder(2);
        } else if (run == ServiceSuspended) {
            CabinOrder(1);
            CabinPageOrder(3);
        }
        return Render();
    }
    case 6:
        if (Callouts.Service.Run > ServiceIdle) {
            CabinOrder(2);
            CabinPageOrder(6);
        } else {
            Keys.CrewToggle = !Keys.CrewToggle;
            CabinPageOrder(Keys.CrewToggle ? 4 : 5);
        }
        return Render();
    case 7:
        if (Mon.ActualStage == StageTaxiOut) CabinPageOrder(7);
        if (Mon.ActualStage == StageAirborne) CabinPageOrder(8);
        return Render();
    case 8:
        if (Airline.FoDoesBelt) {
            Airline.FoDoesBelt = 0;
            Cabin.BeltsOnPeriods = 0;
            Cabin.BeltsOffPeriods = 0;
        } else {
            Airline.FoDoesBelt = 1;
        }
        return Render();
    case 9: return Go(23);
    }
}

void KeysAnnouncements(int key) {
    if (key == 9) return Go(35);
    CaptainAnnouncement(key);
    Go(35);
    // Keys 2, 6 and 7 explain a delay; the cabin's comments count both.
    if (key == 2 || key == 6 || key == 7)
        ++Cabin.DelayAnnouncements;
    else
        ++Cabin.RegularAnnouncements;
}

void KeysEmergency(int key) {
    if (key == 9) return Go(23);
    Cabin.Comments |= CommentEmergencyReturn;
    Keys.EmergencyFlag = 1;
    if (!Grounded()) {
        Mon.UninformedPassengers = 0;
        Mon.TakeoffAlert = 1;
        Mon.LandingAlert = 1;
        Copy(Keys.RequestReason, sizeof Keys.RequestReason, "CM");
        Transmitted("Message Transmitted");
        char line[ScreenTextSize];
        std::snprintf(line, sizeof line, "FLT %d CLOSED. GOOD LUCK.", Mon.Flight.Number);
        PendReason();
        ScheduleUplink(5, "EMERGENCY RQST RCVD", line, 15 + Random(20), 0);
    } else {
        Callouts.Emergency = EmergencyEvacuate;
        StartDeboarding();
    }
    Go(48);
}

void KeysGroundEmergency(int key) {
    if (!StoppedOnGround()) return;
    if (key == 5) {
        Callouts.Emergency = EmergencyEvacuate;
        Keys.EvacuationStarted = 1;
        StartDeboarding();
        return Go(48);
    }
    if (Mon.Flight.MaxHeight < 101) {
        // Never airborne: the flight is closed where it stands.
        Cabin.Comments |= CommentEmergencyReturn;
        Copy(Mon.Flight.Status, sizeof Mon.Flight.Status, "CM");
        Keys.ArrivalAccepted = 0;
        Mon.TakeoffAlert = 1;
        Mon.LandingAlert = 1;
        Mon.UninformedPassengers = 0;
        Mon.EmergencyReturn = 1;
        Keys.EmergencyFlag = 1;
        Cabin.CabinEmergencyHandled = 0;
        SIT(Mon.Flight.Number, 0);
        // The block-in evaluation gives a cancelled flight no comments; the
        // record still says it was an emergency return.
        Cabin.Comments |= CommentEmergencyReturn;
        StoreFlight(1);
        LogMessage("Writelog(0) Location 09");
        Writelog(0);
        Transmitted("Flight Update Transmitted");
        return Go(10);
    }
    Keys.ReturnedForCabin = 1;
    Cabin.ReturnedForCabinEmergency = 1;
    Cabin.CabinEmergencyHandled = 1;
    if (!Keys.EvacuationStarted) MarkApplause();
    L();
    Go(10);
}

// An airport ahead of the heading read by code; -1 none, after one reload.
int AirportAhead(const char* headingCode) {
    const int heading = static_cast<int>(CalcNumber(headingCode));
    int pick = PickAirportAhead(heading, 25, 20, 50);
    if (pick < 0) {
        LSA();
        pick = PickAirportAhead(heading, 25, 20, 50);
    }
    return pick;
}

void WeatherAhead(const char* headingCode, int failPage) {
    const int pick = AirportAhead(headingCode);
    if (pick < 0 || pick >= Airports.Count) {
        Keys.WeatherMissing = 1;
        return Go(failPage);
    }
    RequestStationWeather(Airports.Icao[pick]);
    Keys.WeatherMissing = 0;
    Go(38);
}

void KeysWxRequest(int key) {
    if (key == 9) return Go(26);
    Keys.ReturnPage = 37;
    switch (key) {
    case 1: RequestStationWeather(Plan.Destination); return Go(38);
    case 2: RequestStationWeather(Plan.Alternate); return Go(38);
    case 3: RequestStationWeather(Keys.DispatchAirport); return Go(38);
    case 4: return WeatherAhead("(A:PLANE HEADING DEGREES TRUE,degrees)", 37);
    case 5: return OpenEntry(EntryWeather, 37, 37);
    }
}

void KeysOffline(int key) {
    if (key == 10) return Go(-1);
    Keys.ReturnPage = 58;
    switch (key) {
    case 1: return Go(39);
    case 2: return OpenEntry(EntryWeather, 58, 58);
    case 3: return WeatherAhead("(A:PLANE HEADING DEGREES MAGNETIC,degrees)", 58);
    case 4:
        Keys.EntryNextPage = 58;
        return Go(59);
    case 5: {
        char entry[EntrySize];
        Copy(entry, EntrySize, Keys.Entry);
        for (char& c : entry)
            if (c == '_') c = '\0';
        if (entry[0] && entry[0] != ' ') {
            LoadG5(entry);
            StoreSpot(AssignGate());
        } else {
            StoreSpot(-1);
        }
        return Go(58);
    }
    }
}

void KeysWeather(int key) {
    switch (key) {
    case 1: return Go(43);
    case 2:
        Keys.WindsScroll = 0;
        return Go(44);
    case 3:
        Profile.MetarShow = !Profile.MetarShow;
        Keys.ForecastShown = 0;
        return Render();
    case 4:
        Profile.MetarSource = !Profile.MetarSource;
        Keys.ForecastShown = 0;
        RequestStationWeather(WeatherRequest.Requested);
        return Render();
    case 5:
        Keys.ForecastShown = !Keys.ForecastShown;
        return Render();
    case 6: {
        // After a failed request the page offers the station nearest to
        // the current airport.
        char station[WeatherStationSize];
        if (StationNearAirport(CurrentAirport(), station) >= 0 && station[0]) RequestStationWeather(station);
        return Render();
    }
    case 7: return OpenEntry(EntryWeather, 38, 38);
    case 9: return Go(Keys.ReturnPage);
    }
}

void KeysClouds(int) { Go(38); }

void KeysWinds(int key) {
    switch (key) {
    case 1:
        if (Keys.WindsScroll < Metar.WindsCount - 1) ++Keys.WindsScroll;
        return Render();
    case 2:
        if (Keys.WindsScroll > 0) --Keys.WindsScroll;
        return Render();
    case 3: {
        const int level = Plan.CruiseAlt ? Plan.CruiseAlt : Performance.CruiseAlt;
        Keys.PlanningWind = Metar.WindSpeed;
        if (level > 0) Keys.PlanningWind += WindIncrease(Metar.Elevation, Metar.WindSpeed, level);
        Keys.EteRevised = 0;
        return Go(38);
    }
    case 9: return Go(38);
    }
}

void KeysReviseFlight(int key) {
    switch (key) {
    case 1: return Go(Keys.ReturnPage == 32 ? 32 : 13);
    case 2:
        SetEntry(Plan.Alternate);
        Keys.EntryCycle = 0;
        Keys.EntryCursor = 0;
        return OpenEntry(EntryAlternate, 53, 53);
    case 3:
        Keys.SavedEte = Plan.Ete;
        return Go(14);
    case 4:
        CurrentFlight.Type = static_cast<int16_t>(CurrentFlight.Type == 1 ? 2 : 1);
        MakePayload(0);
        MakeSM();
        return Render();
    case 9:
        if (Keys.Resumed) return Go(32);
        return Go(Keys.ReturnPage == 0 ? 13 : Keys.ReturnPage);
    case 10: return Go(-1);
    }
}

void KeysInformation(int key) {
    switch (key) {
    case 1:
        if (Manifest.Count > 0) {
            Keys.ReturnPage = 59;
            Go(41);
        }
        return;
    case 2:
        Keys.InterfaceData = 0;
        return Go(60);
    case 9: return Go(Keys.EntryNextPage);
    case 10: return Go(-1);
    }
}

void KeysInterface(int key) {
    // An aircraft without an interface has no signs to switch.
    const bool none = std::strcmp(Cabin.Source, "INOP") == 0;
    if (key == 1) {
        GetBelts();
        if (!none) TB();
    } else if (key == 2) {
        GetSmoking();
        if (!none) TS();
    } else {
        return Go(59);
    }
    Keys.InterfaceData = 0;
    Render();
}

void KeysParking(int key) {
    switch (key) {
    case 1:
        if (std::strcmp(Parking.Icao, Plan.Destination) != 0) LoadG5(Plan.Destination);
        StoreSpot(AssignGate());
        return Go(61);
    case 2:
        StoreSpot(-1);
        return Render();
    case 9: return Go(23);
    }
}

// ---------------------------------------------------------------- arrival and completion

void KeysArrival(int key) {
    if (key == 9) {
        Mon.ActualStage = StageTaxiIn;
        Shell.StageShown = StageTaxiIn;
        return Go(23);
    }
    StoreSpot(-1);
    Preflight.Gate[0] = -1;
    Preflight.Gate[1] = -1;
    StartDeboarding();
    Keys.ArrivalAccepted = 1;
    LogMessage("Writelog(1) Location 05");
    Writelog(1);
    StoreFlight(1);
    LogMessage("Writelog(0) Location 06");
    Writelog(0);
    Transmitted("Flight Update Transmitted");
    Mon.Stage = StageUnloading;
    Mon.ActualStage = StageUnloading;
    Keys.FlightUpdateSent = 0;
    Msg.TocUplinkGiven = Msg.NoTocUplinkGiven = Msg.PositionUplinkGiven = 0;
    Msg.ReportReminder = 0;
    Msg.ReportCount = 0;
    BoardingRun.CabinClosed = 0;
    ClearPayload();
    Go(30);
    if (Airline.FoDoesBelt && Cabin.Belts) TB();
}

// The last closed record of the logbook: a cancelled flight (its code
// begins with C) never congratulates.
bool LastCompletedCancelled() {
    const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
    for (int i = count - 1; i >= 0; --i) {
        if (Logbook.Records[i].Status != 1) continue;
        return Logbook.Records[i].Code[0] == 'C';
    }
    return false;
}

void KeysComplete(int key) {
    switch (key) {
    case 1: {
        Callouts.MusicStopPending = 1;
        StopMusicAfter(0);
        if (!Grounded()) return Go(-1);
        Keys.NextLegPending = 0;
        if (Keys.ArrivalAccepted) {
            Copy(Keys.DispatchAirport, EntrySize, Plan.Destination);
            Generated.DepartureIndex = Generated.DestinationIndex;
            Generated.DestinationIndex = -1;
            Generated.Leg = 0;
            if (Generated.Legs[0][0]) {
                Keys.NextLegPending = 1;
                Keys.Resumed = 1;
            }
        }
        StartLoading();
        const int before = Mon.Flight.CareerLevel;
        CareerLevel(Logbook.Count - 1);
        if (Keys.NextLegPending) return Go(32);
        const bool promoted = before >= 0 && Career.Level > before && !LastCompletedCancelled();
        return Go(promoted ? 49 : 10);
    }
    case 2: {
        const int count = Logbook.Count < LogbookMax ? Logbook.Count : LogbookMax;
        int row = count - 1;
        for (int i = 0; i < count; ++i)
            if (Logbook.Records[i].Logno == Mon.Flight.Number) row = i;
        Keys.RecordIndex = row < 0 ? 0 : row;
        Keys.ReturnPage = 30;
        return Go(19);
    }
    case 3:
        Keys.ReturnPage = 30;
        return Go(5);
    case 4:
        StopAllSounds();
        return Render();
    }
}

void KeysRefuel(int key) {
    if (key == 9) return Go(28);
    Mon.Stage = StageTaxiOut;
    Mon.ActualStage = StageTaxiOut;
    if (Mon.MusicPlaying && Airline.MusicTaxi != 1 && Mon.SoundLibrary) {
        SoundClose("music");
        Mon.MusicPlaying = 0;
    }
    Go(23);
}

void KeysResume(int key) {
    switch (key) {
    case 1:
        if (Keys.RouteFlight) {
            TakeFlight();
            WriteRelease();
            Keys.ReturnPage = 32;
            return Go(22);
        }
        if (Keys.NextLegPending && !Keys.LegStored) {
            GenerateFlight(Generated.Legs[0], 0, GetLocalWeekday());
            MakeSM();
            CopyStateToLeg(0);
            Keys.LegStored = 1;
            WriteRelease();
        }
        if (Aircraft.ServiceKind == 2) {
            MakePayload(Plan.Passengers);
            MakeSM();
            if (CurrentFlight.Type != 1 && Profile.PaxPrompt) {
                Keys.PassengerEntry = Plan.Passengers;
                GetMaxPax();
                Keys.ReturnPage = 32;
                return Go(57);
            }
        }
        Keys.ReturnPage = 32;
        return Go(13);
    case 2:
        Keys.ReturnPage = 32;
        Keys.ManifestScroll = 0;
        return Go(41);
    case 9:
        Keys.ReturnPage = 32;
        return Go(28);
    case 10: return Go(-1);
    }
}

void KeysSuspended(int key) {
    if (key == 1) return Go(20);
    if (key == 9) {
        Keys.ReturnPage = 32;
        return Go(28);
    }
    KeysLinkFailed(key);
}

void KeysAborted(int key) {
    if (key == 1) return Go(10);
    KeysLinkFailed(key);
}

void KeysCongratulations(int) { Go(10); }

void KeysCheckStatus(int key) {
    if (key == 9) {
        SIT(Mon.Flight.Number, 1);
        // Recorded when this ride flew something: its word at block-in
        // (the logbook's progress belongs to earlier rides).
        if (CheckrideWord() != 0 && Grounded()) {
            StoreFlight(1);
            LogMessage("Writelog(0) Location 10");
            Writelog(0);
        }
        return Go(10);
    }
    // Keys 1..3: emergency landing, steep turn, stall recovery; the
    // other two tests are disarmed.
    const int test = key == 1 ? 0 : (key == 2 ? 1 : 2);
    Keys.TestSelected[test] = 1;
    if (test != 0) CheckrideRun.EngineArmed = 0;
    if (test != 1) CheckrideRun.SteepArmed = 0;
    if (test != 2) CheckrideRun.StallArmed = 0;
    Go(52);
}

void KeysInstructions(int key) {
    if (key == 1) {
        if (Keys.TestSelected[0]) CheckrideRun.EngineArmed = 1;
        if (Keys.TestSelected[1]) CheckrideRun.SteepArmed = 1;
        if (Keys.TestSelected[2]) CheckrideRun.StallArmed = 1;
        return;
    }
    if (Keys.TestSelected[0] && CalcNumber("(A:GENERAL ENG FAILED:1,bool)") == 1.0) KeyEvent(EngineFailToggle, 0);
    for (int& t : Keys.TestSelected) t = 0;
    CheckrideRun.EngineArmed = CheckrideRun.SteepArmed = CheckrideRun.StallArmed = 0;
    Go(51);
}

void KeysFailureTests(int key) {
    switch (key) {
    case 1:
        Pages.FailureRow = Pages.FailureRow <= 0 ? FailureTestRows - 1 : Pages.FailureRow - 1;
        return Render();
    case 2:
        Pages.FailureRow = Pages.FailureRow >= FailureTestRows - 1 ? 0 : Pages.FailureRow + 1;
        return Render();
    case 3:
    case 4: {
        const int row = Clamp(Pages.FailureRow, 0, FailureTestRows - 1);
        const int code = FailureTable[row].Code / 10;
        int engine = 0;
        if (code >= 500) {
            const int engines = static_cast<int>(CalcNumber("(A:NUMBER OF ENGINES,number)"));
            engine = engines == 1 ? 1 : 1 + Random(engines);
        }
        if (code == 400) {
            Faults.BirdArmed = 1;
        } else if (key == 4) {
            FaultLine.ActiveCode = code;
            SelectFaultResponse();
        } else {
            SimAction(code, engine, 0);
        }
        Pages.FailureSent = 1;
        Keys.TestApplied = 1;
        return Render();
    }
    case 9: return Go(10);
    }
}

// ---------------------------------------------------------------- the entry page

constexpr char EntryGroups[7][7] = {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZ +-*", "012345", "6789/="};

void FinishEntry() {
    // Nothing typed (blanks, or the unset marks the entry starts with)
    // passes the page on unchanged.
    bool blank = true;
    for (int i = 0; i < EntrySize - 1; ++i) blank = blank && (Keys.Entry[i] == ' ' || Keys.Entry[i] == '_');
    if (blank) return Go(Keys.EntryNextPage);
    char text[EntrySize];
    Copy(text, EntrySize, Keys.Entry);
    for (int i = EntrySize - 2; i >= 0 && (text[i] == '_' || text[i] == ' ' || text[i] == '\0'); --i) text[i] = '\0';
    int index = -1;
    if (Keys.EntryMode != EntryWeather) {
        index = text[0] ? FindIcao(text) : -1;
        if (index < 0) {
            Copy(Keys.EntryMessage, EntryMessageSize, "ERROR: Not on the Airport List");
            return Render();
        }
    }
    Pages.CurrentPage = Keys.EntryNextPage;
    switch (Keys.EntryMode) {
    case EntryDestination:
        Copy(Plan.Destination, sizeof Plan.Destination, text);
        Copy(Generated.DST, FlightIcaoSize, text);
        Plan.Alternate[0] = '\0';
        Generated.ALT[0] = '\0';
        Generated.DestinationIndex = index;
        if (!Keys.RouteFlight) {
            NewFlightToAirport(text);
            Keys.DiversionCount = 0;
            MakeSM();
        } else {
            Copy(Link.RouteTo, sizeof Link.RouteTo, text);
            NewFlightWithLoad(text, "");
        }
        break;
    case EntryAlternate:
        Copy(Plan.Alternate, sizeof Plan.Alternate, text);
        Copy(Generated.ALT, FlightIcaoSize, text);
        break;
    case EntryWeather:
        RequestStationWeather(text);
        Pages.CurrentPage = 38;
        break;
    }
    Render();
}

void KeysEntry(int key) {
    if (key >= 1 && key <= 7) {
        const int at = Clamp(Keys.EntryCursor, 0, 3);
        Keys.Entry[at] = EntryGroups[key - 1][Clamp(Keys.EntryCycle, 0, 5)];
        Keys.Entry[4] = '\0';
        Keys.EntryCycle = Keys.EntryCycle >= 5 ? 0 : Keys.EntryCycle + 1;
        Keys.EntryMessage[0] = '\0';
        return Render();
    }
    if (key == 8) {
        if (Keys.EntryCursor <= 0) {
            if (Keys.EntryBackPage == 10) Keys.RouteFlight = 0;
            return Go(Keys.EntryBackPage);
        }
        --Keys.EntryCursor;
        Keys.EntryCycle = 0;
        Keys.EntryMessage[0] = '\0';
        return Render();
    }
    if (key == 9) {
        if (Keys.EntryCursor < 3) {
            ++Keys.EntryCursor;
            Keys.EntryCycle = 0;
            return Render();
        }
        return FinishEntry();
    }
}

// ---------------------------------------------------------------- the table

using KeyRoutine = void (*)(int key);

struct PageKeys {
    int page;
    uint16_t keys;   // bit n: key n acts
    KeyRoutine act;
};

constexpr uint16_t K(std::initializer_list<int> keys) {
    uint16_t m = 0;
    for (int k : keys) m = static_cast<uint16_t>(m | (1u << k));
    return m;
}

const PageKeys Table[] = {
    {-3, K({10}), KeysOldLog},
    {-2, K({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), KeysPilotChoice},
    {-1, K({1, 2, 6, 7, 10}), KeysStart},
    {0, K({1, 10}), KeysConfigError},
    {2, K({10}), KeysEmpty},
    {3, K({10}), KeysEmpty},
    {4, K({1, 10}), KeysNotice},
    {5, K({9, 10}), KeysStatistics},
    {6, K({9, 10}), KeysBackToDispatch},
    {7, K({9, 10}), KeysToStart},
    {8, K({1, 9, 10}), KeysToStart},
    {9, K({1, 10}), KeysNotice},
    {10, K({1, 2, 3, 4, 5, 6, 7, 10}), KeysDispatch},
    {11, K({1, 2, 3, 4, 9, 10}), KeysOffers},
    {12, K({9, 10}), KeysBackToDispatch},
    {13, K({1, 2, 3, 4, 5, 9, 10}), KeysReview},
    {14, K({1, 2, 3, 4, 9, 10}), KeysReviseEte},
    {15, K({1, 2, 3, 9, 10}), KeysTimeLimit},
    {16, K({5, 9, 10}), KeysDeregister},
    {17, K({1, 10}), KeysRemoved},
    {18, K({1, 9, 10}), KeysHistory},
    {19, K({1, 2, 3, 4, 5, 9, 10}), KeysRecord},
    {20, K({1, 2, 9, 10}), KeysReadyToLoad},
    {21, K({1, 2, 9, 10}), KeysLoading},
    {22, K({1, 2, 3, 4, 9}), KeysLoadComplete},
    {23, K({1, 2, 3, 4, 5, 9}), KeysFlightStatus},
    {24, K({1, 2, 3, 9}), KeysEnRouteEte},
    {25, K({1, 2, 3, 4, 9}), KeysDivert},
    {26, K({1, 2, 9}), KeysProgress},
    {27, K({1, 2, 3, 4, 9}), KeysDelay},
    {28, K({1, 2, 3, 4, 9}), KeysCancel},
    {29, K({1, 9}), KeysArrival},
    {30, K({1, 2, 3, 4}), KeysComplete},
    {31, K({1, 9}), KeysRefuel},
    {32, K({1, 2, 9, 10}), KeysResume},
    {33, K({10}), KeysLinkFailed},
    {34, K({1, 9, 10}), KeysSuspended},
    {35, K({1, 2, 3, 4, 5, 6, 7, 8, 9}), KeysCommunications},
    {36, K({1, 9}), KeysEmergency},
    {37, K({1, 2, 3, 4, 5, 9}), KeysWxRequest},
    {38, K({1, 2, 3, 4, 5, 6, 7, 9}), KeysWeather},
    {39, K({9}), KeysCharacteristics},
    {40, K({1, 2, 3, 4, 9}), KeysAudit},
    {41, K({1, 2, 3, 4, 9}), KeysManifest},
    {42, K({1, 9}), KeysLoadConfirm},
    {43, K({9}), KeysClouds},
    {44, K({1, 2, 3, 9}), KeysWinds},
    {45, K({1, 10}), KeysAborted},
    {47, K({1, 2, 3, 4, 9}), KeysFailureTests},
    {48, K({1, 5}), KeysGroundEmergency},
    {49, K({1}), KeysCongratulations},
    {50, K({1, 2, 9}), KeysCheckRequired},
    {51, K({1, 2, 3, 9}), KeysCheckStatus},
    {52, K({1, 9}), KeysInstructions},
    {53, K({1, 2, 3, 4, 9, 10}), KeysReviseFlight},
    {54, K({1, 2, 3, 4, 5, 6, 7, 8, 9}), KeysEntry},
    {55, K({1, 2, 3, 4, 5, 6, 7, 8, 9}), KeysAnnouncements},
    {56, K({1, 2, 3, 4, 5, 6, 8, 9}), KeysPushback},
    {57, K({1, 2, 3, 4, 5, 6, 7, 9}), KeysPassengers},
    {58, K({1, 2, 3, 4, 5, 10}), KeysOffline},
    {59, K({1, 2, 9, 10}), KeysInformation},
    {60, K({1, 2, 9}), KeysInterface},
    {61, K({1, 2, 9}), KeysParking},
};

const PageKeys* RowOf(int page) {
    for (const PageKeys& r : Table)
        if (r.page == page) return &r;
    return nullptr;
}

} // namespace

void D(int key) {
    if (key < 1 || key > KeyCount) return;
    if (Mon.SoundLibrary) PAS("click.wav", 0, 0);
    if (key == KeyCount) {
        if (!Pages.DeviceOn) {
            Pages.DeviceOn = 1;
            SetLskEnables(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1);
        } else {
            Pages.DeviceOn = 0;
            SetLskEnables(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        }
        RenderPage();
    }
    if (!Pages.DeviceOn) return;
    if (key <= 10 && !Screen.KeyEnable[key - 1]) return;
    if (Message.Shown) {
        // Only an acknowledged message gives the screen back.
        if (key == 1 && Message.HoldCode == HoldUntilAcknowledged) {
            Message.Pending = 0;
            Message.Counter = 0;
            Message.Shown = 0;
            Pages.CurrentPage = Message.SavedPage;
            RenderPage();
        }
        return;
    }
    if (Pages.CurrentPage == MessageAckPage) {
        // The acknowledgement screen is only up while the message is
        // shown, which the test above answers first: this row is a
        // diagnostic left for a screen taken down without its message.
        char line[ScreenTextSize];
        std::snprintf(line, sizeof line, "Flag=%d timer=%d caller=%d", Message.Pending, Message.Counter,
                      Message.SavedPage);
        AddPlainText(8, -1, line);
        return;
    }
    if (key > 10) return;
    const PageKeys* row = RowOf(Pages.CurrentPage);
    if (row && (row->keys & (1u << key))) row->act(key);
}

int GetLocalWeekday() {
    const int w = static_cast<int>(CalcNumber("(E:LOCAL DAY OF WEEK,enum)"));
    if (w < 0 || w > 6) return 0;
    // FS2004 counts from Sunday, the SimConnect simulators from Monday.
    if (SimulatorKind() == SimKindFs2004) return w == 0 ? 7 : w;
    return w + 1;
}

const char* DispatchAirport() { return Keys.DispatchAirport; }

int RevisionEte(int* ete) {
    if (Pages.CurrentPage != 14) return 0;
    *ete = Keys.SavedEte;
    return 1;
}

} // namespace legacy
