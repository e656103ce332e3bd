#pragma once
// Zulu time, block minutes and the date and time texts.
#include "engine/state/worldinputs.h"

struct TimeState {
    char DateText[32];      // "05-MAR-22"
    char TimeText[32];      // "09:05Z"
    int Month;              // behind the date text
    int DayOfMonth;
    int TwoDigitYear;

    int BlockMinutes;       // working value
    int BlockMinutesStored; // value kept with the last calculation
    ZuluStamp CurrentStamp; // the stamp the last GetMinutes read

    ZuluStamp WeatherFetch; // last weather fetch
    int WeatherFetchSource;

    char SaveStamp[32];     // "%Y%m%d_%H%M%S", local wall clock
    int BaseYear;           // reference year of the last SubtractStamps
    int ZuluAdjustLogged;   // the FS2004 correction line is logged once per run
};
extern TimeState Times;

void ResetTimeState();
