#pragma once
// The weather cache as the simulator link and the world data use it.

// Stores a METAR (and TAF) in the weather cache and decodes it; the
// simulator link passes (999, 2, "", text, nullptr) for each observation,
// the station then coming from the text.
void ACMParse(int requesterId, int source, const char* icao, const char* metar, const char* taf);

// A station's METAR from the weather files (cache first): 2 fresh in the
// cache, 1 read from the file, -2 not there, -1 no usable file or ICAO.
// The text is in Weather.CurrentMetar.
int GetMetar(int requesterId, const char* icao);

// Fetches the airport's METAR (cache, source or nearby station) into
// Weather.CurrentMetar and decodes it into MetarReport. -99 fresh from the
// cache, -98 a fresh entry without a METAR, 1 or 0 from the source, a
// distance for a nearby station's report, -1 none.
int FetchMetar(int requesterId, const char* icao);
