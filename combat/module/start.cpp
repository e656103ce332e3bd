/*
 * Starts and stops the module inside the simulator and keeps its link served from a hook on the
 * simulator's window. KorivAttach finds the folder, opens the log and installs ModuleWindowProc.
 * DLLStart connects to SimConnect, loads the sound library and makes the first dispatch; after
 * that the hook pumps messages as window traffic passes through. DLLStop closes the connection,
 * the sounds and the log.
 */
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "combat/module/koriv.h"
#include "engine/groundops/channels.h"
#include "engine/state/sounds.h"
#include "module/modulestate.h"
#include "platform/sound/sound.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

extern "C" {
// Nothing here assigns Panels; it is filled in from outside, and DLLStart copies it on. The C
// linkage keeps these names unmangled, so they can be found by name.
panel::PanelServices* Panels = nullptr;
panel::ImportEntry ImportTable[2] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};
namespace {
void KorivLinkageNoop() {}
}
panel::Linkage Linkage = {1, KorivLinkageNoop, KorivLinkageNoop, 0, 0, panel::MODULE_VERSION, nullptr};
}

KorivModuleState Koriv;

namespace {

constexpr int ModuleTextLimit = 256;

void SetSoundReady(bool ready) {
    Module.soundUsable = ready ? 1 : 0;
    GaugeSound.VoiceViaLibrary = Module.soundUsable;
}

} // namespace

void ResetKorivModule() {
    // Closed before the memset, which would wipe the log's own record of its open file. The text
    // limit has to be set again afterwards for the same reason.
    CloseCombatLog(&Koriv.log);
    std::memset(&Koriv, 0, sizeof Koriv);
    ResetCombatLog(&Koriv.log, ModuleTextLimit);
    Koriv.lastCommand = -1;
    ResetModuleState();
    std::memset(&GaugeSound, 0, sizeof GaugeSound);
}

int LogMessage(const char* text) { return WriteCombatLog(&Koriv.log, text) == 0 ? 0 : -1; }

int LogF(const char* fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return LogMessage(buf);
}

int CreateLogFile() {
    char name[64];
    CombatLogName("KORIV.DLL", name, sizeof name);
    const std::string folder = std::string(Koriv.simFolder) + "KORIV\\Logs";
    win::CreateDirectories(folder.c_str());
    if (CreateCombatLog(&Koriv.log, (folder + "\\" + name).c_str()) != 0) return -1;
    char cwd[260];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    if (n == 0 || n >= sizeof cwd) cwd[0] = '\0';
    LogF("Running from: %s", cwd);
    return 0;
}

int KorivAttach() {
    // A limit of 0 means the log is still in its zeroed state; one already set up is left alone.
    if (Koriv.log.maxText == 0) ResetCombatLog(&Koriv.log, ModuleTextLimit);
    Koriv.lastCommand = -1;
    Module.lastCommand = -1;
    // At most 256 characters and the closing backslash.
    char cwd[258];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    // GetCurrentDirectory gives 0 on failure and the needed size when the buffer is too small, and
    // both leave simFolder as it was. 256 characters, a backslash and the terminator make 258
    // bytes.
    if (n > 0 && n <= 256) {
        std::memcpy(Koriv.simFolder, cwd, n);
        size_t len = n;
        if (cwd[n - 1] != '\\') Koriv.simFolder[len++] = '\\';
        Koriv.simFolder[len] = '\0';
    }
    // Needs simFolder, under which the log folder is created. A failure here does not stop the
    // attach.
    CreateLogFile();
    Koriv.simWindow = win::FindWindow("FS98MAIN", nullptr);
    if (Koriv.simWindow) {
        // The call returns the procedure it replaces, and ModuleWindowProc must pass the messages
        // on to it.
        const win::LONG_PTR old = win::SetWindowLongPtr(Koriv.simWindow, win::GWLP_WNDPROC,
                                                        reinterpret_cast<win::LONG_PTR>(&ModuleWindowProc));
        Koriv.previousProc = reinterpret_cast<win::WNDPROC>(old);
    }
    return 1;
}

extern "C" void DLLStart() {
    ImportTable[0].pointer = Panels;
    Koriv.panels = static_cast<panel::PanelServices*>(ImportTable[0].pointer);
    // A start without a stop between keeps one connection, the new one.
    if (Koriv.simConnect) sim::Close(Koriv.simConnect);
    Koriv.simConnect = nullptr;
    Koriv.linkUp = 0;
    if (sim::Open(&Koriv.simConnect, "KORIV") == sim::kOk) {
        LogMessage("SimConnect Connected");
    } else {
        Koriv.simConnect = nullptr;
        LogMessage("ERROR: SimConnect failed to connect");
    }
    // A library loaded by an earlier start is kept, but whether it is bound is tested on each
    // start.
    if (!GaugeSound.Library) {
        GaugeSound.Library = sound::LoadSoundLibrary("KORIV\\bin\\GaugeSound");
        if (!GaugeSound.Library) {
            LogMessage("GaugeSound.dll not loaded");
            SetSoundReady(false);
        } else {
            BindSoundLibrary();
            LogMessage("GaugeSound.dll initialized");
        }
    }
    if (SoundLibraryBound()) {
        LogMessage("GaugeSound is ready");
        SetSoundReady(true);
    } else {
        LogMessage("GaugeSound is NOT ready!");
        SetSoundReady(false);
    }
    // The hook pumps only once linkUp is set, and that happens in OnRecvOpen, so the first
    // dispatch has to be made here.
    const int r = sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
    LogF("Initial CallDispatch Return = %d", r);
}

extern "C" void DLLStop() {
    sim::Close(Koriv.simConnect);
    // Close frees the handle: the hook must not pump it any more.
    Koriv.simConnect = nullptr;
    Koriv.linkUp = 0;
    LogMessage("SimConnect disconnected");
    if (GaugeSound.TerminateSounds) GaugeSound.TerminateSounds();
    CloseCombatLog(&Koriv.log);   // the module may be unloaded next
}

win::LRESULT ModuleWindowProc(win::HWND window, win::UINT message, win::WPARAM wParam, win::LPARAM lParam) {
    if (Koriv.voiceActive && SoundPlaying("voice") != 1) {
        SoundClose("voice");
        Koriv.voiceActive = 0;
    }
    if (Koriv.linkUp) {
        // Dispatches on every 128th window message: the counter runs from 1 to 127 and is reset
        // when it reaches 128.
        if (++Koriv.messageCounter > 127) {
            Koriv.messageCounter = 0;
            const int r = sim::CallDispatch(Koriv.simConnect, CombatModuleDispatch, nullptr);
            if (!Koriv.firstDispatchLogged) {
                Koriv.firstDispatchLogged = 1;
                LogF("CallDispatch initial return is %d", r);
            }
        }
    }
    if (!Koriv.previousProc) return 0;
    return win::CallWindowProc(Koriv.previousProc, window, message, wParam, lParam);
}
