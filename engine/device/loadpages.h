#pragma once
// The small pages around the load: the passenger count before planning
// (57) and during loading (65), the manifest of the current leg (41) and the
// load summary (69).

void DrawSpecifyPax();          // 57 and 65, by the current page
void SpecifyPaxAction(int code);
void DrawManifest();
void ManifestAction(int code);
void DrawLoadSummary();
void LoadSummaryAction(int code);

// The manifest's sub-page count for a number of lines: eight lines a page.
int ManifestSubPages(int lines);
// A manifest description as the window is to draw it: cut to 17
// characters, each lone "&" doubled (the window shows "&&" as "&"), an
// existing "&&" kept; the result is cut at whole pairs to fit size.
void ManifestDescription(const char* text, char* out, int size);
