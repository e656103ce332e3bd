// Writes the demo product's small voice pack: short tones standing in for
// the crew's clips (8 kHz, 8-bit mono WAV), one pitch per clip, and the
// catalogues that list them. Run by the voice-pack target into
// demo/Skyhollow/Sound.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
bool Tone(const fs::path& file, double hz, int ms) {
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
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << b;
    return static_cast<bool>(out);
}

bool Text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_voice_pack <Sound folder>\n");
        return 2;
    }
    const fs::path sound = argv[1];
    bool ok = true;
    // First officer: the greeting, the safety fallback and a cabin-ready call.
    ok &= Tone(sound / "FO_DEMO" / "GRTMRN1.wav", 392, 600);
    ok &= Tone(sound / "FO_DEMO" / "SAFJET1.wav", 440, 800);
    ok &= Tone(sound / "FO_DEMO" / "CABRDY1.wav", 494, 500);
    ok &= Text(sound / "FO_DEMO" / "files.cfg", "; demo first officer\nGRTMRN,1,1\nSAFJET,1,1\nCABRDY,1,1\n");
    // Their transcripts, stored Base64 encoded twice.
    ok &= Text(sound / "FO_DEMO" / "VoiceText.txt",
               "; demo first officer transcripts\n"
               "GRTMRN1=UjI5dlpDQnRiM0p1YVc1bkxDQmpZWEIwWVdsdUxpQkRZV0pwYmlCaGJtUWdZMkZ5WjI4Z1lYSmxJRzl1SUhSb1pXbHlJSGRoZVM0PQ==\n"
               "SAFJET1=VkdobElHTmhZbWx1SUhOaFptVjBlU0JpY21sbFptbHVaeUJwY3lCamIyMXdiR1YwWlM0PQ==\n"
               "CABRDY1=UTJGaWFXNGdhWE1nY21WaFpIa2dabTl5SUdSbGNHRnlkSFZ5WlM0PQ==\n");
    // Flight attendant: the chime and the welcome.
    ok &= Tone(sound / "FA_DEMO" / "DINGER1.wav", 880, 300);
    ok &= Tone(sound / "FA_DEMO" / "ANNWLC1.wav", 523, 700);
    ok &= Text(sound / "FA_DEMO" / "files.cfg", "; demo flight attendant\nDINGER,1,1\nANNWLC,1,1\n");
    ok &= Text(sound / "FA_DEMO" / "VoiceText.txt",
               "; demo flight attendant transcripts\n"
               "ANNWLC1=VjJWc1kyOXRaU0JoWW05aGNtUWdRMkZ6WTJGa2FXRWdRMjl1Ym1WamRDND0=\n");
    // Passengers boarding and the cargo hold.
    ok &= Tone(sound / "Loading" / "PXV2RS1.wav", 220, 600);
    ok &= Tone(sound / "Loading" / "PXV2RS2.wav", 247, 600);
    ok &= Tone(sound / "Loading" / "CAR1LD1.wav", 165, 500);
    ok &= Text(sound / "Loading" / "files.cfg", "; demo loading sounds\nPXV2RS,2\nCAR1LD,1\n");
    // The airline's safety announcement.
    ok &= Tone(sound / "Safety" / "CCX.wav", 330, 1000);
    return ok ? 0 : 1;
}
