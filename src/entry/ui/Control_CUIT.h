#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

// The CUIT input field of the entry screens: eleven digits, digits only. When the user leaves
// it holding a CUIT whose check digit fails, it shows its error text (mensajeerr) and empties
// itself, so a wrong CUIT never reaches the screen's checks as a number.
class Control_CUIT : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString mensajeerr READ mensajeerr WRITE setMensajeerr)
    Q_PROPERTY(bool conseparador READ conseparador WRITE setConseparador)

public:
    explicit Control_CUIT(QWidget* parent = nullptr);

    // The digits typed ("" when empty); with conseparador a complete CUIT reads "##-########-#".
    QString text() const;
    // Takes the digits of the text (dashes allowed); other characters are dropped.
    void setText(const QString& texto);

    QString mensajeerr() const { return mensajeerr_; }
    void setMensajeerr(const QString& mensaje) { mensajeerr_ = mensaje; }

    bool conseparador() const { return conseparador_; }
    void setConseparador(bool con);

    // With the host's exception lists, a CUIT they list passes although its check digit fails
    // (VerificoCuit); the entry screens judge the check digit alone.
    void setConExcepciones(bool con) { conExcepciones_ = con; }

    // Empty, or eleven digits, not all zero, whose weighted sum is a multiple of 11 (or, with the
    // exception lists, that they list).
    bool esValida() const;
    static bool CuitValida(const QString& digitos);

    QLineEdit* campo() const { return campo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString digitos() const;
    void verificoAlSalir();

    QLineEdit* campo_;
    QString mensajeerr_ = QStringLiteral("CUIT Inválida");
    bool conseparador_ = false;
    bool conExcepciones_ = false;
};
