/*
 * Tests the stored colour values, the ColorCombo picker and the DayColorDialog chooser. A colour
 * value keeps red in its low byte (0x00BBGGRR), and a value with the high bit set names a palette
 * colour that is resolved against a QPalette. The combo cases check the row added for a colour not
 * in the list, the "Custom…" row that opens a QColorDialog answered by a ModalScript, and that
 * stepping by key or wheel stops short of that row. The dialog cases grab the sample calendar as
 * an image and count the day cells painted in a given colour.
 */
#include "calendar/monthcalendar.h"
#include "settings/colorvalue.h"
#include "settings/daycolordialog.h"
#include "testsupport.h"
#include "widgets/colorcombo.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using namespace corvane;
using namespace corvane::test;

class TestColor : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void valuesConvert_data();
    void valuesConvert();
    void systemColoursFollowThePalette();
    void comboShowsAnyCurrentColour_data();
    void comboShowsAnyCurrentColour();
    void comboCustomUsesTheColourDialog();
    void comboStepsPastCustom();
    void chooserLooksAsItShould();
    void pickingRepaintsOnlyTheDaysOfTheMonth();

private:
    // How many day cells of the sample show `color` in their corner.
    static int cellsIn(DayColorDialog &dialog, const QColor &color);
};

void TestColor::initTestCase() {
    QLocale::setDefault(QLocale::c());
}

void TestColor::valuesConvert_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("color");
    // 0x00FFFF00 has blue and green full and red zero, which is aqua; 0x00123456 reads as red
    // 0x56, green 0x34 and blue 0x12.
    QTest::newRow("aqua") << 0x00FFFF00 << QColor(0, 255, 255);
    QTest::newRow("red") << 0x000000FF << QColor(255, 0, 0);
    QTest::newRow("blue") << 0x00FF0000 << QColor(0, 0, 255);
    QTest::newRow("mixed") << 0x00123456 << QColor(0x56, 0x34, 0x12);
}

// Each value must convert both ways, and no plain colour may be taken for a system one.
void TestColor::valuesConvert() {
    QFETCH(int, value);
    QFETCH(QColor, color);
    QCOMPARE(colorFromValue(value), color);
    QCOMPARE(valueFromColor(color), value);
    QVERIFY(!isSystemColor(value));
}

void TestColor::systemColoursFollowThePalette() {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Text, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));
    // systemColorValue sets the high bit on the index, so 8 becomes 0x80000008. The checks below
    // show index 8 resolving to the palette's Text colour and 15 to its Button colour.
    const int windowText = systemColorValue(8);
    QCOMPARE(windowText, int(0x80000008));
    QVERIFY(isSystemColor(windowText));
    QCOMPARE(colorFromValue(windowText, palette), QColor(1, 2, 3));
    QCOMPARE(colorFromValue(systemColorValue(15), palette), QColor(4, 5, 6));
    QCOMPARE(colorName(windowText), QStringLiteral("Window text"));
    // An index beyond the known ones still gives a colour.
    QVERIFY(colorFromValue(int(0x800000FF), palette).isValid());
}

void TestColor::comboShowsAnyCurrentColour_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("named") << 0x00FFFF00 << "Aqua";
    QTest::newRow("other") << 0x00123456 << "#563412";
    QTest::newRow("system") << int(0x8000000F) << "Button face";
}

// rows is counted before any colour is set. Setting the same off-list colour again, also after a
// listed one, must add at most one row, and "Custom…" must stay last.
void TestColor::comboShowsAnyCurrentColour() {
    QFETCH(int, value);
    QFETCH(QString, text);
    ColorCombo combo;
    const int rows = combo.count();
    combo.setColorValue(value);
    QCOMPARE(combo.colorValue(), value);
    QCOMPARE(combo.currentText(), text);
    combo.setColorValue(value); // again: no second row for it
    combo.setColorValue(0x00000000);
    combo.setColorValue(value);
    QVERIFY(combo.count() <= rows + 1);
    QCOMPARE(combo.itemText(combo.count() - 1), QStringLiteral("Custom…"));
}

void TestColor::comboCustomUsesTheColourDialog() {
    ColorCombo combo;
    // 0x0000FF is red in this byte order.
    combo.setColorValue(0x0000FF);
    QSignalSpy changed(&combo, &ColorCombo::colorChanged);
    ModalScript script;
    script.then([](QDialog &shown) {
        dynamic_cast<QColorDialog &>(shown).setCurrentColor(QColor(10, 20, 30));
        return int(QDialog::Accepted);
    });
    script.then([](QDialog &) { return int(QDialog::Rejected); });

    const int custom = combo.count() - 1;
    combo.setCurrentIndex(custom);
    // setCurrentIndex alone does not emit activated, so the test emits it to stand for a user's
    // choice.
    emit combo.activated(custom);
    // The dialog's (10, 20, 30) packs to 0x1E140A: red 0x0A in the low byte, green 0x14, blue
    // 0x1E.
    QCOMPARE(combo.colorValue(), 0x1E140A);
    QCOMPARE(changed.count(), 1);

    // The second scripted dialog is rejected: the value, the added row's text and the signal count
    // all stay as before.
    combo.setCurrentIndex(combo.count() - 1);
    emit combo.activated(combo.count() - 1);
    QCOMPARE(combo.colorValue(), 0x1E140A);
    QCOMPARE(combo.currentText(), QStringLiteral("#0a141e"));
    QCOMPARE(changed.count(), 1);
}

void TestColor::comboStepsPastCustom() {
    ColorCombo combo;
    const int last = combo.itemData(combo.count() - 2).toInt(); // the colour above "Custom…"
    combo.setColorValue(last);
    ModalScript script; // no dialog may open
    QTest::keyClick(&combo, Qt::Key_Down);
    // An angle delta of -120 is one wheel notch downwards.
    QWheelEvent wheel(QPointF(5, 5), combo.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&combo, &wheel);
    // Neither the key nor the wheel moved onto "Custom…", so no dialog was shown and the selection
    // stayed on the last colour.
    QCOMPARE(script.shown, QStringList());
    QCOMPARE(combo.colorValue(), last);
    QCOMPARE(combo.currentIndex(), combo.count() - 2);
}

// Samples the pixel 2 px in from the top-left corner of each of the 42 cells, six weeks of seven
// days, and counts those equal to color.
int TestColor::cellsIn(DayColorDialog &dialog, const QColor &color) {
    const QImage image = dialog.sampleCalendar->grab().toImage();
    int found = 0;
    for (int cell = 1; cell <= 42; ++cell)
        if (QColor(image.pixel(dialog.sampleCalendar->cellRect(cell).topLeft() + QPoint(2, 2))) == color)
            ++found;
    return found;
}

void TestColor::chooserLooksAsItShould() {
    DayColorDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Color"));
    // November 1998 begins on a Sunday, so with Sunday first, cell 1 is 1 November, and cells 31
    // to 42 are 1 to 12 December.
    QCOMPARE(dialog.sampleCalendar->date(), QDate(1998, 11, 1));
    QCOMPARE(dialog.sampleCalendar->firstDayOfWeek(), Qt::Sunday);
    QVERIFY(dialog.sampleCalendar->oneLetterWeekdays());
    QVERIFY(dialog.sampleCalendar->showLabels());
    QVERIFY(dialog.btOK->isDefault());
    // The month cannot be left: a click on a day of December changes nothing.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Cell 42 is 12 December, which lies outside the shown month.
    QTest::mouseClick(&dialog, Qt::LeftButton, {},
                      dialog.sampleCalendar->mapTo(&dialog, dialog.sampleCalendar->cellRect(42).center()));
    QCOMPARE(dialog.sampleCalendar->date(), QDate(1998, 11, 1));
}

void TestColor::pickingRepaintsOnlyTheDaysOfTheMonth() {
    DayColorDialog dialog;
    dialog.textColorCombo->setColorValue(0x000000);
    dialog.backColorCombo->setColorValue(0x00FFFF00);
    dialog.resize(320, 320);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // November has 30 days, so 30 cells carry the aqua back colour.
    QCOMPARE(cellsIn(dialog, QColor(0, 255, 255)), 30);

    const int lime = dialog.backColorCombo->findText(QStringLiteral("Lime"));
    dialog.backColorCombo->setCurrentIndex(lime);
    // activated is emitted by hand, since setCurrentIndex alone does not emit it, so the dialog
    // repaints with the new choice.
    emit dialog.backColorCombo->activated(lime);
    QCOMPARE(dialog.backColorCombo->colorValue(), 0x00FF00);
    QCOMPARE(cellsIn(dialog, QColor(0, 255, 0)), 30);
    // No cell may keep the old aqua once lime is chosen.
    QCOMPARE(cellsIn(dialog, QColor(0, 255, 255)), 0);
    // December keeps the calendar's own look, whatever was picked.
    const QImage image = dialog.sampleCalendar->grab().toImage();
    const QColor december1(image.pixel(dialog.sampleCalendar->cellRect(31).topLeft() + QPoint(2, 2)));
    const QColor december12(image.pixel(dialog.sampleCalendar->cellRect(42).topLeft() + QPoint(2, 2)));
    QCOMPARE(dialog.sampleCalendar->dateOfCell(31), QDate(1998, 12, 1));
    // Cells 31 (1 December) and 42 (12 December) must look alike and unlike the picked lime, so
    // the choice paints only November's days.
    QCOMPARE(december12, december1);
    QVERIFY(december1 != QColor(0, 255, 0));
}

QTEST_MAIN(TestColor)
#include "tst_color.moc"
