#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "shell/Seams.h"

// Installs itself as the message-box service for its lifetime: records every box and answers
// questions from a script (Si when the script is empty).
class MessageRecorder : public shell::ServicioMensajes {
public:
    struct Box {
        shell::Icono icono;
        QString titulo;
        QString texto;
    };

    MessageRecorder() { shell::Seams::setMensajes(this); }
    ~MessageRecorder() override { shell::Seams::setMensajes(nullptr); }

    shell::Respuesta mostrar(shell::Icono icono, const QString& titulo, const QString& texto,
                             shell::Botones botones) override {
        boxes.append({icono, titulo, texto});
        if (botones == shell::Botones::Aceptar) return shell::Respuesta::Aceptar;
        if (answers.empty()) return shell::Respuesta::Si;
        const shell::Respuesta next = answers.front();
        answers.pop_front();
        return next;
    }

    void answerNext(shell::Respuesta r) { answers.push_back(r); }
    QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().texto; }
    QString lastTitle() const { return boxes.isEmpty() ? QString() : boxes.last().titulo; }

    QList<Box> boxes;
    std::deque<shell::Respuesta> answers;
};
