// The load entry of the shared library: the simulator's process attach.
#include "combat/module/koriv.h"

namespace {

[[gnu::constructor]] void OnProcessAttach() { KorivAttach(); }

} // namespace
