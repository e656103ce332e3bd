#pragma once
// The simulator's flight-plan files (the XML form and the older
// "[FLIGHTPLAN]" form), their position texts, navaid frequencies from
// wpNavAID.txt, the direct route, a changed plan merged in flight and the
// route totals. State lives in engine/state/planning.h (FlightPlan).

// 1 read, -1 missing or empty. Clears the active plan first.
int LoadFlightPlan(const char* path, int leg);
// Index in the changed plan of the first waypoint still to be flown, -1
// missing or empty.
int LoadChangedFlightPlan(const char* path);

// The element ReadXmlElement parsed last.
struct XmlElementState {
    char Tag[256];
    char Value[256];
    char AttrName[16][256];
    char AttrValue[16][256];
    int AttrCount;
};
extern XmlElementState XmlElement;
// Parses the next element of the line reader's line; the value's length,
// -1 when no element is found within 256 characters.
int ReadXmlElement();

// Degrees, south and west negative.
double ParseLatLong(const char* text);
// Cleans a field text; source is changed in place, target receives the
// result (at most targetSize - 1 characters).
void NormalizeWaypoint(char* target, int targetSize, char* source);
void ExtractPlnName(const char* path);

// One plan navaid FindNavAid looks for.
struct PlanNavaid {
    int Waypoint;
    char Ident[10];
    char Kind[2];
    double Lon;
    double Lat;
};
int FindNavAid(int planSelector, int ndbFlag, int count, const PlanNavaid* list, int leg);

int FlightPlanChanged(const char* path);
bool MergeChangedPlan(int resumeIndex);
int DirectRoute(const char* title, const char* departure, const char* destination, int altitude);
int DirectionalAltitude(int distance, int unused, int departureIndex, int destinationIndex);
int RecalcRoute(int withProfile);
int CompareTypes(const char* typeA, const char* typeB);

void ClearPlan();
void ClearChangedPlan();
void ClearWaypoints(int from);
void ClearRouteIcaos();

// Read by the simulator link.
const char* FlightPlanFilePath();
int FlightPlanLoaded();
void SetPendingPlanFile(const char* path);
int CurrentFlightNumber();
