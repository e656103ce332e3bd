#pragma once
// A gauge's click-zone table built from rows: a parent zone of the given
// size at the origin, one left-click hand zone per row, the end of the parent and the end
// of the table. Each child's routine calls Action with the zone's row index.
#include <array>
#include <cstddef>
#include <utility>

#include "platform/panel/gauge.h"

namespace zones {

template <void (*Action)(int), int Zone>
int OnZone(panel::PixPoint*, uint32_t) {
    Action(Zone);
    return 0;
}

template <void (*Action)(int), int... Zones>
constexpr auto Routines(std::integer_sequence<int, Zones...>) {
    return std::array<panel::ClickRoutine, sizeof...(Zones)>{&OnZone<Action, Zones>...};
}

// out holds Count + 3 zones; rows give x, y, w and h; width and height are
// the parent's.
template <void (*Action)(int), int Count, typename Row>
void FillClickZones(panel::ClickZone (&out)[Count + 3], const Row (&rows)[Count], int width, int height) {
    static constexpr auto routines = Routines<Action>(std::make_integer_sequence<int, Count>{});
    out[0] = {panel::CLICK_PARENT, 0, 0, width, height, 0, 0, 0, 0, nullptr};
    for (int i = 0; i < Count; ++i) {
        const Row& r = rows[i];
        out[1 + i] = {panel::CLICK_CHILD,     r.x, r.y, r.w, r.h, panel::CURSOR_HAND, 0,
                      panel::MOUSE_LEFTSINGLE, 0,  routines[static_cast<size_t>(i)]};
    }
    out[Count + 1] = {panel::CLICK_END_PARENT, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
    out[Count + 2] = {panel::CLICK_END, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
}

} // namespace zones
