#pragma once
// The ground-service add-on: detection, the adapter that mirrors its
// service states into InterfaceState.Ground every monitor cycle, and the
// predicates the loading, de-icing and pushback code ask.

void DetectGroundService();
void InterfaceGSX();

int GSXPushDone();
int IsGSXPushRequested();
int IsGSXPushing();
int IsGSXDeicing();
// 1 when a service in this state is running (none of 0, 2, 3, 6, -1).
int IsServiceOpen(int state);
