#pragma once
// The one conversion of a computed double to an integer: values beyond
// either end of the integer's range give that end, NaN gives 0, the rest
// truncate toward zero as a cast does. A plain cast of such a value is
// undefined behaviour.
#include <limits>
#include <type_traits>

template <class T = int>
constexpr T SaturateCast(double v) {
    static_assert(std::is_integral_v<T>, "an integer type");
    if (v != v) return 0;
    // max + 1 is a power of two, exact in a double for every integer width.
    constexpr double above = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
    if (v >= above) return std::numeric_limits<T>::max();
    if (v <= low) return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

constexpr int SaturateInt(double v) { return SaturateCast<int>(v); }
