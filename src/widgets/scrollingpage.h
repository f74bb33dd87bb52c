#pragma once

#include <QScrollArea>

namespace corvane {

// A page that asks for its whole size, as a page without scrolling would, yet scrolls when its window is
// given less (a small screen, a high scale factor).
class ScrollingPage : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollingPage(QWidget *page, QWidget *parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace corvane
