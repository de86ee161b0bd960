#pragma once
// The free receipt: a receipt for an amount tied to no title, either money
// the firm received from someone ("RECEBIMENTO") or money it paid to someone
// ("PAGAMENTO"), with the company's header and logo and the amount in words,
// printed once or twice on one page. Nothing is written to the database.

#include "core/base/money.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <memory>
#include <optional>

namespace velkor {
class TDm;
namespace relatorio {
class Relatorio;
}
}  // namespace velkor

namespace velkor::financeiro {

// The company's lines at the top of the receipt and the place of the date line.
struct CabecalhoRecibo {
    QString empresa;
    QString endereco;   // street, number
    QString cepCidade;  // postcode, six blanks, city - state
    QString fone;       // "F O N E : " phone, "/" fax when there is one
    QString local;      // "city - state , "
    QByteArray logo;    // cfg_logo; empty: none
};
CabecalhoRecibo CarregaCabecalhoRecibo(TDm &dm, int empresa);

// A member by contract number (active, not deleted): name and the address
// line the receipt prints. Nothing when there is none.
struct AssociadoRecibo {
    QString nome;
    QString endereco;
};
std::optional<AssociadoRecibo> BuscaAssociadoRecibo(TDm &dm, const QString &contrato);
inline const QString AssociadoNaoEncontrado = QStringLiteral("Associado não encontrado.");

enum class NaturezaRecibo { Recebimento, Pagamento };

struct DadosRecibo {
    NaturezaRecibo natureza = NaturezaRecibo::Recebimento;
    int vias = 1;  // 1 or 2
    QDate emissao;
    Money valor;
    QString referente;
    QString contrato;
    QString nome;      // the other party: typed or the member's
    QString endereco;  // that party's address
};

// "Gerar" is offered while name, address and "Referente" are filled and the value is above 0.
bool PodeGerarRecibo(const DadosRecibo &d);

// The printed record: who paid, his address, the amount, who received
// (on the signature line), what it refers to, and the date line.
struct Recibo {
    QString recebi;
    QString endereco;
    QString importancia;
    QString pessoa;
    QString referente;
    QString linhaData;
};
Recibo MontaRecibo(const DadosRecibo &d, const CabecalhoRecibo &c);
// "14 de dezembro de 2026".
QString DataRecibo(const QDate &d);

// The receipt band once per copy, both copies on one A4 page.
std::unique_ptr<relatorio::Relatorio> RelatorioRecibo(const Recibo &r, const CabecalhoRecibo &c, int vias);

}  // namespace velkor::financeiro
