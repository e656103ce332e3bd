// What the older data reads of the simulator, as the older Administrator
// program answers it: it runs beside no simulator, so the simulator's
// values read as none, the date and time are the computer's (UTC), and the
// random generator is the one start-up seeds.
#include <ctime>
#include <initializer_list>

#include "legacy/common/loading.h"
#include "legacy/common/scoresheet.h"
#include "legacy/common/simreads.h"
#include "platform/win/clock.h"
#include "platform/win/random.h"

namespace legacy {

double CalcNumber(const char*) { return 0.0; }
double TokenValue(int) { return 0.0; }
int RegisterNamed(const char*) { return -1; }
double NamedValue(int) { return 0.0; }
void KeyEvent(uint32_t, uint32_t) {}

int Random(int n) {
    if (n == 0) return 0;
    const long long m = n < 0 ? -static_cast<long long>(n) : n;
    return static_cast<int>(win::Rand() % m);
}

void CalcText(const char*, char* out, int size) {
    if (out && size > 0) out[0] = '\0';
}

void GetDateTime(int* year, int* dayOfYear, int* hour, int* minute, int* fifth) {
    const struct tm now = win::UtcTm();
    if (year) *year = now.tm_year + 1900;
    if (dayOfYear) *dayOfYear = now.tm_yday + 1;
    if (hour) *hour = now.tm_hour;
    if (minute) *minute = now.tm_min;
    if (fifth) *fifth = 0;
}

void SimAction(int, int, int) {}
void LinkStation(int, const char*, double) {}
void LinkStationCount(int) {}
void LinkTank(int, double, double) {}
int ActiveFailures(ReadyFailure*, int) { return 0; }
int PassengersUninformed() { return 0; }

} // namespace legacy
