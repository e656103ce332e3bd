#pragma once
// The older Administrator's schedule list: the current build's schedule
// dialog (132) run on the older schedule file, with the older hub
// generator and traffic import behind its buttons, and the list's sort and
// the printout's notes.
#include <string>

#include "platform/win/controls.h"

struct ScheduleDialogBuild;

namespace legacy {

// Set by the older hub generator and traffic import when they changed the
// older schedule table in memory.
extern int ScheduleChanged;

// What the schedule dialog runs on in the older build: the older
// "_schedule.txt" through legacy/common's reader and writer, dialogs 145
// and 147 of the older build. Install it with UseOlderScheduleDialog
// before opening dialog 132.
extern const ScheduleDialogBuild OlderScheduleBuild;
void UseOlderScheduleDialog();

// Between the two tables: the older one into the dialog's list and back.
// ToDialogSchedule always fits; FromDialogSchedule is -1 (nothing copied)
// when the list holds more flights than the older table takes.
void ToDialogSchedule();
int FromDialogSchedule();

// A click on a list column: columns 0-4 give keys 1-5, any later column
// key 1 (flight number); the key in force flips the direction, a new key
// sorts ascending.
void ScheduleSortOrder(const win::NMLISTVIEW* notification);
// A blank line and the three note lines after the printout text.
void PrintScheduleNotes(std::string* text);

} // namespace legacy
