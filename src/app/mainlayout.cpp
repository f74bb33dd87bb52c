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

void MainWindow::fitDayColumns() {
    ListMetrics metrics = metricsOf(*m_dayList);
    const QFontMetrics font = m_dayList->fontMetrics();
    metrics.needed = {m_dayList->fitWidth(DayTime, widestTimeText(font, QStringLiteral("t"))),
                      m_dayList->fitWidth(DayCategory), 0, m_dayList->fitWidth(DayDone, yesNoWidth(font)),
                      m_dayList->fitWidth(DayAlarm, yesNoWidth(font))};
    const std::array<int, 5> widths = dayColumnWidths(metrics);
    for (int column = 0; column < 5; ++column)
        m_dayList->setColumnWidth(column, widths[column]);
}

void MainWindow::fitNondayColumns() {
    ListMetrics metrics = metricsOf(*m_nondayList);
    metrics.needed = {m_nondayList->fitWidth(NondayCategory), 0,
                      m_nondayList->fitWidth(NondayDone, yesNoWidth(m_nondayList->fontMetrics()))};
    const std::array<int, 3> widths = nondayColumnWidths(metrics);
    for (int column = 0; column < 3; ++column)
        m_nondayList->setColumnWidth(column, widths[column]);
}

// Qt's splitters share a change of the window's size among their panes, so the calendars follow it too.
void MainWindow::fitPanes() {
    fitDayColumns();
    fitNondayColumns();
    m_calendarPane->fitCalendars();
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    fitPanes();
}

void MainWindow::calendarsDividerMoved() {
    m_calendarPane->fitCalendars();
    fitDayColumns();
}

void MainWindow::nondayDividerMoved() {
    fitDayColumns();
    m_calendarPane->fitCalendars();
    fitNondayColumns();
}

void MainWindow::layoutPulseTick() {
    bool lime = false;
    switch (m_layoutPulse.tick(&lime)) {
    case LayoutPulse::Action::Relayout:
        fitPanes();
        m_timers->setEnabled(m_layoutTrigger, false);
        break;
    case LayoutPulse::Action::Stop:
        m_timers->setEnabled(m_layoutTrigger, false);
        break;
    case LayoutPulse::Action::Paint:
        if (QSplitterHandle *bar = m_splitterToFlash ? m_splitterToFlash->handle(1) : nullptr) {
            QPalette colours = bar->palette();
            colours.setColor(QPalette::Window, lime ? QColor(0, 255, 0) : palette().color(QPalette::Button));
            bar->setPalette(colours);
            bar->setAutoFillBackground(true);
        }
        break;
    }
}

void MainWindow::pointAtCalendarsDivider() {
    pointAtSplitter(m_calendarsSplitter);
}

void MainWindow::pointAtNondayDivider() {
    pointAtSplitter(m_nondaySplitter);
}

void MainWindow::pointAtNotesDivider() {
    pointAtSplitter(m_notesSplitter);
}

// Flashes the splitter's bar and puts the mouse pointer on it, so the user holds the bar to drag.
void MainWindow::pointAtSplitter(QSplitter *splitter) {
    m_splitterToFlash = splitter;
    m_layoutPulse.startFlashing();
    m_timers->setEnabled(m_layoutTrigger, true);
    QSplitterHandle *bar = splitter->handle(1);
    if (!bar)
        return;
    const QPoint point = bar->mapToGlobal(bar->rect().center());
    QScreen *screen = bar->screen();
    if (screen && point.x() < screen->geometry().right() && point.y() < screen->geometry().bottom())
        QCursor::setPos(screen, point);
}

} // namespace corvane
