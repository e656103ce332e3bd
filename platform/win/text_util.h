#pragma once
// Small text helpers shared by the stand-ins. Windows compares names without
// regard to case, in the ANSI range only.
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// A whole decimal number in [lo, hi], at most 12 characters; false for
// anything else.
inline bool ReadBoundedLong(const std::string& s, long lo, long hi, long* out)
{
    if (s.empty() || s.size() > 12) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(s.c_str(), &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *out = v;
    return true;
}

// The words of a line the user wrote (a dialog template, a dialog script):
// blanks between words, "..." one word with \ taking the next character
// as it is (with `escapes`, \n and \t a new line and a tab), and "#" a
// comment to the end, unless `hashIndex` and a digit follows ("#2" is a
// word). Each word says whether it was quoted. False, with the reason, for
// a quote left open or a word over maxWord characters.
inline bool SplitUserWords(const std::string& line, bool escapes, bool hashIndex, size_t maxWord,
                           std::vector<std::string>* words, std::vector<bool>* quoted, std::string* why)
{
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#' && !(hashIndex && i + 1 < line.size() && line[i + 1] >= '0' && line[i + 1] <= '9')) break;
        std::string w;
        bool q = false;
        if (c == '"') {
            q = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '\\' && i < line.size()) {
                    char e = line[i++];
                    w += !escapes ? e : e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    continue;
                }
                if (d == '"') { closed = true; break; }
                w += d;
            }
            if (!closed) { *why = "text without its closing quote"; return false; }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        if (w.size() > maxWord) { *why = "text longer than " + std::to_string(maxWord) + " characters"; return false; }
        words->push_back(w);
        quoted->push_back(q);
    }
    return true;
}

} // namespace win
