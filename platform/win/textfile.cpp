#include "platform/win/textfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace win {

namespace {

struct Known {
    std::string host;
    bool refused = false;
    TextEncoding encoding = TextPlain;
    std::string reason;
    std::string told;   // the refusal last told, until the file is accepted
};

RefusalListener g_listener = nullptr;

std::mutex g_knownLock;
std::vector<Known>& KnownFiles()
{
    static std::vector<Known>* known = new std::vector<Known>();
    return *known;
}

Known* Find(const std::string& host)
{
    for (Known& k : KnownFiles())
        if (k.host == host) return &k;
    return nullptr;
}

void Note(const std::string& host, bool refused, TextEncoding encoding)
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    Known* k = Find(host);
    if (!k && !refused && encoding == TextPlain) return;
    if (!refused && encoding == TextPlain && k && k->told.empty()) {
        *k = KnownFiles().back();
        KnownFiles().pop_back();
        return;
    }
    if (!k) {
        KnownFiles().push_back(Known{host, refused, encoding, {}, {}});
        return;
    }
    k->refused = refused;
    // A refused file keeps the encoding it was last read in.
    if (!refused) {
        k->encoding = encoding;
        k->reason.clear();
    }
}

int Refuse(const std::string& host, const char* reason, FileRefusal* why)
{
    FileRefusal r{};
    r.Refused = 1;
    std::snprintf(r.HostPath, sizeof r.HostPath, "%s", host.c_str());
    std::snprintf(r.Reason, sizeof r.Reason, "%s", reason);
    if (why) *why = r;
    bool fresh;
    RefusalListener listener;
    {
        std::lock_guard<std::mutex> lock(g_knownLock);
        Known* k = Find(host);
        if (!k) {
            KnownFiles().push_back(Known{host, true, TextPlain, reason, {}});
            k = &KnownFiles().back();
        }
        fresh = k->told != reason;
        k->refused = true;
        k->reason = reason;
        k->told = reason;
        listener = g_listener;
    }
    // Told once a file, however often the run reads it again.
    if (fresh && listener) listener(r);
    return -1;
}

void PutUtf8(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of a UTF-8 text; a byte that starts no valid
// sequence stands for itself (an ANSI character), so any text encodes.
uint32_t NextCodePoint(const std::string& s, size_t* i)
{
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(*i);
    const int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : 0;
    uint32_t v = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (*i + k >= s.size() || (b(*i + k) & 0xC0) != 0x80) {
            ++*i;
            return c;
        }
        v = v << 6 | (b(*i + k) & 0x3F);
    }
    const uint32_t least = extra == 1 ? 0x80 : extra == 2 ? 0x800 : 0x10000;
    if (extra > 0 && (v < least || v > 0x10FFFF || (v >= 0xD800 && v < 0xE000))) {
        ++*i;
        return c;
    }
    *i += static_cast<size_t>(extra) + 1;
    return extra == 0 ? c : v;
}

// UTF-16 units to UTF-8; false with a reason when they are no text.
bool FromUtf16(const std::string& bytes, size_t start, bool big, std::string* out, const char** reason)
{
    if ((bytes.size() - start) % 2 != 0) {
        *reason = "it is cut short (an odd number of bytes for UTF-16)";
        return false;
    }
    const auto unit = [&](size_t k) {
        const auto a = static_cast<unsigned char>(bytes[k]);
        const auto b = static_cast<unsigned char>(bytes[k + 1]);
        return static_cast<uint32_t>(big ? (a << 8 | b) : (b << 8 | a));
    };
    out->clear();
    for (size_t k = start; k < bytes.size(); k += 2) {
        uint32_t u = unit(k);
        if (u >= 0xD800 && u < 0xDC00) {
            if (k + 2 >= bytes.size() || unit(k + 2) < 0xDC00 || unit(k + 2) >= 0xE000) {
                *reason = "it is not valid UTF-16 (a lone surrogate)";
                return false;
            }
            u = 0x10000 + ((u - 0xD800) << 10) + (unit(k + 2) - 0xDC00);
            k += 2;
        } else if (u >= 0xDC00 && u < 0xE000) {
            *reason = "it is not valid UTF-16 (a lone surrogate)";
            return false;
        }
        if (u == 0) {
            *reason = "it is not text (it holds NUL characters)";
            return false;
        }
        PutUtf8(*out, u);
    }
    return true;
}

bool ControlByte(unsigned char c)
{
    return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A;
}

// Most bytes at one parity zero, and text at the other: UTF-16 saved
// without its mark.
bool LooksLikeBareUtf16(const std::string& bytes)
{
    size_t zeroEven = 0, zeroOdd = 0;
    for (size_t k = 0; k < bytes.size(); ++k)
        if (bytes[k] == 0) ++(k % 2 ? zeroOdd : zeroEven);
    const size_t half = bytes.size() / 2;
    return half > 0 && (zeroOdd * 4 >= half * 3 || zeroEven * 4 >= half * 3);
}

} // namespace

int ReadTextFile(const char* winPath, std::string* text, TextEncoding* encoding, FileRefusal* why,
                 bool emptyRefused)
{
    if (why) *why = FileRefusal{};
    if (encoding) *encoding = TextPlain;
    std::string host = HostPath(winPath ? winPath : "");
    FILE* fp = OpenHostFile(host, "rb");
    if (!fp) {
        const int e = errno;
        if (host.empty() || FileExists(winPath) != 1) return 0;
        char reason[160];
        std::snprintf(reason, sizeof reason, "it cannot be opened (%s)", std::strerror(e));
        return Refuse(host, reason, why);
    }
    std::string bytes;
    char block[8192];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, fp)) > 0) bytes.append(block, got);
    if (std::ferror(fp)) {
        const int e = errno;
        std::fclose(fp);
        char reason[160];
        std::snprintf(reason, sizeof reason, "it cannot be read whole (%s)", std::strerror(e ? e : EIO));
        return Refuse(host, reason, why);
    }
    std::fclose(fp);

    TextEncoding enc = TextPlain;
    std::string decoded;
    const char* reason = nullptr;
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        enc = TextUtf8Bom;
        decoded = bytes.substr(3);
    } else if (bytes.size() >= 2 && ((at(0) == 0xFF && at(1) == 0xFE) || (at(0) == 0xFE && at(1) == 0xFF))) {
        enc = at(0) == 0xFF ? TextUtf16Le : TextUtf16Be;
        if (!FromUtf16(bytes, 2, enc == TextUtf16Be, &decoded, &reason)) return Refuse(host, reason, why);
    } else {
        decoded = std::move(bytes);
    }
    if (decoded.empty() && emptyRefused) return Refuse(host, "it is empty", why);
    for (size_t k = 0; k < decoded.size(); ++k) {
        const auto c = static_cast<unsigned char>(decoded[k]);
        if (c == 0 && enc == TextPlain && LooksLikeBareUtf16(decoded))
            return Refuse(host, "it is UTF-16 without a byte-order mark", why);
        if (c == 0 || ControlByte(c)) {
            char r[160];
            std::snprintf(r, sizeof r, "it is not text (byte 0x%02X at offset %zu)", c, k);
            return Refuse(host, r, why);
        }
    }
    Note(host, false, enc);
    if (encoding) *encoding = enc;
    if (text) *text = std::move(decoded);
    return 1;
}

FILE* OpenTextFile(const char* winPath, FileRefusal* why, bool emptyRefused)
{
    std::string text;
    TextEncoding enc = TextPlain;
    if (ReadTextFile(winPath, &text, &enc, why, emptyRefused) != 1) return nullptr;
    FILE* fp = std::tmpfile();
    if (!fp) return nullptr;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), fp) != text.size()) {
        std::fclose(fp);
        return nullptr;
    }
    std::rewind(fp);
    return fp;
}

int RefuseFile(const char* winPath, const char* reason, FileRefusal* why)
{
    return Refuse(HostPath(winPath ? winPath : ""), reason, why);
}

void AcceptFile(const char* winPath)
{
    const std::string host = HostPath(winPath ? winPath : "");
    std::lock_guard<std::mutex> lock(g_knownLock);
    if (Known* k = Find(host)) {
        k->refused = false;
        k->reason.clear();
        k->told.clear();
    }
}

bool FileRefused(const char* winPath) { return HostFileRefused(HostPath(winPath ? winPath : "")); }

bool HostFileRefused(const std::string& hostPath)
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    const Known* k = Find(hostPath);
    if (!k || !k->refused) return false;
    // A refused file that is gone holds nothing left to keep.
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0;
}

TextEncoding HostFileEncoding(const std::string& hostPath)
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    const Known* k = Find(hostPath);
    return k ? k->encoding : TextPlain;
}

std::string EncodeText(const std::string& utf8, TextEncoding encoding)
{
    if (encoding == TextPlain) return utf8;
    if (encoding == TextUtf8Bom) return "\xEF\xBB\xBF" + utf8;
    const bool big = encoding == TextUtf16Be;
    std::string out = big ? "\xFE\xFF" : "\xFF\xFE";
    const auto put = [&](uint32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += big ? hi : lo;
        out += big ? lo : hi;
    };
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t c = NextCodePoint(utf8, &i);
        if (c >= 0x10000) {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            put(c);
        }
    }
    return out;
}

RefusalListener SetRefusalListener(RefusalListener listener)
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    RefusalListener before = g_listener;
    g_listener = listener;
    return before;
}

std::vector<FileRefusal> StandingRefusals()
{
    std::vector<Known> known;
    {
        std::lock_guard<std::mutex> lock(g_knownLock);
        known = KnownFiles();
    }
    std::vector<FileRefusal> out;
    for (const Known& k : known) {
        struct stat st;
        if (!k.refused || stat(k.host.c_str(), &st) != 0) continue;
        FileRefusal r{};
        r.Refused = 1;
        std::snprintf(r.HostPath, sizeof r.HostPath, "%s", k.host.c_str());
        std::snprintf(r.Reason, sizeof r.Reason, "%s", k.reason.c_str());
        out.push_back(r);
    }
    return out;
}

std::string RefusalsMessage(const std::vector<FileRefusal>& refusals)
{
    std::string text = refusals.size() == 1 ? "This file could not be read and is left as it is:\n"
                                            : "These files could not be read and are left as they are:\n";
    for (const FileRefusal& r : refusals) text += "\n" + RefusalText(r);
    return text;
}

void ForgetTextFiles()
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    KnownFiles().clear();
}

std::string RefusalText(const FileRefusal& why) { return std::string(why.HostPath) + ": " + why.Reason; }

} // namespace win
