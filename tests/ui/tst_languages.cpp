#include "app/translations.h"
#include "editing/taskeditor.h"
#include "runningprogram.h"
#include "settings/optionsdialog.h"
#include "testsupport.h"
#include "widgets/prompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace corvane;

namespace {

const QDateTime moment(QDate(2026, 12, 15), QTime(10, 30));

// Texts a window shows to its user: its title, labels, buttons, group and tab titles, menus, tool tips,
// list headers and hints. Mnemonic marks and the spaces around are left out.
QStringList visibleTexts(QWidget *window) {
    QStringList texts;
    // The program's name stands for itself in the title of every box.
    if (window->windowTitle() != QApplication::applicationDisplayName())
        texts << window->windowTitle();
    for (auto *label : window->findChildren<QLabel *>())
        texts << label->text();
    for (auto *button : window->findChildren<QAbstractButton *>())
        texts << button->text() << button->toolTip();
    for (auto *group : window->findChildren<QGroupBox *>())
        texts << group->title();
    for (auto *tabs : window->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
    for (auto *edit : window->findChildren<QLineEdit *>())
        texts << edit->placeholderText();
    for (auto *view : window->findChildren<QTableView *>())
        for (int column = 0; column < view->model()->columnCount(); ++column)
            texts << view->model()->headerData(column, Qt::Horizontal).toString();
    for (auto *action : window->findChildren<QAction *>())
        texts << action->text() << action->toolTip();
    for (auto *menu : window->findChildren<QMenu *>())
        texts << menu->title();
    QStringList cleaned;
    for (QString text : texts) {
        text.remove(QLatin1Char('&')).remove(QStringLiteral("…")).remove(QStringLiteral("..."));
        text = text.trimmed();
        // Numbers, dates in figures and symbols are the same in every language.
        if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))))
            cleaned << text;
    }
    return cleaned;
}

// Words German writes as English does.
const QStringList sameInGerman{"OK",    "Corvane", "Name",   "Filter", "Start",   "Test",
                               "Alarm", "Details", "Export", "Status", "Server:", "Text"};

// The English texts still shown after the German translation is installed.
QStringList leftInEnglish(const QStringList &english, const QStringList &german) {
    QStringList left;
    for (const QString &text : german)
        if (english.contains(text) && !sameInGerman.contains(text) && !left.contains(text))
            left << text;
    return left;
}

enum class Window { Main, Editor, Options, MessageBox };

// Opens the window in a fresh program and reads its texts.
QStringList textsOf(Window window) {
    test::RunningProgram running(moment);
    MainWindow &main = *running.main;
    switch (window) {
    case Window::Main:
        return visibleTexts(&main);
    case Window::Editor: {
        QStringList texts;
        running.modal.then([&texts](QDialog &dialog) {
            dialog.show();
            texts = visibleTexts(&dialog);
            return int(QDialog::Rejected);
        });
        main.findChild<QAction *>(QStringLiteral("dayAddButton"))->trigger();
        return texts;
    }
    case Window::Options: {
        OptionsDialog options;
        options.show();
        return visibleTexts(&options);
    }
    case Window::MessageBox: {
        // A task to delete, then the real question box, answered No.
        running.modal.then([](QDialog &dialog) {
            auto &editor = static_cast<TaskEditor &>(dialog);
            editor.show();
            QTest::keyClicks(editor.memMain, QStringLiteral("Zahnarzt anrufen"));
            editor.memMain->insertPlainText(QStringLiteral(", Termin für März"));
            editor.btOK->click();
            return editor.result();
        });
        main.findChild<QAction *>(QStringLiteral("dayAddButton"))->trigger();
        setPrompter(nullptr);
        QStringList texts;
        QTimer::singleShot(0, [&texts] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts = visibleTexts(box);
            box->done(QMessageBox::No);
        });
        main.findChild<QAction *>(QStringLiteral("dayDeleteButton"))->trigger();
        setPrompter(&running.prompts);
        return texts;
    }
    }
    return {};
}

} // namespace

class LanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void germanLeavesNoEnglish_data();
    void germanLeavesNoEnglish();
    void rightToLeftLanguageMirrorsTheWindow();
};

void LanguagesTest::germanLeavesNoEnglish_data() {
    QTest::addColumn<Window>("window");
    QTest::newRow("main window") << Window::Main;
    QTest::newRow("task editor") << Window::Editor;
    QTest::newRow("options") << Window::Options;
    QTest::newRow("message box") << Window::MessageBox;
}

// Each window is opened in English, then in German; what it shows in German is never an English text.
void LanguagesTest::germanLeavesNoEnglish() {
    QFETCH(Window, window);
    test::pinFormats("en_US");
    installTranslations(QLocale("en_US"));
    const QStringList english = textsOf(window);
    QVERIFY(!english.isEmpty());

    test::pinFormats("de_DE");
    installTranslations(QLocale("de_DE"));
    const QStringList german = textsOf(window);
    QVERIFY(!german.isEmpty());
    const QStringList left = leftInEnglish(english, german);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(" | "))));
}

// Arabic is written from right to left: the menu bar starts at the right, the window's parts are mirrored.
void LanguagesTest::rightToLeftLanguageMirrorsTheWindow() {
    test::pinFormats("ar_EG");
    installTranslations(QLocale("ar_EG"));
    QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
    test::RunningProgram running(moment);
    MainWindow &main = *running.main;
    QVERIFY(main.isRightToLeft());
    QMenuBar *menus = main.menuBar();
    const QRect first = menus->actionGeometry(menus->actions().constFirst());
    QVERIFY2(first.left() > menus->width() / 2, qPrintable(QString::number(first.left())));
    installTranslations(QLocale("en_US"));
    QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
