#pragma once
// A date and time from its parts, for tables of cases; the parts must form a valid date.

#include "framework/util/DateTime.h"

namespace bftest {

inline BaseFramework::DateTime at(
    int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0,
    BaseFramework::DateTimeKind kind = BaseFramework::DateTimeKind::Unspecified) {
    return *BaseFramework::DateTime::FromParts(y, mo, d, h, mi, s, ms, kind);
}

}  // namespace bftest
