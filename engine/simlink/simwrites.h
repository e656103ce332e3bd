#pragma once
// The simulator write dispatcher.

// Runs one simulator write (SimActionCode); callers don't learn the outcome.
void SimAction(int code, int number, int value);
