#pragma once
// The pages the initialisation shows when something needs the pilot before
// a flight: Configuration Error (0), the missing recorder link (46, 33),
// Wrong Aircraft (7), the load or fuel map notice (4), the aircraft
// configuration notices (9), the resolution of the committed flight (8)
// with Resolve Model (2) and the not-usable notice (3); and Aircraft Load
// Aborted (45).

void DrawConfigurationError();
void ConfigurationErrorAction(int code);
void DrawMissingLink(int page);
void MissingLinkAction(int page, int code);
void DrawWrongAircraft();
void WrongAircraftAction(int code);
void DrawMapNotice();
void MapNoticeAction(int code);
void DrawConfigNotice();
void ConfigNoticeAction(int code);
void DrawResolution();
void ResolutionAction(int code);
void DrawResolveModel();
void ResolveModelAction(int code);
void DrawNotUsable();
void NotUsableAction(int code);
void DrawLoadAborted();
void LoadAbortedAction(int code);

// The booked values of the committed flight back into the working flight
// (all but the cruise altitude and the stored flag).
void CopyBookedValues();
