/*
 * Wraps a page in a frameless scroll area that scrolls only vertically and asks for the page's own
 * size hint.
 */
#include "widgets/scrollingpage.h"

namespace corvane {

ScrollingPage::ScrollingPage(QWidget *page, QWidget *parent) : QScrollArea(parent) {
    setWidget(page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize ScrollingPage::sizeHint() const {
    return widget()->sizeHint();
}

} // namespace corvane
