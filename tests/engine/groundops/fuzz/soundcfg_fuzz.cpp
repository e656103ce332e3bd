// The sound configuration round trip under libFuzzer (clang only): any file
// is read, written and read again; the second read gives the first read's
// settings and its music regrouped by phase, with nothing the writer left
// out but names it refuses (and logs).
#include <cstring>
#include <vector>

#include "engine/groundops/sounds.h"
#include "tests/engine/fuzz_env.h"

namespace {

struct Entry {
    std::string name;
    int type, mv;
    bool operator==(const Entry&) const = default;
};

std::vector<Entry> Entries() {
    std::vector<Entry> out;
    for (int i = 0; i < SoundCfg.TrackCount; ++i)
        out.push_back({SoundCfg.Tracks[i].Name, SoundCfg.Tracks[i].MT, SoundCfg.Tracks[i].MV});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    Folders.ConfigLoaded = 0;
    fuzzenv::Write("SIM/Skyhollow/Config/in.cfg", data, size);
    const std::string in = std::string(Folders.RootFolder) + "Skyhollow\\Config\\in.cfg";
    if (ReadSoundCfg(in.c_str()) != 1) return 0;
    FUZZ_CHECK(SoundCfg.TrackCount >= 0 && SoundCfg.TrackCount <= MusicTrackMax);
    const SoundConfig first = SoundCfg;
    std::vector<Entry> expected;
    for (int type : {1, 2, 3, 0})
        for (const Entry& e : Entries()) {
            FUZZ_CHECK(e.type >= 0 && e.type <= 3);
            if (e.type == type) expected.push_back(e);
        }
    FUZZ_CHECK(WriteSoundCfg() == 1);
    SoundCfg.TrackCount = 0;
    SoundCfg.Volume = SoundCfg.VoiceFo = SoundCfg.VoiceFa = SoundCfg.VoiceGc = -7;
    SoundCfg.VoiceFoEng = SoundCfg.VoiceFaEng = SoundCfg.VoiceMonitor = SoundCfg.Background = SoundCfg.Sequence = -7;
    const std::string out = std::string(Folders.RootFolder) + "Skyhollow\\Config\\Sound.cfg";
    FUZZ_CHECK(ReadSoundCfg(out.c_str()) == 1);
    const SoundConfig& back = SoundCfg;
    FUZZ_CHECK(back.Volume == first.Volume && back.VoiceFo == first.VoiceFo && back.VoiceFa == first.VoiceFa);
    FUZZ_CHECK(back.VoiceGc == first.VoiceGc && back.VoiceFoEng == first.VoiceFoEng &&
               back.VoiceFaEng == first.VoiceFaEng);
    FUZZ_CHECK(back.VoiceMonitor == first.VoiceMonitor && back.Background == first.Background &&
               back.Sequence == first.Sequence);
    // What the reader gave comes back in phase order; an entry is left out
    // only when its line would not read back whole.
    const std::vector<Entry> got = Entries();
    size_t j = 0;
    for (const Entry& e : expected) {
        if (j < got.size() && got[j] == e) {
            ++j;
            continue;
        }
        const char* key = e.type == 1 ? "BOARD" : e.type == 2 ? "TAXI" : e.type == 3 ? "UNBOARD" : "ANY";
        const size_t shortest = std::strlen(key) + 1 + e.name.size() + (e.mv ? std::to_string(e.mv).size() + 1 : 0);
        FUZZ_CHECK(e.name.find_first_of(",\r\n") != std::string::npos || shortest > 255);
    }
    FUZZ_CHECK(j == got.size());
    return 0;
}
