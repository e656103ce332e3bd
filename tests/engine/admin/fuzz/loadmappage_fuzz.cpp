// One load map file loaded onto the Load Maps page, reconciled, paged and
// checked as the page's buttons do: the numbers a hand-edited map carries
// reach the page's sums and fields.
#include <cstring>
#include <string>

#include "engine/admin/loadmaps.h"
#include "engine/admin/pages.h"
#include "engine/groundops/loadmap.h"
#include "platform/win/dialogs.h"
#include "platform/win/window.h"
#include "tests/engine/admin/fuzz/fleet_fuzz.h"

namespace {

void Click(win::HWND page, int id) { win::SendMessage(win::GetDlgItem(page, id), win::BM_CLICK, 0, 0); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FleetFresh();
    ResetLoadMapsPage();
    win::ClearAnswers();
    win::ClearDialogLog();
    // The first byte answers every question: '1' yes, anything else no.
    const bool yes = size > 0 && data[0] == '1';
    if (size > 0) {
        ++data;
        --size;
    }
    // The aircraft the map is named after, for the station count of a map
    // without one.
    static const char chart[] = "station_load.0 = 170, 0, 0, 0, Pilot\nstation_load.1 = 500, 0, 0, 0, Hold\n";
    fuzzenv::Write("SIM/SimObjects/Airplanes/A/aircraft.cfg", std::string(chart));
    FleetEntry* e = ClearedFleetSlot(0);
    FUZZ_CHECK(e != nullptr);
    std::strcpy(e->cfgPath, "C:\\SIM\\SimObjects\\Airplanes\\A\\aircraft.cfg");
    std::strcpy(e->folderName, "A");
    SetFleetCount(1);
    fuzzenv::Write("SIM/Skyhollow/Aircraft/Maps/A.cfg", data, size);

    static win::HWND page = nullptr;
    if (!page) page = win::CreateDialog(win::ResourceModule("admin"), win::MAKEINTRESOURCE(155), nullptr, LoadMapsProc);
    FUZZ_CHECK(page != nullptr);
    // What the page's Load does once its file chooser has picked the map
    // (the chooser's own window is left out: it costs more than the rest).
    ClearLoadMap();
    ClearLoadMapPage(page);
    if (LoadMappingFile("C:\\SIM\\Skyhollow\\Aircraft\\Maps\\A.cfg", CountAircraftStations) == 1) {
        std::strcpy(LoadMapsPage.FileName, "A");
        FillLoadMapPage(page, 1);
        ReconcileStations(page, 0);
    }
    const LoadMap& m = Mapping;
    FUZZ_CHECK(m.AC_Stations >= 0 && m.AC_Stations <= StationSlotCount);
    for (int step : {1258, 1272, 1272, 1273, 1088}) {
        for (int i = 0; i < 40; ++i) win::PushAnswer(yes ? "yes" : "no");
        Click(page, step);
        win::ClearAnswers();
        FUZZ_CHECK(LoadMapsPage.FirstSlot >= 0 && LoadMapsPage.FirstSlot <= MapPageSlotCount - MapPageRows);
        FUZZ_CHECK(LoadMapsPage.FirstSlot % MapPageRows == 0);
    }
    for (int i = 0; i < MapPageSlotCount; ++i)
        FUZZ_CHECK(LoadMapsPage.Values[i] >= -99999999 && LoadMapsPage.Values[i] <= 99999999);
    FUZZ_CHECK(std::memchr(LoadMapsPage.FileName, '\0', sizeof LoadMapsPage.FileName) != nullptr);
    win::ClearDialogLog();
    return 0;
}
