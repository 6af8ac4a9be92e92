#include "export/XmlXlsx.h"

#include <algorithm>
#include <charconv>

#include "export/ZipEscritura.h"

namespace exportacion::xlsx {

namespace {

constexpr int kAnchoMaximo = 80;
// The widest a cell's markup is without its value (a text cell at the sheet's last row and
// column), a row's own, the bytes of a character of a text (UTF-8; markup characters and the
// controls escaped take more, and a sheet of them is stopped at 4 GB instead), and the longest
// number written.
constexpr qint64 kMarcoCelda = 80;
constexpr qint64 kMarcoFila = 32;
constexpr qint64 kBytesPorCaracter = 3;
constexpr qint64 kDigitosNumero = 24;

const char* const kXml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char* const kNsMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kNsRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kNsPaquete = "http://schemas.openxmlformats.org/package/2006/relationships";

void utf8(std::string& s, char32_t u) {
    if (u < 0x80) {
        s.push_back(static_cast<char>(u));
    } else if (u < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (u >> 6)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else if (u < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (u >> 12)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (u >> 18)));
        s.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (u & 0x3F)));
    }
}

void escape(std::string& s, char16_t c) {
    static const char digitos[] = "0123456789ABCDEF";
    s += "_x";
    for (int corrimiento = 12; corrimiento >= 0; corrimiento -= 4) s.push_back(digitos[(c >> corrimiento) & 0xF]);
    s.push_back('_');
}

bool hexadecimal(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

// "_xHHHH_" from position i: a suite would read it as the character it escapes.
bool pareceEscape(QStringView t, qsizetype i) {
    if (i + 6 >= t.size() || t[i + 1] != QLatin1Char('x') || t[i + 6] != QLatin1Char('_')) return false;
    return std::all_of(t.begin() + i + 2, t.begin() + i + 6, hexadecimal);
}

bool permitidoEnXml(char16_t c, bool atributo) {
    if (c < 0x20) return !atributo && (c == u'\t' || c == u'\n');
    return c != 0xFFFE && c != 0xFFFF;
}

std::string xml(std::initializer_list<const char*> partes) {
    std::string s = kXml;
    for (const char* p : partes) s += p;
    return s;
}

std::string relaciones(const std::string& relaciones) {
    return kXml + std::string("<Relationships xmlns=\"") + kNsPaquete + "\">" + relaciones + "</Relationships>";
}

std::string relacion(const char* id, const char* tipo, const char* destino) {
    return std::string("<Relationship Id=\"") + id + "\" Type=\"" + kNsRel + "/" + tipo + "\" Target=\"" + destino + "\"/>";
}

std::string libro(const QString& nombreHoja) {
    std::string s = xml({"<workbook xmlns=\"", kNsMain, "\" xmlns:r=\"", kNsRel,
                         "\"><bookViews><workbookView/></bookViews><sheets><sheet name=\""});
    AgregoTexto(s, nombreHoja, true);
    return s + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
}

std::string tiposDeContenido() {
    const char* const ct = "application/vnd.openxmlformats-";
    std::string s = kXml;
    s += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Default Extension=\"rels\" ContentType=\"";
    s += ct + std::string("package.relationships+xml\"/><Default Extension=\"xml\" ContentType=\"application/xml\"/>");
    const std::pair<const char*, const char*> partes[] = {{"/xl/workbook.xml", "sheet.main"},
                                                          {"/xl/worksheets/sheet1.xml", "worksheet"},
                                                          {"/xl/styles.xml", "styles"}};
    for (const auto& [parte, tipo] : partes)
        s += std::string("<Override PartName=\"") + parte + "\" ContentType=\"" + ct + "officedocument.spreadsheetml." +
             tipo + "+xml\"/>";
    return s + "</Types>";
}

// The cell styles in the order of Estilo: the header bold, texts "@", whole numbers, amounts
// with their decimals, the percentage, dates.
std::string estilos() {
    std::string s = xml({"<styleSheet xmlns=\"", kNsMain, "\">",
                         "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
                         "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
                         "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
                         "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                         "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
                         "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
                         "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
                         "<cellXfs count=\"7\">"});
    const std::pair<int, int> xfs[] = {{0, 0}, {0, 1}, {49, 0}, {3, 0}, {4, 0}, {10, 0}, {164, 0}};
    for (const auto& [formato, fuente] : xfs) {
        s += "<xf numFmtId=\"" + std::to_string(formato) + "\" fontId=\"" + std::to_string(fuente) +
             "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"";
        s += formato ? " applyNumberFormat=\"1\"/>" : fuente ? " applyFont=\"1\"/>" : "/>";
    }
    return s + "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
               "</styleSheet>";
}

int anchoValor(const FormatoCampo& f) {
    switch (f.clase) {
    case FormatoCampo::Clase::Texto:
        return f.longitud;
    case FormatoCampo::Clase::Fecha:
        return 10;  // dd/mm/aaaa
    case FormatoCampo::Clase::Numero: {
        // Its whole digits grouped by thousands, the mark and two decimals at least (a stored
        // amount may have them where the layout has none: a number too wide shows "###"), and a
        // sign or "%".
        const int enteros = std::max(f.longitud - f.decimales, 1);
        return enteros + (enteros - 1) / 3 + 1 + std::max(f.decimales, 2) + 1;
    }
    }
    return f.longitud;
}

}  // namespace

const char* const kEntradaHoja = "xl/worksheets/sheet1.xml";

void AgregoTexto(std::string& s, QStringView t, bool atributo) {
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        switch (c) {
        case u'&':
            s += "&amp;";
            continue;
        case u'<':
            s += "&lt;";
            continue;
        case u'>':
            s += "&gt;";
            continue;
        case u'"':
            s += atributo ? "&quot;" : "\"";
            continue;
        case u'_':
            s += pareceEscape(t, i) ? "_x005F_" : "_";
            continue;
        default:
            break;
        }
        if (!permitidoEnXml(c, atributo)) {
            escape(s, c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            utf8(s, QChar::surrogateToUcs4(c, t[i + 1].unicode()));
            ++i;
        } else {
            // A lone half of a pair has no UTF-8: the replacement character, as any conversion gives.
            utf8(s, QChar::isSurrogate(c) ? char32_t(QChar::ReplacementCharacter) : char32_t(c));
        }
    }
}

bool ConEspaciosEnBorde(QStringView t) {
    const auto blanco = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); };
    return !t.isEmpty() && (blanco(t.front()) || blanco(t.back()));
}

void AgregoNumero(std::string& s, double valor) {
    char cifras[32];
    const auto r = std::to_chars(cifras, cifras + sizeof cifras, valor);
    s.append(cifras, r.ptr);
}

std::optional<qint64> SerieDeFecha(const QDate& dia) {
    if (!dia.isValid() || dia < QDate(1900, 1, 1)) return std::nullopt;
    // Days before the suites' 29/02/1900 count from 31/12/1899, those after it from 30/12/1899.
    return dia < QDate(1900, 3, 1) ? QDate(1899, 12, 31).daysTo(dia) : QDate(1899, 12, 30).daysTo(dia);
}

std::string LetrasDeColumna(int columna) {
    std::string letras;
    for (int n = columna + 1; n > 0; n = (n - 1) / 26) letras.insert(letras.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letras;
}

int AnchoColumna(const FormatoCampo& f) {
    return std::min(std::max(static_cast<int>(f.descripcion.size()), anchoValor(f)) + 2, kAnchoMaximo);
}

bool HojaNecesitaZip64(const FormatosCampo& formatos, qint64 filasMaximas) {
    qint64 fila = kMarcoFila;
    for (const FormatoCampo& f : formatos) {
        switch (f.clase) {
        case FormatoCampo::Clase::Texto:
            fila += kMarcoCelda + kBytesPorCaracter * f.longitud;
            break;
        case FormatoCampo::Clase::Numero:
        case FormatoCampo::Clase::Fecha:
            // A number, or a code's digits; a date's day number, or its digits.
            fila += kMarcoCelda + std::max<qint64>(f.longitud, kDigitosNumero);
            break;
        }
    }
    // The header row and the sheet's own markup are far below a row's worth each.
    return fila * (filasMaximas + 2) > ZipEscritura::kMaximoSinZip64;
}

QVector<std::pair<const char*, std::string>> PartesFijas(const QString& nombreHoja) {
    return {{"[Content_Types].xml", tiposDeContenido()},
            {"_rels/.rels", relaciones(relacion("rId1", "officeDocument", "xl/workbook.xml"))},
            {"xl/workbook.xml", libro(nombreHoja)},
            {"xl/_rels/workbook.xml.rels",
             relaciones(relacion("rId1", "worksheet", "worksheets/sheet1.xml") + relacion("rId2", "styles", "styles.xml"))},
            {"xl/styles.xml", estilos()}};
}

std::string InicioHoja(const QVector<int>& anchos) {
    std::string s = xml({"<worksheet xmlns=\"", kNsMain, "\" xmlns:r=\"", kNsRel,
                         "\"><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                         "<pane ySplit=\"1\" topLeftCell=\"A2\" activePane=\"bottomLeft\" state=\"frozen\"/>"
                         "<selection pane=\"bottomLeft\" activeCell=\"A2\" sqref=\"A2\"/></sheetView></sheetViews>"
                         "<sheetFormatPr defaultRowHeight=\"15\"/>"});
    if (!anchos.isEmpty()) {
        s += "<cols>";
        for (int c = 0; c < anchos.size(); ++c) {
            // The suites' own measure: characters of the default font plus its padding, in 256ths.
            const std::string n = std::to_string(c + 1);
            s += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + std::to_string(anchos.at(c)) +
                 ".7109375\" customWidth=\"1\"/>";
        }
        s += "</cols>";
    }
    return s + "<sheetData>";
}

std::string FinHoja() {
    // Codes and document numbers are texts on purpose: the sheet is told not to flag them.
    return "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
           "footer=\"0.3\"/><ignoredErrors><ignoredError sqref=\"A1:XFD1048576\" numberStoredAsText=\"1\"/>"
           "</ignoredErrors></worksheet>";
}

}  // namespace exportacion::xlsx
