#pragma once
// The special flights' pages: the announcement (50: Check Required,
// Practice Mode or a mission briefing), the status (51) and the exercise
// instructions (52); and the missions' own Route Builder (72) and Choose
// Object (73) pages.

void DrawSpecialFlight();
void SpecialFlightAction(int code);
void DrawSpecialStatus();
void SpecialStatusAction(int code);
void DrawInstructions();
void InstructionsAction(int code);
void DrawRouteBuilder();
void RouteBuilderAction(int code);
void DrawChooseObject();
void ChooseObjectAction(int code);

// A briefing of this many characters or more does not fit the display.
constexpr int BriefingTextLimit = 216;
