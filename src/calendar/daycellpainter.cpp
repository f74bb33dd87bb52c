#include "calendar/daycellpainter.h"

#include "store/daynumber.h"
#include "widgets/contrast.h"

#include <QPainter>

#include <algorithm>

namespace corvane {

namespace {

// A shape in the cell's top left corner tells the shades apart without their colours (done days and
// holidays share one by default): a folded corner for tasks not done, a tick for done, a dot for a
// holiday.
void paintShadeMark(QPainter &painter, const QRect &cell, CellShade shade, const QColor &color) {
    // A cell too small for a mark beside its number goes without.
    const int size = std::min(cell.width(), cell.height()) / 4;
    if (size < 3)
        return;
    const QRect corner(cell.topLeft() + QPoint(2, 2), QSize(size, size));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.0, size / 5.0)));
    painter.setBrush(color);
    switch (shade) {
    case CellShade::NotDone:
        painter.drawPolygon(QPolygon({corner.topLeft(), corner.topRight(), corner.bottomLeft()}));
        break;
    case CellShade::Done:
        painter.drawPolyline(QPolygon({QPoint(corner.left(), corner.center().y()),
                                       QPoint(corner.center().x() - 1, corner.bottom()), corner.topRight()}));
        break;
    case CellShade::Holiday:
        painter.drawEllipse(corner.adjusted(size / 4, size / 4, -size / 4, -size / 4));
        break;
    case CellShade::Plain:
        break;
    }
    painter.restore();
}

} // namespace

bool paintDayCell(QPainter &painter, const CalendarCell &cell, bool onCurrentCalendar,
                  const DayCellSource &source) {
    if (!cell.inCurrentMonth)
        return true;
    if (!cell.date.isValid() || !source.store)
        return false;
    const auto isHoliday = [&] { return source.isHoliday && source.isHoliday(cell.date); };
    const CellShade shade =
        cellShade(*source.store, dayNumber(cell.date), source.options, isHoliday, source.filter);
    const bool selected = cell.selected && onCurrentCalendar;
    const ColorPair &colors =
        selected && shade == CellShade::Plain ? source.selection : source.palette.of(shade);
    painter.setPen(colors.text);
    QRect inner = cell.rect;
    if (selected && shade != CellShade::Plain) {
        const int frame = std::max(3, cell.rect.width() / 8);
        inner.adjust(frame, frame, -frame, -frame);
        // The frame must stand out from the day's own colour, which may be as dark or light as it.
        painter.fillRect(cell.rect, readableOn(source.selection.background, colors.background, MarkContrast));
    }
    painter.fillRect(inner, colors.background);
    // The calendar's own fill would cover the frame and the mark.
    painter.setBrush(Qt::NoBrush);
    paintShadeMark(painter, inner, shade, colors.text);
    return true;
}

} // namespace corvane
