/*
 * Turns libical's C strings into QString and finds a component's X- property by name, giving its
 * text value when libical has it typed as text, else its raw value.
 */
#include "interchange/icalvalues.h"

namespace corvane {

QString fromIcal(const char *text) {
    return text ? QString::fromUtf8(text) : QString();
}

std::optional<QString> xValue(icalcomponent *component, const char *name) {
    for (icalproperty *p = icalcomponent_get_first_property(component, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(component, ICAL_X_PROPERTY)) {
        if (qstricmp(icalproperty_get_x_name(p), name) != 0)
            continue;
        // "VALUE=TEXT" (as some calendars write their X-WR- properties) makes the value a text.
        const icalvalue *value = icalproperty_get_value(p);
        if (value && icalvalue_isa(value) == ICAL_TEXT_VALUE)
            return fromIcal(icalvalue_get_text(value));
        return fromIcal(icalproperty_get_x(p));
    }
    // No X- property of that name, as against one whose value is the empty text.
    return std::nullopt;
}

} // namespace corvane
