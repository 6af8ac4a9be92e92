#pragma once

#include <QtGlobal>

namespace db {

class Database;

// Gives a connection a larger page cache for the life of one long run over many rows, and the
// usual one back afterwards.
class CachePaginas {
public:
    CachePaginas(Database& base, qint64 kilobytes);
    ~CachePaginas();
    // Another size for the rest of the run.
    void cambio(qint64 kilobytes);
    CachePaginas(const CachePaginas&) = delete;
    CachePaginas& operator=(const CachePaginas&) = delete;

private:
    Database& base_;
    qint64 anterior_ = 0;
};

}  // namespace db
