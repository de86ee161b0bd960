#pragma once
// The clinic's printed documents (A5, Courier New): the exam request, the
// referral letter, the certificate and the prescription. The prescription: A5, Courier New, a page
// per print group (a run of lines with the same flag), each line as its
// route, the medicine with a dot leader up to its quantity and its dosage
// lines; the general observation after the last line; the doctor, his CRM
// and the moment of printing at the foot of every page.

#include "core/report/destino.h"
#include "core/report/layout.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace velkor {

class TDm;

struct LinhaPrescricaoImpressa {
    int via = -1;
    QString nome, apresentacao;
    std::array<QString, 5> posologias;
    QString obs;
    int grupo = 1;  // the print group flag; a line stored without one is 1
};

struct PrescricaoImpressa {
    bool achada = false;
    QString obs;
    int medico = 0;
    QString nomeMedico, crm;
    QList<LinhaPrescricaoImpressa> linhas;  // in line order
};

PrescricaoImpressa LePrescricaoImpressa(TDm &dm, qint64 prescricao);

// The medicine line: name, a blank, dots, a blank and the quantity, 53
// characters in all; without room for dots one or two blanks, and a longer
// line (it wraps) still has one blank between name and quantity.
QString LinhaMedicamentoImpressa(const QString &nome, const QString &apresentacao);
inline constexpr int LarguraLinhaMedicamento = 53;

// The lines split where the flag changes from one line to the next.
QList<QList<LinhaPrescricaoImpressa>> GruposImpressao(const QList<LinhaPrescricaoImpressa> &linhas);

// The layouts of a prescription, one per print group (each starts a page).
class ImpressoPrescricao {
public:
    ImpressoPrescricao(const PrescricaoImpressa &prescricao, const QString &paciente, const QDateTime &momento);
    relatorio::Documento gera();

private:
    std::vector<std::unique_ptr<relatorio::Relatorio>> m_partes;
};

// The doctor's lines at the foot of the documents.
struct AssinaturaImpressa {
    QString nome, crm;
};

struct ItemExameImpresso {
    QString codigo, descricao;
};

struct SolicitacaoImpressa {
    bool achada = false;
    int medico = 0;
    QString obs, cid, cidDescricao;
    QDate data;
    QString hora;
    QList<ItemExameImpresso> itens;
};

// The request as printed; the CID's name from the CID table.
SolicitacaoImpressa LeSolicitacaoImpressa(TDm &dm, qint64 exame);

// The exam request: the patient, the exams' codes and names, the CID and the
// clinical observation (a summary only when either is set), the doctor and
// the request's date and time at the foot.
std::unique_ptr<relatorio::Relatorio> LayoutSolicitacaoExame(const SolicitacaoImpressa &solicitacao,
                                                             const QString &paciente, const AssinaturaImpressa &medico);

// The referral letter: the addressee, "ESTOU ENCAMINHANDO " and the patient,
// the reason; the doctor and the place and date at the foot.
std::unique_ptr<relatorio::Relatorio> LayoutEncaminhamento(const QString &texto, const QString &paciente,
                                                           const QString &para, const AssinaturaImpressa &medico,
                                                           const QString &localData);

// The certificate: its title, paragraph and the CID consent lines (when
// any); the doctor and the place and date at the foot.
std::unique_ptr<relatorio::Relatorio> LayoutAtestado(const QString &paragrafo, const QStringList &blocoCid,
                                                     const AssinaturaImpressa &medico, const QString &localData);

// Where a clinical document goes: the preview or the printer of that name
// with the copies; with no printer chosen the print dialog.
relatorio::DestinoImpressao DestinoDocumentoClinico(bool tela, const std::optional<QString> &impressora, int copias);

}  // namespace velkor
