#pragma once
// The clinical documents a doctor writes while finishing an attendance
// (prescription, exam request, certificate, referral): each screen registers
// how it opens, and the finish dialog enables its button only then. The
// opener says whether it saved something the medical record shows, so the
// record reloads on that alone.

#include <QString>

#include <functional>

class QWidget;

namespace velkor {

enum class DocumentoClinico { Prescricao, Exame, Atestado, Encaminhamento };

// The attendance the record screen has open.
struct AtendimentoAberto {
    QString paciente;  // the name as registered, without the age
    qint64 agendamento = 0;
    qint64 prontuario = 0;
    qint64 associado = 0;
    int dependente = 0;  // 0: the holder himself
};

// Shows the document's screen modally; true when it saved a document.
using AbreDocumentoClinico = std::function<bool(QWidget *pai, const AtendimentoAberto &atendimento)>;

void RegistraDocumentoClinico(DocumentoClinico documento, AbreDocumentoClinico abre);
void RemoveDocumentoClinico(DocumentoClinico documento);
bool DocumentoDisponivel(DocumentoClinico documento);
// False when nothing is registered or nothing was saved.
bool AbreDocumento(DocumentoClinico documento, QWidget *pai, const AtendimentoAberto &atendimento);

// The record's printout, registered by name: argument a QVariantMap with
// "prontuario" (the record's code) and the header lines "paciente",
// "endereco" and "cidade".
inline const QString AcaoImprimeProntuario = QStringLiteral("ImprimeProntuario");
// The alerts dialog: argument a QVariantMap with "associado" and "dependente".
inline const QString TelaCadAlerta = QStringLiteral("TFrmCadAlerta");

}  // namespace velkor
