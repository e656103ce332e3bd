/*
 * Holds the report record; the reset zeroes it, then sets the two non-zero defaults.
 */
#include "engine/state/reports.h"

#include <cstring>

ReportState Reports;

void ResetReportState() {
    std::memset(&Reports, 0, sizeof Reports);
    Reports.ApproachWindow = 15;
    Reports.RequestReturnPage = 35;
}

namespace {
struct InitialReports {
    InitialReports() { ResetReportState(); }
} initialReports;
}  // namespace
