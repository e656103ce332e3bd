/*
 * The tests pin the byte layout of two fixed-size records, a command and a reply. Each record is
 * built by its maker, encoded into a raw buffer, compared with bytes at literal offsets, then
 * decoded from that same buffer. Because the offsets are written out as numbers, an encoder and
 * decoder that changed together would still fail here. Decoding also returns a status:
 * COMBAT_NAME_CUT when the name field has no terminator, COMBAT_SHORT for too few bytes or a null
 * buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/simlink/combatrecords.h"

namespace {

// Only the listed bytes are compared, so the caller must keep offset plus list length inside the
// buffer.
bool BytesAt(const uint8_t* buf, int offset, std::initializer_list<int> want) {
    int i = 0;
    for (int b : want)
        if (buf[offset + i++] != static_cast<uint8_t>(b)) return false;
    return true;
}

} // namespace

TEST(CombatCommandRecord, HelloHasTheFixedLayoutAndRoundTrips) {
    CombatCommand c = MakeCombatCommand(CC_REGISTER_SET, 5, 1.0, "KORIV_UP, bool");
    c.Unused[0] = 0xAB;   // carried through untouched
    uint8_t out[CombatCommandSize];
    // The fill is neither zero nor an expected value, so a byte the encoder leaves unwritten fails
    // the padding checks.
    std::memset(out, 0xEE, sizeof out);
    EncodeCombatCommand(c, out);

    EXPECT_TRUE(BytesAt(out, 0, {0, 0, 0, 0, 8, 0, 0, 0, 44, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(BytesAt(out, 16, {1, 0, 0, 0, 3, 0, 0, 0}));
    // 14 characters and the terminator take bytes 24 to 38; the rest of the 64-byte field, 39 to
    // 87, has to be zero.
    EXPECT_EQ(std::memcmp(out + 24, "KORIV_UP, bool\0", 15), 0);
    for (int i = 24 + 15; i < 88; ++i) ASSERT_EQ(out[i], 0) << "name padding at " << i;
    EXPECT_TRUE(BytesAt(out, 88, {5, 0, 0, 0, 0xAB, 0, 0, 0}));
    // Doubles go out low byte first: 1.0 is 0x3FF0000000000000.
    EXPECT_TRUE(BytesAt(out, 96, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));   // 1.0

    CombatCommand back;
    ASSERT_EQ(DecodeCombatCommand(out, sizeof out, &back), COMBAT_OK);
    EXPECT_EQ(back.Header[2], 44);
    EXPECT_EQ(back.Sequence, 1);
    EXPECT_EQ(back.Command, CC_REGISTER_SET);
    EXPECT_EQ(back.Param, 5);
    EXPECT_EQ(back.Unused[0], 0xAB);
    EXPECT_DOUBLE_EQ(back.Value, 1.0);
    EXPECT_STREQ(back.Name, "KORIV_UP, bool");
}

TEST(CombatCommandRecord, UnterminatedNameIsCutAndReported) {
    uint8_t out[CombatCommandSize];
    EncodeCombatCommand(MakeCombatCommand(CC_REGISTER, 0, 0, "x"), out);
    std::memset(out + 24, 'N', 64);   // a peer that filled the field to the brim
    CombatCommand back;
    ASSERT_EQ(DecodeCombatCommand(out, sizeof out, &back), COMBAT_NAME_CUT);
    EXPECT_EQ(std::strlen(back.Name), 63u);
    EXPECT_EQ(back.Command, CC_REGISTER);

    // A name of 63 characters fills the field with its terminator.
    const std::string name63(63, 'a');
    EncodeCombatCommand(MakeCombatCommand(CC_REGISTER, 0, 0, name63.c_str()), out);
    ASSERT_EQ(DecodeCombatCommand(out, sizeof out, &back), COMBAT_OK);
    EXPECT_EQ(back.Name, name63);
    // A longer one given to the maker is cut to fit.
    EXPECT_EQ(std::strlen(MakeCombatCommand(1, 0, 0, std::string(80, 'b').c_str()).Name), 63u);
}

TEST(CombatRecords, ShortInputIsRefusedAndReadsAsZeroes) {
    uint8_t buf[CombatReplySize];
    // With no zero byte in the input, a zero in the record can't have been copied from it.
    std::memset(buf, 0x11, sizeof buf);
    CombatCommand c;
    CombatReply r;
    EXPECT_EQ(DecodeCombatCommand(buf, CombatCommandSize - 1, &c), COMBAT_SHORT);
    EXPECT_EQ(c.Command, 0);
    EXPECT_EQ(DecodeCombatCommand(nullptr, CombatCommandSize, &c), COMBAT_SHORT);
    EXPECT_EQ(DecodeCombatReply(buf, CombatReplySize - 1, &r), COMBAT_SHORT);
    EXPECT_EQ(r.LastCommand, 0);
    EXPECT_EQ(r.Values[31], 0.0);
}

TEST(CombatReplyRecord, WordsAndValuesSitAtTheirOffsets) {
    CombatReply r = MakeCombatReply(CC_POLL);
    r.Flags = CRF_VOICE_PLAYING | CRF_MUSIC_STOPPED;
    r.LockWord = 1;
    r.Reserved[2] = 77;   // never reaches the wire
    r.Values[0] = 5.0;
    r.Values[31] = -2.5;
    uint8_t out[CombatReplySize];
    EncodeCombatReply(r, out);

    EXPECT_TRUE(BytesAt(out, 0, {0, 0, 0, 0, 8, 0, 0, 0, 22, 0, 0, 0, 0, 0, 0, 0}));
    // Sequence 1, last command 9, the two flags ORed to 18, then link number 8, each a 32-bit
    // word.
    EXPECT_TRUE(BytesAt(out, 16, {1, 0, 0, 0, 9, 0, 0, 0, 18, 0, 0, 0, 8, 0, 0, 0}));
    for (int i = 32; i < 56; ++i) ASSERT_EQ(out[i], 0) << i;
    EXPECT_TRUE(BytesAt(out, 56, {1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(BytesAt(out, 64, {0, 0, 0, 0, 0, 0, 0x14, 0x40}));             // 5.0
    // Entry 31 starts at 64 + 248 = 312, so the reply's values end at byte 320.
    EXPECT_TRUE(BytesAt(out, 64 + 8 * 31, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}));    // -2.5

    CombatReply back;
    ASSERT_EQ(DecodeCombatReply(out, sizeof out, &back), COMBAT_OK);
    EXPECT_EQ(back.Header[2], 22);
    EXPECT_EQ(back.LastCommand, CC_POLL);
    EXPECT_EQ(back.Flags, r.Flags);
    EXPECT_EQ(back.LinkNumber, 8);
    EXPECT_EQ(back.LockWord, 1);
    EXPECT_EQ(back.Reserved[2], 0);
    for (int i = 0; i < CombatReplyValues; ++i) EXPECT_EQ(back.Values[i], r.Values[i]) << i;

    // A value that is no number reads as 0.
    r.Values[3] = std::numeric_limits<double>::quiet_NaN();
    r.Values[4] = -std::numeric_limits<double>::infinity();
    // Only the decoded result is checked, so the test leaves open which side turns these values
    // into 0.
    EncodeCombatReply(r, out);
    ASSERT_EQ(DecodeCombatReply(out, sizeof out, &back), COMBAT_OK);
    EXPECT_EQ(back.Values[3], 0.0);
    EXPECT_EQ(back.Values[4], 0.0);
}
