// The one Random of the older Administrator's tests (see draws.h).
#include "tests/legacy/admin/draws.h"

#include <cstddef>
#include <vector>

#include "legacy/common/simreads.h"

namespace admindraws {
namespace {

struct Script {
    std::vector<int> values;
    size_t next = 0;
};

Script& Draws() {
    static Script s;
    return s;
}

} // namespace

void Queue(std::initializer_list<int> values) {
    Draws().values.assign(values);
    Draws().next = 0;
}

void Clear() { Queue({}); }

} // namespace admindraws

namespace legacy {

int Random(int) {
    admindraws::Script& s = admindraws::Draws();
    return s.next < s.values.size() ? s.values[s.next++] : 0;
}

} // namespace legacy
