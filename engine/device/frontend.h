#pragma once
// A front end other than the device's own screen: a gauge build with its
// own renderer installs one, and the page engine, the action processor and
// the message pop-up hand their work to it. Null: the device draws.

struct PageFrontEnd {
    // Draws the current page in place of the device's drawing; called by
    // RenderPage inside its re-entry guard.
    void (*render)();
    // Carries out a code on a page in place of PageAction.
    void (*pageAction)(int page, int code);
    // Shows the queued message in place of the device's message page.
    void (*drawMessage)(int popupCode, const char* line1, const char* line2, const char* line3);
    // The grid width a centred text is placed on (the device's is 26).
    int centreColumns;
};
extern PageFrontEnd* FrontEnd;
