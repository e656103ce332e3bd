#pragma once
#include <string>
#include <vector>

struct DepartureAnswers {
    int buildManifest = 0;
    std::vector<std::string> calls;
};
extern DepartureAnswers Answers;
