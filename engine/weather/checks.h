#pragma once
// Weather checks the device pages run.

// Which weather FSUIPC gives: 3 at the user aircraft, 2 global, 0 none;
// negated when the file source was set aside for the check.
int CheckGlobalWeather();
// Adds icing dangers to the caution list.
void CheckIcingReports();
