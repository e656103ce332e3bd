// The aircraft folder scan: the simulator's own folders, the SimObjects path
// list start-up collected from the configuration and the add-on packages,
// the ignore rules, and in MSFS mode the override files.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/admin/fields.h"
#include "engine/admin/fleet.h"
#include "engine/admin/startup.h"
#include "engine/admin/textlines.h"
#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "engine/state/adminstart.h"
#include "engine/state/folders.h"
#include "engine/state/profile.h"
#include "engine/state/simkind.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

IgnoreRuleTable IgnoreRules;

void ResetIgnoreRules() { IgnoreRules = IgnoreRuleTable{}; }

namespace {

// Traces of the file readers, by the profile's CONFIG_LOG_LEVEL.
void Trace(int level, const char* text) {
    if (Profile.ConfigLogLevel >= level) LogMessage(text);
}

bool Contains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

void Upper(char* text) {
    for (; *text; ++text) *text = static_cast<char>(std::toupper(static_cast<unsigned char>(*text)));
}

// "<folder>\<name>" without doubling a "\" the folder already ends in.
void JoinPath(char* out, int size, const char* folder, const char* name) {
    scpy(out, size, folder);
    const size_t n = std::strlen(out);
    if (n && out[n - 1] != '\\' && out[n - 1] != '/') BoundedCat(out, size, "\\");
    BoundedCat(out, size, name);
}

// Texts no rule may hold, so no rule hides Program Files, the simulators'
// own folders, SimObjects and its aircraft folders, the makers' folders,
// AppData, ProgramData, Local, Roaming, Users or Documents.
const char* const ProtectedTexts[] = {"\\PROG", "\\ADDO", "\\SIMO", "\\AIRC", "\\AIRP", "\\ROTO",
                                      "\\MICR", "\\LOCK", "\\APPD", "\\LOCA", "\\ROAM", "\\USER",
                                      "\\DOCU", "\\FS9",  "\\FS20", "\\FSX",  "\\P3D",  "\\PREP"};

constexpr int RuleMinimum = 5;

// The rule a piece of the rule file gives, or false when it is refused.
bool RuleOfLine(const char* piece, char* rule) {
    if (std::strlen(piece) < 5 || piece[0] != '\\') return false;
    int n = 0;
    for (int i = 0; piece[i] && n < IgnoreRuleSize - 1; ++i) {
        const char ch = piece[i];
        if (ch == ':' || ch == '=' || ch == ',' || ch == '\n' || ch == '\r') break;
        if (ch == ';' && i > 0) break;
        rule[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    rule[n] = '\0';
    if (n < RuleMinimum) return false;
    // A "\" among the second to fifth characters ends the rule after it; one
    // further on, or a "." before the end, refuses the line.
    for (int i = 1; rule[i]; ++i) {
        if (rule[i] == '\\') {
            if (i > 4) return false;
            rule[i + 1] = '\0';
            break;
        }
        if (rule[i] == '.') return false;
    }
    for (const char* p : ProtectedTexts)
        if (Contains(rule, p)) return false;
    for (int i = 0; i < IgnoreRules.Count; ++i)
        if (!std::strcmp(IgnoreRules.Rules[i], rule)) return false;
    return true;
}

// The next line of a wide or narrow add-on file into the long line buffer;
// empty wide lines are skipped. false at the end of the file.
bool NextAddOnLine(TextLines& t, bool* skippedEmpty = nullptr) {
    if (skippedEmpty) *skippedEmpty = false;
    for (;;) {
        bool empty = false;
        if (!NextTextLine(&t, LongLine, LongLineSize, LongLineSize - 1, &empty)) return false;
        if (!t.Wide || !empty) return true;
        Trace(3, "Null Line!");
        if (skippedEmpty) {
            *skippedEmpty = true;
            return true;
        }
    }
}

} // namespace

void LoadIgnoreRules() {
    if (IgnoreRules.Count > 0) {
        LogF("%d ignored folders already loaded.", IgnoreRules.Count);
        return;
    }
    char path[2400];
    scpy(path, sizeof path, Folders.RootFolder);
    BoundedCat(path, sizeof path, "Skyhollow\\Config\\no_scan_folders.txt");
    TextLines t;
    if (!OpenTextLines(path, &t)) {
        LogF("%s not found.", path);
        return;
    }
    LogMessage("Checking for folders to ignore.");
    t.Wide = false;   // read as bytes, as it always was
    t.Pos = 0;
    char piece[40];
    while (NextTextLine(&t, piece, sizeof piece, 33, nullptr)) {
        const size_t len = std::strlen(piece);
        // A last piece of fewer than 2 characters without a line end is the
        // end of the file.
        if (t.Pos >= t.Bytes.size() && len < 2) break;
        char rule[IgnoreRuleSize];
        // Refused lines leave no trace.
        if (!RuleOfLine(piece, rule)) continue;
        if (IgnoreRules.Count >= IgnoreRuleMax) {
            if (!IgnoreRules.Refused) LogF("Ignore rule table full, not added: %s", rule);
            IgnoreRules.Refused = 1;
            continue;
        }
        scpy(IgnoreRules.Rules[IgnoreRules.Count++], IgnoreRuleSize, rule);
        LogF("Ignoring(%d): %s", IgnoreRules.Count, rule);
    }
    LogF("%d folders to ignore.", IgnoreRules.Count);
}

bool IsIgnoredFolder(const char* folder) {
    if (!folder || IgnoreRules.Count == 0) return false;
    char text[261] = "\\";
    std::strncat(text, folder, 259);
    Upper(text);
    for (int i = 0; i < IgnoreRules.Count; ++i)
        if (Contains(text, IgnoreRules.Rules[i])) {
            LogF("Ignoring folder: %s because of rule: %s", text, IgnoreRules.Rules[i]);
            return true;
        }
    return false;
}

void ReadAddOnsCfg(const char* winPath) {
    TextLines t;
    const bool open = OpenTextLines(winPath, &t);
    LogMessage("Opening add-ons.cfg\n");
    if (!open) {
        LogMessage("add-ons.cfg not found!\n");
        return;
    }
    Trace(3, "Testing for Unicode.\n");
    if (t.Wide) {
        Trace(2, "add-ons.cfg is Unicode.\n");
        Trace(3, "Closed file handle.\n");
        Trace(3, "Reopened add-ons.cfg as Unicode.\n");
    } else {
        Trace(2, "add-ons.cfg is not Unicode.\n");
    }
    // Every line counts, the last one too when it has no line end.
    for (;;) {
        Trace(3, t.Wide ? "Reading an add-ons Unicode line.\n" : "Reading an add-ons line.\n");
        if (!NextAddOnLine(t)) break;
        Trace(3, t.Wide ? "Read an add-ons Unicode line.\n" : "Read an add-ons line.\n");
        if (t.Wide) {
            Trace(3, "Converting an add-ons Unicode line.\n");
            Trace(3, "Converted an add-ons Unicode line.\n");
        }
        Reader.Position = 0;
        GetFieldLong(1);
        if (std::strncmp(Reader.Token, "PATH", 4) != 0) continue;
        ++Reader.Position;
        GetFieldLong(0);
        char package[260];
        scpy(package, sizeof package, Reader.Token);
        if (!package[0] || IsIgnoredFolder(package)) continue;
        ReadAddOnXml(package);
    }
    Trace(1, "Reached the end of add-ons.cfg.\n");
    Trace(1, "Finished with add-ons.cfg.\n");
    Trace(2, "Released add-ons.cfg.\n");
    LogMessage("add-ons.cfg has been closed.\n");
}

void ReadAddOnXml(const char* packageFolder) {
    char path[600];
    JoinPath(path, sizeof path, packageFolder, "add-on.xml");
    LogF("Looking for %s\n", path);
    TextLines t;
    if (!OpenTextLines(path, &t)) return;
    if (t.Wide) {
        Trace(1, "add-on.xml is Unicode.\n");
        Trace(3, "Reopened add-on.xml as Unicode.\n");
    } else {
        Trace(1, "addon.xml is not Unicode.\n");
    }
    for (;;) {
        Trace(3, t.Wide ? "Reading an add-on Unicode line.\n" : "Reading an add-on line.\n");
        if (!NextAddOnLine(t)) break;
        Trace(3, t.Wide ? "Read an add-on Unicode line.\n" : "Read an add-on line.\n");
        if (t.Wide) Trace(3, "Converted an add-on Unicode line.\n");
        Upper(LongLine);
        if (!Contains(LongLine, "<CATEGORY>SIMOBJECTS</CATEGORY>")) continue;
        Trace(2, "Found SimObject reference.\n");
        Trace(3, t.Wide ? "Reading the next add-on Unicode line.\n" : "Reading the next add-on line.\n");
        bool empty = false;
        if (!NextAddOnLine(t, &empty)) break;
        // An empty wide line: the line after it is an ordinary line again.
        if (empty) continue;
        Trace(3, t.Wide ? "Read the next add-on Unicode line.\n" : "Read the next add-on line.\n");
        Upper(LongLine);
        const char* open = std::strstr(LongLine, "<PATH>");
        const char* close = open ? std::strstr(open + 6, "</PATH>") : nullptr;
        if (!open || !close || Contains(LongLine, "PREPAR3D V4 ADD-ONS") || Contains(LongLine, "PREPAR3D V5 ADD-ONS"))
            continue;
        Trace(3, "Found data.\n");
        Trace(3, "Found closing data.\n");
        char inner[LongLineSize];
        const size_t n = static_cast<size_t>(close - (open + 6));
        std::memcpy(inner, open + 6, n);
        inner[n] = '\0';
        char folder[LongLineSize + 600];
        if (inner[0] == '\\' || (inner[0] && inner[1] == ':')) scpy(folder, sizeof folder, inner);
        else JoinPath(folder, sizeof folder, packageFolder, inner);
        // The list's paths hold 259 characters with their final "\": a longer
        // one would name another folder once cut.
        const size_t len = std::strlen(folder);
        if (!len || len + (folder[len - 1] == '\\' ? 0 : 1) > 259) {
            LogF("SimObject path too long, not added: %s\n", folder);
            continue;
        }
        if (AddSimObjectFolder(folder))
            if (Profile.ConfigLogLevel >= 1)
                LogF("SimObject Path Added: %s\n", AdminStart.AddOnFolderList[AdminStart.AddOnFolderCount - 1]);
    }
    Trace(1, "Reached the end of this add-on.xml.\n");
    Trace(2, "Released this add-on.xml.\n");
    Trace(2, "Finished with this add-on.xml.\n");
    LogMessage("This add-on.xml has been closed.\n");
}

void ScanAllAircraft() {
    ResetAircraftTables();
    const char* root = Folders.RootFolder;
    char folder[2400];
    if (Sim.Msfs) {
        char pattern[2400];
        scpy(pattern, sizeof pattern, root);
        BoundedCat(pattern, sizeof pattern, "Skyhollow\\Aircraft\\Overrides\\*.cfg");
        int n = 0;
        win::FindData fd{};
        win::FindHandle h = win::FindFirstFile(pattern, &fd);
        if (h) {
            do {
                if (fd.isDirectory) continue;
                if (ReadOverrideFile(n, fd.cFileName)) ++n;
            } while (n < 256 && win::FindNextFile(h, &fd));
            win::FindClose(h);
        }
        SetFleetCount(n);
        WriteMyAircraft();
        return;
    }
    // A folder is scanned once, however many lists name it (the simulator's
    // configuration names its own SimObjects\Airplanes too): twice would
    // give every aircraft in it two entries.
    std::vector<std::string> scanned;
    auto scan = [&scanned](const char* f) {
        std::string full = win::FullPathName(f);
        while (!full.empty() && (full.back() == '\\' || full.back() == '/')) full.pop_back();
        for (char& ch : full) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (const std::string& s : scanned)
            if (s == full) {
                LogF("Already scanned: %s", f);
                return;
            }
        scanned.push_back(full);
        LogF("Scanning for all aircraft in: %s", f);
        ParseAircraftCfg(f);
    };
    scpy(folder, sizeof folder, root);
    BoundedCat(folder, sizeof folder, Sim.SimVersion == 9 ? "Aircraft" : "SimObjects\\Airplanes");
    scan(folder);
    if (Sim.SimVersion == 10) {
        scpy(folder, sizeof folder, root);
        BoundedCat(folder, sizeof folder, "SimObjects\\Rotorcraft");
        scan(folder);
        if ((Sim.P3dVersion == 4 || Sim.P3dVersion == 5) && GetMyDocuments() > 0) {
            scpy(folder, sizeof folder, Folders.DocumentsFolder);
            BoundedCat(folder, sizeof folder, Sim.P3dVersion == 4 ? "\\Prepar3d V4 Add-ons" : "\\Prepar3d V5 Add-ons");
            scan(folder);
        }
    }
    for (int i = 0; i < AdminStart.AddOnFolderCount; ++i) {
        const char* f = AdminStart.AddOnFolderList[i];
        if (IsIgnoredFolder(f)) continue;
        scan(f);
    }
    WriteMyAircraft();
}
