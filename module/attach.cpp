// The load entry of the shared library: the simulator's process attach.
// It runs before the static state of the engine code linked in here is set
// up, so it only hooks the window; DLLStart reads the configuration.
#include <dlfcn.h>

#include "module/start.h"

namespace {

[[gnu::constructor]] void OnProcessAttach() {
    Dl_info info{};
    void* instance = nullptr;
    if (::dladdr(reinterpret_cast<void*>(&OnProcessAttach), &info)) instance = info.dli_fbase;
    ModuleAttachWindow(instance);
}

} // namespace
