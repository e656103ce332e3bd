#pragma once
// The function keys with handlers of their own. Each clicks (unless the
// sound mode is 99) and returns 0.

int SKMENU();
int SKCOMM();
int SKEMER();
int SKMSGS();
int SKPLN();
int SKPRGS();
int SKSTAT();
int SKWX();
int SKD();
int SKINIT();
int SKCLR();
int SKDEL();
