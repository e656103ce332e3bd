#include "admin/modulelist.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/admin/pagefields.h"
#include "engine/core/log.h"
#include "engine/state/folders.h"
#include "engine/state/simkind.h"
#include "platform/win/bomtext.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"
#include "platform/win/types.h"

namespace {

constexpr size_t npos = std::string::npos;

const char* const kSkyhollowPath = "SKYHOLLOW\\BIN\\SKYHOLLOW.DLL";
const char* const kKorivPath = "SKYHOLLOW\\BIN\\KORIV.DLL";
const char* const kEndTag = "</SimBase.Document>";

const char* const kSkyhollowBlock = "  <Launch.Addon>\n"
                                    "    <Name>Skyhollow</Name>\n"
                                    "    <Disabled>False</Disabled>\n"
                                    "    <ManualLoad>False</ManualLoad>\n"
                                    "    <Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n"
                                    "  </Launch.Addon>\n";
const char* const kKorivBlock = "  <Launch.Addon>\n"
                                "    <Name>KORIV</Name>\n"
                                "    <Disabled>False</Disabled>\n"
                                "    <ManualLoad>False</ManualLoad>\n"
                                "    <Path>Skyhollow\\bin\\Koriv.dll</Path>\n"
                                "  </Launch.Addon>\n";
const char* const kPrototype = "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\n"
                               "\n"
                               "<SimBase.Document Type=\"Launch\" version=\"1,0\">\n"
                               "</SimBase.Document>\n";

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// "</SimBase.Document>" in any case at `at`, blanks allowed before the ">"
// ("</SimBase.DocumentX>" is another tag, and one without its ">" is none).
bool EndTagAt(const std::string& text, size_t at) {
    const size_t n = std::strlen(kEndTag) - 1;   // without ">"
    if (text.size() - at < n) return false;
    for (size_t k = 0; k < n; ++k)
        if (Upper(text[at + k]) != Upper(kEndTag[k])) return false;
    const size_t close = text.find_first_not_of(" \t\r\n", at + n);
    return close != npos && text[close] == '>';
}

// The document as the simulator reads it: its text up to the end tag with
// the comments taken out (CDATA stays: it is text), the end tag's place, and
// the closer still owed when the text stops inside a comment or CDATA.
struct ListScan {
    std::string visible;
    size_t endTag = npos;
    const char* closer = nullptr;
};

ListScan ScanList(const std::string& text) {
    ListScan s;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 4, "<!--") == 0) {
            const size_t e = text.find("-->", i + 4);
            if (e == npos) {
                s.closer = "-->";
                break;
            }
            i = e + 3;
            continue;
        }
        if (text.compare(i, 9, "<![CDATA[") == 0) {
            const size_t e = text.find("]]>", i + 9);
            const size_t stop = e == npos ? text.size() : e + 3;
            s.visible.append(text, i, stop - i);
            if (e == npos) s.closer = "]]>";
            i = stop;
            continue;
        }
        if (text[i] == '<' && EndTagAt(text, i)) {
            s.endTag = i;
            break;
        }
        s.visible.push_back(text[i]);
        ++i;
    }
    return s;
}

// The root element's name as the list spells it (XML names are
// case-sensitive, so the closing tag must match): from its end tag, else
// from its start tag, else the usual spelling.
std::string RootName(const std::string& text, const ListScan& s) {
    const size_t n = std::strlen(kEndTag) - 3;   // without "</" and ">"
    if (s.endTag != npos) return text.substr(s.endTag + 2, n);
    for (size_t at = s.visible.find('<'); at != npos; at = s.visible.find('<', at + 1)) {
        if (s.visible.size() - at - 1 < n) break;
        bool same = true;
        for (size_t k = 0; k < n && same; ++k) same = Upper(s.visible[at + 1 + k]) == Upper(kEndTag[2 + k]);
        const char next = at + 1 + n < s.visible.size() ? s.visible[at + 1 + n] : '>';
        if (same && std::strchr(" \t\r\n>/", next)) return s.visible.substr(at + 1, n);
    }
    return std::string(kEndTag + 2, n);
}

// The text with each "\n" written as the list's own line end.
std::string WithLineEnd(const char* text, const char* end) {
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += end;
        else out += *p;
    }
    return out;
}

// The value of the root element's Type attribute ("" without one): the
// simulator reads a list of modules only from a document of type Launch.
std::string RootType(const std::string& visible) {
    size_t at = 0;
    for (;;) {
        at = visible.find('<', at);
        if (at == npos) return "";
        if (at + 1 < visible.size() && (visible[at + 1] == '?' || visible[at + 1] == '!')) {
            ++at;
            continue;
        }
        break;
    }
    const size_t close = visible.find('>', at);
    const std::string tag = visible.substr(at, close == npos ? npos : close - at);
    size_t p = tag.find_first_of(" \t\r\n");
    while (p != npos && p < tag.size()) {
        p = tag.find_first_not_of(" \t\r\n", p);
        if (p == npos) break;
        const size_t eq = tag.find('=', p);
        if (eq == npos) break;
        std::string name = tag.substr(p, eq - p);
        while (!name.empty() && std::strchr(" \t\r\n", name.back())) name.pop_back();
        size_t q = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (q == npos || (tag[q] != '"' && tag[q] != '\'')) break;
        const size_t end = tag.find(tag[q], q + 1);
        if (end == npos) break;
        std::string upper(name);
        for (char& ch : upper) ch = Upper(ch);
        if (upper == "TYPE") return tag.substr(q + 1, end - q - 1);
        p = end + 1;
    }
    return "";
}

int EntriesOf(const std::string& visible) {
    std::string up(visible);
    for (char& ch : up) ch = Upper(ch);
    int found = 0;
    if (up.find(kSkyhollowPath) != npos) found |= MODULE_SKYHOLLOW;
    if (up.find(kKorivPath) != npos) found |= MODULE_KORIV;
    return found;
}

int ReadWhole(const std::string& winPath, std::string* out) {
    FILE* f = win::OpenFile(winPath.c_str(), "rb");
    if (!f) return 0;
    out->clear();
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
    const int ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

void Show(const char* text, const char* caption) { win::MessageBox(nullptr, text, caption, win::MB_OK); }

void LogAndShow(const char* text, const char* caption) { LoggedBox(nullptr, text, caption); }

bool Ask(const char* text, const char* caption) {
    return win::MessageBox(nullptr, text, caption, win::MB_YESNO | win::MB_ICONQUESTION) == win::IDYES;
}

// Writes the list anew through a temporary file, so a failed write leaves
// the old list whole. 1 when the new list is in place.
int WriteList(const std::string& winPath, const std::string& text) {
    win::AtomicFile f;
    if (!win::BeginAtomic(winPath.c_str(), &f, "wb")) return 0;
    if (std::fwrite(text.data(), 1, text.size(), f.fp) != text.size()) {
        win::AbortAtomic(&f);
        return 0;
    }
    return win::CommitAtomic(&f);
}

// The prototype list, for a simulator that has none yet. 1 to go on, 0
// when the pilot refused (the program ends).
int OfferPrototype(const std::string& list) {
    char text[1024];
    std::snprintf(text, sizeof text,
                  "Skyhollow Administrator cannot find a dll.xml file in this location:\n%s\nWould you like "
                  "Skyhollow Administrator to create one\n and add Skyhollow to it?",
                  list.c_str());
    if (!Ask(text, "Flights")) {
        LogF("Dll.xml not found - a request to create a prototype dll.xml was denied at %s", list.c_str());
        LogAndShow("A valid dll.xml file was not found, and per request\none was not created.  Skyhollow "
                   "Administrator is exiting.",
                   "dll.xml");
        return 0;
    }
    // A list that cannot be written is not there for the check that
    // follows, which tells the pilot.
    if (!WriteList(list, kPrototype)) {
        LogF("Dll.xml not found - a prototype dll.xml could not be created at %s", list.c_str());
        return 1;
    }
    std::snprintf(text, sizeof text, "Dll.xml not found - a prototype dll.xml was requested to be created at %s",
                  list.c_str());
    LogMessage(text);
    std::strncat(text, "\nand Skyhollow will be added to it.\n", sizeof text - std::strlen(text) - 1);
    Show(text, "Flights");
    return 1;
}

// The repair of a list missing an entry. Returns the found mark afterwards,
// or -1 when the pilot refused the repair. The old list stays in place
// under its own name until the new one replaces it whole; the backup stays.
int RepairList(const std::string& list, const std::string& backup, int found, int* err) {
    if (!win::CopyFile(list.c_str(), backup.c_str(), 0)) {
        *err = errno;
        LogAndShow("Skyhollow-backup-dll.xml was not able to be created.", "dll.xml");
        char text[128];
        std::snprintf(text, sizeof text, "ERROR: dll.xml configuration file unable to be renamed - %d.", *err);
        Show(text, "dll.xml");
        return found;
    }
    LogMessage("Skyhollow-backup-dll.xml created as backup.");

    LogMessage("Reading backup.");
    std::string bytes, old;
    win::BomEncoding encoding = win::BomEncoding::Bytes;
    if (!ReadWhole(backup, &bytes) || !win::DecodeBomText(bytes, &old, &encoding)) {
        *err = errno;
        LogAndShow("ERROR: Skyhollow-backup-dll.xml can't be read.", "dll.xml");
        return found;
    }
    // The list read from the backup decides what is added.
    found = ModuleListEntries(old);

    if (!Ask("Your dll.xml does not contain all entries for Skyhollow.\nWould you like to update dll.xml?",
             "Flights")) {
        LogAndShow("Skyhollow is not in dll.xml, and was prevented from automatically\nadding itself.  Skyhollow "
                   "Administrator is exiting.",
                   "dll.xml");
        return -1;
    }

    // Written back in the encoding it came in.
    if (!WriteList(list, win::EncodeBomText(RepairModuleList(old, found), encoding))) {
        *err = errno;
        LogAndShow("ERROR: Could not open dll.xml replacement file for writing!", "dll.xml");
        return found;
    }
    if (!(found & MODULE_SKYHOLLOW)) {
        found |= MODULE_SKYHOLLOW;
        LogAndShow("Skyhollow.dll added to dll.xml configuration file.", "dll.xml");
    }
    if (!(found & MODULE_KORIV)) {
        found |= MODULE_KORIV;
        LogAndShow("Koriv.dll added to dll.xml configuration file.", "dll.xml");
    }
    return found;
}

} // namespace

int ModuleListPaths(std::string* list, std::string* backup) {
    char app[1024];
    if (!win::GetAppDataFolder(app, sizeof app)) return 0;
    const char* listTail = "\\Microsoft\\FSX\\dll.xml";
    const char* backupTail = "\\Microsoft\\FSX\\Skyhollow-backup-dll.xml";
    switch (Sim.P3dVersion) {
    case 1:
        listTail = "\\Lockheed Martin\\Prepar3D V2\\dll.xml";
        backupTail = "\\LOCKHEED MARTIN\\PREPAR3D V2\\Skyhollow-backup-dll.xml";
        break;
    case 3:
        listTail = "\\Lockheed Martin\\Prepar3D V3\\dll.xml";
        backupTail = "\\LOCKHEED MARTIN\\PREPAR3D V3\\Skyhollow-backup-dll.xml";
        break;
    case 4:
        listTail = "\\Lockheed Martin\\Prepar3D V4\\dll.xml";
        backupTail = "\\LOCKHEED MARTIN\\PREPAR3D V4\\Skyhollow-backup-dll.xml";
        break;
    case 5:
        listTail = "\\Lockheed Martin\\Prepar3D V5\\dll.xml";
        backupTail = "\\LOCKHEED MARTIN\\PREPAR3D V5\\Skyhollow-backup-dll.xml";
        break;
    default:
        // The Steam edition with a folder of its own keeps its backup in the
        // FSX folder all the same.
        if (Sim.Steam == 2) listTail = "\\Microsoft\\FSX-SE\\dll.xml";
        break;
    }
    *list = std::string(app) + listTail;
    *backup = std::string(app) + backupTail;
    return 1;
}

// A comment counts too: the check is a plain test of the list's lines. What
// follows the end tag does not, as a repair drops it.
int ModuleListEntries(const std::string& text) {
    const ListScan s = ScanList(text);
    return EntriesOf(s.endTag == npos ? text : text.substr(0, s.endTag));
}

std::string ModuleListType(const std::string& text) { return RootType(ScanList(text).visible); }

bool IsLaunchList(const std::string& text) {
    const std::string type = ModuleListType(text);
    if (type.empty()) return true;
    std::string upper(type);
    for (char& ch : upper) ch = Upper(ch);
    return upper == "LAUNCH";
}

std::string RepairModuleList(const std::string& text, int found) {
    const ListScan s = ScanList(text);
    std::string out;
    if (s.endTag == npos) {
        out = text;
        if (s.closer) out += s.closer;
    } else {
        // Blanks alone before the tag go with it; anything else on its line
        // stays, the blocks following on a line of their own.
        size_t lineStart = text.rfind('\n', s.endTag);
        lineStart = lineStart == npos ? 0 : lineStart + 1;
        const bool blanks = text.find_first_not_of(" \t", lineStart) >= s.endTag;
        out.assign(text, 0, blanks ? lineStart : s.endTag);
    }
    // The added lines end as the list's own lines do.
    const char* end = win::TextLineEnd(text);
    if (!out.empty() && out.back() != '\n') out += end;
    if (!(found & MODULE_SKYHOLLOW)) out += WithLineEnd(kSkyhollowBlock, end);
    if (!(found & MODULE_KORIV)) out += WithLineEnd(kKorivBlock, end);
    out += "</";
    out += RootName(text, s);
    out += ">";
    out += end;
    return out;
}

int CheckModuleList() {
    if (Sim.SimVersion != 10 || Sim.Msfs) return 0;

    std::string list, backup;
    int err = 0;
    int found = 0;
    std::string text;
    const int havePaths = ModuleListPaths(&list, &backup);
    if (havePaths && !win::FileExists(list.c_str()) && !OfferPrototype(list)) return 1;

    if (!havePaths || !ReadWhole(list, &text)) {
        err = errno;
        if (havePaths && win::FileExists(list.c_str())) {
            // There but not readable: named, with the reason, and kept.
            char told[1400];
            std::snprintf(told, sizeof told, "ERROR: %s cannot be read (%s) and was left as it is.",
                          win::HostPath(list.c_str()).c_str(), std::strerror(err));
            LogAndShow(told, "dll.xml");
        } else {
            LogAndShow("ERROR: dll.xml file not found!", "dll.xml");
        }
    } else {
        LogF("Processing dll.xml: %s", list.c_str());
        // A UTF-16 list (with its mark) is read as its text; one cut inside
        // a character shows its entries once the zero bytes are gone, but
        // cannot be written back whole.
        std::string decoded;
        win::BomEncoding encoding = win::BomEncoding::Bytes;
        const bool whole = win::DecodeBomText(text, &decoded, &encoding);
        if (!whole) {
            decoded = text;
            std::erase(decoded, '\0');
        }
        found = ModuleListEntries(decoded);
        if (found & MODULE_SKYHOLLOW) LogMessage("Skyhollow.dll was found.");
        if (found & MODULE_KORIV) LogMessage("Koriv.dll was found.");

        const std::string leftover = std::string(Folders.RootFolder) + "Skyhollow\\bin\\Admin.dll";
        if (win::FileExists(leftover.c_str())) win::DeleteFile(leftover.c_str());

        if (found != MODULE_BOTH && !whole) {
            LogMessage("dll.xml file is missing some Skyhollow information.");
            LogAndShow("ERROR: dll.xml is UTF-16 text cut inside a character and was left as it is.", "dll.xml");
        } else if (found != MODULE_BOTH && !IsLaunchList(decoded)) {
            // Entries in a document of another kind launch nothing.
            LogMessage("dll.xml file is missing some Skyhollow information.");
            char told[1400];
            std::snprintf(told, sizeof told,
                          "dll.xml is a document of type \"%s\", not a list of add-ons to launch; Skyhollow was not "
                          "added to it:\n%s",
                          ModuleListType(decoded).c_str(), list.c_str());
            LogAndShow(told, "dll.xml");
            found = 0;
        } else if (found != MODULE_BOTH) {
            LogMessage("dll.xml file is missing some Skyhollow information.");
            found = RepairList(list, backup, found, &err);
            if (found < 0) return 1;
        }
    }
    if (found) return 0;
    char text2[256];
    std::snprintf(text2, sizeof text2,
                  "All Skyhollow entries were not found in dll.xml and could not be added.\nPlease check the "
                  "Skyhollow forum for possible solutions. ERRNO = %d",
                  err);
    LogAndShow(text2, "Security issue?");
    return 1;
}
