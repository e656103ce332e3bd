#pragma once
// The software revision the self-test page shows.
constexpr int SoftwareRevision[3] = {1, 8, 3};
