#pragma once
// Weather checks the device pages run.

// Checks which weather source answers.
void CheckGlobalWeather();
// Adds icing dangers to the caution list.
void CheckIcingReports();
