/*
 * Checks the math builtins through a test caller that packs Variants into an ArgList, runs a
 * builtin by name, and exposes its result and the engine's error code. Table-driven tests cover
 * values and error codes. The Random tests seed the shared generator to predict exact draws, then
 * repeat calls to check the ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BuiltinCaller.h"
#include "system/MathBuiltins.h"
#include "core/qmath.h"

using namespace kestro;
using kestro::test::N;
using kestro::test::S;

namespace {

// One table row with the builtin name, its arguments, the expected number and the error code the
// call must leave; error defaults to 0, so rows for successful calls omit it.
struct Case {
    const char* name;
    std::vector<Variant> args;
    double expected;
    int32_t error = 0;
};

class MathBuiltinsTest : public ::testing::Test {
protected:
    // Requires the call itself to return 0 and the result to be numeric, then returns the number.
    // A builtin error such as Sqrt of -4 still returns 0 here and shows only in engine.errorCode.
    double CallNumber(const char* name, const std::vector<Variant>& args) {
        ArgList list;
        for (const Variant& v : args) list.Append(v);
        EXPECT_EQ(caller.CallWith(name, list), 0);
        EXPECT_TRUE(caller.result.IsNumber());
        return caller.result.AsNumber();
    }

    test::BuiltinCaller caller{MathBuiltins()};
};

}  // namespace

TEST_F(MathBuiltinsTest, FunctionsAndErrors) {
    const double pi = std::acos(-1.0);
    // Mod takes the dividend's sign (-7 mod 3 is -1, 7 mod -3 is 1). Round sends halves away from
    // zero (-2.5 gives -3). A negative digit count rounds left of the point (1234.5678 at -2 gives
    // 1200). A count of 400 leaves the value alone, and -400 gives 0.
    const Case cases[] = {
        {"Abs", {N(-2.5)}, 2.5},
        {"Abs", {S("-3")}, 3},
        {"Sin", {N(pi / 2)}, 1},
        {"Cos", {N(0)}, 1},
        {"Tan", {N(pi / 4)}, std::tan(pi / 4)},
        {"ASin", {N(1)}, pi / 2},
        {"ACos", {N(-1)}, pi},
        {"ATan", {N(1)}, pi / 4},
        {"Sqrt", {N(16)}, 4},
        {"Sqrt", {N(-4)}, 0, 1},
        {"Sqrt", {S("9")}, 3},
        {"Exp", {N(0)}, 1},
        {"Log", {N(std::exp(2.0))}, 2},
        {"Mod", {N(7), N(3)}, 1},
        {"Mod", {N(-7), N(3)}, -1},
        {"Mod", {N(7), N(-3)}, 1},
        {"Mod", {N(7.5), N(2)}, 1.5},
        {"Round", {N(2.5)}, 3},
        {"Round", {N(-2.5)}, -3},
        {"Round", {N(2.4)}, 2},
        {"Round", {N(-2.4)}, -2},
        {"Round", {N(1234.5678), N(-2)}, 1200},
        {"Round", {N(34), N(-1)}, 30},
        {"Round", {N(-1250), N(-2)}, -1300},
        {"Round", {N(1234.5678), N(2)}, 1234.57},
        {"Round", {N(1.005), N(2)}, 1.0},  // 1.005 is a little below in binary
        {"Round", {N(0), N(400)}, 0},
        {"Round", {N(1.5), N(400)}, 1.5},
        {"Round", {N(123), N(-400)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " -> " + std::to_string(c.expected));
        EXPECT_DOUBLE_EQ(CallNumber(c.name, c.args), c.expected);
        // The row after the failing Sqrt expects 0 again, so each call must reset the error code
        // rather than keep the previous one.
        EXPECT_EQ(caller.engine.errorCode, c.error);
    }
}

// Whole operands take a shortcut; the results must be fmod's, sign of a
// zero included.
TEST_F(MathBuiltinsTest, ModAgreesWithFmod) {
    // Mod(-3, 3) must give -0.0, which EXPECT_EQ alone would accept as 0.0; hence the signbit
    // check.
    const double values[] = {0.0, -0.0, 1.0, -1.0, 3.0, -3.0, 15.0, -15.0, 7.5, -7.5, 1e15, -1e15,
                             9007199254740992.0, 1e300, -1e300};
    for (double a : values) {
        for (double b : values) {
            double got = CallNumber("Mod", {N(a), N(b)});
            double expected = std::fmod(a, b);
            // NaN never compares equal, so a NaN from fmod with a zero divisor is matched by kind.
            if (std::isnan(expected)) {
                EXPECT_TRUE(std::isnan(got)) << a << " " << b;
                continue;
            }
            EXPECT_EQ(got, expected) << a << " " << b;
            EXPECT_EQ(std::signbit(got), std::signbit(expected)) << a << " " << b;
        }
    }
}

TEST_F(MathBuiltinsTest, LogAndModGiveFloatingPointSpecials) {
    EXPECT_TRUE(std::isinf(CallNumber("Log", {N(0)})));
    EXPECT_TRUE(std::isnan(CallNumber("Log", {N(-1)})));
    EXPECT_TRUE(std::isnan(CallNumber("Mod", {N(1), N(0)})));
    EXPECT_EQ(caller.engine.errorCode, 0);
}

TEST_F(MathBuiltinsTest, RandomErrorsLeaveTheResultAtOne) {
    Variant array = test::IntegerArray({1});
    // Error 2 comes from a bound that is not positive or a lower bound not below the upper; error
    // 1 comes from a string or array argument. Every failure leaves the integer 1.
    const Case cases[] = {
        {"Random", {N(0)}, 1, 2},
        {"Random", {N(-3)}, 1, 2},
        {"Random", {S("10")}, 1, 1},
        {"Random", {array}, 1, 1},
        {"Random", {N(5), N(5)}, 1, 2},
        {"Random", {N(6), N(5)}, 1, 2},
        {"Random", {array, N(5)}, 1, 1},
        {"Random", {N(1), array}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        ArgList list;
        for (const Variant& v : c.args) list.Append(v);
        ASSERT_EQ(caller.CallWith(c.name, list), 0);
        EXPECT_EQ(caller.result.AsString(), "1");
        EXPECT_FALSE(caller.result.IsFractional());
        EXPECT_EQ(caller.engine.errorCode, c.error);
    }
}

TEST_F(MathBuiltinsTest, RandomDrawsFromTheSharedGenerator) {
    // The reference outputs for seed 5489 begin 3499211612, 581869302, 3890346734.
    qmath::Generator().Seed(5489u);
    // The bare form divides a 32-bit draw by 2^32, so it stays below 1. The scaled and ranged
    // forms divide by 2^32 - 1, so the upper bound itself can come out. Each call takes the next
    // draw in order.
    EXPECT_DOUBLE_EQ(CallNumber("Random", {}), 3499211612.0 / 4294967296.0);
    EXPECT_DOUBLE_EQ(CallNumber("Random", {N(10)}), 581869302.0 / 4294967295.0 * 10);
    EXPECT_DOUBLE_EQ(CallNumber("Random", {S("-2"), N(2)}), -2 + 3890346734.0 / 4294967295.0 * 4);
}

TEST_F(MathBuiltinsTest, RandomStaysInRange) {
    for (int i = 0; i < 2000; ++i) {
        double open = CallNumber("Random", {});
        EXPECT_GE(open, 0.0);
        EXPECT_LT(open, 1.0);
        double ranged = CallNumber("Random", {N(-3), N(-1)});
        EXPECT_GE(ranged, -3.0);
        EXPECT_LE(ranged, -1.0);
        double scaled = CallNumber("Random", {N(0.5)});
        EXPECT_GE(scaled, 0.0);
        EXPECT_LE(scaled, 0.5);
    }
}
