#pragma once

class QWidget;

namespace corvane {

struct ImportPlan;
class TaskStore;

// Adds the planned tasks to the store as one step ("Import iCalendar"). Many tasks are put in place on a
// thread of their own under a bar with Cancel, the window painting meanwhile; Cancel leaves the store
// as it was, without a step.
void addImportedTasks(QWidget *parent, const ImportPlan &plan, TaskStore &store);

} // namespace corvane
