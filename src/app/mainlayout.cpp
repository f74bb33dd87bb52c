// MainWindow: fitting the calendars and the list columns into the space the splitters give them, and the
// Resize commands that point the user to a splitter.

#include "app/mainwindow.h"

#include "alarms/timerpool.h"
#include "app/calendarpane.h"
#include "store/dayview.h"
#include "widgets/taskgrid.h"

#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>

namespace corvane {

namespace {

// What a Done? or Alarm? column shows, in the user's language.
int yesNoWidth(const QFontMetrics &font) {
    return std::max(font.horizontalAdvance(QCoreApplication::translate("TaskTable", "Yes")),
                    font.horizontalAdvance(QCoreApplication::translate("TaskTable", "No")));
}

ListMetrics metricsOf(const TaskGrid &list) {
    ListMetrics metrics;
    // What keeps room for a few words.
    metrics.minimumWhat = list.fitWidth(DayWhat, 10 * list.fontMetrics().averageCharWidth());
    metrics.listWidth = list.width();
    metrics.dpi = list.logicalDpiX();
    const int rowHeight = std::max(1, list.rowHeight());
    metrics.allRowsVisible = allRowsVisible(list.viewport()->height() / rowHeight, list.table().rowCount());
    metrics.scrollThumbWidth = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    metrics.frameWidth = 2 * list.frameWidth();
    return metrics;
}

} // namespace

void MainWindow::ResizeGridDay() {
    ListMetrics metrics = metricsOf(*gridDay);
    const QFontMetrics font = gridDay->fontMetrics();
    metrics.needed = {gridDay->fitWidth(DayTime, widestTimeText(font, QStringLiteral("t"))),
                      gridDay->fitWidth(DayCategory), 0, gridDay->fitWidth(DayDone, yesNoWidth(font)),
                      gridDay->fitWidth(DayAlarm, yesNoWidth(font))};
    const std::array<int, 5> widths = dayColumnWidths(metrics);
    for (int column = 0; column < 5; ++column)
        gridDay->setColumnWidth(column, widths[column]);
}

void MainWindow::ResizeGridNonDay() {
    ListMetrics metrics = metricsOf(*gridNonday);
    metrics.needed = {gridNonday->fitWidth(NondayCategory), 0,
                      gridNonday->fitWidth(NondayDone, yesNoWidth(gridNonday->fontMetrics()))};
    const std::array<int, 3> widths = nondayColumnWidths(metrics);
    for (int column = 0; column < 3; ++column)
        gridNonday->setColumnWidth(column, widths[column]);
}

// Qt's splitters share a change of the window's size among their panes, so the calendars follow it too.
void MainWindow::fitPanes() {
    ResizeGridDay();
    ResizeGridNonDay();
    m_calendarPane->fitCalendars();
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    fitPanes();
}

void MainWindow::calendarsDividerMoved() {
    m_calendarPane->fitCalendars();
    ResizeGridDay();
}

void MainWindow::nondayDividerMoved() {
    ResizeGridDay();
    m_calendarPane->fitCalendars();
    ResizeGridNonDay();
}

void MainWindow::layoutPulseTick() {
    bool lime = false;
    switch (layoutPulse.tick(&lime)) {
    case LayoutPulse::Action::Relayout:
        fitPanes();
        timerPool->setEnabled(layoutTrigger, false);
        break;
    case LayoutPulse::Action::Stop:
        timerPool->setEnabled(layoutTrigger, false);
        break;
    case LayoutPulse::Action::Paint:
        if (QSplitterHandle *bar = splitterToFlash ? splitterToFlash->handle(1) : nullptr) {
            QPalette colours = bar->palette();
            colours.setColor(QPalette::Window, lime ? QColor(0, 255, 0) : palette().color(QPalette::Button));
            bar->setPalette(colours);
            bar->setAutoFillBackground(true);
        }
        break;
    }
}

void MainWindow::pointAtCalendarsDivider() {
    pointAtSplitter(calendarsSplitter);
}

void MainWindow::pointAtNondayDivider() {
    pointAtSplitter(nondaySplitter);
}

void MainWindow::pointAtNotesDivider() {
    pointAtSplitter(notesSplitter);
}

// Flashes the splitter's bar and puts the mouse pointer on it, so the user holds the bar to drag.
void MainWindow::pointAtSplitter(QSplitter *splitter) {
    splitterToFlash = splitter;
    layoutPulse.startFlashing();
    timerPool->setEnabled(layoutTrigger, true);
    QSplitterHandle *bar = splitter->handle(1);
    if (!bar)
        return;
    const QPoint point = bar->mapToGlobal(bar->rect().center());
    QScreen *screen = bar->screen();
    if (screen && point.x() < screen->geometry().right() && point.y() < screen->geometry().bottom())
        QCursor::setPos(screen, point);
}

} // namespace corvane
