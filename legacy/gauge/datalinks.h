#pragma once
// Links the older data (weather, flight generation) to this gauge's
// simulator link, clock, payload and flight reset.

namespace legacy {

void LinkData();

} // namespace legacy
