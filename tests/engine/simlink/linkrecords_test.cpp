/*
 * Pins the byte layout of the module link's two records, the command and the reply, by comparing
 * encoded buffers with literal bytes at fixed offsets and then decoding them back. Commands are
 * built either by MakeModuleCommand followed by EncodeModuleCommand or directly by
 * EncodeNewModuleCommand, and both ways must give equal bytes. Replies go out through
 * EncodeModuleReply and come back through a whole decode or one that puts the values in a separate
 * array. The refusal tests pass short or null input and check what the outputs hold afterwards.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "engine/simlink/linkrecords.h"

namespace {

// Entries are ints that the range constructor narrows to bytes, so they must lie in 0 to 255; a
// larger one would silently lose its high bits.
std::vector<uint8_t> Hex(std::initializer_list<int> b) { return std::vector<uint8_t>(b.begin(), b.end()); }

// Nothing here knows the buffer's length, so the caller must keep offset + want.size() inside buf.
bool BytesAt(const uint8_t* buf, int offset, const std::vector<uint8_t>& want) {
    return std::memcmp(buf + offset, want.data(), want.size()) == 0;
}

} // namespace

TEST(ModuleCommandRecord, RegisterAndSetHasTheFixedLayout) {
    ModuleCommand c = MakeModuleCommand(MC_REGISTER_SET_LVAR, 7, 1.0, "ORVOBELTS,enum");
    uint8_t out[ModuleCommandSize];
    EncodeModuleCommand(c, out);

    // The four version words 1, 8, 3, 0, each a 32-bit integer with its lowest byte first.
    EXPECT_TRUE(BytesAt(out, 0, Hex({1, 0, 0, 0, 8, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0})));
    EXPECT_TRUE(BytesAt(out, 16, Hex({1, 0, 0, 0, 3, 0, 0, 0})));
    // The name has 14 characters, so comparing 15 bytes covers the terminating zero too.
    EXPECT_EQ(std::memcmp(out + 24, "ORVOBELTS,enum\0", 15), 0);
    for (int i = 24 + 15; i < 284; ++i) ASSERT_EQ(out[i], 0) << "text padding at " << i;
    // The text field is 260 bytes long, so the index lies at 24 + 260 = 284 and the double follows
    // at 288 with no padding between them.
    EXPECT_TRUE(BytesAt(out, 284, Hex({7, 0, 0, 0})));
    // 1.0 as a little-endian IEEE double
    EXPECT_TRUE(BytesAt(out, 288, Hex({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})));

    ModuleCommand back;
    ASSERT_EQ(DecodeModuleCommand(out, sizeof out, &back), 1);
    EXPECT_EQ(back.Command, MC_REGISTER_SET_LVAR);
    EXPECT_EQ(back.Index, 7);
    EXPECT_DOUBLE_EQ(back.Value, 1.0);
    EXPECT_STREQ(back.Text, "ORVOBELTS,enum");
}

TEST(ModuleCommandRecord, OverlongTextIsCutAndDecodedTextIsTerminated) {
    std::string longText(400, 'x');
    ModuleCommand c = MakeModuleCommand(MC_CALC_CODE, 0, 0, longText.c_str());
    // 400 characters are cut to 259, which leaves the last byte of the 260-byte field for the
    // terminating zero.
    EXPECT_EQ(std::strlen(c.Text), 259u);

    uint8_t out[ModuleCommandSize];
    std::memset(out, 'y', sizeof out);  // a peer that filled the text field to the brim
    ModuleCommand back;
    // The version and command words are filled with 'y' as well and the decode still returns 1, so
    // it does not judge a record by them.
    ASSERT_EQ(DecodeModuleCommand(out, sizeof out, &back), 1);
    // The input holds no zero at all, so the terminator after 259 characters must come from the
    // decoder.
    EXPECT_EQ(std::strlen(back.Text), 259u);
}

// Written straight, a command has the bytes of the one made and encoded,
// whatever the text's length, and nothing of an earlier command is left.
TEST(ModuleCommandRecord, StraightEncodingIsTheMadeCommands) {
    const std::string longest(259, 'K'), over(300, 'Q');
    const char* texts[] = {nullptr, "", "Hello", "ORVOBELTS,enum", longest.c_str(), over.c_str()};
    for (const char* text : texts) {
        uint8_t made[ModuleCommandSize], straight[ModuleCommandSize];
        EncodeModuleCommand(MakeModuleCommand(MC_SET_LVAR, -3, 2.5e9, text), made);
        // A nonzero fill makes any byte the straight encoder leaves unwritten, such as text
        // padding, differ from the made record.
        std::memset(straight, 0xA5, sizeof straight);
        EncodeNewModuleCommand(MC_SET_LVAR, -3, 2.5e9, text, straight);
        EXPECT_EQ(std::memcmp(made, straight, sizeof made), 0) << (text ? std::strlen(text) : 0);
    }
}

TEST(ModuleCommandRecord, ShortMessagesAreRefused) {
    uint8_t out[ModuleCommandSize] = {};
    ModuleCommand back;
    EXPECT_EQ(DecodeModuleCommand(out, ModuleCommandSize - 1, &back), 0);
    ModuleReply reply;
    uint8_t rbuf[ModuleReplySize] = {};
    // Two refusals share the loop: a real buffer stated 8 bytes too short, which is one double,
    // and a null buffer with the full length.
    for (const uint8_t* bytes : {static_cast<const uint8_t*>(rbuf), static_cast<const uint8_t*>(nullptr)}) {
        std::memset(&reply, 0x5A, sizeof reply);
        EXPECT_EQ(DecodeModuleReply(bytes, bytes ? ModuleReplySize - 8 : ModuleReplySize, &reply), 0);
        // A refused reply reads as all zeroes.
        EXPECT_EQ(reply.Command, 0);
        EXPECT_EQ(reply.GaugeLock, 0);
        EXPECT_EQ(reply.Values[0], 0.0);
        EXPECT_EQ(reply.Values[ModuleReplyValues - 1], 0.0);
    }
}

TEST(ModuleReplyRecord, WordsAndValuesRoundTripAtTheirOffsets) {
    ModuleReply r;
    std::memset(&r, 0, sizeof r);
    r.Version[0] = 1;
    r.Version[1] = 8;
    r.Version[2] = 3;
    r.Sequence = 1;
    r.Command = MC_POLL;
    r.Flags = MR_VOICE_PLAYING | MR_MUSIC_STOPPED;
    r.LinkNumber = ModuleLinkNumber;
    r.Belts = 1;
    r.SayAgain = 1;
    r.GaugeLock = 0;
    r.Values[0] = 5.0;
    r.Values[255] = -2.5;

    uint8_t out[ModuleReplySize];
    EncodeModuleReply(r, out);
    // MC_POLL is 9, the two flags OR to 18 and ModuleLinkNumber is 8, each stored as a
    // little-endian 32-bit word.
    EXPECT_TRUE(BytesAt(out, 20, Hex({9, 0, 0, 0, 18, 0, 0, 0, 8, 0, 0, 0, 1, 0, 0, 0})));
    EXPECT_TRUE(BytesAt(out, 52, Hex({1, 0, 0, 0})));
    // Slot i lies at 60 + 8 * i, so the last one checked here starts at 2100. Since 60 is not a
    // multiple of 8, the doubles are unaligned in an 8-byte aligned buffer.
    EXPECT_TRUE(BytesAt(out, 60, Hex({0, 0, 0, 0, 0, 0, 0x14, 0x40})));          // 5.0
    EXPECT_TRUE(BytesAt(out, 60 + 8 * 255, Hex({0, 0, 0, 0, 0, 0, 0x04, 0xC0}))); // -2.5

    ModuleReply back;
    ASSERT_EQ(DecodeModuleReply(out, sizeof out, &back), 1);
    EXPECT_EQ(back.Flags, r.Flags);
    EXPECT_EQ(back.LinkNumber, 8);
    EXPECT_EQ(back.Belts, 1);
    EXPECT_EQ(back.SayAgain, 1);
    EXPECT_DOUBLE_EQ(back.Values[0], 5.0);
    EXPECT_DOUBLE_EQ(back.Values[255], -2.5);
    // Every value lands in its own slot.
    for (int i = 0; i < ModuleReplyValues; ++i) r.Values[i] = i * 0.25 - 7;
    EncodeModuleReply(r, out);
    ASSERT_EQ(DecodeModuleReply(out, sizeof out, &back), 1);
    // Multiples of 0.25 are exact in a double, so plain equality holds: slot 0 is -7 and slot 28
    // is 0.
    for (int i = 0; i < ModuleReplyValues; ++i) EXPECT_EQ(back.Values[i], i * 0.25 - 7) << i;
}

// The values straight into the caller's array: the same as a whole decode,
// and a refused record leaves the array as it was (the device keeps the
// last reply's values).
TEST(ModuleReplyRecord, DecodingIntoAnArrayMatchesAndARefusalKeepsIt) {
    ModuleReply r;
    std::memset(&r, 0, sizeof r);
    r.Command = MC_POLL;
    r.Flags = MR_GAUGE_LOCK;
    for (int i = 0; i < ModuleReplyValues; ++i) r.Values[i] = 3 - i * 0.5;
    uint8_t out[ModuleReplySize];
    EncodeModuleReply(r, out);

    ModuleReply whole, head;
    double values[ModuleReplyValues];
    ASSERT_EQ(DecodeModuleReply(out, sizeof out, &whole), 1);
    ASSERT_EQ(DecodeModuleReplyInto(out, sizeof out, &head, values), 1);
    // The comparison ends after GaugeLock because this decoder delivers the values in the separate
    // array, which the next line checks.
    EXPECT_EQ(std::memcmp(&head, &whole, offsetof(ModuleReply, GaugeLock) + sizeof whole.GaugeLock), 0);
    EXPECT_EQ(std::memcmp(values, whole.Values, sizeof values), 0);

    std::memset(&head, 0x5A, sizeof head);
    EXPECT_EQ(DecodeModuleReplyInto(out, ModuleReplySize - 1, &head, values), 0);
    EXPECT_EQ(head.Command, 0);
    EXPECT_EQ(head.GaugeLock, 0);
    // On refusal the head is cleared but the array is not: slot 0 still holds 3 and slot 6 still
    // holds 0.
    for (int i = 0; i < ModuleReplyValues; ++i) ASSERT_EQ(values[i], 3 - i * 0.5) << i;
}
