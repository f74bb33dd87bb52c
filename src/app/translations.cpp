/*
 * Loads Qt's own translation and the program's for a locale, then sets the layout direction to
 * match. The translators that load and install are kept in a static list, which each call first
 * removes and clears, so a later call replaces the languages rather than adding to them. One that
 * fails to load or install is dropped.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace corvane {

namespace {

// Those of an earlier call, which a new language replaces.
std::vector<std::unique_ptr<QTranslator>> &installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(const QLocale &locale, const QString &name, const QString &folder) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(locale, name, QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator.get()))
        installed().push_back(std::move(translator));
}

// A translation names its own direction, as Qt's do; a language without one takes the locale's.
Qt::LayoutDirection layoutDirection(const QLocale &locale) {
    // This runs after both translators are installed, so the answer comes from the language just
    // chosen.
    const QString said = QCoreApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION");
    if (said == QLatin1String("RTL"))
        return Qt::RightToLeft;
    if (said == QLatin1String("LTR"))
        return Qt::LeftToRight;
    return locale.textDirection();
}

} // namespace

void installTranslations(const QLocale &locale) {
    for (const auto &translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    install(locale, QStringLiteral("corvane"), QStringLiteral(":/i18n"));
    // Only a GUI application has a layout direction to set; a console run skips it.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(layoutDirection(locale));
}

} // namespace corvane
