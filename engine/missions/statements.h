#pragma once
// The statement processors of a contract: the contract line, its stage and
// targets, the stage's requirements, briefing, campaign and time limit, and
// the stage's world (points, routes, objects, effects, messages, named
// simulator objects); the lookups over their tables and the place check.
// Each processor reads on from the shared line reader after its keyword.

int ProcessContractStmt(int contract);
int ProcessStageStmt(int contract, int stage);
int ProcessTargetStmt(int contract);
int ProcessRequirementStmt(int contract, int stage);
int ProcessBriefingStmt(int contract, int stage);
int ProcessCampaignStmt(int contract, int stage);
int ProcessTimedStmt(int contract, int stage);

int ProcessPointStmt(int contract, int stage);
int ProcessRouteStmt(int contract, int stage);
int ProcessObjectStmt(int contract, int stage);
int ProcessEffectStmt(int contract, int stage);
int ProcessMessageStmt(int contract, int stage);
// Contract mode when contract > 0; file mode (messages name the file and
// line, and go to the program log too) otherwise.
int ProcessSimObjectStmt(const char* fileName, int contract, int lineOrStage);

int FindTarget(const char* name);
int FindPoint(const char* name);
int FindRoute(const char* name);
int FindMessage(const char* name);
int FindObjectName(const char* name);
int FindEffectName(const char* name);
int FindMissionFlight(const char* icao, int contract);

// 1 when the aircraft is at the stage's Start (1), Dest (3) or End (4).
int StagePlaceReached(int which);
