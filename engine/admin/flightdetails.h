#pragma once
// The two dialogs the Flight Dispatch page opens for a flight it is to
// generate: Specify Flight Details (169), whose accepted values wait in
// FlightSpec (engine/state/requestedflight.h), and Enroute Winds (167), which
// shows and edits the first 16 points of the route weather.
#include "platform/win/dialog.h"

win::INT_PTR SpecifyFlightProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
win::INT_PTR EnrouteWindsProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM);
// Clears the 80 edits of dialog 167 and shows the first 16 route points.
void FillEnrouteWinds(win::HWND dialog);

// A planned time as typed: "hh:mm" (split at the colon) or three or four
// digits; 1 with hours x 100 + minutes in *value, 0 when it is no time.
int ReadPlannedTime(const char* text, int* value);
// Cargo as typed, in pounds: kilograms when the text holds "KG"; -1 for an
// empty field, 0 for a negative number.
int CargoPounds(const char* text);
// Seats of the F, J, W and Y stations of the loaded load map; without any,
// the aircraft's passenger seats (passenger flights) or jump seats.
int PassengerCapacity(int flightType);
// The payload capacity in pounds and its basis: 1 load map, 2 absolute
// maximum payload, 3 take-off weight, 4 load capacity, 5 landing weight;
// 0 (basis 0) when none is known.
int PayloadCapacity(int* basis);
