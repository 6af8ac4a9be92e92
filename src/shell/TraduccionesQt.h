#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// Qt's own texts (standard buttons, file dialogs, "Crear carpeta") in Spanish, whatever the
// machine's locale, and Spanish (Argentina) as the default locale, so that the dates and numbers
// Qt writes by itself agree with them: the program speaks Spanish only. The translation is looked
// for in "translations/" among the delivered files and then where Qt keeps its own. Answers the
// installed translator (owned by the application), or nullptr when none was found.
QTranslator* InstaloTraduccionesQt(QCoreApplication& app, const QString& carpetaRecursos);
