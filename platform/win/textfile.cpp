/*
 * Reads text files whole, turns them into UTF-8 by their byte-order mark and keeps a process-wide
 * list of files that were refused or came with a mark. A read ends either in Note, which records
 * an accepted file, or in Refuse, which records and announces a refused one. The list is keyed by
 * host path, so Windows paths go through HostPath first. One mutex guards the list, the listener
 * and the terminal, and Find expects its caller to hold it.
 */
#include "platform/win/textfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/win/bomtext.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"

namespace win {

namespace {

// A file without an entry counts as plain and not refused, so a plain file that was read without
// trouble needs none.
struct Known {
    std::string host;
    bool refused = false;
    TextEncoding encoding = TextPlain;
    std::string reason;
    std::string told;   // the refusal last told, until the file is accepted
};

RefusalListener g_listener = nullptr;
FILE* g_terminal = nullptr;

std::mutex g_knownLock;
// The vector is on the heap and is not destroyed at exit, so code that runs during static
// destruction can still use it.
std::vector<Known>& KnownFiles()
{
    static std::vector<Known>* known = new std::vector<Known>();
    return *known;
}

// The pointer goes into the vector: it holds only under the lock and until the next entry is added
// or removed.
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
    // An entry with nothing left to say is replaced by the last one and dropped. One that still
    // has a told reason stays: a reader may get the text through ReadTextFile and then call
    // RefuseFile on each pass, and the kept reason stops the same refusal from being announced
    // every time.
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

// Returns -1 so that a reader can return the call itself. The texts in the record are cut to its
// fields, while the list keeps them whole.
int Refuse(const std::string& host, const char* reason, FileRefusal* why)
{
    FileRefusal r{};
    r.Refused = 1;
    std::snprintf(r.HostPath, sizeof r.HostPath, "%s", host.c_str());
    std::snprintf(r.Reason, sizeof r.Reason, "%s", reason);
    if (why) *why = r;
    bool fresh;
    RefusalListener listener;
    FILE* terminal;
    {
        std::lock_guard<std::mutex> lock(g_knownLock);
        Known* k = Find(host);
        if (!k) {
            KnownFiles().push_back(Known{host, true, TextPlain, reason, {}});
            k = &KnownFiles().back();
        }
        // This is compared before told is overwritten. A different reason for the same file counts
        // as fresh and is announced again.
        fresh = k->told != reason;
        k->refused = true;
        k->reason = reason;
        k->told = reason;
        // Both are copied under the lock and used after it is released. The mutex is not
        // recursive, so a listener that asks FileRefused or StandingRefusals would otherwise lock
        // up.
        listener = g_listener;
        terminal = g_terminal;
    }
    // Told once a file, however often the run reads it again.
    if (fresh && terminal) {
        std::fprintf(terminal, "ERROR: %s cannot be read: %s; it is left as it is\n", r.HostPath, r.Reason);
        std::fflush(terminal);
    }
    if (fresh && listener) listener(r);
    return -1;
}

// A UTF-16 file's text; false with a reason when it is no text. The one
// codec (bomtext.h) decodes it; a surrogate's three-byte form in its
// result is a lone surrogate of the file.
bool FromUtf16(const std::string& bytes, std::string* out, const char** reason)
{
    BomEncoding encoding{};
    if (!DecodeBomText(bytes, out, &encoding)) {
        *reason = "it is cut short (an odd number of bytes for UTF-16)";
        return false;
    }
    for (size_t k = 0; k < out->size(); ++k) {
        const auto c = static_cast<unsigned char>((*out)[k]);
        if (c == 0) {
            *reason = "it is not text (it holds NUL characters)";
            return false;
        }
        // A lone D83D comes out as ED A0 BD, and A0 & E0 is A0, so it is caught. A valid Hangul
        // character such as ED 95 9C gives 80 and passes.
        if (c == 0xED && k + 1 < out->size() && (static_cast<unsigned char>((*out)[k + 1]) & 0xE0) == 0xA0) {
            *reason = "it is not valid UTF-16 (a lone surrogate)";
            return false;
        }
    }
    return true;
}

// Bytes from 0x20 up pass, those of 0x80 and above included, so ANSI text is not refused for its
// accented letters.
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
    // At least three quarters of the bytes at one parity must be zero. "Hello" in little-endian
    // form has ten bytes, half is 5, and five zeros at odd offsets give 20 >= 15. A single NUL in
    // 100 bytes gives 4 against 150 and does not count.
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
        // errno is saved at once because FileExists may change it. A file that is not there gives
        // 0; one that is there but will not open is refused.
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
    // fread ends the loop in the same way at the end of the file and on an error, so without this
    // check a part of the file would pass for the whole.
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
        if (!FromUtf16(bytes, &decoded, &reason)) return Refuse(host, reason, why);
    } else {
        decoded = std::move(bytes);
    }
    // This comes after the mark is cut off, so a file holding only the three bytes EF BB BF counts
    // as empty as well.
    if (decoded.empty() && emptyRefused) return Refuse(host, "it is empty", why);
    for (size_t k = 0; k < decoded.size(); ++k) {
        const auto c = static_cast<unsigned char>(decoded[k]);
        // The scan for UTF-16 runs at most once for a file, because a NUL leaves the loop through
        // one of the two returns.
        if (c == 0 && enc == TextPlain && LooksLikeBareUtf16(decoded))
            return Refuse(host, "it is UTF-16 without a byte-order mark", why);
        if (c == 0 || ControlByte(c)) {
            char r[160];
            std::snprintf(r, sizeof r, "it is not text (byte 0x%02X at offset %zu)", c, k);
            return Refuse(host, r, why);
        }
    }
    // The caller's text and encoding are filled in only from here on; a refused read leaves the
    // text as it was.
    Note(host, false, enc);
    if (encoding) *encoding = enc;
    if (text) *text = std::move(decoded);
    return 1;
}

// A null result with why->Refused at 0 means that the file is missing or that the temporary stream
// could not be made or filled.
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
    // Besides going back to the start, this is the positioning call that stdio requires between
    // writing to a stream and reading from it.
    std::rewind(fp);
    return fp;
}

int RefuseFile(const char* winPath, const char* reason, FileRefusal* why)
{
    return Refuse(HostPath(winPath ? winPath : ""), reason, why);
}

// Clears told as well, which Note does not do, so the same refusal is announced again if it comes
// back. The encoding on record stays.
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
    return EncodeBomText(utf8, encoding == TextUtf16Be ? BomEncoding::Utf16Be : BomEncoding::Utf16Le);
}

RefusalListener SetRefusalListener(RefusalListener listener)
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    RefusalListener before = g_listener;
    g_listener = listener;
    return before;
}

void SetRefusalTerminal(FILE* to)
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    g_terminal = to;
}

std::vector<FileRefusal> StandingRefusals()
{
    // The list is copied so that the stat calls below run without holding the lock.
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
    for (const FileRefusal& r : refusals) {
        text += '\n';
        text += RefusalText(r);
    }
    return text;
}

// Only the list is emptied; the listener and the terminal stay set.
void ForgetTextFiles()
{
    std::lock_guard<std::mutex> lock(g_knownLock);
    KnownFiles().clear();
}

std::string RefusalText(const FileRefusal& why) { return std::string(why.HostPath) + ": " + why.Reason; }

} // namespace win
