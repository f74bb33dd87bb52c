#include "interchange/icalvalues.h"

namespace corvane {

QString fromIcal(const char *text) {
    return text ? QString::fromUtf8(text) : QString();
}

std::optional<QString> xValue(icalcomponent *component, const char *name) {
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) == 0)
            return fromIcal(icalproperty_get_x(p));
    }
    return std::nullopt;
}

} // namespace corvane
