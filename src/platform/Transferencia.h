#pragma once

#include <QString>

// The closed transfer component: turns the transfer file into the file that is sent. On success
// it answers 0 and has written "<name less .TXT>*.B64" beside the input; otherwise it answers a
// non-zero number and a message of up to 2000 characters.
class Transferencia {
public:
    virtual ~Transferencia() = default;
    virtual int convierto(const QString& rutaTransferencia, QString& mensaje) = 0;
};

// Our stand-in: "<name less .TXT>.B64", the input in Base64 in lines of 76 characters ended by
// CR LF. The file appears complete or not at all.
class TransferenciaLocal : public Transferencia {
public:
    int convierto(const QString& rutaTransferencia, QString& mensaje) override;

    static constexpr int kSinEntrada = 1;
    static constexpr int kSinSalida = 2;
};
