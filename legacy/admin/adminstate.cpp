#include "legacy/admin/adminstate.h"

namespace legacy {

LegacyAdminState AdminState;

} // namespace legacy
