/*
 * Decides which menu entries are enabled, from the open declaration's kind ("1", "2" or "3") and
 * from whether its detail tables hold rows. ContarDetalle asks the database once per table. Each
 * rule then builds a map holding only the entries it sets, and the caller applies that map over
 * the menu. Rules A and B share porConteos; rule A first applies the per-kind entries of porTipo.
 */
#include "shell/ReglasMenu.h"

#include "db/Database.h"

namespace {

// The rules only ask whether rows exist; the menu is set after every command, and a count
// would walk a million unit holders each time.
qint64 contar(db::Database& base, const char* tabla, double cuit, const QString& periodo) {
    // EXISTS yields 0 or 1, so every ConteoDetalle field is a flag and the "> 0" tests below mean
    // "has rows". The period is bound as a number, so a text that does not parse as one is bound
    // as 0.
    return base
        .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE CUIT = ?1 AND Periodoinformado = ?2)")
                    .arg(QLatin1String(tabla)),
                {cuit, periodo.toDouble()})
        .toLongLong();
}

void pongo(EstadoMenu& e, std::initializer_list<const char*> nombres, bool habilitado) {
    // insert overwrites, so when a later call sets the same name, the later value wins.
    for (const char* n : nombres) e.insert(QLatin1String(n), habilitado);
}

// Any kind other than "1", "2" or "3" sets nothing here.
void porTipo(EstadoMenu& e, const QString& k) {
    if (k == QLatin1String("1")) {
        pongo(e, {"DecJurPartSocyFondo", "mDecJurConsultaDatosParti", "mDEcJurGenerarPartSoc", "mVerificarDeclaracion",
                  "mCompararPresentacion"},
              true);
        pongo(e, {"mDecJurProcesosFundacion", "mDecJurConsultaDatosFondo", "mDecJurConsultaDatosFundacion", "mGenFun"},
              false);
    } else if (k == QLatin1String("2")) {
        pongo(e, {"mDecJurConsultaDatosFondo"}, true);
        pongo(e, {"DecJurPartSocyFondo", "mDecJurProcesosFundacion", "mDecJurConsultaDatosParti",
                  "mDecJurConsultaDatosFundacion", "mDEcJurGenerarPartSoc", "mGenFun", "mVerificarDeclaracion",
                  "mCompararPresentacion"},
              false);
    } else if (k == QLatin1String("3")) {
        pongo(e, {"mDecJurProcesosFundacion", "mDecJurConsultaDatosFundacion", "mGenFun", "mVerificarDeclaracion",
                  "mCompararPresentacion"},
              true);
        pongo(e, {"DecJurPartSocyFondo", "mDecJurConsultaDatosParti", "mDecJurConsultaDatosFondo", "mDEcJurGenerarPartSoc"},
              false);
    }
}

// Steps shared by rules A and B: the listings by row counts. `hayDatos` is the step-2 test,
// which differs between the two rules; `conFondos` tells whether kind 2 also sets the fund entry.
void porConteos(EstadoMenu& e, const QString& k, const ConteoDetalle& c, bool hayDatos, bool conFondos) {
    e.insert(QStringLiteral("mDecJurConsultaDatos"), hayDatos);
    if (hayDatos) {
        // Only when T, R, F and D all have rows are the three entries enabled, whatever the kind.
        // Otherwise only kind 1 sets them.
        if (c.titulares > 0 && c.directores > 0 && c.fondos > 0 && c.fundaciones > 0) {
            pongo(e, {"mDecJurConsultaDatosPerJur", "mDecJurConsultaDatosPerJurTitu", "mDecJurConsultaDatosPerJurRepre"},
                  true);
        } else if (k == QLatin1String("1")) {
            // For example, titulares 1 and directores 0 enable PerJur and Titu and disable Repre.
            // When neither table has rows, Titu and Repre are left out of the map.
            const bool alguno = c.titulares > 0 || c.directores > 0;
            e.insert(QStringLiteral("mDecJurConsultaDatosPerJur"), alguno);
            if (alguno) {
                e.insert(QStringLiteral("mDecJurConsultaDatosPerJurTitu"), c.titulares >= 1);
                e.insert(QStringLiteral("mDecJurConsultaDatosPerJurRepre"), c.directores >= 1);
            }
        }
    }
    // These steps run even when hayDatos is false, so kinds 2 and 3 always set their own listing
    // entry.
    if (k == QLatin1String("2")) {
        if (conFondos) pongo(e, {"mDecJurFondoCgaManual", "mDecJurFondoImporta"}, c.fondos > 0);
        e.insert(QStringLiteral("mDecJurConsultaDatosFondo"), c.cuotapartistas > 0);
    } else if (k == QLatin1String("3")) {
        e.insert(QStringLiteral("mDecJurConsultaDatosFundacion"), c.fundaciones > 0);
    }
}

}  // namespace

ConteoDetalle ContarDetalle(db::Database& base, double cuit, const QString& periodo) {
    ConteoDetalle c;
    c.titulares = contar(base, "Titulares", cuit, periodo);
    c.directores = contar(base, "Directores", cuit, periodo);
    c.datosGlobal = contar(base, "DatosGlobal", cuit, periodo);
    c.fondos = contar(base, "Fondo", cuit, periodo);
    c.cuotapartistas = contar(base, "FonInvTitulares", cuit, periodo);
    c.fundaciones = contar(base, "Fundaciones", cuit, periodo);
    return c;
}

EstadoMenu ReglaA(const QString& k, bool hayPeriodo, const ConteoDetalle& c) {
    EstadoMenu e;
    porTipo(e, k);
    // Without a period, only the per-kind entries are set and the counts are not looked at.
    if (!hayPeriodo) return e;
    // Rule A's data test looks at unit holders (U) but not funds (F); rule B's test does the
    // reverse.
    const bool hayDatos = c.titulares > 0 || c.directores > 0 || c.cuotapartistas > 0 || c.fundaciones > 0;
    porConteos(e, k, c, hayDatos, true);
    return e;
}

EstadoMenu ReglaB(const QString& k, const ConteoDetalle& c) {
    EstadoMenu e;
    // Rule B leaves the per-kind entries alone. Because conFondos is false, it never sets the two
    // fund-import entries.
    const bool hayDatos = c.titulares > 0 || c.directores > 0 || c.fondos > 0 || c.fundaciones > 0;
    porConteos(e, k, c, hayDatos, false);
    return e;
}

EstadoMenu ReglaC(const QString& k, const ConteoDetalle& c) {
    EstadoMenu e;
    // Kinds 1 and 2 get the same entries; mDecJurProcesosFondo needs rows in T, R or G. Kind 3
    // only swaps the two process menus, and any other kind gives an empty map.
    if (k == QLatin1String("1") || k == QLatin1String("2")) {
        e.insert(QStringLiteral("mDecJurProcesosFondo"), c.titulares > 0 || c.directores > 0 || c.datosGlobal > 0);
        pongo(e, {"DecJurPartSocyFondo"}, true);
        pongo(e, {"mDecJurProcesosFundacion"}, false);
        pongo(e, {"mDecJurFondoCgaManual", "mDecJurFondoImporta"}, c.fondos > 0);
        e.insert(QStringLiteral("mDecJurConsultaDatosFondo"), c.cuotapartistas > 0);
    } else if (k == QLatin1String("3")) {
        pongo(e, {"DecJurPartSocyFondo"}, false);
        pongo(e, {"mDecJurProcesosFundacion"}, true);
    }
    return e;
}

EstadoMenu ReglaD(bool tieneCabecera) { return {{QStringLiteral("mProcesos"), tieneCabecera}}; }
