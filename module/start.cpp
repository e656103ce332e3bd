/*
 * Hooks the simulator's main window, reads the configuration, opens the link and the sound
 * library, and from then on lives off the messages that window receives. ModuleAttachWindow must
 * come first, then ModuleAttachConfig, then DLLStart. Once hooked, SimWindowProc counts messages
 * towards the next dispatch of the link, while SimWindowMessage turns hot keys into switch flags.
 * The flags stay in Module until GetSwitches hands them out. The lock in Module can hold that
 * hand-over back, and DLLStop takes the link away from the window procedure again.
 */
#include "module/start.h"

#include <cstdint>
#include <cstring>

#include "engine/admin/shell.h"
#include "engine/admin/startup.h"
#include "engine/core/log.h"
#include "engine/core/options.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "engine/groundops/channels.h"
#include "engine/groundops/sounds.h"
#include "module/exports.h"
#include "module/linkserver.h"
#include "module/modulestate.h"
#include "module/neighbours.h"
#include "platform/panel/loader.h"
#include "platform/sim/simconnect.h"
#include "platform/sound/sound.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

extern "C" {
// DLLStart only reads this pointer, so it has to be filled in before DLLStart runs.
panel::PanelServices* Panels = nullptr;
panel::ImportEntry ImportTable[2] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};
panel::Linkage Linkage = {1, LinkageNoop, LinkageNoop, 0, 0, panel::MODULE_VERSION, nullptr};
}

namespace {

// The gauge files whose GetData the module asks, in this order.
const char* const GaugeFinderList[] = {"QORM.GAU",  "VEXU.GAU",  "VEXU2.GAU",  "VEXUB.GAU",  "VEXU2B.GAU",
                                       "QORM9.GAU", "VEXU9.GAU", "VEXU92.GAU", "VEXU9B.GAU", "VEXU92B.GAU"};

// The quiet start-up leaves the root unsettled when it cannot run; the
// simulator loads its modules from its own folder, so that is the root.
void RootFromCurrentFolder() {
    // A root that InitializeInterface has already settled is kept.
    if (Folders.RootFolder[0]) return;
    char cwd[2048];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    // GetCurrentDirectory returns 0 on failure and the size it needs when the buffer is too small.
    // In both cases cwd holds no usable path, and the root stays empty.
    if (n == 0 || n >= sizeof cwd) return;
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, cwd);
    AddTrailingBackslash(Folders.RootFolder, sizeof Folders.RootFolder);
}

} // namespace

// Needs a non-null Module.getData; both callers test it first. The gauge writes straight into
// Module.snapshot, so the previous values are overwritten in place.
void RefreshSnapshot() {
    GetDataSnapshot& s = Module.snapshot;
    Module.getData(&s.keyboardCaptured, &s.stage, &s.deviceOn, &s.flightNumber, &s.flightSequence, s.airline,
                   s.aircraftType, s.currentAirport, s.destination);
    // A gauge of another build may not terminate; keep the last byte of each
    // a terminator.
    s.airline[sizeof s.airline - 1] = '\0';
    s.aircraftType[sizeof s.aircraftType - 1] = '\0';
    s.currentAirport[sizeof s.currentAirport - 1] = '\0';
    s.destination[sizeof s.destination - 1] = '\0';
}

// Looks the gauge up afresh on each call, so one that was loaded or unloaded since the last key is
// noticed. The capture flag is cleared first: with no gauge, or none that exports GetData, keys go
// on to the simulator. The other snapshot fields then keep their last values.
void CallGetData() {
    Module.snapshot.keyboardCaptured = 0;
    Module.gaugeModule = FindGaugeModule();
    Module.getData = nullptr;
    if (!Module.gaugeModule) return;
    Module.getData = reinterpret_cast<GetDataProc>(panel::FindModuleExport(Module.gaugeModule, "GetData"));
    if (Module.getData) RefreshSnapshot();
}

namespace {

// Options must be loaded before this runs, because DisableOrvosound picks the library. A library
// handle that is already there is kept, and only its readiness is worked out again.
void LoadSoundLibrary() {
    const bool gauge = Options.DisableOrvosound != 0;
    const char* lib = gauge ? "GaugeSound" : "OrvoSound";
    if (!GaugeSound.Library) {
        GaugeSound.Library = sound::LoadSoundLibrary(gauge ? "Skyhollow\\bin\\GaugeSound" : "Skyhollow\\bin\\OrvoSound");
        if (!GaugeSound.Library) {
            LogF("%s.dll not loaded", lib);
            Module.soundUsable = 0;
        } else {
            BindSoundLibrary();
            LogF("%s.dll initialized", lib);
        }
    }
    const bool ready = SoundLibraryBound();
    LogF(ready ? "%s is ready" : "%s is NOT ready!", lib);
    Module.soundUsable = ready ? 1 : 0;
    // LoadAdminSoundLibrary reads this later: with 0 here it does not try to load a library of its
    // own.
    GaugeSound.VoiceViaLibrary = Module.soundUsable;
}

// Without a hooked window there is no procedure to pass to, and the message counts as handled with
// 0.
win::LRESULT PassOn(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (!Module.previousProc) return 0;
    return win::CallWindowProc(Module.previousProc, window, message, wParam, lParam);
}

} // namespace

void LinkageNoop() {}

int ModuleAttachWindow(void* instance) {
    Module.instance = instance;
    Module.lastCommand = -1;
    // When the window is not found nothing is hooked and previousProc stays as it was, yet the
    // load still reports success.
    Module.simWindow = win::FindWindow("FS98MAIN", nullptr);
    if (Module.simWindow) {
        const win::LONG_PTR old = win::SetWindowLongPtr(Module.simWindow, win::GWLP_WNDPROC,
                                                        reinterpret_cast<win::LONG_PTR>(&SimWindowProc));
        Module.previousProc = reinterpret_cast<win::WNDPROC>(old);
    }
    // Tells DLLStart that the configuration half is still to be done.
    Module.configPending = 1;
    return 1;
}

void ModuleAttachConfig() {
    // Cleared first, so that DLLStart does not run the configuration a second time after
    // ModuleAttach.
    Module.configPending = 0;
    // The module and the Administrator share one log of their own.
    scpy(Log.Tag, sizeof Log.Tag, "Skyhollow.DLL:: ");
    scpy(Log.Prefix, sizeof Log.Prefix, "SKYHOLLOW_");
    InitializeInterface(1);
    // Must stand between these two calls: the quiet start-up may leave the root empty, and the
    // configuration is read after it has been filled.
    RootFromCurrentFolder();
    LoadCfg();
    WriteNoBrief();
}

int ModuleAttach(void* instance) {
    ModuleAttachWindow(instance);
    ModuleAttachConfig();
    return 1;
}

extern "C" void DLLStart() {
    if (Module.configPending) ModuleAttachConfig();
    ImportTable[0].pointer = Panels;
    Module.panels = static_cast<panel::PanelServices*>(ImportTable[0].pointer);
    if (sim::Open(&Module.simConnect, "Skyhollow") == sim::kOk) {
        LogMessage("SimConnect Connected");
    } else {
        // Null marks the link as absent; the options and the sound library are still loaded.
        Module.simConnect = nullptr;
        LogMessage("ERROR: SimConnect failed to connect");
    }
    // Has to precede LoadSoundLibrary, which chooses its file by an option.
    LoadOptions();
    LoadSoundLibrary();
    const int r = sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
    LogF("Initial CallDispatch Return = %d", r);
}

extern "C" void DLLStop() {
    sim::Close(Module.simConnect);
    // Close frees the handle: the window hook must not pump it any more.
    Module.simConnect = nullptr;
    // Both pump counters test this flag, so zero keeps later window messages from counting or
    // dispatching.
    Module.receiverReady = 0;
    LogMessage("SimConnect disconnected");
    CloseAdminSimLink();
    // The pointer is null when no library supplied the routine.
    if (GaugeSound.TerminateSounds) GaugeSound.TerminateSounds();
}

namespace {

// Every message but the plain timer tick: paint, hot keys, the keys the
// gauge may capture, the voice that ended, the link's turn to be pumped.
[[gnu::noinline]] win::LRESULT SimWindowMessage(win::HWND window, win::UINT message, win::WPARAM wParam,
                                                win::LPARAM lParam) {
    if (message == win::WM_PAINT) {
        win::RECT r;
        win::GetClientRect(Module.simWindow, &r);
        // Returning 0 without validating would leave the area marked as dirty, and Windows would
        // send WM_PAINT again and again.
        win::ValidateRect(Module.simWindow, &r);
        return 0;
    }
    if (message == win::WM_CHAR) {
        // Hot-key codes compare as signed bytes with the character's low byte.
        const int8_t ch = static_cast<int8_t>(wParam & 0xFF);
        // Both sides are narrowed, so a key stored as 233 matches the character 0xE9: each becomes
        // -23. The first match wins when two options share a key. Hot keys are tested before the
        // gauge is asked, so they work even while it captures the keyboard.
        if (ch == static_cast<int8_t>(Options.KeyBelts)) {
            Module.switches.belts = 1;
            return 0;
        }
        if (ch == static_cast<int8_t>(Options.KeySmoking)) {
            Module.switches.smoking = 1;
            return 0;
        }
        if (ch == static_cast<int8_t>(Options.KeyVexu)) {
            Module.switches.deviceToggle = 1;
            return 0;
        }
        // 27 is the Escape character.
        if (ch == 27) {
            Module.switches.sayAgain = 1;
            return 0;
        }
    }
    // Only the WM_CHAR of a hot key is swallowed above; its key-down and key-up messages still
    // arrive here.
    if (message == win::WM_CHAR || message == win::WM_KEYDOWN || message == win::WM_KEYUP) {
        CallGetData();
        if (Module.snapshot.keyboardCaptured != 0) return 0;
        return PassOn(window, message, wParam, lParam);
    }
    // Any answer other than 1 counts as finished. Clearing voiceStarted closes the channel just
    // once and lets timer ticks take the short path again.
    if (Module.voiceStarted && SoundPlaying("voice") != 1) {
        SoundClose("voice");
        Module.voiceStarted = 0;
    }
    if (Module.receiverReady == 1) {
        // The counter is shared with SimWindowProc. At 127 the increment gives 128, which
        // dispatches and starts over from 0, so one message in 128 pumps the link.
        if (++Module.pumpCounter > 127) {
            Module.pumpCounter = 0;
            const int r = sim::CallDispatch(Module.simConnect, DispatchProc, nullptr);
            if (!Module.firstPumpLogged) {
                Module.firstPumpLogged = 1;
                LogF("CallDispatch initial return is %d", r);
            }
        }
    }
    return PassOn(window, message, wParam, lParam);
}

} // namespace

// The simulator sends its main window over a hundred timer messages a
// frame: most only count towards the link's next pump and go on to the
// window's procedure before ours. That procedure is a plain function here,
// so the tick calls it straight, as CallWindowProc would.
win::LRESULT SimWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    Module.ownerWindow = window;
    // While a voice is playing, ticks take the long way round, because that is where its end is
    // noticed.
    if (message == win::WM_TIMER && !Module.voiceStarted) [[likely]] {
        if (Module.receiverReady == 1) {
            // Handed over without counting: the increment in SimWindowMessage is the one that
            // reaches 128 and pumps.
            if (Module.pumpCounter >= 127) [[unlikely]]
                return SimWindowMessage(window, message, wParam, lParam);
            ++Module.pumpCounter;
        }
        const win::WNDPROC next = Module.previousProc;
        return next ? next(window, message, wParam, lParam) : 0;
    }
    return SimWindowMessage(window, message, wParam, lParam);
}

// With several gauges loaded, the order of the list decides: QORM.GAU is taken before VEXU.GAU.
void* FindGaugeModule() {
    for (const char* name : GaugeFinderList)
        if (void* m = panel::FindLoadedModule(name)) return m;
    return nullptr;
}

// Uses the GetData that the last CallGetData bound and does not search for a gauge itself, so
// nothing is shown while none is bound.
void NoticeVexuReset() {
    if (!Module.getData) return;
    RefreshSnapshot();
    if (Module.snapshot.deviceOn && Profile.NoWarning == 0) {
        win::HWND owner = AdminShell.MainWindow ? AdminShell.MainWindow : Module.adminWindow;
        win::MessageBox(owner, "You must reset the Vexu (RST key) for it to pick up any changes", "Notice", win::MB_OK);
    }
}

extern "C" void CheckLink(int32_t* out) {
    if (out) *out = ModuleLinkNumber;
}

// While the device program holds the lock, nothing is written and nothing is cleared, so the
// requests wait for a later call and the caller's variables keep their values. Null pointers are
// skipped, but the request behind one is still cleared.
extern "C" void GetSwitches(int32_t* belts, int32_t* smoking, int32_t* alertAttendant, int32_t* deviceToggle,
                            int32_t* releaseApproved, int32_t* sayAgain) {
    if (Module.lock.flag == 1 && Module.lock.owner == LockOwnerProgram) return;
    SwitchFlags& s = Module.switches;
    if (belts) *belts = s.belts;
    if (smoking) *smoking = s.smoking;
    if (alertAttendant) *alertAttendant = s.alertAttendant;
    if (deviceToggle) *deviceToggle = s.deviceToggle;
    if (releaseApproved) *releaseApproved = s.releaseApproved;
    if (sayAgain) *sayAgain = s.sayAgain;
    s.belts = s.smoking = s.alertAttendant = s.deviceToggle = s.sayAgain = 0;
}

extern "C" int32_t CheckLock(int32_t* out) {
    if (out) *out = Module.lock.flag;
    return Module.lock.flag;
}

extern "C" void LockLock() {
    Module.lock.flag = 1;
    Module.lock.owner = LockOwnerGauge;
}

// Releases only the gauge's own lock; one held by the device program stays.
extern "C" void ClearLock() {
    if (Module.lock.owner != LockOwnerGauge) return;
    Module.lock.flag = 0;
    Module.lock.owner = LockOwnerNone;
}

// The Administrator's start-up inside the simulator: the sound library by
// its full path under the product's bin folder, never from the search path.
void LoadAdminSoundLibrary() {
    if (Sim.Msfs) return;
    if (GaugeSound.VoiceViaLibrary == 1 && !GaugeSound.Library) {
        char path[2400];
        scpy(path, sizeof path, Folders.RootFolder);
        // No separator is added, so RootFolder must end in a backslash: "C:\Sim\" gives
        // "C:\Sim\Skyhollow\bin\OrvoSound32".
        BoundedCat(path, sizeof path, "Skyhollow\\bin\\OrvoSound32");
        GaugeSound.Library = sound::LoadSoundLibrary(path);
        if (GaugeSound.Library) {
            BindSoundLibrary();
            LogMessage("OrvoSound.dll initialized");
        } else {
            LogMessage("OrvoSound.dll not loaded");
        }
    }
    const bool ready = SoundLibraryBound();
    LogMessage(ready ? "OrvoSound is ready" : "GaugeSound is NOT ready!");
    Module.soundUsable = ready ? 1 : 0;
}
