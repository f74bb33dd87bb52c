#pragma once

#include "interchange/icaltask.h"

#include <QByteArray>
#include <QDateTime>

#include <optional>

namespace corvane {

// A resource of one event or to-do, made by another program or enriched by one, with the task's fields
// written into it. Only the properties whose meaning differs from the task are written again: the summary
// and description (split as the export splits them), the start with the end keeping the duration and the
// way the times are written (date, UTC, zone, floating), the categories, the done state, the alarm; then
// DTSTAMP and any LAST-MODIFIED. Every other line, its parameters, folding and order, and every other
// component stay byte for byte. For an event over several days, `task` is its day `spanIndex` (from 1) as
// the import shows it: the event moves with that day, takes its text without the day's mark, and keeps its
// time of day unless the first day changed it. The bytes as they are when they already mean the task;
// nothing when they hold no single event or to-do that does not repeat, one with a day for a task without
// or the other way round, or could not be made to read back as the task.
std::optional<QByteArray> patchedResource(const QByteArray &resource, const IcalTask &task,
                                          const QDateTime &stamp, int spanIndex = 1);

} // namespace corvane
