#pragma once
// Aircraft detection and the adapter frame: which supported add-on aircraft
// is loaded (InterfaceNumber), the per-cycle run of its adapter, the
// engine's own interface variables, the cabin-sign synchronisers and the
// ground-equipment control; and the mapping forms adapters are written in,
// so that an adapter is a short table of steps.
#include <cstdint>

#include "engine/simlink/aircraft.h"
#include "engine/state/interface.h"

void DetectSimulation();
void RunAircraftInterface();
void ReadInterfaceLvars();

void SyncCabinSigns(int off, int on, const char* smokingVar, const char* beltsVar);
void SyncSmokingSign(int off, int on, const char* var, int otherOff);
void SyncBeltsSign(int off, int on, const char* var, int otherOff);
void CosasControl();

// Applies the aircraft definition's USE_THIS_INTERFACE (-1 when absent).
void SetUseThisInterface(int number);
// The label of an interface number ("" for 0 and unknown numbers).
const char* InterfaceLabelOf(int number);
// 1 when the .AIR path (any case) matches an interface pattern; the number
// and the row's extras come back through the detection state.
int MatchAirPath(const char* path);

// ---------------------------------------------------------------- mapping forms

// A published field of InterfaceState.
enum class IfField : uint8_t {
    None, FAULT, ENGICE, STRUC, SMOKE, BELTS, CABINTEMP, CABINROC, CABINALT, HEAT, IGNITION, LGTBEAC, LGTLL,
    LGTNAV, BATTERY, GALLEY, V1, VR, V2, VREF, ENGINES, GFORCE, VSPEED, GEAR, BRAKETEMP, FLAP_L, FLAP_R, PBRAKE,
    EXITS, AUTOPILOT,
};
int32_t* InterfaceField(IfField field);
// The fixed offset a numeric field carries (CABINALT 1000, ...; 0 for raw fields).
int FieldOffset(IfField field);

enum class VarTest : uint8_t { NonZero, Zero, Eq, Ne, Gt, Ge, Lt, Le };
bool PassesTest(double value, VarTest test, double k);

// One aircraft variable with its test. For the bit forms (ENGICE, ENGINES,
// EXITS) `bit` is the bit the variable sets; `integer` reads the variable
// in its integer form.
struct VarCheck {
    const char* Var = nullptr;
    VarTest Test = VarTest::NonZero;
    double K = 0;
    int Bit = 0;
    bool Integer = false;
};

// The forms of an adapter step.
enum class StepForm : uint8_t {
    Signs,        // SyncCabinSigns(Off, On, Checks[0].Var smoking, Checks[1].Var belts)
    SmokingSign,  // SyncSmokingSign(Off, On, Checks[0].Var, OtherOff)
    BeltsSign,    // SyncBeltsSign(Off, On, Checks[0].Var, OtherOff)
    Switch,       // 2 when Checks[0] passes, else 1
    AllOf,        // 2 when every check passes, else 1
    AnyOf,        // 2 when one check passes, else 1
    PlusOne,      // Checks[0]'s 0 or 1, plus 1
    Value,        // Checks[0] × Scale + Add, truncated, plus the field's offset
    Constant,     // Add plus the field's offset
    EngIce,       // 16 + the bits of the passing checks
    Engines,      // 48 + the bits of the passing checks
    EngineCount,  // OrvoEngineCount = Add
    Exits,        // 4096 + the bits of the non-zero door variables
    Autopilot,    // 32768 + 1 when one check passes
    Custom,       // Run()
    Mean,         // the mean of the checks' variables, as Value
    Max,          // the largest of the checks' variables, as Value
    SumSwitch,    // 2 when the sum of the checks' variables passes SumTest/SumK, else 1
    FailureWrite, // Gauges: the engine's cabin model into the aircraft's gauges while failed
    ReadOnly,     // reads the checks' variables (registers them) and publishes nothing
};

// The pressurisation-failure write: gauge = model × Scale ÷ Div + Add for
// the rate and the altitude gauge; OwnVars also writes the engine's own
// cabin variables, SetFields sets CABINROC and CABINALT from the model.
struct GaugeWrite {
    const char* RateVar;
    double RateScale, RateDiv, RateAdd;
    const char* AltVar;
    double AltScale, AltDiv, AltAdd;
    bool OwnVars;
    bool SetFields;
    double AltPre = 0;   // added to the altitude before the scale and the division
};

constexpr int StepCheckMax = 18;
struct AdapterStep {
    StepForm Form = StepForm::Custom;
    IfField Field = IfField::None;
    VarCheck Checks[StepCheckMax] = {};
    double Scale = 1;
    double Add = 0;
    int Off = 0, On = 1, OtherOff = 0;
    bool ClampAtZero = false;   // a result below 0 is stored as 0 (not published)
    void (*Run)() = nullptr;    // Custom; returns nothing
    bool (*Continue)() = nullptr;  // Custom gate: false ends the run here
    // Value, Mean, Max: (v + Pre) × Scale ÷ Div + Add, limited to Lo..Hi
    // before the field's offset is added.
    double Pre = 0;
    double Div = 1;
    double Lo = -1e9, Hi = 1e9;
    bool BitsNeedAll = false;   // bit forms: a bit is set only when all its checks pass
    VarTest SumTest = VarTest::NonZero;
    double SumK = 0;
    const GaugeWrite* Gauges = nullptr;
    VarCheck When = {};         // the step runs only when When passes (no Var: always)
    bool (*If)() = nullptr;     // the step runs only when If answers true
};

// Runs an adapter's steps in order; a gate step that answers false ends the run.
void RunAdapterSteps(const AdapterStep* steps, int count);
template <int N>
void RunAdapterSteps(const AdapterStep (&steps)[N]) {
    RunAdapterSteps(steps, N);
}

// Helpers for the steps that are not plain mappings.
double ReadAdapterVar(const char* text, bool integer = false);
int ReadAdapterInt(const char* text);
// Stores a quantity in the field's unit: truncated, plus the field's offset.
void PublishValue(IfField field, double quantity, bool clampAtZero = false);
void WriteAdapterVar(const char* text, double value);   // truncated toward zero
// The simulator switch follows the aircraft's: one toggle event when they differ.
void FollowSimSwitch(int wanted, const char* simVar, const char* toggleEvent);
// Engine anti-ice n (1..4) set to the wanted state with its value event.
void FollowEngineAntiIce(int engine, int wanted);
// The simulator altimeter set to a setting in millibars.
void SetKohlsmanMb(double millibars);

struct ExitMapSetup {
    int Pax[4], Cargo[4], Other[4];
    int PaxValid, CargoValid, OtherValid;
    int PaxControllable, CargoControllable, OtherControllable;
    int OpenValue;                  // -1: leave ExitOpenValue alone
    int UseInterface;               // UseInterfaceForExitCommands after set-up
    int MaxSeconds;                 // 0: leave alone
    int CrewDoorsOff;               // CREW_OPERATES_DOORS set to 0
    const char* LogLine;            // may hold one %d: MaxSecondsForExitProcessing
    bool KeepCloseValue = false;    // leave ExitCloseValue alone
    bool CompareOther = true;       // the set-up test looks at other_exitmap entry 0
    bool CompareOtherSecond = false;   // ... and entry 1
};
// UseInterface values that are not stored as they are.
constexpr int ExitUseKeep = -100;           // leave UseInterfaceForExitCommands alone
constexpr int ExitUseIdleUnlessWaiting = -101;   // -1 unless it is 1
// True when the maps differ from the adapter's on their first entries.
bool ExitMapsDiffer(const ExitMapSetup& setup);
void ApplyExitMaps(const ExitMapSetup& setup);
// The door-reading gate: true while UseInterfaceForExitCommands is -1 or 0
// (a 0 becomes -1).
bool DoorReadingAllowed();

// Step predicates shared by the catalogue.
bool CabinReadAllowed();     // no pressurisation failure applied
bool IsFreighter();
bool NotFreighter();
bool IsP3dV4();
bool NotP3dV4();
bool BatteryOn();            // GetBattery reports on

// The adapters, one per interface number.
void InterfaceAerosoftAirbus();
void InterfaceAerosoftCRJ();
void InterfaceAerosoftTwotter();
void InterfaceCaptainSim707();
void InterfaceCaptainSim727();
void InterfaceCaptainSim737();
void InterfaceCaptainSim757();
void InterfaceCaptainSim777();
void InterfaceCaptainSimL1011();
void InterfaceCarenadoB1900();
void InterfaceCarenadoB200();
void InterfaceCarenadoC208EX();
void InterfaceCarenadoC406();
void InterfaceCarenadoCitation();
void InterfaceCarenadoDO228();
void InterfaceCarenadoP300();
void InterfaceCarenadoPC12();
void InterfaceCLSBA146();
void InterfaceCLSDC10();
void InterfaceCoolskyDC9();
void InterfaceDAFokker();
void InterfaceDMBAC111();
void InterfaceFTEMB1xx();
void InterfaceFTERJ1x5();
void InterfaceFTPhenom100();
void InterfaceFlightOneATR72();
void InterfaceFlysimC441();
void InterfaceFlysimLear35();
void InterfaceFSDSHS748();
void InterfaceFSLabsA3xx();
void InterfaceIFly737NG();
void InterfaceIFly747V2();
void InterfaceLSHMaddog();
void InterfaceLHKodiak();
void InterfaceMJQ400();
void InterfaceMilviz737200();
void InterfacePMDG737NGX();
void InterfacePMDG747();
void InterfacePMDG747V2();
void InterfacePMDG777();
void InterfacePMDGDC6();
void InterfacePMDGJS41();
void InterfacePMDGMD11();
void InterfaceQWB757();
void InterfaceQWB787();
void InterfaceQWBA46();
void InterfaceRAZMetroliner();
void InterfaceRADukeTurbine();
void InterfaceTFDi717();
void InterfaceVCOLATR();
void InterfaceVCOLCRJ();
void InterfaceVCOLEmbraer();
void InterfaceVCOLSAAB();
void InterfaceCarenadoF50();
void InterfaceAerosoftDC8();
void InterfaceCaptainSimC130();
void InterfaceCarenadoSF340();
void InterfaceVertxDA62();
void InterfaceA2AConnie();
void InterfaceJustFlightB757();
void InterfaceCarenadoAT45();
void InterfaceCarenadoPA46();
void InterfacePMDG737NGXu();
void InterfaceVCOLA220();
void InterfaceSimcheckA300();
void InterfaceVCOLEmbraerV4();
void InterfaceAerosoftA330();
void InterfaceMilvizB350();
