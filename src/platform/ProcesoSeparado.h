#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

#include "platform/Hijo.h"
#include "shell/InicioProceso.h"

// Starts a program apart from this one (so that closing the launcher or its terminal does not end
// it), with its standard error kept where it never fills up (see platform/Hijo.h). For its first
// `vigilanciaMs` the program is watched: a failure in that time is reported with what it wrote
// there. Later ends are only collected.
class ProcesoSeparado : public QObject, public shell::InicioProceso {
    Q_OBJECT

public:
    explicit ProcesoSeparado(int vigilanciaMs = 5000, QObject* parent = nullptr);
    ~ProcesoSeparado() override;

    bool inicio(const QString& programa, const QStringList& argumentos,
                std::function<void(const shell::FinTemprano&)> alFallar, QString* error) override;

private:
    struct Vigilado {
        platform::Hijo hijo;
        QElapsedTimer desde;
        std::function<void(const shell::FinTemprano&)> alFallar;
    };

    void reviso();

    int vigilanciaMs_;
    QList<Vigilado> vigilados_;
    QList<platform::Hijo> sinVigilar_;
    QTimer reloj_;
};
