/*
 * Holds the reference lists; one memset zeroes counts and text together.
 */
#include "engine/state/references.h"

#include <cstring>

ReferenceListState References;

void ResetReferenceLists() { std::memset(&References, 0, sizeof References); }
