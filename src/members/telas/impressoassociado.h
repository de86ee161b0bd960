#pragma once
// A member's printouts: payment booklets in seven layouts, the removal voucher,
// the fee receipt, the dependant letters, the transfer and cancellation
// declarations and the consultation guide. Loading, page models and the
// member event are free of widgets; TFrmImpAssociado only picks the printer,
// the preview and the copies and sends the pages through the one output path.
//
// By name: the action "TFrmImpAssociado" takes a map with "documento" (the
// number below), "codigo" (or "pes_codigo": the member), "chave" (the removal,
// settlement or requisition of documents 4, 8, 15 and 16; else the member's
// code is their key), "dependente" (or "dep_codigo": letters 9 and 10) and
// "motivo" (or "aux": declaration 12), or a list in the constructor's order
// (key, document, dependant, text).

#include "core/base/money.h"
#include "core/database/linhas.h"
#include "core/report/destino.h"
#include "core/report/layout.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velkor {

class TDm;

// Document numbers.
namespace impresso {
constexpr int CarneLaser = 1, CarneBoleto = 2, CarneGandrel = 3, Remocao = 4, CarneCorvash = 5, CarneTormix = 7,
              Recibo = 8, ExclusaoDependente = 9, InclusaoDependente = 10, DeclaracaoTransferencia = 11,
              DeclaracaoCancelamento = 12, CarneKirvo = 13, CarneDastem = 14, GuiaConsulta = 15, GuiaConsulta2 = 16;
bool ehCarne(int documento);
// The booklet document of the company's booklet layout (character 1 of its
// parameters, 1 to 7); 0 for none. Layout 7 prints document 14 from every caller.
int DocumentoDoLeiauteCarne(int leiaute);
}  // namespace impresso

// ---- booklets

// The member's open monthly fees for a booklet: `quantidade` of them, the
// latest when `maisRecentes` (else the earliest), always in due-date order.
// A missing district, city, plan, collector or seller leaves its texts empty.
Linhas CarregaCarne(TDm &dm, qint64 membro, int quantidade, bool maisRecentes);
// The layout of a booklet document over those rows; null for a number that is no booklet.
std::unique_ptr<relatorio::Relatorio> RelatorioCarne(int documento, const Linhas &titulos);

// ---- fee receipt

struct DadosRecibo {
    QString nome, contrato, endereco, cidade;
    QString caixa;                 // "code - name" of the owner of the cash desk
    Money valorPago;               // what the settlement's movements hold, not the titles' values
    QList<QDate> vencimentos;      // one line per receivable title of the settlement
};
// The receipt of a settlement code; nullopt when it settled no receivable title.
std::optional<DadosRecibo> CarregaRecibo(TDm &dm, qint64 baixa);
// The receipt's pages for any titles the caller gathered (the company's
// header from the session, the closing line dated `hoje`).
relatorio::Documento DocumentoRecibo(const DadosRecibo &recibo, const QDate &hoje = QDate::currentDate());
// Prints the receipt of the settlement on the user's receipt printer, as many
// copies as the company asks, never previewed; false when there was nothing to print.
bool ImprimeRecibo(TDm &dm, qint64 baixa, QWidget *pai = nullptr);
// The same for a receipt already gathered; `visualizar` shows it instead.
void ImprimeRecibo(const DadosRecibo &recibo, bool visualizar = false, QWidget *pai = nullptr);

// ---- consultation guide

struct DadosGuia {
    qint64 numero = 0, pesCodigo = 0;
    QDate data;
    QString hora, paciente, medico, especialidade, clinica, endereco, cidade, atendente, procedimento;
    Money valor;
};
// The guide of a requisition; nullopt when there is no such requisition. A
// missing doctor, clinic, speciality or clinic city leaves its texts empty.
std::optional<DadosGuia> CarregaGuia(TDm &dm, qint64 requisicao);
// "CONSULTA", "PROCEDIMENTO" or "CONSULTA + PROCEDIMENTO"; empty for any other kind.
QString TextoProcedimento(int procedimento);
// Layout 1 or 2 of the company's guide; null for any other.
std::unique_ptr<relatorio::Relatorio> RelatorioGuia(const DadosGuia &guia, int modelo);

// ---- letters and declarations

std::unique_ptr<relatorio::Relatorio> RelatorioCarta(TDm &dm, int documento, qint64 membro, int dependente,
                                                     const QString &motivo, const QDate &hoje = QDate::currentDate());

// ---- removal voucher

std::unique_ptr<relatorio::Relatorio> RelatorioRemocao(const Linhas &remocao);
Linhas CarregaRemocao(TDm &dm, qint64 remocao);

// The member event of a printout, in a transaction of its own; a failure is
// undone and let go (the printout goes on).
void GravaEventoImpressao(TDm &dm, qint64 membro, const QString &titulo, const QString &texto,
                          const QString &tela = QStringLiteral("TFrmImpAssociado"));

// Where a document goes for the logged user: printer, preview and copies.
relatorio::DestinoImpressao DestinoDocumento(int documento);

// Prints (or previews) one document in its construction; never shown.
class TFrmImpAssociado {
public:
    TFrmImpAssociado(QWidget *pformulario, qint64 pCodAssociado, int pImpresso, int pDependente = 0,
                     const QString &pAux = {});

private:
    void carne();
    void remocao();
    void recibo();
    void carta();
    void guia();

    QWidget *m_pai;
    qint64 m_codigo;
    int m_impresso, m_dependente;
    QString m_aux;
};

// A printout reached by name: the value of the screens' map under either key;
// a failure to print shows its message. A list in place of the map holds the
// values in the constructor's order, named by `posicoes`.
QVariant ArgumentoImpressao(const QVariantMap &argumentos, const char *chave, const char *alternativa);
void RegistraImpressao(const QString &nome, const QStringList &posicoes,
                       std::function<void(QWidget *, const QVariantMap &)> imprime);

// Registers "TFrmImpAssociado" and the card screen "TFrmImpCarterinha" (called once at start-up).
void RegistraImpressosAssociado();

}  // namespace velkor
