/*
 * Drives the device keypad from both of its entrances: screen positions turned into key indexes,
 * and characters typed on the keyboard. Key presses go through DoKeyPress and have an effect here
 * only once Pages.DeviceOn is set, while typed characters go straight to ScratchpadType. The
 * results are read from the global scratchpad, message queue and page state, so the order of
 * presses within a test matters.
 */
#include <string>

#include "device_env.h"
#include "engine/device/fkeys.h"
#include "engine/device/keys.h"
#include "engine/device/messages.h"
#include "engine/device/pages.h"

namespace {

class KeysTest : public DeviceEnv {
protected:
    // Takes the first character key whose code equals label[0]. Case is not folded here, so the
    // tests pass lower-case letters, and 'b' still arrives in the scratchpad as 'B'. FAIL() can
    // stand only in a function that returns void.
    static void Press(const char* label) {
        for (int i = 0; i < DeviceKeyCount; ++i)
            if (DeviceKeys[i].type == KeyCharacter && DeviceKeys[i].code == label[0]) return DoKeyPress(i);
        FAIL() << "no key " << label;
    }
    static void Type(const char* text) {
        // The cast keeps characters above 127 from turning negative where char is signed.
        for (const char* p = text; *p; ++p) ScratchpadType(static_cast<unsigned char>(*p));
    }
};

// The first three cases bracket key 0: (46,416) and (71,441) still hit it, and one pixel further
// right, at x = 72, the answer is -1 for no key.
TEST_F(KeysTest, HitTestIncludesBothEdges) {
    struct Case {
        int x, y, key;
    } cases[] = {
        {46, 416, 0}, {71, 441, 0}, {72, 441, -1}, {5, 65, 14}, {362, 227, 25}, {298, 524, 70}, {0, 0, -1},
        {60, 223, 11},   // the scratchpad strip lies over the screen's bottom edge
    };
    for (const Case& c : cases) EXPECT_EQ(HitTestKey(c.x, c.y), c.key) << c.x << "," << c.y;
}

TEST_F(KeysTest, TableHoldsEveryKindOfKey) {
    // The key type is used as the index, so type values have to stay within 0 to 4.
    int kinds[5] = {};
    for (const DeviceKey& k : DeviceKeys) ++kinds[k.type];
    EXPECT_EQ(kinds[KeyCharacter], 39);
    EXPECT_EQ(kinds[KeyFunction], 20);
    EXPECT_EQ(kinds[KeyLeftLsk] + kinds[KeyRightLsk], 12);
}

TEST_F(KeysTest, DeviceKeysStopAt24AndNeedPower) {
    Press("a");
    EXPECT_STREQ(Scratchpad.ScratchpadText, "");
    Pages.DeviceOn = 1;
    // Of the 30 presses the first 24 are kept and the last six are dropped.
    for (int i = 0; i < 30; ++i) Press("b");
    EXPECT_EQ(Scratchpad.Length, 24);
    EXPECT_EQ(std::string(Scratchpad.ScratchpadText), std::string(24, 'B'));
}

TEST_F(KeysTest, KeyboardTypesUpTo40EvenWithTheDeviceOff) {
    Type("a@#?b");
    EXPECT_STREQ(Scratchpad.ScratchpadText, "A@B");
    // Three characters are already there, because '#' and '?' were refused, so 37 of the 50 are
    // taken before the limit of 40.
    Type(std::string(50, 'z').c_str());
    EXPECT_EQ(Scratchpad.Length, 40);
    ScratchpadType(8);
    EXPECT_EQ(Scratchpad.Length, 39);
    EXPECT_EQ(Pages.DisplayChanged, 1);
}

TEST_F(KeysTest, ClrStepsBackThroughMessagesAndText) {
    Type("KSEA");
    ScratchpadMessage("FIRST");
    ScratchpadMessage("SECOND");
    ScratchpadMessage("THIRD");
    EXPECT_STREQ(ScratchpadLineText(), "THIRD");
    // One CLR removes the top message and one typed character together. The third press removes
    // FIRST, the last message, so the line falls back to the typed text, by then down to "K".
    const char* shown[] = {"SECOND", "FIRST", "K"};
    const char* typed[] = {"KSE", "KS", "K"};
    for (int i = 0; i < 3; ++i) {
        SKCLR();
        EXPECT_STREQ(ScratchpadLineText(), shown[i]);
        EXPECT_STREQ(Scratchpad.ScratchpadText, typed[i]);
    }
}

TEST_F(KeysTest, MessageStackStopsAt128) {
    for (int i = 0; i < 128; ++i) ScratchpadMessage("NOTE");
    // A full stack returns its unchanged count of 128 and drops the new text, so NOTE stays on
    // top.
    EXPECT_EQ(ScratchpadMessage("ONE TOO MANY"), 128);
    EXPECT_STREQ(ScratchpadLineText(), "NOTE");
}

TEST_F(KeysTest, DelAndPlusMinus) {
    Pages.DeviceOn = 1;
    DoKeyPress(40);   // +/-
    EXPECT_STREQ(Scratchpad.ScratchpadText, "-");
    // DEL replaces the "-" instead of adding to it, hence a length of 6 and not 7.
    DoKeyPress(68);   // DEL
    EXPECT_STREQ(Scratchpad.ScratchpadText, "DELETE");
    EXPECT_EQ(Scratchpad.Length, 6);
}

TEST_F(KeysTest, PagingAndLineSelectKeysSendThePageCodes) {
    for (const char* m : {"ONE", "TWO", "THREE"}) QueueMessage(0, m, "", "", 0, 0, 0);
    Pages.DeviceOn = 1;
    // MsgsReturn is the page that L6 goes back to. It is used up by that press and reads -1
    // afterwards.
    FunctionKeys.MsgsReturn = 23;
    MessageQueue.viewed = 0;
    SetPage(98);
    RenderPage();
    const int next = HitTestKey(93, 377), prev = HitTestKey(46, 377), l6 = HitTestKey(5, 210);
    DoKeyPress(next);
    DoKeyPress(next);
    EXPECT_EQ(MessageQueue.viewed, 2);
    DoKeyPress(prev);
    EXPECT_EQ(MessageQueue.viewed, 1);
    // The scratchpad strip and the right-hand screw do nothing.
    DoKeyPress(HitTestKey(150, 240));
    DoKeyPress(HitTestKey(350, 5));
    EXPECT_EQ(Pages.PageId, 98);
    EXPECT_EQ(MessageQueue.viewed, 1);
    DoKeyPress(l6);
    EXPECT_EQ(Pages.PageId, 23);
    EXPECT_EQ(FunctionKeys.MsgsReturn, -1);
}

} // namespace
