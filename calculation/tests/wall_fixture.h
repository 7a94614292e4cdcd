// Helpers shared by the wall model's tests: six-significant-digit comparison and small
// in-memory catalogues.
#pragma once

#include "beam_shapes.h"
#include "calculation.h"
#include "default_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <memory>
#include <string>

// True when `actual` rounds to `expected` at `digits` significant digits.
inline ::testing::AssertionResult SameTo(double actual, double expected, int digits) {
    const double magnitude = std::floor(std::log10(std::fabs(expected)));
    const double tolerance =
        expected == 0 ? 5e-12 : 0.5 * std::pow(10.0, magnitude - (digits - 1)) * 1.0001;
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::setprecision(10) << actual << " differs from "
                                         << expected << " at " << digits << " significant digits";
}

inline ::testing::AssertionResult SameTo6(double actual, double expected) {
    return SameTo(actual, expected, 6);
}

// One catalogue row: id, name, d, tw, bf, tf, rT, d/Af, Ix, Sx, as the database gives them.
inline std::vector<tVariant> ShapeRow(const std::string& name, tVariant ix, tVariant sx = 29.0) {
    return {std::int64_t(1), name, 14.0, 0.23,          5.0,
            0.335,           1.25, 8.36, std::move(ix), std::move(sx)};
}

// A wall of the built-in design attached to a catalogue whose first shape has `ix` in^4.
struct tWallWithShape {
    explicit tWallWithShape(tVariant ix = 1000.0) {
        Shapes.AddShape(ShapeRow("T1", std::move(ix)));
        Wall.SetShapes(&Shapes);
    }
    tBeamShapes Shapes;
    tKestrow Wall{true};
};
