// The older gauge's sound files under libFuzzer: the first byte chooses
// Sound.cfg ('0'), voices.cfg ('1') or a clip catalogue ('2' the ground
// crew's, '3' the loading one); the rest is the file.
#include <cstdint>
#include <cstring>

#include "legacy/gauge/sounds.h"
#include "tests/engine/legacy/fuzz/legacy_fuzz_env.h"

// Writes the input to disk as one sound configuration file, runs the matching loader and checks
// the global table it fills. Those tables outlive a call, so every run resets them first; whatever
// the bytes, the loader must return 1.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace legacy;
    legacyfuzz::Fresh();
    ResetSounds();
    std::filesystem::create_directories(legacyfuzz::Product() / "sound/Ground");
    std::filesystem::create_directories(legacyfuzz::Product() / "sound/Loading");
    const char choice = size ? static_cast<char>(data[0]) : '0';
    // Drops the selector, so "1AB" leaves "AB" as voices.cfg; empty input skips this and tests an
    // empty Sound.cfg.
    if (size) ++data, --size;
    if (choice == '1') {
        legacyfuzz::Write("Config/voices.cfg", data, size);
        FUZZ_CHECK(LoadVoices() == 1);
        // The count is checked before the loop, which would otherwise index past the array.
        FUZZ_CHECK(Voices.Count >= 0 && Voices.Count <= VoiceSetMax);
        for (int i = 0; i < Voices.Count; ++i) {
            const VoiceSet& v = Voices.Sets[i];
            FUZZ_CHECK(legacyfuzz::Terminated(v.Name, sizeof v.Name) && legacyfuzz::Terminated(v.Folder, sizeof v.Folder));
            FUZZ_CHECK(std::strcmp(v.Role, "FO") == 0 || std::strcmp(v.Role, "FA") == 0);
        }
    } else if (choice == '2' || choice == '3') {
        legacyfuzz::Write(choice == '2' ? "sound/Ground/files.cfg" : "sound/Loading/files.cfg", data, size);
        // The catalogue must match the file written above and the loader called below, or stale
        // entries get checked.
        ClipCatalogue& c = choice == '2' ? GroundClips : LoadingClips;
        FUZZ_CHECK((choice == '2' ? LoadGC() : LoadCAR()) == 1);
        FUZZ_CHECK(c.Count >= 0 && c.Count <= ClipMax);
        for (int i = 0; i < c.Count; ++i) FUZZ_CHECK(legacyfuzz::Terminated(c.Clips[i].Name, ClipNameSize));
    } else {
        // Any other first byte lands here too, not just '0'.
        legacyfuzz::Write("Config/Sound.cfg", data, size);
        FUZZ_CHECK(LoadMusic() == 1);
        FUZZ_CHECK(Music.Count >= 0 && Music.Count <= MusicMax);
        for (int i = 0; i < Music.Count; ++i) {
            FUZZ_CHECK(legacyfuzz::Terminated(Music.Entries[i].File, MusicFileSize));
            FUZZ_CHECK(Music.Entries[i].Kind >= 0 && Music.Entries[i].Kind <= 3);
        }
    }
    return 0;
}
