#pragma once
// The records of the mission pages the missions draw themselves: the MARK
// page's target search and marks, and the Route Builder's recording.
#include "engine/state/missions.h"

// The MARK page: what the last target search found and the marking under
// way. The ids are simulator object ids, 0 none.
struct TargetMarkState {
    int TargetId;           // the primary target (roles 11..13)
    int ThreatId;           // the strongest armed hostile near it
    int UnarmedId;          // the first unarmed hostile (role 20) near it
    int SmokeColour;        // 2 orange, 3 green, 4 red, 5 blue, else white
    int ReportGiven;        // the status report was asked for
    int MarkRequested;      // a mark was asked for and not yet placed
};
extern TargetMarkState TargetMark;

constexpr int RouteNameMax = 10;
// A recorded route stops where the contract reader would refuse it: the
// route statement holds at most RouteEntryMax entries after the first
// point, and its line must fit the reader's line.
constexpr int RouteBuilderPointMax = RouteEntryMax;

struct RouteBuilderState {
    char Name[RouteNameMax + 1];
    int PointCount;         // points in RoutePath
    int RecordedRedraws;    // redraws left that show "RECORDED"
};
extern RouteBuilderState RouteBuilder;

void ResetMissionPagesState();
