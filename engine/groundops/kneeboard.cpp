// The release on the simulator's kneeboard page, escaped as in the release's
// twin; the page is replaced whole.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/dispatch.h"
#include "engine/groundops/releaseparts.h"
#include "engine/groundops/sounds.h"
#include "engine/state/airline.h"
#include "engine/state/dispatch.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/state/worldinputs.h"
#include "platform/win/errors.h"
#include "platform/win/files.h"


// Returns 1 when the page is written or the option is off, 0 under MSFS, -1 when the names are
// refused or no release can be read, and -2 when the page cannot be written. A null caller selects
// Temp.txt in place of a named release.
int CopyReleaseToKneeboard(const char* airline, int /*unused*/, const char* caller) {
    if (Sim.Msfs) {
        LogMessage("No Kneeboard available for dispatch release.");
        return 0;
    }
    LogF("CopyReleaseToKneeboard:: FSRoot=%s", Folders.RootFolder);
    LogF("CopyReleaseToKneeboard:: Logroot=%s", Folders.DataFolder);
    if (!Options.Kneeboard) {
        LogMessage("Kneeboard option not selected");
        return 1;
    }
    const FlightInputs& f = CurrentFlight;
    // The argument only decides whether the airline forms of the name are used. The name itself
    // comes from Airline.ShortName.
    const bool withAirline = airline && airline[0];
    // These texts become part of a path, so they are checked before it is built. Temp.txt uses
    // neither, which is why a null caller skips the check.
    if (caller && (!SafeFileNamePart(f.Destination) || (withAirline && !SafeFileNamePart(Airline.ShortName)))) {
        LogF("CopyReleaseToKneeboard refused: \"%s\" or \"%s\" cannot name a file.", Airline.ShortName, f.Destination);
        return -1;
    }
    char data[2400], path[3000], name[512];
    DispatchDataFolder(data, sizeof data);
    const char* form;
    // A nonzero sequence adds its own part: short name ABC, flight 12, sequence 3 and destination
    // KJFK give ABC_release_12_3_KJFK.txt, while sequence 0 gives ABC_release_12_KJFK.txt.
    if (caller && withAirline && f.Sequence != 0) {
        std::snprintf(name, sizeof name, "Manifests\\%s_release_%d_%d_%s.txt", Airline.ShortName, f.FlightNumber,
                      f.Sequence, f.Destination);
        form = "CopyReleaseToKneeboard:: pathname3=%s caller=%s";
    } else if (caller && withAirline) {
        std::snprintf(name, sizeof name, "Manifests\\%s_release_%d_%s.txt", Airline.ShortName, f.FlightNumber,
                      f.Destination);
        form = "CopyReleaseToKneeboard:: pathname2=%s caller=%s";
    } else if (caller) {
        std::snprintf(name, sizeof name, "Manifests\\Release_%s.txt", f.Destination);
        form = "CopyReleaseToKneeboard:: pathname1=%s caller=%s";
    } else {
        scpy(name, sizeof name, "Manifests\\Temp.txt");
        // The null form keeps the null caller away from a %s in the log line below.
        form = nullptr;
    }
    std::snprintf(path, sizeof path, "%s%s", data, name);
    if (form) LogF(form, path, caller);
    else LogF("CopyReleaseToKneeboard:: pathname4=%s", path);

    FILE* release = win::OpenFile(path, "rt");
    if (!release) {
        LogF("CopyReleaseToKneeboard %s not completed because release could not be read - error %u", path,
             win::GetLastError());
        // A release that cannot be opened is written again to the same path and tried once more. A
        // second failure ends the copy before the page has been started.
        WriteRelease(Profile.CurrentAirline, 0, path, Preflight.LegSeq, 0);
        release = win::OpenFile(path, "rt");
        if (!release) {
            LogF("In Flight Release Rewrite failed to %s.", path);
            return -1;
        }
    }
    char page[2400];
    KneeboardPagePath(page, sizeof page);
    win::AtomicFile out;
    if (!win::BeginAtomic(page, &out)) {
        LogF("CopyReleaseToKneeboard %s not completed because kneeboard could not be written to - error %u", page,
             win::GetLastError());
        // This early return passes by the close further down, so the release is closed here.
        std::fclose(release);
        return -2;
    }
    LogF("CopyReleaseToKneeboard:: pathname5=%s", page);
    std::fputs("<HTML><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\"><BODY>\n", out.fp);
    std::fputs("<PRE>\n", out.fp);
    // The release is plain text inside PRE, so it is escaped; a bare < or & would otherwise be
    // taken as markup.
    CopyToPage(release, out.fp, 1);
    std::fputs("</PRE>\n", out.fp);
    std::fputs("</BODY>\n", out.fp);
    std::fputs("</HTML>\n", out.fp);
    std::fclose(release);
    // The new page counts as written only once the commit succeeds, so a failure here returns -2
    // just as a failed start does.
    if (!win::CommitAtomic(&out)) {
        LogF("CopyReleaseToKneeboard %s not completed because kneeboard could not be written to - error %u", page,
             win::GetLastError());
        return -2;
    }
    LogMessage("CRTK() exiting normally.");
    return 1;
}
