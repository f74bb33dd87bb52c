/*
 * Holds the category entries with their ticks, a count of unticked entries refreshed after each
 * change to the ticks, and the done and not-done switches. passes is the row test the views use.
 * loadEntries and tickSaved rebuild the ticks from the category files, and saveSelection writes
 * the ticked names and records which entries were offered. readSwitches and writeSwitches keep the
 * switches and that offered list in the settings, with the names joined by CR LF.
 */
#include "filters/filterstate.h"

#include "settings/settingsstore.h"
#include "store/categoryfile.h"

#include <QFileInfo>

#include <algorithm>

namespace corvane {

namespace {
const QString kSection = QStringLiteral("Filter");
const QString kDone = QStringLiteral("Done");
const QString kNotDone = QStringLiteral("NotDone");
const QString kOffered = QStringLiteral("Offered");
const QString kLineEnd = QStringLiteral("\r\n");
} // namespace

void FilterState::setEntries(const QStringList &names) {
    m_entries.clear();
    for (const QString &name : names)
        m_entries.append({name, false});
    countUnticked();
}

void FilterState::setTicked(int entry, bool ticked) {
    if (entry < 0 || entry >= m_entries.size())
        return;
    m_entries[entry].ticked = ticked;
    countUnticked();
}

void FilterState::tickAll(bool ticked) {
    for (Entry &entry : m_entries)
        entry.ticked = ticked;
    countUnticked();
}

void FilterState::tickSelected(const QStringList &selection) {
    for (Entry &entry : m_entries)
        if (selection.contains(entry.name, Qt::CaseInsensitive))
            entry.ticked = true;
    countUnticked();
}

QStringList FilterState::selection() const {
    QStringList names;
    for (const Entry &entry : m_entries)
        if (entry.ticked)
            names << entry.name;
    return names;
}

bool FilterState::passes(const QString &done, const QString &category) const {
    // Done text is compared exactly, so text other than "Yes" or "No", such as "yes", passes both
    // switch tests.
    if (!m_showDone && done == QLatin1String("Yes"))
        return false;
    if (!m_showNotDone && done == QLatin1String("No"))
        return false;
    // With every entry ticked the category cannot hide a row; the views ask for every row they paint.
    if (m_unticked == 0)
        return true;
    // The first entry whose name matches the category, ignoring case, decides.
    for (const Entry &entry : m_entries)
        if (entry.name.compare(category, Qt::CaseInsensitive) == 0)
            return entry.ticked;
    return true;
}

RowFilter FilterState::rowFilter() const {
    return [this](const QString &done, const QString &category) { return passes(done, category); };
}

void FilterState::loadEntries(const QString &choicesFile) {
    // A copy is taken because setEntries clears the list.
    const QList<Entry> old = m_entries;
    setEntries(readCategoryFile(choicesFile));
    for (Entry &entry : m_entries)
        for (const Entry &before : old)
            if (before.name.compare(entry.name, Qt::CaseInsensitive) == 0)
                entry.ticked = before.ticked;
    // Counted again because the ticks were copied after setEntries had counted them.
    countUnticked();
}

void FilterState::tickSaved(const QString &selectionFile) {
    // An empty file is a saved selection of no entry; a missing one selects them all, and so does one
    // that cannot be read (the start said so), rather than hide every category.
    if (!QFileInfo::exists(selectionFile) || !fileReadProblem(selectionFile).isEmpty()) {
        tickAll(true);
        return;
    }
    QStringList selected = readCategoryFile(selectionFile);
    // Example: offered {Work, Home}, file {Work}, entries Work, Home and Gym give Work and Gym
    // ticked, while Home keeps whatever tick loadEntries gave it.
    if (m_offered)
        for (const Entry &entry : m_entries)
            if (!m_offered->contains(entry.name, Qt::CaseInsensitive))
                selected << entry.name;
    tickSelected(selected);
}

bool FilterState::saveSelection(const QString &selectionFile, QString *error) {
    if (!saveCategoryFile(selectionFile, selection(), error))
        return false;
    QStringList names;
    for (const Entry &entry : m_entries)
        names << entry.name;
    // Updated only after a successful write, so a failed save does not change which categories
    // count as new.
    m_offered = names;
    return true;
}

void FilterState::readSwitches(const SettingsStore &store) {
    // An absent switch reads as true, so that kind of task is shown.
    m_showNotDone = store.readBool(kSection, kNotDone, true);
    m_showDone = store.readBool(kSection, kDone, true);
    // Without the key, m_offered stays unset and every entry counts as offered.
    if (store.contains(kSection, kOffered))
        m_offered = store.readText(kSection, kOffered, QString()).split(kLineEnd, Qt::SkipEmptyParts);
}

void FilterState::writeSwitches(SettingsStore &store) const {
    store.writeBool(kSection, kNotDone, m_showNotDone);
    store.writeBool(kSection, kDone, m_showDone);
    // The offered list is written only once one is known, so an unset list is never stored as
    // empty.
    if (m_offered)
        store.writeText(kSection, kOffered, m_offered->join(kLineEnd));
}

void FilterState::countUnticked() {
    m_unticked =
        int(std::count_if(m_entries.cbegin(), m_entries.cend(), [](const Entry &e) { return !e.ticked; }));
}

} // namespace corvane
