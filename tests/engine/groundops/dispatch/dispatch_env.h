/*
 * Puts the engine's global state into one known starting condition before each dispatch test.
 * SetUp builds on the core fixture, opens the log, resets the state records and then fills in
 * airports, flight, pilot, airline and aircraft, so a test sets just what it is about. The engine
 * calls under test work on those same globals, and the helpers here look at what they left in the
 * log and on disk. Catalogue entries are not part of the start: a test that builds a manifest adds
 * them itself, and their order fixes their indexes.
 */
#pragma once
// A product tree at C:\FSX\ with the program log open, every record the
// dispatch paperwork reads reset, three airports in the table, a
// 100-seat passenger aircraft and a flight from KAAA to KBBB.
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/core_env.h"
#include "engine/groundops/dispatch.h"
#include "engine/simlink/vars.h"
#include "engine/state/aircraft.h"
#include "engine/state/airline.h"
#include "engine/state/airports.h"
#include "engine/state/dispatch.h"
#include "engine/state/dumpstate.h"
#include "engine/state/flightrecord.h"
#include "engine/state/interface.h"
#include "engine/state/loadmap.h"
#include "engine/state/monitor.h"
#include "engine/state/parking.h"
#include "engine/state/planning.h"
#include "engine/state/timeinfo.h"
#include "engine/state/worldinputs.h"

class DispatchEnv : public CoreEnv {
protected:
    // Ends in a backslash because tests append the bare file name to it.
    const std::string Manifests = "C:\\FSX\\Skyhollow\\Data\\Manifests\\";

    // The resets come before the assignments, so nothing filled in below is wiped again. A derived
    // fixture calls this first and then overrides; one that repeats a reset has to supply that
    // state anew.
    void SetUp() override {
        CoreEnv::SetUp();
        LogReady();
        MakeDir("C:\\FSX\\Skyhollow\\Data\\Manifests");
        // A fatal assertion returns from SetUp at once, and GoogleTest then skips the test body,
        // so no test runs on half-filled state.
        ASSERT_EQ(CreateLog(), 0);
        ResetAirlineState();
        ResetAirportState();
        ResetRunwayState();
        ResetWorldInputs();
        ResetInterfaceState();
        ResetPlanningState();
        ResetParkingState();
        ResetAircraftState();
        ResetLoadMapState();
        ResetDispatchState();
        ResetDumpState();
        ResetLogbookState();
        ResetTimeState();
        ClearStandInVars();
        AirlineHasRoutes = 0;
        Options.PayloadVariance = 10;
        AddAirportRow("KAAA", 40.0, -75.0, 100, 9000, "AAA");
        AddAirportRow("KBBB", 41.0, -74.0, 200, 8000, "");
        AddAirportRow("KCCC", 41.5, -74.5, 300, 7000, "CC");
        std::strcpy(CurrentFlight.Departure, "KAAA");
        std::strcpy(CurrentFlight.Destination, "KBBB");
        CurrentFlight.FlightNumber = 123;
        CurrentFlight.DepartureTime = CurrentFlight.ArrivalTime = -1;
        std::strcpy(Pilots.CurrentName, "Jane Doe");
        Pilots.Count = 1;
        Pilots.CurrentId = 7;
        // Matches CurrentId, so the current pilot is also an entry of the list.
        Pilots.Pilots[0].Id = 7;
        std::strcpy(Pilots.Pilots[0].Name, "Jane Doe");
        std::strcpy(Airline.Name, "Blue Sky Air");
        std::strcpy(Airline.ShortName, "BSA");
        std::strcpy(Airline.Code, "BSA");
        PassengerAircraft();
    }

    static void AddAirportRow(const char* icao, double lat, double lon, int alt, int rwy, const char* iata) {
        // The old count is the new row's index; the count has already grown when the columns are
        // filled.
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        std::strcpy(AirportTable.ListedIcao[i], icao);
        std::strcpy(AirportTable.Iata[i], iata);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
        AirportTable.Alt[i] = alt;
        AirportTable.Rwy[i] = static_cast<uint16_t>(rwy);
        AirportTable.Utco[i] = 999;
    }

    static void PassengerAircraft() {
        FlightType = FLIGHT_TYPE_PAX;
        PlaneRecord& p = Plane;
        std::strcpy(p.PlaneModel, "B737");
        p.PlaneSeats = 100;
        p.PlaneJumpseats = 1;
        p.PlaneCopilot = 1;
        p.PlaneAttendants = 2;
        p.PlaneEmptyWeight = 60000;
        p.PlaneMaxTakeoffWeight = 150000;
        p.PlaneMaxLandingWeight = 130000;
        p.PlaneFuelCapacity = 40000;
        p.PlaneFuelReserve = 2000;
        p.PlaneFuelType = 67;
        p.PlaneCruiseSpeed = 450;
        p.PlaneCruiseBurn = 80;
        p.PlaneVolumeClass = 2;
        SimAircraft.SimMaxGrossWeight = 150000;
    }

    // The log lines that begin with a text.
    std::vector<std::string> LogStarting(const std::string& head) const {
        std::vector<std::string> out;
        // rfind started at position 0 can match nowhere but at the start of the line, which makes
        // it a prefix test.
        for (const std::string& l : LogTexts())
            if (l.rfind(head, 0) == 0) out.push_back(l);
        return out;
    }
    bool LogHas(const std::string& part) const {
        for (const std::string& l : LogTexts())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    bool Exists(const std::string& win) const { return std::filesystem::exists(Host(win)); }

    // A catalogue entry the way the item file gives it.
    static int Item(int minW, int maxW, int chance, const char* code, const char* plural, const char* desc,
                    int minClass = 0, int maxClass = 4, int handling = 0) {
        // Tests hand the returned index to FindManifestItem or use it to adjust the entry
        // afterwards.
        const int i = ManifestItems.Count++;
        ManifestItem& e = ManifestItems.Items[i];
        std::memset(&e, 0, sizeof e);
        e.MinWeight = minW;
        e.MaxWeight = maxW;
        e.Chance = chance;
        e.MinClass = minClass;
        e.MaxClass = maxClass;
        e.Handling = handling;
        std::strcpy(e.Code, code);
        std::strcpy(e.Plural, plural);
        std::strcpy(e.Description, desc);
        // 15 sets the four lowest season bits; the winter test narrows them to 8.
        e.Seasons = 15;
        e.Zones = 7;
        return i;
    }
    // Order matters: in an empty catalogue the passenger entry lands at index 0, and the group
    // test relies on that.
    static void StandardCatalogue() {
        Item(170, 170, 0, "PAX", "", "Passenger");
        Item(20, 40, 0, "Bag", "s", "Baggage");
        Item(50, 400, 900, "Crate", "s", "Commercial Cargo");
        Item(25, 100, 900, "Bag", "s", "Mail");
        Item(300, 900, 900, "Pallet", "s", "Misc. Cargo");
        Item(5, 20, 900, "Box", "es", "Documents");
    }
};
