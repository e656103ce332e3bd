#pragma once
// What the four crew players share: one role's way from a clip code to a
// played file, a shown text and the say-again memory.
#include "engine/state/sounds.h"

struct CrewRole {
    const char* word;            // "FO", "FA", "Ground team", "ICEMAN"
    const char* logTag;          // "FOR", "FAR", "GCR", "ICR"
    const char* missing;         // the missing-file line
    const char* folder;          // "FO_" + pack, "FA_" + pack, "Ground", "DeIce"
    const char* pack;            // the pack name, "" for the ground and de-icing crews
    const VoiceClipType* table;  // catalogue, null for none
    int count;
    int role;                    // 0 FO, 1 FA, 2 ground, 3 de-icing
};

// The variant's running time in seconds; a variant beyond the kept slots
// runs as long as the last kept one.
int VariantDelay(const VoiceClipType* entry, int variant, int slots);
// Plays one clip of the role: variant already chosen, delay its running
// time, volume for the module; false when the file is missing (logged).
bool PlayCrewFile(const CrewRole& r, const char* clip, int variant, int delay, int catalogueIndex, int volume,
                  bool sendVolumeLocally, bool logLocal);
// The texts step of a player (after the sound): shows or keeps the text.
// none: the pack is "NONE"; noText: the code shows no text.
void CrewText(const CrewRole& r, const char* clip, int variant, bool none);
// 1 when the crew audio is muted.
bool CrewMuted();
