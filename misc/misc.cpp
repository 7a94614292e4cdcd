#include "misc.h"

#include <cmath>

bool IsEqual(double a, double b) {
    return std::fabs(a - b) < 1e-16;
}
