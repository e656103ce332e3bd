// The aircraft.cfg parser and the fleet database MyAircraft.bin with its
// backup and its two CSV twins.
#include <cctype>
#include <cstddef>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "engine/admin/fleet.h"
#include "engine/admin/textlines.h"
#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/groundops/aircraft.h"
#include "engine/groundops/loadmap.h"
#include "engine/state/aircraft.h"
#include "engine/state/folders.h"
#include "engine/state/loadmap.h"
#include "engine/state/options.h"
#include "engine/state/profile.h"
#include "engine/world/flightplan.h"
#include "platform/win/byteorder.h"
#include "platform/win/files.h"

int FleetScanIndexes = 1;

namespace {

// Kept for LastFleetWrite. It tells of MyAircraft.bin alone: a CSV twin that fails leaves it at 1.
int LastWrite = 0;

// Ids beyond this many in one file still reach the registration list, but get no entry of their
// own.
constexpr int RegistrationMax = 1024;

// SEC_NONE stands for the lines before the first header and for every section without a rule of
// its own. Panel, weight, engine and ATC_ID lines count there too; TITLE needs SEC_FLTSIM, and the
// ATC type and model need SEC_GENERAL.
enum Section { SEC_NONE, SEC_GENERAL, SEC_FLTSIM };

// What one aircraft.cfg gives before its entry is settled.
struct CfgWork {
    char atcType[64];
    char atcModel[64];
    // Set by the first ATC_MODEL with text; later ones are logged and ignored.
    int modelAccepted;
    char panel[64];
    int hasPanel;
    // Overwritten by each ATC_ID line, an empty one included, so at the end of the file it tells
    // whether the last id was given.
    char lastAtcId[64];
    int maxGross;
    int empty;
    int engine;
    int maxGrossRead;   // the file gave the weight; else flight_model.cfg may
    int emptyRead;
    Section section;
    int regCount;
    // These two flags hold the "list full" message to one per aircraft.cfg.
    int titlesFull;
    int regsFull;
    // Last, and only the first regCount are ever read: a new file clears
    // what comes before (64 KB cleared per aircraft was much of a scan).
    char regs[RegistrationMax][64];
};
CfgWork Work;

bool Quiet() { return Options.DontDisplayAircraft != 0; }

// Every "_<text>.CFG" tail of the definition files in the product's
// Aircraft and Overrides folders, upper-cased. A registration's own
// definition is always "<type, alias or folder>_<registration>.cfg" in one
// of them, so a registration without such a tail is not looked up at all:
// the lookup would only miss, and misses are what a big scan spends its
// time on.
std::unordered_set<std::string> RegistrationTails;

void IndexRegistrationTails() {
    RegistrationTails.clear();
    for (const char* sub : {"Skyhollow\\Aircraft\\*.cfg", "Skyhollow\\Aircraft\\Overrides\\*.cfg"}) {
        char pattern[2400];
        scpy(pattern, sizeof pattern, Folders.RootFolder);
        BoundedCat(pattern, sizeof pattern, sub);
        win::FindData fd{};
        win::FindHandle h = win::FindFirstFile(pattern, &fd);
        // A folder that is missing or has no .cfg adds nothing; the other one is still indexed.
        if (!h) continue;
        do {
            if (fd.isDirectory) continue;
            std::string name = fd.cFileName;
            for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            // Each underscore starts a tail, because a registration may hold one itself.
            // "B738_WL_N123.cfg" gives "_WL_N123.CFG" and "_N123.CFG", so both WL_N123 and N123
            // are looked up.
            for (size_t at = name.find('_'); at != std::string::npos; at = name.find('_', at + 1))
                RegistrationTails.insert(name.substr(at));
        } while (win::FindNextFile(h, &fd));
        win::FindClose(h);
    }
}

// The load maps a folder's name could give, upper-cased: every name in the
// Maps folders the map lookup searches. A folder without one is not looked
// up (the lookup could only miss, six times).
std::unordered_set<std::string> MapNames;

void IndexMapNames() {
    MapNames.clear();
    // The empty name is the Maps folder itself; its three sub-folders follow. All four go into one
    // set, so a hit says that a map exists somewhere, not where.
    for (const char* sub : {"", "PAX\\", "Cargo\\", "Combi\\"}) {
        char pattern[2400];
        scpy(pattern, sizeof pattern, Folders.RootFolder);
        BoundedCat(pattern, sizeof pattern, "Skyhollow\\Aircraft\\Maps\\");
        BoundedCat(pattern, sizeof pattern, sub);
        BoundedCat(pattern, sizeof pattern, "*.cfg");
        win::FindData fd{};
        win::FindHandle h = win::FindFirstFile(pattern, &fd);
        if (!h) continue;
        do {
            std::string name = fd.cFileName;
            for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (!fd.isDirectory) MapNames.insert(name);
        } while (win::FindNextFile(h, &fd));
        win::FindClose(h);
    }
}

// A cheap test before LoadMapping: false saves the lookup, true merely allows it. With the indexes
// off it is true for every folder, so each lookup goes to the disk.
bool MayHaveMap(const char* folderName) {
    if (!FleetScanIndexes) return true;
    std::string name = folderName;
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Both spellings count: folder A320 matches "A320.CFG" and "A320_.CFG". The index is
    // upper-cased, so the name has to be as well.
    return MapNames.count(name + ".CFG") || MapNames.count(name + "_.CFG");
}

// Builds the same kind of tail as IndexRegistrationTails: n123 becomes "_N123.CFG". If one side
// changes its form, registrations with a definition are passed over without a message.
bool MayHaveOwnDefinition(const char* reg) {
    if (!FleetScanIndexes) return true;
    std::string tail = "_";
    tail += reg;
    tail += ".CFG";
    for (char& ch : tail) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return RegistrationTails.count(tail) != 0;
}

// The key: upper-cased, blanks and tabs left out, up to the first ":", "=",
// ",", "\", "/" or line end, at most 64 characters. Returns where the
// separator is.
int ReadCfgKey(const char* line, char* key) {
    // "Max_Gross_Weight = 174200" gives the key MAX_GROSS_WEIGHT and returns 17, the index of "=".
    // A line without a separator returns its length, so callers test line[sep] before stepping
    // past it. A line that begins with "//" gives an empty key.
    int n = 0, i = 0;
    for (; line[i]; ++i) {
        const char ch = line[i];
        if (ch == ':' || ch == '=' || ch == ',' || ch == '\\' || ch == '/' || ch == '\n' || ch == '\r') break;
        if (ch == ' ' || ch == '\t') continue;
        if (n < 64) key[n++] = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    // Callers pass 64 bytes. A key that fills them all gives up its last character for the end, so
    // 63 are kept.
    key[n < 64 ? n : 63] = '\0';
    return i;
}

// A value up to ":", "=", ",", the line end or a comment (";", "//"), at
// most 64 characters, tabs left out, blanks kept unless dropBlanks.
void ReadCfgValue(const char* line, int from, bool dropBlanks, char* out) {
    // The buffer needs 64 bytes: the loop stops at 63 characters and leaves room for the end.
    // Leading blanks are kept unless dropBlanks is set, so callers that keep them trim afterwards.
    int n = 0;
    for (int i = from; line[i] && n < 63; ++i) {
        const char ch = line[i];
        if (ch == ':' || ch == '=' || ch == ',' || ch == '\n' || ch == '\r' || ch == ';') break;
        // A single slash belongs to the value; two in a row start a comment.
        if (ch == '/' && line[i + 1] == '/') break;
        if (ch == '\t' || (dropBlanks && ch == ' ')) continue;
        out[n++] = ch;
    }
    out[n] = '\0';
}

// The model, type and panel form: cleaned, trimmed, blanks as "_".
void CleanWord(char* raw, char* out) {
    NormalizeWaypoint(out, 64, raw);
    // Trimming has to come before the replacement, or blanks at the edges would turn into
    // underscores and stay.
    TrimBlanks(out);
    for (char* p = out; *p; ++p)
        if (*p == ' ') *p = '_';
}

// The whole number at the text's start; false when there is none or it is
// no 32-bit number.
bool WholeNumber(const char* text, int* out) {
    // Text after the digits is ignored, so "174200.5" gives 174200, while "abc" gives false and
    // leaves *out alone. The value is read as 64 bits first, so that one too large for an int is
    // refused rather than cut.
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || v > 2147483647LL || v < -2147483647LL) return false;
    *out = static_cast<int>(v);
    return true;
}

void CopyPathBackslashes(char* out, int size, const char* path) {
    scpy(out, size, path);
    for (char* p = out; *p; ++p)
        if (*p == '/') *p = '\\';
}

// Appends one title in the form MyLiveries.csv takes over unchanged, with its comma in front: Big
// "Blue" becomes ,"Big ""Blue""". The file name serves the log message alone.
void AddTitle(FleetEntry& e, const char* title, const char* file) {
    // Quoted as a CSV field: a double quote inside is doubled.
    std::string item = ",\"";
    for (const char* p = title; *p; ++p) {
        item += *p;
        if (*p == '"') item += '"';
    }
    item += '"';
    const size_t used = strnlen(e.titleList, sizeof e.titleList);
    // Room is needed for the whole item and the end. A title that does not fit is left out
    // entirely, so the list never ends inside a quoted field; a shorter one later may still fit.
    if (used + item.size() >= sizeof e.titleList) {
        if (!Work.titlesFull) LogF("Title list full for %s; further liveries are not listed.", file);
        Work.titlesFull = 1;
        return;
    }
    std::memcpy(e.titleList + used, item.c_str(), item.size() + 1);
}

void AddRegistration(FleetEntry& e, const char* reg, const char* file) {
    if (std::strstr(e.registrationList, reg)) return;
    const size_t used = strnlen(e.registrationList, sizeof e.registrationList);
    const size_t n = std::strlen(reg);
    // The id takes its own length, one separator and the end. Nothing is written when they do not
    // all fit, so each listed id keeps its separator.
    if (used + n + 1 >= sizeof e.registrationList) {
        if (!Work.regsFull) LogF("Registration list full for %s; further registrations are not listed.", file);
        Work.regsFull = 1;
        return;
    }
    std::memcpy(e.registrationList + used, reg, n);
    e.registrationList[used + n] = FleetRegSeparator;
    e.registrationList[used + n + 1] = '\0';
}

// An ATC type or model value. The newest simulators write a localised
// text ("TT:ATCCOM.AC_MODEL_A320.0.text") whose ":" would end the value:
// its model or type is taken as the simulator's own texts give it.
void AtcValue(const char* line, int from, bool model, char* raw) {
    char rest[520];
    scpy(rest, sizeof rest, line + from);
    // The line end is cut off so that the localised text is judged without it. ReadCfgValue below
    // works on the untouched line and finds the end itself.
    if (char* end = std::strpbrk(rest, "\r\n")) *end = '\0';
    if (!LocalizedAtcText(rest, model, raw, 64)) ReadCfgValue(line, from, false, raw);
}

// A title as written in the newest simulators' files, within quotes and
// with a "; comment" after it: the text inside the quotes, or without them
// the text before the comment, trimmed.
void TitleValue(char* title) {
    // Trimming first brings an opening quote to the front, where the next test looks for it. In
    // "Blue; White" ; old the quotes decide, so the title is Blue; White. Without a closing quote,
    // all the text after the opening one is taken.
    TrimBlanks(title);
    if (title[0] == '"') {
        char* close = std::strchr(title + 1, '"');
        const size_t n = close ? static_cast<size_t>(close - title - 1) : std::strlen(title + 1);
        std::memmove(title, title + 1, n);
        title[n] = '\0';
    } else if (char* comment = std::strchr(title, ';')) {
        *comment = '\0';
    }
    // Trims again, for blanks just inside the quotes or between the title and its comment.
    TrimBlanks(title);
}

// The weights the newest simulators keep in the folder's flight_model.cfg
// ([WEIGHT_AND_BALANCE]), for those the aircraft.cfg did not give.
void ReadFlightModelWeights(const char* acFolder) {
    // With both weights read from aircraft.cfg there is nothing left to look for, and the second
    // file is not opened.
    if (Work.maxGrossRead && Work.emptyRead) return;
    char file[700];
    scpy(file, sizeof file, acFolder);
    BoundedCat(file, sizeof file, "\\flight_model.cfg");
    TextLines t;
    if (!OpenTextLines(file, &t)) return;
    char line[520];
    const int width = t.Wide ? 511 : 255;
    bool empty = false;
    int number = 0;
    bool general = false;
    while (NextTextLine(&t, line, sizeof line, width, &empty)) {
        ++number;
        char key[64];
        const int sep = ReadCfgKey(line, key);
        if (key[0] == '[') {
            general = !std::strcmp(key, "[GENERAL]");
            continue;
        }
        // A weight from aircraft.cfg stands. The Read flags are not set in this function, so when
        // flight_model.cfg gives a weight twice, the later line wins.
        const bool gross = !std::strcmp(key, "MAX_GROSS_WEIGHT") && !Work.maxGrossRead;
        const bool emptyWeight = !std::strcmp(key, "EMPTY_WEIGHT") && !Work.emptyRead;
        // Weights are taken from every section but [GENERAL], the same rule CfgLine applies to
        // aircraft.cfg.
        if (general || (!gross && !emptyWeight)) continue;
        char raw[64], clean[64];
        ReadCfgValue(line, line[sep] ? sep + 1 : sep, true, raw);
        NormalizeWaypoint(clean, sizeof clean, raw);
        int v = 0;
        // A bad number costs its line alone: the value read before it, or 0, stays.
        if (!WholeNumber(clean, &v)) {
            LogF("%s line %d: %s is no number, line skipped: %s", file, number, key, clean);
            continue;
        }
        if (gross) Work.maxGross = v;
        else Work.empty = v;
    }
}

// Takes one line into Work, and titles and registrations straight into the entry. Section headers
// change Work.section, which decides how the lines after them are read, so lines must come in file
// order.
void CfgLine(FleetEntry& e, int index, const char* line, int lineNumber, const char* file) {
    char key[64];
    const int sep = ReadCfgKey(line, key);
    const int from = line[sep] ? sep + 1 : sep;
    if (!std::strcmp(key, "[GENERAL]")) {
        Work.section = SEC_GENERAL;
        return;
    }
    if (key[0] == '[') {
        // Seven characters are compared, so [FLTSIM.0] and [FLTSIM.12] both match. The key has no
        // blanks and is upper case, so "[fltsim.0 ]" matches too.
        Work.section = !std::strncmp(key, "[FLTSIM", 7) ? SEC_FLTSIM : SEC_NONE;
        return;
    }
    char raw[64], clean[64];
    if (Work.section == SEC_GENERAL) {
        if (!std::strcmp(key, "ATC_TYPE")) {
            AtcValue(line, from, false, raw);
            CleanWord(raw, Work.atcType);
        } else if (!std::strcmp(key, "ATC_MODEL")) {
            AtcValue(line, from, true, raw);
            // For the model the first line with text wins, whereas a later ATC_TYPE replaces an
            // earlier one.
            if (!Work.modelAccepted && raw[0]) {
                CleanWord(raw, Work.atcModel);
                Work.modelAccepted = 1;
                LogF("ATC_MODEL read and accepted - %s.", Work.atcModel);
            } else {
                LogF("ATC_MODEL read but not accepted - %s.", raw);
            }
        }
        // Leaves for every key of [GENERAL], so a panel, weight or id there has no effect.
        return;
    }
    if (!std::strcmp(key, "PANEL")) {
        ReadCfgValue(line, from, false, raw);
        CleanWord(raw, Work.panel);
        // One livery that names a panel is enough for the whole aircraft; a later empty PANEL line
        // does not take it back.
        if (Work.panel[0]) Work.hasPanel = 1;
    } else if (!std::strcmp(key, "MAX_GROSS_WEIGHT") || !std::strcmp(key, "EMPTY_WEIGHT") ||
               !std::strcmp(key, "ENGINE_TYPE")) {
        ReadCfgValue(line, from, true, raw);
        NormalizeWaypoint(clean, sizeof clean, raw);
        int v = 0;
        if (!WholeNumber(clean, &v)) {
            LogF("%s line %d: %s is no number, line skipped: %s", file, lineNumber, key, clean);
            return;
        }
        // Three keys come here: M is the gross weight, EM the empty weight, and EN, the one left,
        // the engine type.
        if (key[0] == 'M') {
            Work.maxGross = v;
            Work.maxGrossRead = 1;
        } else if (key[0] == 'E' && key[1] == 'M') {
            Work.empty = v;
            Work.emptyRead = 1;
        } else {
            Work.engine = v;
        }
    } else if (!std::strcmp(key, "ATC_ID")) {
        ReadCfgValue(line, from, true, raw);
        const bool given = raw[0] != '\0';
        NormalizeWaypoint(clean, sizeof clean, raw);
        // Stored before the test for an empty id, so that an empty last line counts: N123 followed
        // by an empty ATC_ID leaves this empty, and noRegistration becomes 1.
        scpy(Work.lastAtcId, sizeof Work.lastAtcId, clean);
        // The id as cleaned: a quote is no part of a registration, and would
        // keep it from ever naming a definition file.
        if (!given || !clean[0]) return;
        const bool discovery = Options.EnableDiscoveryLogging && !Options.DontDisplayAircraft &&
                               !Options.DisableLogAcVariants;
        if (discovery) LogF("VR1:%s VR2:%s VN:%d HN:%d", raw, clean, Work.regCount, index);
        // Repeated ids are stored here as well; ParseOneAircraft drops them when it makes the
        // extra entries.
        if (Work.regCount < RegistrationMax) scpy(Work.regs[Work.regCount++], 64, clean);
        AddRegistration(e, clean, file);
        if (discovery)
            LogF("HAR[%d]:%d", index, static_cast<int>(strnlen(e.registrationList, sizeof e.registrationList)));
    } else if (!std::strcmp(key, "TITLE") && Work.section == SEC_FLTSIM) {
        // A title does not go through ReadCfgValue, which would stop at 63 characters and at a
        // semicolon or comma even within quotes. It uses the shared reader instead, so the line,
        // position and token held there are replaced.
        SetLine(line);
        Reader.Position = from;
        ReadToken(0);
        char title[512];
        scpy(title, sizeof title, Reader.Token);
        TitleValue(title);
        AddTitle(e, title, file);
    }
}

// Fills the first slot past the count and raises the count once the aircraft has a panel and a
// definition. An aircraft that fails leaves the count alone, so the next folder gets the same
// slot. Ids with a definition of their own then add entries behind it.
void ParseOneAircraft(const char* folder, const char* name) {
    char acFolder[600], file[640];
    scpy(acFolder, sizeof acFolder, folder);
    BoundedCat(acFolder, sizeof acFolder, name);
    scpy(file, sizeof file, acFolder);
    BoundedCat(file, sizeof file, "\\aircraft.cfg");
    if (!Quiet()) LogF("Searching for a match to %s", file);
    const int index = FleetCount();
    if (index >= FleetMax) return;
    TextLines t;
    // A sub-folder without a readable aircraft.cfg ends here, before any slot is touched.
    if (!OpenTextLines(file, &t)) return;
    FleetEntry* slot = ClearedFleetSlot(index);
    if (!slot) {
        LogF("ERROR: no memory for fleet entry %d.", index);
        return;
    }
    FleetEntry& e = *slot;
    e.engineType = -1;
    CopyPathBackslashes(e.cfgPath, sizeof e.cfgPath, file);
    scpy(e.folderName, sizeof e.folderName, name);
    std::memset(static_cast<void*>(&Work), 0, offsetof(CfgWork, regs));
    // 0 means piston, so "none read" needs a value of its own.
    Work.engine = -1;

    char line[520];
    const int width = t.Wide ? 511 : 255;
    bool empty = false;
    int number = 1;
    while (NextTextLine(&t, line, sizeof line, width, &empty)) {
        const int lineNumber = number;
        const size_t len = std::strlen(line);
        // The number counts line feeds: a piece of text returned without one leaves it alone, so
        // the rest of that line is logged under the same number.
        if (len && line[len - 1] == '\n') ++number;
        if (t.Wide && empty) {
            if (Profile.ConfigLogLevel >= 3) LogMessage("Null Line!");
            continue;
        }
        CfgLine(e, index, line, lineNumber, file);
    }
    // Has to follow the whole aircraft.cfg, since it fills in what that file left out.
    ReadFlightModelWeights(acFolder);

    if (!Work.hasPanel) {
        char panel[700];
        scpy(panel, sizeof panel, acFolder);
        BoundedCat(panel, sizeof panel, "\\panel\\panel.cfg");
        // Second chance for an aircraft whose file names no panel: a panel.cfg in its own panel
        // folder.
        if (win::FileExists(panel)) Work.hasPanel = 1;
    }
    if (!Work.hasPanel) {
        if (!Quiet()) {
            LogMessage("This aircraft has no directly referenced panel.");
            LogMessage("We can't find a panel for this this aircraft so it likely can't be flown by a human.");
        }
        std::memset(static_cast<void*>(&e), 0, sizeof e);
        return;
    }
    // The model is preferred; the type serves when the model is missing or was cleaned to nothing.
    scpy(e.type, sizeof e.type, Work.atcModel[0] ? Work.atcModel : Work.atcType);
    if (!Quiet()) LogF("Its type is %s. Its folder is %s. HN: %d.", e.type, e.folderName, index);
    else if (Profile.ConfigLogLevel >= 1) LogF("Its Type: %s - Its Folder: %s - HN: %d.", e.type, e.folderName, index);
    e.registration[0] = '\0';

    char type[64];
    scpy(type, sizeof type, e.type);
    const int found = LoadAircraft(type, "", "", e.folderName);
    SetFlightType();
    // Any result but 1 drops the aircraft: the entry is wiped and not counted.
    if (found != 1) {
        std::memset(static_cast<void*>(&e), 0, sizeof e);
        return;
    }
    // The map record keeps its Name from one read to the next: a map
    // without one must not name this aircraft after the one before.
    Mapping.Name[0] = '\0';
    // The map's Name goes first, the definition's second. MayHaveMap can skip LoadMapping
    // altogether, which is another reason for Name to be emptied beforehand.
    if (MayHaveMap(e.folderName) && LoadMapping(e.folderName, "") == 1 && Mapping.Name[0])
        scpy(e.name, sizeof e.name, Mapping.Name);
    else scpy(e.name, sizeof e.name, AcConfig.Name);
    e.maxGrossWeight = Work.maxGross;
    e.emptyWeight = Work.empty;
    e.engineType = Work.engine;
    e.noRegistration = Work.lastAtcId[0] ? 0 : 1;
    // Raised after every field is set. The loop below also needs it, since FleetAt gives nullptr
    // for an entry that is not counted.
    SetFleetCount(index + 1);

    // With one id or none, the entry just made stands for the whole aircraft.
    if (Work.regCount <= 1) return;
    for (int r = 0; r < Work.regCount && FleetCount() < FleetMax; ++r) {
        const char* reg = Work.regs[r];
        bool seen = false;
        // The same id on two liveries is one aircraft, not two entries.
        for (int k = 0; k < r && !seen; ++k) seen = !strcasecmp(Work.regs[k], reg);
        if (!reg[0] || seen || !MayHaveOwnDefinition(reg)) continue;
        // The reference stays good while entries are added, because the table grows by chunks and
        // does not move the old ones.
        const FleetEntry& base = *FleetAt(index);
        // Copied afresh in each round, so that whatever LoadAircraft does to its buffer cannot
        // reach the next id or the stored entry.
        scpy(type, sizeof type, base.type);
        if (LoadAircraft(type, reg, "", base.folderName) == -1) continue;
        // The slot comes cleared and its two lists are not filled, so a per-registration entry has
        // no row in MyLiveries.csv.
        FleetEntry* more = ClearedFleetSlot(FleetCount());
        if (!more) return;
        scpy(more->cfgPath, sizeof more->cfgPath, base.cfgPath);
        scpy(more->folderName, sizeof more->folderName, base.folderName);
        scpy(more->type, sizeof more->type, base.type);
        scpy(more->registration, sizeof more->registration, reg);
        // AcConfig is the shared record, so its Name is read right after this id's LoadAircraft.
        // Name and id are joined by a blank: "Freighter" and N123 give "Freighter N123".
        scpy(more->name, sizeof more->name, AcConfig.Name);
        BoundedCat(more->name, sizeof more->name, " ");
        BoundedCat(more->name, sizeof more->name, reg);
        more->maxGrossWeight = base.maxGrossWeight;
        more->emptyWeight = base.emptyWeight;
        more->engineType = base.engineType;
        more->noRegistration = 0;
        SetFleetCount(FleetCount() + 1);
    }
}

// ---------------------------------------------------------------- codec

void PutInt(std::string& out, int32_t v) {
    unsigned char b[4];
    win::PutI32(b, v);
    out.append(reinterpret_cast<const char*>(b), 4);
}

void PutCounted(std::string& out, const char* field, size_t room) {
    // At most room - 1 bytes, the longest text ReadCountedString accepts for a field of that size.
    const size_t n = strnlen(field, room - 1);
    // Low byte first: a length of 300 is written as 0x2C, 0x01.
    unsigned char b[2] = {static_cast<unsigned char>(n & 0xFF), static_cast<unsigned char>(n >> 8)};
    out.append(reinterpret_cast<const char*>(b), 2);
    out.append(field, n);
}

// A quoted CSV field: a double quote inside is doubled.
void PutCsv(std::string& out, const char* field, size_t room) {
    out += '"';
    const size_t n = strnlen(field, room);
    for (size_t i = 0; i < n; ++i) {
        out += field[i];
        if (field[i] == '"') out += '"';
    }
    out += '"';
}

bool ReadInt(FleetReader* r, int32_t* v) {
    // Pos never passes Size, so the difference cannot wrap below zero. ReadCountedString relies on
    // this too.
    if (r->Size - r->Pos < 4) return false;
    *v = win::GetI32(r->Data + r->Pos);
    r->Pos += 4;
    ++r->Items;
    return true;
}

// An empty file name gives the folder itself, which WriteMyAircraft uses to create it.
std::string DbPath(const char* file) {
    std::string p = Folders.RootFolder;
    p += "Skyhollow\\Aircraft\\";
    p += file;
    return p;
}

bool WriteOne(const std::string& path, const std::string& bytes, const char* mode) {
    win::AtomicFile f;
    if (!win::BeginAtomic(path.c_str(), &f, mode)) return false;
    // A short write is aborted instead of committed, so a cut-off file does not take the place of
    // the old one.
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.fp) != bytes.size()) {
        win::AbortAtomic(&f);
        return false;
    }
    return win::CommitAtomic(&f) == 1;
}

} // namespace

int ParseAircraftCfg(const char* folder) {
    // IsIgnoredFolder judges by the loaded rules, so they must be there before the first
    // sub-folder is tested.
    LoadIgnoreRules();
    char base[600];
    scpy(base, sizeof base, folder);
    // Sub-folder names are appended directly to this path, which therefore has to end in a
    // backslash.
    AddTrailingBackslash(base, sizeof base);
    char pattern[620];
    scpy(pattern, sizeof pattern, base);
    BoundedCat(pattern, sizeof pattern, "*.*");
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return 0;
    // Built again for each folder scanned, so definitions and maps added since the last scan are
    // found.
    IndexRegistrationTails();
    IndexMapNames();
    // Paired with EndDefinitionLookups after the loop. A new early return in between would leave
    // the lookups open.
    if (FleetScanIndexes) BeginDefinitionLookups();
    do {
        if (!fd.isDirectory || !std::strcmp(fd.cFileName, ".") || !std::strcmp(fd.cFileName, "..")) continue;
        if (IsIgnoredFolder(fd.cFileName)) continue;
        ParseOneAircraft(base, fd.cFileName);
    } while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    if (FleetScanIndexes) EndDefinitionLookups();
    return 0;
}

bool ReadCountedString(FleetReader* r, char* field, size_t room) {
    // Without this test the subtraction of 2 further down could wrap and let a bad length through.
    if (r->Size - r->Pos < 2) return false;
    const size_t n = r->Data[r->Pos] | (static_cast<size_t>(r->Data[r->Pos + 1]) << 8);
    // A field of 64 bytes takes 63 characters and the end. On every refusal the position and the
    // item count stay as they were.
    if (n > room - 1 || r->Size - r->Pos - 2 < n) return false;
    // The writer never stores a zero byte inside a text.
    if (std::memchr(r->Data + r->Pos + 2, 0, n)) return false;
    std::memcpy(field, r->Data + r->Pos + 2, n);
    field[n] = '\0';
    r->Pos += 2 + n;
    ++r->Items;
    return true;
}

// The order of the six texts and four numbers is the file format: DecodeFleet reads them in
// exactly this order, so a change here needs the same change there.
void EncodeFleet(std::string* bin, std::string* csv, std::string* liveries) {
    const int count = FleetCount();
    bin->clear();
    csv->clear();
    liveries->clear();
    PutInt(*bin, count);
    char head[32];
    std::snprintf(head, sizeof head, "%d\n", count);
    *csv += head;
    for (int i = 0; i < count; ++i) {
        const FleetEntry& e = *FleetAt(i);
        PutCounted(*bin, e.cfgPath, sizeof e.cfgPath);
        PutCounted(*bin, e.folderName, sizeof e.folderName);
        PutCounted(*bin, e.type, sizeof e.type);
        PutCounted(*bin, e.registration, sizeof e.registration);
        PutCounted(*bin, e.name, sizeof e.name);
        PutCounted(*bin, e.registrationList, sizeof e.registrationList);
        PutInt(*bin, e.maxGrossWeight);
        PutInt(*bin, e.emptyWeight);
        PutInt(*bin, e.noRegistration);
        PutInt(*bin, e.engineType);

        char regs[FleetListBytes];
        // Worked on as a copy, because the entry itself must keep its 0x01 separators.
        scpy(regs, sizeof regs, e.registrationList);
        size_t n = std::strlen(regs);
        // The last separator goes first, or the field would end in a comma: N1, 0x01, N2, 0x01
        // becomes "N1,N2".
        if (n && regs[n - 1] == FleetRegSeparator) regs[--n] = '\0';
        for (char* p = regs; *p; ++p)
            if (*p == FleetRegSeparator) *p = ',';
        PutCsv(*csv, e.cfgPath, sizeof e.cfgPath);
        *csv += ',';
        PutCsv(*csv, e.folderName, sizeof e.folderName);
        *csv += ',';
        PutCsv(*csv, e.type, sizeof e.type);
        *csv += ',';
        PutCsv(*csv, e.registration, sizeof e.registration);
        *csv += ',';
        PutCsv(*csv, e.name, sizeof e.name);
        *csv += ',';
        PutCsv(*csv, regs, sizeof regs);
        char nums[80];
        std::snprintf(nums, sizeof nums, ",%d,%d,%d,%d\n", e.maxGrossWeight, e.emptyWeight, e.noRegistration,
                      e.engineType);
        *csv += nums;

        const size_t titles = strnlen(e.titleList, sizeof e.titleList);
        if (!titles) continue;
        int commas = 0;
        for (size_t k = 0; k < titles; ++k) commas += e.titleList[k] == ',';
        PutCsv(*liveries, e.cfgPath, sizeof e.cfgPath);
        *liveries += ',';
        PutCsv(*liveries, e.type, sizeof e.type);
        std::snprintf(nums, sizeof nums, ",%d", commas);
        *liveries += nums;
        // Appended without a comma, since each title in the list brings its own.
        liveries->append(e.titleList, titles);
        *liveries += '\n';
    }
    // The trailer counts the items before it: one for the count and ten per entry, so three
    // entries give 31. DecodeFleet compares it with the items it has read.
    PutInt(*bin, 1 + 10 * count);
}

// Replaces the table whatever the outcome: it is emptied first and, after bad data, once more, so
// no half-read fleet is left.
bool DecodeFleet(const unsigned char* data, size_t size) {
    ResetAircraftTables();
    FleetReader r{data, size, 0, 0};
    int32_t count = 0;
    bool good = ReadInt(&r, &count) && count >= 0 && count <= FleetMax;
    for (int i = 0; good && i < count; ++i) {
        // FleetSlot, not FleetAt: the count stays 0 until the whole image has been checked. The
        // slots are clear after the reset, so the title lists, which the image does not hold, are
        // empty.
        FleetEntry* e = FleetSlot(i);
        good = e && ReadCountedString(&r, e->cfgPath, sizeof e->cfgPath) &&
               ReadCountedString(&r, e->folderName, sizeof e->folderName) &&
               ReadCountedString(&r, e->type, sizeof e->type) &&
               ReadCountedString(&r, e->registration, sizeof e->registration) &&
               ReadCountedString(&r, e->name, sizeof e->name) &&
               ReadCountedString(&r, e->registrationList, sizeof e->registrationList) &&
               ReadInt(&r, &e->maxGrossWeight) && ReadInt(&r, &e->emptyWeight) &&
               ReadInt(&r, &e->noRegistration) && ReadInt(&r, &e->engineType);
    }
    // Taken before the trailer is read, because ReadInt counts the trailer as an item too.
    const int itemsBefore = r.Items;
    int32_t trailer = 0;
    good = good && ReadInt(&r, &trailer) && trailer == itemsBefore;
    if (!good) {
        ResetAircraftTables();
        LogMessage("Bad data in aircraft db.");
        return false;
    }
    SetFleetCount(count);
    return true;
}

bool LoadMyAircraft() {
    if (Options.AutoscanAircraftOnStart == 1) return false;
    const std::string path = DbPath("MyAircraft.bin");
    FILE* fp = win::OpenFile(path.c_str(), "rb");
    if (!fp) return false;
    // The largest image: an entry's texts hold at most 9090 bytes, and six lengths and four
    // numbers add 28, so 8192 entries make 74,694,656 bytes, plus 8 for the count and the trailer.
    std::string bytes;
    char block[65536];
    size_t got;
    // A full fleet is about 74 MB; anything past that is no database.
    constexpr size_t Bound = 80u << 20;
    while ((got = std::fread(block, 1, sizeof block, fp)) > 0 && bytes.size() <= Bound) bytes.append(block, got);
    std::fclose(fp);
    return DecodeFleet(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

void WriteMyAircraft() {
    // An empty fleet leaves the files on disk as they are, so a scan that found nothing does not
    // wipe the last database.
    if (FleetCount() == 0) {
        LastWrite = 0;
        return;
    }
    const std::string bin = DbPath("MyAircraft.bin");
    std::string folder = DbPath("");
    win::CreateDirectories(folder.c_str());
    // The copy has to be made before the new database replaces the old one. A failed backup is
    // logged and does not stop the write.
    if (win::FileExists(bin.c_str())) {
        if (win::CopyFile(bin.c_str(), DbPath("MyAircraft.bak").c_str(), 0)) LogMessage("Aircraft database backed up.");
        else LogF("ERROR: the aircraft database could not be backed up (%s).", DbPath("MyAircraft.bak").c_str());
    }
    std::string binBytes, csv, liveries;
    EncodeFleet(&binBytes, &csv, &liveries);
    // Binary mode matters, since text mode on Windows would turn each 0x0A byte into two. When
    // this write fails the CSV twins are not written either, so they do not run ahead of the
    // database.
    if (!WriteOne(bin, binBytes, "wb")) {
        LogF("ERROR: aircraft database not written (%s)", bin.c_str());
        LastWrite = -1;
        return;
    }
    LastWrite = 1;
    const std::string csvPath = DbPath("MyAircraft.csv");
    if (!WriteOne(csvPath, csv, "w")) LogF("ERROR: %s not written", csvPath.c_str());
    const std::string livPath = DbPath("MyLiveries.csv");
    if (!WriteOne(livPath, liveries, "w")) LogF("ERROR: %s not written", livPath.c_str());
}

int LastFleetWrite() { return LastWrite; }
