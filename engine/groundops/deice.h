#pragma once
// The de-icing trucks as the simulator link reports them.

// Stores the simulator object id of de-icing truck `truck` (created with
// request 11000 + truck) and marks its sprayer present while a de-ice
// sprayer is active.
void StoreDeIcerObject(int truck, int simObjectId);

// 1 when the aircraft interface publishes engine anti-ice (its bits then
// give the per-engine state), else 0 after reading the simulator's
// switches; also sets LinkInputs.AntiIceStructural.
int GetAntiIce();

// The de-icing table of an airport: sets its stand de-icing restriction;
// 1 read, -1 none.
int LoadDeIce(const char* icao);
// The restriction LoadDeIce set: 5 and 3 all aircraft, 1 turbojets, 0 none.
int StandDeIceRestriction();
// De-icing spots of the parking table in memory: those with a span of at
// least minSpan metres (all when none is that large); total gets them all.
int CountDeIceSpots(int minSpan, int* total);
