#pragma once
// The dispatch paperwork: the payload plan, the manifest builder and its
// weights, the manifest and preflight files and the dispatch release.
// State lives in engine/state/dispatch.h. MakePayload's planning form,
// ReadPreflight, WriteManifest and WriteRelease are declared with their
// callers in planning.h, DeleteTempRelease in loading.h.
#include <cstdio>
#include <string>

#include "engine/groundops/loading.h"
#include "engine/groundops/loadmap.h"
#include "engine/groundops/planning.h"

// ---------------------------------------------------------------- payload plan

// Plans the flight's load with a minimum passenger count (0 = none): 1, or
// -1 when the weight capacity is below 100 lb.
int MakePayload(int minPax);
int GetAvgBaggage(int seats);
// Class groups: 0 every class but C, 1 cargo (G), 2 the seat classes.
int SumClassWeight(int group);
int SumClassUnits(int group);

// ---------------------------------------------------------------- manifest builder

int FindManifestItem(int item, int leg);
int BMa(int leg);
int BuildManifest();
int MakeSM(int leg);
int GetManifestFlags(int leg);
// Replaces the catalogue by the current mission stage's item list; 1.
int UseMissionItems();

// ---------------------------------------------------------------- manifest weights

struct ManifestLine;
// LINE_FIXED for "Fixed Weight", LINE_PEOPLE for PAX, VIP and GROUP, else LINE_GOODS.
int ManifestLineKind(const ManifestLine& line);
// CLW is declared with the load maps (loadmap.h).
int CMW(int leg);
int ReduceManifestLine(int amount, int kind, int leg);
int IncreaseManifestWeight(int amount, int payload, int step, int leg);
void GetGroupWeights(int leg);
// Hands a leg's line codes and the flight's handling bits to the gate choice.
void PublishManifest(int leg);
// Leaves the text in ManifestWeights.FlagsText.
void GetFlagsText(int flags, int pax);

// ---------------------------------------------------------------- manifest and preflight files

// WriteManifest and ReadPreflight (planning.h) in files of their own, so a
// caller's test can stand in for them.
int WriteManifestFile(const char* place, int leg);
int ReadPreflightFile(const char* place);
int LoadManifest(const char* place, int leg);
int WritePreflight(const char* place);
int FindPreflight(const char* place);
// 1 when the current flight's preflight file for that place opens (what
// ReadPreflight needs to read it), without reading it.
int PreflightFileOpens(const char* place);
// The data folder as a Windows path (root + LOGROOT, or LOGROOT alone when
// it names a drive), with its trailing "\".
void DispatchDataFolder(char* path, int size);

// ---------------------------------------------------------------- dispatch release

// Writes a long text wrapped at 71 columns; the HTML file may be null.
void WriteWrapped(const char* text, FILE* textFile, FILE* htmlFile);
// Writes a line to the release and its HTML twin through FputsBoth; the
// twin gets every text with &, <, > and quotes escaped, so no text of the
// release (a NOTAM, a remark, a flight plan's names) can become markup.
void ReleaseLine(const char* text, FILE* textFile, FILE* htmlFile);
// A text as HTML shows it: &, <, > and " escaped, and ' too where the
// text goes into a quoted attribute.
std::string HtmlEscaped(const char* text, bool apostrophe = false);
// The degree sign of the release: iso-8859-1, as the twin's head declares.
constexpr char ReleaseDegreeSign[] = "\xB0";

// The sections after the fuel section, in the order they are written, and
// the route's wind points of a direct route (airport indices, alternate -1).
void ReleaseWindPoints(int departure, int destination, int alternate);
void ReleaseWeatherSection(FILE* textFile, FILE* htmlFile, int leg);
void ReleaseFlightPlanSection(FILE* textFile, FILE* htmlFile, int leg);
void ReleaseManifestSection(FILE* textFile, FILE* htmlFile, int leg);
void ReleaseRisksSection(FILE* textFile, FILE* htmlFile, int leg);
