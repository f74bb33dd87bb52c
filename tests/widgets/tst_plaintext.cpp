// Texts from tasks, files and servers show as written wherever the program shows them: labels, message
// boxes, input boxes, tooltips.

#include "alarms/alarmpanel.h"
#include "widgets/plaintext.h"
#include "widgets/prompter.h"
#include "widgets/shadowlabel.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>

using namespace corvane;

namespace {

// What a text given to a place that takes Qt's automatic format shows.
QString shownFromAutoText(const QString &text) {
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

QString shownText(const QLabel *label) {
    if (!label)
        return QStringLiteral("(no label)");
    return label->textFormat() == Qt::PlainText ? label->text() : shownFromAutoText(label->text());
}

// Runs `ask`, which opens a modal box through the program's own prompter, and gives what its text label
// showed; the box is then answered with its first button.
QString shownInBox(const std::function<void()> &ask) {
    QString shown = QStringLiteral("(no box)");
    QTimer::singleShot(0, [&shown] {
        QWidget *box = QApplication::activeModalWidget();
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            shown = shownText(message->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")));
            message->buttons().constFirst()->click();
        } else if (auto *input = qobject_cast<QInputDialog *>(box)) {
            shown = shownText(input->findChild<QLabel *>());
            input->reject();
        }
    });
    ask();
    return shown;
}

} // namespace

class TestPlainText : public QObject {
    Q_OBJECT
private slots:
    void outsideTextShowsAsWritten_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("big red text") << "<font size=7 color=red>PAY NOW</font>";
        QTest::newRow("an entity") << "Tom &amp; Jerry";
        QTest::newRow("bold and a bare ampersand") << "<b>Call</b> Smith & Sons";
        QTest::newRow("a link") << "Pay <a href=\"http://example.invalid/\">here</a>";
        QTest::newRow("plain, with accents") << "Dîner chez Zoë à 20 h";
    }
    void outsideTextShowsAsWritten() {
        QFETCH(QString, text);
        QMainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The alarm panel, the titles and the hover summary's labels.
        AlarmPanel panel(&window);
        panel.showAlarm(text);
        QCOMPARE(shownText(&panel), text);
        ShadowLabel title(text);
        QCOMPARE(shownText(&title), text);

        // Every kind of box of the program's prompter.
        Prompter &boxes = prompter();
        QCOMPARE(shownInBox([&] { boxes.error(text); }), text);
        QCOMPARE(shownInBox([&] { boxes.information(text); }), text);
        QCOMPARE(shownInBox([&] { boxes.message(text); }), text);
        QCOMPARE(shownInBox([&] { boxes.warning(text); }), text);
        QCOMPARE(shownInBox([&] { (void)boxes.confirm(QStringLiteral("Really delete ") + text + u'?'); }),
                 QStringLiteral("Really delete ") + text + u'?');
        QCOMPARE(shownInBox([&] { (void)boxes.input(QStringLiteral("Note"), text, QString()); }), text);

        // Tooltips (the sync's state, an imported file's name).
        QCOMPARE(shownFromAutoText(shownAsWritten(text)), text);
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
