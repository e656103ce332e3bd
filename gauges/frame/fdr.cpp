// The faceless "FDR" gauge: it carries the flight monitor, binds the
// module's gauge exports and the sound library at pre-initialize, and lets
// go of the module's channel lock and the sounds at disconnect.
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/strings.h"
#include "engine/groundops/channels.h"
#include "engine/groundops/sounds.h"
#include "engine/missions/programs.h"
#include "engine/monitor/monitor.h"
#include "engine/simlink/connect.h"
#include "engine/simlink/devicelock.h"
#include "engine/simlink/modulelink.h"
#include "engine/simlink/vars.h"
#include "engine/state/device.h"
#include "engine/state/folders.h"
#include "engine/state/monitor.h"
#include "engine/state/options.h"
#include "engine/state/simlink.h"
#include "engine/state/watch.h"
#include "gauges/frame/binding.h"
#include "gauges/frame/frame.h"
#include "platform/panel/loader.h"
#include "platform/sound/sound.h"
#include "platform/win/paths.h"

GaugeLinkState GaugeLink;

namespace {

// The FDR gauge's element list: one image, and its click table (a parent
// with no child zones).
panel::ElementHeader FdrImage = [] {
    panel::ElementHeader e;
    e.resourceId = FdrBitmapResource;
    e.width = 11;
    e.height = 10;
    return e;
}();
panel::ClickZone FdrZones[] = {
    {panel::CLICK_PARENT, 0, 0, 11, 10, 0, 0, 0, 0, nullptr},
    {panel::CLICK_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
    {panel::CLICK_END, 0, 0, 0, 0, 0, 0, 0, 0, nullptr},
};

template <typename T>
T ModuleExport(const char* name) {
    return reinterpret_cast<T>(panel::FindModuleExport(GaugeLink.Module, name));
}

// The sound library lies under the product's bin folder: by its absolute
// path, never one taken from whatever the current folder is at the time.
void SoundLibraryPath(const char* stem, char* out, int size) {
    char base[sizeof Folders.RootFolder];
    scpy(base, sizeof base, Folders.RootFolder);
    if (!base[0]) {
        const unsigned n = win::GetCurrentDirectory(sizeof base, base);
        if (n == 0 || n >= sizeof base) base[0] = '\0';
        AddTrailingBackslash(base, sizeof base);
    }
    std::snprintf(out, size, "%sSkyhollow\\bin\\%s", base, stem);
}

// The lock is taken and freed only over an established link: a module of
// another generation keeps its exports, but they are not called. A missing
// export is logged; the wrong link number stays silent, as at the binding.
void ClearModuleLock() {
    if (!GaugeLink.ClearLock) LogMessage("ClearLock() in Skyhollow.dll was not found");
    else if (GaugeLink.Established) GaugeLink.ClearLock();
}

void SoundSwitch(int value) {
    DeviceShell.SoundOk = value;
    LogF("SoundOk = %d", value);
}

void PreInitialize() {
    LogMessage("FDR_g_c()_pspi");
    if (DeviceShell.SoundOk == 0) LoadGaugeSound();
    BindModule();
    // A new panel starts with no AI aircraft held by the traffic watch.
    std::memset(TrafficWatch.SlotStopped, 0, sizeof TrafficWatch.SlotStopped);
}

// The gauge has no state block to bring the payload stations' count: it is
// read from the panel, so the station readers know the stations are there.
void StationCountFromPanel() {
    double n = 0;
    GetAVar("(A:PAYLOAD STATION COUNT,number)", &n, nullptr, nullptr);
    SimLink.StationCount = !(n > 0) ? 0 : (n > PayloadStationMax ? PayloadStationMax : static_cast<int>(n));
}

void Disconnect() {
    ClearModuleLock();
    if (Monitor.MusicPlaying) {
        SoundClose("music");
        Monitor.MusicPlaying = 0;
    }
    if (GaugeSound.TerminateSounds) GaugeSound.TerminateSounds();
}

} // namespace

extern "C" {

panel::GaugeHeader FdrGaugeHeader = StandardGaugeHeader("FDR", &FdrImage, 100, FdrZones, FDR_g_c);

void FDR_g_c(panel::GaugeHeader*, int serviceId, uintptr_t) {
    switch (serviceId) {
    case panel::PANEL_SERVICE_PRE_INITIALIZE: PreInitialize(); break;
    case panel::PANEL_SERVICE_PRE_UPDATE:
        // The screen gauge reads this back to learn that the monitor runs.
        if (DeviceShell.FdrLinkWord == 0) DeviceShell.FdrLinkWord = FdrLinkValue;
        PollModuleSwitches();
        StationCountFromPanel();
        FDR();
        break;
    case panel::PANEL_SERVICE_PRE_DRAW: TrackedObjectRequest(); break;
    case panel::PANEL_SERVICE_DISCONNECT: Disconnect(); break;
    default: break;
    }
}

}

void TrackedObjectRequest() {
    if (DeviceShell.TrackedObjectId <= 0) return;
    // The query records itself as "SimConnectRequestObjectData-ID".
    SimObjectQuery(DeviceShell.TrackedObjectId, 0);
}

void LoadGaugeSound() {
    LogMessage("LoadOptions-4");
    LoadOptions();
    const bool gauge = Options.DisableOrvosound != 0;
    const char* lib = gauge ? "GaugeSound" : "OrvoSound";
    if (!GaugeSound.Library) {
        SoundLibraryPath(lib, GaugeSound.LoadedPath, sizeof GaugeSound.LoadedPath);
        GaugeSound.Library = sound::LoadSoundLibrary(GaugeSound.LoadedPath);
        if (GaugeSound.Library) {
            BindSoundLibrary();
            LogF("%s.dll initialized", lib);
        } else {
            LogF("%s.dll not loaded", lib);
            SoundSwitch(0);
        }
    }
    if (SoundLibraryBound()) {
        LogF("%s is ready", lib);
        SoundSwitch(1);
        GaugeSound.Ready = 1;
    } else {
        LogF("%s is NOT ready!", lib);
        SoundSwitch(0);
    }
}

void BindModule() {
    if (GaugeLink.Bound) return;
    GaugeLink.Bound = 1;
    GaugeLink.Established = 0;
    // The module is the simulator's to load; the gauge only finds it.
    GaugeLink.Module = panel::FindLoadedModule("Skyhollow.dll");
    if (!GaugeLink.Module) GaugeLink.Module = panel::FindLoadedModule("Admin.dll");
    if (!GaugeLink.Module) {
        LogMessage("Skyhollow.dll was not found");
        return;
    }
    GaugeLink.CheckLink = ModuleExport<CheckLinkProc>("CheckLink");
    GaugeLink.GetSwitches = ModuleExport<GetSwitchesProc>("GetSwitches");
    GaugeLink.CheckLock = ModuleExport<CheckLockProc>("CheckLock");
    GaugeLink.ClearLock = ModuleExport<LockProc>("ClearLock");
    GaugeLink.LockLock = ModuleExport<LockProc>("LockLock");
    if (!GaugeLink.CheckLink) {
        LogMessage("CheckLink() in Skyhollow.dll was not found");
        return;
    }
    GaugeLink.CheckLink(&GaugeLink.LinkNumber);
    if (GaugeLink.LinkNumber == GaugeLinkNumber) {
        GaugeLink.Established = 1;
        LogMessage("Link to Skyhollow.dll established");
    }
}

void PollModuleSwitches() {
    if (!GaugeLink.Established || !GaugeLink.GetSwitches) return;
    int32_t belts = 0, smoking = 0, alert = 0, toggle = 0, release = 0, sayAgain = 0;
    GaugeLink.GetSwitches(&belts, &smoking, &alert, &toggle, &release, &sayAgain);
    // The monitor acts on these and clears them, as it does with the
    // module reply's.
    if (belts) ModuleLink.Belts = belts;
    if (smoking) ModuleLink.NoSmoking = smoking;
    if (alert) ModuleLink.AlertAttendant = alert;
    if (sayAgain) ModuleLink.SayAgain = sayAgain;
    if (toggle) SendKeyEvent(66506, 24477);
}

// The gauge's device owns the module's command channel while it is on.
void DevicePowerLock(int on) {
    if (!on) {
        ClearModuleLock();
        return;
    }
    const bool linked = GaugeLink.Established != 0;
    int32_t held = 0;
    if (!GaugeLink.CheckLock) LogMessage("CheckLock() in Skyhollow.dll was not found");
    else if (linked) GaugeLink.CheckLock(&held);
    if (!GaugeLink.LockLock) LogMessage("LockLock() in Skyhollow.dll was not found");
    else if (linked && !held) GaugeLink.LockLock();
}

void ResetGaugeBinding() {
    std::memset(&GaugeLink, 0, sizeof GaugeLink);
    std::memset(&GaugeSound, 0, sizeof GaugeSound);
    GaugeSound.VoiceViaLibrary = 1;
}
