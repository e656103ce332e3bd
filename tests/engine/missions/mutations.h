#pragma once
// Random edits of a contract or campaign text for the fuzz checks run in
// every build: characters of `alphabet` put in, stretches cut out, long
// runs and copied pieces inserted.
#include <random>
#include <string>
#include <string_view>

inline std::string MutatedText(const std::string& base, std::mt19937& rng, std::string_view alphabet) {
    std::string s = base;
    const int edits = 1 + static_cast<int>(rng() % 8);
    for (int e = 0; e < edits && !s.empty(); ++e) {
        const size_t at = rng() % s.size();
        switch (rng() % 4) {
        case 0: s[at] = alphabet[rng() % alphabet.size()]; break;
        case 1: s.erase(at, 1 + rng() % 16); break;
        case 2: s.insert(at, std::string(1 + rng() % 600, alphabet[rng() % alphabet.size()])); break;
        default: s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 80)); break;
        }
    }
    return s;
}
