#pragma once

#include <QFileDevice>
#include <QString>

// The one place where a failure of the system or of the database engine becomes the words the
// user reads. The system's own descriptions (strerror, Qt's errorString, the engine's messages)
// are English on most installations and never reach a message. Causes are phrases to follow a
// colon ("No se puede escribir el archivo x.csv: no queda espacio en el disco").
namespace db {

// The cause behind an operating-system error number (errno).
QString CausaSistema(int numeroError);

// The cause of a failed QFile or QSaveFile call: the error number the system left, when it left
// one (set errno to 0 before the call), else the kind of error the device reports.
QString CausaArchivo(QFileDevice::FileError error, int numeroError);
QString CausaArchivo(const QFileDevice& archivo, int numeroError);

// The cause of a failed database call, from the engine's result code (extended or not) and the
// system error behind it; empty when the code is none of a failing file, disk or memory (a fault
// of the statement itself keeps the engine's words, which are for the program's developers).
QString CausaBase(int codigo, int numeroError);

// The phrase with its first letter in capitals, to stand as a message of its own.
QString ComoMensaje(const QString& causa);

}  // namespace db
