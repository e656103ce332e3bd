// The fuzz entries of the weather readers, run in every build over inputs
// made from the real corpus with bytes changed at random, and over random
// records (bounded counts, a fixed seed).
#include "weather_env.h"

#include <fstream>
#include <random>
#include <vector>

#include "fuzz/weather_fuzz.h"

using WeatherFuzz = WeatherEnv;

namespace {

// Each entry of the directory is read whole, as raw bytes, into one string. A directory that is
// not there gives an empty list instead of an exception, so the callers choose:
// ReportsAndObservations skips itself, the others go on with their built-in texts.
std::vector<std::string> CorpusFiles(const std::string& dir) {
    std::vector<std::string> files;
    if (!std::filesystem::is_directory(dir)) return files;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

std::string Mutated(std::string s, std::mt19937& rng) {
    // An empty text has no byte to change, and the index below would take a remainder by zero.
    if (s.empty()) return s;
    // One to eight writes, and the length stays the same. A place can be hit twice or get its old
    // value back, so the result may equal the input.
    const int flips = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < flips; ++i) s[rng() % s.size()] = static_cast<char>(rng() % 256);
    return s;
}

// The pointer borrows the string's buffer: the string must outlive the call that gets it.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

} // namespace

TEST_F(WeatherFuzz, ReportsAndObservations) {
    const auto files = CorpusFiles(CorpusDir() + "/metar");
    if (files.empty()) GTEST_SKIP() << "the shared corpus is not there";
    // The numbers are the same in every run, but the order of a directory listing is not fixed, so
    // which line gets which change can differ between machines.
    std::mt19937 rng(19);
    int runs = 0;
    for (const std::string& f : files) {
        std::istringstream in(f);
        std::string line;
        for (int k = 0; std::getline(in, line) && k < 400; ++k) {
            const std::string m = Mutated(line, rng);
            wxfuzz::Metar(Bytes(m), m.size());
            wxfuzz::Observation(Bytes(m), m.size());
            ++runs;
        }
    }
    EXPECT_GT(runs, 100);
}

// A cloud layer whose height is past any integer (found by the fuzz
// program) keeps the largest base instead of overflowing.
TEST_F(WeatherFuzz, CloudBaseBeyondTheIntegerRange) {
    const std::string m = "KSEA CLR 77 BKN99999999999 03249";
    wxfuzz::Observation(Bytes(m), m.size());
    const std::string found("\nz\x08&&&JM\x1d\x08&6&\x1d\x08&&&CLR&77 \x08 0324959930393245&&", 45);
    wxfuzz::Observation(Bytes(found), found.size());
}

// Visibility groups carrying numbers far past any real one (the first was
// found by the fuzz program): clamped, never overflowing; plain ones as before.
TEST_F(WeatherFuzz, VisibilityBeyondTheIntegerRange) {
    // Visibility is in hundredths of a mile: 3/4SM gives 75, and 75 x 16.09344 = 1207 metres. In
    // the last row -78000370 x 100 is below the int range, so the result stops at -2147483600, the
    // last multiple of 100 that fits, and the metres at the smallest int.
    struct Case {
        const char* metar;
        int visibility, metres;
    } cases[] = {
        {"KSEA 121853Z 00000KT 10SM CLR 10/05 A3000", 1000, 16093},
        {"KSEA 121853Z 00000KT 3/4SM CLR 10/05 A3000", 75, 1207},
        {"KSEA 121853Z 00000KT -78000370SM CLR 10/05 A3000", -2147483600, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        wxfuzz::Metar(reinterpret_cast<const uint8_t*>(c.metar), std::strlen(c.metar));
        EXPECT_EQ(MetarReport.Visibility, c.visibility) << c.metar;
        EXPECT_EQ(MetarReport.VisibilityMetres, c.metres) << c.metar;
    }
    const std::string found("KDX 00 BR \004N0CBK 215G25KT\25299999 -78000370/zSM BR \004\377OV02/\35005+37Z\n");
    wxfuzz::Metar(Bytes(found), found.size());
}

TEST_F(WeatherFuzz, ForecastHelpers) {
    const auto files = CorpusFiles(CorpusDir() + "/taf");
    std::mt19937 rng(7);
    std::vector<std::string> inputs = {"", "012345Z", "0200/0300", "TAF EGLL 012345Z 0200/0300 012345Z"};
    for (const std::string& f : files) inputs.push_back(f);
    for (const std::string& s : inputs) {
        for (int k = 0; k < 20; ++k) {
            // Round 0 runs the text untouched, the other 19 a changed copy of the original, so
            // changes do not pile up.
            const std::string m = k ? Mutated(s, rng) : s;
            wxfuzz::Taf(Bytes(m), m.size());
        }
    }
}

TEST_F(WeatherFuzz, WeatherFilesOfEveryForm) {
    std::vector<std::string> seeds = {
        "EGLL 121250Z 24015KT 9999 08/06 Q1013\n",
        "[METAR]\nEGLL 121250Z 24015KT 9999 08/06 Q1013\n",
        "<?xml?>\n<raw_text>EGLL 121250Z 24015KT</raw_text>\n<taf>TAF EGLL</taf>\n<upr925>27015/10</upr925>\n",
        "Opus\nEGLL 121250Z 24015KT\nTAF EGLL 121100Z\n",
        "EGLL 121250Z;~3000,270,20,10,x~6000,280,30,5,x\n",
        "EGLL::EGLL 012345Z 24015KT::TAF EGLL 012345Z 0200/0300::270/20/10,280/30/5\n",
    };
    for (const std::string& f : CorpusFiles(CorpusDir() + "/metar")) seeds.push_back(f.substr(0, 4000));
    std::mt19937 rng(11);
    int found = 0;
    for (const std::string& s : seeds) {
        for (int k = 0; k < 12; ++k) {
            std::string m = (k ? Mutated(s, rng) : s);
            // One byte goes in front of every text: 0 for the untouched round, a random one for
            // the others. It is added after the changes, so they never hit it.
            m.insert(m.begin(), static_cast<char>(k ? rng() % 256 : 0));
            if (wxfuzz::WeatherFile(Bytes(m), m.size()) == 1) ++found;
        }
    }
    // Without this count the test would pass even if every input were refused.
    EXPECT_GT(found, 5);
}

TEST_F(WeatherFuzz, StationListsAndFsuipcRecords) {
    std::mt19937 rng(3);
    for (int k = 0; k < 50; ++k) {
        std::string s = Mutated("egll,51.4775,-0.4614\nLFPG,49.0,2.5\n;x\nTOOLONG,1,2\n,,\n", rng);
        wxfuzz::Stations(Bytes(s), s.size());
        // Lengths run from 0 to 1099, so empty and cut-off records are tried too.
        std::string rec(static_cast<size_t>(rng() % 1100), '\0');
        for (char& c : rec) c = static_cast<char>(rng() % 256);
        wxfuzz::FsuipcRecord(Bytes(rec), rec.size());
    }
}
