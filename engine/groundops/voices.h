#pragma once
// The crew's voices: the requests callers queue (first officer, flight
// attendant, ground crew, de-icing crew), the players the monitor's voice
// queue step hands each request to, the voice transcripts, the remarks
// log and the birthday test.

// Enqueuers: the queue count before the call (the slot used, or the count
// when the queue was full and the request refused).
int PlayFO(const char* clip, const char* text, int type, int va);
int PlayFA(const char* clip, const char* text, int type, int va);
int PlayGC(const char* clip, const char* text, int type, int va);
int PlayICE(const char* clip, const char* text, int type, int va);
// A cabin announcement behind the intercom chime.
int PlayFAI(const char* clip, const char* text, int type, int va);

// Players. Each takes the clip code, a second text and the request type.
void FOR(const char* clip, const char* text, int type);
void FAR(const char* clip, const char* text, int type, int va);
void GCR(const char* clip, const char* text, int type);
void ICR(const char* clip, const char* text, int type);

// Transcripts. Role 1 is the flight attendant, any other the first officer.
constexpr int VoiceTextMax = 1024;
bool GetVoiceText(int role, const char* clip, char* text, int size);
bool GetPackVoiceText(const char* folder, const char* said, char* text, int size);
void AddVoiceText(const char* folder, const char* said, const char* speaker, const char* pack);
bool ProcessVoiceText();

// Remarks of a pack's crew member (Comments.log) and the pilot's birthday.
void LogComment(int role, const char* clip);
int DaysSinceComment(int role, const char* clip);
bool IsBirthday();
