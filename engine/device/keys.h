#pragma once
// The 71 keys of the device face, the key press, and the scratchpad with
// its stack of one-line notes.
#include <cstdint>

enum DeviceKeyType : int32_t { KeyCharacter = 1, KeyFunction = 2, KeyLeftLsk = 3, KeyRightLsk = 4 };

// Function-key codes of the key table.
enum FunctionKey : int32_t {
    FkPower = 1, FkStrip = 2, FkScrewRight = 3, FkScrewLeft = 4, FkMenu = 5, FkInit = 6, FkExec = 7,
    FkStat = 8, FkWx = 9, FkDisp = 10, FkPrgs = 11, FkMsgs = 12, FkComm = 13, FkNext = 14, FkPrev = 15,
    FkPlusMinus = 16, FkDel = 17, FkClr = 18, FkEmer = 19, FkPln = 20,
};

struct DeviceKey {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    char code;          // character, FunctionKey number, or line position 1..6
    int32_t type;       // DeviceKeyType
};

constexpr int DeviceKeyCount = 71;
extern const DeviceKey DeviceKeys[DeviceKeyCount];

// The first key whose rectangle (both ends included) holds the point, -1 none.
int HitTestKey(int x, int y);
void DoKeyPress(int index);
// One character from a device key: clicks, stops at 24 characters or with
// the device off.
void ScratchpadChar(char c);
// One character message from the keyboard: up to 40 characters, upper-cased,
// whether the device is on or not; backspace removes one.
void ScratchpadType(unsigned char c);
// Stacks a note for the scratchpad line; the new count (unchanged when full).
int ScratchpadMessage(const char* text);
// The scratchpad line's text: the newest note, else the typed text.
const char* ScratchpadLineText();
