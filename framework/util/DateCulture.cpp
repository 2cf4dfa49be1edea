/*
 * Builds the one invariant culture on first use, filled in the order the struct declares its
 * fields. Names are picked by index, January and Sunday at 0, so their order must stay.
 */
#include "framework/util/DateCulture.h"

namespace BaseFramework {

const DateCulture& DateCulture::Invariant() {
    static const DateCulture culture{
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        "AM",
        "PM",
        "/",
        ":",
        "MM/dd/yyyy",
        "dddd, dd MMMM yyyy",
        "HH:mm:ss",
        "HH:mm",
    };
    return culture;
}

}  // namespace BaseFramework
