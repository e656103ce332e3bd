#pragma once
// A gauge's element list held in one object: N static images chained in
// order, each element's first next the element after it, the last ending
// the chain. Built from a table of rows with the fields resource, x, y,
// width, height and flags, whatever their order.
#include "platform/panel/gauge.h"

namespace panel {

template <int N>
struct ElementChain {
    ElementHeader elements[N];
    ElementHeader* next[N][2];

    template <typename Row>
    explicit ElementChain(const Row (&rows)[N]) {
        for (int i = 0; i < N; ++i) {
            const Row& r = rows[i];
            ElementHeader& e = elements[i];
            e.resourceId = r.resource;
            e.width = r.width;
            e.height = r.height;
            e.x = r.x;
            e.y = r.y;
            e.imageFlags = r.flags;
            next[i][0] = i + 1 < N ? &elements[i + 1] : nullptr;
            next[i][1] = nullptr;
            e.next = i + 1 < N ? next[i] : nullptr;
        }
    }
};

} // namespace panel
