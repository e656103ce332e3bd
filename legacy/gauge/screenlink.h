#pragma once
#include "platform/panel/gauge.h"
// What the shell's draw reads of the text screen, the configuration and
// the profile, in the shape the painting wants.

namespace legacy {

struct ScreenItemView {
    int column, row, colour;
    const char* text;
};
int ScreenItemCount();
bool ScreenItem(int index, ScreenItemView* out);
int ScreenPageNumber();
bool PageIsLive();
bool KeyEnabled(int key);

// The configuration and the profile's settings the first draw uses.
void LoadConfiguration();
const char* ProfileFont();
const char* ProfileAirline();
const char* FirstOfficerSet();
const char* AttendantSet();
void NoRandomFailures();

void BuildFontAndLoad(panel::ElementHeader* screen);
void LiveRefresh();

} // namespace legacy
