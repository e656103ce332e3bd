#pragma once
// Why the aircraft must be inspected before it flies again
// (ENFORCE_INSPECTIONS), and the gear and flap damage the block-in notes.
// CheckInspection and GetDamageBySpeed are declared in
// engine/monitor/monitor.h; the pages that show the reasons read them here.

// The reasons, in the order they are tested and logged.
enum InspectionReason : unsigned {
    InspectHardLanding = 1u << 0,
    InspectCaptainDamage = 1u << 1,
    InspectCabinSmoke = 1u << 2,
    InspectBirdStrike = 1u << 3,
    InspectBlownTyre = 1u << 4,
    InspectCollision = 1u << 5,
    InspectSystemsFailure = 1u << 6,   // only once at the ramp or unloading
};
constexpr int InspectionReasonCount = 7;

// The reasons that apply now, as bits; 0 with ENFORCE_INSPECTIONS off.
// Logs nothing.
unsigned InspectionReasons();
// The log text of one reason bit into text (bounded); 0 for a value that
// is not one reason.
int InspectionReasonText(unsigned reason, char* text, int size);
