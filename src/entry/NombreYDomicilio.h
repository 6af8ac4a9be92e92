#pragma once

#include "entry/ModeloGrilla.h"

// The name and address texts that the person rows and edit-area values share, under the same
// field names (apellidoyNombre, calle, ... localidad); the province apart, its type differs.

// Copies them from one such struct to another.
template <typename De, typename A>
void CopioNombreYDomicilio(const De& de, A& a) {
    a.apellidoyNombre = de.apellidoyNombre;
    a.calle = de.calle;
    a.numero = de.numero;
    a.piso = de.piso;
    a.depto = de.depto;
    a.sector = de.sector;
    a.torre = de.torre;
    a.manzana = de.manzana;
    a.codPost = de.codPost;
    a.localidad = de.localidad;
}

// Reads them from a grid row's columns of the same names.
template <typename A>
void LeoNombreYDomicilio(const FilaGrilla& fila, A& a) {
    a.apellidoyNombre = fila.texto(QStringLiteral("ApellidoyNombre"));
    a.calle = fila.texto(QStringLiteral("Calle"));
    a.numero = fila.texto(QStringLiteral("Numero"));
    a.piso = fila.texto(QStringLiteral("Piso"));
    a.depto = fila.texto(QStringLiteral("Depto"));
    a.sector = fila.texto(QStringLiteral("Sector"));
    a.torre = fila.texto(QStringLiteral("Torre"));
    a.manzana = fila.texto(QStringLiteral("Manzana"));
    a.codPost = fila.texto(QStringLiteral("CodPost"));
    a.localidad = fila.texto(QStringLiteral("Localidad"));
}
