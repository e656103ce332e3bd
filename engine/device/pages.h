#pragma once
// The page engine: the current page, its key maps and enable flags, the
// frame every page is drawn in, and the title and status rows.
#include "engine/state/device.h"

// Changes the current page; a different page starts at sub-page 0.
void SetPage(int page);
// Rebuilds the display list and key maps of the current page. A call made
// while a page is being drawn is kept and run once afterwards.
void RenderPage();
void SetLskActions(int l1, int l2, int l3, int l4, int l5, int l6, int r1, int r2, int r3, int r4, int r5, int r6);
void SetKeyActions(int k1, int k2, int k3, int k4, int k5, int k6, int k7, int k8, int k9, int k10, int k11,
                   int k12, int k13, int k14, int k15);
// 0 clears a flag, 1 sets it, anything else (-1) keeps it.
void SetLskEnables(int f1, int f2, int f3, int f4, int f5, int f6, int f7, int f8, int f9, int f10, int f11);
void HeaderLine(int n, int m, const char* title, int page);
// A text centred on a row.
void CentreText(int row, const char* text, int colour, int font);
// To another page, drawn at once; the same page drawn again.
void GoToPage(int page);
void RefreshPage();
// One engine cycle (one gauge update) of a live page's refresh: while the
// page asks for it, it is rendered again on every 19th.
void CountPageRefresh();
void ClearStatusLines();

// Shorthands for pages: line-select codes all 0 but one, key slots all 0
// but slot 15 (function keys allowed).
void SetOnlyLsk(int index, int code);   // index 0..11, -1 for none
void SetOnlyFunctionKeys(int allowed);

// The drawing routine of a page, or nothing for a number without one.
void DrawPage(int page);
// The self-test page and the message queue page.
void DrawSelfTestPage();
void DrawMessageQueuePage();
// The MENU overlay.
void DrawMenuOverlay();
