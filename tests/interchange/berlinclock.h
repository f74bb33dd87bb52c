#pragma once

#include "store/clock.h"
#include "testsupport.h"

#include <QDateTime>

#include <ctime>

// The interchange tests run on Berlin's clock (a zone with daylight saving), in US formats, on a fixed
// import day.
inline void setUpBerlinClock(const QDateTime &importMoment) {
    qputenv("TZ", "Europe/Berlin");
    tzset();
    corvane::test::pinFormats("en_US");
    corvane::setNow(importMoment);
}
