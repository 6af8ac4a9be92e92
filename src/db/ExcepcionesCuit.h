#pragma once

#include <QSet>
#include <QString>
#include <QVariant>
#include <optional>

// The CUITs the host accepts although their check digit fails: CUITS.nro and CUITEXTR.cuitExt
// of the host's "sistema.mdb". An import checks hundreds of thousands of CUITs, so the lists
// are read once into memory and kept.
class ExcepcionesCuit {
public:
    // Reads both lists, replacing what was held. A missing or unreadable file, or a missing
    // table, leaves that part empty; true only when both lists were read.
    bool load(const QString& path, const std::optional<QString>& password);
    bool contains(double cuit) const;
    int size() const { return numeros_.size(); }

    // The lists of this run: start-up names the host database once; they are read the first
    // time a check digit fails (VerificoCuit) and kept. Configuring again forgets them.
    static void configurar(const QString& path, const std::optional<QString>& password);
    static bool listado(double cuit);
    // Reads the lists of this run now, unless read already: an import does so before it checks
    // CUITs on another thread, so that thread only reads them.
    static void cargo();
    // Whether the lists of this run have been read (or tried) already.
    static bool cargadas();

private:
    void add(const QVariant& value);
    QSet<qint64> numeros_;
};
