#pragma once
// What the gauge build adds to the engine's readers (engine/simlink/vars.h):
// L: writes of a floating value.

// Writes go through a calculator expression of at most this many
// characters, terminator included.
constexpr int WriteExpressionSize = 256;

// Writes "(L:NAME,unit)" with six decimals.
void SetLvar(double value, const char* text);

// Aims the weapons add-on's laser at a position (altitude in feet).
void WriteLaserUpdate(double latitude, double longitude, double altitudeFeet);
