#pragma once
// Answers of the older gauge's routines whose owners come later (the
// start-up sequence, the airport and payload readers), chosen by a test.
// The defaults are the placeholders' answers.
#include <string>
#include <vector>

struct OwnerAnswers {
    int highestFlight = 0;
};
OwnerAnswers& Owners();
