#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "generation/Registros.h"

// Reads back a presentation this system wrote: "PartSoc.TXT" or "Funda.TXT", the transfer file
// (its "HEAD10 " line and the records) or the transfer file as converted to Base64. Every record
// is split by the writer's own layouts.
namespace generation {

// Why a file is not one of our presentations; the message names the file and the fault.
struct PresentacionRechazada {
    QString mensaje;
};

// Hands over every record, the header (01) first, in file order, once it has checked its type,
// width, fields and common key; at the end checks the counts the file announces (transfer line,
// header, totals record). Answers the kind (1 or 3). Throws PresentacionRechazada: a refusal may
// come after some records were handed over, so the caller keeps them apart until it returns.
// No line is held whole past LineaMasLarga() bytes (a Base64 line past 76 characters and its
// end): such a file is refused at its first byte past them.
using CadaRegistro = std::function<void(const DisenioRegistro& disenio, const QByteArray& registro)>;
int LeoPresentacion(const QString& ruta, const CadaRegistro& cada);

// The longest line, with its CR LF, a presentation of ours can hold: the widest record's layout
// and what a number written whole past its field may add.
int LineaMasLarga();

}  // namespace generation
