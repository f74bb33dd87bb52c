/*
 * Checks the colour contrast helpers: contrastRatio against pairs with known ratios, and
 * readableOn, which must return a readable colour unchanged and otherwise move it towards black or
 * white just until it reaches the required ratio. The tables fix the expected numbers and
 * directions, and a random sweep checks the same two rules over thousands of pairs at both
 * thresholds.
 */
#include "widgets/contrast.h"

#include <QRandomGenerator>
#include <QTest>

using namespace corvane;

// How far apart two colours stand, and the colour moved just far enough to be read on a background.
class TestContrast : public QObject {
    Q_OBJECT
private slots:
    void ratioOfKnownPairs_data() {
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        // The ratio does not depend on which colour comes first, so swapping black and white still
        // gives 21.
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
        QTest::newRow("white on red") << QColor(Qt::white) << QColor(255, 0, 0) << 4.0;
        QTest::newRow("the grey that just passes") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    }
    void ratioOfKnownPairs() {
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        QFETCH(double, ratio);
        // Rounding to two decimals lets QCOMPARE match the table's rounded values exactly, such as
        // 4.54 for the grey or 4.0 for white on red.
        QCOMPARE(std::round(contrastRatio(first, second) * 100) / 100, ratio);
    }

    void enoughContrastIsKept_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::newRow("blue title on a light window") << QColor(0, 0, 255) << QColor(239, 239, 239);
        QTest::newRow("black on pale yellow") << QColor(Qt::black) << QColor(248, 252, 201);
        QTest::newRow("white on a dark window") << QColor(Qt::white) << QColor(53, 53, 53);
    }
    void enoughContrastIsKept() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        // A pair already at the text ratio or above must come back as the very same colour, not a
        // near one.
        QCOMPARE(readableOn(wanted, background), wanted);
    }

    void tooLittleContrastMovesTowardsBlackOrWhite_data() {
        QTest::addColumn<QColor>("wanted");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("lighter");
        QTest::newRow("blue title on a dark window") << QColor(0, 0, 255) << QColor(53, 53, 53) << true;
        QTest::newRow("red title on a light window") << QColor(255, 0, 0) << QColor(239, 239, 239) << false;
        QTest::newRow("white on red") << QColor(Qt::white) << QColor(255, 0, 0) << false;
    }
    void tooLittleContrastMovesTowardsBlackOrWhite() {
        QFETCH(QColor, wanted);
        QFETCH(QColor, background);
        QFETCH(bool, lighter);
        const QColor readable = readableOn(wanted, background);
        QVERIFY(contrastRatio(readable, background) >= TextContrast);
        // The direction is read from QColor::lightness: the result must be lighter than the wanted
        // colour exactly when the table says so, as for blue on the dark 53,53,53 window.
        QCOMPARE(readable.lightness() > wanted.lightness(), lighter);
        // Only as far as needed: a step back would not do.
        QVERIFY(contrastRatio(readable, background) < TextContrast + 0.3);
    }

    // Whatever the colours, what comes back is readable, and a colour that was readable comes back as it
    // was.
    void neverUnreadable() {
        // Three fixed seeds make the 9000 random pairs the same on every run, so a failure can be
        // repeated.
        for (const quint32 seed : {1u, 2u, 3u}) {
            QRandomGenerator random(seed);
            for (int i = 0; i < 3000; ++i) {
                const QColor wanted = QColor::fromRgb(random.generate() & 0xFFFFFF);
                const QColor background = QColor::fromRgb(random.generate() & 0xFFFFFF);
                // Odd steps test against TextContrast and even ones against MarkContrast, so each
                // threshold sees half the pairs.
                const double ratio = i % 2 ? TextContrast : MarkContrast;
                const QColor readable = readableOn(wanted, background, ratio);
                QVERIFY2(contrastRatio(readable, background) >= ratio,
                         qPrintable(wanted.name() + " on " + background.name()));
                if (contrastRatio(wanted, background) >= ratio)
                    QCOMPARE(readable, wanted);
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
