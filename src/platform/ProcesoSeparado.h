#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <sys/types.h>

#include "shell/InicioProceso.h"

// Starts a program in a session of its own (so that closing the launcher or its terminal does
// not end it), with its standard error in an unlinked temporary file that never fills up as a
// pipe nobody reads would. For its first `vigilanciaMs` the program is watched: a failure in that
// time is reported with what it wrote there. Later ends are only collected.
class ProcesoSeparado : public QObject, public shell::InicioProceso {
    Q_OBJECT

public:
    explicit ProcesoSeparado(int vigilanciaMs = 5000, QObject* parent = nullptr);
    ~ProcesoSeparado() override;

    bool inicio(const QString& programa, const QStringList& argumentos,
                std::function<void(const shell::FinTemprano&)> alFallar, QString* error) override;

private:
    struct Vigilado {
        pid_t pid;
        int errores;  // the file descriptor of its standard error
        QElapsedTimer desde;
        std::function<void(const shell::FinTemprano&)> alFallar;
    };

    void reviso();

    int vigilanciaMs_;
    QList<Vigilado> vigilados_;
    QList<pid_t> sinVigilar_;
    QTimer reloj_;
};
