#pragma once

#include <QSet>
#include <QStringList>
#include <QStringView>
#include <optional>

// The document rules of unit-holder and foundation lines: type, number and passport country, in
// their order; every failed rule adds its message. With `informanteCuit`, a valid CUIT, CUIL or
// CDI equal to it is refused too.
void ValidoDocumentoImportado(QStringView tipo, QStringView numero, QStringView pais, const QSet<double>& tiposDocumento,
                              std::optional<double> informanteCuit, QStringList& errores);
