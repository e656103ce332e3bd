/*
 * Turns a module list into running gauges and keeps them running until unload. The list's text is
 * parsed into entries, each enabled path is mapped to possible host files, and the first one that
 * opens becomes a record in g_modules. The module then gets the panel services, runs its start
 * routines and has its gauges installed. Frames, notices, mouse events and lookups by name or
 * handle all walk g_modules, so they reach nothing before a load or after UnloadAddons. Module
 * code runs under a ClientScope, which names the module as the current panel client for that time.
 */
#include "platform/panel/loader.h"

#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/panel/services.h"
#include "platform/win/gdi.h"
#include "platform/win/paths.h"

namespace panel {
namespace {

// In load order, which PanelFrame and the lookups follow and UnloadAddons reverses. The gauge
// pointers inside point into the modules' own memory, so a record must not outlive its dlclose.
std::vector<LoadedModule> g_modules;
std::vector<std::string> g_log;

// Works byte by byte, so the result is as long as the input. Element and ParseAddonList rely on
// that: they search the lowered copy and cut the original at the same positions. The cast is
// needed because tolower is undefined for negative char values.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

void Log(const std::string& line) { g_log.push_back(line); }

// Folders are refused, so a directory that happens to be called "X.dll" is not offered to dlopen.
bool IsFile(const std::string& host) {
    struct stat st;
    return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A file of `folder` whose name equals `name` without regard to case.
std::string FindInFolder(const std::string& folder, const std::string& name) {
    // An empty folder stands for the current directory, and the hit then carries no folder part. A
    // folder that cannot be opened gives "" just as a missing file does.
    DIR* d = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!d) return "";
    std::string hit;
    std::string want = Lower(name);
    while (struct dirent* e = ::readdir(d)) {
        if (Lower(e->d_name) == want) {
            // The entry name belongs to the directory stream, so it is copied before closedir.
            hit = (folder.empty() ? std::string() : folder + "/") + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return hit;
}

// Decodes in a single pass and does not look again at what it wrote: "&amp;lt;" becomes "&lt;",
// not "<". An '&' that starts none of the five entities is kept as written.
std::string Decode(const std::string& s) {
    static const struct { const char* ent; char ch; } kEnt[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < s.size();) {
        bool done = false;
        if (s[i] == '&')
            for (const auto& e : kEnt) {
                size_t n = std::strlen(e.ent);
                if (s.compare(i, n, e.ent) == 0) {
                    out += e.ch;
                    i += n;
                    done = true;
                    break;
                }
            }
        if (!done) out += s[i++];
    }
    return out;
}

// The text of the first <tag>...</tag> in `block` (tag names are compared
// without regard to case); false when absent.
bool Element(const std::string& block, const char* tag, std::string* out) {
    std::string low = Lower(block);
    // Built by appending: GCC 12 warns falsely on "literal" + string here.
    const std::string name = Lower(tag);
    std::string open(1, '<');
    open.append(name).append(1, '>');
    std::string close("</");
    close.append(name).append(1, '>');
    // The opening tag must match in full, so a tag with attributes counts as absent. On false *out
    // is untouched; an empty element returns true with an empty text.
    size_t b = low.find(open);
    if (b == std::string::npos) return false;
    b += open.size();
    size_t e = low.find(close, b);
    if (e == std::string::npos) return false;
    *out = Decode(Trim(block.substr(b, e - b)));
    return true;
}

// True for a drive letter ("C:\x") or a leading double backslash. Other paths, including ones with
// a single leading slash, are joined to the root by LoadAddonsFrom.
bool IsAbsoluteWin(const std::string& p) {
    return (p.size() >= 2 && p[1] == ':') || (p.size() >= 2 && p[0] == '\\' && p[1] == '\\');
}

// A host folder is turned into Windows form first, so that JoinWin can add a Windows relative path
// and the whole is mapped back in one go by HostPath.
std::string RootWin(const char* root) {
    std::string r = root ? root : "";
    if (!r.empty() && r[0] == '/') r = win::WinPath(r);
    return r;
}

std::string JoinWin(const std::string& root, const std::string& rel) {
    if (root.empty()) return rel;
    if (root.back() == '\\' || root.back() == '/') return root + rel;
    return root + "\\" + rel;
}

std::string FileNameOf(const std::string& path) {
    size_t s = path.find_last_of("\\/");
    return s == std::string::npos ? path : path.substr(s + 1);
}

std::string StemOf(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The host files that may stand for a module path, in the order tried.
std::vector<std::string> Candidates(const std::string& host) {
    std::vector<std::string> out;
    if (IsFile(host)) out.push_back(host);
    size_t slash = host.rfind('/');
    std::string folder = slash == std::string::npos ? "" : host.substr(0, slash);
    std::string stem = StemOf(FileNameOf(host));
    std::vector<std::string> folders = {folder};
    // Built modules live in the build tree; SKH_MODULE_PATH (folders split
    // by ':') is searched after the list's own folder.
    if (const char* extra = std::getenv("SKH_MODULE_PATH")) {
        std::string all = extra;
        for (size_t b = 0; b <= all.size();) {
            size_t e = all.find(':', b);
            if (e == std::string::npos) e = all.size();
            // Empty parts, as in "a::b" or a trailing ':', are dropped; otherwise they would be
            // searched as the current directory.
            if (e > b) folders.push_back(all.substr(b, e - b));
            b = e + 1;
        }
    }
    for (const std::string& f : folders)
        for (const std::string& n : {stem + ".so", "lib" + stem + ".so"}) {
            std::string hit = FindInFolder(f, n);
            // When the list already names the ".so", the host file is in the list from the first
            // step and is not tried twice.
            if (!hit.empty() && hit != host) out.push_back(hit);
        }
    return out;
}

// Runs a module's code with its name on the records it causes.
struct ClientScope {
    std::string saved;
    // The former client is copied before the new one is set, so nested scopes restore the right
    // name when they end.
    explicit ClientScope(const std::string& name) : saved(PanelClient()) { SetPanelClient(name.c_str()); }
    ~ClientScope() { SetPanelClient(saved.c_str()); }
};

void Notify(GaugeHeader* g, int serviceId) {
    if (g->callback) g->callback(g, serviceId, 0);
}

// A gauge's own routine replaces the default walk over its elements, so a gauge that wants both
// has to call the services table itself. The handle passed to install is the one ModuleResources
// accepts.
void InstallGauge(LoadedModule& m, GaugeHeader* g) {
    Notify(g, PANEL_SERVICE_PRE_QUERY);
    if (g->query) g->query(); else ElementListQuery(g->elements);
    Notify(g, PANEL_SERVICE_PRE_INSTALL);
    if (g->install) g->install(m.handle); else ElementListInstall(g->elements, m.handle);
    Notify(g, PANEL_SERVICE_PRE_INITIALIZE);
    if (g->initialize) g->initialize(); else ElementListInitialize(g->elements);
}

// The gauge hears of both steps while its elements are still in place; the kill that follows
// releases them.
void KillGauge(GaugeHeader* g) {
    Notify(g, PANEL_SERVICE_DISCONNECT);
    Notify(g, PANEL_SERVICE_PRE_KILL);
    if (g->kill) g->kill(); else ElementListKill(g->elements);
}

} // namespace

// Returns the count of entries with a path, disabled ones included, since skipping those is left
// to LoadAddonsFrom. A null out just counts.
int ParseAddonList(const std::string& xmlIn, std::vector<AddonEntry>* out) {
    // Comments may hold whole disabled entries.
    std::string xml;
    for (size_t i = 0; i < xmlIn.size();) {
        if (xmlIn.compare(i, 4, "<!--") == 0) {
            size_t e = xmlIn.find("-->", i + 4);
            // A comment without an end swallows the rest of the text.
            if (e == std::string::npos) break;
            i = e + 3;
        } else {
            xml += xmlIn[i++];
        }
    }
    std::string low = Lower(xml);
    int n = 0;
    size_t pos = 0;
    while (true) {
        // The tag is searched without its '>', so attributes on the entry are accepted.
        size_t b = low.find("<launch.addon", pos);
        if (b == std::string::npos) break;
        size_t e = low.find("</launch.addon>", b);
        if (e == std::string::npos) break;
        std::string block = xml.substr(b, e - b);
        pos = e + 1;
        AddonEntry a;
        Element(block, "Name", &a.name);
        Element(block, "Path", &a.path);
        std::string dis;
        // Text other than "true" in any case, or a missing element, leaves the entry enabled.
        a.disabled = Element(block, "Disabled", &dis) && Lower(dis) == "true";
        if (a.path.empty()) continue;
        if (out) out->push_back(a);
        ++n;
    }
    return n;
}

int ReadAddonList(const char* root, std::vector<AddonEntry>* out) {
    return ReadAddonFile(JoinWin(RootWin(root), "dll.xml").c_str(), out);
}

int ReadAddonFile(const char* listPath, std::vector<AddonEntry>* out) {
    std::string p = listPath ? listPath : "";
    // A leading '/' marks a host path and is used as it is; anything else goes through the Windows
    // path mapping.
    std::string host = !p.empty() && p[0] == '/' ? p : win::HostPath(p.c_str());
    FILE* f = std::fopen(host.c_str(), "rb");
    if (!f) {
        Log("no module list at " + host);
        // Distinct from 0, which means a list without usable entries; LoadAddonsFrom passes the -1
        // on.
        return -1;
    }
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);
    return ParseAddonList(text, out);
}

int LoadModule(const char* path, const char* name) {
    if (!path || !*path) return 0;
    std::string p = path;
    std::string host = p[0] == '/' ? p : win::HostPath(p.c_str());
    void* h = nullptr;
    std::string opened;
    for (const std::string& c : Candidates(host)) {
        // RTLD_NOW makes a missing symbol fail here, where the next candidate can still be tried,
        // and not in the middle of a later call. RTLD_LOCAL keeps one module's exports from
        // resolving another's symbols, as modules share names such as "Linkage" and "Panels".
        h = ::dlopen(c.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (h) {
            opened = c;
            break;
        }
        const char* err = ::dlerror();
        Log("cannot open " + c + ": " + (err ? err : "?"));
    }
    LoadedModule m;
    m.name = name && *name ? name : StemOf(FileNameOf(p));
    if (!h) {
        Log("module " + m.name + " not found at " + host);
        return 0;
    }
    // The name from the path is kept, not that of the opened file, so a lookup of "Skyhollow.dll"
    // succeeds even when libSkyhollow.so was opened.
    m.fileName = FileNameOf(p);
    m.hostPath = opened;
    m.handle = h;
    m.linkage = static_cast<Linkage*>(::dlsym(h, "Linkage"));
    m.imports = static_cast<ImportEntry*>(::dlsym(h, "ImportTable"));
    m.dllStart = reinterpret_cast<void (*)()>(::dlsym(h, "DLLStart"));
    m.dllStop = reinterpret_cast<void (*)()>(::dlsym(h, "DLLStop"));
    // The services must be in place before init and DLLStart, whose code may call them. The
    // exports are optional, and an entry with id 0 ends the import table.
    if (m.imports)
        for (ImportEntry* e = m.imports; e->id != 0; ++e)
            if (e->id == IMPORT_PANELS) e->pointer = Services();
    // dlsym gives the address of the module's pointer variable, hence the double pointer.
    if (auto** panels = static_cast<PanelServices**>(::dlsym(h, "Panels"))) *panels = Services();
    if (m.linkage && m.linkage->gauges)
        for (GaugeHeader* const* g = m.linkage->gauges; *g; ++g) m.gauges.push_back(*g);
    Log("loaded " + m.name + " from " + opened);

    // The record is stored before any of the module's start routines run, so lookups they cause by
    // handle, file or gauge name already find it.
    g_modules.push_back(m);
    LoadedModule& lm = g_modules.back();
    ClientScope scope(lm.name);
    if (lm.linkage && lm.linkage->init) lm.linkage->init();
    if (lm.dllStart) {
        Log("DLLStart " + lm.name);
        lm.dllStart();
    }
    for (GaugeHeader* g : lm.gauges) {
        Log("gauge " + std::string(g->name ? g->name : "?") + " of " + lm.name);
        InstallGauge(lm, g);
    }
    return 1;
}

int LoadAddons(const char* root) {
    return LoadAddonsFrom(JoinWin(RootWin(root), "dll.xml").c_str(), root);
}

int LoadAddonsFrom(const char* listPath, const char* root) {
    std::vector<AddonEntry> list;
    if (ReadAddonFile(listPath, &list) < 0) return -1;
    std::string rootWin = RootWin(root);
    int loaded = 0;
    for (const AddonEntry& a : list) {
        if (a.disabled) {
            Log("skipped " + a.name + " (disabled)");
            continue;
        }
        std::string path = IsAbsoluteWin(a.path) ? a.path : JoinWin(rootWin, a.path);
        // Adds 1 or 0, so a module that does not open leaves the rest of the list to load.
        loaded += LoadModule(path.c_str(), a.name.c_str());
    }
    return loaded;
}

void PanelFrame() {
    for (LoadedModule& m : g_modules) {
        ClientScope scope(m.name);
        // One gauge is updated and drawn before the next is updated, so a gauge does not see,
        // while drawing, what later gauges compute in this frame.
        for (GaugeHeader* g : m.gauges) {
            Notify(g, PANEL_SERVICE_PRE_UPDATE);
            if (g->update) g->update(); else ElementListUpdate(g->elements);
            Notify(g, PANEL_SERVICE_PRE_DRAW);
            if (g->draw) g->draw(); else ElementListPlot(g->elements);
        }
    }
}

void PanelNotify(int serviceId) {
    for (LoadedModule& m : g_modules) {
        ClientScope scope(m.name);
        for (GaugeHeader* g : m.gauges) Notify(g, serviceId);
    }
}

int PanelMouse(const char* gaugeName, int x, int y, uint32_t mouseFlags) {
    GaugeHeader* g = FindGauge(gaugeName);
    if (!g || !g->mouseRects) return -1;
    const LoadedModule* owner = nullptr;
    for (const LoadedModule& m : g_modules)
        for (GaugeHeader* mg : m.gauges)
            if (mg == g) owner = &m;
    for (ClickZone* z = g->mouseRects; z->kind != CLICK_END; ++z) {
        // Parent and end-of-parent entries are passed over and add no offset: a child's position
        // is taken directly in gauge pixels.
        if (z->kind != CLICK_CHILD) continue;
        // The right and bottom edges lie outside: x = 10 with width 20 takes 10 to 29.
        if (x < z->x || y < z->y || x >= z->x + z->width || y >= z->y + z->height) continue;
        // One shared flag is enough, so a zone for left and right clicks takes either.
        if (!(z->mouseFlags & mouseFlags)) continue;
        ClientScope scope(owner ? owner->name : std::string("panel"));
        int r = 0;
        if (z->routine) {
            PixPoint rel;
            rel.x = x - z->x;
            rel.y = y - z->y;
            r = z->routine(&rel, mouseFlags);
        }
        // Sent after the routine whatever it returned, and also for a zone that has none.
        if (z->eventId) TriggerKeyEvent(z->eventId, 0);
        return r;
    }
    return -1;
}

void UnloadAddons() {
    while (!g_modules.empty()) {
        LoadedModule& m = g_modules.back();
        {
            // The scope closes before dlclose, so the former client name is back by the time the
            // module's code is gone.
            ClientScope scope(m.name);
            // Gauges go first, while the module is still started, because their headers and kill
            // routines live in its memory.
            for (auto it = m.gauges.rbegin(); it != m.gauges.rend(); ++it) KillGauge(*it);
            if (m.dllStop) {
                Log("DLLStop " + m.name);
                m.dllStop();
            }
            if (m.linkage && m.linkage->deinit) m.linkage->deinit();
        }
        Log("unloaded " + m.name);
        ::dlclose(m.handle);
        // Last, because m refers to this record and its name and handle are used up to here.
        g_modules.pop_back();
    }
}

const std::vector<LoadedModule>& LoadedModules() { return g_modules; }

// With equal names the gauge loaded first is found; a gauge without a name is passed over.
GaugeHeader* FindGauge(const char* name) {
    if (!name) return nullptr;
    for (LoadedModule& m : g_modules)
        for (GaugeHeader* g : m.gauges)
            if (g->name && Lower(g->name) == Lower(name)) return g;
    return nullptr;
}

void* FindLoadedModule(const char* fileName) {
    if (!fileName) return nullptr;
    std::string want = Lower(FileNameOf(fileName));
    // The full name is tried on all modules before the extension is ignored. With "Qorm.dll" and
    // "Qorm.gau" loaded, "qorm.gau" therefore gives the second, while "qorm.so" gives whichever
    // was loaded first.
    for (LoadedModule& m : g_modules)
        if (Lower(m.fileName) == want) return m.handle;
    for (LoadedModule& m : g_modules)
        if (Lower(StemOf(m.fileName)) == StemOf(want)) return m.handle;
    return nullptr;
}

namespace {
// A relative folder of letters, digits, '_', '-', '.' and '/', never
// climbing out of the resource root; 64 characters at most.
bool ResourceNameUsable(const char* name) {
    size_t n = 0;
    for (; name[n] && n <= 64; ++n) {
        const char c = name[n];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    }
    // A name of 64 characters leaves the loop with n at 64 and passes; a longer one leaves with 65
    // and is refused.
    if (n == 0 || n > 64 || name[0] == '/') return false;
    // Two dots in a row are refused anywhere, so "a..b" fails as well.
    return std::string(name).find("..") == std::string::npos;
}
} // namespace

void* ModuleResources(void* module) {
    if (!module) return nullptr;
    for (LoadedModule& m : g_modules)
        if (m.handle == module) {
            // The export is a character array, so its address is the text itself. A missing or
            // unusable name falls back to the stem of the listed file name.
            const auto* named = static_cast<const char*>(::dlsym(module, kResourceFolderSymbol));
            if (named && ResourceNameUsable(named)) return win::ResourceModule(named);
            return win::ResourceModule(StemOf(m.fileName).c_str());
        }
    return nullptr;
}

void LoaderNote(const std::string& line) { Log(line); }

void* FindModuleExport(void* module, const char* name) {
    if (!module || !name) return nullptr;
    // The handle is matched against the loaded modules first, so an unknown one gives null without
    // reaching dlsym.
    for (LoadedModule& m : g_modules)
        if (m.handle == module) return ::dlsym(module, name);
    return nullptr;
}

void* FindModuleExportByOrdinal(void* module, uint32_t ordinal) {
    // 0 is the table's end mark and so cannot be asked for.
    if (!module || ordinal == 0 || ordinal > 0xFFFF) return nullptr;
    for (LoadedModule& m : g_modules) {
        if (m.handle != module) continue;
        const auto* table = static_cast<const OrdinalExport*>(::dlsym(module, kOrdinalTableName));
        // A table without its end is not walked past a sane size.
        for (int i = 0; table && i <= 0xFFFF && table[i].ordinal != 0; ++i)
            if (table[i].ordinal == ordinal) return table[i].address;
        return nullptr;
    }
    return nullptr;
}

const std::vector<std::string>& LoaderLog() { return g_log; }

} // namespace panel
