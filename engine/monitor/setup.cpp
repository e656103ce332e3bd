// Flight set-up and reset: a new empty flight, the ferry and revenue
// set-ups, the resets of the flight data, block times and score fields, and
// the working flight records the device keeps a prepared flight in.
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/loading.h"
#include "engine/groundops/planning.h"
#include "engine/monitor/monitor.h"
#include "engine/monitor/names.h"
#include "engine/persistence/logentries.h"
#include "engine/simlink/groundservice.h"
#include "engine/state/airports.h"
#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"
#include "engine/state/profile.h"
#include "engine/state/worldinputs.h"
#include "engine/world/airports.h"
#include "engine/world/alternates.h"
#include "engine/world/fuel.h"
#include "engine/world/schedule.h"
#include "platform/win/saturate.h"

using namespace mon;

namespace {

// Prepares, clears, loads and stores the flight, whose values are held twice: in OpenFlight for
// the record and in CurrentFlight for the plan, so most set-ups write both. SCR, SFe and SFl build
// a flight from the current airport and the chosen or preset values, and each calls ZR to clear
// the score fields. RFT and ZR refuse to run between block-out and block-in, whereas RFD clears
// regardless. RF and StoreRF move the flight from and to a slot of Logbook.Working and must be
// kept in step field by field.
constexpr int SpecialFerry = 9;

// A bounded copy of an ICAO (four characters and the terminator); 1 when
// the source had to be cut.
int CopyIcao(char* to, const char* from) {
    // Measured on the source, because the copy is already cut: "KLAXX" has five characters, so the
    // caller gets 1 and can log it.
    const size_t n = std::strlen(from);
    scpy(to, 5, from);
    return n > 4 ? 1 : 0;
}

// True from the moment the out text is filled until the in text is. RFT and ZR rely on it to keep
// the data of a running flight.
bool FlightInProgress() { return Monitor.OutText[0] && Monitor.InText[0] == 0; }

void ClearStamp(int& y, int& d, int& h, int& m) { y = d = h = m = 0; }

// The flight number and leg of a set-up; a preset number replaces it.
void NumberTheFlight(bool presetFirst) {
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    // With presetFirst, a preset of 1 or more stops a number from being made below, and Seq keeps
    // its earlier value. A preset of 0 still leads to a new number.
    if (presetFirst && m.PresetFlightNumber >= 0) {
        f.Logno = m.PresetFlightNumber;
        f.AssignedNo = m.PresetFlightNumber;
    }
    if (f.Logno < 1) {
        f.Logno = MakeFlightNumber();
        f.Seq = NFS(f.Logno, CurrentFlight.Destination);
    }
    // Here the preset comes after the numbering, so a Seq made above belongs to the generated
    // number and not to the preset that replaces it.
    if (!presetFirst && m.PresetFlightNumber >= 0) {
        f.Logno = m.PresetFlightNumber;
        f.AssignedNo = m.PresetFlightNumber;
    }
    CurrentFlight.FlightNumber = f.Logno;
    CurrentFlight.Sequence = f.Seq;
}

// Times start at -1 for "not set", since 0 is accepted as a preset time. The service count is
// zeroed too, so a caller with a preset for it has to apply that afterwards.
void PresetTimes() {
    MonitorState& m = Monitor;
    CurrentFlight.DepartureTime = -1;
    OpenFlight.Arrival = -1;
    CurrentFlight.ArrivalTime = -1;
    OpenFlight.Service = 0;
    m.RequiredServices = 0;
    if (m.PresetDeparture >= 0) CurrentFlight.DepartureTime = m.PresetDeparture;
    if (m.PresetArrival >= 0) OpenFlight.Arrival = CurrentFlight.ArrivalTime = m.PresetArrival;
}

}  // namespace

// ------------------------------------------------------------ set-up

void SCR() {
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    // All three stage values are set together, so that the reported stage does not differ from the
    // real one after the reset.
    Stage = m.ReportedStage = ActualStage = -2;
    if (LogStages()) {
        LogF("Stage: %d SCR()", Stage);
        LogF("Stage: A=%d", ActualStage);
    }
    std::memset(CheckRide.Exercise, 0, sizeof CheckRide.Exercise);
    CheckRide.CheckMode = CheckRide.CheckFinished = 0;
    if (f.Logno <= 0) f.Logno = MakeFlightNumber();
    CurrentFlight.FlightNumber = f.Logno;
    scpy(CurrentFlight.Departure, 6, CurrentAirport.Icao);
    // The flight starts and ends at the current airport, which also serves as its alternate, until
    // a destination is chosen.
    scpy(CurrentFlight.Destination, 6, CurrentAirport.Icao);
    scpy(CurrentFlight.Alternate, 6, CurrentAirport.Icao);
    scpy(m.ChosenDestination, sizeof m.ChosenDestination, CurrentAirport.Icao);
    scpy(m.ChosenAlternate, sizeof m.ChosenAlternate, CurrentAirport.Icao);
    // Needs both the flight number and the destination, so it has to follow the lines that set
    // them.
    f.Seq = NFS(f.Logno, CurrentFlight.Destination);
    CurrentFlight.Sequence = f.Seq;
    m.PlannedFuel = 0;
    f.Payload = CurrentFlight.Payload = 0;
    m.CargoCapacity = 0;
    f.Special = CurrentFlight.Special = 0;
    f.PAX = CurrentFlight.Passengers = 0;
    f.ETE = 0;
    f.LoadTime = CurrentFlight.LoadMinutes = 0;
    // Logs a bypass and clears nothing if a flight is in progress, although the fields above have
    // been reset by then.
    ZR(6);
}

// Sets up a ferry flight: no passengers, no loading time, and the payload taken as the simulator
// reports it instead of being made up.
void SFe() {
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    // A typed alternate replaces the chosen one and stays in ChosenAlternate after this call.
    if (m.TypedAlternate[0]) scpy(m.ChosenAlternate, sizeof m.ChosenAlternate, m.TypedAlternate);
    CopyIcao(CurrentFlight.Departure, CurrentAirport.Icao);
    CopyIcao(CurrentFlight.Destination, m.ChosenDestination);
    CopyIcao(CurrentFlight.Alternate, m.ChosenAlternate);
    NumberTheFlight(false);
    GetSimPayload();
    const int payload = SaturateInt(LinkInputs.PayloadWeight);
    NewDes(4, payload, f.ETE, m.CruiseAltitude, CurrentFlight.Departure, CurrentFlight.Destination);
    // Room left under the takeoff limit. With a limit of 150000, an empty weight of 90000 and
    // 30000 of fuel it is 30000; if the fuel alone exceeds the limit, a token 100 is used.
    int capacity = Aircraft.MaxTakeoffWeight - Aircraft.EmptyWeight - m.PlannedFuel;
    if (capacity < 0) capacity = 100;
    const int byLanding = Aircraft.MaxLandingWeight - Aircraft.EmptyWeight;
    // The landing limit counts only if it is known (above 0) and stricter: 130000 less 90000 gives
    // 40000, so the 30000 from the takeoff side stands.
    if (Aircraft.MaxLandingWeight > 0 && byLanding < capacity) capacity = byLanding;
    m.CargoCapacity = capacity;
    f.Special = CurrentFlight.Special = SpecialFerry;
    f.PAX = CurrentFlight.Passengers = 0;
    f.Payload = CurrentFlight.Payload = payload;
    f.LoadTime = CurrentFlight.LoadMinutes = 0;
    PresetTimes();
    CalcBlockTime(CurrentFlight.Course, CurrentFlight.Distance, CurrentFlight.TaxiMinutes, m.CruiseAltitude, 0);
    ZR(7);
}

// Sets up a revenue flight: makes a payload for the passengers, trims it to the landing limit and
// then the takeoff limit, and derives the loading time from what is left.
void SFl(int blockMinutes) {
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    if (CopyIcao(CurrentFlight.Departure, CurrentAirport.Icao)) LogMessage("SSF D103");
    if (CopyIcao(CurrentFlight.Destination, m.ChosenDestination)) LogMessage("SSF D102");
    NumberTheFlight(true);
    const int made = MakePayload(0, CurrentFlight.Passengers);
    // A negative result means no payload was made, and the earlier one is kept.
    if (made >= 0) f.Payload = made;
    NewDes(5, f.Payload, blockMinutes, m.CruiseAltitude, CurrentAirport.Icao, CurrentFlight.Destination);
    // Expected weight on landing, with the trip fuel and half the taxi fuel burnt. Payload 40000,
    // fuel 30000, empty 90000, taxi 1000 and trip 20000 give 139500; a limit of 135000 then cuts
    // the payload by 4500 to 35500.
    const int landing = f.Payload + m.PlannedFuel + Aircraft.EmptyWeight - CurrentFlight.TaxiFuel / 2 -
                        CurrentFlight.TripFuel;
    if (Aircraft.MaxLandingWeight > 0 && landing > Aircraft.MaxLandingWeight)
        f.Payload -= landing - Aircraft.MaxLandingWeight;
    // Worked out after the landing cut, so the two cuts do not count the same excess twice. The
    // 35500 from above gives 155500; a limit of 155000 takes off 500 plus a margin of 100, leaving
    // 34900.
    const int takeoff = f.Payload + m.PlannedFuel + Aircraft.EmptyWeight;
    if (Aircraft.MaxTakeoffWeight > 0 && takeoff > Aircraft.MaxTakeoffWeight)
        f.Payload -= takeoff - Aircraft.MaxTakeoffWeight + 100;
    CurrentFlight.Payload = f.Payload;
    // Counts whole blocks of 2000 and adds a minute, so even a tiny load takes time: 34900 makes
    // 17 blocks, and at 60 seconds each that is 18 minutes.
    f.LoadTime = CurrentFlight.LoadMinutes = Profile.SecsPerTon * (f.Payload / 2000) / 60 + 1;
    CalcBlockTime(CurrentFlight.Course, CurrentFlight.Distance, CurrentFlight.TaxiMinutes, m.CruiseAltitude, 0);
    ZR(8);
    if (m.TypedAlternate[0]) {
        if (CopyIcao(CurrentFlight.Alternate, m.TypedAlternate)) LogMessage("SSF D101");
    } else {
        const int alt = FindAlternates(FindIcao(CurrentFlight.Departure), FindIcao(CurrentFlight.Destination));
        // An index outside the table means no alternate was found, and the field is left blank
        // instead of keeping the one from the last flight.
        if (alt >= 0 && alt < AirportTable.Count)
            CopyIcao(CurrentFlight.Alternate, AirportTable.Icao[alt]);
        else
            CurrentFlight.Alternate[0] = 0;
    }
    PresetTimes();
    // Has to follow PresetTimes, which zeroes both fields. A preset of -1 is passed on as a value;
    // anything lower leaves the 0.
    if (m.PresetService >= -1) {
        f.Service = m.PresetService;
        m.RequiredServices = m.PresetService;
    }
}

// ------------------------------------------------------------ resets

void RFD(int reason) {
    // Has no check for a flight in progress. As it empties the out and in texts as well, a ZR or
    // RFT called afterwards is no longer bypassed. The reason goes to the log and changes nothing
    // else.
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    LogF("RFD(%d) begins", reason);
    CurrentFlight.DepartureTime = -1;
    f.Arrival = CurrentFlight.ArrivalTime = -1;
    // Cleared to -1, not 0, so that 0 remains usable as a gate value.
    f.GateNumber = f.GateName = -1;
    CurrentFlight.AlternateIndex = -1;
    f.ETE = 0;
    f.LoadTime = CurrentFlight.LoadMinutes = 0;
    m.PlannedFuel = 0;
    m.CargoCapacity = 0;
    f.PAX = CurrentFlight.Passengers = 0;
    f.Payload = CurrentFlight.Payload = 0;
    f.Service = 0;
    m.RequiredServices = 0;
    f.Special = CurrentFlight.Special = 0;
    f.Emergency = f.EmergencyState = 0;
    ClearStamp(f.OutYear, f.OutDay, f.OutHour, f.LogOutMin);
    ClearStamp(f.OutYearLocal, f.OutDayLocal, f.OutHourLocal, f.OutMinLocal);
    ClearStamp(f.InYear, f.InDay, f.InHour, f.Min);
    ClearStamp(f.InYearLocal, f.InDayLocal, f.InHourLocal, f.InMinLocal);
    m.BlockOutStamp = m.OutLocalStamp = m.OffStamp = m.OnStamp = m.InStamp = m.InLocalStamp = ZuluStamp{};
    m.BlockOutRecorded = 0;
    m.OutText[0] = m.OffText[0] = m.OnText[0] = m.InText[0] = 0;
    f.Minutes = 0;
    f.NightMinutes = f.GroundMinutes = 0;
    f.TouchdownIas = f.TouchdownPitch = 0;
    f.TakeoffWeight = f.TakeoffFuel = 0;
    CurrentFlight.Destination[0] = CurrentFlight.Alternate[0] = 0;
    // The text and its length have to be cleared together, or the length would describe text that
    // is gone.
    Scratchpad.ScratchpadText[0] = 0;
    Scratchpad.Length = 0;
    m.AbnormalEvent = 0;
    m.FerryFlight = 0;
    LogMessage("RFD Finishes.");
}

void RFT(int reason) {
    MonitorState& m = Monitor;
    // Tested before the texts are emptied, because the test itself reads them.
    if (FlightInProgress()) {
        LogF("RFT(%d) bypassed.", reason);
        return;
    }
    LogF("RFT(%d) begins.", reason);
    m.OutText[0] = m.OffText[0] = m.OnText[0] = m.InText[0] = 0;
    m.InMinute = m.OnMinute = m.OffMinute = 0;
    m.OffFlag = 0;
    m.FlightMinutes = 0;
    m.BlockOutRecorded = 0;
    std::memset(m.ReportMinutes, 0, sizeof m.ReportMinutes);
    LogMessage("RFT Finishes.");
}

// Clears what a flight collects for its record and score, but leaves route, payload and times of
// the plan alone, so the set-ups can call it after filling those in. The local stamps are not
// touched here; RFD clears them.
void ZR(int reason) {
    MonitorState& m = Monitor;
    OpenFlightValues& f = OpenFlight;
    if (FlightInProgress()) {
        LogF("ZR(%d) bypassed.", reason);
        return;
    }
    LogF("ZR(%d) begins.", reason);
    ClearStamp(f.OutYear, f.OutDay, f.OutHour, f.LogOutMin);
    ClearStamp(f.InYear, f.InDay, f.InHour, f.Min);
    m.OffStamp = m.OnStamp = ZuluStamp{};
    f.Emergency = f.EmergencyState = 0;
    m.ServiceExcused = 0;
    scpy(f.Code, sizeof f.Code, "--");
    f.EteRevisions = 0;
    f.SnapFlag = f.SnapVis = f.SnapWind = 0;
    f.AvgTAS = f.AvgGS = 0;
    f.SnapCeil = f.SnapDist = 0;
    f.AltMins = f.MaxHead = f.Fault = f.LogDamage = 0;
    f.MaxG = f.MinG = 0;
    f.LandSpeed = 0;
    f.Violations = f.MaxTurb = f.Comment = 0;
    m.NoBeltOnSign = m.NoBeltOffSign = m.UnbeltedInjury = 0;
    f.Check = 0;
    f.FaultAlt = 0;
    LogMessage("ZR Finishes.");
}

// Works in two stages. With a service name of three or more characters it forgets that service and
// sets its states to -1; the name is then a single space, so the next call takes the short-name
// path and detects again.
void ResetGroundServices() {
    MonitorState& m = Monitor;
    if (std::strlen(m.GroundServiceName) < 3) {
        DetectGroundService();
        return;
    }
    GroundServiceState& g = InterfaceState.Ground;
    g.BOARDING = g.CATERING = g.DEBOARDING = g.REFUELING = g.DEPARTURE = g.DEICING = -1;
    scpy(m.GroundServiceName, sizeof m.GroundServiceName, " ");
    scpy(m.GroundServiceLabel, sizeof m.GroundServiceLabel, " ");
    m.GroundServicePresent = 0;
}

// ------------------------------------------------------------ working records

void RF(int slot) {
    LogF("RF(%d) begins", slot);
    // A slot out of range leaves the open flight as it was, with just the log line above to show
    // for it.
    if (slot < 0 || slot >= WorkingRecordCount) return;
    const FlightRecord& r = Logbook.Working[slot];
    OpenFlightValues& f = OpenFlight;
    MonitorState& m = Monitor;
    f.Carried[0] = r.Carried[0];
    f.Carried[1] = r.Carried[1];
    f.Carried16 = r.Carried16;
    f.Logno = CurrentFlight.FlightNumber = r.Logno;
    f.Seq = CurrentFlight.Sequence = r.Seq;
    m.Status = r.Status;
    f.Type = r.Type;
    scpy(CurrentFlight.Departure, sizeof CurrentFlight.Departure, r.SRC);
    scpy(CurrentFlight.Destination, sizeof CurrentFlight.Destination, r.DST);
    scpy(CurrentFlight.Alternate, sizeof CurrentFlight.Alternate, r.ALT);
    f.Payload = CurrentFlight.Payload = r.Payload;
    f.PAX = CurrentFlight.Passengers = r.PAX;
    f.Special = CurrentFlight.Special = r.Special;
    f.LoadTime = CurrentFlight.LoadMinutes = r.LoadTime;
    f.ETE = r.ETE;
    // The sign of the stored year carries the time base: -2024 means Zulu times in the year 2024.
    // The flag has to be read here, as the next line drops the sign.
    m.ZuluTimes = r.OutYear < 0 ? 1 : 0;
    f.OutYear = std::abs(r.OutYear);
    f.OutDay = r.OutDay;
    f.OutHour = r.OutHour;
    f.LogOutMin = r.LogOutMin;
    f.InYear = r.InYear;
    f.InDay = r.InDay;
    f.InHour = r.InHour;
    f.Min = r.Min;
    f.Minutes = r.Minutes;
    scpy(f.Code, sizeof f.Code, r.Code);
    f.SnapFlag = r.SnapFlag;
    f.SnapVis = r.SnapVis;
    f.SnapWind = r.SnapWind;
    f.AvgTAS = r.AvgTAS;
    f.AvgGS = r.AvgGS;
    f.EteRevisions = r.ETERev;
    f.SnapCeil = r.SnapCeil;
    f.SnapDist = r.SnapDist;
    f.AltMins = r.AltMins;
    f.MaxHead = r.MaxHead;
    f.Fault = r.Fault;
    f.LogDamage = r.LogDamage;
    f.MaxG = r.MaxG;
    f.MinG = r.MinG;
    f.LandSpeed = r.LandSpeed;
    f.AssignedNo = r.AssignedNo;
    f.Violations = r.Violations;
    f.Arrival = r.Arrival;
    f.Comment = r.Comment;
    f.Service = r.Service;
    f.MaxTurb = r.MaxTurb;
    f.Check = r.Check;
    // The spot's number and name code are unsigned bytes in the record.
    f.GateNumber = static_cast<uint8_t>(r.GateNumber);
    f.GateName = static_cast<uint8_t>(r.GateName);
    f.FaultAlt = r.FaultAlt;
    f.FuelBurn = std::abs(r.FuelBurn);
    for (int i = 0; i < NextLegCount; ++i) {
        scpy(f.NextLegs[i], sizeof f.NextLegs[i], r.NextLegs[i]);
        // The legs go to the planned route as well, so both copies agree after loading.
        scpy(CurrentFlight.RouteIcaos[i], sizeof CurrentFlight.RouteIcaos[i], r.NextLegs[i]);
    }
}

// The reverse of RF. The airports come from CurrentFlight and nearly everything else from
// OpenFlight, so both must be up to date before the call. Many fields are narrower in the record,
// and a value beyond their range would not survive the round trip.
void StoreRF(int slot) {
    if (slot < 0 || slot >= WorkingRecordCount) return;
    FlightRecord& r = Logbook.Working[slot];
    const OpenFlightValues& f = OpenFlight;
    const MonitorState& m = Monitor;
    r.Carried[0] = f.Carried[0];
    r.Carried[1] = f.Carried[1];
    r.Carried16 = static_cast<int16_t>(f.Carried16);
    r.Logno = f.Logno;
    r.Seq = static_cast<uint16_t>(f.Seq);
    r.Status = static_cast<int8_t>(m.Status);
    r.Type = static_cast<uint16_t>(f.Type);
    scpy(r.SRC, sizeof r.SRC, CurrentFlight.Departure);
    scpy(r.DST, sizeof r.DST, CurrentFlight.Destination);
    scpy(r.ALT, sizeof r.ALT, CurrentFlight.Alternate);
    r.Payload = f.Payload;
    r.PAX = static_cast<uint16_t>(f.PAX);
    r.Special = static_cast<int8_t>(f.Special);
    r.LoadTime = static_cast<int16_t>(f.LoadTime);
    r.ETE = static_cast<int16_t>(f.ETE);
    const int year = std::abs(f.OutYear);
    // The sign is put on a year made positive first, so an already negative one is not flipped
    // back. It follows the current option, not the flag RF loaded.
    r.OutYear = static_cast<int16_t>(Options.UseZuluTime == 1 ? -year : year);
    r.OutDay = static_cast<int16_t>(f.OutDay);
    r.OutHour = static_cast<int16_t>(f.OutHour);
    r.LogOutMin = static_cast<int16_t>(f.LogOutMin);
    r.InYear = static_cast<int16_t>(f.InYear);
    r.InDay = static_cast<int16_t>(f.InDay);
    r.InHour = static_cast<int16_t>(f.InHour);
    r.Min = static_cast<int16_t>(f.Min);
    r.Minutes = f.Minutes;
    scpy(r.Code, sizeof r.Code, f.Code);
    r.SnapFlag = static_cast<int8_t>(f.SnapFlag);
    r.SnapVis = f.SnapVis;
    r.SnapWind = f.SnapWind;
    r.AvgTAS = f.AvgTAS;
    r.AvgGS = f.AvgGS;
    r.ETERev = f.EteRevisions;
    r.SnapCeil = f.SnapCeil;
    r.SnapDist = f.SnapDist;
    r.AltMins = f.AltMins;
    r.MaxHead = f.MaxHead;
    r.Fault = f.Fault;
    r.LogDamage = f.LogDamage;
    r.MaxG = static_cast<uint16_t>(f.MaxG);
    r.MinG = static_cast<uint16_t>(f.MinG);
    r.LandSpeed = static_cast<int16_t>(f.LandSpeed);
    r.AssignedNo = static_cast<int16_t>(f.AssignedNo);
    r.Violations = static_cast<uint16_t>(f.Violations);
    r.Arrival = static_cast<int16_t>(f.Arrival);
    r.Comment = static_cast<uint16_t>(f.Comment);
    r.Service = static_cast<int16_t>(f.Service);
    r.MaxTurb = static_cast<uint16_t>(f.MaxTurb);
    r.Check = static_cast<uint16_t>(f.Check);
    // Kept as the bit pattern of an unsigned byte: 200 is stored as -56, and the cast in RF turns
    // it back into 200.
    r.GateNumber = static_cast<int8_t>(static_cast<uint8_t>(f.GateNumber));
    r.GateName = static_cast<int8_t>(static_cast<uint8_t>(f.GateName));
    r.FaultAlt = static_cast<uint16_t>(f.FaultAlt);
    r.FuelBurn = std::abs(f.FuelBurn);
    for (int i = 0; i < NextLegCount; ++i) scpy(r.NextLegs[i], sizeof r.NextLegs[i], f.NextLegs[i]);
}
