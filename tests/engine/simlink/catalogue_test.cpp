// The aircraft adapter catalogue: every adapter's zero mapping, and the
// adapters whose logic goes beyond the plain mapping forms.
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "engine/simlink/adapters.h"
#include "engine/simlink/aircraft_env.h"

namespace linktest {
namespace {

// Ties a field's name in the expectation strings to its member, so one loop can check the record
// and name the field that differs.
struct FieldName {
    const char* Name;
    int32_t InterfaceValues::*Member;
};
// The reach of the checks in this file: a member that is not listed here, such as ALTIMETER, is
// compared by neither of the loops over the expectation strings.
constexpr FieldName Fields[] = {
    {"FAULT", &InterfaceValues::FAULT},
    {"ENGICE", &InterfaceValues::ENGICE},
    {"STRUC", &InterfaceValues::STRUC},
    {"SMOKE", &InterfaceValues::SMOKE},
    {"BELTS", &InterfaceValues::BELTS},
    {"CABINTEMP", &InterfaceValues::CABINTEMP},
    {"CABINROC", &InterfaceValues::CABINROC},
    {"CABINALT", &InterfaceValues::CABINALT},
    {"HEAT", &InterfaceValues::HEAT},
    {"IGNITION", &InterfaceValues::IGNITION},
    {"LGTBEAC", &InterfaceValues::LGTBEAC},
    {"LGTLL", &InterfaceValues::LGTLL},
    {"LGTNAV", &InterfaceValues::LGTNAV},
    {"BATTERY", &InterfaceValues::BATTERY},
    {"GALLEY", &InterfaceValues::GALLEY},
    {"V1", &InterfaceValues::V1},
    {"VR", &InterfaceValues::VR},
    {"V2", &InterfaceValues::V2},
    {"VREF", &InterfaceValues::VREF},
    {"ENGINES", &InterfaceValues::ENGINES},
    {"GFORCE", &InterfaceValues::GFORCE},
    {"VSPEED", &InterfaceValues::VSPEED},
    {"GEAR", &InterfaceValues::GEAR},
    {"BRAKETEMP", &InterfaceValues::BRAKETEMP},
    {"FLAP_L", &InterfaceValues::FLAP_L},
    {"FLAP_R", &InterfaceValues::FLAP_R},
    {"PBRAKE", &InterfaceValues::PBRAKE},
    {"EXITS", &InterfaceValues::EXITS},
    {"AUTOPILOT", &InterfaceValues::AUTOPILOT},
};

// Reads items of the form NAME=number separated by white space. Names must be spelt as in Fields,
// because the checks look them up from that table. A repeated name keeps its last number, and text
// that is not a number makes std::stoi throw.
std::map<std::string, int> ParseExpect(const char* text) {
    std::map<std::string, int> out;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        const size_t eq = item.find('=');
        out[item.substr(0, eq)] = std::stoi(item.substr(eq + 1));
    }
    return out;
}

// Every published field equals its expectation; every other field is 0.
void ExpectPublished(const char* expect) {
    const auto want = ParseExpect(expect);
    // Walks the table and not the expectation, so a field the adapter published without being
    // asked to is caught as well.
    for (const FieldName& f : Fields) {
        const auto it = want.find(f.Name);
        EXPECT_EQ(InterfaceState.*f.Member, it == want.end() ? 0 : it->second) << f.Name;
    }
}

// Runs one adapter at a time by number. The usual order is Use, Answer, RunAdapter and then the
// checks, with module.commands cleared just before the run whose writes are counted.
class CatalogueTest : public AircraftEnv {
  protected:
    void SetUp() override {
        AircraftEnv::SetUp();
        SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 20);
        SetStandInVar("(A:AMBIENT TEMPERATURE,Celsius)", 20);
    }
    void Use(int number) { Adapters.InterfaceNumber = number; }
    // A new aircraft: the records reset and no variable registered or answered.
    void Fresh() {
        // This also clears the interface number, so Use must come after Fresh.
        ResetInterfaceState();
        // Names and answers are wiped together; otherwise values answered for the previous
        // aircraft would stay behind in the link. The simulator's own variables are not touched,
        // so a test that set one has to put it back to 0 itself.
        std::memset(&LvarTable, 0, sizeof LvarTable);
        std::memset(ModuleLink.Values, 0, sizeof ModuleLink.Values);
    }
    void RunAdapter(int times = 1) {
        for (int i = 0; i < times; ++i)
            RunAircraftInterface();
    }
    // Registers the adapter's variables, sets them and lets the module
    // answer; a variable read only after another has its value gets a
    // second round.
    void Answer(std::initializer_list<std::pair<const char*, double>> vars, int rounds = 1) {
        // The values are placed first, then each round runs the adapter to register what it reads
        // and polls for the answers. The last action is a poll, so the caller must run the adapter
        // once more before the record shows the values.
        for (const auto& v : vars)
            Publish(v.first, v.second);
        for (int i = 0; i < rounds; ++i) {
            RunAdapter();
            Poll();
        }
    }
    // The key must match in full, including the unit after the comma. LvarWrites has already cut
    // the value to a whole number, so a fraction cannot be told apart here.
    int WritesTo(const std::string& key, int value) {
        int n = 0;
        for (const auto& w : LvarWrites())
            if (w.second == key && w.first == value) ++n;
        return n;
    }
    // Compares the whole code text, value included, so the same event sent with another value is
    // not counted.
    int CodesEqual(const std::string& code) {
        int n = 0;
        for (const std::string& c : CalcCodes())
            if (c == code) ++n;
        return n;
    }
};

// Before the module's first reply every variable reads 0; each adapter
// publishes what its mappings make of zeros.
TEST_F(CatalogueTest, EveryAdapterPublishesItsZeroMapping) {
    struct Case {
        int number;
        const char* expect;
    };
    // The numbers show each mapping's unit and offset. Adapter 8 reads kelvin, so 0 becomes -273 +
    // 100 = -173. Adapter 10 reads Fahrenheit: 0 is -17.8 degrees, cut to -17, and gives 83.
    // Adapter 38 computes (0 - 500) x 5 = -2500 for the rate and publishes 7500. A sign or switch
    // is usually 1 for off, and a 2 means that the aircraft's variable counts as on when it is
    // zero.
    const Case cases[] = {
        {2, "SMOKE=1 BELTS=1 CABINTEMP=100 CABINROC=10000 CABINALT=1000 GALLEY=1 BRAKETEMP=1000 HEAT=1 "
            "IGNITION=1 "
            "STRUC=1 LGTBEAC=1 AUTOPILOT=32768"},
        {3, "SMOKE=2 BELTS=2 LGTBEAC=1 LGTNAV=1 LGTLL=1 GEAR=1"},
        {4, "SMOKE=1 BELTS=1 HEAT=1 IGNITION=1 ENGICE=16 STRUC=1 AUTOPILOT=32768"},
        {5, "CABINTEMP=122 SMOKE=1 BELTS=1 GALLEY=1 CABINROC=10000 CABINALT=1000 LGTLL=1 IGNITION=2 HEAT=2"},
        {6, "SMOKE=1 BELTS=1 GALLEY=2 CABINTEMP=100 IGNITION=1 HEAT=1 LGTNAV=1 LGTLL=1"},
        {7, "SMOKE=2 BELTS=2 GALLEY=1 CABINTEMP=100 LGTNAV=1 LGTLL=1 HEAT=1 CABINALT=1000 CABINROC=10000 "
            "IGNITION=1"},
        {8, "SMOKE=1 BELTS=1 LGTLL=1 CABINALT=1000 CABINROC=10000 CABINTEMP=-173 GALLEY=1 IGNITION=1 HEAT=2 "
            "STRUC=1 "
            "ENGICE=16"},
        {9, "SMOKE=1 BELTS=1 LGTLL=1 LGTNAV=1 LGTBEAC=1 GALLEY=1 IGNITION=1 HEAT=1 STRUC=1 ENGICE=16"},
        {10, "SMOKE=1 BELTS=1 GALLEY=1 LGTNAV=1 LGTBEAC=1 IGNITION=1 HEAT=1 CABINROC=8000 CABINALT=1000 "
             "CABINTEMP=83"},
        {11, "HEAT=1 GALLEY=1 CABINTEMP=120 STRUC=1 ENGICE=16"},
        {12, "SMOKE=1 BELTS=1 GALLEY=1 HEAT=1 CABINTEMP=121"},
        {13, "SMOKE=1 BELTS=1 GALLEY=1 ENGICE=16 STRUC=1 HEAT=1"},
        {14, "SMOKE=1 BELTS=1 CABINTEMP=117"},
        {15, "BELTS=1 HEAT=1 ENGICE=16 STRUC=1"},
        {16, "SMOKE=1 BELTS=1 HEAT=1"},
        {17, "SMOKE=1 BELTS=1 HEAT=1 LGTLL=1 STRUC=1 CABINTEMP=111"},
        {18, "SMOKE=1 BELTS=1 HEAT=1 IGNITION=1 LGTLL=1"},
        {19, "BELTS=1 SMOKE=1 GALLEY=1 CABINTEMP=100 BRAKETEMP=1000 HEAT=1 IGNITION=1 STRUC=1 ENGICE=16 "
             "ENGINES=48 "
             "BATTERY=1 EXITS=4096"},
        {20, "SMOKE=1 BELTS=1 GALLEY=1 IGNITION=2 HEAT=1 STRUC=1 EXITS=4096"},
        {21,
         "SMOKE=1 BELTS=1 CABINROC=9900 CABINALT=1000 GALLEY=1 HEAT=1 IGNITION=2 LGTLL=1 LGTBEAC=1 ENGICE=16 "
         "STRUC=1"},
        {22, "SMOKE=1 BELTS=1 GALLEY=1 LGTLL=1 LGTNAV=1 CABINROC=10000 CABINALT=1000 BRAKETEMP=1000 "
             "ENGICE=16 STRUC=1 "
             "IGNITION=2 HEAT=1"},
        {23, "SMOKE=1 BELTS=1 ENGINES=48 CABINALT=1000"},
        {24, "SMOKE=1 BELTS=1 GALLEY=1 LGTLL=1 LGTNAV=1 LGTBEAC=1 IGNITION=1"},
        {25, "SMOKE=1 BELTS=1 GALLEY=1 LGTLL=1 LGTNAV=1 LGTBEAC=1"},
        {26, "HEAT=1 IGNITION=2 LGTLL=1 LGTBEAC=1 LGTNAV=1"},
        {27, "SMOKE=1 BELTS=1 LGTLL=1 LGTNAV=1 CABINTEMP=100 IGNITION=1 ENGINES=48"},
        {28, "SMOKE=1 BELTS=1 HEAT=1 IGNITION=1"},
        {29, "LGTLL=1 HEAT=1 IGNITION=1 AUTOPILOT=32768"},
        {30, "SMOKE=2 BELTS=2 HEAT=1 ENGICE=16 STRUC=1 ENGINES=48 CABINROC=10000 CABINALT=1000 IGNITION=1"},
        {31,
         "BELTS=1 SMOKE=1 EXITS=4096 PBRAKE=1 HEAT=1 LGTBEAC=1 LGTNAV=1 LGTLL=1 BATTERY=1 GALLEY=1 ENGICE=16 "
         "STRUC=1 AUTOPILOT=32768"},
        {32, "SMOKE=1 BELTS=1 CABINROC=4988 CABINALT=1000 GALLEY=1 HEAT=1 IGNITION=1"},
        {33, "SMOKE=1 BELTS=1 LGTLL=1 LGTNAV=1 STRUC=1 ENGICE=16 HEAT=1 IGNITION=1 GALLEY=1"},
        {34,
         "SMOKE=2 BELTS=2 CABINTEMP=121 CABINROC=7750 CABINALT=1000 GALLEY=2 BRAKETEMP=1000 LGTLL=1 HEAT=1 "
         "IGNITION=2 STRUC=2 AUTOPILOT=32768"},
        {35, "IGNITION=1 HEAT=1"},
        {36, "SMOKE=1 BELTS=1 GFORCE=10000 VSPEED=10000 LGTLL=1 LGTNAV=1 LGTBEAC=1 GALLEY=1 CABINALT=-1000 "
             "CABINROC=7000 HEAT=1 IGNITION=1 ENGINES=48 STRUC=1 ENGICE=16 GEAR=2 FLAP_L=100 FLAP_R=100"},
        {37,
         "SMOKE=1 BELTS=1 GALLEY=1 CABINROC=10000 CABINALT=1000 LGTLL=1 IGNITION=1 HEAT=1 ENGICE=16 STRUC=1"},
        {38, "SMOKE=1 BELTS=1 CABINTEMP=121 CABINROC=7500 CABINALT=1000 GALLEY=1 HEAT=1 IGNITION=1 "
             "AUTOPILOT=32768 "
             "EXITS=4096"},
        {39, "SMOKE=1 BELTS=1 GALLEY=1 HEAT=1 IGNITION=1 ENGICE=16 STRUC=1 AUTOPILOT=32768"},
        {40, "SMOKE=1 IGNITION=1 HEAT=1 STRUC=1 LGTLL=1 ENGICE=16 GALLEY=1 AUTOPILOT=32768 EXITS=4096"},
        {41,
         "SMOKE=1 BELTS=1 GALLEY=1 HEAT=1 CABINTEMP=93 ENGICE=16 STRUC=1 BATTERY=1 IGNITION=1 EXITS=4096"},
        {42, "SMOKE=1 BELTS=1 LGTNAV=1 LGTBEAC=1 CABINTEMP=118 CABINALT=1000 CABINROC=8000 ENGICE=16 "
             "AUTOPILOT=32768 "
             "EXITS=4096"},
        {43, "SMOKE=1 BELTS=1 CABINTEMP=100 CABINROC=7500 CABINALT=-1000 GALLEY=1 HEAT=1 IGNITION=1 STRUC=1 "
             "ENGICE=16"},
        {44, "SMOKE=1 BELTS=1 GALLEY=2 IGNITION=1 HEAT=1 LGTNAV=1 LGTLL=1"},
        {45, "SMOKE=2 BELTS=2 GALLEY=1 ENGICE=16 STRUC=1"},
        {46, "SMOKE=1 BELTS=1 GALLEY=1 CABINALT=1000 CABINROC=10000 HEAT=1 ENGICE=16 STRUC=1 AUTOPILOT=32768 "
             "LGTLL=1 "
             "BRAKETEMP=1000 EXITS=4096"},
        {47, "SMOKE=1 BELTS=1 AUTOPILOT=32768 LGTLL=1 GALLEY=1 IGNITION=1 HEAT=1 ENGICE=16 STRUC=1 "
             "CABINTEMP=117"},
        {48, "BELTS=1 SMOKE=2 LGTLL=1 LGTNAV=2 LGTBEAC=2 HEAT=2 IGNITION=1 CABINTEMP=83 CABINALT=1000 "
             "CABINROC=10000 ENGICE=19 "
             "STRUC=2"},
        {49, "HEAT=1 IGNITION=2 CABINROC=10000 CABINALT=1000 ENGICE=16"},
        {50, "IGNITION=1 HEAT=1 GALLEY=1 LGTBEAC=1 LGTLL=1 ENGICE=16 STRUC=1"},
        {51, "CABINTEMP=100 STRUC=1 ENGINES=48 ENGICE=16 HEAT=1 IGNITION=1 GALLEY=1"},
        {52, "SMOKE=1 STRUC=1 HEAT=1 CABINTEMP=120 IGNITION=1 GALLEY=1 ENGINES=48"},
        {53, "SMOKE=1 BELTS=1 BRAKETEMP=1000 GALLEY=2 IGNITION=1 HEAT=1 STRUC=1 CABINTEMP=100"},
        {54, "SMOKE=1 BELTS=1 CABINTEMP=120 HEAT=1 GALLEY=1 ENGINES=48 IGNITION=1 STRUC=1 ENGICE=16"},
        {55, "STRUC=1 HEAT=1"},
        {56, "SMOKE=1 BELTS=1 BATTERY=1 CABINALT=1000 CABINROC=10000 GALLEY=1 IGNITION=1 HEAT=1 LGTNAV=1 "
             "LGTBEAC=1 "
             "LGTLL=1 CABINTEMP=83 STRUC=2 ENGICE=16"},
        {57, "GALLEY=1 LGTNAV=1 LGTBEAC=1 LGTLL=1 HEAT=1 CABINROC=10000 CABINALT=1000"},
        {58, "SMOKE=1 BELTS=1 IGNITION=1 HEAT=1 CABINTEMP=100 STRUC=1"},
        {59, "LGTBEAC=1 ENGICE=16"},
        {60, "GALLEY=1 CABINALT=1000 CABINROC=10000 CABINTEMP=100"},
        {61, "SMOKE=1 BELTS=1 IGNITION=1 HEAT=1 STRUC=1 GALLEY=1 GEAR=1 CABINTEMP=110"},
        {62, "SMOKE=1 BELTS=1 STRUC=1 ENGICE=16 CABINTEMP=122"},
        {63, "ENGICE=16 HEAT=1 CABINTEMP=118"},
        {64, "SMOKE=1 BELTS=1 AUTOPILOT=32768 BATTERY=1 GALLEY=1 HEAT=1 IGNITION=1 EXITS=4096"},
        {65, "SMOKE=1 HEAT=1 CABINTEMP=116 GALLEY=1 ENGICE=16 STRUC=1"},
        {66, "BELTS=2 SMOKE=2 IGNITION=1 CABINTEMP=100 HEAT=1 GALLEY=1 STRUC=2 BATTERY=1 AUTOPILOT=32768"},
        {67, "SMOKE=1 HEAT=1 ENGINES=48 ENGICE=16 STRUC=1 IGNITION=1 LGTLL=1"},
        {69, "SMOKE=1 BELTS=1 CABINTEMP=100 CABINROC=10000 CABINALT=1000 GALLEY=2 BRAKETEMP=1000 HEAT=1 "
             "IGNITION=1 "
             "STRUC=1 LGTBEAC=1 AUTOPILOT=32768 BATTERY=1 LGTNAV=1 LGTLL=1"},
        {70, "SMOKE=1 BELTS=1 BATTERY=1 LGTLL=1 LGTNAV=1 LGTBEAC=1 HEAT=1 IGNITION=1 CABINTEMP=100 "
             "CABINROC=10000 "
             "CABINALT=1000 AUTOPILOT=32768 ENGICE=16 STRUC=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InterfaceLabelOf(c.number));
        // An unknown number has no label, so this stops the test on a number that is not in the
        // catalogue before its empty record can mislead.
        ASSERT_STRNE(InterfaceLabelOf(c.number), "");
        Fresh();
        Use(c.number);
        RunAdapter(2); // the CLS DC10 reads its doors from its second run on
        ExpectPublished(c.expect);
    }
}

// Each adapter is found by its .AIR path or, where it has no pattern, by
// one of its probe variables on the detection after the module answered.
TEST_F(CatalogueTest, DetectionReachesEveryAdapter) {
    // Paths are given from the aircraft folder on; the loop puts the common root in front.
    // Adapters without a path pattern appear in the probe list below, and a few, such as 6 and 21,
    // are reached both ways.
    const std::pair<int, const char*> paths[] = {
        {2, "\\Aerosoft Airbus A318\\a318.air"},
        {3, "\\Aerosoft CRJ-700\\crj.air"},
        {6, "\\CS_B727-200\\b727.air"},
        {11, "\\Carenado B1900D\\B1900D.air"},
        {13, "\\Carenado C208B_GRAND_CARAVAN_EX\\C208EX.air"},
        {14, "\\Carenado F406_CARAVAN_II\\F406.air"},
        {15, "\\Carenado S550_Citation II\\S550.air"},
        {16, "\\Carenado DO228_100\\DO228.air"},
        {17, "\\Carenado EMB505_Phenom 300\\P300.air"},
        {18, "\\Carenado PC12\\PC12.air"},
        {19, "\\CLS_BAE146_200\\b146.air"},
        {20, "\\CLS_DX_DC10-30\\dc10.air"},
        {21, "\\F1 DC-9\\dc9.air"},
        {22, "\\Digital Aviation Fokker\\f70.air"},
        {23, "\\BAC 1-11 500\\111500.air"},
        {24, "\\FeelThere E-Jets\\EMB175.air"},
        {25, "\\FT ERJ\\ERJ145FRT.air"},
        {26, "\\FeelThere Phenom\\EMB500.air"},
        {27, "\\Flight One ATR 72\\atr.air"},
        {28, "\\Flysim Cessna 441\\c441.air"},
        {29, "\\Flysim Learjet 35A\\Learjet35A.air"},
        {30, "\\FSDS3 HS.748\\HS748.air"},
        {31, "\\FSLabs A320\\a320.air"},
        {32, "\\iFly 737-800\\b738.air"},
        {33, "\\iFly 744\\b744.air"},
        {35, "\\Kodiak\\Kodiak.air"},
        {36, "\\mjc8q400\\q400.air"},
        {40, "\\PMDG 747-400\\b744.air"},
        {41, "\\PMDG 777\\B777-300ER.air"},
        {42, "\\PMDG DC-6B\\dc6.air"},
        {45, "\\QualityWings 757\\b757.air"},
        {46, "\\QualityWings 787-9\\b789.air"},
        {47, "\\QualityWings Avro\\rj.air"},
        {48, "\\Razbam_MetrolinerIII\\FS_Metroliner_III.air"},
        {49, "\\RealAir Duke Turbine\\RealAir_Duke_Turbine.air"},
        {50, "\\TFDi_Design_717\\aerodynamics.air"},
        {51, "\\VCOL_ATR423\\vcat42_tbp.air"},
        {52, "\\VCOL_CRJ900\\crj.air"},
        {53, "\\VCOL_EMB190_3\\Embraer190.air"},
        {54, "\\VCOL_SAAB2000\\vcol_s2000.air"},
        {55, "\\Carenado F50\\f50.air"},
        {56, "\\DC-8_50\\DC-8_50.air"},
        {57, "\\KC-130\\C130.air"},
        {58, "\\Carenado SF34\\S340.air"},
        {59, "\\Vertx DA62\\da62.air"},
        {60, "\\WOS_L049\\l049.air"},
        {61, "\\JF_B757-200\\b757.air"},
        {62, "\\Carenado AT45\\at45.air"},
        {63, "\\Carenado PA46_500TP_Malibu_Meridian\\pa46.air"},
        {64, "\\PMDG 737-800NGXu\\b738.air"},
        {65, "\\VCOL_AB220_300\\a220.air"},
        {66, "\\Simcheck A300B4-200\\a300.air"},
        {67, "\\VCOL_EMB195_4\\e195.air"},
        {69, "\\Aerosoft A330 Professional\\a330.air"},
        {70, "\\MVKA350i\\ka350.air"},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.second);
        // No probe variable is set during this loop, so the path alone decides.
        Fresh();
        std::snprintf(SimLink.AirPath, sizeof SimLink.AirPath, "C:\\Sim\\SimObjects\\Airplanes%s", p.second);
        DetectSimulation();
        EXPECT_EQ(Adapters.InterfaceNumber, p.first);
    }
    // One telling variable per adapter. Any non-zero value will do, and the loop uses 1.
    const std::pair<int, const char*> probes[] = {
        {4, "Wackel_ratio"},        {5, "U11_015_NDL"},           {6, "PRESS_U11_004_NDL_POS"},
        {7, "O25_001_NDL2"},        {8, "FOChairForeAftPos"},     {9, "e7_r_ailerons"},
        {10, "S01_004_NDL"},        {12, "Time_Cont_car"},        {21, "dc9_cabin_press_needle_2"},
        {32, "rudder_trim_sw_val"}, {34, "Ovhd_Cab_Alt_Needle1"}, {37, "B737_Gen1_OilTemp"},
        {38, "NGX_Switch_181_a"},   {39, "RightBodyGear_var"},    {43, "CabAltNeedle"},
        {44, "CVR_Needle_var"},     {49, "dukeCorrectedNgL"},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.second);
        Fresh();
        // The path left by the previous loop would otherwise match first and hide the probe.
        SimLink.AirPath[0] = '\0';
        Publish(p.second, 1);
        // This detection finds nothing; it registers the probes so that the poll can answer them
        // for the second one.
        DetectSimulation();
        Poll();
        DetectSimulation();
        EXPECT_EQ(Adapters.InterfaceNumber, p.first);
        // Fresh does not reach the simulator's variables. A probe left at 1 could win over the
        // next case's probe.
        sim::SetLVar(p.second, 0);
    }
}

// The mappings that go beyond a plain test of one variable: each case sets
// the aircraft's variables (and the engine state it reads), runs the
// adapter, and checks the published fields it names.
TEST_F(CatalogueTest, SpecialMappingsPublishAsTheAircraftShows) {
    // The setup function is for state that is not an L: variable, such as the phase, the ground
    // flag or a simulator value; nullptr means that none is needed.
    struct Case {
        const char* name;
        int number;
        std::vector<std::pair<const char*, double>> vars;
        std::function<void()> setup;
        const char* expect;
    };
    // Some expectations worked out: zones of 293.15, 295.15 and 297.15 K are 20, 22 and 24 degrees
    // with a mean of 22, hence 122, while zones of 22 and 28 degrees lie too far apart and the 28
    // is published as 128. An acceleration of -64.348 ft/s² is 2 g at 32.174 each, and at 10000
    // per g that is 20000. A brake reading of 1.5 hundreds is 150 degrees plus 1000.
    const Case cases[] = {
        {"B200 sign switch at belts only", 12, {{"ASD_SWITCH_NO_SMOKING", -1}}, nullptr, "BELTS=2 SMOKE=1"},
        {"B200 mode -1 adds the knob",
         12,
         {{"ASD_KNOB_CABIN_TEMP_MODE", -1}, {"ASD_KNOB_CABIN_TEMP", 45}},
         nullptr,
         "CABINTEMP=125"},
        {"P300 knob between steps", 17, {{"ASD_KNOB_CABIN_TEMP_EBM100", 35}}, nullptr, "CABINTEMP=122"},
        {"P300 knob on a step", 17, {{"ASD_KNOB_CABIN_TEMP_EBM100", 40}}, nullptr, "CABINTEMP=119"},
        {"DC8 outer and inner engine switches", 56, {{"DC8_OE_ice_sw", 1}}, nullptr, "ENGICE=25"},
        {"DC8 sub-zero cabin is clamped", 56, {{"DC8_cabin_temp", -300}}, nullptr, "CABINTEMP=0"},
        {"Twotter: the last fault standing",
         4,
         {{"Twot_Enge1_Fire", 1}, {"Engine_Failure_R", 1}},
         nullptr,
         "FAULT=702"},
        {"CS757 first zone outside the band",
         8,
         {{"AirTemp_HH001", 295.15}, {"AirTemp_HH002", 301.15}, {"AirTemp_HH003", 250}},
         nullptr,
         "CABINTEMP=128"},
        {"CS757 zones within the band give their mean",
         8,
         {{"AirTemp_HH001", 293.15}, {"AirTemp_HH002", 295.15}, {"AirTemp_HH003", 297.15}},
         nullptr,
         "CABINTEMP=122"},
        {"CS757 cabin altitude is limited", 8, {{"HD002_ARROWALT", 30000}}, nullptr, "CABINALT=9292"},
        {"HS748 descent with flaps at 40 keeps VREF",
         30,
         {{"Vat22", 110}, {"Vat27", 105}},
         [] {
             LinkInputs.AirPhase = 3;
             // Marks the record as already cleared, so that the adapter's first run does not wipe
             // the 99 set on the next line.
             Adapters.RecordClearedOnce = 1;
             InterfaceState.VREF = 99;
             // At 40 percent the adapter leaves VREF as it was, even though both speed variables
             // have values.
             SetStandInVar("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)", 40);
         },
         "VREF=99"},
        {"HS748 descent with flaps at 35",
         30,
         {{"Vat22", 110}},
         [] {
             // The same phase with the flaps at 35 does publish, and takes the 110 from the
             // variable.
             LinkInputs.AirPhase = 3;
             SetStandInVar("(A:TRAILING EDGE FLAPS LEFT ANGLE,percent)", 35);
         },
         "VREF=110"},
        {"Q400 cold with both propellers turning",
         36,
         {{"PROP_LEFT_RPM", 70}, {"PROP_RIGHT_RPM", 70}},
         [] { SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 14); },
         "ENGINES=51 ENGICE=51"},
        {"Q400 warm",
         36,
         {{"PROP_LEFT_RPM", 70}, {"PROP_RIGHT_RPM", 70}},
         [] { SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 15); },
         "ENGINES=51 ENGICE=16"},
        {"Q400 on the ground ignores the aircraft's g",
         36,
         {{"Q400_GFORCE_FPS", -64.35}},
         [] { Monitor.OnGround = 1; },
         "GFORCE=10000"},
        {"Q400 airborne takes the aircraft's g",
         36,
         {{"Q400_GFORCE_FPS", -64.348097112}},
         nullptr,
         "GFORCE=20000"},
        {"Q400 flap lever bands",
         36,
         {{"FC_FLAPS_LEFT", 29}, {"FC_FLAPS_RIGHT", 70}},
         nullptr,
         "FLAP_L=105 FLAP_R=135"},
        {"LSH older panel galley at 0", 34, {{"Ovhd_Galley_Switch1", 0}}, nullptr, "GALLEY=2"},
        {"LSH newer panel galley at 0",
         34,
         {{"Ovhd_Galley_Switch1", 0}},
         [] { std::strcpy(LinkInputs.AircraftDefinitionName, "MaddogX"); },
         "GALLEY=1 SMOKE=2 BELTS=2"},
        {"LSH newer panel rate is 0 on the ground",
         34,
         {{"Ovhd_Cabin_Climb_Needle1", 12}},
         [] {
             // The aircraft's name selects the newer panel, which reads the same galley variable
             // the other way round: 0 gives 1 here and 2 on the older one.
             std::strcpy(LinkInputs.AircraftDefinitionName, "MaddogX");
             // On the ground the needle's 12 is ignored and a rate of zero is published.
             Monitor.OnGround = 1;
         },
         "CABINROC=10000"},
        {"Milviz 737 rate is limited", 37, {{"Cabin_Vertical_Speed", 4}}, nullptr, "CABINROC=10975"},
        {"Metroliner switches at off",
         48,
         {{"MP_DEICE_Engine_L_Switch", 1}, {"MP_DEICE_Boots_Switch", 1}, {"MP_LTS_BEACON_Switch", 1}},
         nullptr,
         "ENGICE=18 STRUC=1 LGTBEAC=1 LGTNAV=2"},
        {"JetStream air data lost without cycling",
         43,
         {{"LeftAirData", 1}, {"RightAirData", 1}},
         nullptr,
         "STRUC=2"},
        {"JustFlight 757 with air from the left pack",
         61,
         {{"Trim_Air_AC", 1},
          {"L_FAN_AC", 1},
          {"L_PACK_RESET", 1},
          {"L_Eng_bleed", 1},
          {"CAB_TEMP_MID", 5},
          {"CAB_TEMP_AFT", 6}},
         nullptr,
         "CABINTEMP=122"},
        {"VCOL A220 zones", 65, {{"VCOL_aircabin_f", 10}, {"VCOL_aircabin_a", 20}}, nullptr, "CABINTEMP=124"},
        {"VCOL CRJ cold ambient",
         52,
         {},
         [] { SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 10.6); },
         "CABINTEMP=106"},
        {"VCOL ATR engines need their RPM for anti-ice",
         51,
         {{"ENGICE1", 2}, {"ENGICE2", 2}},
         [] { SetStandInVar("(A:GENERAL ENG RPM:1,Rpm)", 700); },
         "ENGINES=49 ENGICE=17"},
        {"QW787 brakes in hundreds", 46, {{"QW_Brake_Temp3", 1.5}}, nullptr, "BRAKETEMP=1150"},
        {"QualityWings BA46 speeds with the TMS on",
         47,
         {{"QW_TMS_ON", 1}, {"ias_r_bug", 128}, {"ias_y_bug", 135}},
         nullptr,
         "V1=128 VR=135 V2=140"},
        {"Airbus under Prepar3D 4 publishes its batteries",
         2,
         {{"AB_OVH_ELECBAT1", 1},
          {"AB_OVH_ELECBAT2", 1},
          {"Cab_altitude", 4000},
          {"AB_VC_OVH_ExtLight_Beacon_Sw", 1}},
         [] { Sim.P3dVersion = 4; },
         "BATTERY=2 CABINALT=0 GALLEY=0 BRAKETEMP=0 HEAT=0 LGTBEAC=2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Clears what an earlier case's setup put into the inputs, such as the phase or the
        // aircraft's name.
        ResetWorldInputs();
        // One case sets this to 4, and it would change the branch taken by later cases for the
        // same adapter.
        Sim.P3dVersion = 0;
        SetStandInVar("(A:AMBIENT TEMPERATURE,celsius)", 20);
        Use(c.number);
        // Runs after the resets and after Use, or they would undo it, and before the first adapter
        // run, which already depends on it.
        if (c.setup) c.setup();
        for (const auto& v : c.vars)
            Publish(v.first, v.second);
        // Some variables are read only once another has its value, so they are registered a round
        // later. Three rounds give such chains time to settle, and the run after the loop works on
        // the last answers.
        for (int round = 0; round < 3; ++round) {
            RunAdapter();
            Poll();
        }
        RunAdapter();
        const auto want = ParseExpect(c.expect);
        for (const FieldName& f : Fields) {
            const auto it = want.find(f.Name);
            // Unlike ExpectPublished, this checks just the fields a case names; the others follow
            // the zero mapping tested above.
            if (it != want.end()) {
                EXPECT_EQ(InterfaceState.*f.Member, it->second) << f.Name;
            }
        }
        // Sets the case's variables back to 0 in the simulator, because the next Fresh would not
        // do it and many cases share an adapter.
        for (const auto& v : c.vars)
            sim::SetLVar(v.first, 0);
        ClearStandInVars();
    }
}

TEST_F(CatalogueTest, MilvizCabinTemperatureWaitsForAPlausibleReading) {
    Use(37);
    Answer({{"B737_PressCabinTemperature", 10}}); // -12 °C
    // Repeated runs make no difference: a reading of -12 degrees is held back for as long as no
    // plausible one has been seen.
    RunAdapter(3);
    EXPECT_EQ(InterfaceState.CABINTEMP, 0);
    Publish("B737_PressCabinTemperature", 70); // 21 °C
    Poll();
    RunAdapter();
    // 70 °F is 21.1 °C, published as 100 + 21.
    EXPECT_EQ(InterfaceState.CABINTEMP, 121);
    Publish("B737_PressCabinTemperature", 10); // once plausible, always published
    Poll();
    RunAdapter();
    // The same reading that was held back before now gets through, as 100 - 12.
    EXPECT_EQ(InterfaceState.CABINTEMP, 88); // -12.2 °C truncated toward zero
}

TEST_F(CatalogueTest, ClsDc10ExitCommandWritesTheVariantsDoors) {
    struct Case {
        // The freighter flag changes both the doors that belong to an exit and the time allowed
        // for moving them.
        int freighter;
        int exit;
        std::vector<std::string> doors;
    };
    // Exit 0 opens one door on the freighter but three on the passenger version. The lists are in
    // the order of writing, because the vectors are compared element by element.
    const Case cases[] = {
        {1, 0, {"D10DOOR1,enum"}},
        {1, 1, {"D10DOOR7,enum", "D10DOOR8,enum", "D10DOORFB,enum"}},
        {0, 0, {"D10DOOR1,enum", "D10DOOR3,enum", "D10DOOR5,enum"}},
        {1, 2, {"D10DOOR1,enum", "D10DOOR2,enum"}},
        {0, 2, {"D10DOOR1,enum", "D10DOOR2,enum", "D10DOOR4,enum", "D10DOOR6,enum"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "freighter " << c.freighter << " exit " << c.exit);
        // The reset clears the freighter flag and the number, so both are set after it.
        ResetInterfaceState();
        Adapters.FreighterVariant = c.freighter;
        Use(20);
        RunAdapter(); // exit maps set, the command state idle
        EXPECT_EQ(Exits.MaxSecondsForExitProcessing, c.freighter ? 24 : 12);
        // A value of -1 means that the adapter controls the doors and is idle. A caller sets it to
        // 1 to hand over a command and finds -1 again once it is done.
        EXPECT_EQ(Exits.UseInterfaceForExitCommands, -1);
        module.commands.clear();
        Exits.ExitTargets[0] = c.exit;
        Exits.TheCommandForExits = 1;
        // The target and the command are filled in before this flag, because it is what makes the
        // next run act on them.
        Exits.UseInterfaceForExitCommands = 1;
        // An ordinary run would publish at least 4096 here, so a 0 after the command's run proves
        // that the doors were not read.
        InterfaceState.EXITS = 0;
        RunAdapter();
        std::vector<std::string> written;
        // Keeps the writes with value 1, the command given above, and drops others the adapter may
        // send.
        for (const auto& w : LvarWrites())
            if (w.first == 1) written.push_back(w.second);
        EXPECT_EQ(written, c.doors);
        EXPECT_EQ(Exits.UseInterfaceForExitCommands, -1);
        EXPECT_EQ(InterfaceState.EXITS, 0); // no door reading in the command's run
    }
}

TEST_F(CatalogueTest, ClsBa146KeepsAWaitingCommandAcrossItsSetUp) {
    Use(19);
    // Set before the adapter has ever run, so its one-time set-up meets a command that is already
    // waiting.
    Exits.UseInterfaceForExitCommands = 1;
    Exits.ExitTargets[0] = 6;
    Exits.TheCommandForExits = 1;
    RunAdapter(); // the set-up leaves the 1, the command then runs on targets reset to none
    EXPECT_EQ(Exits.ORVO_PaxExitControllable, 3);
    EXPECT_EQ(Exits.UseInterfaceForExitCommands, -1);
    // The set-up has reset the target 6 to none, so the command ends without writing to a door.
    EXPECT_TRUE(LvarWrites().empty());

    // With the set-up behind it, the same command now works. The target is in the second slot,
    // which shows that the adapter looks beyond the first.
    Exits.ExitTargets[1] = 1;
    Exits.UseInterfaceForExitCommands = 1;
    RunAdapter();
    // Exit 1 covers doors 3 and 4 together, and door 1 must stay untouched.
    EXPECT_EQ(WritesTo("BAe146_GH_DOOR3,enum", 1), 1);
    EXPECT_EQ(WritesTo("BAe146_GH_DOOR4,enum", 1), 1);
    EXPECT_EQ(WritesTo("BAe146_GH_DOOR1,enum", 1), 0);
}

TEST_F(CatalogueTest, SimulatorSwitchesFollowTheAircraft) {
    // Carenado C208EX with engine 1 stopped: structural de-icing goes off.
    SetStandInVar("(A:STRUCTURAL DEICE SWITCH,bool)", 1);
    Use(13);
    RunAdapter();
    // The event toggles, so it may be sent only while the simulator's switch differs from the
    // aircraft's; sending it once too often would switch the system back on.
    EXPECT_EQ(CodesEqual("0 (>K:TOGGLE_STRUCTURAL_DEICE)"), 1);
    EXPECT_EQ(InterfaceState.STRUC, 1);

    // PMDG 747: wing anti-ice off with the simulator's on, then both off.
    ResetInterfaceState();
    module.commands.clear();
    Use(39);
    RunAdapter();
    EXPECT_EQ(CodesEqual("0 (>K:TOGGLE_STRUCTURAL_DEICE)"), 1);
    // Now both sides are off and the adapter must keep quiet.
    SetStandInVar("(A:STRUCTURAL DEICE SWITCH,bool)", 0);
    module.commands.clear();
    RunAdapter();
    EXPECT_EQ(CodesEqual("0 (>K:TOGGLE_STRUCTURAL_DEICE)"), 0);

    // Engine 3's anti-ice switch on sets the simulator's with value 1.
    Answer({{"NAISwitch2_var", 1}});
    // Clears what the runs inside Answer sent, so the count covers the one run that sees the
    // switch on.
    module.commands.clear();
    RunAdapter();
    // The aircraft numbers its switches from 0 and the simulator its engines from 1, so switch 2
    // belongs to engine 3, and its bit in the record adds 4.
    EXPECT_EQ(CodesEqual("1 (>K:ANTI_ICE_SET_ENG3)"), 1);
    EXPECT_EQ(InterfaceState.ENGICE, 16 + 4);
}

TEST_F(CatalogueTest, FokkerSetsTheAltimeterFromItsDigitsAndNotBeforeThey) {
    Use(22);
    RunAdapter();
    // Unanswered digits read as zeros. Setting the altimeter from them would send a pressure of 0,
    // so nothing may go out yet.
    EXPECT_TRUE(CalcCodes().empty());
    Answer({{"BARO_DispL_0", 1}, {"BARO_DispL_1", 0}, {"BARO_DispL_2", 2}, {"BARO_DispL_3", 5}});
    module.commands.clear();
    RunAdapter();
    // The digits 1, 0, 2 and 5 make 1025 hPa, and the event takes sixteenths: 1025 x 16 = 16400.
    EXPECT_EQ(CodesEqual("16400 (>K:KOHLSMAN_SET)"), 1);
    Publish("BARO1_Std", 1);
    Poll();
    module.commands.clear();
    RunAdapter();
    // The standard setting overrides the digits, which still show 1025: 1013 x 16 = 16208.
    EXPECT_EQ(CodesEqual("16208 (>K:KOHLSMAN_SET)"), 1);
}

TEST_F(CatalogueTest, PhenomBeltsClickOnceAndAdoptTheLamp) {
    Use(26);
    Answer({{"EmbFstnLt", 0}});
    RunAdapter();
    // The aircraft offers a click and a lamp instead of a switch that can be set. The record asks
    // for on while the lamp still shows off.
    InterfaceState.BELTS = 2; // the engine switches the belts on
    module.commands.clear();
    RunAdapter();
    // The lamp has not been polled again and still reads off. A second click would turn the belts
    // off again, so the adapter has to wait for the lamp.
    RunAdapter();
    EXPECT_EQ(WritesTo("EmbFstnLtClick,number", 1), 1);
    Publish("EmbFstnLt", 1); // the aircraft's lamp follows
    Poll();
    module.commands.clear();
    RunAdapter();
    // Lamp and record now agree, so the adapter takes the lamp's state and sends no further click.
    EXPECT_EQ(InterfaceState.BELTS, 2);
    EXPECT_EQ(WritesTo("EmbFstnLtClick,number", 1), 0);
}

TEST_F(CatalogueTest, Ngxu737FlapsPublishUpOnlyAfterAMovement) {
    Use(64);
    Answer({{"ngx_switch_714_a", 0}});
    RunAdapter();
    // A lever at 0 looks the same as one that has not been answered yet, so nothing is published
    // before the first movement.
    EXPECT_EQ(InterfaceState.FLAP_L, 0);
    Publish("ngx_switch_714_a", 30);
    Poll();
    RunAdapter();
    // Flap values carry an offset of 100; lever position 30 is the detent for flaps 5.
    EXPECT_EQ(InterfaceState.FLAP_L, 105);
    EXPECT_EQ(InterfaceState.FLAP_R, 105);
    Publish("ngx_switch_714_a", 0);
    Poll();
    RunAdapter();
    // After a movement 0 is a known position, and up is published as 100 instead of 0.
    EXPECT_EQ(InterfaceState.FLAP_L, 100);
    Publish("ngx_switch_714_a", 33); // between detents: not published
    Poll();
    RunAdapter();
    // Between detents the field goes back to 0, so the last detent does not linger while the flaps
    // travel.
    EXPECT_EQ(InterfaceState.FLAP_R, 0);
}

// The lever is a plain number: a value off its detents is no detent, even
// when its whole part is one.
TEST_F(CatalogueTest, Ngxu737FlapLeverOffItsDetentsPublishesNothing) {
    Use(64);
    Answer({{"ngx_switch_714_a", 30}});
    RunAdapter();
    // Starts from a published detent, so the zeros below show that the value was withdrawn and not
    // that it was never there.
    ASSERT_EQ(InterfaceState.FLAP_L, 105);
    // Cut to whole numbers these would be 10, 40 and 80, so the comparison with the detents has to
    // be made before any cut.
    for (double lever : {10.5, 40.25, 80.75}) {
        Publish("ngx_switch_714_a", lever);
        Poll();
        RunAdapter();
        EXPECT_EQ(InterfaceState.FLAP_L, 0) << lever;
        EXPECT_EQ(InterfaceState.FLAP_R, 0) << lever;
    }
}

// In a pressurisation failure the Q400's cabin altitude needle is the
// model's altitude plus 1000 over 240, cut toward zero.
TEST_F(CatalogueTest, Q400CabinAltitudeNeedleDuringAFailure) {
    SimWrites.PressurisationFailed = 1;
    LinkInputs.CabinRateModel = 0;
    struct Case {
        // Worked through: (-1960 + 1000) / 240 = -4, (1400 + 1000) / 240 = 10, and (9000 + 1000) /
        // 240 = 41.7, which is cut to 41. The negative case covers a cabin below sea level.
        int altitude, angle;
    } cases[] = {{-1960, -4}, {1400, 10}, {9000, 41}};
    for (const Case& c : cases) {
        LinkInputs.CabinAltModel = c.altitude;
        module.commands.clear();
        Use(36);
        RunAdapter();
        EXPECT_EQ(WritesTo("OHD_PRESSCOMP_CABALT_IND_ANGLE,number", c.angle), 1) << c.altitude;
    }
    // SimWrites is shared state, so the failure is switched off again once the loop is done.
    SimWrites.PressurisationFailed = 0;
}

// Published exits are 4096 plus one bit for each open exit. Door opening, set-up and a waiting
// command are tried on three adapters, with a reset between them.
TEST_F(CatalogueTest, DoorsMapToTheirExitBits) {
    // 747 V2 freighter: door 1L serves passengers and the main deck.
    Adapters.FreighterVariant = 1;
    Use(40);
    Answer({{"7X7XCabinDoor1L", 1}});
    RunAdapter();
    // The one door sets bits 0 and 1, since on this freighter it stands for a passenger exit and
    // for the main deck.
    EXPECT_EQ(InterfaceState.EXITS, 4096 + 1 + 2);
    EXPECT_EQ(Exits.ExitOpenValue, 100);

    // 777 passenger version with the canopy open.
    Fresh();
    // Fresh leaves the simulator's variables alone, so the door opened above is closed here;
    // otherwise it, and not the canopy, could explain the open exits.
    sim::SetLVar("7X7XCabinDoor1L", 0);
    SetStandInVar("(A:CANOPY OPEN,percent over 100)", 1);
    Use(41);
    RunAdapter(2);
    EXPECT_EQ(InterfaceState.EXITS, 4096 + 1 + 2);
    // The controllable exits use the same bits, so 3 stands for exits 0 and 1, and no cargo exit
    // can be commanded.
    EXPECT_EQ(Exits.ORVO_PaxExitControllable, 3);
    EXPECT_EQ(Exits.ORVO_CargoExitControllable, 0);

    // An exit command waiting for an adapter without door control stops the
    // 747 V2's door reading; the NGXu only skips it.
    ResetInterfaceState();
    Use(40);
    // One run without a command finishes the adapter's set-up, so the next run meets the waiting
    // command alone.
    RunAdapter();
    Exits.UseInterfaceForExitCommands = 1;
    InterfaceState.EXITS = 0;
    RunAdapter();
    EXPECT_EQ(InterfaceState.EXITS, 0);
    ResetInterfaceState();
    Use(64);
    RunAdapter();
    Exits.UseInterfaceForExitCommands = 1;
    InterfaceState.EXITS = 0;
    RunAdapter();
    EXPECT_EQ(InterfaceState.EXITS, 0);
    // The reset took this field to 0, and the switch reads off, so a 1 shows that the adapter
    // reached its later steps.
    EXPECT_EQ(InterfaceState.IGNITION, 1); // the run went on
}

TEST_F(CatalogueTest, Md11PushbuttonHeldFlipsOnce) {
    Use(44);
    Answer({{"ELEC_CAB_BUS_SWITCH_VAR", 1}});
    // Four runs with the button held count as one press. The galley goes from 2, its value for an
    // unpressed button, to 1 and stays there.
    RunAdapter(4);
    EXPECT_EQ(InterfaceState.GALLEY, 1);
    Publish("ELEC_CAB_BUS_SWITCH_VAR", 0);
    Poll();
    // The release must be seen by a run, or the adapter could not tell the next press from the
    // same one still held.
    RunAdapter();
    Publish("ELEC_CAB_BUS_SWITCH_VAR", 1);
    Poll();
    RunAdapter(2);
    // The second press flips the galley back, again once in two runs.
    EXPECT_EQ(InterfaceState.GALLEY, 2);
}

TEST_F(CatalogueTest, Qw787ChimeLastsTwentyRuns) {
    Use(46);
    Answer({{"QW_OH_CAB_CHM_Button", 1}});
    // The button is released in the simulator but not polled, so the next run still reads the 1
    // that Answer fetched.
    Publish("QW_OH_CAB_CHM_Button", 0);
    module.commands.clear();
    RunAdapter(); // the reply still shows the button: the chime starts
    Poll();
    RunAdapter(20);
    // The run that starts the chime writes the first 2, the next nineteen runs write the others,
    // and the twenty-first writes the closing 0.
    EXPECT_EQ(WritesTo("QW_SKH_CHIME,number", 2), 20);
    EXPECT_EQ(WritesTo("QW_SKH_CHIME,number", 0), 1);
    EXPECT_EQ(Adapters.ChimeActive, 0);

    // A button held down starts it again after it ended.
    Publish("QW_OH_CAB_CHM_Button", 1);
    Poll();
    module.commands.clear();
    RunAdapter(22);
    // Of the 22 runs, twenty sound the chime, one ends it, and the last starts it again because
    // the button is still down: 20 + 1 = 21 writes of 2.
    EXPECT_EQ(WritesTo("QW_SKH_CHIME,number", 2), 21);
    EXPECT_EQ(WritesTo("QW_SKH_CHIME,number", 0), 1);
}

TEST_F(CatalogueTest, EmbraerCabinWithTheCanopyOpenIsTheOutsideAir) {
    SetStandInVar("(A:INDICATED ALTITUDE,feet)", 1200);
    Use(53);
    // Three rounds, because the cabin readings are reached only when the variables they depend on
    // have been answered.
    Answer({{"PRESSURIZATION_CABIN", 1}, {"RECIRC", 1}, {"CabinAlt", 6000}, {"CabinRate", 300}}, 3);
    RunAdapter();
    // 6000 ft and 300 fpm with their offsets of 1000 and 10000.
    EXPECT_EQ(InterfaceState.CABINALT, 7000);
    EXPECT_EQ(InterfaceState.CABINROC, 10300);
    // With the first exit open the cabin cannot hold pressure, so its altitude becomes the
    // indicated 1200 ft plus 1000 and its rate zero, whatever the aircraft's gauges say.
    Getters.Exits_open[0] = 1;
    RunAdapter();
    EXPECT_EQ(InterfaceState.CABINALT, 2200);
    EXPECT_EQ(InterfaceState.CABINROC, 10000);
}

TEST_F(CatalogueTest, SaabNewerPanelStopsAfterItsInopFlags) {
    Use(54);
    // The landing light variable is the sign of the newer panel. Both ignition switches are on as
    // well, so a panel that still read them would not leave the field at 1.
    Answer({{"VCOL_LIGHTLAND_L", 1}, {"IGNICION1", 1}, {"IGNICION2", 1}});
    RunAdapter();
    // The flag is kept from here on, since the variable that reveals the panel also goes to 0
    // whenever the lights are off.
    EXPECT_EQ(Adapters.SaabNewPanel, 1);
    EXPECT_EQ(InterfaceState.LGTLL, 2);
    EXPECT_EQ(InterfaceState.GALLEY, 2);
    EXPECT_EQ(LinkInputs.Inop.IGNITION_INOP, 1);
    EXPECT_EQ(LinkInputs.Inop.ENGINEICE_INOP, 1);
    EXPECT_EQ(LinkInputs.Inop.WINGICE_INOP, 1);
    EXPECT_EQ(InterfaceState.IGNITION, 1); // as the older panel left it: no longer read
    EXPECT_EQ(WritesTo("Temp_Cabin,number", 12), 1);
    Publish("VCOL_LIGHTLAND_L", 0); // the newer panel stays known
    Poll();
    RunAdapter();
    // Off is published as 1, which shows that the newer panel's light is still being read after
    // its variable dropped to 0.
    EXPECT_EQ(InterfaceState.LGTLL, 1);
}

// In a failure the model's rate and altitude replace the aircraft's. Adapters differ in how they
// pass them on: some move needles, some write the engine's own variables, some fill the record,
// and adapter 21 does nothing but stop reading.
TEST_F(CatalogueTest, PressurisationFailureDrivesTheAircraftsGauges) {
    SimWrites.PressurisationFailed = 1;
    LinkInputs.CabinRateModel = 1500;
    LinkInputs.CabinAltModel = 9000;
    struct Case {
        int number;
        std::vector<std::pair<std::string, int>> writes;
        int32_t cabinRoc, cabinAlt; // the fields after the run
    };
    // Adapter 10 shows thousands of feet, so 9000 becomes 9, and it sends the offset values 11500
    // and 10000 to the engine's variables while the record stays at 0. Adapter 49 takes plain
    // units and fills the record as well. Adapter 34 moves its rate needle one step for 5 fpm, so
    // 1500 gives 300.
    const Case cases[] = {
        {10,
         {{"U09_004_NDL,number", 35},
          {"U09_006_NDL,number", 9},
          {"ORVOCABINROC,number", 11500},
          {"ORVOCABINALT,number", 10000}},
         0,
         0},
        {43, {{"CabRateNeedle,number", 80}, {"CabAltNeedle,number", 110}}, 0, 0},
        {49, {{"CabinAltRate,number", 1500}, {"cabinAlt,feet", 9000}}, 11500, 10000},
        {34, {{"Ovhd_Cabin_Climb_Needle1,enum", 300}, {"Ovhd_Cab_Alt_Needle1,enum", 155}}, 0, 0},
        {21, {}, 12345, 6789}, // reads unless failure: the fields stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(InterfaceLabelOf(c.number));
        // For adapter 21 the fields hold odd values that no formula here produces, so finding them
        // unchanged proves that they were not written.
        InterfaceState.CABINROC = c.number == 21 ? 12345 : 0;
        InterfaceState.CABINALT = c.number == 21 ? 6789 : 0;
        // Keeps the adapter's first run from clearing the record, which would destroy these
        // starting values.
        Adapters.RecordClearedOnce = 1;
        module.commands.clear();
        Use(c.number);
        RunAdapter();
        for (const auto& w : c.writes)
            EXPECT_EQ(WritesTo(w.first, w.second), 1) << w.first;
        EXPECT_EQ(InterfaceState.CABINROC, c.cabinRoc);
        EXPECT_EQ(InterfaceState.CABINALT, c.cabinAlt);
    }
}

// One switch with three positions stands for two signs: 0 is both off, -1 is belts alone, and 1 is
// the other on position. Each sign has its own synchroniser on the same variable, so their order
// decides what the aircraft ends up with.
TEST_F(CatalogueTest, B350SignSwitchServesBothSigns) {
    Use(70);
    Answer({{"0x11115", 0}});
    RunAdapter();
    // Single-sign synchronisers write back only once the first two-way
    // synchronisation is done (a restored flight, another adapter).
    Adapters.SignSyncDone = 1;
    EXPECT_EQ(InterfaceState.SMOKE, 1);
    EXPECT_EQ(InterfaceState.BELTS, 1);
    Publish("0x11115", -1); // seat belts only
    Poll();
    RunAdapter();
    EXPECT_EQ(InterfaceState.SMOKE, 1);
    EXPECT_EQ(InterfaceState.BELTS, 2);
    // From off, the engine asks for both signs: the two synchronisers write
    // different values and the belts' later -1 stands.
    Publish("0x11115", 0);
    // The run after this poll brings both signs back to off, so that the changes made next are
    // seen as coming from the engine.
    Poll();
    RunAdapter();
    InterfaceState.SMOKE = 2;
    InterfaceState.BELTS = 2;
    module.commands.clear();
    RunAdapter();
    std::vector<int> values;
    for (const auto& w : LvarWrites())
        if (w.second == "0x11115, enum") values.push_back(w.first);
    // The order is part of the check: the smoking sign writes its 1 first and the belts' -1
    // follows, so swapping the two synchronisers would leave the switch in another position.
    EXPECT_EQ(values, (std::vector<int>{1, -1}));
}

} // namespace
} // namespace linktest
