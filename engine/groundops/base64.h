#pragma once
// Standard Base64 (RFC 4648) decoding into a bounded buffer: blanks and
// line breaks are skipped, padding or any other character ends the input.
// Writes at most size - 1 bytes and a terminating zero; returns the bytes
// written.
int Base64Decode(const char* text, char* out, int size);
// Two decodings in turn, as the voice transcripts are stored.
int Base64DecodeTwice(const char* text, char* out, int size);
