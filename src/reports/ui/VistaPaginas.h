#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <memory>

namespace db {
class DbError;
}
namespace reports {
class Reporte;
}
namespace shell {
class Avance;
}

// The preview of a report: its pages one under the other, as wide as the view, each painted
// only while it is in sight. A listing of thousands of pages opens at once and holds nothing
// but the report itself: the pages are shown as they are measured, which goes on in small
// steps between the user's events until the last one is known. A count that takes more than
// one step shows the progress box; stopped there, the pages measured so far stay in view and
// the bands read "de …".
class VistaPaginas : public QAbstractScrollArea {
public:
    explicit VistaPaginas(QWidget* parent = nullptr);
    ~VistaPaginas() override;

    void muestro(std::shared_ptr<const reports::Reporte> reporte);
    // The page at the top of the view (0-based).
    int paginaVisible() const;
    // Scrolls to the top of page `indice`.
    void voyAPagina(int indice);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ajustoBarras();
    void sigoMidiendo();
    void fallaLectura(const db::DbError& error);
    int paginasMostradas() const;
    qreal escala() const;  // view pixels per layout unit
    QSizeF papel() const;  // the sheet, in layout units
    int altoHoja() const;  // a sheet and the gap under it, in view pixels

    std::shared_ptr<const reports::Reporte> reporte_;
    QTimer medicion_;
    std::unique_ptr<shell::Avance> avance_;  // while the pages are counted
};
