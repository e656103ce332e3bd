// Staged loading: fuel spread by fill priority with one tank write each,
// increments capped at the target, the settling of an overloaded aircraft,
// the restored start fuel, the cargo allocation by priority and limit,
// and the load-complete tolerance.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/groundops/loading.h"
#include "engine/simlink/simaction.h"
#include "engine/state/loadmap.h"
#include "engine/state/stagedload.h"
#include "voice_env.h"

namespace {

class LoaderTest : public VoiceEnv {
protected:
    void SetUp() override {
        VoiceEnv::SetUp();
        ResetLoadMapState();
        ResetStagedLoadState();
        ASSERT_TRUE(StartHost());
        PlaceUser();
        CheckSimInterface(1);
        PumpSimConnect();
        Airline.LoadWhat = 3;
        Plane.PlaneFuelType = 60;
        Options.DisableLogLoading = 0;
    }
    // Tanks by index: capacity and fill priority; quantities empty.
    static void Tank(const char* name, int index, double capacity, int priority, double quantity = 0) {
        SetStandInVar((std::string("(A:FUEL TANK ") + name + " CAPACITY,gallons)").c_str(), capacity);
        SetStandInVar((std::string("(A:FUEL TANK ") + name + " QUANTITY,gallons)").c_str(), quantity);
        FuelTanks.Tanks[index].TankMap.FillPriority = priority;
    }
    int TankWrites() const { return CountLogged("SimConnect Fuel Write Tank=") + CountLogged("ERROR: SimConnect Fuel Write"); }
    static void Slot(int i, char cls, int priority, int limit, int station, int units = 0, int unitWeight = 0) {
        PayloadStation& p = PayloadStations[i];
        p.Declared = 1;
        p.LoadClass = cls;
        p.Priority = priority;
        p.WeightLimit = limit;
        p.AcStation = station;
        p.Units = units;
        p.UnitWeight = unitWeight;
    }
};

TEST_F(LoaderTest, FuelFillsByPriorityWithOneWritePerTank) {
    Tank("CENTER", 0, 100, 1);
    Tank("LEFT MAIN", 3, 300, 1);
    Tank("RIGHT MAIN", 6, 200, 0);
    AllocateFuel(500 * 6);
    EXPECT_EQ(FuelTanks.Tanks[0].Quantity, 100);
    EXPECT_EQ(FuelTanks.Tanks[3].Quantity, 300);
    EXPECT_EQ(FuelTanks.Tanks[6].Quantity, 0) << "a priority-0 tank stays empty";
    EXPECT_EQ(TankWrites(), 3) << "one write for each tank with a capacity";
    EXPECT_NEAR(LinkInputs.Tanks[3].PlannedGallons, 300, 1e-9);
    EXPECT_TRUE(Logged("Allocating 500 gallons to 3 tanks."));

    // A remainder smaller than the tanks that share it is never exceeded.
    Tank("LEFT AUX", 4, 50, 2);
    Tank("RIGHT AUX", 7, 50, 2);
    AllocateFuel(401 * 6);
    EXPECT_EQ(FuelTanks.Tanks[4].Quantity + FuelTanks.Tanks[7].Quantity, 1);

    Airline.LoadWhat = 1;
    AllocateFuel(600);
    EXPECT_TRUE(Logged("Can't allocate fuel - 1, 0"));
}

TEST_F(LoaderTest, IncrementsAreCappedAtTheTargetAndRestoreGivesBackTheStartFuel) {
    Tank("CENTER", 0, 1000, 1, 40);
    GetFuelTanks(0);
    Loader(0, 1, 0, 99);
    EXPECT_EQ(FuelTanks.Tanks[0].StartQuantity, 40);
    EXPECT_EQ(StagedLoad.StartupFlag, 0);
    StagedLoad.FuelTarget = 1000;
    Loader(2, 600, 0, 1);
    EXPECT_EQ(StagedLoad.AFLU, 2);
    Loader(2, 600, 0, 1);
    EXPECT_EQ(FuelTanks.Tanks[0].Quantity, 200) << "the last increment goes in whole";
    EXPECT_EQ(StagedLoad.FuelLoaded, 1000);
    EXPECT_EQ(StagedLoad.AFLU, 1);
    EXPECT_TRUE(Logged("Fuel Capped: 1200/1000"));
    Loader(2, 600, 0, 1);
    EXPECT_EQ(CountLogged("Loader(c2): Allocate Fuel"), 2) << "further increments are ignored";

    const int before = TankWrites();
    Loader(4, 1, 0, 88);
    EXPECT_EQ(FuelTanks.Tanks[0].Quantity, 40);
    EXPECT_EQ(FuelTanks.Tanks[0].StartQuantity, 0);
    EXPECT_EQ(StagedLoad.AFLU, 0);
    EXPECT_EQ(TankWrites() - before, FuelTankCount);
}

TEST_F(LoaderTest, SettlingLowersATargetTheAircraftAlreadyExceeds) {
    Plan.PlannedPayload = 10000;
    StagedLoad.CargoTarget = 10000;
    const double weights[2] = {6000, 5500};
    SetStandInVar("(A:PAYLOAD STATION COUNT,number)", 2);
    SimLink.StationCount = 2;
    for (int i = 0; i < 2; ++i) WriteF64(Payload.Weights, PayloadHeaderSize + 8 * i, weights[i]);
    LoadState.SimStationCount = 2;
    Slot(0, 'G', 1, 0, 0);
    Slot(1, 'G', 1, 0, 1);
    Loader(3, 0, 1, 1);
    EXPECT_EQ(StagedLoad.CargoTarget, 9500) << "15 percent over the plan: 5 percent off the target";
    EXPECT_EQ(StagedLoad.CargoLoaded, 9500);
    EXPECT_EQ(LoadState.ACLU, 1);
    EXPECT_TRUE(Logged("Loader(c3): Excess cargo 500, Req -1500, Over 1000."));
}

TEST_F(LoaderTest, CargoByPriorityAndLimit) {
    LoadState.SimStationCount = 2;
    StationInfo.PrioritiesKnown = 1;
    Slot(0, 'G', 1, 1000, 0);
    Slot(1, 'G', 2, 5000, 1);
    AllocateCargo(3000);
    EXPECT_EQ(SimStations[0].Weight, 1000);
    EXPECT_EQ(SimStations[1].Weight, 2000);
    EXPECT_EQ(PayloadStations[0].WeightLimit, 1000) << "limits are restored";

    // Loading off for payload: nothing changes, nothing is written.
    Airline.LoadWhat = 2;
    SimWrites.LastActionCode = 0;
    AllocateCargo(500);
    EXPECT_EQ(SimStations[0].Weight, 1000);
    EXPECT_EQ(SimStations[1].Weight, 2000);
    EXPECT_EQ(SimWrites.LastActionCode, 0);
}

TEST_F(LoaderTest, CargoClearsTheStationASlotMapsTo) {
    // Slot 0 loads into station 1; slot 1 is a constant load on station 0.
    LoadState.SimStationCount = 2;
    StationInfo.PrioritiesKnown = 1;
    Slot(0, 'G', 1, 1000, 1);
    Slot(1, 'C', 0, 0, 0, 3, 100);
    SimStations[0].Weight = 300;
    SimStations[1].Weight = 400;
    AllocateCargo(1300);
    EXPECT_EQ(SimStations[0].Weight, 300) << "the constant load stays";
    EXPECT_EQ(SimStations[1].Weight, 1000);
}

TEST_F(LoaderTest, LoadCompleteWithinTheFuelTolerance) {
    Plan.PlannedFuel = 10000;
    Monitor.FuelGallons = 9799 / 6.0 + 0.001;
    EXPECT_EQ(IsLoadComplete(0), 1);
    Monitor.FuelGallons = 9798.9 / 6.0;
    EXPECT_EQ(IsLoadComplete(0), 0);
    EXPECT_EQ(IsLoadComplete(1), 1);
    Monitor.FuelGallons = 2000;
    StagedLoad.PaxBoarded = 3;
    Plan.PaxCount = 4;
    EXPECT_EQ(IsLoadComplete(0), 0) << "boarding not finished";
}

}  // namespace
