/*
 * Defines the link's shared records and clears them together, at static initialization and on each
 * reset.
 */
#include "engine/state/simlink.h"

#include <cstring>

SimLinkState SimLink;
SimStateBlock StateBlock;
PayloadBlock Payload;
RequestRingState RequestRing;
LvarTableState LvarTable;
ModuleReplyCopy ModuleLink;
ObjectOfInterestState ObjectOfInterest;
AIObjectList ScgiList;

void ResetSimLinkState() {
    // This sets Handle to null without closing it, so an open connection has to be closed
    // beforehand.
    std::memset(&SimLink, 0, sizeof SimLink);
    // Must follow the memset, or the limit would be 0 stations.
    SimLink.StationLimit = PayloadStationMax;
    std::memset(&StateBlock, 0, sizeof StateBlock);
    std::memset(&Payload, 0, sizeof Payload);
    std::memset(&RequestRing, 0, sizeof RequestRing);
    std::memset(&LvarTable, 0, sizeof LvarTable);
    std::memset(&ModuleLink, 0, sizeof ModuleLink);
    std::memset(&ObjectOfInterest, 0, sizeof ObjectOfInterest);
    std::memset(&ScgiList, 0, sizeof ScgiList);
}

namespace {
struct InitialSimLink {
    InitialSimLink() { ResetSimLinkState(); }
} initialSimLink;
} // namespace
