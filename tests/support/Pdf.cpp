#include "support/Pdf.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

QString ejecuto(const QString& programa, const QStringList& argumentos) {
    QProcess proceso;
    proceso.start(programa, argumentos);
    if (!proceso.waitForFinished(60000) || proceso.exitCode() != 0) return {};
    return QString::fromUtf8(proceso.readAllStandardOutput());
}

}  // namespace

QString TextoPdf(const QString& ruta) {
    return ejecuto(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
}

int PaginasPdf(const QString& ruta) {
    const QString info = ejecuto(QStringLiteral("pdfinfo"), {ruta});
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}
