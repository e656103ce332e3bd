#pragma once
// The unattended-flight guard as the cockpit page uses it: arming and
// disarming, and the texts of the reasons it lists while it holds the
// simulator paused. The guard step itself is IBB (engine/monitor/steps.h).

// Arms the guard on the current altitude, ground speed and fuel; clears the
// first officer's callout mark and the new cruise altitude.
void ArmGuard();
// Adds the minutes armed to the total, disarms, takes the current values as
// references and clears the reasons.
void DisarmGuard();
// The line of one reason bit (0..9) as the cockpit page lists it; "" for a
// bit out of range.
const char* GuardReasonText(int bit);
// The lines of the reasons pending, in bit order, into lines (at most max);
// their count.
int GuardReasonLines(const char* lines[], int max);
