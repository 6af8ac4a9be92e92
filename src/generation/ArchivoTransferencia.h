#pragma once

#include <QString>

#include "generation/DatosGeneracion.h"

// The transfer file: a "HEAD10 " line and then every line of the presentation, handed to the
// transfer component in the system folder.
namespace generation {

// The verification number followed by "F0583." and "TXT" (123456F0583.TXT).
QString NombreTransferencia(const QString& nroVerificador);

// Records of the presentation: kind 1, its detail records plus 01 and 08; kind 3, the
// authorities plus 01, 09 and 11.
qint64 RegistrosPresentacion(const Presentacion& p);

// "HEAD10 01 01 " and the number of records zero-padded to six.
QString CabeceraTransferencia(qint64 registros);

// Writes the transfer file from the presentation file, every line unchanged and ended by CR LF.
// Throws FallaSalida.
void EscriboTransferencia(const QString& presentacion, const QString& transferencia, qint64 registros);

// The file of that name in the folder whatever its case; empty when there is none.
QString BuscoArchivo(const QString& carpeta, const QString& nombre);
// Every file of the folder the component may have converted this transfer file into: the
// transfer file's name less its last four characters, anything, ".B64", whatever the case;
// sorted by name.
QStringList Convertidos(const QString& carpeta, const QString& transferencia);

}  // namespace generation
