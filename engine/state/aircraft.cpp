/*
 * Builds the program-start values of the aircraft records and puts them back on a reset. The
 * definitions and ResetAircraftState call the same two start functions for SimAircraft and
 * AcConfig, so a changed default reaches both. The other records start as plain zeros, apart from
 * the alias list's Last.
 */
#include "engine/state/aircraft.h"

#include <cstring>

namespace {

AircraftConfig StartConfig() {
    AircraftConfig c;
    // Whatever the lines below don't set starts at 0 or as an empty text, Min_Runway_Takeoff and
    // Combat among them.
    std::memset(&c, 0, sizeof c);
    // A new field whose "not given" must differ from a given 0 has to be added to this list.
    int32_t* minusOne[] = {
        &c.Config, &c.CruiseSpeed, &c.FuelCapacity, &c.CruisePPH, &c.FuelType, &c.Min_Runway, &c.PAXSeats,
        &c.Jumpseats, &c.Attendants, &c.Copilot, &c.Pressurized, &c.MaxHeadwind, &c.VolumeClass, &c.FuelReserve,
        &c.EmptyPayload, &c.GrassTaxi, &c.Rotor, &c.Reliability, &c.SeatBeltSwitch, &c.MaxLandingWeight,
        &c.MaxTakeoffWeight, &c.MaxPayload, &c.Hydraulic, &c.RetractGear, &c.ServiceAGL, &c.ClimbSpeed,
        &c.DescentSpeed, &c.ClimbFPM, &c.CruiseAlt, &c.ClimbPPH, &c.DescentPPH, &c.IFE, &c.GPWS, &c.NoSmoking_INOP,
        &c.Seat_Belts_INOP, &c.Engines, &c.NoLoad, &c.NoLoadFuel, &c.SimLoad, &c.NoFO, &c.NoFA, &c.NoSlickRwy,
        &c.EmptyWeight, &c.MaxGrossWeight, &c.PaxPrompt, &c.Dead_Reckoning_Minutes, &c.Use_This_Interface,
        &c.Disable_PAX_and_Crew_Number_Reports, &c.BaggageOnly,
    };
    for (int32_t* v : minusOne) *v = -1;
    for (int32_t& v : c.Inop) v = -1;
    std::strcpy(c.Undercarriage, "Wheels");
    // In thousandths: 1000 is a multiplier of 1.0.
    c.Taxi_PPM_Multiplier = 1000;
    c.Brake_Temp_Warning = 399.9;
    c.Max_Inspective_Landing_Vspeed = 1000;
    const int32_t skid[6] = {1000000, 1300, 140, 60, 30, 17};
    std::memcpy(c.SkidThresholds, skid, sizeof skid);
    for (int32_t& k : c.SpeedCalls.FlapKey) k = -1;
    // This is the index of the last flap key, not a count: 0 would mean one key is present.
    c.SpeedCalls.FlapKeyCount = -1;
    return c;
}

SimAircraftValues StartSimValues() {
    SimAircraftValues s;
    std::memset(&s, 0, sizeof s);
    // 0 would already mean a piston engine.
    s.SimEngineType = -1;
    return s;
}

} // namespace

int FlightType = 0;
SimAircraftValues SimAircraft = StartSimValues();
AircraftConfig AcConfig = StartConfig();
// Zeroed as a static object, which leaves PlaneModel empty: no aircraft identified.
PlaneRecord Plane;

// Entry i must be the flag of InopIndex value i, as INOP_BATTERY (2) is PlaneBatteryInop; the
// compiler doesn't check the order.
int32_t PlaneRecord::* const PlaneInopFields[InopFlagCount] = {
    &PlaneRecord::PlaneAutopilotInop,
    &PlaneRecord::PlaneBarometerInop,
    &PlaneRecord::PlaneBatteryInop,
    &PlaneRecord::PlaneBeaconLightInop,
    &PlaneRecord::PlaneCabinTempInop,
    &PlaneRecord::PlaneEngineIceInop,
    &PlaneRecord::PlaneExitsInop,
    &PlaneRecord::PlaneFlapsInop,
    &PlaneRecord::PlaneGalleyPowerInop,
    &PlaneRecord::PlaneIgnitionInop,
    &PlaneRecord::PlaneLandingLightInop,
    &PlaneRecord::PlaneNavLightInop,
    &PlaneRecord::PlaneParkingBrakeInop,
    &PlaneRecord::PlanePressurizedInop,
    &PlaneRecord::PlaneWindowHeatInop,
    &PlaneRecord::PlaneWingIceInop,
};
TypeAliasList TypeAliases = {{}, -1};

void ResetAircraftState() {
    FlightType = 0;
    SimAircraft = StartSimValues();
    AcConfig = StartConfig();
    std::memset(&Plane, 0, sizeof Plane);
    std::memset(&TypeAliases, 0, sizeof TypeAliases);
    TypeAliases.Last = -1;
}
