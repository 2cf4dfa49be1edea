#include "framework/serialize/NrbfField.h"

#include <array>

namespace BaseFramework {

int32_t NrbfListCapacity(size_t size) {
    if (size == 0) return 0;
    size_t capacity = 4;  // List<T>'s first allocation, doubled when full
    while (capacity < size) capacity *= 2;
    return static_cast<int32_t>(capacity);
}

namespace {

bool IsPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

// .NET's HashHelpers.GetPrime: the first listed prime at least `min`, past the list the next
// prime whose predecessor is not a multiple of 101.
int64_t GetPrime(int64_t min) {
    static constexpr std::array<int64_t, 72> kPrimes = {
        3,       7,       11,      17,      23,      29,     37,      47,      59,      71,      89,
        107,     131,     163,     197,     239,     293,    353,     431,     521,     631,     761,
        919,     1103,    1327,    1597,    1931,    2333,   2801,    3371,    4049,    4861,    5839,
        7013,    8419,    10103,   12143,   14591,   17519,  21023,   25229,   30293,   36353,   43627,
        52361,   62851,   75431,   90523,   108631,  130363, 156437,  187751,  225307,  270371,  324449,
        389357,  467237,  560689,  672827,  807403,  968897, 1162687, 1395263, 1674319, 2009191, 2411033,
        2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
    for (int64_t prime : kPrimes) {
        if (prime >= min) return prime;
    }
    for (int64_t n = min | 1; n < INT32_MAX; n += 2) {
        if (IsPrime(n) && (n - 1) % 101 != 0) return n;
    }
    return min;
}

}  // namespace

int32_t NrbfDictionaryHashSize(size_t count) {
    if (count == 0) return 0;
    int64_t size = GetPrime(0);
    // Dictionary<K,V> grows to the prime after twice its count when an add finds it full.
    while (static_cast<int64_t>(count) > size) size = GetPrime(2 * size);
    return static_cast<int32_t>(size);
}

}  // namespace BaseFramework
