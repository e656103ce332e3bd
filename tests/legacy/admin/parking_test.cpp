// The Administrator's choice of a parking spot at the destination: the
// chances for reserved and open spots, the fuel-point clearance, the kind
// fallbacks and the lookups by number and name.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "legacy/common/airline.h"
#include "legacy/common/legacy_env.h"
#include "legacy/common/logbook.h"
#include "legacy/common/parking.h"
#include "legacy/common/planning.h"
#include "tests/legacy/admin/draws.h"

namespace {

using namespace legacy;

struct Spot {
    int nameType, number, radius, type;
    double metresEast;              // from the field's reference point
    std::vector<const char*> codes;
};

class AdminParkingTest : public LegacyEnv {
protected:
    void SetUp() override {
        LegacyEnv::SetUp();
        ResetParking();
        Performance = LegacyAircraftPlanning{};
        Performance.SizeClass = 2;      // spots of 15 m and more
        Performance.ServiceKind = 2;    // a passenger aircraft
        CurrentFlight = FlightRecord{};
        CurrentFlight.Type = 2;         // passengers: gates
        Airline = LegacyAirline{};
        std::strcpy(Airline.Code, "SKY");
    }
    void TearDown() override {
        admindraws::Clear();
        ResetParking();
        Performance = LegacyAircraftPlanning{};
        CurrentFlight = FlightRecord{};
        Airline = LegacyAirline{};
        LegacyEnv::TearDown();
    }
    // Near the equator a degree of longitude is 60 nm.
    static double East(double metres) { return metres / MetresPerNm / 60.0; }
    static void Load(const std::vector<Spot>& spots) {
        ResetParking();
        for (const Spot& s : spots) {
            LegacySpot& p = Parking.Spots[++Parking.Last];
            p.NameType = static_cast<int16_t>(s.nameType);
            p.Number = static_cast<uint16_t>(s.number);
            p.Radius = static_cast<uint16_t>(s.radius);
            p.ParkingType = static_cast<int16_t>(s.type);
            p.Lat = 0;
            p.Lon = East(s.metresEast);
            for (size_t k = 0; k < s.codes.size(); ++k) std::strcpy(p.Airlines[k], s.codes[k]);
        }
    }
    static void FuelPointAt(double metresEast) {
        FuelPoints.Lat[FuelPoints.Count] = 0;
        FuelPoints.Lon[FuelPoints.Count++] = East(metresEast);
    }
};

} // namespace

TEST_F(AdminParkingTest, ChancesComeFromTheReservedAndTheLargeEnoughSpots) {
    struct Case {
        std::vector<Spot> spots;
        int reserved, open;
    } cases[] = {
        // Three reserved spots: 100 / 3; every large-enough spot counts as open.
        {{{10, 1, 20, 9, 0, {"SKY"}}, {10, 2, 20, 9, 500, {"SKY"}}, {10, 3, 20, 9, 1000, {"SKY"}},
          {10, 4, 20, 9, 1500, {}}, {10, 5, 10, 9, 2000, {"SKY"}}},
         33, 25},
        // A code in two slots of one spot counts twice; beyond the eighth slot not at all.
        {{{10, 1, 20, 9, 0, {"SKY", "SKY"}},
          {10, 2, 20, 9, 500, {"A", "B", "C", "D", "E", "F", "G", "H", "SKY"}}},
         50, 50},
        {{{10, 1, 20, 9, 0, {}}}, 100, 100},
        {{}, 100, 100},
    };
    for (const Case& k : cases) {
        Load(k.spots);
        AssignParking();
        EXPECT_EQ(ParkingChances.Reserved, k.reserved) << k.spots.size();
        EXPECT_EQ(ParkingChances.Open, k.open) << k.spots.size();
    }
}

TEST_F(AdminParkingTest, AReservedSpotIsTakenOnADrawUpToItsChanceElseTheSecondTryTakesTheFirst) {
    // Three gates of the airline (33 percent each) and one open gate.
    Load({{10, 1, 20, 9, 0, {"SKY"}}, {10, 2, 20, 9, 500, {"SKY"}}, {10, 3, 20, 9, 1000, {"SKY"}},
          {10, 4, 20, 9, 1500, {}}});
    struct Case {
        std::initializer_list<int> draws;
        int spot;
    } cases[] = {
        {{33}, 0},          // a draw of 0-33 takes the spot
        {{34, 33}, 1},
        {{34, 34, 0}, 2},
        {{34, 34, 34}, 0},  // every draw failed: the second try takes the first of them
    };
    for (const Case& k : cases) {
        admindraws::Queue(k.draws);
        EXPECT_EQ(AssignParking(), k.spot) << *k.draws.begin() << " x" << k.draws.size();
    }
    EXPECT_EQ(ParkingChances.Reserved, 33);
}

TEST_F(AdminParkingTest, ASpotNearAFuelPointIsNeverChosen) {
    // The reserved gate stands 60 m from the fuel point, the open one 75 m.
    Load({{10, 1, 20, 9, 0, {"SKY"}}, {10, 2, 20, 9, 135, {}}});
    FuelPointAt(60);
    EXPECT_EQ(ParkingIsClear(0, 15), 0);
    EXPECT_EQ(ParkingIsClear(1, 15), 1);
    EXPECT_EQ(ParkingIsClear(1, 21), 0);   // too small for the aircraft
    EXPECT_EQ(ParkingIsClear(2, 15), 0);   // no such spot
    EXPECT_EQ(AssignParking(), 1);
    for (int kind : {-1, 1, 2, 3}) EXPECT_EQ(PickFreeParking(kind, "SKY", 100, 15), -1) << kind;
}

// The flight's kind picks the spots, whatever the aircraft usually flies:
// a passenger aircraft flown as a ferry prefers the GA ramp.
TEST_F(AdminParkingTest, PreferredKindAndCodeComeFirstThenTheFallbacks) {
    const std::vector<Spot> spots = {
        {10, 1, 20, 9, 0, {}},          // medium gate
        {2, 2, 20, 2, 300, {}},         // small GA ramp
        {10, 3, 20, 10, 600, {"SKY"}},  // heavy gate for the airline
    };
    struct Case {
        int kind;
        const char* code;
        int spot;
    } cases[] = {
        {2, "SKY", 2},   // the airline's gate
        {1, "SKY", 2},   // cargo with only gates: the airline's spot of any kind
        {1, "", 0},      // no airline code: its "any kind" tries take the first spot
        {3, "", 1},      // a ferry flight prefers the GA ramp
        {2, "XYZ", 0},   // nothing reserved: the first gate
    };
    Load(spots);
    for (const Case& k : cases) {
        Performance.ServiceKind = 2;
        CurrentFlight.Type = static_cast<int16_t>(k.kind);
        std::strcpy(Airline.Code, k.code);
        EXPECT_EQ(AssignParking(), k.spot) << k.kind << " " << k.code;
    }
}

TEST_F(AdminParkingTest, SpotsAreFoundByNumberAndByDisplayName) {
    Load({{10, 4, 20, 9, 0, {}}, {3, 4, 20, 2, 100, {}}, {14, 7, 20, 8, 200, {}}});
    EXPECT_EQ(FindParkingIndex(3, 4), 1);
    EXPECT_EQ(FindParkingIndex(10, 7), -1);
    EXPECT_EQ(FindParkingByName("NE Ramp 4 RPSM"), 1);
    EXPECT_EQ(FindParkingByName("Gate C7 GTSM"), 2);
    EXPECT_EQ(FindParkingByName("NE Ramp 4"), -1);   // the name carries the type
    EXPECT_EQ(FindParkingByName(nullptr), -1);
}
