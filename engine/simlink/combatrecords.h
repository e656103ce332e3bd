#pragma once
// The two records of the combat link between the combat program and its
// in-simulator module. Both sides encode and decode them here, byte for
// byte, little-endian. The areas are joined by name; each side maps them to
// client-data ids of its own.
#include <cstddef>
#include <cstdint>

constexpr int CombatCommandSize = 104;
constexpr int CombatReplySize = 320;
constexpr int CombatReplyValues = 32;
constexpr int CombatNameSize = 64;

constexpr const char* CombatOutputArea = "KORIV_Output";   // program -> module
constexpr const char* CombatInputArea = "KORIV_Input";     // module -> program

// The program's ids.
constexpr uint32_t CombatProgramOutputId = 44744;
constexpr uint32_t CombatProgramInputId = 44745;
constexpr uint32_t CombatProgramOutputDefinition = 12;
constexpr uint32_t CombatProgramInputDefinition = 11;
constexpr uint32_t CombatProgramReplyRequest = 7;
// The module's ids.
constexpr uint32_t CombatModuleOutputId = 47774;
constexpr uint32_t CombatModuleInputId = 47775;
constexpr uint32_t CombatModuleOutputDefinition = 47;
constexpr uint32_t CombatModuleInputDefinition = 48;
constexpr uint32_t CombatModuleCommandRequest = 88;

constexpr int32_t CombatCommandVersion = 44;
constexpr int32_t CombatReplyVersion = 22;
constexpr int32_t CombatLinkNumber = 8;

enum CombatCommandCode : int32_t {
    CC_HELLO = 1,
    CC_REGISTER = 2,
    CC_REGISTER_SET = 3,
    CC_SET = 4,
    CC_LOCK = 5,
    CC_UNLOCK = 6,
    CC_SIM_EVENT = 7,
    CC_CALC_CODE = 8,
    CC_POLL = 9,
    CC_START_CLIP = 10,
    CC_CLOSE_CLIP = 11,
    CC_VOLUME = 12,
    CC_LOOP_SOUND = 13,
    CC_STOP_LOOP = 14,
    CC_PAUSE = 15,
    CC_RESUME = 16,
    CC_REMOVE_OBJECT = 17,
    CC_GOODBYE = 99,
};

struct CombatCommand {
    int32_t Header[4];        // 0, 8, 44, 0
    int32_t Sequence;         // 1
    int32_t Command;          // CombatCommandCode
    char Name[CombatNameSize];// zero-terminated
    int32_t Param;
    uint8_t Unused[4];        // carried as they are
    double Value;
};
static_assert(sizeof(CombatCommand) == CombatCommandSize);

// Reply flag bits.
enum : int32_t {
    CRF_LOCKED = 1,
    CRF_VOICE_PLAYING = 2,
    CRF_VOICE_STOPPED = 4,
    CRF_MUSIC_PLAYING = 8,
    CRF_MUSIC_STOPPED = 16,
};

struct CombatReply {
    int32_t Header[4];        // 0, 8, 22, 0
    int32_t Sequence;         // 1
    int32_t LastCommand;      // -1 before the first command
    int32_t Flags;            // CRF_* bits
    int32_t LinkNumber;       // 8
    int32_t Reserved[6];      // zero on the wire
    int32_t LockWord;
    int32_t Reserved2;        // zero on the wire
    double Values[CombatReplyValues];
};
static_assert(sizeof(CombatReply) == CombatReplySize);

// Decoder results.
enum : int {
    COMBAT_SHORT = 0,      // fewer bytes than a record, or none: out is zeroed
    COMBAT_OK = 1,
    COMBAT_NAME_CUT = 2,   // a command whose name field had no terminator: the
                           // decoded name ends at its 63rd byte
};

// Encoders write exactly the record's size. The decoded name is always
// terminated; reserved reply bytes are not read; a reply value that is no
// number (NaN, infinite) reads as 0.
void EncodeCombatCommand(const CombatCommand& in, uint8_t out[CombatCommandSize]);
int DecodeCombatCommand(const uint8_t* bytes, size_t size, CombatCommand* out);
void EncodeCombatReply(const CombatReply& in, uint8_t out[CombatReplySize]);
int DecodeCombatReply(const uint8_t* bytes, size_t size, CombatReply* out);

// Records with the fixed words filled in; a longer name is cut to 63
// characters.
CombatCommand MakeCombatCommand(int32_t command, int32_t param, double value, const char* name);
CombatReply MakeCombatReply(int32_t lastCommand);
