#pragma once
// The device's pages.

// Rebuilds the display list and key map of the current page.
int RenderPage();
