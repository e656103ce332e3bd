#pragma once
// The Administrator's route weather: the route weather table of the active
// flight plan with winds aloft and METARs from the weather sources the
// Administrator can reach (the weather data, the shared weather file and the
// flight-planning site), and the winds-aloft page of that site.

// Rebuilds RouteWeather from the active flight plan; empties the winds
// station table first. Always 0.
int BuildEnrouteWeather();
// The winds of a station (the nearest one within 50 nm when station is
// empty): its index in WindsStationTable with its line in out (2048
// characters), or -1 when no source had winds. Sources: the weather data
// alone when it is configured; else wx.txt, downloaded anew over
// AdminInternet when it lacks the station's winds, then the site.
int FetchWindsAloft(const char* station, double latitude, double longitude, char* out);
// The station line of the flight-planning site's last winds page (the level
// rows of WindsAloft are set from it); out is left as it was when the page
// lacks the column block or a level group.
void FormatWindsAloftLine(const char* station, char* out);
// Index of the first winds station with exactly this code, -1 none.
int FindWindsStation(const char* code);

// Reads one winds page of the flight-planning site for a station: sets the
// based hour and the level heights, and writes the winds text (header when
// every level is on the page, then the station line) into out (2048
// characters); returns its length.
int ReadWindsPage(const char* station, const char* page, char* out);

constexpr int WindsPageSize = 65536;
struct WindsPageState {
    int BasedHour;                // hour of the page's "BASED ON" time, 0 none
    long long SharedTextDownloaded; // when the winds last downloaded wx.txt (seconds, UTC), 0 never
    char Page[WindsPageSize];     // the last page, upper-cased
};
extern WindsPageState WindsPage;
void ResetWindsPage();
