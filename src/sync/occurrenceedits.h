#pragma once

#include "sync/syncplan.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>

namespace corvane {

// The series resource with the occurrences changed here written in as exceptions: a changed occurrence
// becomes a component of its own with the series' UID and the occurrence's RECURRENCE-ID (made of the
// series, or of the exception written for it before, with only what changed written again), a deleted one
// an EXDATE of the series. Everything else of the resource stays as it was. Empty when the resource has
// no series to change.
QByteArray withOccurrenceEdits(const QByteArray &resource, const QList<SyncPlan::OccurrenceEdit> &edits,
                               const QDateTime &stamp);

} // namespace corvane
