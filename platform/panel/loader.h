#pragma once
// Loads gauge and add-on modules as the simulator does and drives their
// gauges. The module list is the root's `dll.xml`:
//
//   <SimBase.Document Type="Launch" version="1,0">
//     <Launch.Addon>
//       <Name>Skyhollow</Name>
//       <Disabled>False</Disabled>
//       <Path>Skyhollow\Skyhollow.dll</Path>
//     </Launch.Addon>
//   </SimBase.Document>
//
// A Path is a Windows path (relative ones are taken from the root) mapped
// by platform/win. Our modules are shared objects: for "X.dll" (or ".gau")
// the loader takes "X.so" or "libX.so" beside it when the named file itself
// is not loadable, and then in the folders of SKH_MODULE_PATH (split by ':').
//
// For each module, in list order: the module is opened, the panel services
// go into its `ImportTable` entry 0x0F and into `Panels`, its `Linkage`
// init routine runs, `DLLStart` is called, and each gauge of its `Linkage`
// is installed (query, install, pre-initialize, initialize).
// Unloading runs the other way round, last module first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/panel/gauge.h"

namespace panel {

struct AddonEntry {
    std::string name;
    std::string path;       // as written
    bool disabled = false;
};

// Reads "<root>\dll.xml" (root in Windows form, or a host folder starting
// with "/"). Returns the number of entries, -1 when the file is missing.
int ReadAddonList(const char* root, std::vector<AddonEntry>* out);
// Reads a module list at any path (Windows, or host starting with "/").
int ReadAddonFile(const char* listPath, std::vector<AddonEntry>* out);
// Parses the text of a module list.
int ParseAddonList(const std::string& xml, std::vector<AddonEntry>* out);

struct LoadedModule {
    std::string name;        // the list's Name
    std::string fileName;    // file name of the list's Path ("Skyhollow.dll")
    std::string hostPath;    // what was opened
    void* handle = nullptr;
    Linkage* linkage = nullptr;
    ImportEntry* imports = nullptr;
    void (*dllStart)() = nullptr;
    void (*dllStop)() = nullptr;
    std::vector<GaugeHeader*> gauges;
};

// Loads every enabled entry of the root's list. Returns the number of
// modules loaded, -1 when there is no list.
int LoadAddons(const char* root);
// The same from a list at any path; its relative entries are still taken
// from `root`.
int LoadAddonsFrom(const char* listPath, const char* root);
// Loads one module from a Windows path (or a host path starting with "/").
// Returns 1 when it was opened, 0 when no loadable file was found.
int LoadModule(const char* path, const char* name);

// One simulator frame: pre-update (and the update routine), then pre-draw
// (and the draw routine) on every gauge, in load order.
void PanelFrame();
// Sends one service id to every gauge.
void PanelNotify(int serviceId);

// A mouse event on a gauge at gauge pixel (x, y): the first child zone that
// holds the point and answers to one of `mouseFlags` gets it (its routine,
// then its key event). Returns the routine's result, 0 for a zone without
// a routine, -1 when no zone took it.
int PanelMouse(const char* gaugeName, int x, int y, uint32_t mouseFlags);

// Disconnects and kills every gauge, calls DLLStop and the Linkage deinit
// routine, and closes the modules, last loaded first.
void UnloadAddons();

const std::vector<LoadedModule>& LoadedModules();
GaugeHeader* FindGauge(const char* name);

// The module-handle lookup of the process: a loaded module by file name
// ("Skyhollow.dll", "VEXUB.GAU"; case-insensitive; the extension may differ
// from the file's). Never loads anything; null when not loaded.
void* FindLoadedModule(const char* fileName);
// The resources of a loaded module by its handle (what a gauge's install is
// given): the resource module named for its file, "Vexub.gau" -> the
// folder "vexub" under the resource root (platform/win ResourceModule).
// Null for a handle no loaded module has.
void* ModuleResources(void* module);
// Adds a line to LoaderLog (what the element install could not find).
void LoaderNote(const std::string& line);
// An export of a loaded module by name; null when missing.
void* FindModuleExport(void* module, const char* name);

// Exports by ordinal. A shared object has no numbered exports, so our
// modules publish theirs in one exported table named "ExportOrdinals",
// ended by an entry of ordinal 0:
//
//   extern "C" __attribute__((visibility("default")))
//   const panel::OrdinalExport ExportOrdinals[] = {
//       {7, reinterpret_cast<void*>(&RemoveObject)},
//       {0, nullptr},
//   };
//
// (extern "C" on the definition itself: a const table in an extern "C"
// block would stay inside its file). Ordinals run from 1 to 65535 and each
// appears once.
struct OrdinalExport {
    uint32_t ordinal;
    void* address;
};
constexpr const char* kOrdinalTableName = "ExportOrdinals";
// The export of a loaded module by ordinal; null when the module is not
// loaded, has no table, or the table lacks the ordinal.
void* FindModuleExportByOrdinal(void* module, uint32_t ordinal);

// A module's images are looked up in the resource folder named after its
// file (Qorm.so -> <resources>/Qorm). A module whose file name another
// generation of the product shares names its own folder by exporting
//   extern "C" const char ResourceFolderName[] = "legacy/qorm";
// (a relative path under the resource root, no "..").
constexpr const char* kResourceFolderSymbol = "ResourceFolderName";

// What the loader did, one line per step ("loaded Skyhollow from ...").
const std::vector<std::string>& LoaderLog();

} // namespace panel
