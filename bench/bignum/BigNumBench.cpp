// The game's big-number work, text in and text out, for ours, GMP and Boost's cpp_int in one run:
// parse both operands from digit texts, do the operation, and give the result as text (a bool for
// compare, the short unit form for format). Names are <op>/<impl>/<digits> so that
// bench/bignum/run can pair them up. Operands have the given number of digits, except the divisor,
// which has half as many (an equal-length quotient would be a single digit).

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bignum/BigInt.h"
#include "bignum/UnitsHelper.h"

namespace {

using boost::multiprecision::cpp_int;

// The numeric value is part of the random seed in operandsFor, so reordering these changes the
// operands that get measured.
enum class Op { Add, Sub, Mul, Div, Cmp, Fmt };

const char* opName(Op op) {
    switch (op) {
        case Op::Add:
            return "add";
        case Op::Sub:
            return "sub";
        case Op::Mul:
            return "mul";
        case Op::Div:
            return "div";
        case Op::Cmp:
            return "cmp";
        case Op::Fmt:
            return "fmt";
    }
    return "?";
}

// Needs n of at least 1, because the first digit is written again after the loop. That digit maps
// 0..8 to 1..9 and 9 back to 1, so it is never zero and the number really has n digits.
std::string randomDigits(std::mt19937_64& rng, std::size_t n) {
    std::uniform_int_distribution<int> d(0, 9);
    std::string s(n, '0');
    for (auto& c : s) c = static_cast<char>('0' + d(rng));
    s[0] = static_cast<char>('1' + d(rng) % 9);
    return s;
}

struct Operands {
    std::string a, b;
};

// The seed depends only on the operation and the length, so the three implementations and the
// check before timing all work on the same numbers. For Div at 20 digits it is 20 * 131 + 3 =
// 2623.
Operands operandsFor(Op op, std::size_t digits) {
    std::mt19937_64 rng(digits * 131 + static_cast<std::size_t>(op));
    // Braces evaluate left to right, so `a` is drawn before `b` on every compiler. The divisor's
    // length rounds up: 5 digits give 3, and 300 give 150.
    Operands o{randomDigits(rng, digits), randomDigits(rng, op == Op::Div ? (digits + 1) / 2 : digits)};
    // Compare has to read to the last digit: same length, same digits but the last.
    if (op == Op::Cmp) {
        o.b = o.a;
        // "12345" is paired with "12346", and a text ending in 9 with one ending in 8, so the
        // operands are never equal and no carry touches an earlier digit.
        o.b.back() = o.a.back() == '9' ? '8' : static_cast<char>(o.a.back() + 1);
    }
    return o;
}

// The short form from a full digit text, for the peers (same rule as ours).
std::string unitForm(const char* text, std::size_t len) {
    // Expects plain digits without a sign, since the length alone decides the unit.
    if (len < 4) return std::string(text, len);
    // k counts the groups of three dropped and h is the 1 to 3 digits kept in front. "1234567"
    // gives k = 2 and h = 1, so "1.2" and unit 2; "12045" gives k = 1 and h = 2, and its next
    // digit is 0, so "12" and unit 1. The rest is cut off, not rounded: "1999" starts with "1.9".
    std::size_t k = (len - 1) / 3, h = len - 3 * k;
    std::string out(text, h);
    if (text[h] != '0') {
        out.push_back('.');
        out.push_back(text[h]);
    }
    auto unit = UnitsHelper::GetInstace().GetUnit(static_cast<int>(k));
    if (unit) out.append(*unit);
    return out;
}

// ours

void Ours(benchmark::State& state, Op op, std::size_t digits) {
    // The texts are made outside the loop, so only parsing, the operation and the output are
    // timed. Format leaves before the second operand is parsed, in all three implementations.
    const Operands o = operandsFor(op, digits);
    for (auto _ : state) {
        BigInt a(o.a);
        if (op == Op::Fmt) {
            std::string out = a.ToUnitFormat();
            benchmark::DoNotOptimize(out);
            continue;
        }
        BigInt b(o.b);
        if (op == Op::Cmp) {
            bool less = a < b;
            benchmark::DoNotOptimize(less);
            continue;
        }
        std::string out = (op == Op::Add   ? a + b
                           : op == Op::Sub ? a - b
                           : op == Op::Mul ? a * b
                                           : a / b)
                              .ToString();
        benchmark::DoNotOptimize(out);
    }
}

// GMP, at its best: the integers and the output buffer are reused across iterations.

void Gmp(benchmark::State& state, Op op, std::size_t digits) {
    const Operands o = operandsFor(op, digits);
    mpz_t a, b, r;
    mpz_inits(a, b, r, nullptr);
    // A product has at most 2 * digits digits; the spare bytes hold the minus sign of a difference
    // and the closing zero.
    std::vector<char> buf(2 * digits + 8);
    for (auto _ : state) {
        mpz_set_str(a, o.a.c_str(), 10);
        if (op == Op::Fmt) {
            mpz_get_str(buf.data(), 10, a);
            std::string out = unitForm(buf.data(), std::char_traits<char>::length(buf.data()));
            benchmark::DoNotOptimize(out);
            continue;
        }
        mpz_set_str(b, o.b.c_str(), 10);
        if (op == Op::Cmp) {
            bool less = mpz_cmp(a, b) < 0;
            benchmark::DoNotOptimize(less);
            continue;
        }
        switch (op) {
            case Op::Add:
                mpz_add(r, a, b);
                break;
            case Op::Sub:
                mpz_sub(r, a, b);
                break;
            case Op::Mul:
                mpz_mul(r, a, b);
                break;
            // Only Div gets here, as Cmp and Fmt have already gone on to the next iteration.
            default:
                mpz_tdiv_q(r, a, b);
                break;
        }
        mpz_get_str(buf.data(), 10, r);
        benchmark::DoNotOptimize(buf.data());
        // The result lies in a reused buffer, so the compiler must be told that its contents are
        // read; otherwise it could treat the writes as unneeded.
        benchmark::ClobberMemory();
    }
    mpz_clears(a, b, r, nullptr);
}

// Boost.Multiprecision cpp_int.

void Boost(benchmark::State& state, Op op, std::size_t digits) {
    const Operands o = operandsFor(op, digits);
    for (auto _ : state) {
        cpp_int a(o.a);
        if (op == Op::Fmt) {
            std::string text = a.str();
            std::string out = unitForm(text.data(), text.size());
            benchmark::DoNotOptimize(out);
            continue;
        }
        cpp_int b(o.b);
        if (op == Op::Cmp) {
            bool less = a < b;
            benchmark::DoNotOptimize(less);
            continue;
        }
        // Made anew in each iteration, unlike the GMP integers, so its construction is part of the
        // time.
        cpp_int r;
        switch (op) {
            case Op::Add:
                r = a + b;
                break;
            case Op::Sub:
                r = a - b;
                break;
            case Op::Mul:
                r = a * b;
                break;
            default:
                r = a / b;
                break;
        }
        std::string out = r.str();
        benchmark::DoNotOptimize(out);
    }
}

// Each result checked once against GMP before timing, so a fast wrong answer cannot pass.
bool SameResults(Op op, std::size_t digits) {
    const Operands o = operandsFor(op, digits);
    mpz_t a, b, r;
    mpz_inits(a, b, r, nullptr);
    mpz_set_str(a, o.a.c_str(), 10);
    mpz_set_str(b, o.b.c_str(), 10);
    std::string expected, ours, boost;
    switch (op) {
        case Op::Add:
            mpz_add(r, a, b);
            break;
        case Op::Sub:
            mpz_sub(r, a, b);
            break;
        case Op::Mul:
            mpz_mul(r, a, b);
            break;
        case Op::Div:
            mpz_tdiv_q(r, a, b);
            break;
        // Cmp and Fmt do not use r; their expected values are worked out below.
        default:
            break;
    }
    BigInt x(o.a), y(o.b);
    cpp_int p(o.a), q(o.b);
    if (op == Op::Cmp) {
        expected = mpz_cmp(a, b) < 0 ? "1" : "0";
        ours = x < y ? "1" : "0";
        boost = p < q ? "1" : "0";
    } else if (op == Op::Fmt) {
        // Format is checked against unitForm on the original digits, which also tests the peers'
        // helper against ToUnitFormat.
        expected = unitForm(o.a.c_str(), o.a.size());
        ours = x.ToUnitFormat();
        boost = unitForm(p.str().c_str(), p.str().size());
    } else {
        // With a null buffer GMP allocates the text itself, so it has to go back through GMP's own
        // free function, with its size including the closing zero.
        char* text = mpz_get_str(nullptr, 10, r);
        expected = text;
        void (*freefunc)(void*, size_t);
        mp_get_memory_functions(nullptr, nullptr, &freefunc);
        freefunc(text, std::char_traits<char>::length(text) + 1);
        BigInt z = op == Op::Add ? x + y : op == Op::Sub ? x - y : op == Op::Mul ? x * y : x / y;
        // Boost's operators return a different expression type for each operation; the casts give
        // the branches one common type.
        cpp_int w = op == Op::Add   ? cpp_int(p + q)
                    : op == Op::Sub ? cpp_int(p - q)
                    : op == Op::Mul ? cpp_int(p * q)
                                    : cpp_int(p / q);
        ours = z.ToString();
        boost = w.str();
    }
    mpz_clears(a, b, r, nullptr);
    return ours == expected && boost == expected;
}

// Registers 6 operations at 4 lengths for 3 implementations, 72 benchmarks with names such as
// div/gmp/300. A mismatch ends the program with status 1 before anything is timed.
int registerAll() {
    for (Op op : {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Cmp, Op::Fmt}) {
        for (std::size_t digits : {5, 20, 60, 300}) {
            if (!SameResults(op, digits)) {
                std::fprintf(stderr, "result mismatch: %s at %zu digits\n", opName(op), digits);
                std::exit(1);
            }
            std::string suffix = "/" + std::to_string(digits);
            benchmark::RegisterBenchmark((std::string(opName(op)) + "/ours" + suffix).c_str(), Ours, op,
                                         digits);
            benchmark::RegisterBenchmark((std::string(opName(op)) + "/gmp" + suffix).c_str(), Gmp, op,
                                         digits);
            benchmark::RegisterBenchmark((std::string(opName(op)) + "/boost" + suffix).c_str(), Boost, op,
                                         digits);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the flags are read, so every result is checked even when a filter picks a single
    // benchmark.
    registerAll();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so what is left here is unknown and stops
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
