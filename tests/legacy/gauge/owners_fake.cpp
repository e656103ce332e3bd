#include "owners_fake.h"

#include "legacy/common/airports.h"
#include "legacy/gauge/pending.h"

OwnerAnswers& Owners() {
    static OwnerAnswers a;
    return a;
}

namespace legacy {

const char* CurrentAirport() { return Owners().currentAirport.c_str(); }
int GetCurrentAirport(int) { return Owners().currentAirport.empty() ? -1 : 1; }
int GetSimPayload() { return Owners().simPayload; }
int HighestFlightNumber() { return Owners().highestFlight; }
int LogbookLoaded() { return Owners().logbookLoaded; }
int LOFS(int) { return Owners().lofs; }
int GearNotDown() { return Owners().gearNotDown; }
int StartupComplete() { return Owners().startupComplete; }
int Writelog(int backup) {
    Owners().writelogs.push_back(backup);
    return 1;
}
void CopyToRecord(int status) { Owners().records.push_back(status); }

} // namespace legacy
