// The protected-text reader on any bytes, under a fixed key: no byte string
// but one this key sealed may open, and what opens seals back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/protect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint8_t key[net::kProtectKeyBytes] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                                                      17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
    std::string plain = "not cleared";
    const int ok = net::UnprotectWithKey(key, data, size, &plain);
    if (!ok && !plain.empty()) std::abort();
    if (ok && plain.size() != size - net::kProtectHeadBytes - net::kProtectTagBytes) std::abort();
    if (ok && !net::IsProtectedText(data, size)) std::abort();
    // The input as a text to protect must come back whole.
    if (size <= 4096) {
        const std::string text(reinterpret_cast<const char*>(data), size);
        std::string sealed, back;
        if (net::ProtectWithKey(key, text, &sealed) != 1) std::abort();
        if (net::UnprotectWithKey(key, sealed.data(), sealed.size(), &back) != 1 || back != text) std::abort();
    }
    return 0;
}
