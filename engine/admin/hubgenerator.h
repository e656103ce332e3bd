#pragma once
// The hub schedule generator (dialog 145): round trips out of one hub
// appended to the schedule in memory, outbound flight first, its return
// flight right after (Remove Hub relies on that order).
#include "platform/win/dialog.h"

// Open from the dialog's creation to its end; the schedule dialog does not
// open a second one while it is set.
extern int HubDialogOpen;
// The hub as typed (upper-cased), read by GenerateSchedule.
extern char HubText[8];
// The next candidate flight number; it only grows during a generation.
extern int NextFlightNumber;
// Set when a row stopped because the schedule could take no more flights.
extern int HubScheduleFull;

// One row: appends up to flightsPerDay round trips from HubText.
void GenerateSchedule(int sizeClass, int flightsPerDay, int startTime, int endTime, int minDistance, int maxDistance,
                      int runwayRequired, int percentNonstop, int standardSpeed);
// The window index of an intermediate stop between two window airports, or
// -1.
int GenerateScheduleLeg(int fromIndex, int toIndex);
void ResetHubGenerator();
