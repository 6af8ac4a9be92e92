#pragma once

#include <QString>
#include <array>
#include <memory>

#include "reports/Impreso.h"
#include "reports/Reporte.h"

struct AppContext;

namespace reports {

// Where print() sends the report.
enum class Destino { Vista = 0, Impresora = 1, Pdf = 2 };

// The window that shows previews (the listing window).
class VistaReporte {
public:
    virtual ~VistaReporte() = default;
    virtual void muestro(std::shared_ptr<const Reporte> reporte) = 0;
};

// The report engine: one instance for the whole run (AppContext::Listado). Its settings are
// kept between uses; each user sets, in this order, what it needs and resets what it changed:
//   setPlantilla (full path of the template, see Plantilla.h for its format),
//   setArchivoDatos(0, full path of the database the template reads),
//   setConexion(";PWD=" + password), setClave(password),
//   setDestino (Vista / Impresora / Pdf, with setArchivoPdf for the last),
//   setTituloVentana and setVentana for previews,
//   setFormula(slot, "Nombre = 'valor'") for slots 0..20 (an empty slot keeps the template's
//   own value),
// then imprimo(): 0 when done, else the error number, also readable with ultimoError().
// Afterwards listings empty slots 0 and 1; the form print uses LimpioFormulas(listado, 20).
// To print, the engine uses the printer seam (Impresora.h).
class Listado {
public:
    static constexpr int kFormulas = 21;

    void setPlantilla(const QString& ruta) { plantilla_ = ruta; }
    QString plantilla() const { return plantilla_; }
    void setArchivoDatos(int numero, const QString& ruta);
    QString archivoDatos() const { return datos_; }
    void setConexion(const QString& texto) { conexion_ = texto; }
    void setClave(const QString& clave) { clave_ = clave; }
    void setDestino(Destino destino) { destino_ = destino; }
    Destino destino() const { return destino_; }
    void setArchivoPdf(const QString& ruta) { pdf_ = ruta; }
    void setTituloVentana(const QString& titulo) { titulo_ = titulo; }
    QString tituloVentana() const { return titulo_; }
    void setVentana(VistaReporte* ventana) { ventana_ = ventana; }
    VistaReporte* ventana() const { return ventana_; }

    // Slot numbers outside 0..20 are ignored.
    void setFormula(int slot, const QString& texto);
    QString formula(int slot) const;
    void setFormulaSeleccion(const QString& texto) { seleccion_ = texto; }
    QString formulaSeleccion() const { return seleccion_; }

    int imprimo();
    const FallaReporte& ultimoError() const { return falla_; }
    int ultimoNumeroError() const { return falla_.numero; }
    QString ultimoTextoError() const { return falla_.texto; }

private:
    FallaReporte ejecuto();

    QString plantilla_, datos_, conexion_, clave_, pdf_, titulo_, seleccion_;
    Destino destino_ = Destino::Vista;
    VistaReporte* ventana_ = nullptr;
    std::array<QString, kFormulas> formulas_;
    FallaReporte falla_;
};

// Empties formula slots 0 to n and then the selection formula.
void LimpioFormulas(Listado& listado, int n);

// The run's one engine, kept in the context; made there on first use.
Listado& MotorListado(AppContext& ctx);

}  // namespace reports
