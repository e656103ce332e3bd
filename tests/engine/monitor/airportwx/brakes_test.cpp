// The brake temperature model: heat by speed, weight and brake position,
// cooling by air flow, gear and material.
#include <gtest/gtest.h>

#include <cmath>

#include "airportwx_env.h"
#include "engine/state/interface.h"

namespace {

// Tests the model both as a whole and through its heating and cooling halves. Brake temperatures
// live in the shared LinkInputs, so a test sets its own starting temperature.
class BrakesTest : public AirportWxEnv {
protected:
    void SetUp() override {
        AirportWxEnv::SetUp();
        Options.EnableOrvoBrakes = 1;
        Aircraft.SizeClass = 3;
        Aircraft.EngineType = 5;
        Ground.totalWeight = 120000;
        // The outside temperature is where the model starts and the floor below which it does not
        // cool.
        Monitor.Oat = 10;
        Monitor.WindSpeed = 0;
        LinkInputs.RetractableGear = 1;
    }
    static void Brakes(double left, double right) {
        Monitor.BrakeLeft = left;
        Monitor.BrakeRight = right;
    }
    static void Temps(double t) { LinkInputs.BrakeTempLeft = LinkInputs.BrakeTempRight = t; }
};

TEST_F(BrakesTest, TheFirstStepStartsFromTheAmbientTemperature) {
    // -999 marks a temperature that has not been set yet. The first step replaces it with the
    // ambient 10.
    EXPECT_EQ(LinkInputs.BrakeTempLeft, -999.0);
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 0;
    BrakeModelStep();
    EXPECT_EQ(LinkInputs.BrakeTempLeft, 10.0);
    EXPECT_EQ(LinkInputs.BrakeTempRight, 10.0);
}

TEST_F(BrakesTest, FullBrakingAtOneHundredKnotsHeatsAboutTwentyDegreesARun) {
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 100;
    Brakes(1.0, 1.0);
    Temps(10);
    RunBrakeModel();
    // The factors are 2.0 for the speed, 1.8 for the weight and 1.1 to the 18th power, about 5.56,
    // for a fully applied brake: about 20.02 degrees in one run.
    const double heat = 2.0 * 1.8 * std::pow(1.1, 18);
    // The middle term is the ground speed over 100 and the last is the material. The sum is
    // divided by 15 because the brake is applied, so only about 0.07 degrees are lost.
    const double cooling = (2.0 / 17500 + 100.0 / 100 + 0.025) / 15;
    EXPECT_NEAR(LinkInputs.BrakeTempLeft, 10 + heat - cooling, 1e-9);
    EXPECT_NEAR(LinkInputs.BrakeTempRight, 10 + heat - cooling, 1e-9);
}

// A released brake still gets a quarter of the heat. At 30 knots that is 1.1 * 1.4 / 4 = 0.385,
// too little to count; in the last row it is 10 * 8 / 4 = 20, halved to 10 by the size class.
TEST_F(BrakesTest, HeatFollowsSpeedWeightAndEachSidesPosition) {
    struct Case {
        double gs;
        int weight, size;
        double left, right;
        double addedLeft, addedRight;   // heat added before the cooling
    } cases[] = {
        {0.5, 120000, 3, 1.0, 1.0, 0, 0},                                  // too slow
        {30, 50000, 3, 0.0, 0.0, 0, 0},                                    // released: 0.385, below the threshold
        {30, 50000, 3, 0.15, 0.149, 1.1 * 1.4 * 1.1, 1.1 * 1.4},           // 0.15 counts its step
        {250, 500000, 4, 1.0, 0.0, 10 * 8 * std::pow(1.1, 18) / 2, 10.0},  // size class 4 halves the heat
    };
    for (const Case& c : cases) {
        Temps(100);
        LinkInputs.GroundSpeed = c.gs;
        Ground.totalWeight = c.weight;
        Aircraft.SizeClass = c.size;
        Brakes(c.left, c.right);
        // Calls the heating half alone, so the differences from 100 contain no cooling.
        HeatBrakes();
        EXPECT_NEAR(LinkInputs.BrakeTempLeft - 100, c.addedLeft, 1e-9) << c.gs;
        EXPECT_NEAR(LinkInputs.BrakeTempRight - 100, c.addedRight, 1e-9) << c.gs;
    }
}

TEST_F(BrakesTest, CoolingTakesTheMaterialOfTheEngineAndSize) {
    struct Case {
        int engine, size;
        double material;
    } cases[] = {{5, 2, 0.025}, {5, 1, 0.015}, {0, 4, 0.015}, {1, 3, 0.03}, {1, 2, 0.025}, {3, 4, 0.015}};
    // Airborne, without speed and with the brakes released, only the material term is left to
    // measure.
    Monitor.OnGround = 0;
    LinkInputs.GroundSpeed = 0;
    Brakes(0, 0);
    for (const Case& c : cases) {
        Aircraft.EngineType = c.engine;
        Aircraft.SizeClass = c.size;
        Temps(100);
        CoolBrakes(0);   // gear up: no air flow
        EXPECT_NEAR(100 - LinkInputs.BrakeTempLeft, c.material, 1e-12) << c.engine << "/" << c.size;
    }
    // An applied brake cools by a fifteenth.
    Aircraft.EngineType = 1;
    Aircraft.SizeClass = 3;
    Brakes(0.5, 0);
    Temps(100);
    CoolBrakes(0);
    // Engine type 1 with size class 3 has the material 0.03, so the half-applied left brake loses
    // 0.002.
    EXPECT_NEAR(100 - LinkInputs.BrakeTempLeft, 0.03 / 15, 1e-12);
    // Nothing cools below the ambient temperature.
    Temps(10);
    CoolBrakes(4);
    EXPECT_EQ(LinkInputs.BrakeTempLeft, 10.0);
}

// Closes the model's gates one at a time: a published temperature, gear kind 2 and the option
// switched off. Full braking at 100 knots would heat visibly if any of them let a run through, and
// the last step, with all of them open, shows that it does.
TEST_F(BrakesTest, AnAircraftThatPublishesItsBrakeTemperatureNeverRunsTheModel) {
    Monitor.OnGround = 1;
    LinkInputs.GroundSpeed = 100;
    Brakes(1, 1);
    Temps(50);
    InterfaceState.BRAKETEMP = 1200;
    BrakeModelStep();
    EXPECT_EQ(LinkInputs.BrakeTempLeft, 50.0);
    InterfaceState.BRAKETEMP = 0;
    Aircraft.GearKind = 2;
    BrakeModelStep();
    EXPECT_EQ(LinkInputs.BrakeTempLeft, 50.0);
    Aircraft.GearKind = 0;
    Options.EnableOrvoBrakes = 0;
    BrakeModelStep();
    EXPECT_EQ(LinkInputs.BrakeTempLeft, 50.0);
    Options.EnableOrvoBrakes = 1;
    BrakeModelStep();
    EXPECT_GT(LinkInputs.BrakeTempLeft, 50.0);
}

}  // namespace
