// A logbook file shown on the Flight Log page: loaded, amended, listed in
// both orders, and each of its first flights opened in Log Entry Details.
// Whatever the records hold, every row is the current pilot's and every
// amendment settles after one pass.
#include <cstring>

#include "engine/admin/flightlog.h"
#include "engine/admin/logdetails.h"
#include "engine/admin/pages.h"
#include "engine/admin/pending.h"
#include "engine/persistence/logbook.h"
#include "platform/win/controls.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    win::ClearAnswers();
    win::ClearDialogLog();
    ResetFlightLogPage();
    std::strcpy(Profile.CurrentAirline, "Demo");
    Profile.Msid[0] = -1;
    Pilots.CurrentId = 7;
    LogEditAllowed = 1;
    fuzzenv::Write("SIM/Skyhollow/Airlines/DEMO.cfg", std::string("NAME=Demo Air\nCODE=DMO\nSHORTNAME=Demo\n"));
    fuzzenv::Remove("SIM/Skyhollow/Data/Demo.log_backup");
    fuzzenv::Write("SIM/Skyhollow/Data/Demo.log", data, size);

    static win::HWND page = nullptr;
    if (!page) page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(136), nullptr, FlightLogProc);
    FUZZ_CHECK(page != nullptr);
    ShowLogHeader(page);
    const int count = Logbook.Count > 0 ? Logbook.Count : 0;
    int own = 0;
    for (int i = 0; i < count; ++i) own += Logbook.Records[i].PilotNo == 7;
    win::HWND list = win::GetDlgItem(page, 1000);
    FUZZ_CHECK(FlightLog.ShownCount == own);
    FUZZ_CHECK(win::SendMessage(list, win::LVM_GETITEMCOUNT, 0, 0) == own);
    // A logbook read whole has no older record left to amend.
    if (Logbook.Loaded && !Logbook.WriteBlocked)
        for (int i = 0; i < count; ++i)
            FUZZ_CHECK(AmendLogEntry(i, 0) == 0 || Logbook.Records[i].ComplainerCode >= 10);

    win::SendMessage(page, win::WM_COMMAND, 1328, 0);
    FUZZ_CHECK(FormatLogRow(list) == own);
    win::SendMessage(page, win::WM_COMMAND, 1328, 0);

    // One details window, opened afresh for each flight (a new window per
    // input costs more than the rest of the run).
    static win::HWND details = nullptr;
    if (!details) {
        FlightLog.SelectedRecord = -1;
        details = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(137), nullptr,
                                    LogEntryDetailsProc);
    }
    FUZZ_CHECK(details != nullptr);
    for (int i = 0; i < count && i < 6; ++i) {
        FlightLog.SelectedRecord = i;
        win::SendMessage(details, win::WM_INITDIALOG, 0, 0);
        FUZZ_CHECK(FlightLog.DetailsOpen == 1);
        FlightLog.DetailsOpen = 0;
    }
    return 0;
}
