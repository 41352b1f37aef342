#pragma once

// The one error channel of a calculation: the first fault, kept by a tracker
// that every step of the calculation writes to, as a trapping FPU or a
// raising parser would stop at it.

#include "calc/portable_log10.h"

#include <cmath>
#include <optional>
#include <string>

namespace duct {

// The ways a calculation can fail: a text that is not a number, or an
// arithmetic fault of the friction model.
enum class TErrorKind { EConvertError, EZeroDivide, EInvalidOp, EOverflow };

struct TCalcError {
    TErrorKind kind;
    std::string message;
    bool operator==(const TCalcError&) const = default;
};

// The fixed message of an arithmetic fault, e.g. EZeroDivide ->
// "Floating point division by zero". EConvertError has no fixed message
// (it names the rejected text) and gives the empty string.
std::string ArithmeticMessage(TErrorKind kind);

// Keeps the first fault raised into it; later ones are dropped, so the
// operations after a fault may still run, but their values no longer
// matter. The arithmetic operations check their operands and result:
//   non-zero / 0, log10 of 0  -> EZeroDivide
//   0 / 0, log10 of a negative -> EInvalidOp
//   a finite operation giving +-inf, or NaN -> EOverflow, or EInvalidOp
// Underflow and inexact results are not faults. Explicit checks, rather
// than the FPU's flags, find each fault at the same operation whatever the
// compiler, its optimisation level or the CPU.
class TFaultTracker {
public:
    double Add(double a, double b) { return Checked(a + b); }
    double Sub(double a, double b) { return Checked(a - b); }
    double Mul(double a, double b) { return Checked(a * b); }
    double Div(double a, double b)
    {
        if (b == 0.0)
            Raise(a == 0.0 || std::isnan(a) ? TErrorKind::EInvalidOp : TErrorKind::EZeroDivide);
        return Checked(a / b);
    }

    double Log10(double x)
    {
        if (x == 0.0)
            Raise(TErrorKind::EZeroDivide);
        else if (x < 0.0)
            Raise(TErrorKind::EInvalidOp);
        return PortableLog10(x);  // the same bits on every platform
    }

    // Raises a fault with its own message: a conversion error.
    void Raise(TErrorKind kind, std::string message);

    bool failed() const { return error_.has_value(); }
    const std::optional<TCalcError>& error() const { return error_; }

private:
    void Raise(TErrorKind kind) { Raise(kind, ArithmeticMessage(kind)); }

    // Operands are finite while no fault has been raised, so an infinite
    // result is an overflow and a NaN an invalid operation.
    double Checked(double r)
    {
        if (std::isinf(r))
            Raise(TErrorKind::EOverflow);
        else if (std::isnan(r))
            Raise(TErrorKind::EInvalidOp);
        return r;
    }

    std::optional<TCalcError> error_;
};

}  // namespace duct
