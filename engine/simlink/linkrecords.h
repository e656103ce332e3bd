#pragma once
// The two records of the command link between the device program and the
// in-simulator module. Both sides encode and decode them here, byte for
// byte, little-endian, so the layouts cannot drift apart.
#include <cstddef>
#include <cstdint>

constexpr int ModuleCommandSize = 296;
constexpr int ModuleReplySize = 2108;
constexpr int ModuleReplyValues = 256;

// Client data areas and definitions of the link.
constexpr const char* ModuleOutputArea = "VEXU_Output";
constexpr const char* ModuleInputArea = "VEXU_Input";
constexpr uint32_t ModuleOutputId = 44744;
constexpr uint32_t ModuleInputId = 44745;
constexpr uint32_t ModuleOutputDefinition = 47;
constexpr uint32_t ModuleInputDefinition = 48;
constexpr int ModuleLinkNumber = 8;

enum ModuleCommandCode : int32_t {
    MC_HELLO = 1,
    MC_REGISTER_LVAR = 2,
    MC_REGISTER_SET_LVAR = 3,
    MC_SET_LVAR = 4,
    MC_LOCK = 5,
    MC_UNLOCK = 6,
    MC_KEY_EVENT = 7,
    MC_CALC_CODE = 8,
    MC_POLL = 9,
    MC_PLAY_SOUND = 10,
    MC_CLOSE_CHANNEL = 11,
    MC_CHANNEL_VOLUME = 12,
    MC_PLAY_NAMED = 13,
    MC_STOP_NAMED = 14,
    MC_PAUSE_CHANNEL = 15,
    MC_RESUME_CHANNEL = 16,
};

struct ModuleCommand {
    int32_t Version[4];   // 1, 8, 3, 0
    int32_t Sequence;     // 1 in every command
    int32_t Command;      // ModuleCommandCode
    char Text[260];       // zero-terminated
    int32_t Index;
    double Value;
};

// Reply flag bits.
enum : int32_t {
    MR_GAUGE_LOCK = 1,
    MR_VOICE_PLAYING = 2,
    MR_VOICE_STOPPED = 4,
    MR_MUSIC_PLAYING = 8,
    MR_MUSIC_STOPPED = 16,
};

struct ModuleReply {
    int32_t Version[4];   // 1, 8, 3, 0
    int32_t Sequence;
    int32_t Command;      // the command answered (1 or 9)
    int32_t Flags;        // MR_* bits
    int32_t LinkNumber;   // 8
    int32_t Belts;
    int32_t Smoking;
    int32_t AlertAttendant;
    int32_t DeviceToggle;
    int32_t ReleaseApproved;
    int32_t SayAgain;
    int32_t GaugeLock;
    double Values[ModuleReplyValues];
};

// Encoders write exactly the record's size; decoders read it. A decoder
// given fewer bytes than the record returns 0 and leaves out zeroed, so a
// short message from a peer can't be read past its end. The text of a
// decoded command is always terminated.
void EncodeModuleCommand(const ModuleCommand& in, uint8_t out[ModuleCommandSize]);
int DecodeModuleCommand(const uint8_t* bytes, size_t size, ModuleCommand* out);
void EncodeModuleReply(const ModuleReply& in, uint8_t out[ModuleReplySize]);
int DecodeModuleReply(const uint8_t* bytes, size_t size, ModuleReply* out);
// The same with the values decoded straight into values[ModuleReplyValues]
// and out's own left as they are, for a reader that keeps only the values
// (the reply arrives on every device tick). A refused record zeroes out's
// other fields and leaves values untouched.
int DecodeModuleReplyInto(const uint8_t* bytes, size_t size, ModuleReply* out, double* values);

// A command with the fixed header words filled in.
ModuleCommand MakeModuleCommand(int32_t command, int32_t index, double value, const char* text);
// The bytes EncodeModuleCommand gives for MakeModuleCommand's command,
// written straight into out (the device sends several commands a frame).
void EncodeNewModuleCommand(int32_t command, int32_t index, double value, const char* text,
                            uint8_t out[ModuleCommandSize]);
