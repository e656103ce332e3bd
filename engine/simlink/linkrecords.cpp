/*
 * Turns the link's two records into fixed byte layouts and back, field by field, so neither struct
 * padding nor the host's byte order reaches the wire. Commands have a general encoder and a direct
 * one that must give the same bytes. Replies have one real decoder, which DecodeModuleReply wraps
 * to keep the values inside the record.
 */
#include "engine/simlink/linkrecords.h"

#include "platform/win/byteorder.h"

#include <cstddef>
#include <cstring>

namespace {

using win::GetF64;
using win::GetI32;
using win::PutF64;
using win::PutI32;

constexpr int CmdText = 24;
constexpr int CmdIndex = 284;
constexpr int CmdValue = 288;
// Fifteen 32-bit words come first, 15 * 4 = 60. That is not a multiple of 8, so a native
// ModuleReply, which may pad before its doubles, can't simply be copied over the bytes.
constexpr int ReplyValues = 60;

// Ties the offsets to the record sizes: 288 + 8 = 296, and below 60 + 8 * 256 = 2108.
static_assert(CmdValue + 8 == ModuleCommandSize);
static_assert(ReplyValues + 8 * ModuleReplyValues == ModuleReplySize);

} // namespace

void EncodeModuleCommand(const ModuleCommand& in, uint8_t out[ModuleCommandSize]) {
    std::memset(out, 0, ModuleCommandSize);
    for (int i = 0; i < 4; ++i) PutI32(out + 4 * i, in.Version[i]);
    PutI32(out + 16, in.Sequence);
    PutI32(out + 20, in.Command);
    // Stops at 259 characters, so the zero from the memset above always ends the text.
    size_t n = strnlen(in.Text, sizeof in.Text - 1);
    std::memcpy(out + CmdText, in.Text, n);
    PutI32(out + CmdIndex, in.Index);
    PutF64(out + CmdValue, in.Value);
}

int DecodeModuleCommand(const uint8_t* bytes, size_t size, ModuleCommand* out) {
    // Cleared before the size check, so a refused command leaves no old fields behind.
    std::memset(out, 0, sizeof *out);
    if (bytes == nullptr || size < static_cast<size_t>(ModuleCommandSize)) return 0;
    for (int i = 0; i < 4; ++i) out->Version[i] = GetI32(bytes + 4 * i);
    out->Sequence = GetI32(bytes + 16);
    out->Command = GetI32(bytes + 20);
    std::memcpy(out->Text, bytes + CmdText, sizeof out->Text - 1);
    out->Text[sizeof out->Text - 1] = '\0';
    out->Index = GetI32(bytes + CmdIndex);
    out->Value = GetF64(bytes + CmdValue);
    return 1;
}

void EncodeModuleReply(const ModuleReply& in, uint8_t out[ModuleReplySize]) {
    std::memset(out, 0, ModuleReplySize);
    // The order here is the wire order and must match the pointer list in DecodeModuleReplyInto.
    const int32_t words[15] = {in.Version[0], in.Version[1], in.Version[2], in.Version[3], in.Sequence,
                               in.Command, in.Flags, in.LinkNumber, in.Belts, in.Smoking,
                               in.AlertAttendant, in.DeviceToggle, in.ReleaseApproved, in.SayAgain,
                               in.GaugeLock};
    for (int i = 0; i < 15; ++i) PutI32(out + 4 * i, words[i]);
    for (int i = 0; i < ModuleReplyValues; ++i) PutF64(out + ReplyValues + 8 * i, in.Values[i]);
}

int DecodeModuleReplyInto(const uint8_t* bytes, size_t size, ModuleReply* out, double* values) {
    // Every field is written below: only a refused record needs the zeroes
    // (the reply arrives on every device tick).
    if (bytes == nullptr || size < static_cast<size_t>(ModuleReplySize)) {
        // Clears just the part ahead of Values, because the caller's values must survive a refused
        // record.
        std::memset(out, 0, offsetof(ModuleReply, Values));
        return 0;
    }
    int32_t* words[15] = {&out->Version[0], &out->Version[1], &out->Version[2], &out->Version[3],
                          &out->Sequence, &out->Command, &out->Flags, &out->LinkNumber,
                          &out->Belts, &out->Smoking, &out->AlertAttendant, &out->DeviceToggle,
                          &out->ReleaseApproved, &out->SayAgain, &out->GaugeLock};
    for (int i = 0; i < 15; ++i) *words[i] = GetI32(bytes + 4 * i);
    // On a little-endian host the doubles already have the wire's byte order, so one block copy
    // replaces 256 conversions.
    if constexpr (win::kHostLittle) {
        std::memcpy(values, bytes + ReplyValues, sizeof(double) * ModuleReplyValues);
    } else {
        for (int i = 0; i < ModuleReplyValues; ++i) values[i] = GetF64(bytes + ReplyValues + 8 * i);
    }
    return 1;
}

int DecodeModuleReply(const uint8_t* bytes, size_t size, ModuleReply* out) {
    if (DecodeModuleReplyInto(bytes, size, out, out->Values)) return 1;
    // The inner decoder leaves values alone on refusal, so they are zeroed here.
    std::memset(out->Values, 0, sizeof out->Values);
    return 0;
}

ModuleCommand MakeModuleCommand(int32_t command, int32_t index, double value, const char* text) {
    ModuleCommand c;
    std::memset(&c, 0, sizeof c);
    c.Version[0] = 1;
    c.Version[1] = 8;
    c.Version[2] = 3;
    c.Version[3] = 0;
    c.Sequence = 1;
    c.Command = command;
    if (text != nullptr) {
        size_t n = strnlen(text, sizeof c.Text - 1);
        std::memcpy(c.Text, text, n);
    }
    c.Index = index;
    c.Value = value;
    return c;
}

void EncodeNewModuleCommand(int32_t command, int32_t index, double value, const char* text,
                            uint8_t out[ModuleCommandSize]) {
    // Must stay equal to the header MakeModuleCommand fills in, or the two ways of building a
    // command differ.
    constexpr int32_t header[5] = {1, 8, 3, 0, 1};   // versions, sequence
    for (int i = 0; i < 5; ++i) PutI32(out + 4 * i, header[i]);
    PutI32(out + 20, command);
    constexpr size_t textRoom = sizeof(ModuleCommand::Text);
    static_assert(CmdText + textRoom == CmdIndex);
    const size_t n = text ? strnlen(text, textRoom - 1) : 0;
    if (n) std::memcpy(out + CmdText, text, n);
    // There is no memset of the whole record, so each byte has to be written by some line here.
    // With the text "Hi", n is 2 and 258 zeroes follow from offset 26 up to the index at 284.
    std::memset(out + CmdText + n, 0, textRoom - n);
    PutI32(out + CmdIndex, index);
    PutF64(out + CmdValue, value);
}
