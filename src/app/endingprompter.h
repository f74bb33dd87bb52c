#pragma once

#include "widgets/prompter.h"

#include <functional>

namespace corvane {

// The prompter of a program that is ending because the session ends (a logout, a shutdown, a closed
// terminal): nobody is there to click a box, and the session waits for no one. Every message goes to
// standard error and to `show` (the status bar); a question is answered No, a dialog cancelled.
class EndingPrompter : public Prompter {
public:
    explicit EndingPrompter(std::function<void(const QString &)> show) : m_show(std::move(show)) {}

    void error(const QString &text) override { tell(text); }
    void information(const QString &text) override { tell(text); }
    void message(const QString &text) override { tell(text); }
    void warning(const QString &text) override { tell(text); }
    bool confirm(const QString &text) override;
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &, const QString &, bool) override {
        return {};
    }
    bool choosePrinter(QPrinter &) override { return false; }
    bool openUrl(const QUrl &) override { return false; }

private:
    void tell(const QString &text);

    std::function<void(const QString &)> m_show;
};

} // namespace corvane
