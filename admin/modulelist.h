#pragma once
// The simulator's module list (dll.xml in the user's application data): the
// Admin program's start-up makes sure it launches the Skyhollow module and
// the combat module, repairing it (with a backup of the old list) when one
// of them is missing.
#include <string>

// Bits of the found mark.
constexpr int MODULE_SKYHOLLOW = 1;
constexpr int MODULE_KORIV = 2;
constexpr int MODULE_BOTH = MODULE_SKYHOLLOW | MODULE_KORIV;

// The module list and its backup (Windows paths) for the simulator in Sim.
// 1 and both paths; 0 when the application data folder is unknown.
int ModuleListPaths(std::string* list, std::string* backup);

// Which entries the list's text holds. An entry counts wherever its path
// stands before the end tag, in any case, inside an XML comment too.
int ModuleListEntries(const std::string& text);

// The Type of the list's root element as written ("" without one), and
// whether it is a list of modules to launch (Type "Launch" in any case, or
// none given): entries go only into such a list.
std::string ModuleListType(const std::string& text);
bool IsLaunchList(const std::string& text);

// The list with the entries missing from `found` added just before its end
// tag, their lines ending as the list's first line does: the text before
// the tag, on the tag's line too, is kept as it is;
// the tag closes the list and what follows it is dropped. A list without
// an end tag is kept whole and closed after the blocks.
std::string RepairModuleList(const std::string& text, int found);

// The check and repair at the program's start, for a SimConnect simulator
// outside MSFS mode (elsewhere nothing is done). Asks before creating or
// rewriting the list; the pilot sees every refusal and failure. 0: the
// start-up goes on; 1: the program ends now with exit code 1.
int CheckModuleList();
