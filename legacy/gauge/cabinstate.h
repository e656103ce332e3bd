#pragma once
// The older monitor's picture of the aircraft and its cabin: the cabin
// readers with their source word, the samplers of the monitor frame, and
// the block-in evaluation that turns the samples into the flight's
// violation word and passenger-comment word.
#include <cstdint>

namespace legacy {

constexpr int SourceWordSize = 13;   // at most 12 characters

// Violation word bits (the record's Violations).
enum ViolationBit : uint16_t {
    ViolPositionReports = 0x0001,
    ViolLights = 0x0002,
    ViolAltimeter = 0x0004,
    ViolGearDamage = 0x0008,
    ViolGearSpeed = 0x0010,
    ViolFlapDamage = 0x0020,
    ViolFlapSpeed = 0x0040,
    Viol250Knots = 0x0080,
    ViolFuelAdded = 0x0100,
    ViolPayloadChanged = 0x0200,
    ViolFuelOverPlan = 0x0400,
    ViolPayloadOverPlan = 0x0800,
    ViolOffSurface = 0x1000,
    ViolMaxSpeed = 0x2000,
    ViolUnloadLate = 0x4000,
    ViolStall = 0x8000,
};

// Passenger-comment word bits (the record's Comment).
enum CommentBit : uint16_t {
    CommentBeltMissed = 0x0001,
    CommentBeltsLeftOn = 0x0002,
    CommentUnbeltedInjury = 0x0004,
    CommentPoorService = 0x0008,
    CommentEarPressure = 0x0010,
    CommentTemperature = 0x0020,
    CommentNiceLanding = 0x0040,
    CommentProfessional = 0x0080,
    CommentNoTakeoffAlert = 0x0100,
    CommentNoLandingAlert = 0x0200,
    CommentSmoothFlight = 0x0400,
    CommentTaxiFast = 0x0800,
    CommentCabinEmergency = 0x1000,
    CommentEmergencyReturn = 0x2000,
};

// The cabin's state and the flight's samples beyond FlightNow's; the
// flight part is cleared by ResetCabinSamples (at block-out).
struct CabinState {
    char Source[SourceWordSize];   // "Aircraft", "Aircraft/FSX", "Simulated", "INOP"

    // Device's own sign flags and what the aircraft provides.
    int Belts, Smoking;
    int HasBeltSign;
    int TempVarSeen;   // the cabin temperature variable once read 118 or more

    // Cabin model.
    int ModelStarted;
    int ProvidesCabinAlt;
    int CabinAltId;
    int SimCabinAlt, SimCabinRate;   // feet, fpm
    int SampledTemp;                 // degrees C

    // Turbulence.
    int TurbFrames;
    double WindowLow, WindowHigh;
    int TurbPoints;
    int TurbInstant, TurbSmoothed;
    int CalmCount, DecayCount;
    int MaxTurbulence;   // the flight's highest smoothed level

    // Phase and comfort.
    int CabinRateSum, CabinRateSamples;
    int VsSum, VsSamples;
    int EarComplaint, TempComplaint;
    int EmergencyDescent;   // the emergency sequence's descent runs
    int DescentMarked;      // no new cabin emergencies
    int GoAroundArmed;
    int BeltsOnPeriods, BeltsOffPeriods;
    int BeltMissed, BeltsLeftOn, UnbeltedInjury, InjuryDecided;

    // Taxi speed.
    int LandingRoll;
    int MaxTaxiSpeed;   // knots

    // Ground and night minutes.
    int LastMinutes;

    // Violation sampling and statistics.
    int Lights, Altimeter, GearDamage, GearSpeed, FlapDamage, FlapSpeed;
    int Speed250, MaxSpeed, SpeedSaid, BarberFrames;
    int Stall;
    int Scream;
    int FuelAdded, PayloadChanged;
    int FuelWatchStarted;
    double FuelAtStart;
    double PayloadAtStart[10];
    double PayloadTotalAtStart;
    int OffSurface, ExcursionSaid, GrassSaid, Excursion;
    int ExposureFrames, SpeedSampleFrames;
    int RegularAnnouncements, DelayAnnouncements;
    int ServicePassComplete;
    int CabinEmergencyHandled;   // set by the cabin emergencies' owner
    int ReturnedForCabinEmergency;   // the cabin secured after a return for a cabin emergency
    int GoAround;

    // Taxi delay: the ground speed averaged over each minute of 5-second
    // samples; more than 3 slow minutes in a row set the dispatch side's
    // taxi-delay flag (Msg.TaxiDelay), which the delay report answers.
    int SlowMinutes;
    double TaxiSpeedSum;
    int TaxiSpeedSamples;
    double TaxiSampleAt, TaxiMinuteAt;   // absolute seconds of the next sample / minute; 0 unset

    // Holding: a circuit is a steady heading, the reverse heading, and the
    // first heading again, sampled every 10 seconds in the air.
    int HoldLeg;             // 0 waiting for a steady heading, 1 outbound flown, 2 inbound flown
    int HoldFirstHeading;
    double HoldSampleAt;     // absolute seconds of the next sample
    // The steady gyro heading of each leg (-1 none), the heading the next
    // samples are held against and how many in a row stayed near it.
    int GyroHeading[3];
    int GyroReference, GyroSteadyCount;
    int HoldingCircuits;

    // The block-in evaluation's words.
    uint16_t Violations;
    uint16_t Comments;
};
extern CabinState Cabin;

// All zero but for the 9999 "no value yet" fields and the window of 1.
void ResetCabinState();
// The flight's samples and flags (at block-out).
void ResetCabinSamples();

// Cabin readers: each sets Cabin.Source before it returns.
int GetCabinAlt();
int GetCabinRate();
int GetCabinTemp();
int GetGalley();
int GetBelts();
int GetSmoking();
// 1 when the aircraft has a belt sign: its set-up's seat-belt switch, or
// its own named variable once read.
int BeltSignPresent();
// Toggle the belts / no-smoking sign (the key handler's and the module's).
void TB();
void TS();

// Day of month of a day of year; month (1..12) into *month.
int DayToMonth(int year, int dayOfYear, int* month);

// The block-in words from the flight's samples (also stored in Cabin).
uint16_t EvaluateViolations();
uint16_t EvaluateComments();

} // namespace legacy
