/*
 * Keeps one opener per clinical document in a table shared by the whole program, filled by
 * registration and consulted when a document is offered or opened.
 */
#include "clinic/telas/documentosclinicos.h"

#include <QHash>

namespace velkor {

namespace {

QHash<int, AbreDocumentoClinico> &documentos()
{
    static QHash<int, AbreDocumentoClinico> d;
    return d;
}

}  // namespace

void RegistraDocumentoClinico(DocumentoClinico documento, AbreDocumentoClinico abre)
{
    // Registering the same document again replaces its earlier opener.
    documentos().insert(static_cast<int>(documento), std::move(abre));
}

void RemoveDocumentoClinico(DocumentoClinico documento) { documentos().remove(static_cast<int>(documento)); }

bool DocumentoDisponivel(DocumentoClinico documento)
{
    return documentos().contains(static_cast<int>(documento));
}

bool AbreDocumento(DocumentoClinico documento, QWidget *pai, const AtendimentoAberto &atendimento)
{
    const auto it = documentos().constFind(static_cast<int>(documento));
    // The opener is called only when found, and its own answer is returned.
    return it != documentos().cend() && (*it)(pai, atendimento);
}

}  // namespace velkor
