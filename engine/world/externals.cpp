// The external weather program list and the scenery library, read with the
// shared line reader, comma-separated fields.
#include "engine/world/externals.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/linereader.h"
#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/state/folders.h"
#include "engine/state/scenery.h"
#include "platform/win/files.h"

namespace {

constexpr char IsoName[] = "ORVO ISO";

bool Skipped() { return Reader.Length < 2 || Reader.Line[0] == ';'; }

// Steps over the separator the last field stopped on; false at the line's end.
bool Next() {
    // Accepts only the characters that can end a field. At anything else, the line's end included,
    // the position stays and LoadExternals drops the line.
    const char c = Reader.Line[Reader.Position];
    if (c != ',' && c != '=' && c != ';' && c != ':') return false;
    ++Reader.Position;
    return true;
}

std::string ProductFile(const char* name) { return std::string(Folders.RootFolder) + "Skyhollow\\Config\\" + name; }

} // namespace

int LoadExternals() {
    ExternalWeatherList.Count = 0;
    FILE* fp = win::OpenFile(ProductFile("Externals.cfg").c_str(), "rt");
    if (!fp) return -1;
    bool isoListed = false;
    while (ReadLine(fp, 256)) {
        // Once the list is full, the remaining lines are read but not stored.
        if (Skipped() || ExternalWeatherList.Count >= ExternalWeatherMax) continue;
        // Each line is written into the first free slot, which counts only at the ++Count after
        // the fourth field. A line that breaks off earlier is skipped, and the next line writes
        // over what it left.
        const int i = ExternalWeatherList.Count;
        Reader.Position = 0;
        ReadTokenMax(RT_KEEPCOLON | RT_KEEPEQUALS, 256);
        if (!Reader.Token[0]) continue;
        scpy(ExternalWeatherList.Name[i], sizeof ExternalWeatherList.Name[i], Reader.Token);
        if (!Next()) continue;
        ReadValue(0);
        if (!Reader.Token[0]) continue;
        scpy(ExternalWeatherList.Path[i], sizeof ExternalWeatherList.Path[i], Reader.Token);
        if (!Next()) continue;
        ReadTokenMax(RT_KEEPCOLON | RT_KEEPEQUALS, 16);
        if (!Reader.Token[0]) continue;
        scpy(ExternalWeatherList.Kind[i], sizeof ExternalWeatherList.Kind[i], Reader.Token);
        if (!Next()) continue;
        ReadToken(0);
        if (!Reader.Token[0]) continue;
        ExternalWeatherList.Number[i] = std::atoi(Reader.Token);
        if (std::strcmp(ExternalWeatherList.Name[i], IsoName) == 0) isoListed = true;
        ++ExternalWeatherList.Count;
    }
    std::fclose(fp);
    // The default entry goes after the listed programs, and only if a slot is free and no complete
    // line carried that name. A listing in Externals.cfg therefore takes precedence over it.
    if (!isoListed && ExternalWeatherList.Count < ExternalWeatherMax &&
        win::FileExists(ProductFile("iso_wx.dat").c_str())) {
        const int i = ExternalWeatherList.Count++;
        scpy(ExternalWeatherList.Name[i], sizeof ExternalWeatherList.Name[i], IsoName);
        scpy(ExternalWeatherList.Path[i], sizeof ExternalWeatherList.Path[i], "%fs%Skyhollow\\Config\\iso_wx.dat");
        scpy(ExternalWeatherList.Kind[i], sizeof ExternalWeatherList.Kind[i], "ISO");
        ExternalWeatherList.Number[i] = 0;
    }
    return 1;
}

int ReadSceneryCfg(const char* folder, int simKind, const char* root, int (*log)(const char* text)) {
    if (!log) log = LogMessage;
    SceneryAreaList.Count = 0;
    std::string path = std::string(folder ? folder : "") +
                       (simKind == 10 ? "\\MICROSOFT\\FSX\\SCENERY.CFG" : "\\MICROSOFT\\FS9\\SCENERY.CFG");
    FILE* fp = win::OpenFile(path.c_str(), "rt");
    // The root text is joined to the file name without a separator, so it must end in a backslash.
    if (!fp) fp = win::OpenFile((std::string(root ? root : Folders.RootFolder) + "Scenery.cfg").c_str(), "rt");
    if (!fp) return -1;
    log("Reading Scenery.cfg");
    auto& list = SceneryAreaList;
    // Each slot is cleared before its keys are read, so an area without a Layer or Active line
    // keeps 0 and not an older value.
    auto clear = [&](int i) {
        list.Local[i][0] = '\0';
        list.Layer[i] = 0;
        list.Active[i] = 0;
    };
    clear(0);
    while (ReadLine(fp, 256)) {
        if (Skipped()) continue;
        const int i = list.Count;
        // A section header closes the area before it. Take three areas of which the second names
        // no folder: the first keeps slot 0, the second fills slot 1 and is cleared at the next
        // header, and the third reuses slot 1.
        if (Reader.Line[0] == '[') {
            // The area read so far is kept when it named a folder; one
            // without lets the next area write over it.
            if (i < SceneryAreaMax && list.Local[i][0]) {
                char line[300];
                std::snprintf(line, sizeof line, "Scenery Location: %s\n", list.Local[i]);
                log(line);
                ++list.Count;
                if (list.Count < SceneryAreaMax) clear(list.Count);
            } else if (i < SceneryAreaMax) {
                clear(i);
            }
            continue;
        }
        // Lines of areas past the limit are passed over, since slot i no longer exists.
        if (i >= SceneryAreaMax) continue;
        Reader.Position = 0;
        ReadToken(RT_UPPER | RT_SKIPLEAD | RT_BLANKENDS);
        char key[16];
        scpy(key, sizeof key, Reader.Token);
        while (Reader.Line[Reader.Position] == ' ' || Reader.Line[Reader.Position] == '\t') ++Reader.Position;
        if (Reader.Line[Reader.Position] != '=') continue;
        ++Reader.Position;
        // The keys of an area may come in any order, because each one writes only its own column;
        // other keys are ignored.
        if (std::strcmp(key, "LOCAL") == 0) {
            ReadTokenMax(RT_KEEPCOLON | RT_KEEPEQUALS, 256);
            Reader.Token[std::strcspn(Reader.Token, "\r\n")] = '\0';
            TrimBlanks(Reader.Token);
            scpy(list.Local[i], sizeof list.Local[i], Reader.Token);
        } else if (std::strcmp(key, "LAYER") == 0) {
            ReadToken(RT_SKIPLEAD);
            list.Layer[i] = std::atoi(Reader.Token);
        } else if (std::strcmp(key, "ACTIVE") == 0) {
            ReadToken(RT_UPPER | RT_SKIPLEAD | RT_BLANKENDS);
            Reader.Token[std::strcspn(Reader.Token, "\r\n")] = '\0';
            // Only the text TRUE marks the area active; a missing or different value leaves 0.
            list.Active[i] = std::strcmp(Reader.Token, "TRUE") == 0 ? 1 : 0;
        }
    }
    std::fclose(fp);
    // No header follows the last area, so it is counted here by the same rule: only with a folder
    // name.
    if (list.Count < SceneryAreaMax && list.Local[list.Count][0]) ++list.Count;
    return 1;
}
