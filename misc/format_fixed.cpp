#include "misc.h"

// Placeholder until the real rounding lands.
std::string FormatFixed(double, int, char) { return {}; }
