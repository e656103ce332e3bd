#pragma once
// Answers of the older gauge's routines whose owners come later (the
// logbook, the start-up sequence), chosen by a test.
// The defaults are the placeholders' answers.
#include <string>
#include <vector>

struct OwnerAnswers {
    int logbookLoaded = 0;
    int lofs = -1;
    int gearNotDown = 0;
    int startupComplete = 0;
    int highestFlight = 0;
    std::string currentAirport;
    int simPayload = 0;
    std::vector<int> writelogs;   // the argument of each Writelog
    std::vector<int> records;     // the status of each CopyToRecord
};
OwnerAnswers& Owners();
