/*
 * Paints and measures item-view lines that hold a TAB as two parts: the text before the first TAB
 * at the text's left edge, and the rest from the next tab stop past it. paint() lets the style
 * draw the item with its text removed, then draws both parts itself in the text or
 * highlighted-text colour. sizeHint() widens the default hint so the second part fits. Both take
 * the stop position from secondStart(), which asks the stored function for the stop distance of
 * the font.
 */
#include "widgets/tabstopdelegate.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>

namespace corvane {

namespace {

constexpr int textIndent = 2;

// Text up to the first TAB, or the whole line when it has none.
QString beforeTab(const QString &line) {
    return line.section(QLatin1Char('\t'), 0, 0);
}

QString afterTab(const QString &line) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    // Only the first TAB splits the line; any later TAB stays in the second part.
    return tab < 0 ? QString() : line.mid(tab + 1);
}

} // namespace

TabStopDelegate::TabStopDelegate(StopDistance stopDistance, QObject *parent)
    : QStyledItemDelegate(parent), m_stopDistance(std::move(stopDistance)) {}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString line = item.text;
    // With the text cleared, the style draws the background, selection and focus only.
    item.text.clear();
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(textIndent, 0, 0, 0);
    const QString first = beforeTab(line);
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->save();
    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, flags, first);
    if (line.contains(QLatin1Char('\t')))
        painter->drawText(area.adjusted(secondStart(item.fontMetrics, first), 0, 0, 0), flags,
                          afterTab(line));
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QString line = item.text;
    if (!line.contains(QLatin1Char('\t')))
        return size;
    // The style's text margin on each side, as the item view lays out a line's text.
    const QWidget *widget = item.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QFontMetrics &metrics = item.fontMetrics;
    // Margins, indent, the stop where the second part starts, and that part's width.
    size.setWidth(2 * margin + textIndent + secondStart(metrics, beforeTab(line)) +
                  metrics.horizontalAdvance(afterTab(line)));
    return size;
}

int TabStopDelegate::secondStart(const QFontMetrics &metrics, const QString &first) const {
    // A distance below 1 is raised to 1, so the division never divides by zero.
    const int stop = std::max(1, m_stopDistance(metrics));
    // Always strictly past the first part. With stops 40 apart, a first part 75 wide gives
    // (75/40+1)*40 = 80, one 80 wide gives 120, and an empty one gives 40.
    return (metrics.horizontalAdvance(first) / stop + 1) * stop;
}

} // namespace corvane
