#pragma once
// Flight-planning tests: the scratch root of AirportFixture, an airport
// table filled row by row, a jet-like aircraft and scripted stand-ins for
// the payload plan, the fuel weight limit and the preflight file.
#include <cstring>

#include "airport_fixture.h"

#include "engine/state/flightrecord.h"
#include "engine/state/planning.h"

// Scripted by the tests; -1 lets the request through unchanged.
extern int ScriptedFuelLimit;
extern int ScriptedPayload;
extern int ScriptedPreflightDeparture;  // hhmm the preflight file gives, -1 none

class PlanningFixture : public AirportFixture {
protected:
    void SetUp() override {
        AirportFixture::SetUp();
        ResetPlanningState();
        ResetLogbookState();
        ScriptedFuelLimit = -1;
        ScriptedPayload = 10000;
        ScriptedPreflightDeparture = -1;
        Aircraft.Identified = 1;
        Aircraft.EngineType = 1;
        Aircraft.Engines = 2;
        Aircraft.CruiseSpeed = 450;
        Aircraft.ClimbSpeed = 300;
        Aircraft.DescentSpeed = 280;
        Aircraft.ClimbRate = 2000;
        Aircraft.CruiseAltitude = 35000;
        Aircraft.CruiseBurn = 50;
        Aircraft.ClimbBurn = 100;
        Aircraft.DescentBurn = 26;
        Aircraft.FuelCapacity = 40000;
        Aircraft.TaxiPpmMultiplier = 1000;
        Aircraft.AircraftRange = 3000;
        Aircraft.Seats = 150;
        Aircraft.SizeClass = 3;
        std::strcpy(Aircraft.Type, "B737");
        Options.ReserveFuelInMinutes = 45;
        Options.HoldingFuelInMinutes = 15;
        Options.RangeFactorSansAlternate = 10;
        Options.Flightgap = 20;
        Options.RespectCustoms = 2;
        Options.DisableLogSearch = 1;
    }

    // Appends an airport row; its index.
    static int AddRow(const char* icao, double lat, double lon, int alt = 0, int rwy = 9000, int customs = 0,
                      const char* country = "United States") {
        const int i = AirportTable.Count++;
        std::strcpy(AirportTable.Icao[i], icao);
        std::strcpy(AirportTable.ListedIcao[i], icao);
        std::strcpy(AirportTable.Name[i], icao);
        std::strcpy(AirportTable.Country[i], country);
        AirportTable.Lat[i] = lat;
        AirportTable.Lon[i] = lon;
        AirportTable.Alt[i] = alt;
        AirportTable.Rwy[i] = static_cast<uint16_t>(rwy);
        AirportTable.HardRwy[i] = static_cast<uint16_t>(rwy);
        AirportTable.Hard[i] = 1;
        AirportTable.Customs[i] = static_cast<uint16_t>(customs);
        AirportTable.Utco[i] = 999;
        return i;
    }

    static void StandAt(int index) {
        std::strcpy(CurrentAirport.Icao, AirportTable.Icao[index]);
        CurrentAirport.Index = index;
        PlaceAircraft(AirportTable.Lat[index], AirportTable.Lon[index]);
    }

    void WriteFile(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((root / rel).parent_path());
        WriteHost(rel, text);
    }
};
