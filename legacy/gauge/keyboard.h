#pragma once
// The computer keyboard driving the device while capture is on: read as a
// polled DirectInput 8 keyboard state from the ACARS gauge's draw. F1..F9
// press device keys 1..9; on the entry page letters, digits, the arrows,
// Backspace and Enter type and edit the entry; Esc ends the capture.
#include <cstdint>

#include "platform/win/types.h"

namespace input {
class DirectInput8;
class DirectInputDevice8;
}

namespace legacy {

// Captured-key codes besides 1..9 (F1..F9), '0'..'9' and 'A'..'Z'.
constexpr int KeyCodeLeft = 257;
constexpr int KeyCodeRight = 258;
constexpr int KeyCodeBackspace = 264;
constexpr int KeyCodeEnter = 275;
// Draws a taken key keeps the keyboard unread.
constexpr int KeyDelayDraws = 3;

struct KeyboardState {
    input::DirectInput8* Input;            // created once
    input::DirectInputDevice8* Device;     // the system keyboard, kept acquired
    int32_t Probed;                        // 1 after the first good creation
    win::HWND SimWindow;                   // class "FS98MAIN"
    int32_t KeyCode;                       // the last poll's key, 0 none
    int32_t KeyDelay;                      // draws to wait before the next poll, 0..3
    int32_t Captured;                      // the report GetData gives the module
};
extern KeyboardState Keyboard;

// The screen's capture rectangle asks for the keyboard with this (the new
// capture state).
extern int32_t KeyboardAcquireRequest;

// Pre-initialize: until it once worked, finds the simulator window and
// opens the keyboard on it; logs the outcome.
void AcquireKeyboard();
// DirectInput, the keyboard device in its format, non-exclusive and in the
// background on window, acquired. Null when a step fails (nothing is kept).
input::DirectInputDevice8* OpenKeyboardDevice(win::HWND window);
// The key down now into Keyboard.KeyCode (0 none; the last in the examined
// order wins); Esc ends the capture and takes no key. A device that cannot
// be read has no key down.
void PollKeyboard(input::DirectInputDevice8* device);
// The draw's step: while capture is on and the device exists, polls past
// the key delay and hands the key to the device keys or the entry page.
void PollKeyboard();
// Lets the device and DirectInput go (FS2004's panel close); the next
// pre-initialize opens them again.
void ReleaseKeyboard();
// 1 while capture is active (GetData's first value).
int KeyboardCaptured();
// Back to the load state, releasing what is held.
void ResetKeyboard();

// Where captured device keys go: D unless a test routes them elsewhere.
extern void (*KeyboardKeyHandler)(int key);

} // namespace legacy
