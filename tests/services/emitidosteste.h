#pragma once
// The documents the screens send to the preview, kept in order instead of
// shown while the object lives, and a document's text for the checks.

#include "core/report/destino.h"

#include <QStringList>

#include <vector>

namespace velkor::teste {

class DocumentosEmitidos : public std::vector<relatorio::Documento> {
public:
    DocumentosEmitidos()
    {
        relatorio::DefineDesvioImpressao(
            [this](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { push_back(d); });
    }
    ~DocumentosEmitidos() { relatorio::DefineDesvioImpressao({}); }
    DocumentosEmitidos(const DocumentosEmitidos &) = delete;
    DocumentosEmitidos &operator=(const DocumentosEmitidos &) = delete;
};

// Every text of the document, page after page, one a line.
inline QString TextoDocumento(const relatorio::Documento &d)
{
    QStringList t;
    for (const auto &p : d.paginas) t << p.textos();
    return t.join(u'\n');
}

}  // namespace velkor::teste
