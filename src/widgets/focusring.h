#pragma once

#include <QFocusFrame>
#include <QList>

namespace corvane {

// A ring in the palette's highlight colour over the edge of whichever of the given widgets has the
// keyboard, for widgets whose style shows no focus of its own (frameless notes, lists that show only
// their selected row).
class FocusRing : public QFocusFrame {
    Q_OBJECT
public:
    FocusRing(const QList<QWidget *> &watched, QWidget *parent);

    static constexpr int Width = 2;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QWidget *focused);
    void keepOnTop();

    QList<QWidget *> m_watched;
};

} // namespace corvane
