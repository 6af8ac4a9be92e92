#pragma once

#include <QDate>

#include "shell/Seams.h"

// The import tests' clock: a fixed day, so the date rules answer the same every year.
class RelojImportacion : public shell::Reloj {
public:
    QDate hoy() const override { return QDate(2024, 6, 30); }
};
