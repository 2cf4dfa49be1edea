#pragma once
// The names and patterns a date text uses in one culture: month and day names, the AM/PM marks,
// the separators and the short date pattern. Invariant() is the culture-neutral English set that
// stored and exchanged texts use.

#include <array>
#include <string>

namespace BaseFramework {

struct DateCulture {
    std::array<std::string, 12> monthNames;
    std::array<std::string, 12> abbreviatedMonthNames;
    std::array<std::string, 7> dayNames;  // Sunday first
    std::array<std::string, 7> abbreviatedDayNames;
    std::string amDesignator;
    std::string pmDesignator;
    std::string dateSeparator;
    std::string timeSeparator;
    std::string shortDatePattern;
    std::string longDatePattern;
    std::string longTimePattern;
    std::string shortTimePattern;

    static const DateCulture& Invariant();
};

}  // namespace BaseFramework
