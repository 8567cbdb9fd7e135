#include "system/MathBuiltins.h"

#include <cmath>

#include "engine/Engine.h"
#include "core/qmath.h"

namespace kestro {

namespace {

// An ordinary failure: @error is set and the call still completes.
int Fail(Engine& engine, int32_t error) {
    engine.SetError(error);
    return 0;
}

template <double (*Function)(double)>
int Unary(Engine&, ArgList& args, Variant& result) {
    result.SetNumber(Function(args.at(0).AsNumber()));
    return 0;
}

double Abs(double v) { return std::fabs(v); }
double Sin(double v) { return std::sin(v); }
double Cos(double v) { return std::cos(v); }
double Tan(double v) { return std::tan(v); }
double ASin(double v) { return std::asin(v); }
double ACos(double v) { return std::acos(v); }
double ATan(double v) { return std::atan(v); }
double Log(double v) { return std::log(v); }
double Exp(double v) { return std::exp(v); }

int Sqrt(Engine& engine, ArgList& args, Variant& result) {
    double value = args.at(0).AsNumber();
    if (value < 0) {
        result.SetNumber(0);
        engine.SetError(1);
        return 0;
    }
    result.SetNumber(std::sqrt(value));
    return 0;
}

// fmod's result, computed on integers when both operands are whole and
// exact: a remainder of whole numbers is itself exact, and the library
// call is slow on some systems. A zero keeps the dividend's sign, as with
// fmod.
double Remainder(double a, double b) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (a == std::trunc(a) && b == std::trunc(b) && b != 0.0 && std::fabs(a) < kExact && std::fabs(b) < kExact) {
        int64_t r = static_cast<int64_t>(a) % static_cast<int64_t>(b);
        if (r == 0) return std::signbit(a) ? -0.0 : 0.0;
        return static_cast<double>(r);
    }
    return std::fmod(a, b);
}

int Mod(Engine&, ArgList& args, Variant& result) {
    result.SetNumber(Remainder(args.at(0).AsNumber(), args.at(1).AsNumber()));
    return 0;
}

int Round(Engine&, ArgList& args, Variant& result) {
    int32_t decimals = args.count() > 1 ? args.at(1).AsInt() : 0;
    result.SetNumber(RoundHalfAway(args.at(0).AsNumber(), decimals));
    return 0;
}

int Random(Engine& engine, ArgList& args, Variant& result) {
    qmath::MersenneTwister& generator = qmath::SeededGenerator();
    if (args.count() == 0) {
        result.SetNumber(generator.NextHalfOpen());
        return 0;
    }
    if (args.count() == 1) {
        if (!args.at(0).IsNumber()) return Fail(engine, 1);
        double max = args.at(0).AsNumber();
        if (!(max > 0)) return Fail(engine, 2);
        result.SetNumber(generator.NextClosed() * max);
        return 0;
    }
    if (args.at(0).IsArray() || args.at(1).IsArray()) return Fail(engine, 1);
    double min = args.at(0).AsNumber(), max = args.at(1).AsNumber();
    if (!(min < max)) return Fail(engine, 2);
    result.SetNumber(min + generator.NextClosed() * (max - min));
    return 0;
}

constexpr BuiltinRegistration kMathBuiltins[] = {
    {"Abs", Unary<Abs>},   {"Sin", Unary<Sin>},   {"Cos", Unary<Cos>},   {"Tan", Unary<Tan>},
    {"ASin", Unary<ASin>}, {"ACos", Unary<ACos>}, {"ATan", Unary<ATan>}, {"Sqrt", Sqrt},
    {"Log", Unary<Log>},   {"Exp", Unary<Exp>},   {"Mod", Mod},          {"Round", Round},
    {"Random", Random},
};

}  // namespace

std::span<const BuiltinRegistration> MathBuiltins() { return kMathBuiltins; }

double RoundHalfAway(double value, int32_t decimals) {
    // Negative decimals divide by an exact power of ten rather than multiply
    // by an inexact 0.1, 0.01, ..., so Round(34, -1) is exactly 30.
    double factor = std::pow(10.0, decimals < 0 ? -static_cast<double>(decimals) : decimals);
    double scaled = decimals < 0 ? value / factor : value * factor;
    // More decimals than a double holds leave the value as it is; rounding
    // to a place above any finite value gives 0.
    if (!std::isfinite(scaled)) return value;
    if (!std::isfinite(factor)) return 0;
    double rounded = value >= 0 ? std::floor(scaled + 0.5) : std::ceil(scaled - 0.5);
    return decimals < 0 ? rounded * factor : rounded / factor;
}

}  // namespace kestro
