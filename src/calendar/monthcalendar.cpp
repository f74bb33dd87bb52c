/*
 * Draws a six-week month grid and turns mouse, keyboard and drag input into date changes and
 * signals. Layout works inward: contentRect sits inside the bevel, the label strip and weekday
 * header take their heights from the top, and what is left, cellArea, is split by proportion into
 * 42 cells. The cells are numbered 1..42 row by row, with cell 1 holding firstShownDate, and
 * cellRect, cellAt and dateOfCell all share that numbering. Apart from the constructor, m_date
 * changes only through setDate, which repaints, tells accessibility, then emits dateChanged and
 * possibly monthChanged. Between events, m_lastPress carries the previous press and m_dropCell the
 * framed drop target.
 */
#include "calendar/monthcalendar.h"

#include "calendar/monthcalendaraccessible.h"
#include "store/clock.h"
#include "widgets/contrast.h"

#include <QAccessible>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>

#include <algorithm>

namespace corvane {

namespace {

// Six rows cover any month, even a 31-day month whose 1st falls in the last column. That month
// needs 1 day in the first row and 30 more over the next five.
constexpr int Weeks = 6;
constexpr int Cells = Weeks * 7;

// The font shrunk until its line fits the height, so tiny calendars stay readable.
QFont fitted(QFont font, int height) {
    // Never below 4 pixels. The font is only ever shrunk, never enlarged. For example, a font 15
    // pixels high fitted to 10 gets pixel size 9.
    const int limit = std::max(4, height);
    if (QFontMetrics(font).height() <= limit)
        return font;
    font.setPixelSize(std::max(4, limit - 1));
    return font;
}

// Draws `width` one-pixel rings, each inset by one from the last. Raised puts light on the top and
// left edges; lowered swaps the two colours. The loop stops early once the rect is one pixel thin.
// For example, width 2 on a 100x50 rect draws rings at 100x50 and 98x48.
void drawBevel(QPainter &painter, QRect rect, int width, bool raised, const QPalette &palette) {
    const QColor topLeft = raised ? palette.color(QPalette::Light) : palette.color(QPalette::Dark);
    const QColor bottomRight = raised ? palette.color(QPalette::Dark) : palette.color(QPalette::Light);
    for (int i = 0; i < width && rect.width() > 1 && rect.height() > 1; ++i) {
        painter.setPen(topLeft);
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
}

} // namespace

// The start date comes from now(), so it is today.
MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent), m_date(now().date()), m_selectedFont(font()), m_labelFont(font()) {
    m_labelFont.setBold(true);
    // Mouse tracking lets mouseMoved fire without a button held.
    setMouseTracking(true);
    // By Tab only: a click on a day leaves the keyboard in the list the user works in.
    setFocusPolicy(Qt::TabFocus);
    // paintEvent fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    MonthCalendarAccessible::install();
}

void MonthCalendar::setDate(const QDate &date) {
    // Invalid or unchanged dates return here, so no signal repeats for the same date.
    if (!date.isValid() || date == m_date)
        return;
    // The month is compared before m_date is overwritten; afterwards the old month would be lost.
    const bool monthChanges = date.year() != m_date.year() || date.month() != m_date.month();
    m_date = date;
    update();
    announceDate();
    emit dateChanged();
    if (monthChanges)
        emit monthChanged();
}

void MonthCalendar::setSelectedRole(QPalette::ColorRole role) {
    m_selectedRole = role;
    update();
}

void MonthCalendar::setSelectedFont(const QFont &font) {
    m_selectedFont = font;
    update();
}

void MonthCalendar::setLabelFont(const QFont &font) {
    m_labelFont = font;
    update();
}

void MonthCalendar::setBevel(Bevel bevel) {
    m_bevel = bevel;
    update();
}

void MonthCalendar::setBevelWidth(int width) {
    // Negative widths clamp to 0.
    m_bevelWidth = std::max(0, width);
    update();
}

void MonthCalendar::setCellBevels(bool on) {
    m_cellBevels = on;
    update();
}

void MonthCalendar::setFirstDayOfWeek(Qt::DayOfWeek day) {
    m_firstDay = day;
    update();
}

void MonthCalendar::setShowLabels(bool on) {
    m_showLabels = on;
    update();
}

void MonthCalendar::setRaisedLabels(bool on) {
    m_raisedLabels = on;
    update();
}

void MonthCalendar::setShowWeekdays(bool on) {
    m_showWeekdays = on;
    update();
}

void MonthCalendar::setOneLetterWeekdays(bool on) {
    m_oneLetterWeekdays = on;
    update();
}

QDate MonthCalendar::firstShownDate() const {
    const QDate first(m_date.year(), m_date.month(), 1);
    // Counts the days between the week's first day and the 1st of the month. For example, with the
    // week starting Sunday (7) and the 1st on a Wednesday (3), (3 - 7 + 7) % 7 = 3. The first row
    // then shows three days of the previous month. A month starting on the first weekday gets 0.
    const int lead = (first.dayOfWeek() - m_firstDay + 7) % 7;
    return first.addDays(-lead);
}

QRect MonthCalendar::contentRect() const {
    // The bevel width takes room only while a bevel is drawn.
    const int b = m_bevel == Bevel::None ? 0 : m_bevelWidth;
    return rect().adjusted(b, b, -b, -b);
}

int MonthCalendar::labelHeight() const {
    if (!m_showLabels)
        return 0;
    // The label font is fitted to a quarter of the content height, plus 2 pixels of room.
    // paintLabels fits the font to this height minus 2, so both agree.
    return QFontMetrics(fitted(m_labelFont, contentRect().height() / 4)).height() + 2;
}

int MonthCalendar::headerHeight() const {
    if (!m_showWeekdays)
        return 0;
    // The weekday font is fitted to an eighth of the height: the six weeks plus two rows' worth
    // for labels and header.
    return QFontMetrics(fitted(font(), contentRect().height() / (Weeks + 2))).height() + 2;
}

QRect MonthCalendar::cellArea() const {
    return contentRect().adjusted(0, labelHeight() + headerHeight(), 0, 0);
}

QRect MonthCalendar::cellRect(int cellId) const {
    // Ids outside 1..42 give an empty rect.
    if (cellId < 1 || cellId > Cells)
        return {};
    const QRect area = cellArea();
    const int row = (cellId - 1) / 7;
    const int column = (cellId - 1) % 7;
    // Edges by proportion, so the cells fill the area without a gap at the right or bottom.
    const int left = area.left() + column * area.width() / 7;
    // Example: for an area 100 wide at x 0, column 0 spans 0..14, column 1 spans 14..28 and column
    // 6 spans 85..100. Cell widths are 14 or 15, and the last edge lands exactly on the area's
    // width.
    const int right = area.left() + (column + 1) * area.width() / 7;
    const int top = area.top() + row * area.height() / Weeks;
    const int bottom = area.top() + (row + 1) * area.height() / Weeks;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int MonthCalendar::cellAt(const QPoint &pos) const {
    const QRect area = cellArea();
    // Areas narrower than 7 or lower than 6 pixels take no hits. This also keeps the divisions
    // below from dividing by zero.
    if (!area.contains(pos) || area.width() < 7 || area.height() < Weeks)
        return -1;
    // This inverts cellRect's proportional edges. For example, offset 50 in a width of 100 gives
    // 350 / 100 = column 3. The min guards the last column.
    const int column = std::min(6, (pos.x() - area.left()) * 7 / area.width());
    const int row = std::min(Weeks - 1, (pos.y() - area.top()) * Weeks / area.height());
    return row * 7 + column + 1;
}

QDate MonthCalendar::dateOfCell(int cellId) const {
    if (cellId < 1 || cellId > Cells)
        return {};
    return firstShownDate().addDays(cellId - 1);
}

MonthCalendar::DayTexts MonthCalendar::dayTexts(const QDate &date) const {
    if (m_dayTexts)
        return m_dayTexts(date);
    return {locale().toString(date, QLocale::LongFormat), QString()};
}

void MonthCalendar::announceDate() {
    if (!QAccessible::isActive())
        return;
    // The zero-based index of the date from the first shown day is the accessible child index;
    // child(i) stands for cell i + 1.
    const int cell = int(firstShownDate().daysTo(m_date));
    QAccessibleEvent event(this, hasFocus() ? QAccessible::Focus : QAccessible::Selection);
    event.setChild(cell);
    QAccessible::updateAccessibility(&event);
}

// A calendar the keys move becomes the current one, as a click makes it; only reaching it by Tab does
// not, so Tab passes over the calendars without changing the day.
void MonthCalendar::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // clicked fires before the step, so listeners see the calendar become current before
    // dateChanged.
    if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)
        emit clicked();
    switch (key) {
    case Qt::Key_Left:
        stepDays(-1);
        break;
    case Qt::Key_Right:
        stepDays(1);
        break;
    case Qt::Key_Up:
        stepDays(-7);
        break;
    case Qt::Key_Down:
        stepDays(7);
        break;
    default:
        // Other keys, Tab among them, go on to QWidget.
        return QWidget::keyPressEvent(event);
    }
}

void MonthCalendar::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // Repaints so the dashed focus frame appears; focusOutEvent repaints to erase it.
    update();
    announceDate();
}

void MonthCalendar::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    update();
}

QSize MonthCalendar::sizeHint() const {
    return {180, 140};
}

QSize MonthCalendar::minimumSizeHint() const {
    // Cells as wide as the widest day number in the cell font, with room on each side.
    const QFontMetrics metrics(font());
    int widest = 0;
    // Measures every day number from 1 to 31 and keeps the widest.
    for (int day = 1; day <= 31; ++day)
        widest = std::max(widest, metrics.horizontalAdvance(QString::number(day)));
    const int frame = m_bevel == Bevel::None ? 0 : 2 * m_bevelWidth;
    // Each cell gets the widest day number plus 4 pixels, plus the frame on both sides. For
    // example, widest 14 with bevel width 2 gives 7 * 18 + 4 = 130. The width is at least 50.
    return {std::max(50, 7 * (widest + 4) + frame), 40};
}

void MonthCalendar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // This fill is what the opaque-paint attribute relies on.
    painter.fillRect(rect(), palette().color(QPalette::Button));
    paintFrame(painter);

    const QRect content = contentRect();
    if (m_showLabels)
        paintLabels(painter, QRect(content.left(), content.top(), content.width(), labelHeight()));
    if (m_showWeekdays)
        paintHeader(painter,
                    QRect(content.left(), content.top() + labelHeight(), content.width(), headerHeight()));

    // Both fonts are fitted once per paint to the height of one cell.
    const int cellHeight = cellArea().height() / Weeks;
    const QFont cellFont = fitted(font(), cellHeight);
    const QFont selectedFont = fitted(m_selectedFont, cellHeight);
    // When nothing listens to drawCell, the signal is not emitted at all and every cell gets the
    // default drawing.
    const bool hasHandler = isSignalConnected(QMetaMethod::fromSignal(&MonthCalendar::drawCell));
    const QDate first = firstShownDate();
    const QDate today = now().date();
    for (int id = 1; id <= Cells; ++id) {
        CalendarCell cell;
        cell.cellId = id;
        cell.rect = cellRect(id);
        cell.date = first.addDays(id - 1);
        cell.day = cell.date.day();
        // Only the month is compared; the leading and trailing rows show neighbouring months and
        // get the disabled text colour.
        cell.inCurrentMonth = cell.date.month() == m_date.month();
        cell.selected = cell.date == m_date;
        cell.today = cell.date == today;
        paintCell(painter, cell, cellFont, selectedFont, hasHandler);
    }
    // The keyboard's place: a dashed frame inside the date's cell.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // The focus frame goes on the cell of m_date, whose id is its day offset from the first
        // shown day plus 1.
        painter.drawRect(cellRect(int(first.daysTo(m_date)) + 1).adjusted(2, 2, -3, -3));
    }
    // The drop frame is drawn last, so it shows over whatever the cells painted.
    if (m_dropCell > 0) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cellRect(m_dropCell).adjusted(1, 1, -1, -1));
    }
}

void MonthCalendar::paintFrame(QPainter &painter) const {
    if (m_bevel != Bevel::None)
        drawBevel(painter, rect(), m_bevelWidth, m_bevel == Bevel::Raised, palette());
}

void MonthCalendar::paintLabels(QPainter &painter, const QRect &area) const {
    const QString text =
        locale().monthName(m_date.month()) + QLatin1Char(' ') + QString::number(m_date.year());
    // Fitted to the strip minus the 2 pixels labelHeight added.
    painter.setFont(fitted(m_labelFont, area.height() - 2));
    if (m_raisedLabels) {
        painter.setPen(palette().color(QPalette::Light));
        // A light copy offset by one pixel down and right sits under the real text and gives it a
        // raised look.
        painter.drawText(area.translated(1, 1), Qt::AlignCenter, text);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter, text);
}

QStringList MonthCalendar::weekdayHeaders(const QFontMetrics &metrics, int columnWidth) const {
    QStringList names;
    QStringList narrowNames;
    int widest = 0;
    for (int column = 0; column < 7; ++column) {
        // Example with the week starting on Sunday (7): column 0 gives (7 + 0 - 1) % 7 + 1 = 7,
        // Sunday. Column 1 gives 7 % 7 + 1 = 1, Monday.
        const int weekday = (m_firstDay + column - 1) % 7 + 1; // 1 = Monday .. 7 = Sunday
        names << locale().dayName(weekday, QLocale::ShortFormat);
        const QString narrow = locale().dayName(weekday, QLocale::NarrowFormat);
        // The C locale's narrow names are numbers: the short name's first letter says more.
        narrowNames << (narrow.isEmpty() || narrow.front().isDigit() ? names.last().left(1) : narrow);
        // Only the short names are measured; the narrow ones are used whenever any short name is
        // too wide.
        widest = std::max(widest, metrics.horizontalAdvance(names.last()));
    }
    // Names that would run into each other shrink to the locale's narrow names: a first letter tells
    // nothing where every name starts alike (the Arabic "ال").
    return m_oneLetterWeekdays || widest + 2 > columnWidth ? narrowNames : names;
}

void MonthCalendar::paintHeader(QPainter &painter, const QRect &area) const {
    painter.setFont(fitted(font(), area.height() - 2));
    // The same Dark pen draws both the names and the rule beneath them.
    painter.setPen(palette().color(QPalette::Dark));
    const QStringList names = weekdayHeaders(painter.fontMetrics(), area.width() / 7);
    for (int column = 0; column < 7; ++column) {
        const QString &name = names[column];
        // These are the same proportional column edges as cellRect, so each name sits over its
        // column of cells.
        const int left = area.left() + column * area.width() / 7;
        const int right = area.left() + (column + 1) * area.width() / 7;
        // The text box stops one pixel short of the bottom, leaving that row for the rule.
        painter.drawText(QRect(left, area.top(), right - left, area.height() - 1), Qt::AlignCenter, name);
    }
    painter.drawLine(area.left() + 2, area.bottom(), area.right() - 2, area.bottom());
}

void MonthCalendar::paintCell(QPainter &painter, const CalendarCell &cell, const QFont &cellFont,
                              const QFont &selectedFont, bool hasHandler) {
    // The canvas a handler finds: the calendar's own colours and font for this cell.
    painter.save();
    painter.setBrush(cell.selected ? selectedColor() : palette().color(QPalette::Button));
    painter.setPen(cell.inCurrentMonth ? palette().color(QPalette::ButtonText)
                                       : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.setFont(cell.selected ? selectedFont : cellFont);
    // With a handler, the flag starts false. The cell is drawn by default only if the handler sets
    // it to true.
    bool useDefaultDrawing = !hasHandler;
    if (hasHandler)
        emit drawCell(&painter, cell, &useDefaultDrawing);
    if (useDefaultDrawing)
        paintDefaultCell(painter, cell);
    painter.restore();
}

void MonthCalendar::paintDefaultCell(QPainter &painter, const CalendarCell &cell) const {
    // The text colour is kept because the today mark changes the pen.
    const QColor text = painter.pen().color();
    painter.fillRect(cell.rect, painter.brush());
    if (m_cellBevels)
        drawBevel(painter, cell.rect, 1, false, palette());
    if (cell.today && cell.inCurrentMonth) {
        // The today mark shows only inside the current month. Its red is passed through readableOn
        // against the cell's own fill.
        painter.setPen(readableOn(QColor(160, 0, 0), painter.brush().color(), MarkContrast));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.rect.adjusted(1, 1, -2, -2));
    }
    painter.setPen(text);
    painter.drawText(cell.rect, Qt::AlignCenter, QString::number(cell.day));
}

void MonthCalendar::mousePressEvent(QMouseEvent *event) {
    // Other buttons go to QWidget untouched.
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Emitted for any left press, even outside the cells.
    emit clicked();
    const QDate day = dayPressed(*event);
    // A press outside the cells leaves the date as it is.
    if (day.isValid())
        setDate(day);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *event) {
    // The second press of a double click selects like the first, so the handler sees the clicked day.
    mousePressEvent(event);
    // Only a left double click over a cell raises cellDoubleClicked.
    if (event->button() == Qt::LeftButton && cellAt(event->position().toPoint()) > 0)
        emit cellDoubleClicked();
}

QDate MonthCalendar::dayPressed(const QMouseEvent &event) {
    const QPoint pos = event.position().toPoint();
    // A press on a neighbouring month's day turns the calendar to that month, so the second press of a
    // double click, at the same spot, lands on another day: it takes the day of the first press.
    const bool secondPress =
        m_lastPress.day.isValid() &&
        event.timestamp() - m_lastPress.time <
            ulong(QGuiApplication::styleHints()->mouseDoubleClickInterval()) &&
        (pos - m_lastPress.pos).manhattanLength() <= QGuiApplication::styleHints()->startDragDistance();
    const int cell = cellAt(pos);
    // Example: a press on a next-month day in the bottom row turns the grid to that month. The
    // same spot now holds a different date, so the second press reuses the first day.
    const QDate day = secondPress ? m_lastPress.day : cell > 0 ? dateOfCell(cell) : QDate();
    // Every press is recorded, those outside the cells too. Their invalid day keeps the next press
    // from counting as a second press.
    m_lastPress = {pos, event.timestamp(), day};
    return day;
}

void MonthCalendar::mouseMoveEvent(QMouseEvent *event) {
    emit mouseMoved(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void MonthCalendar::setDropCell(int cellId) {
    // Drag moves arrive often, so the widget repaints only when the framed cell changes.
    if (cellId == m_dropCell)
        return;
    m_dropCell = cellId;
    update();
}

void MonthCalendar::dragEnterEvent(QDragEnterEvent *event) {
    // Taken for now, so the moves arrive; each move then decides by the cell under the mouse.
    event->acceptProposedAction();
}

void MonthCalendar::dragMoveEvent(QDragMoveEvent *event) {
    // The handler of dragOver must set this to true. With no handler, or outside the cells, the
    // drag is refused.
    bool accept = false;
    const int cell = cellAt(event->position().toPoint());
    if (cell > 0)
        emit dragOver(event->mimeData(), &accept);
    // Only a cell that would take the drop is framed.
    setDropCell(accept ? cell : -1);
    if (accept)
        event->acceptProposedAction();
    else
        event->ignore();
}

void MonthCalendar::dragLeaveEvent(QDragLeaveEvent *) {
    setDropCell(-1);
}

void MonthCalendar::dropEvent(QDropEvent *event) {
    // The frame is cleared first, whatever the outcome.
    setDropCell(-1);
    const int cell = cellAt(event->position().toPoint());
    bool accept = false;
    // The handler is asked again at the drop point, so dropped only reaches cells it accepts.
    if (cell > 0)
        emit dragOver(event->mimeData(), &accept);
    if (!accept)
        return event->ignore();
    event->acceptProposedAction();
    emit dropped(event->mimeData(), cell);
}

void MonthCalendar::changeEvent(QEvent *event) {
    // Font and palette changes alter the fitted fonts and the colours, so the widget repaints.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace corvane
