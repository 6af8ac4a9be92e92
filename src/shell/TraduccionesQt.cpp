/*
 * Sets Spanish (Argentina) as the default locale, then installs Qt's "qtbase_es" translation from
 * the first folder that has it: the delivered "translations", then Qt's own.
 */
#include "shell/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QTranslator* InstaloTraduccionesQt(QCoreApplication& app, const QString& carpetaRecursos) {
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    const QString carpetas[] = {carpetaRecursos + QStringLiteral("translations"),
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    auto* traductor = new QTranslator(&app);
    for (const QString& carpeta : carpetas) {
        // Loading and installing must both succeed; otherwise the next folder is tried with the
        // same translator.
        if (traductor->load(QStringLiteral("qtbase_es"), carpeta) && QCoreApplication::installTranslator(traductor))
            return traductor;
    }
    // No folder served, so the translator is freed here and the caller gets nullptr.
    delete traductor;
    return nullptr;
}
