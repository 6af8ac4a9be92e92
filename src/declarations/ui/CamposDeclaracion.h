#pragma once

#include <QList>

class QLineEdit;
class QWidget;

namespace declarations {

// Field behaviour the declaration screens share.

// A year: at most four digits typed, the whole text selected on entry. Leaving it with text
// that is not a four-digit number is refused and the focus comes back; moving to one of
// `sinRevision` (a cancel button) does not count as leaving. With `siguiente`, the focus moves
// there once the fourth digit is typed.
void PreparoCampoAnio(QLineEdit* campo, QWidget* siguiente, const QList<QWidget*>& sinRevision);

enum class SalidaPatrimonio { Queda, Normalizo };

// A net worth: at most 12 characters, right-aligned, digits and one leading "-", the whole text
// selected on entry; the focus moves to `siguiente` once it is full.
void PreparoCampoPatrimonio(QLineEdit* campo, QWidget* siguiente, SalidaPatrimonio alSalir);

}  // namespace declarations
