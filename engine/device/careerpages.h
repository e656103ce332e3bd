#pragma once
// The career pages: History Summary (18), Flight Record (19), Score Audit
// (40), Congratulations (49) and A/C Inspection Required (74). They show
// what the monitor's scoring and totals leave; only the page positions are
// theirs.

void DrawHistorySummary();
void HistorySummaryAction(int code);
void DrawFlightRecord();
void FlightRecordAction(int code);
void DrawScoreAudit();
void ScoreAuditAction(int code);
void DrawCongratulations();
void CongratulationsAction(int code);
void DrawInspectionRequired();

// Score items the audit page shows at once.
constexpr int ScoreAuditRows = 7;
