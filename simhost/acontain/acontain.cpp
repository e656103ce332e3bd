// The simulator's object-removal module, "ACONTAIN.DLL", which simhost loads
// before the modules of the list (unless told not to). Its one export, by
// ordinal 7, takes two 32-bit arguments: an object id and a mode. Mode 1
// removes that AI object from the world; every call is recorded as
// "acontain" (name: the id, value: the mode), a removal also as "airemove".
// Nothing is returned: callers rely on nothing.
#include <cstdint>
#include <string>

#include "platform/panel/loader.h"
#include "platform/sim/world.h"

namespace {

void RemoveSimObject(uint32_t objectId, uint32_t mode) {
    sim::AddRecord("ACONTAIN", "acontain", std::to_string(objectId), std::to_string(mode));
    if (mode != 1 || objectId == sim::kUserObjectId || !sim::ObjectExists(objectId)) return;
    sim::AddRecord("ACONTAIN", "airemove", std::to_string(objectId), "");
    sim::RemoveObject(objectId);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const panel::OrdinalExport ExportOrdinals[] = {
    {7, reinterpret_cast<void*>(&RemoveSimObject)},
    {0, nullptr},
};
