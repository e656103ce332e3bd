// The voice catalogue readers and the voice-text decoding under libFuzzer
// (clang only). The first byte chooses the reader: voices.cfg, a first
// officer, flight attendant, ground crew or cargo-loading files.cfg, a
// pack's VoiceText.txt, Sound.cfg, or the double Base64 decoder on the raw
// bytes. Whatever the input holds, counts stay within their tables,
// durations within their clamps and every text ends inside its buffer.
#include "engine/groundops/base64.h"
#include "engine/groundops/sounds.h"
#include "engine/groundops/voicepacks.h"
#include "engine/groundops/voices.h"
#include "tests/engine/fuzz_env.h"

namespace {

using fuzzenv::Ends;

void Write(const char* rel, const uint8_t* data, size_t size) {
    fuzzenv::Write(std::string("SIM/Skyhollow/") + rel, data, size);
}

// Every pack folder is there from the start, whatever the inputs wrote.
void MakePackFolders() {
    static const bool made = [] {
        for (const char* d : {"sound/FO_P", "sound/FA_P", "sound/Ground", "sound/Loading"})
            std::filesystem::create_directories(fuzzenv::Host(std::string("SIM/Skyhollow/") + d));
        return true;
    }();
    (void)made;
}

void CheckEntries(const VoiceClipType* t, int count, int max, int slots, int low, int high) {
    FUZZ_CHECK(count >= 0 && count <= max);
    for (int i = 0; i < count; ++i) {
        FUZZ_CHECK(Ends(t[i].Code, sizeof t[i].Code));
        FUZZ_CHECK(t[i].Count >= 0 && t[i].Count <= PaxSoundCounters - 1);
        for (int d = 0; d < slots; ++d) FUZZ_CHECK(t[i].Delay[d] == 0 || (t[i].Delay[d] >= low && t[i].Delay[d] <= high));
        for (int d = slots; d < VoiceDelaySlots; ++d) FUZZ_CHECK(t[i].Delay[d] == 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    fuzzenv::Fresh();
    MakePackFolders();
    // The log stays closed: the readers' lines are not what is tested here.
    Folders.ConfigLoaded = 0;
    std::strcpy(Airline.PreferredFo, "P");
    std::strcpy(Airline.PreferredFa, "P");
    const uint8_t* body = data + 1;
    const size_t n = size - 1;
    switch (data[0] % 8) {
    case 0:
        Write("Config/voices.cfg", body, n);
        LoadVoices();
        FUZZ_CHECK(VoicePacks.Count >= 0 && VoicePacks.Count <= VoicePackMax);
        for (int i = 0; i < VoicePacks.Count; ++i) {
            const VoicePack& e = VoicePacks.Entries[i];
            FUZZ_CHECK(Ends(e.Name, sizeof e.Name) && Ends(e.Code, sizeof e.Code));
            FUZZ_CHECK(e.Name[0] && e.Code[0]);
            FUZZ_CHECK(std::strcmp(e.Role, "FO") == 0 || std::strcmp(e.Role, "FA") == 0);
        }
        break;
    case 1:
        Write("sound/FO_P/files.cfg", body, n);
        LoadFO("P");
        CheckEntries(Clips.Fo, Clips.FoCount, FoClipMax, VoiceDelaySlots, -300, 300);
        for (int i = 0; i < Clips.FoCount; ++i)
            for (int d = 0; d < VoiceDelaySlots; ++d) FUZZ_CHECK(Clips.Fo[i].Delay[d] != -1 && Clips.Fo[i].Delay[d] != 1);
        break;
    case 2:
        Write("sound/FA_P/files.cfg", body, n);
        LoadFA("P");
        CheckEntries(Clips.Fa, Clips.FaCount, FaClipMax, VoiceDelaySlots, 1, 300);
        break;
    case 3:
        Write("sound/Ground/files.cfg", body, n);
        LoadGC();
        CheckEntries(Clips.Gc, Clips.GcCount, GcClipMax, 2, 1, 15);
        break;
    case 4:
        Write("sound/Loading/files.cfg", body, n);
        LoadCAR();
        CheckEntries(Clips.Car, Clips.CarCount, CarClipMax, 0, 0, 0);
        FUZZ_CHECK(CarVariants("PXV2RS") >= 1 && CarVariants("PXV2RS") <= PaxSoundCounters - 1);
        break;
    case 5: {
        Write("sound/FO_P/VoiceText.txt", body, n);
        char text[64];
        std::memset(text, 'x', sizeof text);
        // The key is the first line's text up to "=", when there is one.
        char key[40] = "GRTMRN1";
        const void* eq = std::memchr(body, '=', n < 39 ? n : 39);
        if (eq) {
            const size_t k = static_cast<size_t>(static_cast<const uint8_t*>(eq) - body);
            std::memcpy(key, body, k);
            key[k] = '\0';
        }
        if (GetPackVoiceText("Skyhollow\\sound\\FO_P", key, text, sizeof text)) FUZZ_CHECK(Ends(text, sizeof text));
        break;
    }
    case 6:
        Write("Config/Sound.cfg", body, n);
        LoadMusic(1);
        FUZZ_CHECK(SoundCfg.TrackCount >= 0 && SoundCfg.TrackCount <= MusicTrackMax);
        for (int i = 0; i < SoundCfg.TrackCount; ++i) {
            FUZZ_CHECK(Ends(SoundCfg.Tracks[i].Name, sizeof SoundCfg.Tracks[i].Name));
            FUZZ_CHECK(SoundCfg.Tracks[i].MT >= 0 && SoundCfg.Tracks[i].MT <= 3);
        }
        break;
    default: {
        std::string in(reinterpret_cast<const char*>(body), n);
        char out[48];
        std::memset(out, 'x', sizeof out);
        const int got = Base64DecodeTwice(in.c_str(), out, sizeof out);
        FUZZ_CHECK(got >= 0 && got < static_cast<int>(sizeof out) && out[got] == '\0');
        const int once = Base64Decode(in.c_str(), out, 1);
        FUZZ_CHECK(once == 0 && out[0] == '\0');
        break;
    }
    }
    return 0;
}
