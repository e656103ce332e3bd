/*
 * Turns the combat link's command and reply structs into fixed-size byte images and back, one
 * field at a time at set offsets. A sender starts from a Make function, which zeroes the struct
 * and fills the fixed words, and passes it to the matching encoder. On the other side the decoder
 * zeroes its output, checks the size and then reads. Nothing is kept between calls.
 */
#include "engine/simlink/combatrecords.h"

#include "platform/win/byteorder.h"

#include <cmath>
#include <cstring>

namespace {

using win::GetF64;
using win::GetI32;
using win::PutF64;
using win::PutI32;

// Both records share their first 24 bytes: header words at 0, 4, 8 and 12, the sequence at 16 and
// the command at 20. Named offsets begin where the layouts part.
constexpr int CmdName = 24;
constexpr int CmdParam = 88;
constexpr int CmdUnused = 92;
constexpr int CmdValue = 96;
constexpr int ReplyFlags = 24;
constexpr int ReplyLink = 28;
constexpr int ReplyLock = 56;
constexpr int ReplyValuesAt = 64;

static_assert(CmdName + CombatNameSize == CmdParam);
static_assert(CmdValue + 8 == CombatCommandSize);
static_assert(ReplyValuesAt + 8 * CombatReplyValues == CombatReplySize);

} // namespace

void EncodeCombatCommand(const CombatCommand& in, uint8_t out[CombatCommandSize]) {
    std::memset(out, 0, CombatCommandSize);
    for (int i = 0; i < 4; ++i) PutI32(out + 4 * i, in.Header[i]);
    PutI32(out + 16, in.Sequence);
    PutI32(out + 20, in.Command);
    // A name that fills its array has no terminator to find, so the scan stops at 63 and the
    // field's last byte keeps the zero from the memset.
    const size_t n = strnlen(in.Name, CombatNameSize - 1);
    std::memcpy(out + CmdName, in.Name, n);
    PutI32(out + CmdParam, in.Param);
    std::memcpy(out + CmdUnused, in.Unused, 4);
    PutF64(out + CmdValue, in.Value);
}

int DecodeCombatCommand(const uint8_t* bytes, size_t size, CombatCommand* out) {
    // Cleared before the size test, so a caller that ignores COMBAT_SHORT still reads zeros; out
    // itself must not be null.
    std::memset(out, 0, sizeof *out);
    if (bytes == nullptr || size < static_cast<size_t>(CombatCommandSize)) return COMBAT_SHORT;
    for (int i = 0; i < 4; ++i) out->Header[i] = GetI32(bytes + 4 * i);
    out->Sequence = GetI32(bytes + 16);
    out->Command = GetI32(bytes + 20);
    // Any client can write the area: the field need not hold a terminator.
    const bool terminated = std::memchr(bytes + CmdName, 0, CombatNameSize) != nullptr;
    // A terminator in the field's last byte still counts: a 63-character name decodes whole with
    // COMBAT_OK, while 64 nonzero bytes lose the last one and give COMBAT_NAME_CUT.
    std::memcpy(out->Name, bytes + CmdName, CombatNameSize - 1);
    out->Name[CombatNameSize - 1] = '\0';
    out->Param = GetI32(bytes + CmdParam);
    std::memcpy(out->Unused, bytes + CmdUnused, 4);
    out->Value = GetF64(bytes + CmdValue);
    return terminated ? COMBAT_OK : COMBAT_NAME_CUT;
}

void EncodeCombatReply(const CombatReply& in, uint8_t out[CombatReplySize]) {
    // Bytes 32 to 55 and 60 to 63 are not written below; this zeroing is what clears them,
    // whatever the struct's reserved fields hold.
    std::memset(out, 0, CombatReplySize);
    for (int i = 0; i < 4; ++i) PutI32(out + 4 * i, in.Header[i]);
    PutI32(out + 16, in.Sequence);
    PutI32(out + 20, in.LastCommand);
    PutI32(out + ReplyFlags, in.Flags);
    PutI32(out + ReplyLink, in.LinkNumber);
    PutI32(out + ReplyLock, in.LockWord);
    for (int i = 0; i < CombatReplyValues; ++i) PutF64(out + ReplyValuesAt + 8 * i, in.Values[i]);
}

int DecodeCombatReply(const uint8_t* bytes, size_t size, CombatReply* out) {
    std::memset(out, 0, sizeof *out);
    if (bytes == nullptr || size < static_cast<size_t>(CombatReplySize)) return COMBAT_SHORT;
    for (int i = 0; i < 4; ++i) out->Header[i] = GetI32(bytes + 4 * i);
    out->Sequence = GetI32(bytes + 16);
    out->LastCommand = GetI32(bytes + 20);
    out->Flags = GetI32(bytes + ReplyFlags);
    out->LinkNumber = GetI32(bytes + ReplyLink);
    out->LockWord = GetI32(bytes + ReplyLock);
    for (int i = 0; i < CombatReplyValues; ++i) {
        const double v = GetF64(bytes + ReplyValuesAt + 8 * i);
        out->Values[i] = std::isfinite(v) ? v : 0.0;
    }
    return COMBAT_OK;
}

CombatCommand MakeCombatCommand(int32_t command, int32_t param, double value, const char* name) {
    CombatCommand c;
    std::memset(&c, 0, sizeof c);
    c.Header[1] = CombatLinkNumber;
    c.Header[2] = CombatCommandVersion;
    c.Sequence = 1;
    c.Command = command;
    if (name != nullptr) std::memcpy(c.Name, name, strnlen(name, CombatNameSize - 1));
    c.Param = param;
    c.Value = value;
    return c;
}

CombatReply MakeCombatReply(int32_t lastCommand) {
    CombatReply r;
    std::memset(&r, 0, sizeof r);
    r.Header[1] = CombatLinkNumber;
    r.Header[2] = CombatReplyVersion;
    r.Sequence = 1;
    r.LastCommand = lastCommand;
    r.LinkNumber = CombatLinkNumber;
    return r;
}
