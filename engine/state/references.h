#pragma once
// The product's reference lists as read: military names, the customs
// lists, the airline's welcome text and aircraft values, the de-icing
// crew's clip catalogue, and what the release reader took from a release.
#include <cstdint>

#include "engine/state/sounds.h"

constexpr int MilitaryEntryMax = 128;
constexpr int MilitaryEntrySize = 32;         // a blank, 30 characters, the end
constexpr int CustomsEntryMax = 4096;
constexpr int CustomsExceptionSize = 130;     // 129 characters
constexpr int PreclearanceSize = 72;          // 71 characters
constexpr int WelcomeLineMax = 20;
constexpr int WelcomeLineSize = 256;          // 255 characters, line end included
constexpr int DeIceClipMax = 64;
constexpr int ReleaseTextMax = 32767;

struct ReferenceListState {
    int32_t MilitaryLoaded;                   // the first IsMilitary of the run has run
    int32_t MilitaryCount;
    char Military[MilitaryEntryMax][MilitaryEntrySize];

    int32_t CustomsExceptionCount;
    char CustomsExceptions[CustomsEntryMax][CustomsExceptionSize];
    int32_t PreclearanceCount;
    char Preclearance[CustomsEntryMax][PreclearanceSize];

    int32_t WelcomeCount;
    char Welcome[WelcomeLineMax][WelcomeLineSize];

    // The airline aircraft line of the type: two rates per hour, the
    // choice between them (non-zero: the second, fuel added), and pounds
    // the economics takes off the cargo.
    int32_t AircraftRate1;
    int32_t AircraftRate2;
    int32_t AircraftRateChoice;
    int32_t AircraftWeightOff;

    int32_t DeIceCount;
    VoiceClipType DeIce[DeIceClipMax];        // lengths in seconds, 1..25

    // From the last release read: its "FLIGHT " line's airports.
    char ReleaseDeparture[8];
    char ReleaseArrival[8];
};
extern ReferenceListState References;

void ResetReferenceLists();
