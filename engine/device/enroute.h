#pragma once
// The pages kept open while a flight is under way: the Flight Menu (23),
// Progress (26), Request Delay (27) and the hidden page 68; and the gate at
// the end: Arrival (29) and Flight Complete (30). Each page is one drawing
// routine and one action routine.

void DrawFlightMenu();
void FlightMenuAction(int code);
void DrawProgress();
void ProgressAction(int code);
void DrawRequestDelay();
void RequestDelayAction(int code);
void LeaveOffersAction(int code);
void DrawArrival();
void ArrivalAction(int code);
void DrawFlightComplete();
void FlightCompleteAction(int code);
void DrawResumeFlight();
void ResumeFlightAction(int code);

// The Flight Menu's block line: "Block Time h:mm" with "-" when overdue, and
// its colour.
void BlockTimeLine(const char* format, char* text, int size, int* colour);

