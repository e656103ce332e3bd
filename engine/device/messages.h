#pragma once
// The device's dispatch message queue and scratchpad notes.

// Appends a three-line dispatch message to the message queue.
void QueueMessage(int kind, const char* title, const char* line1, const char* line2, int a, int b, int code);
// Adds a note (at most 64 characters) to the scratchpad message list.
void ScratchpadMessage(const char* text);
