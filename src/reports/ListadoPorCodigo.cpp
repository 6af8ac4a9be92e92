/*
 * Maps listing codes to a template file and a window title, and drives the shared engine for one
 * listing. PreparoMotor points the engine at the template, the scratch database and the password.
 * GeneroListado then sets the destination, the title and formula slots 0 and 1, prints, and
 * empties those slots. Code "6" sends the import kind's title to slot 1; the other codes send the
 * informant's CUIT and the active period to slots 0 and 1.
 */
#include "reports/ListadoPorCodigo.h"

#include <QStringList>

#include "shell/Arranque.h"

namespace reports {

std::optional<DefinicionListado> ListadoDeCodigo(const QString& codigo) {
    // Codes are compared as exact strings, so an unlisted code, or one with spaces such as " 1",
    // gives nullopt.
    if (codigo == QLatin1String("1"))
        return DefinicionListado{QStringLiteral("consultatituNeo.rpt"),
                                 QStringLiteral("Consulta de Tabla de Personas Jurídicas Titulares")};
    if (codigo == QLatin1String("2"))
        return DefinicionListado{QStringLiteral("consultarepreNeo.rpt"),
                                 QStringLiteral("Consulta de Tabla de Personas Jurídicas Directores, Representantes.")};
    if (codigo == QLatin1String("3"))
        return DefinicionListado{QStringLiteral("consultafondoNeo.rpt"),
                                 QStringLiteral("Consulta de datos de Personas Titulares de Fondo común de Inversión")};
    if (codigo == QLatin1String("10"))
        return DefinicionListado{QStringLiteral("consultaFundacionNeo.rpt"),
                                 QStringLiteral("Consulta de Tabla de datos de Fundaciones")};
    if (codigo == QLatin1String("6"))
        return DefinicionListado{QStringLiteral("reporteerrores.rpt"), QStringLiteral("Errores de Importación")};
    if (codigo == QLatin1String("11"))
        return DefinicionListado{QStringLiteral("verificacion.rpt"), QStringLiteral("Verificación de la declaración")};
    if (codigo == QLatin1String("12"))
        return DefinicionListado{QStringLiteral("comparacion.rpt"), QStringLiteral("Comparación con la presentación")};
    return std::nullopt;
}

QString TituloListado(const QString& codigo) {
    const bool consulta = QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10")}
                              .contains(codigo);
    const auto definicion = ListadoDeCodigo(codigo);
    // Consultation codes 1, 2, 3 and 10, and unknown codes, share the period-detail caption; only
    // 6, 11 and 12 show their own title.
    if (consulta || !definicion) return QStringLiteral("Detalle de las Operaciones del período");
    return definicion->titulo;
}

QString TituloErroresImportacion(int tipoImportacion) {
    switch (tipoImportacion) {
    case 2:
        return QStringLiteral("Titulares de Fondo común de Inversión.");
    case 3:
        return QStringLiteral("Fundaciones y Asociaciones civiles.");
    default:
        // Any kind other than 2 or 3, including 1 and 0, gets the holdings title.
        return QStringLiteral("Participaciones Societarias. Personas Titulares.");
    }
}

// No separator is added: an appFolder of "C:/app/" gives "C:/app/tmp7316.mdb".
QString RutaBaseReportes(const QString& appFolder) { return appFolder + QStringLiteral("tmp7316.mdb"); }

void PreparoMotor(Listado& listado, const AppContext& ctx, const QString& codigo) {
    const auto definicion = ListadoDeCodigo(codigo);
    // An unknown code sets an empty template path rather than keeping the template of the previous
    // code.
    listado.setPlantilla(definicion ? ctx.rutaRecurso(definicion->plantilla) : QString());
    listado.setArchivoDatos(0, RutaBaseReportes(ctx.AppFolder));
    // Both the connection text and the explicit password are set; ejecuto uses the connection text
    // only when the explicit password is empty.
    listado.setConexion(QStringLiteral(";PWD=") + ctx.Password);
    listado.setClave(ctx.Password);
}

int GeneroListado(Listado& listado, const AppContext& ctx, const QString& codigo, Destino destino,
                  int tipoImportacion) {
    listado.setDestino(destino);
    const auto definicion = ListadoDeCodigo(codigo);
    // An unknown code leaves the window title of the previous listing in place.
    if (definicion) listado.setTituloVentana(definicion->titulo);
    if (codigo == QLatin1String("6")) {
        // The title is wrapped in single quotes: kind 3 gives "cTitulo = 'Fundaciones y
        // Asociaciones civiles.'".
        listado.setFormula(1, QStringLiteral("cTitulo = '") + TituloErroresImportacion(tipoImportacion) + '\'');
    } else {
        // Slot 0 carries the informant's formatted CUIT and slot 1 the active period, each in
        // single quotes.
        listado.setFormula(0, QStringLiteral("CuitInformante = '") + FormatoCuit(ctx.InformanteCuit) + '\'');
        listado.setFormula(1, QStringLiteral("PeriodoInformado = '") + ctx.PeriodoActivo + '\'');
    }
    const int resultado = listado.imprimo();
    // Both slots are emptied whatever imprimo returned, so the next user of the shared engine does
    // not inherit them.
    listado.setFormula(0, QString());
    listado.setFormula(1, QString());
    return resultado;
}

}  // namespace reports
