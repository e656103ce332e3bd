#pragma once
// The device's 250-knot waiver decision, asked by the flight initialisation.

// Decides the waiver for the current flight; the waiver state (0 none).
int CheckSpeedWaiver();
