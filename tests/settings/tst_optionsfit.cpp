// The Options dialog on a screen too small for it, as at a high scale factor: it is cut to the screen and
// its pages scroll, so OK and Cancel stay in sight.

#include "settings/optionsdialog.h"
#include "testsupport.h"
#include "widgets/modal.h"
#include "widgets/screenroom.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace corvane;

class TestOptionsFit : public QObject {
    Q_OBJECT
private slots:
    void okAndCancelStayOnTheScreen() {
        test::Sandbox sandbox;
        OptionsDialog dialog;
        dialog.FormCreate();
        const QSize room = screenRoom(*dialog.screen());
        QVERIFY2(dialog.sizeHint().height() > room.height(), "the screen leaves the dialog room enough");
        fitToScreen(dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The offscreen screen at this scale is narrower than any real one: only the height is at stake.
        QVERIFY(dialog.height() <= room.height());
        for (QPushButton *button : {dialog.btOK, dialog.btCancel}) {
            QVERIFY(button->isVisible());
            QVERIFY2(dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())),
                     qPrintable(button->text()));
        }
    }
};

// Scale 2 on the offscreen screen of 800x600 leaves the dialog 400x300.
int main(int argc, char **argv) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestOptionsFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_optionsfit.moc"
