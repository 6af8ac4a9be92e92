#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <optional>

#include "entry/ui/Control_CUIT.h"
#include "shell/ui/FiltrosTeclado.h"

class QGridLayout;

// The person blocks the entry screens share: the document (type, number, CUIT, passport
// country) and the address. Each screen gives its own object names and captions; the value
// structs read and written share the field names (tipoDocumento, nroDoc, calle, ...).
namespace entry {

// The chosen item's code (its first `ancho` characters), none while nothing is chosen.
std::optional<int> CodigoElegido(const QComboBox* lista, int ancho);
// Chooses the item with that code, or none.
void Posiciono(QComboBox* lista, double codigo, int ancho);

struct DisenioDocumento {
    const char* tipo;
    const char* numero;
    const char* cuit;
    const char* pais;
    QString rotuloPais;
    QString mensajeCuit;  // what the CUIT control says of a wrong CUIT
    QString ayudaCuit;    // its tool tip, none when empty
    filtros::AlSalir alSalirNumero = filtros::AlSalir::Nada;
    int columnasLista = 3;  // columns the list and the country span
};

struct CamposDocumento {
    QComboBox* tipo = nullptr;
    QLineEdit* numero = nullptr;
    Control_CUIT* cuit = nullptr;
    QLabel* lblPais = nullptr;
    QLineEdit* pais = nullptr;

    // Two rows of `g` from `fila`: type and number, then the country.
    void construyo(QGridLayout* g, int fila, QWidget* parent, const DisenioDocumento& d);
    // Nothing chosen nor typed; the number shown, CUIT and country hidden.
    void limpio();
    // Which of number, CUIT and country the chosen type shows; what is hidden is emptied.
    void aplicoTipo();

    // The hidden fields read as empty.
    template <typename V>
    void leo(V& v) const {
        v.tipoDocumento = CodigoElegido(tipo, 2);
        v.nroDoc = numero->isHidden() ? QString() : numero->text();
        v.cuit = cuit->isHidden() ? QString() : cuit->text();
        v.pais = pais->isHidden() ? QString() : pais->text();
    }
    template <typename V>
    void escribo(const V& v) {
        Posiciono(tipo, v.tipoDocumento.value_or(-1), 2);
        aplicoTipo();
        numero->setText(v.nroDoc);
        cuit->setText(v.cuit);
        pais->setText(v.pais);
    }
};

struct DisenioDomicilio {
    const char* calle = "TxtCalle";
    const char* localidad = "TxtLocal";
    QString rotuloDepto = QStringLiteral("Depto.:");
    QString rotuloCodPost = QStringLiteral("Cod. Post.");
    QString rotuloProvincia = QStringLiteral("Provincia");
};

struct CamposDomicilio {
    QLineEdit* calle = nullptr;
    QLineEdit* numero = nullptr;
    QLineEdit* piso = nullptr;
    QLineEdit* depto = nullptr;
    QLineEdit* sector = nullptr;
    QLineEdit* torre = nullptr;
    QLineEdit* manzana = nullptr;
    QLineEdit* codPost = nullptr;
    QComboBox* provincia = nullptr;
    QLineEdit* localidad = nullptr;

    // Three rows of `g` from `fila`: street and number; floor, flat, sector, tower, block and
    // postal code; province and locality.
    void construyo(QGridLayout* g, int fila, QWidget* parent, const DisenioDomicilio& d = {});

    template <typename V>
    void leo(V& v) const {
        v.calle = calle->text();
        v.numero = numero->text();
        v.piso = piso->text();
        v.depto = depto->text();
        v.sector = sector->text();
        v.torre = torre->text();
        v.manzana = manzana->text();
        v.codPost = codPost->text();
        v.provincia = CodigoElegido(provincia, 2);
        v.localidad = localidad->text();
    }
    template <typename V>
    void escribo(const V& v) {
        calle->setText(v.calle);
        numero->setText(v.numero);
        piso->setText(v.piso);
        depto->setText(v.depto);
        sector->setText(v.sector);
        torre->setText(v.torre);
        manzana->setText(v.manzana);
        codPost->setText(v.codPost);
        Posiciono(provincia, v.provincia.value_or(-1), 2);
        localidad->setText(v.localidad);
    }
};

}  // namespace entry
