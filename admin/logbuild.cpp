/*
 * Overwrites the shared Log's tag and prefix in place, bounded by each field's size.
 */
#include "admin/logbuild.h"

#include "engine/core/log.h"
#include "engine/core/strings.h"

void UseAdminLog() {
    scpy(Log.Tag, sizeof Log.Tag, "Admin.EXE:: ");
    scpy(Log.Prefix, sizeof Log.Prefix, "ADMIN_");
}
