#include "module/linkdecode.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/win/byteorder.h"

namespace {

// The "C" locale's letters and digits (the only locale here), without a
// look-up per character: every set of a variable checks its name.
bool AsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

bool NameChar(unsigned char c) {
    return AsciiAlnum(c) || c == '_' || c == ' ' || c == '.' || c == ':' || c == '-';
}

bool UnitChar(unsigned char c) { return AsciiAlnum(c) || c == '_' || c == ' ' || c == '.' || c == '-'; }

// A value an L: variable write carries: the program writes whole numbers,
// and the bound keeps the printed number short.
bool FitsLvar(double v) { return std::isfinite(v) && std::fabs(v) < 1e15; }

// A finite value whose truncation fits an int32.
bool FitsInt(double v) { return std::isfinite(v) && v > -2147483649.0 && v < 2147483648.0; }

bool IsNumberToken(const char* s, size_t n) {
    if (n == 0 || n > 32) return false;
    char buf[40];
    std::memcpy(buf, s, n);
    buf[n] = '\0';
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(buf[i]);
        if (!std::isdigit(c) && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E') return false;
    }
    char* end = nullptr;
    const double v = std::strtod(buf, &end);
    return end == buf + n && std::isfinite(v);
}

bool IsKeyName(const char* s, size_t n) {
    if (n == 0 || n > LvarNameMax) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!std::isalnum(c) && c != '_') return false;
    }
    return true;
}

bool IsAudioExtension(const char* ext) {
    static const char* const known[] = {"wav", "mp3", "wma", "mid", "midi", "ogg"};
    for (const char* k : known) {
        size_t i = 0;
        while (k[i] && ext[i] && std::tolower(static_cast<unsigned char>(ext[i])) == k[i]) ++i;
        if (!k[i] && !ext[i]) return true;
    }
    return false;
}

} // namespace

bool IsLvarName(const char* text) {
    const size_t n = std::strlen(text);
    if (n == 0 || n > LvarNameMax || text[0] == ' ') return false;
    const char* comma = std::strchr(text, ',');
    const size_t nameLen = comma ? static_cast<size_t>(comma - text) : n;
    if (nameLen == 0) return false;
    for (size_t i = 0; i < nameLen; ++i)
        if (!NameChar(static_cast<unsigned char>(text[i]))) return false;
    if (!comma) return true;
    if (comma[1] == '\0') return false;
    for (const char* p = comma + 1; *p; ++p)
        if (!UnitChar(static_cast<unsigned char>(*p))) return false;
    return true;
}

// Numbers and writes only: "[number] (>K:EVENT)" and "[number] (>L:NAME,unit)"
// in any sequence, at least one write.
bool IsLinkCalcCode(const char* text) {
    const char* p = text;
    int tokens = 0;
    int writes = 0;
    while (*p) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        if (++tokens > 16) return false;
        if (*p == '(') {
            const char* close = std::strchr(p, ')');
            if (!close || p[1] != '>' || p[3] != ':') return false;
            const char kind = p[2];
            const char* name = p + 4;
            const size_t n = static_cast<size_t>(close - name);
            if (kind == 'K') {
                if (!IsKeyName(name, n)) return false;
            } else if (kind == 'L') {
                char buf[LvarNameMax + 1];
                if (n == 0 || n > LvarNameMax) return false;
                std::memcpy(buf, name, n);
                buf[n] = '\0';
                if (!IsLvarName(buf)) return false;
            } else {
                return false;
            }
            ++writes;
            p = close + 1;
            if (*p && *p != ' ') return false;
            continue;
        }
        const char* end = p;
        while (*end && *end != ' ') ++end;
        if (!IsNumberToken(p, static_cast<size_t>(end - p))) return false;
        p = end;
    }
    return writes > 0;
}

bool IsSoundFilePath(const char* text) {
    const size_t n = std::strlen(text);
    if (n == 0) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (c == '"' || c == '<' || c == '>' || c == '|' || c == '*' || c == '?') return false;
        if (c == ':' && i != 1) return false;
    }
    // No step out of the folder a path names.
    const char* part = text;
    while (true) {
        const char* end = part;
        while (*end && *end != '\\' && *end != '/') ++end;
        if (end - part == 2 && part[0] == '.' && part[1] == '.') return false;
        if (!*end) break;
        part = end + 1;
    }
    const char* base = text;
    for (const char* p = text; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
    const char* dot = std::strrchr(base, '.');
    return dot && dot != base && IsAudioExtension(dot + 1);
}

namespace {

// Byte offsets of a ModuleCommand record (engine/simlink/linkrecords).
constexpr size_t CmdCode = 20;
constexpr size_t CmdText = 24;
constexpr size_t CmdIndex = 284;
constexpr size_t CmdValue = 288;
static_assert(CmdValue + 8 == ModuleCommandSize);
static_assert(sizeof(LinkCommand::text) == sizeof(ModuleCommand::Text));

// The checks, over a record whose fields are already in *out (the text
// terminated as the record codec terminates it).
int Check(LinkCommand* out, double v) {
    const int32_t index = out->index;
    const char* text = out->text;
    switch (out->code) {
    case MC_REGISTER_LVAR:
    case MC_REGISTER_SET_LVAR:
        if (index < 0 || index >= ModuleReplyValues) return LINK_BAD_SLOT;
        if (!IsLvarName(text)) return LINK_BAD_NAME;
        if (out->code == MC_REGISTER_SET_LVAR && !FitsLvar(v)) return LINK_BAD_VALUE;
        break;
    case MC_SET_LVAR:
        if (!IsLvarName(text)) return LINK_BAD_NAME;
        if (!FitsLvar(v)) return LINK_BAD_VALUE;
        break;
    case MC_KEY_EVENT:
        if (index < KeyEventFirst || index > KeyEventLast) return LINK_BAD_KEY;
        if (!FitsInt(v)) return LINK_BAD_VALUE;
        out->intValue = static_cast<int32_t>(v);
        break;
    case MC_CALC_CODE:
        if (!IsLinkCalcCode(text)) return LINK_BAD_CODE_TEXT;
        break;
    case MC_PLAY_SOUND:
        if (!IsSoundFilePath(text)) return LINK_BAD_PATH;
        break;
    case MC_CHANNEL_VOLUME: {
        if (!FitsInt(v)) return LINK_BAD_VALUE;
        // The players add a track's own offset to the volume, so a sum past
        // the scale is held at its end rather than refused.
        int32_t vol = static_cast<int32_t>(v);
        if (vol < 0) vol = 0;
        if (vol > 1000) vol = 1000;
        out->intValue = vol;
        break;
    }
    case MC_PLAY_NAMED:
        if (!IsSoundFilePath(text)) return LINK_BAD_PATH;
        if (!FitsInt(v)) return LINK_BAD_VALUE;
        out->intValue = static_cast<int32_t>(v);
        break;
    case MC_STOP_NAMED:
        if (!FitsInt(v)) return LINK_BAD_VALUE;
        out->intValue = static_cast<int32_t>(v);
        break;
    default:
        break;
    }
    return LINK_OK;
}

} // namespace

int DecodeLinkCommand(const uint8_t* bytes, size_t size, LinkCommand* out) {
    // A command arrives with every device tick: its fields are read straight
    // from the record into *out, which is zeroed only for a refused one.
    auto refuse = [out](int32_t code, int check) {
        std::memset(out, 0, sizeof *out);
        out->code = code;
        return check;
    };
    if (!bytes || size < static_cast<size_t>(ModuleCommandSize)) return refuse(0, LINK_SHORT);
    if (win::GetI32(bytes) != 1 || win::GetI32(bytes + 4) != 8 || win::GetI32(bytes + 8) != 3 ||
        win::GetI32(bytes + 12) != 0)
        return refuse(0, LINK_BAD_HEADER);
    const int32_t code = win::GetI32(bytes + CmdCode);
    if (code < MC_HELLO || code > MC_RESUME_CHANNEL) return refuse(code, LINK_BAD_CODE);

    const double v = win::GetF64(bytes + CmdValue);
    out->code = code;
    out->index = win::GetI32(bytes + CmdIndex);
    out->intValue = 0;
    // 16 bytes a step: one copy of the whole field becomes a string move,
    // slow to start for a copy this short. Its last byte is the terminator.
    constexpr size_t kTextCopy = sizeof out->text - 1;
    static_assert(kTextCopy == 256 + 3);
#pragma GCC unroll 16
    for (size_t i = 0; i < 256; i += 16) std::memcpy(out->text + i, bytes + CmdText + i, 16);
    std::memcpy(out->text + 256, bytes + CmdText + 256, kTextCopy - 256);
    out->text[kTextCopy] = '\0';
    const int check = Check(out, v);
    if (check != LINK_OK) return refuse(code, check);
    out->value = std::isfinite(v) ? v : 0.0;
    return LINK_OK;
}

const char* LinkCheckText(int check) {
    switch (check) {
    case LINK_OK: return "ok";
    case LINK_SHORT: return "short record";
    case LINK_BAD_HEADER: return "bad header";
    case LINK_BAD_CODE: return "unknown command";
    case LINK_BAD_SLOT: return "slot out of range";
    case LINK_BAD_NAME: return "bad L: variable name";
    case LINK_BAD_VALUE: return "bad value";
    case LINK_BAD_KEY: return "key event out of range";
    case LINK_BAD_CODE_TEXT: return "calculator code not accepted";
    case LINK_BAD_PATH: return "sound file not accepted";
    default: return "rejected";
    }
}
