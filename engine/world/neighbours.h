#pragma once
// Routines the airport and runway code calls in neighbouring areas (airport
// exceptions, weather, the device's delayed notice). Declared here until
// their own areas provide them; the stand-ins live in neighbours_pending.cpp.

// Airport exceptions (LoadExceptions, GetExceptionCount).
#include "engine/world/exceptions.h"

// CustomsText and NumericIcaoOk belong to flight planning.
#include "engine/world/alternates.h"
#include "engine/world/schedule.h"

// Fetches and decodes the airport's METAR into DecodedMetar.
int FetchMetar(int requestCode, const char* icao);
// Headwind and crosswind of a wind on a heading; always 1.
int CalcWindComponents(int heading, int windDirection, int windSpeed, double* headwind, double* crosswind);
// 1 when the airport's usable runway is shorter than required, else 2.
int RunwayLengthCheck(int required, int index);

// A two-line device notice shown after delay seconds.
void ReplyDelayed(int kind, int pageCode, const char* first, const char* second, int delay, int flag);
