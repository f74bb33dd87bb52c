/*
 * Layout arithmetic for the main window: where the four calendars go and which of their parts
 * show, list column widths, the widest texts a date or time pattern gives, the window's minimum
 * widths, and the tick logic of the layout pulse.
 */
#include "calendar/layoutmath.h"

#include "store/dateformats.h"

#include <algorithm>

namespace corvane {

CalendarLayout calendarLayout(int calendarsDivider, int nondayDivider, int navigatorHeight) {
    CalendarLayout layout;
    // A divider at 401 gives each column 200 pixels.
    const int width = (calendarsDivider - 1) / 2;
    // With nondayDivider 300 and a navigator 20 high, (300 - 20 - 5) / 2 = 137, so the navigator
    // shows; at 90 or less the height is taken again without it.
    int height = (nondayDivider - navigatorHeight - 5) / 2;
    layout.navigatorVisible = height > 90;
    if (!layout.navigatorVisible)
        height = (nondayDivider - 5) / 2;

    // The two columns and the two rows share one pixel.
    const QPoint topLeft(-1, -1);
    // Width 200 from x = -1 spans -1..198, so the right column starting at 198 shares the left
    // one's last pixel.
    const int right = topLeft.x() + width - 1;
    const int bottom = topLeft.y() + height - 1;
    layout.rects[0] = QRect(topLeft.x(), topLeft.y(), width, height);
    layout.rects[1] = QRect(right, topLeft.y(), width, height);
    layout.rects[2] = QRect(topLeft.x(), bottom, width, height);
    layout.rects[3] = QRect(right, bottom, width, height);

    layout.showWeekdays = height > 106;
    layout.showLabels = height > 50;
    layout.cellBevels = height > 106;
    layout.raisedLabels = height >= 75;
    // fontSize stays empty from 75 pixels up, leaving the options' calendar font.
    if (height < 50)
        layout.fontSize = 4;
    else if (height < 75)
        layout.fontSize = 6;
    return layout;
}

int scaled(int width, int dpi) {
    // Integer arithmetic truncates: 56 at 144 dpi gives 84.
    return width * dpi / 96;
}

namespace {

int fixedWidth(const ListMetrics &m, int column, int width) {
    // The wider of the scaled layout width and what the column's texts need.
    return std::max(scaled(width, m.dpi), m.needed[column]);
}

int restForWhat(const ListMetrics &m, int fixedColumns) {
    const int scroll = m.allRowsVisible ? 0 : m.scrollThumbWidth;
    // With a list 600 wide, 208 fixed, no scroll bar and a frame of 2, What gets 600 - 208 - 2 - 5
    // = 385.
    return std::max(m.minimumWhat, m.listWidth - fixedColumns - scroll - m.frameWidth - 5);
}

} // namespace

std::array<int, 5> dayColumnWidths(const ListMetrics &m) {
    // needed[2] is What's own entry, so it is skipped here.
    const int time = fixedWidth(m, 0, 56);
    const int category = fixedWidth(m, 1, 72);
    const int done = fixedWidth(m, 3, 40);
    const int alarm = fixedWidth(m, 4, 40);
    return {time, category, restForWhat(m, time + category + done + alarm), done, alarm};
}

std::array<int, 3> nondayColumnWidths(const ListMetrics &m) {
    const int category = fixedWidth(m, 0, 72);
    const int done = fixedWidth(m, 2, 40);
    return {category, restForWhat(m, category + done), done};
}

int widestTimeText(const QFontMetrics &metrics, const QString &displayPattern) {
    // Minutes and seconds in the font's widest pair of digits, with every hour.
    int widestPair = 0;
    // Strict comparison keeps the first of equally wide pairs.
    for (int n = 0; n < 60; ++n)
        if (metrics.horizontalAdvance(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))) >
            metrics.horizontalAdvance(QStringLiteral("%1").arg(widestPair, 2, 10, QLatin1Char('0'))))
            widestPair = n;
    int widest = 0;
    for (int hour = 0; hour < 24; ++hour) {
        // Only the time varies; the fixed date just gives formatDateTime a full moment.
        const QDateTime moment(QDate(2000, 1, 1), QTime(hour, widestPair, widestPair));
        widest = std::max(widest, metrics.horizontalAdvance(formatDateTime(displayPattern, moment)));
    }
    return widest;
}

int widestDateText(const QFontMetrics &metrics, const QString &displayPattern, int year) {
    int widest = 0;
    // Formats every day of the year, 365 or 366 of them.
    for (QDate day(year, 1, 1); day.year() == year; day = day.addDays(1))
        widest = std::max(
            widest, metrics.horizontalAdvance(formatDateTime(displayPattern, QDateTime(day, QTime(0, 0)))));
    return widest;
}

bool allRowsVisible(int fullyVisibleRows, int rowCount) {
    // rowCount includes the title row: with 10 rows, 9 fully visible suffice.
    return fullyVisibleRows >= rowCount - 1;
}

int minimumWindowWidth(int dpi) {
    return scaled(638, dpi);
}

int minimumClientWidth(int dpi) {
    // 638 - 8 = 630 at 96 dpi.
    return minimumWindowWidth(dpi) - scaled(8, dpi);
}

void LayoutPulse::startFlashing() {
    m_flashing = true;
    // Fifteen Paint ticks follow: counts 14, 12, ..., 2 paint lime (seven times), odd counts do
    // not, and the count of 1 is the last.
    m_count = 15;
}

LayoutPulse::Action LayoutPulse::tick(bool *lime) {
    // When not flashing, each tick asks for a re-layout.
    if (!m_flashing)
        return Action::Relayout;
    if (m_count < 1) {
        m_flashing = false;
        return Action::Stop;
    }
    *lime = m_count % 2 == 0;
    --m_count;
    return Action::Paint;
}

} // namespace corvane
