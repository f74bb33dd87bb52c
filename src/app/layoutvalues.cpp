/*
 * Reads, bounds and writes the window's client size and its three splitter positions as whole
 * numbers. Each setting name in layoutNames points to its member through a pointer to member, so
 * read and write share one table. fitInto keeps the values usable on the current screen.
 */
#include "app/layoutvalues.h"

#include "settings/settingsstore.h"

#include <algorithm>

namespace corvane {

namespace {

struct Named {
    const char *name;
    int LayoutValues::*value;
};

constexpr Named layoutNames[] = {{"Split2", &LayoutValues::nondayDivider},
                                 {"ClientHeight", &LayoutValues::clientHeight},
                                 {"ClientWidth", &LayoutValues::clientWidth},
                                 {"Split1", &LayoutValues::calendarsDivider},
                                 {"SplitDay", &LayoutValues::notesDivider}};

} // namespace

void LayoutValues::read(const SettingsStore &store) {
    for (const Named &n : layoutNames)
        this->*n.value = store.readInt(QString(), QLatin1String(n.name), this->*n.value);
}

void LayoutValues::fitInto(int screenWidth, int screenHeight, int minimumWidth) {
    // The smallest pane a splitter may leave, so its bar can still be taken and dragged.
    constexpr int pane = 20;
    constexpr int minimumHeight = 4 * pane;
    // std::max keeps the upper bound from falling below the lower one. Example: a screen 600 wide
    // with a minimum of 800 gives 800.
    clientWidth = std::clamp(clientWidth, minimumWidth, std::max(minimumWidth, screenWidth));
    clientHeight = std::clamp(clientHeight, minimumHeight, std::max(minimumHeight, screenHeight));
    // clientHeight is at least 80 by now, so this range is never empty.
    nondayDivider = std::clamp(nondayDivider, pane, clientHeight - pane);
    calendarsDivider = std::clamp(calendarsDivider, pane, clientWidth - pane);
    // Bounded after nondayDivider and inside it. Example: nondayDivider 30 gives an upper bound of
    // max(20, 10) = 20, so notesDivider becomes 20.
    notesDivider = std::clamp(notesDivider, pane, std::max(pane, nondayDivider - pane));
}

void LayoutValues::write(SettingsStore &store) const {
    for (const Named &n : layoutNames)
        store.writeText(QString(), QLatin1String(n.name), QString::number(this->*n.value));
}

} // namespace corvane
