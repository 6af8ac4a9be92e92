#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

class ValoresStaging;

// The documents of the staged lines, kept while the file is read so the run can tell at once
// whether any two lines may share one: sorting a million keys in memory costs a fraction of
// grouping the staged table. A key is kept as a 64-bit hash of its numbers (8 bytes a line, not
// 24): equal documents always share it, and the rare different ones that do only send the file
// through the duplicate query, which finds and words the repeats as always.
class DocumentosStaging {
public:
    // `columnas`: the staging columns in their order; `documento`: those that identify a holder.
    DocumentosStaging(const QStringList& columnas, const QStringList& documento);

    void agrego(const ValoresStaging& valores);
    // Whether two staged lines hold the same document (also when a key is not a plain number,
    // which only the query compares as the table does). Frees the keys.
    bool puedenRepetirse();

private:
    static constexpr int kMaximoColumnas = 3;

    std::vector<int> posiciones_;
    std::vector<std::uint64_t> claves_;
    bool dudoso_ = false;
};
