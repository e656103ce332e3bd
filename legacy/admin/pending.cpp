// Routines of the older sheet whose builders are not on this branch yet
// (weak, so the real routine takes over at link time).
#include "legacy/admin/pages.h"

namespace legacy {

// The virtual-airline export over the older logbook.
[[gnu::weak]] win::INT_PTR VaExportProc(win::HWND, win::UINT, win::WPARAM, win::LPARAM) { return 0; }
[[gnu::weak]] int VaExportMarked = 0;

} // namespace legacy
