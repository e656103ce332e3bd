#pragma once
// Voice packs and their clip catalogues, and the checks that keep names
// read from files from leaving the sound folders.
#include "engine/state/sounds.h"

// voices.cfg into VoicePacks; 1, or -1 when the file cannot be opened.
int LoadVoices();
// A pack's files.cfg into the first officer or flight attendant catalogue;
// 1, or -1 (the catalogue is kept) when it cannot be opened or the pack
// name is not a plain folder name.
int LoadFO(const char* pack);
int LoadFA(const char* pack);
// The ground crew and cargo-loading catalogues; 1 or -1.
int LoadGC();
int LoadCAR();
// One of the three built-in packs of the role into the airline's pack name.
void PickRandomFO();
void PickRandomFA();
// The built-in packs of a role ("FO" or "FA"), index 0 to 2; null else.
const char* BuiltInPack(const char* role, int index);
// The airline's pack of a crew role at first loading: the preferred one, or
// a random one when none is named, loaded and logged.
void LoadCrewPack(const char* role, char* pack, void (*pick)(), int (*load)(const char*));

// The catalogue entry of the first six characters of a code, -1 when absent.
int FindClip(const VoiceClipType* table, int count, const char* code);
// The variant count of a code in the cargo-loading catalogue (its last
// entry), 1 when absent; always 1..127.
int CarVariants(const char* code);

// 1 when a name read from a file may become one part of a path: not
// empty, no "\", "/" or ":", no "..", no control character.
int SafePathPart(const char* name);
