/*
 * Turns presses on the drawn keys and typed characters into scratchpad text and page actions. A
 * table built at compile time gives each key its rectangle, code and type; HitTestKey finds a
 * key's index from a point, and DoKeyPress acts on that index. Character keys go to
 * ScratchpadChar, while the side keys and three function keys run codes held in
 * Pages.LskActionMap. ScratchpadType takes keyboard input into the same buffer and length, under
 * its own limit. ScratchpadLineText chooses between queued messages and that typed text.
 */
#include "engine/device/keys.h"

#include <cstring>

#include "engine/core/strings.h"
#include "engine/device/actions.h"
#include "engine/device/fkeys.h"
#include "engine/groundops/sounds.h"
#include "engine/state/device.h"

namespace {

constexpr DeviceKey Key(int x, int y, int w, int h, char code, int type) { return {x, y, w, h, code, type}; }

struct KeyTable {
    DeviceKey k[DeviceKeyCount];
};

// The order of these entries fixes each key's index, so inserting one shifts all that follow.
// Being constexpr, the function also makes a write past DeviceKeyCount fail to compile.
constexpr KeyTable BuildKeys() {
    KeyTable t{};
    int i = 0;
    // digits 1..9 in a 3 by 3 block, then 0
    const int digitX[3] = {46, 82, 117};
    const int digitY[3] = {416, 452, 488};
    // Row 1, column 2 gives '1' + 3 + 2 = '6' at (117, 452).
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) t.k[i++] = Key(digitX[c], digitY[r], 25, 25, char('1' + r * 3 + c), KeyCharacter);
    t.k[i++] = Key(83, 522, 25, 25, '0', KeyCharacter);
    t.k[i++] = Key(302, 262, 58, 25, FkPower, KeyFunction);
    t.k[i++] = Key(60, 223, 200, 28, FkStrip, KeyFunction);
    t.k[i++] = Key(345, 1, 15, 15, FkScrewRight, KeyFunction);
    t.k[i++] = Key(1, 1, 15, 15, FkScrewLeft, KeyFunction);
    const int lskY[6] = {65, 94, 123, 152, 181, 210};
    // Side keys carry codes 1 to 6 from top to bottom; DoKeyPress subtracts 1 to index the action
    // map.
    for (int p = 0; p < 6; ++p) t.k[i++] = Key(5, lskY[p], 21, 17, char(p + 1), KeyLeftLsk);
    for (int p = 0; p < 6; ++p) t.k[i++] = Key(341, lskY[p], 21, 17, char(p + 1), KeyRightLsk);
    t.k[i++] = Key(47, 268, 33, 25, FkMenu, KeyFunction);
    t.k[i++] = Key(47, 307, 33, 25, FkInit, KeyFunction);
    t.k[i++] = Key(93, 268, 33, 25, FkPln, KeyFunction);
    t.k[i++] = Key(93, 307, 33, 25, FkEmer, KeyFunction);
    t.k[i++] = Key(289, 302, 33, 25, FkExec, KeyFunction);
    t.k[i++] = Key(141, 272, 33, 25, FkStat, KeyFunction);
    t.k[i++] = Key(186, 272, 33, 25, FkWx, KeyFunction);
    t.k[i++] = Key(234, 272, 33, 25, FkDisp, KeyFunction);
    t.k[i++] = Key(141, 307, 33, 25, FkPrgs, KeyFunction);
    t.k[i++] = Key(186, 307, 33, 25, FkMsgs, KeyFunction);
    t.k[i++] = Key(234, 307, 33, 25, FkComm, KeyFunction);
    t.k[i++] = Key(93, 377, 33, 25, FkNext, KeyFunction);
    t.k[i++] = Key(46, 377, 33, 25, FkPrev, KeyFunction);
    t.k[i++] = Key(46, 524, 26, 25, '.', KeyCharacter);
    t.k[i++] = Key(117, 524, 26, 25, FkPlusMinus, KeyFunction);
    const int letterX[5] = {154, 189, 225, 261, 297};
    const int letterY[5] = {345, 379, 415, 450, 486};
    // Five letters a row: row 2, column 3 is 'a' + 13 = 'n'. The block ends at 'y', so 'z' is
    // added by itself.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) t.k[i++] = Key(letterX[c], letterY[r], 25, 25, char('a' + r * 5 + c), KeyCharacter);
    t.k[i++] = Key(154, 524, 25, 25, 'z', KeyCharacter);
    t.k[i++] = Key(189, 524, 25, 25, ' ', KeyCharacter);
    t.k[i++] = Key(225, 524, 25, 25, FkDel, KeyFunction);
    t.k[i++] = Key(261, 524, 25, 25, '/', KeyCharacter);
    t.k[i++] = Key(298, 524, 25, 25, FkClr, KeyFunction);
    return t;
}

constexpr KeyTable Table = BuildKeys();
// Pins three positions, so a key added or removed without adjusting the count or order stops the
// build.
static_assert(Table.k[DeviceKeyCount - 1].code == FkClr && Table.k[66].code == 'z' && Table.k[41].code == 'a');

// Accepts digits, both letter cases, '@', the backquote, '/', '.', '+', '-' and space.
bool Accepted(unsigned char c) {
    return (c >= 48 && c <= 57) || (c >= 64 && c <= 90) || (c >= 96 && c <= 122) || c == 47 || c == 46 || c == 43 ||
           c == 45 || c == 32;
}

void Click() {
    if (DeviceShell.SoundOk != 99) PAS("click.wav", "", 0);
}

} // namespace

const DeviceKey DeviceKeys[DeviceKeyCount] = {
#define K(n) Table.k[n]
    K(0),  K(1),  K(2),  K(3),  K(4),  K(5),  K(6),  K(7),  K(8),  K(9),  K(10), K(11), K(12), K(13), K(14),
    K(15), K(16), K(17), K(18), K(19), K(20), K(21), K(22), K(23), K(24), K(25), K(26), K(27), K(28), K(29),
    K(30), K(31), K(32), K(33), K(34), K(35), K(36), K(37), K(38), K(39), K(40), K(41), K(42), K(43), K(44),
    K(45), K(46), K(47), K(48), K(49), K(50), K(51), K(52), K(53), K(54), K(55), K(56), K(57), K(58), K(59),
    K(60), K(61), K(62), K(63), K(64), K(65), K(66), K(67), K(68), K(69), K(70),
#undef K
};

int HitTestKey(int x, int y) {
    for (int i = 0; i < DeviceKeyCount; ++i) {
        const DeviceKey& k = DeviceKeys[i];
        // Both edges count as inside, so a key at x 46 with width 25 takes 46 to 71. The first
        // match wins where rectangles touch.
        if (x >= k.x && x <= k.x + k.width && y >= k.y && y <= k.y + k.height) return i;
    }
    return -1;
}

void DoKeyPress(int index) {
    if (index < 0 || index >= DeviceKeyCount) return;
    const DeviceKey& k = DeviceKeys[index];
    switch (k.type) {
    case KeyCharacter: {
        // The table holds lower-case letters; this small terminated buffer lets MakeUpper convert
        // one before it is stored.
        char text[2] = {k.code, '\0'};
        MakeUpper(text);
        ScratchpadChar(text[0]);
        return;
    }
    case KeyLeftLsk: D(Pages.LskActionMap.lsk[k.code - 1]); return;
    // Right keys follow the six left ones in the map: the second from the top, code 2, reads entry
    // 7.
    case KeyRightLsk: D(Pages.LskActionMap.lsk[6 + k.code - 1]); return;
    default: break;
    }
    switch (k.code) {
    case FkPower: D(11); break;
    case FkScrewLeft: StopMusic(0); break;
    case FkMenu: SKMENU(); break;
    case FkInit: SKINIT(); break;
    case FkStat: SKSTAT(); break;
    case FkWx: SKWX(); break;
    case FkDisp: SKD(); break;
    case FkPrgs: SKPRGS(); break;
    case FkMsgs: SKMSGS(); break;
    case FkComm: SKCOMM(); break;
    case FkDel: SKDEL(); break;
    case FkClr: SKCLR(); break;
    case FkEmer: SKEMER(); break;
    case FkPln: SKPLN(); break;
    case FkExec: D(Pages.LskActionMap.slots[3]); break;
    case FkNext: D(Pages.LskActionMap.slots[0]); break;
    case FkPrev: D(Pages.LskActionMap.slots[1]); break;
    case FkPlusMinus: ScratchpadChar('-'); break;
    default: break;   // the scratchpad strip and the right screw do nothing here
    }
}

void ScratchpadChar(char c) {
    // The click comes before the checks, so a key sounds even when the scratchpad is full or the
    // device is off.
    Click();
    if (Scratchpad.Length >= ScratchpadKeyLimit || Pages.DeviceOn == 0) return;
    if (Scratchpad.Length < 0) Scratchpad.Length = 0;
    Scratchpad.ScratchpadText[Scratchpad.Length++] = c;
    Scratchpad.ScratchpadText[Scratchpad.Length] = '\0';
    Pages.DisplayChanged = 1;
}

void ScratchpadType(unsigned char c) {
    if (Scratchpad.Length < 0) Scratchpad.Length = 0;
    // Code 8 is backspace; on an empty scratchpad it does nothing and causes no redraw. Unlike
    // ScratchpadChar, this path neither clicks nor checks DeviceOn.
    if (c == 8) {
        if (Scratchpad.Length > 0) {
            Scratchpad.ScratchpadText[--Scratchpad.Length] = '\0';
            Pages.DisplayChanged = 1;
        }
        return;
    }
    if (!Accepted(c) || Scratchpad.Length >= ScratchpadTypeLimit) return;
    Scratchpad.ScratchpadText[Scratchpad.Length++] = static_cast<char>(c);
    Scratchpad.ScratchpadText[Scratchpad.Length] = '\0';
    MakeUpper(Scratchpad.ScratchpadText);
    Pages.DisplayChanged = 1;
}

int ScratchpadMessage(const char* text) {
    int& n = Scratchpad.ScratchpadMessageIndex;
    if (n < 0) n = 0;
    // A full queue drops the new message and keeps the older ones. The returned value is the
    // number of messages held.
    if (n >= ScratchpadMessageMax) return n;
    scpy(Scratchpad.Messages[n], ScratchpadSize, text ? text : "");
    ++n;
    Pages.DisplayChanged = 1;
    return n;
}

const char* ScratchpadLineText() {
    const int n = Scratchpad.ScratchpadMessageIndex;
    // The index is a count, so the newest message is at n - 1, and it hides the typed text without
    // erasing it.
    if (n > 0 && n <= ScratchpadMessageMax) return Scratchpad.Messages[n - 1];
    return Scratchpad.ScratchpadText;
}
