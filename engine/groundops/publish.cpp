// The identified aircraft under the names the flight planning, the aircraft
// interfaces and the flight initialisation read it by.
#include <cstring>

#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/state/aircraft.h"
#include "engine/state/flightinit.h"
#include "engine/state/interface.h"
#include "engine/state/monitor.h"
#include "engine/state/worldinputs.h"

// Copies the aircraft's data one way into the records that other subsystems read: Aircraft,
// LinkInputs, Monitor and FlightInit. The values come from the aircraft record, its configuration
// file and the simulator, and a few are normalised on the way. The copies are a snapshot, so a
// later change to a source shows up after the next call and not before.
void PublishAircraft() {
    const PlaneRecord& p = Plane;
    const AircraftConfig& c = AcConfig;
    AircraftInputs& a = Aircraft;
    a.AircraftRange = p.PlaneMaxRange;
    a.SizeClass = p.PlaneVolumeClass;
    a.EngineType = SimAircraft.SimEngineType;
    a.Rotorcraft = p.PlaneRotor;
    // Taken from the configuration alone, where just 1 counts as yes; Rotorcraft and Helicopter
    // both carry the aircraft record's value instead.
    a.RotorYes = c.Rotor == 1 ? 1 : 0;
    a.Engines = c.Engines;
    // A negative "not given" becomes 0, so readers have a single value for no length: -1 gives 0,
    // 2500 stays 2500.
    a.DefTakeoffLength = c.Min_Runway_Takeoff > 0 ? c.Min_Runway_Takeoff : 0;
    a.DefLandingLength = c.Min_Runway_Landing > 0 ? c.Min_Runway_Landing : 0;
    a.SimTakeoffLength = p.PlaneMinRunwayTakeoff;
    a.SimLandingLength = p.PlaneMinRunwayLanding;
    a.GrassTaxi = p.PlaneGrassTaxi;
    a.GearKind = p.PlaneFloats;
    a.Reliability = p.PlaneReliability;
    // A configuration file name is what marks the aircraft as identified; the definition name
    // further down depends on the same test.
    a.Identified = c.CfgFileName[0] != '\0' ? 1 : 0;
    a.CruiseSpeed = p.PlaneCruiseSpeed;
    a.ClimbSpeed = p.PlaneClimbSpeed;
    a.DescentSpeed = p.PlaneDescentSpeed;
    a.ClimbRate = p.PlaneClimbFPM;
    a.CruiseAltitude = p.PlaneCruiseAlt;
    a.CruiseBurn = p.PlaneCruiseBurn;
    a.ClimbBurn = p.PlaneClimbBurn;
    a.DescentBurn = p.PlaneDescentBurn;
    a.MinimumFuel = p.PlaneFuelReserve;
    a.FuelCapacity = p.PlaneFuelCapacity;
    // Falls back to 1000 and not 0, so that a multiplier which was not given does not wipe out
    // what it scales.
    a.TaxiPpmMultiplier = p.TaxiPpmMultiplier > 0 ? p.TaxiPpmMultiplier : 1000;
    a.WindAllowance = p.PlaneMaxHeadwind;
    a.Seats = p.PlaneSeats;
    a.EmptyWeight = p.PlaneEmptyWeight;
    a.MaxLandingWeight = p.PlaneMaxLandingWeight;
    a.MaxTakeoffWeight = p.PlaneMaxTakeoffWeight;
    a.OtherTakeoffLimit = p.PlaneMaxGrossWeight;
    a.Helicopter = p.PlaneRotor;
    a.Pressurised = p.PlanePressurized;
    a.AltitudeFloor = p.PlaneServiceAGL;
    a.TypeAliasState = TypeAliases.Last;
    scpy(a.Type, sizeof a.Type, p.PlaneModel);
    scpy(a.Registration, sizeof a.Registration, p.PlaneRegistration);

    InterfaceInputs& l = LinkInputs;
    InopFlags& f = l.Inop;
    f.AUTOPILOT_INOP = p.PlaneAutopilotInop;
    f.BAROMETER_INOP = p.PlaneBarometerInop;
    f.BATTERY_INOP = p.PlaneBatteryInop;
    f.BEACONLIGHT_INOP = p.PlaneBeaconLightInop;
    f.CABINTEMP_INOP = p.PlaneCabinTempInop;
    f.EXITS_INOP = p.PlaneExitsInop;
    f.GALLEYPOWER_INOP = p.PlaneGalleyPowerInop;
    f.IGNITION_INOP = p.PlaneIgnitionInop;
    f.LANDINGLIGHT_INOP = p.PlaneLandingLightInop;
    f.NAVLIGHT_INOP = p.PlaneNavLightInop;
    f.NOSMOKING_INOP = p.PlaneNoSmokingInop;
    f.PARKINGBRAKE_INOP = p.PlaneParkingBrakeInop;
    f.PRESSURIZED_INOP = p.PlanePressurizedInop;
    f.WINDOWHEAT_INOP = p.PlaneWindowHeatInop;
    f.SEAT_BELTS_INOP = p.PlaneSeatBeltsInop;
    f.ENGINEICE_INOP = p.PlaneEngineIceInop;
    f.FLAPS_INOP = p.PlaneFlapsInop;
    f.WINGICE_INOP = p.PlaneWingIceInop;
    l.RETRACTGEAR = p.PlaneRetractGear;
    l.EmptyWeight = p.PlaneEmptyWeight;
    l.GPWS = p.PlaneGPWS;
    l.BRAKE_TEMP_WARNING = c.Brake_Temp_Warning;
    // The configuration file's own beacon flag, kept apart from the aircraft record's value in the
    // block above.
    l.FileBEACONLIGHT_INOP = c.Inop[INOP_BEACONLIGHT];
    // Without a configuration file the name is emptied, which also clears the previous aircraft's
    // name.
    scpy(l.AircraftDefinitionName, sizeof l.AircraftDefinitionName,
         c.CfgFileName[0] ? SimAircraft.AircraftFolder : "");

    Monitor.FuelWeight10 = p.PlaneFuelType;
    // The track log and the report deadlines follow the aircraft's minutes;
    // not given (-1) means no dead reckoning.
    Monitor.DeadReckoningMinutes = p.DeadReckoningMinutes > 0 ? (p.DeadReckoningMinutes < 60 ? p.DeadReckoningMinutes : 60) : 0;

    FlightInitState& fi = FlightInit;
    scpy(fi.AircraftTitle, sizeof fi.AircraftTitle, SimAircraft.AircraftTitle);
    fi.JumpSeats = p.PlaneJumpseats;
    // Comes from PlanePaxSeats, whereas Aircraft.Seats takes PlaneSeats, so the two may differ.
    fi.PassengerSeats = p.PlanePaxSeats;
    fi.FlightType = FlightType;
}
