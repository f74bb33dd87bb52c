#pragma once

#include <QString>

#include <libical/ical.h>

#include <memory>
#include <optional>

namespace corvane {

// A libical component tree that frees itself.
struct IcalComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using IcalComponent = std::unique_ptr<icalcomponent, IcalComponentDeleter>;

// A text libical gives, or the empty text for none.
QString fromIcal(const char *text);

// The value of the component's first X- property of that name (names compare without case).
std::optional<QString> xValue(icalcomponent *component, const char *name);

} // namespace corvane
