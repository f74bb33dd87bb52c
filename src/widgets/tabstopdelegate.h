#pragma once

#include <QStyledItemDelegate>

#include <functional>

namespace corvane {

// Draws list lines as a list box with tab stops does: the text after a line's TAB starts at the first tab
// stop past the end of the text before it. `stopDistance` gives the distance between stops for a font.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using StopDistance = std::function<int(const QFontMetrics &)>;
    TabStopDelegate(StopDistance stopDistance, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    // Where the text after the TAB starts, from the start of the line's text.
    int secondStart(const QFontMetrics &metrics, const QString &first) const;

    StopDistance m_stopDistance;
};

} // namespace corvane
