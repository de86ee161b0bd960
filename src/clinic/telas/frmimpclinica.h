#pragma once
// The clinic's printed documents, printed or previewed at once by the
// constructor: never a window of its own.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace velkor {

enum class DocumentoImpresso { Prescricao = 1, Exame = 3 };

struct SaidaDocumentoClinico {
    bool tela = false;              // the preview; otherwise printed at once
    int copias = 1;
    std::optional<QString> impressora;  // none: the print dialog chooses
};

class TFrmImpClinica {
public:
    // Prints the document of that kind and code; a failure to print is shown.
    TFrmImpClinica(QWidget *owner, const QString &paciente, const SaidaDocumentoClinico &saida, qint64 exame,
                   qint64 prescricao, DocumentoImpresso documento);
    // The referral letter: its reason, the patient and to whom.
    TFrmImpClinica(QWidget *owner, const QString &texto, const QString &paciente, const QString &para,
                   const SaidaDocumentoClinico &saida);

    bool emitiu = false;  // the document went out (printed, saved or taken from the preview)
};

// The certificate's page, signed by the logged doctor.
bool ImprimeAtestado(QWidget *owner, const QString &paragrafo, const QStringList &blocoCid,
                     const SaidaDocumentoClinico &saida);

}  // namespace velkor
