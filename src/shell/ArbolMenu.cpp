/*
 * Builds the program's command menu once, as a function-local static, and hands out a reference to
 * it. Items come from two helpers: item gives a name, caption and children with no shortcut or
 * tool tip, and separador gives an all-empty item, which ItemMenu treats as a separator. Entries
 * that need a shortcut or a tool tip are written out in full brace form instead. The tree has
 * three top menus, captioned Archivo, Detalle and Ayuda.
 */
#include "shell/ArbolMenu.h"

namespace {

// The fields follow ItemMenu's declaration order: name, caption, shortcut, children, tool tip; the
// name is read as Latin-1.
ItemMenu item(const char* nombre, const QString& texto, QList<ItemMenu> hijos = {}) {
    return {QLatin1String(nombre), texto, QString(), std::move(hijos), QString()};
}

// Value-initialized, so its empty name and caption make esSeparador true.
ItemMenu separador() { return {}; }

}  // namespace

const QList<ItemMenu>& ArbolMenu() {
    // Built on the first call; the static's initialization is thread-safe under C++11, and the
    // returned reference stays valid for the rest of the run. The only shortcut is Ctrl+Q on
    // mSalir, and only mVerificarDeclaracion and mCompararPresentacion carry tool tips, so these
    // three are written in full brace form.
    static const QList<ItemMenu> arbol = {
        item("mArchivo", QStringLiteral("&Archivo"),
             {item("mMante", QStringLiteral("Mantenimiento"),
                   {item("mCompacta", QStringLiteral("Compactación de Base de Datos"))}),
              item("mRespaldo", QStringLiteral("Copia de seguridad...")),
              item("mRestauro", QStringLiteral("Restaurar copia...")),
              separador(),
              {QStringLiteral("mSalir"), QStringLiteral("Salir"), QStringLiteral("Ctrl+Q"), {}, QString()}}),
        item("mProcesos", QStringLiteral("Detalle"),
             {item("DecJurPartSocyFondo", QStringLiteral("Participaciones Societarias/Fondo Común de Inversión"),
                   {item("mDecJurProcesosPartSocie", QStringLiteral("Participaciones Societarias"),
                         {item("m", QStringLiteral("Personas Físicas o Jurídicas"),
                               {item("mdecjurtitular", QStringLiteral("Titulares Identificados"),
                                     {item("mDecJurTituCgaManual", QStringLiteral("Carga Manual")), separador(),
                                      item("mDecJurTituImporta", QStringLiteral("Importar")),
                                      item("mDecJurTituExporta", QStringLiteral("Exportar a planilla..."))}),
                                separador(), item("mRepresenta", QStringLiteral("Representantes, miembros,etc."))}),
                          separador(), item("mdecjurperfis", QStringLiteral("Datos en forma Global"))}),
                    separador(),
                    item("mDecJurProcesosFondo", QStringLiteral("Fondo Común de Inversión"),
                         {item("mDEcJurFondoDemo", QStringLiteral("Denominación")), separador(),
                          item("mDecJurFondoCgaManual", QStringLiteral("Carga &Manual")), separador(),
                          item("mDecJurFondoImporta", QStringLiteral("Importación")),
                          item("mDecJurFondoExporta", QStringLiteral("Exportar a planilla..."))})}),
              separador(),
              item("mDecJurProcesosFundacion", QStringLiteral("Fundaciones y Asociaciones Civiles"),
                   {item("mDecJurProcesosFundCgaManual", QStringLiteral("Carga Manual")), separador(),
                    item("mDecJurProcesosFundImporta", QStringLiteral("Importación")),
                    item("mDecJurProcesosFundExporta", QStringLiteral("Exportar a planilla..."))}),
              separador(),
              item("mDecJurConsulta", QStringLiteral("Consultar y listar "),
                   {item("mDecJurConsultaDatos", QStringLiteral("Datos"),
                         {item("mDecJurConsultaDatosParti", QStringLiteral("Participaciones Societarias"),
                               {item("mDecJurConsultaDatosPerJur", QStringLiteral("Personas Físicas o Personas Jurídicas"),
                                     {item("mDecJurConsultaDatosPerJurTitu", QStringLiteral("Titulares")), separador(),
                                      item("mDecJurConsultaDatosPerJurRepre", QStringLiteral("Representantes"))})}),
                          separador(),
                          item("mDecJurConsultaDatosFondo", QStringLiteral("Fondo común de Inversión")), separador(),
                          item("mDecJurConsultaDatosFundacion", QStringLiteral("Fundaciones y Asociaciones Civiles"))}),
                    separador(), item("mDecJurConsultaTablas", QStringLiteral("Tablas del sistema"))}),
              separador(),
              item("mDecJurGenerar", QStringLiteral("Generar presentación"),
                   {{QStringLiteral("mVerificarDeclaracion"), QStringLiteral("Verificar declaración"), QString(), {},
                     QStringLiteral("Lista todos los problemas que impiden generar la presentación")},
                    {QStringLiteral("mCompararPresentacion"), QStringLiteral("Comparar con una presentación..."), QString(),
                     {}, QStringLiteral("Lista lo que cambió en la declaración desde una presentación ya generada")},
                    separador(),
                    item("mDEcJurGenerarPartSoc",
                         QStringLiteral("Participaciones  Societarias y/ó Fondo Común de Inversión")),
                    separador(), item("mGenFun", QStringLiteral("Fundaciones y Asociaciones Civiles"))})}),
        item("mAyuda", QStringLiteral("A&yuda"),
             {item("mContenido", QStringLiteral("Contenido")), separador(),
              item("mMesaAyuda", QStringLiteral("Mesa de A&yuda")), separador(),
              item("mAcercaDe", QStringLiteral("Acerca de..."))}),
    };
    // Callers may keep this reference, since the list lives until the program exits.
    return arbol;
}
