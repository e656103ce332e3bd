// The key handler's fields: kept here, beside the pages that show them.
#include "legacy/gauge/keys.h"

namespace legacy {

KeyState Keys;

void ResetKeys() { Keys = KeyState{}; }

} // namespace legacy
