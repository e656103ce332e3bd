#pragma once
// The Administrator's weather answers of one run: whether the pilot allowed
// live Internet weather, whether old data may be used, and how the last
// weather data file lookup went.

struct WeatherSessionAnswers {
    int Internet;        // 6 Yes, 7 No (starts as No)
    int Stale;           // 0 ask, 1 use old data, -1 refused
    int DataFileResult;  // last data-file lookup; -1 (missing) skips the file
    int Asked;           // the missing-file question was put this run
};
extern WeatherSessionAnswers WeatherSession;

// A new run: Internet No, stale 0, data-file result 0, not asked.
void ResetWeatherSession();
