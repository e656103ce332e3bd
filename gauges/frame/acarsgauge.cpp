/*
 * Covers the panel's life from start to disconnect and the drawing surfaces it shows. First
 * loading reads settings, voices and sounds, then the current airline, and last the crew packs,
 * which depend on that airline. Drawing goes into a memory bitmap made by MakeDrawContext, and
 * PresentDrawing copies it to the screen element.
 */
#include "gauges/frame/acarsgauge.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/device/capture.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/connect.h"
#include "engine/state/airline.h"
#include "engine/state/interface.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/world/airline.h"
#include "gauges/frame/crashcheck.h"
#include "gauges/frame/keyboard.h"

void AcarsPreInitialize() {
    CheckSimInterface(0);
    ProbeDirectInput();
}

void AcarsFirstTimeLoading() {
    // The loaders run as arguments of the log calls, so taking out a log line would also take out
    // the load.
    LogF("LoadCfg() = %d", LoadCfg());
    LogF("LoadVoices() = %d", LoadVoices());
    LogF("LoadCAR() = %d", LoadCAR());
    LogF("LoadGC() = %d", LoadGC());
    LogF("LoadMusic() = %d", LoadMusic(0));
    if (InterfaceState.FLAG != 0) Profile.FailurePct = 0;
    if (Profile.CurrentAirline[0]) {
        // The name has to be in place and in upper case before LoadAirline, which takes no
        // argument.
        scpy(Airline.Name, sizeof Airline.Name, Profile.CurrentAirline);
        MakeUpper(Airline.Name);
        const int r = LoadAirline();
        LogF("LoadAirline(%s) = %d", Airline.Name, r);
        if (Options.Percentnode > 0) LoadNodes();
    }
    LoadCrewPack("FO", Airline.PreferredFo, PickRandomFO, LoadFO);
    LoadCrewPack("FA", Airline.PreferredFa, PickRandomFA, LoadFA);
}

void AcarsDisconnect() {
    // Only this case stops the sounds and gives the keyboard back; the other merely logs. The
    // crash check follows both.
    if (Sim.SimVersion == 9 || Sim.InterfaceKind == 9) {
        LogMessage("Panel Shutdown");
        StopAllSounds();
        if (KeyboardCapture.Captured) {
            KeyboardCapture.Captured = 0;
            KeyboardCapture.CaptureMark = 0;
            DeviceKeyboardCaptured = 0;
            ReleaseKeyboardDevice();
        }
    } else {
        LogMessage("Panel Disco");
    }
    PanelCrashCheck();
}

// The context is kept between calls, but the bitmap is replaced each time, so earlier drawing is
// lost.
void MakeDrawContext(win::HDC& dc, win::HBITMAP& bitmap, int w, int h) {
    if (!dc) dc = win::CreateCompatibleDC(nullptr);
    if (bitmap) win::DeleteObject(bitmap);
    bitmap = win::CreateCompatibleBitmap(dc, w, h);
    win::SelectObject(dc, bitmap);
}

bool PresentDrawing(win::HDC from, panel::ElementHeader* screen) {
    const win::Surface* source = win::SurfaceOfDC(from);
    panel::DrawSurface* to = screen->surface;
    if (!source || !to || !to->pixels) return false;
    // The smaller size of both sides keeps the copy within either surface.
    const int w = source->width < to->width ? source->width : to->width;
    const int h = source->height < to->height ? source->height : to->height;
    if (to->dc) {
        win::BitBlt(static_cast<win::HDC>(to->dc), 0, 0, w, h, from, 0, 0, win::SRCCOPY);
        return true;
    }
    // Copied row by row, four bytes a pixel, because the target's stride may differ from the
    // source's row length.
    for (int y = 0; y < h; ++y)
        std::memcpy(to->pixels + static_cast<size_t>(y) * to->stride,
                    source->rgba.data() + static_cast<size_t>(y) * source->width * 4, static_cast<size_t>(w) * 4);
    return true;
}
