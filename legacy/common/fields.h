#pragma once
// Field readers of the comma-separated world files (airports, runways,
// parking spots, fuel points, exceptions): the field after the current
// one, as text or number, on the shared line reader.
#include <cmath>
#include <cstdlib>

#include "legacy/common/linereader.h"

namespace legacy::fields {

// Steps over the separator and reads the next field; 1 when not empty.
inline int Next(int mode = 0) {
    SkipSeparator();
    ReadToken(mode);
    return Reader.Token[0] != '\0';
}

// The current token as a decimal; 0 when it is no finite number.
inline int Decimal(double* out) {
    const double v = std::strtod(Reader.Token, nullptr);
    if (!std::isfinite(v)) return 0;
    *out = v;
    return 1;
}

// The next field as a decimal; 0 when empty or no finite number.
inline int NextDecimal(double* out) { return Next() && Decimal(out); }

} // namespace legacy::fields
