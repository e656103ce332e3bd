/*
 * Brings the older Administrator from nothing to a known simulator, folders and lists.
 * StartAdministrator drives it in a fixed order: find the simulator kind and root, derive the
 * product folders, release the log lines held back until then, enter the module in the simulator's
 * DLL.XML, and scan voices and installed aircraft. Results are left in the shared AdminState and
 * Folders, which the pages read later. The aircraft scan parses through the one shared Reader, so
 * only one file can be read at a time. Failures along the way are logged or shown, and start-up
 * goes on.
 */
#include "legacy/admin/startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "engine/admin/pending.h"
#include "engine/admin/shell.h"
#include "engine/admin/startup.h"
#include "engine/core/log.h"
#include "engine/groundops/channels.h"
#include "engine/core/startup.h"
#include "engine/core/strings.h"
#include "legacy/admin/adminstate.h"
#include "legacy/common/aircraft.h"
#include "legacy/common/config.h"
#include "legacy/common/linereader.h"
#include "legacy/common/log.h"
#include "platform/fsuipc/fsuipc.h"
#include "platform/win/bomtext.h"
#include "platform/win/clock.h"
#include "platform/win/dialogs.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/random.h"
#include "platform/win/registry.h"
#include "platform/win/shell.h"
#include "platform/win/text_util.h"

namespace legacy {

namespace {

// The same path as in ModuleBlock's Path line. NamesModule looks for it to tell that the list
// already has the entry; if the two differed, every start would add another block.
constexpr char ModulePath[] = "Skyhollow\\bin\\Skyhollow.dll";
constexpr char EndTagText[] = "/SimBase.Document";
// Ends with the document's closing tag because AddModuleBlock puts this text in place of the
// closing line, not before it.
constexpr char ModuleBlock[] = "  <Launch.Addon>\n"
                               "        <Name>Skyhollow</Name>\n"
                               "        <Disabled>False</Disabled>\n"
                               "        <ManualLoad>False</ManualLoad>\n"
                               "        <Path>Skyhollow\\bin\\Skyhollow.dll</Path>\n"
                               "  </Launch.Addon>\n"
                               "</SimBase.Document>\n";

// Lines logged before the root (and so the log's folder) is known; written
// once the product folders are set.
std::vector<std::string> EarlyLines;
bool FoldersSettled = false;

// Early lines are stored as copies, since callers pass local buffers, and FlushEarlyLines writes
// them in the order they came.
void Log(const char* text) {
    if (FoldersSettled) LogMessage(text);
    else EarlyLines.emplace_back(text);
}

void FlushEarlyLines() {
    FoldersSettled = true;
    for (const std::string& line : EarlyLines) LogMessage(line.c_str());
    EarlyLines.clear();
}

// An install path as the registry holds it, with a trailing backslash; ""
// when the key or value is missing.
void ReadInstallPath(const char* key, const char* value, char* out) {
    // Emptied before the query, so a missing key leaves "" and callers need only test the first
    // character.
    out[0] = '\0';
    char buf[AdminPathSize] = {};
    if (win::RegQueryString(win::Hive::LocalMachine, key, value, buf, sizeof buf) != 0 || !buf[0]) return;
    scpy(out, AdminPathSize, buf);
    AddTrailingBackslash(out, AdminPathSize);
}

// Kind 10 is FSX and 9 is FS2004; 0 means undecided. Kind and root are set together, but the root
// may be "" when the registry gave no path.
void Settle(int kind, const char* root) {
    AdminState.SimKind = kind;
    scpy(AdminState.Root, sizeof AdminState.Root, root);
}

// FSX.EXE, then FS9.EXE, in folder (ending in a backslash).
bool ProbeExecutables(const char* folder) {
    // FSX is tried first, so a folder holding both programs counts as kind 10.
    if (FilePresent(folder, "FSX.EXE", false)) {
        Settle(10, folder);
        return true;
    }
    if (FilePresent(folder, "FS9.EXE", false)) {
        Settle(9, folder);
        return true;
    }
    return false;
}

void DetectFromCurrentFolder() {
    char cwd[AdminPathSize] = {};
    // GetCurrentDirectory returns the size it needs when the buffer is too small, so a result this
    // large means cwd holds no usable path.
    if (win::GetCurrentDirectory(sizeof cwd, cwd) >= sizeof cwd) cwd[0] = '\0';
    char upper[AdminPathSize];
    scpy(upper, sizeof upper, cwd);
    MakeUpper(upper);
    // Started from the product's own bin folder, the path is cut at the product's name:
    // C:\FSX\SKYHOLLOW\BIN becomes C:\FSX\, which keeps the backslash ProbeExecutables needs.
    if (char* bin = std::strstr(upper, "SKYHOLLOW\\BIN")) {
        *bin = '\0';
        // The FSX match wins over the FS2004 one.
        if (AdminState.Fs9Path[0] && std::strcmp(upper, AdminState.Fs9Path) == 0) Settle(9, upper);
        if (AdminState.FsxPath[0] && std::strcmp(upper, AdminState.FsxPath) == 0) Settle(10, upper);
        // The programs are looked for only when neither registry path settled the kind.
        if (AdminState.SimKind == 0) ProbeExecutables(upper);
        return;
    }
    // Started anywhere else, the current folder itself is tried as the simulator folder. If
    // nothing is found the kind stays 0 and StartAdministrator asks.
    char folder[AdminPathSize];
    scpy(folder, sizeof folder, cwd);
    AddTrailingBackslash(folder, sizeof folder);
    ProbeExecutables(folder);
}

void AskKind() {
    // Either answer settles the kind, but the registry path taken with it may be empty; ChooseRoot
    // then follows.
    if (win::MessageBox(nullptr, "Do you want to administer for FSX?", "Which Version?", win::MB_YESNO) == win::IDYES)
        Settle(10, AdminState.FsxPath);
    else
        Settle(9, AdminState.Fs9Path);
}

void ChooseRoot() {
    const bool fs9 = AdminState.SimKind == 9;
    const char* title = fs9 ? "Please browse and select FS9.EXE to locate your Flight Simulator folder"
                            : "Please browse and select FSX.EXE to locate your Flight Simulator folder";
    char chosen[260] = {};
    // Cancelling leaves the root empty, and start-up goes on without one. The filter is a name and
    // pattern pair closed by an empty string, as Windows file dialogs take it.
    if (!ChooseOpenFile(nullptr, title, chosen, sizeof chosen, fs9 ? "FS9.EXE" : "FSX.EXE",
                        "Flight Simulator\0*.EXE\0\0", nullptr))
        return;
    // The chooser leaves the chosen file's folder, with its backslash. A
    // folder the root cannot hold whole would name another one.
    char root[AdminPathSize + 8];
    scpy(root, sizeof root, AdminShell.SharedPath);
    AddTrailingBackslash(root, sizeof root);
    // root is larger than the field it is meant for, so a path that is too long shows here instead
    // of being cut unnoticed. A length equal to the field's size is refused too, as the terminator
    // needs a byte.
    if (std::strlen(root) >= sizeof AdminState.Root) {
        Log("The chosen simulator folder's path is too long.");
        win::MessageBox(nullptr, "The chosen simulator folder's path is too long (at most 255 characters).",
                        "Which Version?", win::MB_OK);
        return;
    }
    scpy(AdminState.Root, sizeof AdminState.Root, root);
}

// The root's last component: after the last-but-one backslash, up to the
// final one.
void SetSimFolderName() {
    const char* root = AdminState.Root;
    size_t end = std::strlen(root);
    if (end && root[end - 1] == '\\') --end;
    size_t start = end;
    while (start > 0 && root[start - 1] != '\\') --start;
    const size_t n = end - start;
    char name[AdminPathSize] = {};
    std::memcpy(name, root + start, n < sizeof name - 1 ? n : sizeof name - 1);
    scpy(AdminState.SimFolderName, sizeof AdminState.SimFolderName, name);
}

void SetTitle() {
    // Uses the folder name, so SetSimFolderName has to run first.
    std::snprintf(AdminState.WindowTitle, sizeof AdminState.WindowTitle,
                  "Skyhollow %d.%d.%d (BETA %d) Administrator - %s", AdminVersionMajor, AdminVersionMinor,
                  AdminVersionBuild, AdminBeta, AdminState.SimFolderName);
}

bool ReadWhole(const char* winPath, std::string* out) {
    // Binary mode keeps line ends and any leading byte order mark as they are, which
    // RegisterModule needs to write the list back in the same form.
    FILE* fp = win::OpenFile(winPath, "rb");
    if (!fp) return false;
    out->clear();
    char buf[8192];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) out->append(buf, n);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, so a partly
    // read file is not taken for a whole one.
    const bool ok = !std::ferror(fp);
    std::fclose(fp);
    return ok;
}

void OpenFsuipc() {
    AdminState.FsuipcOpen = AdminState.FsuipcRead = false;
    unsigned long result = 0;
    if (!fsuipc::Open(fsuipc::SIM_ANY, &result)) return;
    unsigned char time[3] = {};
    // Read only queues the request and Process carries it out, so both flags turn true only after
    // a full exchange. An opened link that answers nothing still counts as closed.
    if (fsuipc::Read(0x0238, sizeof time, time, &result) && fsuipc::Process(&result))
        AdminState.FsuipcOpen = AdminState.FsuipcRead = true;
}

// The aircraft.cfg value after "=": without leading blanks and tabs and
// without double quotes.
void ReadCfgValue(char* out, int size) {
    SkipSeparator();
    ReadTokenColon(0);
    const char* v = Reader.Token;
    while (*v == ' ' || *v == '\t') ++v;
    int n = 0;
    // Quotes are dropped wherever they stand and the result is cut to size - 1 characters: a token
    // of "A320" in quotes gives A320.
    for (; *v && n < size - 1; ++v)
        if (*v != '"') out[n++] = *v;
    out[n] = '\0';
}

// An ATC value; a localised text of the newest simulators
// ("TT:ATCCOM.AC_MODEL_A320.0.text") gives its model or type as the
// simulator's own texts do.
void ReadAtcValue(char* out, int size, bool model) {
    char rest[LineBufferSize];
    // Works on a copy from the reader's position just after the key. Reader.Pos does not move, so
    // ReadCfgValue can still read the same value when the text is not a localised one.
    scpy(rest, sizeof rest, Reader.Line + Reader.Pos);
    if (char* end = std::strpbrk(rest, "\r\n")) *end = '\0';
    if (!LocalizedAtcText(rest, model, out, size)) ReadCfgValue(out, size);
}

// The key of the line just read: its first token upper-cased, blanks out.
void LineKey(char* key) {
    // Starts the line from its beginning and leaves the position after the key, where the value
    // readers go on. key needs room for a whole token, as the copy has no limit of its own.
    Reader.Pos = 0;
    ReadToken(1);
    int k = 0;
    for (const char* c = Reader.Token; *c; ++c)
        if (*c != ' ') key[k++] = *c;
    key[k] = '\0';
}

// The weights the newest simulators keep in flight_model.cfg beside the
// aircraft.cfg, for those it did not give.
void ReadFlightModelWeights(const char* cfgPath, char* gross, char* empty, bool needGross, bool needEmpty) {
    std::string path(cfgPath);
    // Both separators count, because the scan joins its part of the path with "/": a path ending
    // in A320/aircraft.cfg becomes A320/flight_model.cfg.
    const size_t cut = path.find_last_of("/\\");
    path = (cut == std::string::npos ? std::string() : path.substr(0, cut + 1)) + "flight_model.cfg";
    FILE* fp = win::OpenFile(path.c_str(), "r");
    if (!fp) return;
    while (ReadLine(fp)) {
        char key[TokenBufferSize];
        LineKey(key);
        // The whole file is read, so the last line with a key decides its value. A weight that
        // aircraft.cfg already gave is left alone.
        if (needGross && std::strcmp(key, "MAX_GROSS_WEIGHT") == 0) ReadCfgValue(gross, TokenBufferSize);
        else if (needEmpty && std::strcmp(key, "EMPTY_WEIGHT") == 0) ReadCfgValue(empty, TokenBufferSize);
    }
    std::fclose(fp);
}

void ReadAircraftCfg(FILE* fp, InstalledAircraft& entry) {
    char atcType[TokenBufferSize] = {}, atcModel[TokenBufferSize] = {};
    char gross[TokenBufferSize] = {}, empty[TokenBufferSize] = {};
    // These record that the key was present, not that it had a value: an empty weight in
    // aircraft.cfg still keeps flight_model.cfg from being asked for it.
    bool grossGiven = false, emptyGiven = false;
    while (ReadLine(fp)) {
        char key[TokenBufferSize];
        LineKey(key);
        if (std::strcmp(key, "ATC_TYPE") == 0) ReadAtcValue(atcType, sizeof atcType, false);
        else if (std::strcmp(key, "ATC_MODEL") == 0) ReadAtcValue(atcModel, sizeof atcModel, true);
        else if (std::strcmp(key, "MAX_GROSS_WEIGHT") == 0) {
            ReadCfgValue(gross, sizeof gross);
            grossGiven = true;
        } else if (std::strcmp(key, "EMPTY_WEIGHT") == 0) {
            ReadCfgValue(empty, sizeof empty);
            emptyGiven = true;
        }
    }
    // Runs after the loop over fp has ended, since this call takes over the shared Reader for
    // another file.
    if (!grossGiven || !emptyGiven) ReadFlightModelWeights(entry.CfgPath, gross, empty, !grossGiven, !emptyGiven);
    TrimTrailingBlanks(atcType);
    TrimTrailingBlanks(atcModel);
    // A name longer than the list's field is cut to it.
    scpy(entry.Name, sizeof entry.Name, atcModel[0] ? atcModel : atcType);
    // The aircraft's own name is used to look for a definition. Without one the entry is marked
    // "*NOTFOUND" with zero weights, but ScanInstalledAircraft still counts it.
    if (LoadAircraft(entry.Name, "", nullptr) < 0) {
        scpy(entry.Definition, sizeof entry.Definition, "*NOTFOUND");
        entry.MaxGrossWeight = entry.EmptyWeight = 0;
        return;
    }
    // LoadAircraft fills the shared Aircraft, so the definition's name is copied out before the
    // next folder's load replaces it.
    scpy(entry.Definition, sizeof entry.Definition, Aircraft.Def.Name);
    entry.MaxGrossWeight = TextNumber(gross);
    entry.EmptyWeight = TextNumber(empty);
}

} // namespace

void TrimTrailingBlanks(char* text) {
    if (!text || !text[0]) return;
    // Counts down to index 1 only, which keeps the unsigned index from wrapping; the first
    // character always stays.
    for (size_t i = std::strlen(text) - 1; i > 0 && text[i] == ' '; --i) text[i] = '\0';
}

int SaveProfile(const char* logged) {
    const int written = WriteCfg("profile.cfg");
    // Only a file that was written is claimed; the caller tells a failure.
    if (written >= 0) LogMessage(logged);
    return written;
}

void SetProductFolders(const char* root) {
    struct {
        char* field;
        const char* tail;
    } const rows[] = {
        {Folders.Product, "Skyhollow\\"},
        {Folders.Config, "Skyhollow\\Config\\"},
        {Folders.Airlines, "Skyhollow\\Airlines\\"},
        {Folders.Aircraft, "Skyhollow\\Aircraft\\"},
    };
    // The tail is appended directly, so root must end in a backslash; a null root gives paths
    // relative to the current folder.
    for (const auto& r : rows) std::snprintf(r.field, FolderSize, "%s%s", root ? root : "", r.tail);
    // The profile's own folders until it names others: relative to the
    // simulator folder, where the Administrator works.
    scpy(Folders.Data, sizeof Folders.Data, "Skyhollow\\Data\\");
    scpy(Folders.Backup, sizeof Folders.Backup, "Skyhollow\\Backup\\");
}

int ScanVoiceFolders(const char* folder) {
    char pattern[AdminPathSize + 8];
    std::snprintf(pattern, sizeof pattern, "%s\\*.*", folder ? folder : "");
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return 0;
    do {
        const char* name = fd.cFileName;
        // The length is tested before name[2] is read, and this also drops "." and "..". The
        // continue jumps to the loop's condition, so the next folder is still fetched.
        if (!fd.isDirectory || std::strlen(name) >= 66 || std::strlen(name) < 3 || name[2] != '_') continue;
        // The second letter picks the list and the name begins after the underscore: FO_Alpha adds
        // "Alpha" to FoVoices, FA_Alpha adds it to FaVoices. Once a list is full, further names
        // for it are passed over.
        if (name[1] == 'O' && AdminState.FoVoiceCount < VoiceListMax)
            scpy(AdminState.FoVoices[AdminState.FoVoiceCount++], VoiceNameSize, name + 3);
        else if (name[1] == 'A' && AdminState.FaVoiceCount < VoiceListMax)
            scpy(AdminState.FaVoices[AdminState.FaVoiceCount++], VoiceNameSize, name + 3);
    } while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    return 0;
}

int ScanInstalledAircraft(const char* folder) {
    char pattern[AdminPathSize + 8];
    std::snprintf(pattern, sizeof pattern, "%s\\*.*", folder ? folder : "");
    win::FindData fd{};
    win::FindHandle h = win::FindFirstFile(pattern, &fd);
    if (!h) return 0;
    do {
        if (!fd.isDirectory || std::strcmp(fd.cFileName, ".") == 0 || std::strcmp(fd.cFileName, "..") == 0) continue;
        char path[600];
        const int n = std::snprintf(path, sizeof path, "%s/%s/aircraft.cfg", folder, fd.cFileName);
        // A path the list cannot hold whole would name another file.
        if (n < 0 || n >= static_cast<int>(sizeof AdminState.Installed[0].CfgPath)) continue;
        FILE* fp = win::OpenFile(path, "r");
        // A folder without an aircraft.cfg is no aircraft and is skipped.
        if (!fp) continue;
        // The file is already open when the full list is noticed, so it is closed before the scan
        // stops.
        if (AdminState.InstalledCount >= InstalledAircraftMax) {
            std::fclose(fp);
            break;
        }
        InstalledAircraft& entry = AdminState.Installed[AdminState.InstalledCount];
        entry = InstalledAircraft{};
        // Set before ReadAircraftCfg, which derives the path of flight_model.cfg from it.
        scpy(entry.CfgPath, sizeof entry.CfgPath, path);
        ReadAircraftCfg(fp, entry);
        std::fclose(fp);
        // Raised only after the entry is filled, so the count never includes a half-read aircraft.
        ++AdminState.InstalledCount;
    } while (win::FindNextFile(h, &fd));
    win::FindClose(h);
    return 0;
}

// The comparison is exact, letter case included.
bool NamesModule(const std::string& text) { return text.find(ModulePath) != std::string::npos; }

std::string AddModuleBlock(const std::string& text, int* replaced) {
    const char* lineEnd = win::TextLineEnd(text);
    std::string out;
    int count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // end lies just past the newline, so each line keeps its own ending; a last line without
        // one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(pos, end - pos);
        if (line.find(EndTagText) != std::string::npos) {
            // The block's lines end as the list's own lines do.
            for (const char* p = ModuleBlock; *p; ++p) {
                if (*p == '\n') out += lineEnd;
                else out += *p;
            }
            // RegisterModule reads a count of 0 as a list without a closing line and then does not
            // write it.
            ++count;
        } else {
            out += line;
        }
        pos = end;
    }
    if (replaced) *replaced = count;
    return out;
}

std::string ModuleListKind(const std::string& text) {
    std::string upper(text);
    // Only a to z change and the length stays the same, so positions found in the upper-cased copy
    // also hold in text.
    for (char& ch : upper) ch = ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
    const size_t root = upper.find("<SIMBASE.DOCUMENT");
    if (root == std::string::npos) return "";
    const size_t close = upper.find('>', root);
    const std::string tag = upper.substr(root, close == std::string::npos ? std::string::npos : close - root);
    // Tries each TYPE in the opening tag until one is a real attribute: <SimBase.Document
    // Type="Launch"> returns Launch. The blank required before it passes over names such as
    // SUBTYPE, and the closing quote must be of the same kind as the opening one.
    for (size_t at = tag.find("TYPE"); at != std::string::npos; at = tag.find("TYPE", at + 4)) {
        if (at == 0 || !std::strchr(" \t\r\n", tag[at - 1])) continue;
        size_t p = tag.find_first_not_of(" \t\r\n", at + 4);
        if (p == std::string::npos || tag[p] != '=') continue;
        p = tag.find_first_not_of(" \t\r\n", p + 1);
        if (p == std::string::npos || (tag[p] != '"' && tag[p] != '\'')) continue;
        const size_t end = tag.find(tag[p], p + 1);
        if (end == std::string::npos) continue;
        // As the list spells it.
        return text.substr(root + p + 1, end - p - 1);
    }
    return "";
}

// Adds the module to DLL.XML at most once and returns which case applied. Every check comes before
// the first write to the list, so each early return leaves it unchanged.
int RegisterModule() {
    char appData[AdminPathSize] = {};
    if (!win::GetAppDataFolder(appData, sizeof appData)) return ModuleListMissing;
    const size_t n = std::strlen(appData);
    // The paths below bring their own backslash.
    if (n && appData[n - 1] == '\\') appData[n - 1] = '\0';
    const std::string list = std::string(appData) + "\\MICROSOFT\\FSX\\DLL.XML";
    const std::string backup = std::string(appData) + "\\MICROSOFT\\FSX\\DLLXML.BAK";
    std::string bytes, text;
    if (!ReadWhole(list.c_str(), &bytes)) {
        // Kept at once, because the calls that follow may set errno again before the message uses
        // it.
        const int error = errno;
        if (win::FileExists(list.c_str()) != 1) return ModuleListMissing;
        // There but not readable: named, with the reason, and kept.
        char message[AdminPathSize * 2 + 160];
        std::snprintf(message, sizeof message,
                      "Skyhollow could not be added to the simulator's module list:\n%s\nIt cannot be read (%s); "
                      "the list was left as it was.",
                      win::HostPath(list.c_str()).c_str(), std::strerror(error));
        LogMessage(message);
        win::MessageBox(nullptr, message, "DLL.XML", win::MB_OK);
        return ModuleListFailed;
    }

    char leftover[AdminPathSize + 32];
    std::snprintf(leftover, sizeof leftover, "%sSkyhollow\\bin\\Admin.dll", AdminState.Root);
    // Done as soon as the list has been read, whether or not the module turns out to be listed
    // already.
    if (win::FileExists(leftover)) win::DeleteFile(leftover);

    // A UTF-16 list (with its mark) is read as its text and written back
    // in UTF-16.
    win::BomEncoding encoding = win::BomEncoding::Bytes;
    if (!win::DecodeBomText(bytes, &text, &encoding)) {
        std::string narrow(bytes);
        // Text that cannot be decoded is searched with its zero bytes removed: the bytes b 0 i 0 n
        // 0 read as "bin" in either byte order. A list that already names the module thus returns
        // without a message.
        std::erase(narrow, '\0');
        if (NamesModule(narrow)) return ModuleListHasModule;
        char message[AdminPathSize * 2 + 160];
        std::snprintf(message, sizeof message,
                      "Skyhollow could not be added to the simulator's module list:\n%s\nIt is UTF-16 text cut inside "
                      "a character; the list was left as it was.",
                      list.c_str());
        LogMessage(message);
        win::MessageBox(nullptr, message, "DLL.XML", win::MB_OK);
        return ModuleListFailed;
    }

    // Tested before anything is changed, which is what keeps later starts from adding a second
    // block.
    if (NamesModule(text)) return ModuleListHasModule;
    const std::string kind = ModuleListKind(text);
    // A list that states no type is accepted; only a stated type other than Launch is turned away.
    // The comparison ignores case.
    if (!kind.empty() && !win::EqualNoCase(kind, "Launch")) {
        // The simulator launches nothing from a document of another kind.
        char message[AdminPathSize * 2 + 400];
        std::snprintf(message, sizeof message,
                      "Skyhollow could not be added to the simulator's module list:\n%s\nIt is a document of type "
                      "\"%.200s\", not a list of add-ons to launch; the list was left as it was.",
                      list.c_str(), kind.c_str());
        LogMessage(message);
        win::MessageBox(nullptr, message, "DLL.XML", win::MB_OK);
        return ModuleListOtherKind;
    }
    int replaced = 0;
    // Encoded as the list was read, so a UTF-16 list stays UTF-16.
    const std::string updated = win::EncodeBomText(AddModuleBlock(text, &replaced), encoding);
    if (!replaced) {
        // Rewriting it would add nothing: the list stays as it is, and the
        // pilot learns why the simulator will not load the module.
        char message[AdminPathSize * 2 + 160];
        std::snprintf(message, sizeof message,
                      "Skyhollow could not be added to the simulator's module list:\n%s\nIt has no closing "
                      "</SimBase.Document> line; the list was left as it was.",
                      list.c_str());
        LogMessage(message);
        win::MessageBox(nullptr, message, "DLL.XML", win::MB_OK);
        return ModuleListNoEndTag;
    }
    // The old list becomes the backup; the new one replaces it whole, so a
    // failed write leaves the old list in place.
    win::DeleteFile(backup.c_str());
    // The order matters: if the backup copy fails, the write is not tried at all.
    if (!win::CopyFile(list.c_str(), backup.c_str(), 0) || !win::WriteFileAtomic(list.c_str(), updated)) {
        char message[AdminPathSize * 2 + 128];
        std::snprintf(message, sizeof message,
                      "Skyhollow could not be added to the simulator's module list:\n%s\nThe list was left as it was.",
                      list.c_str());
        LogMessage(message);
        win::MessageBox(nullptr, message, "DLL.XML", win::MB_OK);
        return ModuleListFailed;
    }
    LogF("Skyhollow added to %s (old list kept as DLLXML.BAK)", list.c_str());
    return ModuleListAdded;
}

void StartAdministrator() {
    EarlyLines.clear();
    FoldersSettled = false;
    char line[AdminPathSize + 64];
    std::snprintf(line, sizeof line, "Administrator %d.%d.%d Initializing", AdminVersionMajor, AdminVersionMinor,
                  AdminVersionBuild);
    Log(line);
    ReadInstallPath("Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath", AdminState.FsxPath);
    ReadInstallPath("Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path", AdminState.Fs9Path);
    AdminState.SimKind = 0;
    AdminState.Root[0] = '\0';
    // Recorded before the working folder changes to the root further down.
    if (win::GetCurrentDirectory(sizeof AdminState.StartFolder, AdminState.StartFolder) >= sizeof AdminState.StartFolder)
        AdminState.StartFolder[0] = '\0';
    DetectFromCurrentFolder();
    if (AdminState.SimKind == 0) AskKind();
    // Reached with an empty root when the kind was chosen but the registry held no path for it.
    if (!AdminState.Root[0]) ChooseRoot();
    SetSimFolderName();
    // Must come before FlushEarlyLines, as the log's folder is known only from here on. It runs
    // even with an empty root.
    SetProductFolders(AdminState.Root);
    FlushEarlyLines();
    LogF("Root Folder is %s", AdminState.SimFolderName);
    if (!AdminState.Root[0]) LogMessage("No simulator folder was chosen; the product's files cannot be found.");
    // The profile's folders (LOGROOT, BACKUP) are relative to the simulator
    // folder, as the gauge reads them: the Administrator works there.
    if (AdminState.Root[0] && !win::SetCurrentDirectory(AdminState.Root))
        LogF("Could not work in the simulator folder %s", AdminState.Root);
    // Only for FSX, and after the flush, so that its messages go straight to the log.
    if (AdminState.SimKind == 10) RegisterModule();
    SetTitle();
    char folder[AdminPathSize + 32];
    std::snprintf(folder, sizeof folder, "%sSkyhollow\\sound", AdminState.Root);
    ScanVoiceFolders(folder);
    // FS2004 keeps its aircraft directly under the root, FSX in a subfolder of SimObjects.
    std::snprintf(folder, sizeof folder, "%s%s", AdminState.Root,
                  AdminState.SimKind == 9 ? "Aircraft" : "SimObjects/Airplanes");
    ScanInstalledAircraft(folder);
    OpenFsuipc();
    // Seeds the generator that Random draws from through win::Rand; without it each run would give
    // the same sequence.
    win::Srand(static_cast<unsigned>(win::Time()));
}

} // namespace legacy

// The older Administrator runs beside no gauge and without the module and
// its sound library: no airport or aircraft type to report, no device to
// tell of a reset, no library to load, sounds opened through MCI.
int AdminGaugeAirport(char* icao, int size) {
    // The caller's buffer is emptied as well, so it holds a valid empty text beside the 0 result.
    if (icao && size > 0) icao[0] = '\0';
    return 0;
}
int AdminGaugeAircraftType(char* type, int size) {
    if (type && size > 0) type[0] = '\0';
    return 0;
}
void NoticeVexuReset() {}
void LoadAdminSoundLibrary() {}

// Media Control plays here as in the Admin program, through MCI alone.
int SoundOpen(const char* path, const char* channel) {
    return ModuleMciSoundOpen(path, channel);
}
