#pragma once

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
