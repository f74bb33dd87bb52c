#include "alarms/alarmpanel.h"

#include "alarms/alarmpanelaccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace corvane {

AlarmPanel::AlarmPanel(QWidget *window)
    : QLabel(window),
      m_snoozeHint(new QLabel(
          tr("Right click to snooze, or press 1 (5 minutes), 2 (15 minutes) or 3 (1 hour)"), this)) {
    setObjectName(QStringLiteral("pnlAlarm"));
    QFont type(QStringLiteral("Sans Serif"));
    type.setStyleHint(QFont::SansSerif);
    type.setPointSize(10);
    type.setBold(true);
    setFont(type);
    setAlignment(Qt::AlignCenter);
    // The caption quotes the task's text, which may come from a file or a server.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    setColor(lime);
    setFocusPolicy(Qt::StrongFocus);
    const std::pair<const char *, int> snoozes[] = {{QT_TR_NOOP("Snooze 5 minutes"), 5},
                                                    {QT_TR_NOOP("Snooze 15 minutes"), 15},
                                                    {QT_TR_NOOP("Snooze 1 hour"), 60}};
    for (int i = 0; i < 3; ++i) {
        const auto [text, minutes] = snoozes[i];
        m_snooze[i] = new QAction(tr(text), this);
        m_snooze[i]->setShortcut(QKeySequence(Qt::Key_1 + i));
        // The keys are read by the panel itself, so they work only while it has the focus.
        m_snooze[i]->setShortcutContext(Qt::WidgetShortcut);
        connect(m_snooze[i], &QAction::triggered, this, [this, minutes] { emit snoozeRequested(minutes); });
        addAction(m_snooze[i]);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_snoozeHint->setObjectName(QStringLiteral("lblSnoozeHint"));
    m_snoozeHint->setAlignment(Qt::AlignCenter);
    m_snoozeHint->setWordWrap(true);
    // Clicks go to the panel itself, which clears the alarm or opens its menu.
    m_snoozeHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(m_snoozeHint);
    hide();
    window->installEventFilter(this);
    AlarmPanelAccessible::install();
}

void AlarmPanel::showAlarm(const QString &caption) {
    setText(caption);
    fitToWindow();
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void AlarmPanel::flipColor() {
    setColor(color() == lime ? yellow : lime);
}

QColor AlarmPanel::color() const {
    return palette().color(QPalette::Window);
}

void AlarmPanel::setColor(const QColor &color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    // Lime and yellow are light whatever the palette: the caption stays black on them.
    colors.setColor(QPalette::WindowText, Qt::black);
    setPalette(colors);
}

void AlarmPanel::fitToWindow() {
    QRect area = parentWidget()->rect();
    // The menu bar stays usable above the panel, as it lies outside the client area.
    if (const auto *main = qobject_cast<QMainWindow *>(parentWidget()); main && main->menuWidget())
        area.setTop(main->menuWidget()->geometry().bottom() + 1);
    setGeometry(area);
}

void AlarmPanel::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

// Every key is the panel's while it shows: none reaches the window's shortcuts or the controls behind.
bool AlarmPanel::event(QEvent *event) {
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void AlarmPanel::keyPressEvent(QKeyEvent *event) {
    for (QAction *snooze : m_snooze) {
        if (event->keyCombination() == snooze->shortcut()[0]) {
            snooze->trigger();
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
        emit clicked();
        break;
    default:
        break;
    }
    event->accept();
}

// Tab and Shift+Tab stay on the panel.
bool AlarmPanel::focusNextPrevChild(bool) {
    return false;
}

void AlarmPanel::showEvent(QShowEvent *event) {
    qApp->installEventFilter(this);
    QLabel::showEvent(event);
}

void AlarmPanel::hideEvent(QHideEvent *event) {
    qApp->removeEventFilter(this);
    QLabel::hideEvent(event);
}

// While the panel shows, a control of its window that takes the focus (by a mnemonic, a command, a
// click on the menu bar's neighbours) gives it straight back.
bool AlarmPanel::eventFilter(QObject *watched, QEvent *event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        fitToWindow();
    if (event->type() == QEvent::FocusIn && watched != this && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (parentWidget()->isAncestorOf(widget) && !isAncestorOf(widget))
            setFocus(Qt::OtherFocusReason);
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace corvane
