/*
 * Checks that displayedLines splits a plain-text memo at the breaks a user types, a newline from
 * Enter or the U+2028 separator from Shift+Enter, and leaves out an empty last line.
 */
#include "widgets/memolines.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace corvane;

class MemoLinesTest : public QObject {
    Q_OBJECT
private slots:
    // The lines a memo shows are what the task file keeps, so a break the user typed is a line's end.
    void linesAreThoseShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("one line") << QStringLiteral("Café, \"Plan\"") << QStringList{"Café, \"Plan\""};
        QTest::newRow("Enter") << QStringLiteral("first line\nsecond line é")
                               << QStringList{"first line", "second line é"};
        QTest::newRow("Shift+Enter") << QStringLiteral("first line\u2028second line é")
                                     << QStringList{"first line", "second line é"};
        QTest::newRow("empty last line left out") << QStringLiteral("a\n") << QStringList{"a"};
    }
    void linesAreThoseShown() {
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        QPlainTextEdit memo;
        // The memo gets a size to lay its text out in; these texts are short, so only typed breaks
        // split them.
        memo.resize(400, 200);
        memo.setPlainText(typed);
        QCOMPARE(displayedLines(memo), lines);
    }
};

QTEST_MAIN(MemoLinesTest)
#include "tst_memolines.moc"
