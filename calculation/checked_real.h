// A double whose every operation checks its result, so that an arithmetic failure raises the
// matching EMathError at the operation that caused it instead of spreading NaN or infinity.
#pragma once

#include "misc.h"

#include <cmath>

class tReal {
public:
    constexpr tReal(double value = 0) : V(value) {}
    constexpr double Value() const { return V; }

    friend tReal operator-(tReal a) { return tReal(-a.V); }
    friend tReal operator+(tReal a, tReal b) { return Checked(a.V + b.V, a.V, b.V); }
    friend tReal operator-(tReal a, tReal b) { return Checked(a.V - b.V, a.V, b.V); }
    friend tReal operator*(tReal a, tReal b) { return Checked(a.V * b.V, a.V, b.V); }
    friend tReal operator/(tReal a, tReal b) {
        // x/0 is a division by zero, 0/0 an invalid operation.
        if (b.V == 0) [[unlikely]] {
            if (a.V == 0 || std::isnan(a.V)) throw EInvalidOp();
            throw EZeroDivide();
        }
        return Checked(a.V / b.V, a.V, b.V);
    }
    tReal& operator+=(tReal b) { return *this = *this + b; }

    friend tReal Sqrt(tReal a) {
        if (!(a.V >= 0)) [[unlikely]]
            throw EInvalidOp();
        return Checked(std::sqrt(a.V), a.V, 0);
    }
    // a^b for a real exponent: a negative base has no real power.
    friend tReal Power(tReal a, tReal b) {
        if (!(a.V >= 0)) [[unlikely]]
            throw EInvalidOp();
        if (a.V == 0 && b.V < 0) [[unlikely]]
            throw EZeroDivide();
        return Checked(std::pow(a.V, b.V), a.V, b.V);
    }
    friend tReal Abs(tReal a) { return tReal(std::fabs(a.V)); }

private:
    // A NaN anywhere is an invalid operation; an infinite result of finite
    // operands an overflow.
    static tReal Checked(double result, double a, double b) {
        if (std::isfinite(result)) [[likely]]
            return tReal(result);
        if (std::isnan(result) || std::isnan(a) || std::isnan(b)) throw EInvalidOp();
        throw EOverflow();
    }

    double V;
};

// Evaluates `f` and gives 0 instead of an arithmetic failure: the rule of
// every guarded result.
template <class F> double Guarded(F&& f) {
    try {
        return f();
    } catch (const EMathError&) {
        return 0;
    }
}
