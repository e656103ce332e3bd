// Any file read line by line through blocks gives what ReadLine gives: the
// same lines, lengths and line buffer, byte for byte. The first byte picks
// the line limit.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/linereader.h"
#include "tests/engine/fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::Fresh();
    const int limits[] = {1020, 255, 1, 8, 6143};
    const int maxChars = size > 0 ? limits[data[0] % 5] : 1020;
    // Small files stand for large ones: the input repeated past a block.
    std::string text;
    if (size > 1) {
        const std::string once(reinterpret_cast<const char*>(data + 1), size - 1);
        const size_t copies = data[0] & 0x80 ? sizeof(LineBlocks::Block) / once.size() + 2 : 1;
        for (size_t i = 0; i < copies && text.size() < 3 * sizeof(LineBlocks::Block); ++i)
            text += once;
    }
    fuzzenv::Write("lines.txt", text);
    const std::string path = fuzzenv::Host("lines.txt").string();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::FILE* refIn = std::fopen(path.c_str(), "rb");
    FUZZ_CHECK(in && refIn);
    static LineBlocks blocks;
    StartLineBlocks(blocks, in);
    SetLine("");
    static LineReader ref;
    ref = Reader;
    for (int ends = 0; ends < 2;) {
        std::swap(ref, Reader);
        const int want = ReadLine(refIn, maxChars);
        std::swap(ref, Reader);
        const int got = ReadLineFrom(blocks, maxChars);
        FUZZ_CHECK(got == want);
        FUZZ_CHECK(std::memcmp(Reader.Line, ref.Line, sizeof ref.Line) == 0);
        FUZZ_CHECK(Reader.Length == ref.Length && Reader.Position == ref.Position &&
                   Reader.LineUsed == ref.LineUsed);
        if (!got) ++ends;
    }
    std::fclose(in);
    std::fclose(refIn);
    return 0;
}
