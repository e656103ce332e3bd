#pragma once
// Route actions: "[KEYWORD,param,...]" entries of a mission route.

// Fills RouteAction: 1, -1 no closing "]", -2 no keyword, -3 unknown
// keyword, -4 a name parameter too long (the action is then not done).
int ParseRouteAction(const char* entry);
