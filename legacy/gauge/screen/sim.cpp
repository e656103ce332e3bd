// The older gauge's forms of the small simulator reads the screen and the
// pages use.
#include "legacy/gauge/screen/sim.h"

#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "platform/win/saturate.h"

namespace legacy {

// Reads the simulator afresh on each call, through token variables or evaluated panel expressions,
// and reduces the answer to plain integers for the pages.
void GetDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* fifth) {
    if (year) *year = TokenInt(panel::TOKEN_ZULU_YEAR);
    if (dayOfYear) *dayOfYear = TokenInt(panel::TOKEN_ZULU_DAY_OF_YEAR);
    if (hour) *hour = TokenInt(panel::TOKEN_ZULU_HOUR);
    if (minute) *minute = TokenInt(panel::TOKEN_ZULU_MINUTE);
    if (fifth) *fifth = 0;
}

int GetBank() {
    const int bank = SaturateInt(CalcNumber("(A:PLANE BANK DEGREES,degrees)"));
    // A reading of 330 becomes 30, so a bank counted the long way round comes back as a small
    // angle; 90 itself stays 90.
    return bank > 90 ? 360 - bank : bank;
}

int OnGround() { return CalcNumber("(A:SIM ON GROUND,bool)") != 0.0; }

int PilotRatingAllows() {
    const int engines = SaturateInt(CalcNumber("(A:NUMBER OF ENGINES,number)"));
    const int i = FindPilot(Pilots.CurrentNumber);
    // A pilot number that is not found counts as rating 0.
    const int rating = i >= 0 ? Pilots.Pilots[i].Rating : 0;
    return RatingAllows(rating, Aircraft.EngineType, engines);
}

} // namespace legacy
