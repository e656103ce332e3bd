#pragma once
// Small text helpers shared by the stand-ins. Windows compares names without
// regard to case, in the ANSI range only.
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

namespace win {

// For maps keyed by std::string that are looked up by any text without
// making a string of it (with std::equal_to<>).
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

inline bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

inline std::string LowerAscii(std::string_view s)
{
    std::string r(s);
    for (char& c : r) c = AsciiLower(c);
    return r;
}

// Copies text into a caller's buffer of `size` bytes. 1 when it fit whole;
// 0 when it did not (out is then left empty, never a cut path).
inline int CopyOut(const std::string& text, char* out, unsigned size)
{
    if (!out || size == 0) return 0;
    if (text.size() + 1 > size) { out[0] = '\0'; return 0; }
    text.copy(out, text.size());
    out[text.size()] = '\0';
    return 1;
}

// A setting from the environment; "" when unset.
inline std::string EnvSetting(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace win
