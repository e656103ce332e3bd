#pragma once
// The system keyboard captured through DirectInput, shared by both gauges:
// the probe, the device, the polling of the key map and the capture toggle.
// Each gauge takes the polled key its own way.
#include <cstdint>

#include "platform/panel/gauge.h"
#include "platform/win/types.h"

namespace input {
class DirectInput8;
class DirectInputDevice8;
}

struct KeyboardCaptureState {
    int Captured;
    int CaptureMark;                      // drawn on the screen while set
    win::HWND SimWindow;                  // found by the probe
    input::DirectInput8* Input;           // the last created
    input::DirectInputDevice8* Device;
    int ProbeDone;
    int KeyCode;                          // the last key taken
    int HoldOff;                          // 0..3 pre-updates until the next key
    int FailureLogged;                    // a failed DirectInput call was logged
};
extern KeyboardCaptureState KeyboardCapture;

win::HWND FindSimWindow();
void ProbeDirectInput();
// Null when any DirectInput step fails (logged once, the device released).
input::DirectInputDevice8* OpenKeyboardDevice(win::HWND window);
void ReleaseKeyboardDevice();
// The key code of the keys down now (0 for none); Esc ends the capture.
void PollKeyboard(input::DirectInputDevice8* device);
int OnKeyboardToggle(panel::PixPoint* point, uint32_t flags);
// One pre-update while the keyboard is captured: the capture mark set and,
// past the hold-off, the polled key (if any) handed to take; a key taken
// starts the hold-off again and leaves the mark set, or as the capture
// stands after the key when markFollowsCapture.
void StepCapturedKey(void (*take)(int code), bool markFollowsCapture);
void ResetKeyboardCapture();
