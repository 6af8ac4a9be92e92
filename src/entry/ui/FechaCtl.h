#pragma once

#include <QDate>
#include <QString>
#include <QWidget>

#include "entry/FechasMandato.h"

class QLineEdit;

// The date input field of the entry screens: day, month and four-digit year between separators
// ("DD/MM/YYYY"), or empty. When the user leaves it holding an incomplete or impossible date
// it says so and keeps the text to be corrected; a date before the minimum is told and emptied.
// Then it emits salida() so that screens can react to the field being left.
class FechaCtl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString separador READ separador WRITE setSeparador)
    Q_PROPERTY(QString fechamin READ fechamin WRITE setFechamin)
    Q_PROPERTY(QString mensajeerrmin READ mensajeerrmin WRITE setMensajeerrmin)
    Q_PROPERTY(QString mensajeerr READ mensajeerr WRITE setMensajeerr)

public:
    explicit FechaCtl(QWidget* parent = nullptr);

    // "DD/MM/YYYY" (a one-digit day or month typed is given two digits), what is typed so far
    // when it is not yet a date of that shape, or "" when nothing is typed.
    QString text() const;
    // Takes "D/M/YYYY" or "DD/MM/YYYY"; "", "0" or anything else unreadable leaves it empty.
    void setText(const QString& texto);

    QString separador() const { return separador_; }
    void setSeparador(const QString& separador);

    // The minimum as text ("01/01/1950" or "1/1/1950"); "" for none.
    QString fechamin() const { return fechamin_; }
    void setFechamin(const QString& fecha);

    QString mensajeerrmin() const { return mensajeerrmin_; }
    void setMensajeerrmin(const QString& mensaje) { mensajeerrmin_ = mensaje; }

    QString mensajeerr() const { return mensajeerr_; }
    void setMensajeerr(const QString& mensaje) { mensajeerr_ = mensaje; }

    bool vacia() const { return text().isEmpty(); }
    // The date held; a null QDate when empty, incomplete or impossible (31/02/2004).
    QDate fecha() const;
    // Empty, or a real date not before the minimum.
    bool esValida() const;

    QLineEdit* campo() const { return campo_; }

signals:
    void salida();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate leo(const QString& texto) const;
    void verificoAlSalir();

    QLineEdit* campo_;
    QString separador_ = QStringLiteral("/");
    QString fechamin_;
    QDate minima_;
    QString mensajeerrmin_ = kMensajeFechaMinima;
    QString mensajeerr_ = QStringLiteral("La fecha ingresada no es válida");
};
