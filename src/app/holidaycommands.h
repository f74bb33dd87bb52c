#pragma once

#include "holidays/holidaylookup.h"
#include "store/tasktable.h"

#include <QDate>
#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace corvane {

struct Options;

// The holidays the calendars show: the rules of holiday.grd, the names they give the days, and the command
// that shows the holiday list.
class HolidayCommands : public QObject {
    Q_OBJECT
public:
    struct Actions {
        QAction *showList, *showListButton;
    };

    // The holiday list asks before deleting as `options` say when it opens.
    HolidayCommands(QWidget *window, const Options &options);
    ~HolidayCommands() override;

    const Actions &actions() const { return m_actions; }

    // The name of the holiday on a date, or empty.
    QString name(const QDate &date) const { return m_lookup.name(date); }
    // Reads holiday.grd; a corrupt file is reported and leaves no rules.
    void load();
    void showList();

signals:
    // The holiday list closed and the rules were read again: the days may have other names now.
    void changed();

private:
    QWidget *m_window;
    const Options &m_options;
    Actions m_actions;
    TaskTable m_rules;
    // Declared after the rules, which it watches.
    HolidayLookup m_lookup{m_rules};
};

} // namespace corvane
