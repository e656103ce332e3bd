// Writes the demo product's small voice pack: short tones standing in for
// the crew's clips (8 kHz, 8-bit mono WAV), one pitch per clip, and the
// catalogues that list them. Run by the voice-pack target into
// demo/Skyhollow/Sound.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int Rate = 8000;

void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xFF);
    b += static_cast<char>(v >> 8);
}

// A tone of ms milliseconds at hz, faded in and out so it does not click.
std::string Tone(double hz, int ms) {
    const uint32_t n = static_cast<uint32_t>(Rate / 1000 * ms);
    std::string b = "RIFF";
    Put32(b, 36 + n);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, Rate);
    Put32(b, Rate);
    Put16(b, 1);
    Put16(b, 8);
    b += "data";
    Put32(b, n);
    const double fade = Rate / 50.0;
    for (uint32_t i = 0; i < n; ++i) {
        double g = 1.0;
        if (i < fade) g = i / fade;
        if (n - i < fade) g = (n - i) / fade;
        const double v = 128.0 + 60.0 * g * std::sin(2.0 * 3.14159265358979 * hz * i / Rate);
        b += static_cast<char>(static_cast<uint8_t>(v));
    }
    return b;
}

struct File {
    const char* path;  // inside the Sound folder
    std::string bytes;
};

// The pack, every file of it.
std::vector<File> Pack() {
    return {
        // First officer: the greeting, the safety fallback and a cabin-ready call.
        {"FO_DEMO/GRTMRN1.wav", Tone(392, 600)},
        {"FO_DEMO/SAFJET1.wav", Tone(440, 800)},
        {"FO_DEMO/CABRDY1.wav", Tone(494, 500)},
        {"FO_DEMO/files.cfg", "; demo first officer\nGRTMRN,1,1\nSAFJET,1,1\nCABRDY,1,1\n"},
        // Their transcripts, stored Base64 encoded twice.
        {"FO_DEMO/VoiceText.txt",
         "; demo first officer transcripts\n"
         "GRTMRN1=UjI5dlpDQnRiM0p1YVc1bkxDQmpZWEIwWVdsdUxpQkRZV0pwYmlCaGJtUWdZMkZ5WjI4Z1lYSmxJRzl1SUhSb1pXbHlJSGRoZVM0PQ==\n"
         "SAFJET1=VkdobElHTmhZbWx1SUhOaFptVjBlU0JpY21sbFptbHVaeUJwY3lCamIyMXdiR1YwWlM0PQ==\n"
         "CABRDY1=UTJGaWFXNGdhWE1nY21WaFpIa2dabTl5SUdSbGNHRnlkSFZ5WlM0PQ==\n"},
        // Flight attendant: the chime and the welcome.
        {"FA_DEMO/DINGER1.wav", Tone(880, 300)},
        {"FA_DEMO/ANNWLC1.wav", Tone(523, 700)},
        {"FA_DEMO/files.cfg", "; demo flight attendant\nDINGER,1,1\nANNWLC,1,1\n"},
        {"FA_DEMO/VoiceText.txt",
         "; demo flight attendant transcripts\n"
         "ANNWLC1=VjJWc1kyOXRaU0JoWW05aGNtUWdRMkZ6WTJGa2FXRWdRMjl1Ym1WamRDND0=\n"},
        // Passengers boarding and the cargo hold.
        {"Loading/PXV2RS1.wav", Tone(220, 600)},
        {"Loading/PXV2RS2.wav", Tone(247, 600)},
        {"Loading/CAR1LD1.wav", Tone(165, 500)},
        {"Loading/files.cfg", "; demo loading sounds\nPXV2RS,2\nCAR1LD,1\n"},
        // The airline's safety announcement.
        {"Safety/CCX.wav", Tone(330, 1000)},
    };
}

constexpr const char* kUsage =
    "usage: make_voice_pack [--force] <Sound folder>\n"
    "  Writes the demo voice pack (crew clips as tones, their catalogues and\n"
    "  transcripts) into an existing Sound folder of a product folder.\n"
    "  --force     replace the pack's files that are already there\n"
    "  -h, --help  this usage\n";

}  // namespace

int main(int argc, char** argv) {
    bool force = false;
    const char* folder = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--force") == 0) {
            force = true;
        } else if (argv[i][0] == '-') {
            std::fprintf(stderr, "make_voice_pack: unknown option '%s'\n%s", argv[i], kUsage);
            return 2;
        } else if (folder) {
            std::fprintf(stderr, "make_voice_pack: one folder only ('%s')\n%s", argv[i], kUsage);
            return 2;
        } else {
            folder = argv[i];
        }
    }
    if (!folder) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    const fs::path sound = folder;
    std::error_code ec;
    if (!fs::is_directory(sound, ec)) {
        std::fprintf(stderr, "make_voice_pack: no folder '%s'\n", folder);
        return 2;
    }
    const std::vector<File> pack = Pack();
    // Files a user may have edited are only replaced when asked.
    if (!force) {
        int there = 0;
        for (const File& f : pack)
            if (fs::exists(sound / f.path, ec)) {
                if (there++ == 0)
                    std::fprintf(stderr, "make_voice_pack: %s is already there\n", (sound / f.path).c_str());
            }
        if (there) {
            std::fprintf(stderr, "make_voice_pack: %d file(s) of the pack are there; nothing written "
                                 "(--force replaces them)\n", there);
            return 2;
        }
    }
    for (const File& f : pack) {
        const fs::path file = sound / f.path;
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << f.bytes;
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_voice_pack: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
