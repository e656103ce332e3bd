// The flight type: the aircraft's configuration when it is a cargo or a
// passenger aircraft, else the airline's role turned by the pilot's
// preference.
#include "engine/core/log.h"
#include "engine/core/profile.h"
#include "engine/groundops/aircraft.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/flightinit.h"
#include "engine/state/profile.h"

void SetFlightType() {
    const int config = Plane.PlaneConfigType;
    if (config == FLIGHT_TYPE_CARGO || config == FLIGHT_TYPE_PAX) {
        FlightType = config;
    } else {
        FlightType = Airline.Role;
        const int pilot = FindPilot(Pilots.CurrentId);
        if (pilot >= 0) {
            const int pref = Pilots.Pilots[pilot].FlightTypePref;
            if (pref == 1) FlightType = FLIGHT_TYPE_PAX;
            else if (pref == 2) FlightType = FLIGHT_TYPE_CARGO;
            if (Airline.Specialization == 1) FlightType = FLIGHT_TYPE_CARGO;
        }
    }
    FlightInit.FlightType = FlightType;
    LogF("Using Flight Type of %d.", FlightType);
}
