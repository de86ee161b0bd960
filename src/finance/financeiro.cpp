/*
 * Translates the codes stored on movements and titles into labels and signs, and holds the small
 * database calls the finance code shares. The label, means and sign functions work on their
 * arguments alone. The functions that take a TDm run on the caller's connection, so a desk slot
 * taken here lasts as long as the caller's transaction.
 */
#include "finance/financeiro.h"

#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"

#include <QSqlQuery>

namespace velkor::financeiro {

QString SiglaMeio(int tipo)
{
    switch (tipo) {
    case meio::Dinheiro:
    // The debit side of a cheque transfer is labelled as cash and its credit side as cheque, the
    // same split ContaComoDinheiro and ContaComoCheque make; a change to one must follow in the
    // other.
    case meio::DebitoTransfCheque: return QStringLiteral("DIN");
    case meio::Cheque:
    case meio::CreditoTransfCheque: return QStringLiteral("CHE");
    case meio::Cartao: return QStringLiteral("CAR");
    case meio::ChequeTerceiro: return QStringLiteral("CHEQUE TERCEIRO");
    default: return {};
    }
}

QString DescricaoMeio(int tipo)
{
    switch (tipo) {
    case meio::Dinheiro:
    case meio::DebitoTransfCheque: return QStringLiteral("DINHEIRO");
    case meio::Cheque:
    case meio::CreditoTransfCheque: return QStringLiteral("CHEQUE");
    case meio::Cartao: return QStringLiteral("CARTÃO");
    case meio::ChequeTerceiro: return QStringLiteral("CHEQUE TERCEIRO");
    default: return {};
    }
}

const ColunasRegistro<ChaveParcela> &ColunasChaveParcela()
{
    // A select read through this must name both columns.
    static const auto c = ColunasRegistro<ChaveParcela>()
        .codigo(QStringLiteral("rpg_codigo"), &ChaveParcela::codigo)
        .inteiro(QStringLiteral("rpg_parcela"), &ChaveParcela::parcela);
    return c;
}

bool ContaComoDinheiro(int tipo) { return tipo == meio::Dinheiro || tipo == meio::DebitoTransfCheque; }

bool ContaComoCheque(int tipo) { return tipo == meio::Cheque || tipo == meio::CreditoTransfCheque; }

Money ValorComSinal(const QString &natureza, const Money &valor)
{
    // Case and surrounding spaces are ignored: " d " with 25.00 gives -25.00.
    const QString n = natureza.trimmed().toUpper();
    if (n == Credito) return valor;
    if (n == Debito) return -valor;
    return Money();
}

QString LetraNaturezaTitulo(int natureza)
{
    namespace n = constantes::natureza;
    switch (natureza) {
    case n::Mensalidade: return QStringLiteral("M");
    case n::Remocao: return QStringLiteral("R");
    case n::TaxaAdesao: return QStringLiteral("F");
    case n::Funeral: return QStringLiteral("A");
    case n::ConsultaOuComissao: return QStringLiteral("C");
    case n::Renegociacao: return QStringLiteral("Z");
    case n::Emprestimo: return QStringLiteral("EM");
    default: return QStringLiteral("CR");
    }
}

void OcupaVagaCaixa(TDm &dm, qint64 caixa)
{
    // Code 0 and negative codes run no statement.
    if (caixa > 0) dm.executa(QStringLiteral("execute procedure caixa_ocupa_vaga(?)"), {caixa});
}

QDate DataDoServidor(TDm &dm)
{
    // Firebird's rdb$database holds a single row, so the select returns the date once.
    QSqlQuery q = dm.executa(QStringLiteral("select current_date from rdb$database"));
    // Without a row the date is invalid, which callers can test with isValid.
    return ProximaLinha(dm, q) ? q.value(0).toDate() : QDate();
}

}  // namespace velkor::financeiro
