#include "gauges/frame/frame.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/missions/programs.h"
#include "engine/state/folders.h"
#include "engine/state/missions.h"
#include "engine/state/simlink.h"
#include "engine/state/sounds.h"
#include "platform/sim/simconnect.h"
#include "platform/win/paths.h"

extern "C" {

panel::ImportEntry ImportTable[2] = {{panel::IMPORT_PANELS, nullptr}, {0, nullptr}};

}

panel::PanelServices* GaugePanels() { return static_cast<panel::PanelServices*>(ImportTable[0].pointer); }

namespace {

panel::ElementHeader* FirstElement() {
    if (!Linkage.gauges || !Linkage.gauges[0]) return nullptr;
    return Linkage.gauges[0]->elements;
}

template <typename Call>
void OnFirstList(Call call) {
    panel::PanelServices* p = GaugePanels();
    panel::ElementHeader* e = FirstElement();
    if (p && e) call(*p, e);
}

// The simulator loads its modules from its own folder: that is the root
// until the simulator detection says otherwise.
void RootFromCurrentFolder() {
    if (!Folders.DataFolder[0]) ResetFolderState();
    if (Folders.RootFolder[0]) return;
    char cwd[2048];
    const unsigned n = win::GetCurrentDirectory(sizeof cwd, cwd);
    if (n == 0 || n >= sizeof cwd) return;
    scpy(Folders.RootFolder, sizeof Folders.RootFolder, cwd);
    AddTrailingBackslash(Folders.RootFolder, sizeof Folders.RootFolder);
}

} // namespace

extern "C" {

void GaugeQuery() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_query(e); });
}
void GaugeInstall(void* resource) {
    OnFirstList([resource](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_install(e, resource); });
}
void GaugeInitialize() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_initialize(e); });
}
void GaugeUpdate() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_update(e); });
}
void GaugeGenerate(int phase) {
    OnFirstList([phase](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_generate(e, phase); });
}
void GaugeDraw() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_plot(e); });
}
void GaugeKill() {
    OnFirstList([](panel::PanelServices& p, panel::ElementHeader* e) { p.element_list_kill(e); });
}

void GaugeModuleInit() {
    scpy(Log.Tag, sizeof Log.Tag, GaugeLogTag);
    scpy(Log.Prefix, sizeof Log.Prefix, GaugeLogPrefix);
    RootFromCurrentFolder();
    CreateLog();
    // The log takes lines only once the configuration is read; the gauge's
    // pre-initialize lines (the binding, the connection) come before its
    // first update, so the configuration is read here as well.
    LoadCfg();
    // A gauge's crew voices always go to the sound library.
    GaugeSound.VoiceViaLibrary = 1;
}

void GaugeModuleDeinit() {
    // Only a combat program this module started is ended; KillProcess
    // leaves one started by another deliverable alone.
    if (CombatProgram.StartedByUs) {
        KillProcess("KORIVX.exe");
        CombatProgram.StartedByUs = 0;
        LogMessage("MISSION: KORIVX Process Terminated");
    }
    if (SimLink.SimConnectOpen && SimLink.Handle) {
        sim::Close(SimLink.Handle);
        SimLink.Handle = nullptr;
        SimLink.SimConnectOpen = 0;
    }
    LogMessage("Shutdown Complete");
}

}

panel::GaugeHeader StandardGaugeHeader(const char* name, panel::ElementHeader* elements, int widthMm,
                                       panel::ClickZone* zones, panel::GaugeCallback callback) {
    panel::GaugeHeader g;
    g.name = name;
    g.elements = elements;
    g.query = GaugeQuery;
    g.install = GaugeInstall;
    g.initialize = GaugeInitialize;
    g.update = GaugeUpdate;
    g.generate = GaugeGenerate;
    g.draw = GaugeDraw;
    g.kill = GaugeKill;
    g.defaultWidthMm = widthMm;
    g.mouseRects = zones;
    g.callback = callback;
    return g;
}
