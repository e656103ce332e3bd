// The command decoder: what the link accepts, what it refuses, and a
// bounded fuzz run of random and mutated records through the decoder and
// the executor.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "module/linkdecode.h"
#include "module_env.h"

namespace {

// Checks DecodeLinkCommand against tables of good and bad commands, against single characters and
// against a long run of random records. Decode makes a record with the program's own encoder and
// decodes it again, so the tables state commands, not bytes; it hands the result to out even when
// the record is refused. Tests that need a damaged record change the encoded bytes themselves.
// LinkFuzz also passes each accepted record to ReceiveModuleCommand and checks what the module
// then asks of the simulator.
int Decode(int command, int index, double value, const char* text, LinkCommand* out = nullptr) {
    uint8_t bytes[ModuleCommandSize];
    EncodeModuleCommand(MakeModuleCommand(command, index, value, text), bytes);
    LinkCommand c;
    const int r = DecodeLinkCommand(bytes, sizeof bytes, &c);
    if (out) *out = c;
    return r;
}

} // namespace

TEST(LinkDecode, CommandsTheProgramSends) {
    struct Case {
        int command, index;
        double value;
        const char* text;
    };
    // Holds the edges of each rule: slots 0 and 255 are both good, and MC_SET_LVAR takes index 999
    // because its index is not a slot. A calculator text may chain several writes, and a file's
    // extension may be in capitals.
    const Case accepted[] = {
        {MC_HELLO, 0, 0, "Hello"},
        {MC_REGISTER_LVAR, 0, 0, "ZODADURAZ,enum"},
        {MC_REGISTER_LVAR, 255, 0, "VRSTP TACPACK PRESENT,bool"},
        {MC_REGISTER_SET_LVAR, 12, 2, "FSDT_GSX_DEPARTURE_STATE,number"},
        {MC_SET_LVAR, 999, -1, "Cabin_Init"},
        {MC_LOCK, 0, 0, ""},
        {MC_UNLOCK, 0, 0, ""},
        {MC_KEY_EVENT, 66719, 0, ""},
        {MC_KEY_EVENT, 65538, -5, ""},
        {MC_CALC_CODE, 0, 0, "(>K:KNEEBOARD_VIEW)"},
        {MC_CALC_CODE, 1, 0, "1 (>K:ANTI_ICE_SET_ENG1)"},
        {MC_CALC_CODE, 0, 0, "16211 (>K:KOHLSMAN_SET) 2 (>L:ORVOBELTS,enum)"},
        {MC_POLL, 0, 0, ""},
        {MC_PLAY_SOUND, 1, 0, "C:\\FSX\\Skyhollow\\Sound\\FO\\FO_WELCOME1.wav"},
        {MC_PLAY_SOUND, 2, 0, "D:\\My Music\\Boarding Jazz.mp3"},
        {MC_PLAY_SOUND, 0, 0, "Skyhollow\\Sound\\Safety\\CCX_Safety.WAV"},
        {MC_CLOSE_CHANNEL, 2, 0, ""},
        {MC_CHANNEL_VOLUME, 1, 750, ""},
        {MC_PLAY_NAMED, 1, 2, "Skyhollow\\Sound\\pushback.wav"},
        {MC_STOP_NAMED, 0, 1, "ss_background"},
        {MC_PAUSE_CHANNEL, 2, 0, ""},
        {MC_RESUME_CHANNEL, 1, 0, ""},
    };
    for (const Case& k : accepted) EXPECT_EQ(Decode(k.command, k.index, k.value, k.text), LINK_OK) << k.command << " " << k.text;

    LinkCommand c;
    ASSERT_EQ(Decode(MC_KEY_EVENT, 66719, 3.99, "", &c), LINK_OK);
    // The value is cut towards zero, not rounded: 3.99 gives 3.
    EXPECT_EQ(c.intValue, 3);
    ASSERT_EQ(Decode(MC_CHANNEL_VOLUME, 1, -20, "", &c), LINK_OK);
    // A volume below the scale is held at 0 instead of being refused.
    EXPECT_EQ(c.intValue, 0);
}

TEST(LinkDecode, RefusedCommands) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int command, index;
        double value;
        const char* text;
        int check;
    };
    // Each row breaks one rule and names the exact answer expected. Slots 256 and -1 lie just
    // outside 0 to 255, the 64-digit name is one too long, and 3e9 does not fit a 32-bit integer.
    // Calculator text may only write K: events and L: variables, so a read, bare arithmetic or an
    // A: write is refused. A path may not climb with "..", hold a quote, wildcard or control
    // character, or lack a sound extension.
    const Case refused[] = {
        {0, 0, 0, "", LINK_BAD_CODE},
        {17, 0, 0, "", LINK_BAD_CODE},
        {MC_REGISTER_LVAR, 256, 0, "X", LINK_BAD_SLOT},
        {MC_REGISTER_SET_LVAR, -1, 0, "X", LINK_BAD_SLOT},
        {MC_REGISTER_LVAR, 1, 0, "", LINK_BAD_NAME},
        {MC_REGISTER_LVAR, 1, 0, ",number", LINK_BAD_NAME},
        {MC_REGISTER_LVAR, 1, 0, "X,", LINK_BAD_NAME},
        {MC_REGISTER_LVAR, 1, 0, "X,number,extra", LINK_BAD_NAME},
        {MC_REGISTER_LVAR, 1, 0, "X) (>K:TOGGLE_MASTER_BATTERY", LINK_BAD_NAME},
        {MC_SET_LVAR, 1, 0, "X'quote", LINK_BAD_NAME},
        {MC_SET_LVAR, 1, 0, "0123456789012345678901234567890123456789012345678901234567890123", LINK_BAD_NAME},
        {MC_SET_LVAR, 1, NAN, "X", LINK_BAD_VALUE},
        {MC_REGISTER_SET_LVAR, 1, inf, "X", LINK_BAD_VALUE},
        {MC_KEY_EVENT, 0, 0, "", LINK_BAD_KEY},
        {MC_KEY_EVENT, 0x20000, 0, "", LINK_BAD_KEY},
        {MC_KEY_EVENT, 66719, 3e9, "", LINK_BAD_VALUE},
        {MC_CHANNEL_VOLUME, 1, NAN, "", LINK_BAD_VALUE},
        {MC_STOP_NAMED, 0, -inf, "", LINK_BAD_VALUE},
        {MC_CALC_CODE, 0, 0, "", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "1 2 +", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "(L:ORVOBELTS,enum) (>K:PARKING_BRAKES)", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "1 (>A:PLANE ALTITUDE,feet)", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "(>K:EVENT)x", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "(>K:BAD-NAME)", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "(>K:UNCLOSED", LINK_BAD_CODE_TEXT},
        {MC_CALC_CODE, 0, 0, "nan (>L:X)", LINK_BAD_CODE_TEXT},
        {MC_PLAY_SOUND, 1, 0, "", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "Skyhollow\\Sound\\FO.exe", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "Skyhollow\\Sound\\noextension", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "..\\outside.wav", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "Skyhollow/../../outside.wav", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "a.wav\" alias music", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "C:\\x:y.wav", LINK_BAD_PATH},
        {MC_PLAY_SOUND, 1, 0, "line\nbreak.wav", LINK_BAD_PATH},
        {MC_PLAY_NAMED, 0, 0, "Skyhollow\\Sound\\*.wav", LINK_BAD_PATH},
        {MC_PLAY_NAMED, 0, NAN, "Skyhollow\\Sound\\pax.wav", LINK_BAD_VALUE},
    };
    for (const Case& k : refused) {
        LinkCommand c;
        EXPECT_EQ(Decode(k.command, k.index, k.value, k.text, &c), k.check) << k.command << " " << k.text;
    }

    // The fixed header words and the record's length.
    uint8_t bytes[ModuleCommandSize];
    // A valid poll is the base for the checks below, so each refusal comes from the one thing
    // changed.
    EncodeModuleCommand(MakeModuleCommand(MC_POLL, 0, 0, ""), bytes);
    LinkCommand c;
    EXPECT_EQ(DecodeLinkCommand(bytes, sizeof bytes - 1, &c), LINK_SHORT);
    // A null pointer answers like a short record, even with the full size given.
    EXPECT_EQ(DecodeLinkCommand(nullptr, sizeof bytes, &c), LINK_SHORT);
    for (int word = 0; word < 4; ++word) {
        uint8_t bad[ModuleCommandSize];
        std::memcpy(bad, bytes, sizeof bad);
        // Flips one bit in the first byte of the word. The loop covers words 0 to 3, at bytes 0,
        // 4, 8 and 12, each of which must match on its own.
        bad[word * 4] ^= 0x40;
        EXPECT_EQ(DecodeLinkCommand(bad, sizeof bad, &c), LINK_BAD_HEADER) << word;
    }
}

// A name takes ASCII letters, digits and "_ .:-", its unit the same but
// ":": every other byte, in either part, makes the text no L: name (a
// comma in the name starts the unit).
TEST(LinkDecode, NameAndUnitCharacters) {
    // Starts at 1 because a zero byte would end the C string and test a shorter name.
    for (int c = 1; c < 256; ++c) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool inName = alnum || c == '_' || c == ' ' || c == '.' || c == ':' || c == '-';
        const bool inUnit = inName && c != ':';
        // Values above 127 may become negative as char, and the name check has to refuse those
        // too.
        const std::string ch(1, static_cast<char>(c));
        // With a comma the text is "A,B", the name A with the unit B, so it is accepted although a
        // comma is no name character.
        EXPECT_EQ(IsLvarName(("A" + ch + "B").c_str()), inName || c == ',') << c;
        // Here the text already has its comma, so a second one is refused, and so is a colon.
        EXPECT_EQ(IsLvarName(("AB,u" + ch + "v").c_str()), inUnit) << c;
    }
}

TEST(LinkDecode, TextWithoutTerminatorIsCut) {
    uint8_t bytes[ModuleCommandSize];
    EncodeModuleCommand(MakeModuleCommand(MC_PLAY_SOUND, 1, 0, ""), bytes);
    // Fills the whole field, bytes 24 to 283. The next byte belongs to the index, so the decoder
    // has to stop at the field's end by itself.
    std::memset(bytes + 24, 'a', 260);
    std::memcpy(bytes + 24 + 256, ".wav", 4);   // no zero anywhere in the field
    LinkCommand c;
    const int r = DecodeLinkCommand(bytes, sizeof bytes, &c);
    EXPECT_LT(std::strlen(c.text), sizeof c.text);
    EXPECT_EQ(r, LINK_BAD_PATH);   // the cut text no longer ends in ".wav"
}

// Random and mutated records: the decoder never reads past the record, and
// whatever it lets through reaches the simulator only in the forms the link
// allows.
class LinkFuzz : public ModuleEnv {};

TEST_F(LinkFuzz, RandomAndMutatedRecordsStayInsideTheirChecks) {
    Folders.ConfigLoaded = 0;   // no log file per record
    // The fixed seed makes each run try the same records, so a failure can be repeated.
    std::mt19937 rng(20240611);
    // Valid records to start from: a few edits leave many of them acceptable or just wrong, which
    // pure random bytes would seldom reach.
    const ModuleCommand seeds[] = {
        MakeModuleCommand(MC_REGISTER_LVAR, 5, 0, "ORVOBELTS,enum"),
        MakeModuleCommand(MC_REGISTER_SET_LVAR, 9, 2, "ORVOSMOKE,enum"),
        MakeModuleCommand(MC_SET_LVAR, 1, 1, "Cabin_Init,number"),
        MakeModuleCommand(MC_KEY_EVENT, 66719, 0, ""),
        MakeModuleCommand(MC_CALC_CODE, 1, 0, "1 (>K:ANTI_ICE_SET_ENG1)"),
        MakeModuleCommand(MC_PLAY_SOUND, 1, 0, "Skyhollow\\Sound\\FO_hello.wav"),
        MakeModuleCommand(MC_PLAY_NAMED, 1, 2, "Skyhollow\\Sound\\pushback.wav"),
        MakeModuleCommand(MC_CHANNEL_VOLUME, 1, 500, ""),
        MakeModuleCommand(MC_POLL, 0, 0, ""),
    };
    // The characters the name, calculator and path rules turn on. The zero in the middle is one of
    // them; the literal's own terminator is left out by the sizeof - 1 where a character is
    // picked.
    const char interesting[] = "()>:,. \\/\"'*?\0\n;-+eE0123456789LKA";

    int accepted = 0;
    for (int round = 0; round < 6000; ++round) {
        uint8_t bytes[ModuleCommandSize + 8];
        size_t size = ModuleCommandSize;
        // Every third round is random bytes, 2000 of the 6000; the others are edited seeds.
        if (round % 3 == 0) {
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
            bytes[4] = 8;   // keep some random records past the header check
            bytes[0] = 1;
            bytes[1] = bytes[2] = bytes[3] = bytes[5] = bytes[6] = bytes[7] = 0;
            // With the zeros around it this completes the header words 1, 8, 3, 0 in little-endian
            // order.
            bytes[8] = 3;
            std::memset(bytes + 9, 0, 7);
            // Gives codes 0 to 17. Both ends are unknown codes, so refusal is tried on either side
            // of the valid range.
            bytes[20] = static_cast<uint8_t>(rng() % 18);
            std::memset(bytes + 21, 0, 3);
        } else {
            EncodeModuleCommand(seeds[rng() % std::size(seeds)], bytes);
            const int edits = 1 + static_cast<int>(rng() % 6);
            for (int e = 0; e < edits; ++e) {
                const size_t at = rng() % ModuleCommandSize;
                switch (rng() % 4) {
                case 0: bytes[at] = static_cast<uint8_t>(rng()); break;
                case 1: bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
                // Aims at the text field, bytes 24 to 283, where the syntax rules apply.
                case 2: bytes[24 + rng() % 260] = static_cast<uint8_t>(interesting[rng() % (sizeof interesting - 1)]); break;
                default: {   // an extreme index or value
                    // The values at and just past the limits: 255 and 256 for slots, 0x1FFFF and
                    // 0x20000 for key events, and both ends of a 32-bit integer.
                    const int32_t idx[] = {-1, 0, 255, 256, 65535, 65536, 0x1FFFF, 0x20000, INT32_MIN, INT32_MAX};
                    const int32_t v = idx[rng() % std::size(idx)];
                    std::memcpy(bytes + 284, &v, 4);
                    // 2147483648.0 and -2147483649.0 are the first whole numbers that no longer
                    // fit a 32-bit integer on either side.
                    const double vals[] = {NAN, INFINITY, -INFINITY, 1e300, -1e300, 2147483648.0, -2147483649.0, 0.5};
                    const double d = vals[rng() % std::size(vals)];
                    std::memcpy(bytes + 288, &d, 8);
                }
                }
            }
            // About one edited record in fifty is cut to 0 to 295 bytes, too short to be a
            // command.
            if (rng() % 50 == 0) size = rng() % ModuleCommandSize;
        }

        LinkCommand c;
        const int r = DecodeLinkCommand(bytes, size, &c);
        // Comes before the result is looked at, because the text must be terminated for a refused
        // record too.
        ASSERT_LT(std::strlen(c.text), sizeof c.text);
        if (r != LINK_OK) {
            // Refusals are negative answers, so a caller can tell them from LINK_OK by sign.
            ASSERT_LT(r, 0);
            continue;
        }
        ++accepted;
        ASSERT_GE(c.code, MC_HELLO);
        ASSERT_LE(c.code, MC_RESUME_CHANNEL);
        ASSERT_TRUE(std::isfinite(c.value));
        if (c.code == MC_REGISTER_LVAR || c.code == MC_REGISTER_SET_LVAR) {
            ASSERT_GE(c.index, 0);
            ASSERT_LT(c.index, ModuleReplyValues);
        }
        // Relies on the codes from MC_REGISTER_LVAR to MC_SET_LVAR being consecutive: all three
        // carry a variable name.
        if (c.code >= MC_REGISTER_LVAR && c.code <= MC_SET_LVAR) {
            ASSERT_TRUE(IsLvarName(c.text));
        }
        if (c.code == MC_KEY_EVENT) {
            ASSERT_TRUE(c.index >= KeyEventFirst && c.index <= KeyEventLast);
        }
        if (c.code == MC_CALC_CODE) {
            ASSERT_TRUE(IsLinkCalcCode(c.text));
        }
        if (c.code == MC_PLAY_SOUND || c.code == MC_PLAY_NAMED) {
            ASSERT_TRUE(IsSoundFilePath(c.text));
        }
        if (c.code == MC_CHANNEL_VOLUME) {
            // An accepted volume has been brought into 0 to 1000, even when the record's own value
            // lay outside.
            ASSERT_TRUE(c.intValue >= 0 && c.intValue <= 1000);
        }

        // Through the executor: no reply is sent (no connection), but every
        // calculator text and key event the module produces is one of the
        // link's own forms.
        Recorded() = PanelCalls{};
        // Takes the raw bytes again, not the decoded command, so the module does its own decoding
        // before it acts.
        ReceiveModuleCommand(bytes, size);
        for (const std::string& code : Recorded().code) {
            // A read has the form "(L:name)". Dropping the first three characters and the last
            // leaves the name: "(L:X)" has 5 characters, so substr(3, 1) gives "X". The prefix
            // test comes first, so back() is not reached for an empty text.
            const bool read = code.rfind("(L:", 0) == 0 && code.back() == ')' &&
                              IsLvarName(code.substr(3, code.size() - 4).c_str());
            ASSERT_TRUE(read || IsLinkCalcCode(code.c_str())) << code;
        }
        for (const auto& [id, data] : Recorded().keys) {
            ASSERT_GE(id, static_cast<uint32_t>(KeyEventFirst));
            ASSERT_LE(id, static_cast<uint32_t>(KeyEventLast));
        }
        ASSERT_LE(Module.lvarCount, LvarTableSize);
        for (int i = 0; i < Module.lvarCount; ++i) {
            ASSERT_GE(Module.lvars[i].slot, 0);
            ASSERT_LT(Module.lvars[i].slot, ModuleReplyValues);
        }
        // A full table takes no more entries, so it is emptied here to let later rounds go on
        // adding.
        if (Module.lvarCount == LvarTableSize) Module.lvarCount = 0;
    }
    // Without this floor the run could pass with nearly every record refused and the executor
    // hardly tried.
    EXPECT_GT(accepted, 1000);   // the run reached the executor, not only the checks
}

// The decoder reads the record's fields as the record codec reads them,
// the text's bytes after its terminator included, over whatever *out held;
// a refused record leaves *out zero but for the code it got as far as.
TEST(LinkDecode, FieldsAreTheCodecsOverAnyOldContent) {
    struct Case {
        ModuleCommand command;
        size_t size;
        int headerWord;   // >= 0: that header word spoilt
        int check;
        int32_t intValue;
    };
    // intValue is filled for commands that use it: 3.9 becomes 3 for a key event and 1500 becomes
    // 1000 for a volume, while a poll with -2.5 and a set with 1 leave it 0.
    const Case cases[] = {
        {MakeModuleCommand(MC_SET_LVAR, 3, 1, "SKHX,number"), ModuleCommandSize, -1, LINK_OK, 0},
        {MakeModuleCommand(MC_KEY_EVENT, 66719, 3.9, ""), ModuleCommandSize, -1, LINK_OK, 3},
        {MakeModuleCommand(MC_CHANNEL_VOLUME, 1, 1500, ""), ModuleCommandSize, -1, LINK_OK, 1000},
        {MakeModuleCommand(MC_POLL, 7, -2.5, ""), ModuleCommandSize, -1, LINK_OK, 0},
        {MakeModuleCommand(MC_REGISTER_LVAR, 256, 0, "SKHX"), ModuleCommandSize, -1, LINK_BAD_SLOT, 0},
        {MakeModuleCommand(MC_SET_LVAR, 1, NAN, "SKHX"), ModuleCommandSize, -1, LINK_BAD_VALUE, 0},
        {MakeModuleCommand(17, 0, 0, ""), ModuleCommandSize, -1, LINK_BAD_CODE, 0},
        {MakeModuleCommand(MC_POLL, 0, 0, ""), ModuleCommandSize, 2, LINK_BAD_HEADER, 0},
        {MakeModuleCommand(MC_POLL, 0, 0, ""), ModuleCommandSize - 1, -1, LINK_SHORT, 0},
    };
    for (const Case& k : cases) {
        uint8_t bytes[ModuleCommandSize];
        EncodeModuleCommand(k.command, bytes);
        // The first byte after the text's terminator. For "SKHX" that is 24 + 4 + 1 = 29, so the
        // text still reads the same after the filling.
        const size_t textEnd = 24 + std::strlen(k.command.Text) + 1;
        // Letters after the terminator show whether the whole field is carried over or only the
        // text. The field's last byte, 283, is left alone.
        for (size_t i = textEnd; i < 24 + 259; ++i) bytes[i] = static_cast<uint8_t>('a' + i % 26);
        if (k.headerWord >= 0) bytes[4 * k.headerWord] ^= 1;
        ModuleCommand record;
        // The record codec reads the same bytes and supplies the expected fields.
        DecodeModuleCommand(bytes, sizeof bytes, &record);

        LinkCommand c;
        // Old content that is not zero, so a field the decoder fails to write shows up in the
        // comparison.
        std::memset(&c, 0xA5, sizeof c);
        ASSERT_EQ(DecodeLinkCommand(bytes, k.size, &c), k.check) << k.command.Command;
        LinkCommand expected;
        // memset and not an initializer, because memcmp below also compares the padding between
        // the fields, which the decoder must clear as well.
        std::memset(&expected, 0, sizeof expected);
        // The code is taken over once length and header have passed, so a refusal for slot, value
        // or an unknown code still reports it.
        if (k.check != LINK_SHORT && k.check != LINK_BAD_HEADER) expected.code = record.Command;
        // For a refused record the index, value and text stay zero, so nothing of it can be used
        // by mistake.
        if (k.check == LINK_OK) {
            expected.index = record.Index;
            expected.value = record.Value;
            expected.intValue = k.intValue;
            std::memcpy(expected.text, record.Text, sizeof expected.text);
        }
        EXPECT_EQ(std::memcmp(&c, &expected, sizeof c), 0) << k.command.Command << " " << k.check;
    }
}
