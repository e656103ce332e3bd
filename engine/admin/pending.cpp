// Weak defaults of routines every program that carries the Administrator
// defines for itself; they stand only where no program does (the engine's
// tests, which may bring their own stand-ins).
#include "engine/admin/pending.h"
#include "engine/admin/startup.h"
#include "engine/groundops/channels.h"

// The module's is in module/start.cpp, the Admin program's in
// admin/program.cpp, the older Administrator's in legacy/admin/startup.cpp.
[[gnu::weak]] void NoticeVexuReset() {}
// The module's is in module/start.cpp, the Admin program's in
// admin/program.cpp, the older Administrator's in legacy/admin/startup.cpp.
[[gnu::weak]] void LoadAdminSoundLibrary() {}
// The module's is in module/channels.cpp, the Admin program's in
// admin/program.cpp, the older Administrator's in legacy/admin/startup.cpp,
// the gauges' in gauges/frame/sounds.cpp and legacy/gauge/sounds.cpp.
[[gnu::weak]] int SoundOpen(const char*, const char*) { return 0; }
// The loaded device gauge's answers through GetData: the module's are in
// module/menu.cpp, the Admin program's and the older Administrator's (no
// gauge, none) in admin/program.cpp and legacy/admin/startup.cpp.
[[gnu::weak]] int AdminGaugeAirport(char* icao, int size) {
    if (icao && size > 0) icao[0] = '\0';
    return 0;
}
[[gnu::weak]] int AdminGaugeAircraftType(char* type, int size) {
    if (type && size > 0) type[0] = '\0';
    return 0;
}
