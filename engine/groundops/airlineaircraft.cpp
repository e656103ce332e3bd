// The selected airline's aircraft values (<airline>_Aircraft.cfg): per
// type two hourly rates, the choice between them and a weight off the
// cargo. Apart from the other reference lists so a test may stand in for it.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/fields.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/references.h"
#include "engine/world/airline.h"
#include "platform/win/files.h"
#include "platform/win/textfile.h"

int LoadAirlineAircraft(const char* type) {
    char wanted[65];
    scpy(wanted, sizeof wanted, type ? type : "");
    MakeUpper(wanted);
    const bool echo = Options.DontDisplayOptions + Options.OptionLoadCount == 0;
    if (echo) LogMessage("Checking for airline aircraft.");
    char name[sizeof Profile.CurrentAirline];
    scpy(name, sizeof name, Profile.CurrentAirline);
    MakeUpper(name);
    char path[2400];
    std::snprintf(path, sizeof path, "%sSkyhollow\\Airlines\\%s_Aircraft.cfg", Folders.RootFolder, name);
    FILE* fp = OpenLookupFile(path);
    if (!fp) {
        LogMessage("Airline aircraft data not found.");
        return -1;
    }
    ReferenceListState& r = References;
    int32_t* values[4] = {&r.AircraftRate1, &r.AircraftRate2, &r.AircraftRateChoice, &r.AircraftWeightOff};
    for (int32_t* v : values) *v = 0;
    while (ReadLine(fp, 255)) {
        if (Reader.Length < 2 || Reader.Line[0] == ';') continue;
        ReadToken(RT_KEY);
        if (std::strcmp(Reader.Token, "AIRCRAFT") != 0) continue;
        const char c = Reader.Line[Reader.Position];
        if (c != '\0' && c != '\r' && c != '\n') ++Reader.Position;
        ReadTokenMax(RT_UPPER, 65);
        if (std::strcmp(Reader.Token, wanted) != 0) continue;
        // A field of no use, then the four values; a line that stops
        // short keeps what it gave and the search goes on.
        if (NextField(0) == 0) continue;
        int read = 0;
        while (read < 4 && NextField(0) > 0) *values[read++] = std::atoi(Reader.Token);
        if (read == 4) {
            std::fclose(fp);
            return 1;
        }
    }
    std::fclose(fp);
    if (echo) LogMessage("Airline aircraft data read.");
    return -1;
}
