// The shared line reader under libFuzzer: every token reader walks every
// line of the input from start to end, and the METAR word reader walks the
// input as weather text. The reader must stay in its buffers and always
// leave a terminated token no longer than its limit.
#include <cstdint>
#include <cstring>

#include "legacy/common/linereader.h"
#include "legacy_fuzz_env.h"

namespace {

using namespace legacy;

void CheckToken(size_t limit) {
    FUZZ_CHECK(legacyfuzz::Terminated(Reader.Token, sizeof Reader.Token));
    FUZZ_CHECK(std::strlen(Reader.Token) <= limit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    legacyfuzz::Fresh();
    const bool longLines = size && (data[0] & 1);
    legacyfuzz::Write("Config/lines.txt", data, size);
    FILE* fp = std::fopen((legacyfuzz::Product() / "Config/lines.txt").c_str(), "rb");
    FUZZ_CHECK(fp);
    void (*const readers[])(int) = {ReadToken, ReadTokenColon, ReadValue, ReadTokenSlash, ReadWordToken};
    const size_t limits[] = {LineMax, LineMax, LineMax, LineMax, WordTokenMax};
    while (ReadLine(fp, longLines ? LongLineMax : LineMax)) {
        FUZZ_CHECK(Reader.Length >= 0 && Reader.Length <= (longLines ? LongLineMax : LineMax));
        if (ReadKey()) CheckToken(LineMax);
        for (int r = 0; r < 5; ++r) {
            for (int mode = 0; mode < 3; ++mode) {
                Reader.Pos = 0;
                for (int steps = 0; steps < 600 && Reader.Pos <= Reader.Length; ++steps) {
                    const int before = Reader.Pos;
                    readers[r](mode);
                    CheckToken(limits[r]);
                    FUZZ_CHECK(Reader.Pos >= before && Reader.Pos <= Reader.Length);
                    if (Reader.Pos == Reader.Length) break;
                    SkipSeparator();
                }
            }
        }
        TokenNumber();
    }
    std::fclose(fp);

    const size_t n = size < WeatherTextSize - 1 ? size : WeatherTextSize - 1;
    std::memcpy(WeatherText, data, n);
    WeatherText[n] = '\0';
    for (int digits = 0; digits < 2; ++digits) {
        Reader.Pos = 0;
        for (int steps = 0; steps < 5000; ++steps) {
            const int before = Reader.Pos;
            ReadMetarWord(digits);
            CheckToken(WordTokenMax);
            if (Reader.Pos == before) ++Reader.Pos;   // step over the stop
            if (Reader.Pos > static_cast<int>(n) + 1) break;
        }
    }
    return 0;
}
