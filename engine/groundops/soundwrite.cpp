// The sound configuration writer: what ReadSoundCfg reads, written whole.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/groundops/sounds.h"
#include "engine/state/folders.h"
#include "engine/state/sounds.h"
#include "platform/win/files.h"

namespace {

// The reader takes lines of at most this many characters.
constexpr size_t ReadLineMax = 255;

const char* const Header =
    "; This file is written by the Skyhollow Administrator and should only be hand-edited\n"
    "; by those Captains with nerves of steel, and who have first made a backup of the original.\n"
    "; The keys are described in the Skyhollow User Guide, chapter \"Media Control\".\n"
    ";\n";

struct Group {
    int type;
    const char* key;
};
const Group Groups[4] = {{1, "BOARD"}, {2, "TAXI"}, {3, "UNBOARD"}, {0, "ANY"}};

// What the reader ends a name at: a comma or the line's end.
bool NameReadsBack(const char* name) { return name[0] && !std::strpbrk(name, ",\r\n"); }

} // namespace

int SoundCfgNameWritable(const char* name) {
    if (!name || !NameReadsBack(name)) return 0;
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) return 0;
    // "UNBOARD=" and the longest number after the comma around it.
    return std::strlen(name) + 8 + 12 <= ReadLineMax ? 1 : 0;
}

int WriteSoundCfg(const char* path) {
    char target[2400];
    if (path && path[0]) std::snprintf(target, sizeof target, "%s", path);
    else std::snprintf(target, sizeof target, "%sSkyhollow\\Config\\sound.cfg", Folders.RootFolder);
    const SoundConfig& c = SoundCfg;
    win::AtomicFile out;
    if (!win::BeginAtomic(target, &out)) {
        LogF("ERROR: Sound configuration not written (%s)", target);
        return -1;
    }
    std::fputs(Header, out.fp);
    std::fprintf(out.fp, "VOLUME=%d\nVOICEFO=%d\nVOICEFA=%d\nVOICEGC=%d\nVOICEFOENG=%d\nVOICEFAENG=%d\n", c.Volume,
                 c.VoiceFo, c.VoiceFa, c.VoiceGc, c.VoiceFoEng, c.VoiceFaEng);
    std::fprintf(out.fp, "VOICEMONITOR=%d\nBACKGROUND=%d\nSEQUENCE=%d\n", c.VoiceMonitor, c.Background, c.Sequence);
    const int count = c.TrackCount < 0 ? 0 : c.TrackCount < MusicTrackMax ? c.TrackCount : MusicTrackMax;
    for (const Group& g : Groups) {
        for (int i = 0; i < count; ++i) {
            const MusicTrack& t = c.Tracks[i];
            if (t.MT != g.type) continue;
            const bool whole = strnlen(t.Name, sizeof t.Name) < sizeof t.Name && NameReadsBack(t.Name);
            char line[sizeof t.Name + 40];
            int n = std::snprintf(line, sizeof line, "%s=%.*s,%d", g.key, static_cast<int>(sizeof t.Name - 1),
                                  t.Name, t.MV);
            // A number 0 may be left out, as the reader takes it.
            if (n > static_cast<int>(ReadLineMax) && t.MV == 0)
                n = std::snprintf(line, sizeof line, "%s=%.*s", g.key, static_cast<int>(sizeof t.Name - 1), t.Name);
            if (!whole || n < 0 || n > static_cast<int>(ReadLineMax)) {
                // A line the reader would cut or split would come back as
                // another file, or as a key of its own.
                char shown[sizeof t.Name];
                std::snprintf(shown, sizeof shown, "%.*s", static_cast<int>(sizeof t.Name - 1), t.Name);
                for (char* p = shown; *p; ++p)
                    if (static_cast<unsigned char>(*p) < 0x20 || *p == 0x7F) *p = '?';
                LogF("ERROR: music entry not written - its name cannot be read back (%s)", shown);
                continue;
            }
            std::fputs(line, out.fp);
            std::fputc('\n', out.fp);
        }
    }
    if (!win::CommitAtomic(&out)) {
        LogF("ERROR: Sound configuration not written (%s)", target);
        return -1;
    }
    return 1;
}
