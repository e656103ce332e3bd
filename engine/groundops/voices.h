#pragma once
// The crew voice players the monitor's voice queue hands its requests to:
// first officer, flight attendant, ground crew and de-icing crew. Each
// takes the clip code, a second text and the request type.

void FOR(const char* clip, const char* text, int type);
void FAR(const char* clip, const char* text, int type, int va);
void GCR(const char* clip, const char* text, int type);
void ICR(const char* clip, const char* text, int type);
