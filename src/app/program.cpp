#include "app/program.h"

#include "app/alarmcontroller.h"
#include "app/mainwindow.h"
#include "app/tray.h"
#include "editing/completedtaskswindow.h"
#include "filters/filterdialog.h"
#include "output/printselectiondialog.h"
#include "settings/optionsdialog.h"
#include "settings/settingsstore.h"
#include "store/categoryfile.h"
#include "store/routines.h"
#include "widgets/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace corvane {

Forms &forms() {
    static Forms all;
    return all;
}

namespace {

// A settings file that cannot be read is left as it is: this run works with the default settings in a
// file of its own, and says so.
std::unique_ptr<QTemporaryDir> standInForUnreadableSettings() {
    const QString problem = SettingsStore::fileProblem();
    if (problem.isEmpty())
        return nullptr;
    prompter().error(QStringLiteral("The settings file %1 could not be read: %2. It was left as it is; "
                                    "this run uses the default settings and does not keep changes to them.")
                         .arg(QDir::toNativeSeparators(SettingsStore::fileName()), problem));
    auto standIn = std::make_unique<QTemporaryDir>();
    SettingsStore::useFile(standIn->filePath(QStringLiteral("Task.conf")));
    return standIn;
}

// A category file that cannot be read is named once, at start. It is left as it is: the lists do without
// it, and saving over it is refused while it cannot be read.
void reportUnreadableCategoryFiles() {
    const std::pair<QString, QString> files[] = {
        {categoryChoicesFile(),
         QCoreApplication::translate("Program", "this run offers no category choices from it")},
        {categorySelectionFile(), QCoreApplication::translate("Program", "the filter hides no category")}};
    for (const auto &[fileName, consequence] : files) {
        const QString problem = fileReadProblem(fileName);
        if (!problem.isEmpty())
            prompter().error(
                QStringLiteral("The category file %1 could not be read: %2. It was left as it is; "
                               "%3 and does not keep changes to it.")
                    .arg(QDir::toNativeSeparators(fileName), problem, consequence));
    }
}

} // namespace

Program::Program()
    : m_settingsFile(SettingsStore::fileName()), m_standInSettings(standInForUnreadableSettings()),
      m_autoStart(readOptions(SettingsStore()).startInTray) {
    reportUnreadableCategoryFiles();
    m_main = std::make_unique<MainWindow>();
    forms().mainWindow = m_main.get();
    m_filter = std::make_unique<FilterDialog>(m_main.get());
    forms().filter = m_filter.get();
    m_main->setRowFilter(m_filter->rowFilter());
    m_options = std::make_unique<OptionsDialog>(m_main.get());
    forms().options = m_options.get();
    m_main->connectOptions(m_options.get());
    // Reading the options hands their done and not-done colours to the filter's panels.
    QObject::connect(m_options.get(), &OptionsDialog::filterColorsChanged, m_filter.get(),
                     &FilterDialog::setPanelColors);
    m_options->FormCreate();
    m_complete =
        std::make_unique<CompletedTasksWindow>(m_main->dayListTitle(), m_main.get(), &m_main->store());
    forms().completedTasks = m_complete.get();
    m_complete->setConfirmDelete(m_options->options().confirmDelete);
    QObject::connect(m_options.get(), &OptionsDialog::changed, m_complete.get(),
                     [complete = m_complete.get()](const Options &options) {
                         complete->setConfirmDelete(options.confirmDelete);
                     });
    m_print = std::make_unique<PrintSelectionDialog>(m_main->nondayListTitle(), m_main.get());
    forms().printSelection = m_print.get();
}

Program::~Program() {
    m_print.reset();
    m_complete.reset();
    m_options.reset();
    m_main->setRowFilter(passAll);
    forms().filter = nullptr;
    m_filter.reset();
    m_main.reset();
    forms() = Forms();
    if (m_standInSettings)
        SettingsStore::useFile(m_settingsFile);
}

void Program::start() {
    if (m_autoStart)
        m_main->alarms().tray()->startHidden();
    else
        m_main->show();
    // The alarms that fell due while the program was not running, and this minute's.
    m_main->alarms().checkAlarms();
}

} // namespace corvane
