#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

namespace corvane {

class CompletedTasksWindow;
class FilterDialog;
class MainWindow;
class OptionsDialog;
class PrintSelectionDialog;

// The windows that live from start to end, created in this order by Program. Other windows find them here.
struct Forms {
    MainWindow *mainWindow = nullptr;
    FilterDialog *filter = nullptr;
    OptionsDialog *options = nullptr;
    CompletedTasksWindow *completedTasks = nullptr;
    PrintSelectionDialog *printSelection = nullptr;
};
Forms &forms();

// The running program: creates the long-lived windows in order and destroys them in reverse.
class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    MainWindow &main() const { return *m_main; }
    bool autoStart() const { return m_autoStart; }
    // Shows the main window, unless the program is to start out of sight.
    void start();

private:
    QString m_settingsFile;
    // Stands in for a settings file that cannot be read, for this run only.
    std::unique_ptr<QTemporaryDir> m_standInSettings;
    bool m_autoStart;
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<FilterDialog> m_filter;
    std::unique_ptr<OptionsDialog> m_options;
    std::unique_ptr<CompletedTasksWindow> m_complete;
    std::unique_ptr<PrintSelectionDialog> m_print;
};

} // namespace corvane
