#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

// Texts bound for the program's Windows-1252 files (presentation, transfer file, exports).
// Every byte written is a printable character of that code page, so a name reads the same
// whatever way it was typed:
// - a character the code page holds stays as it is, but for the no-break space (a blank) and
//   the soft hyphen (dropped);
// - a control character (line break, tab) and every kind of space, line and paragraph
//   separator become a blank; invisible characters (zero-width spaces and joiners, the byte
//   order mark) are dropped;
// - a compatibility form becomes its letters (full-width "Ｐ"→P, "ﬁ"→fi, "Ĳ"→IJ), taken one
//   character at a time, so that a sign the code page holds ("º", "…") is never rewritten;
// - a letter whose accent the code page lacks keeps its base letter (Ś→S, ő→o, Ș→S, İ→I, and
//   the stroked letters Ł→L, Đ→D, Ħ→H, Ŧ→T, ı→i), and a combining accent joins the letter
//   before it when the pair exists (E + ◌́ → É) or is dropped;
// - anything else, a character outside the Basic Multilingual Plane included, becomes "?".
QString TextoWindows1252(QStringView texto);

// TextoWindows1252(texto) as Windows-1252 bytes, appended to `destino`.
void AgregoWindows1252(QStringView texto, QByteArray& destino);
QByteArray BytesWindows1252(QStringView texto);
// The text as Windows-1252 bytes, each character as it is (controls too), when the code page
// holds every one of them; nothing otherwise. Qt converts only Unicode and Latin-1 without ICU,
// which its Windows build lacks: this is the one strict conversion on every system.
std::optional<QByteArray> BytesExactosWindows1252(QStringView texto);
// The first `ancho` characters of a UTF-8 text, blank-padded to `ancho`, appended as bytes, when
// every character of it is one the code page prints as it is (the usual name or address): true.
// Else nothing is appended and the text goes through TextoWindows1252: false.
bool AgregoUtf8Windows1252(QByteArrayView utf8, int ancho, QByteArray& destino);

// The character a Windows-1252 byte stands for; the five unassigned bytes stand for the
// control character of the same number, as Windows reads them.
char16_t CaracterWindows1252(unsigned char byte);
