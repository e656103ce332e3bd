// A module the simhost tests load to try the platform from inside the
// simulator, as the product's gauges and modules will. It prints what it
// sees on stdout, each line starting "PROBE ":
//   at its first frame: starts "C:\Skyhollow\bin\KORIVX.exe", finds it in
//   the snapshot, ends it with code 9 and reads the code back, looks again
//   ("PROBE korivx start 42 listed 1 code 9 listed 0"); starts
//   "C:\Skyhollow\bin\RECORD.exe" and waits for it ("PROBE record 0 3"
//   for the wait's result and the exit code); removes the first AI object
//   titled "Tank" through ACONTAIN.DLL's export 7 ("PROBE zap <id> gone",
//   or "PROBE zap no-module");
//   every frame: reads an exclusive foreground and a non-exclusive
//   background keyboard device on the simulator window, printing each
//   change of a read ("PROBE fg read ok up", "... down", "... lost",
//   "... notacquired") and each change of an acquire's result, which the
//   foreground device tries after a failed read.
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/input/keyboard.h"
#include "platform/panel/gauge.h"
#include "platform/panel/loader.h"
#include "platform/sim/world.h"
#include "platform/win/errors.h"
#include "platform/win/process.h"
#include "platform/win/window.h"

namespace {

constexpr uint8_t kA = 0x1E;

struct Channel {
    const char* name = "";
    input::DirectInputDevice8* device = nullptr;
    std::string lastRead, lastAcquire;
    bool readFailed = false;
};

input::DirectInput8* g_di = nullptr;
Channel g_fg = [] { Channel c; c.name = "fg"; return c; }();
Channel g_bg = [] { Channel c; c.name = "bg"; return c; }();
bool g_started = false;

void Print(const std::string& line) {
    std::printf("PROBE %s\n", line.c_str());
    std::fflush(stdout);
}

const char* ResultName(input::HRESULT r) {
    switch (r) {
    case input::DI_OK: return "ok";
    case input::DI_NOEFFECT: return "noeffect";
    case input::DIERR_INPUTLOST: return "lost";
    case input::DIERR_NOTACQUIRED: return "notacquired";
    case input::DIERR_OTHERAPPHASPRIO: return "refused";
    default: return "other";
    }
}

void Acquire(Channel* c) {
    const std::string r = ResultName(c->device->Acquire());
    if (r != c->lastAcquire) Print(std::string(c->name) + " acquire " + r);
    c->lastAcquire = r;
}

void Open(Channel* c, win::HWND window, uint32_t level) {
    g_di->CreateDevice(input::GUID_SysKeyboard, &c->device, nullptr);
    if (!c->device) return;
    c->device->SetDataFormat(&input::c_dfDIKeyboard);
    c->device->SetCooperativeLevel(window, level);
    Acquire(c);
}

void Poll(Channel* c) {
    if (!c->device) return;
    if (c->readFailed) Acquire(c);
    uint8_t state[256];
    const input::HRESULT r = c->device->GetDeviceState(sizeof state, state);
    c->readFailed = r != input::DI_OK;
    std::string read = ResultName(r);
    if (r == input::DI_OK) read += state[kA] & 0x80 ? " down" : " up";
    if (read != c->lastRead) Print(std::string(c->name) + " read " + read);
    c->lastRead = read;
}

bool Listed(int pid) {
    for (int p : win::FindProcesses("KORIVX.exe"))
        if (p == pid) return true;
    return false;
}

void Processes() {
    int pid = 0;
    const int started = win::ShellOpen("C:\\Skyhollow\\bin\\KORIVX.exe", "C:\\Skyhollow\\bin", &pid);
    const bool before = Listed(pid);
    win::HANDLE h = win::OpenProcess(win::PROCESS_TERMINATE | win::PROCESS_QUERY_INFORMATION, 0, win::DWORD(pid));
    win::DWORD code = 0;
    if (h && win::TerminateProcess(h, 9)) win::GetExitCodeProcess(h, &code);
    if (h) win::CloseHandle(h);
    Print("korivx start " + std::to_string(started) + " listed " + std::to_string(before) + " code " +
          std::to_string(code) + " listed " + std::to_string(Listed(pid)));

    win::PROCESS_INFORMATION pi{};
    if (win::CreateProcess(nullptr, "C:\\Skyhollow\\bin\\RECORD.exe one", nullptr, nullptr, &pi)) {
        const win::DWORD waited = win::WaitForSingleObject(pi.hProcess, 10000);
        win::GetExitCodeProcess(pi.hProcess, &code);
        win::CloseHandle(pi.hProcess);
        Print("record " + std::to_string(waited) + " " + std::to_string(code));
    } else {
        Print("record not started " + std::to_string(win::GetLastError()));
    }
}

void Zap() {
    uint32_t tank = 0;
    for (uint32_t id : sim::AllObjects())
        if (const sim::ObjectInfo* o = sim::FindObject(id); o && o->title == "Tank" && !tank) tank = id;
    void* module = panel::FindLoadedModule("ACONTAIN.DLL");
    auto zap = reinterpret_cast<void (*)(uint32_t, uint32_t)>(panel::FindModuleExportByOrdinal(module, 7));
    if (!zap) {
        Print("zap no-module");
        return;
    }
    zap(tank, 1);
    Print("zap " + std::to_string(tank) + (sim::ObjectExists(tank) ? " still" : " gone"));
}

void GaugeCallback(panel::GaugeHeader*, int serviceId, uintptr_t) {
    if (serviceId != panel::PANEL_SERVICE_PRE_UPDATE) return;
    if (!g_started) {
        g_started = true;
        Processes();
        Zap();
        void* di = nullptr;
        static int instance;
        input::DirectInput8Create(&instance, input::DIRECTINPUT_VERSION, input::IID_IDirectInput8, &di, nullptr);
        g_di = static_cast<input::DirectInput8*>(di);
        if (!g_di) return;
        win::HWND sim = win::FindWindow("FS98MAIN", nullptr);
        Open(&g_fg, sim, input::DISCL_EXCLUSIVE | input::DISCL_FOREGROUND);
        Open(&g_bg, sim, input::DISCL_NONEXCLUSIVE | input::DISCL_BACKGROUND);
    }
    Poll(&g_fg);
    Poll(&g_bg);
}

panel::GaugeHeader g_gauge = [] {
    panel::GaugeHeader g;
    g.name = "PROBE";
    g.callback = GaugeCallback;
    return g;
}();

panel::GaugeHeader* const g_gauges[] = {&g_gauge, nullptr};

} // namespace

extern "C" {

__attribute__((visibility("default"))) panel::ImportEntry ImportTable[] = {
    {panel::IMPORT_PANELS, nullptr},
    {0, nullptr},
};

__attribute__((visibility("default"))) panel::Linkage Linkage = {
    0, nullptr, nullptr, 0, 0, panel::MODULE_VERSION, g_gauges,
};

__attribute__((visibility("default"))) void DLLStop() {
    for (Channel* c : {&g_fg, &g_bg})
        if (c->device) c->device->Release();
    if (g_di) g_di->Release();
}

} // extern "C"
