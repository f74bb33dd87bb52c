/*
 * A combo box of named colour swatches followed by a "Custom…" entry that opens a colour dialog,
 * each colour item carrying its integer value as data. A value not among the named ones gets one
 * extra item inserted at customIndex(), replaced when another such value is set. m_current holds
 * the chosen value, and m_stepping marks wheel and key stepping so that stepping onto "Custom…"
 * never opens the dialog.
 */
#include "widgets/colorcombo.h"

#include "settings/colorvalue.h"
#include "widgets/modal.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

namespace corvane {

namespace {

// The outline is drawn at width-1 and height-1 so its right and bottom edges fall inside the
// pixmap.
QIcon swatch(const QColor &color, const QSize &size) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QIcon(pixmap);
}

} // namespace

ColorCombo::ColorCombo(QWidget *parent) : QComboBox(parent) {
    setIconSize(QSize(24, 14));
    for (const NamedColor &named : namedColors())
        addColorItem(count(), QCoreApplication::translate("Colors", named.name.toUtf8().constData()),
                     named.value);
    addItem(tr("Custom…"));
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this, &ColorCombo::itemActivated);
}

// Returns the index it was given, so setColorValue can remember where its extra item went.
int ColorCombo::addColorItem(int index, const QString &name, int value) {
    insertItem(index, swatch(colorFromValue(value), iconSize()), name, value);
    return index;
}

int ColorCombo::colorValue() const {
    return m_current;
}

QColor ColorCombo::color() const {
    return colorFromValue(m_current);
}

void ColorCombo::setColorValue(int value) {
    m_current = value;
    int index = findData(value);
    // The previous extra item goes first, so at most one unlisted colour stays in the list; with
    // no translated name, the colour's #rrggbb name is shown.
    if (index < 0) {
        if (m_extraIndex >= 0)
            removeItem(m_extraIndex);
        const QString name = QCoreApplication::translate("Colors", colorName(value).toUtf8().constData());
        m_extraIndex = addColorItem(customIndex(), name.isEmpty() ? color().name() : name, value);
        index = m_extraIndex;
    }
    setCurrentIndex(index);
    // Emitted on every call, even when the value does not change.
    emit colorChanged(value);
}

void ColorCombo::wheelEvent(QWheelEvent *event) {
    m_stepping = true;
    QComboBox::wheelEvent(event);
    m_stepping = false;
}

void ColorCombo::keyPressEvent(QKeyEvent *event) {
    m_stepping = true;
    QComboBox::keyPressEvent(event);
    m_stepping = false;
}

void ColorCombo::itemActivated(int index) {
    if (index == customIndex()) {
        // Only a click or a pick from the open list reaches chooseCustom; stepping sets m_stepping
        // around the base handler.
        if (m_stepping)
            setCurrentIndex(findData(m_current)); // stays on the colour it had
        else
            chooseCustom();
        return;
    }
    setColorValue(itemData(index).toInt());
}

void ColorCombo::chooseCustom() {
    QColorDialog dialog(color(), this);
    // A cancelled dialog leaves m_current as it was and emits nothing.
    if (runModal(dialog) != QDialog::Accepted) {
        setCurrentIndex(findData(m_current)); // back from "Custom…" to the colour shown before
        return;
    }
    setColorValue(valueFromColor(dialog.currentColor()));
}

} // namespace corvane
