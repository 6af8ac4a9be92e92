#pragma once

#include <QStringList>

#include "import/FuenteCampos.h"

struct ReferenciaImportacion;

// The rules of a share-holder line (fields 1 to 22 of layout kind "1"), in their order: every
// failed rule adds its message. The record length is checked before, by the field source.
constexpr int kCamposTitular = 22;
constexpr int kLongitudTitular = 262;

QStringList ValidoLineaTitular(const Campos& f, const ReferenciaImportacion& referencia, double informanteCuit);
