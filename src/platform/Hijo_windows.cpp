/*
 * Starts a detached child on Windows with standard input from NUL, standard output shared with
 * this process, and standard error sent to an inheritable temporary file. StartChild builds the
 * command line, runs the program and stores the process and error-file handles in a Hijo as
 * integers. ChildEnded polls without waiting, and ChildErrors reads back the start of the error
 * file. ReleaseErrors and CollectChild close the two handles and mark each -1. Callers poll
 * ChildEnded, read the errors before releasing them, and collect the child once it has ended.
 */
#include "platform/Hijo.h"

#include <QDir>
#include <QRandomGenerator>
#include <string>
#include <windows.h>

#include "db/MensajeFalla.h"
#include "platform/ErrorWindows.h"

namespace platform {

namespace {

// Only this many bytes of the error file are read back, so longer output is cut at 65536 bytes.
constexpr DWORD kErroresLeidos = 64 * 1024;

HANDLE manija(qintptr valor) { return reinterpret_cast<HANDLE>(valor); }

SECURITY_ATTRIBUTES heredable() {
    SECURITY_ATTRIBUTES atributos{};
    atributos.nLength = sizeof atributos;
    atributos.bInheritHandle = TRUE;
    return atributos;
}

// The handle is inheritable so the child writes into it, and the system deletes the file once
// every handle on it, ours and the child's, is closed.
HANDLE archivoErrores() {
    SECURITY_ATTRIBUTES atributos = heredable();
    // The suffix is a random 8-hex-digit number, and with CREATE_NEW a name that already exists
    // makes the call fail rather than reuse that file.
    const QString ruta = QDir::tempPath() + QStringLiteral("/rg7316-inicio-%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return CreateFileW(QDir::toNativeSeparators(ruta).toStdWString().c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &atributos, CREATE_NEW,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// Standard input reads the null device, so the child never waits on input from this process.
HANDLE entradaVacia() {
    SECURITY_ATTRIBUTES atributos = heredable();
    return CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &atributos, OPEN_EXISTING, 0, nullptr);
}

// One argument as the C runtime splits a command line: quoted when it holds a space, a tab or a
// quote, backslashes doubled only before a quote.
std::wstring citado(const QString& argumento) {
    const std::wstring a = argumento.toStdWString();
    // An empty argument still goes through the quoting below and becomes a pair of quotes, so it
    // stays one argument.
    if (!a.empty() && a.find_first_of(L" \t\"") == std::wstring::npos) return a;
    std::wstring s = L"\"";
    size_t barras = 0;
    for (wchar_t c : a) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // For the text a\"b, the one backslash before the quote becomes three and the quote
        // follows, so the child reads back a\"b. Backslashes before any other character are copied
        // as they are.
        s.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        s += c;
    }
    s.append(barras * 2, L'\\');
    return s + L"\"";
}

void cierro(HANDLE h) {
    if (h != nullptr && h != INVALID_HANDLE_VALUE) CloseHandle(h);
}

}  // namespace

// The program path is both the executable to run and, quoted, the first word of the command line,
// where the child reads its own name.
QString StartChild(const QString& programa, const QStringList& argumentos, Hijo* hijo) {
    const std::wstring ejecutable = QDir::toNativeSeparators(programa).toStdWString();
    std::wstring linea = citado(QDir::toNativeSeparators(programa));
    for (const QString& a : argumentos) linea += L" " + citado(a);

    const HANDLE errores = archivoErrores();
    const HANDLE nulo = entradaVacia();
    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = nulo;
    inicio.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    inicio.hStdError = errores;
    PROCESS_INFORMATION proceso{};
    // A failed file or NUL open skips CreateProcessW. Inheritance is on so the child gets both
    // handles, and DETACHED_PROCESS with a new process group keeps it apart from this console.
    const bool iniciado = errores != INVALID_HANDLE_VALUE && nulo != INVALID_HANDLE_VALUE &&
                          CreateProcessW(ejecutable.c_str(), linea.data(), nullptr, nullptr, TRUE,
                                         CREATE_NEW_PROCESS_GROUP | DETACHED_PROCESS | CREATE_UNICODE_ENVIRONMENT,
                                         nullptr, nullptr, &inicio, &proceso);
    // The error code is read before any CloseHandle can change it. When an open failed, it is that
    // open's code.
    const DWORD falla = iniciado ? 0 : GetLastError();
    // The child holds its own inherited copy of NUL, so this process closes its handle on both
    // paths.
    cierro(nulo);
    if (!iniciado) {
        cierro(errores);
        return db::CausaSistema(NumeroDeErrorWindows(falla));
    }
    // Only the process handle is kept; the thread handle would otherwise stay open for nothing.
    cierro(proceso.hThread);
    hijo->proceso = reinterpret_cast<qintptr>(proceso.hProcess);
    hijo->errores = reinterpret_cast<qintptr>(errores);
    return {};
}

// -1 marks a child already collected, which counts as ended. The zero timeout only polls and never
// blocks.
bool ChildEnded(Hijo& hijo, shell::FinTemprano* fin) {
    if (hijo.proceso == -1) return true;
    if (WaitForSingleObject(manija(hijo.proceso), 0) == WAIT_TIMEOUT) return false;
    DWORD codigo = 0;
    *fin = {};
    // If the exit code cannot be read, fin stays as it was reset above.
    if (GetExitCodeProcess(manija(hijo.proceso), &codigo)) fin->estado = static_cast<int>(codigo);
    return true;
}

QString ChildErrors(const Hijo& hijo) {
    QByteArray texto(kErroresLeidos, Qt::Uninitialized);
    OVERLAPPED desde{};  // from the start, whatever the shared file position
    DWORD leidos = 0;
    // A failed read gives empty text rather than an error.
    if (!ReadFile(manija(hijo.errores), texto.data(), kErroresLeidos, &leidos, &desde)) leidos = 0;
    return QString::fromLocal8Bit(texto.left(static_cast<qsizetype>(leidos)));
}

void ReleaseErrors(Hijo& hijo) {
    if (hijo.errores != -1) cierro(manija(hijo.errores));
    hijo.errores = -1;
}

// Windows keeps nothing of an ended process but the handle.
bool CollectChild(Hijo& hijo) {
    // After this the Hijo reads as ended, and a second call does nothing.
    if (hijo.proceso != -1) cierro(manija(hijo.proceso));
    hijo.proceso = -1;
    return true;
}

}  // namespace platform
