#pragma once
// The bill of an agreement's monthly closing, printed for the partner firm in
// three models: with the discount column, without it, and grouped by the
// members' sectors. Only the titles still in the bill are printed. The
// closing discounts monthly fees only, so each monthly-fee row carries its
// share of the closing's stored discount and the "A PAGAR" column adds up to
// the closing's total. The summary sums the printed titles by the bill's
// items (itensfaturaconvenio.h), as the closing itself does.

#include "core/base/desfecho.h"
#include "core/base/money.h"
#include "core/report/layout.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace velkor {

class TDm;

enum ModeloImpressaoConvenio { ConvenioComDesconto = 1, ConvenioSemDesconto = 2, ConvenioPorSetor = 3 };

struct TituloImpressoConvenio {
    qint64 contrato = 0;
    QString titular, associado;
    QDate vencimento;
    Money valor;
    int natureza = 0;
    bool funeral = false;    // of a funeral's series, whatever its nature
    qint64 setor = 0;        // 0: none, or one without a description
    QString descricaoSetor;  // empty when none
    Money desconto;          // this row's share of the closing's discount

    Money aPagar() const { return valor - desconto; }
};

struct ImpressaoConvenio {
    QString referencia;  // "mm/yyyy"
    Money subtotal, percentualDesconto, desconto, total;
    QString obs;
    QString convenio, cnpj, endereco, numero, cep, cidade, fone;
    QString cidadeEmpresa;  // the logged company's
    QDate hoje;
    QList<TituloImpressoConvenio> titulos;  // by member name
};

// The closing with its titles in the bill and their discount shares; nothing
// when the closing does not exist.
std::optional<ImpressaoConvenio> CarregaImpressaoConvenio(TDm &dm, qint64 fechamento);

// Shares the discount among the monthly-fee titles in proportion to their
// values, each rounded to the cent, the rounding remainder on the last one;
// other titles get none. Without monthly fees nothing is shared.
void RateiaDescontoConvenio(QList<TituloImpressoConvenio> &titulos, Money desconto);

// The model's layout; none for an unknown model.
std::unique_ptr<relatorio::Relatorio> RelatorioConvenio(const ImpressaoConvenio &dados, int modelo);

// Previews the model of the closing. A closing that is no longer there (gone
// from another workstation) is refused with a reason; an unknown model shows
// nothing.
Desfecho VisualizaImpressaoConvenio(TDm &dm, int modelo, qint64 fechamento, QWidget *pai = nullptr);

inline const QString FechamentoConvenioNaoEncontrado = QStringLiteral("Fechamento de convênio não encontrado.");

inline const QString SetorNaoInformado = QStringLiteral("SETOR NÃO INFORMADO");

}  // namespace velkor
