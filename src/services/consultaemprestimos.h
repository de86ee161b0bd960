#pragma once
// The equipment loans report, read without widgets: one row per item lent,
// filtered by the loan and due dates, the return, the member's company,
// collector and the product. The grouped models also count each loan's
// overdue instalments and leave out members without a collector.

#include <QDate>
#include <QList>
#include <QString>

namespace velkor {

class TDm;

enum class ModeloEmprestimos { Sintetico = 0, PorCobrador = 1, PorEquipamento = 2 };
enum class SituacaoEmprestimo { Pendente = 0, Devolvido = 1, Todos = 2 };
// The grouped models' ordering: by collector, product and date, or the loans
// with most overdue instalments first.
enum class OrdemEmprestimos { Cobrador = 0, Vencidas = 1 };

struct FiltroEmprestimos {
    QDate emissaoInicial, emissaoFinal;        // loan date; null: open
    QDate vencimentoInicial, vencimentoFinal;  // expected return date
    SituacaoEmprestimo situacao = SituacaoEmprestimo::Todos;
    QString empresas;  // the marked companies, comma-separated; none: those the user may see
    int cobrador = 0;  // 0: any
    qint64 produto = 0;
    ModeloEmprestimos modelo = ModeloEmprestimos::Sintetico;
    OrdemEmprestimos ordem = OrdemEmprestimos::Cobrador;
    QDate hoje = QDate::currentDate();  // instalments due before it are overdue
};

struct LinhaEmprestimo {
    qint64 emprestimo = 0;
    QString associado;  // the borrower's name as chosen on the loan
    QDate data, vencimento, devolucao;
    QString responsavel;  // who registered it
    QString fone, celular;
    qint64 contrato = 0;
    int empresa = 0;
    int cobrador = 0;
    qint64 produto = 0;
    // Grouped models only.
    QString cobradorNome, produtoDescricao, membro;
    int vencidas = 0;         // receivable loan instalments due before today and still open
    QString grupo, grupoEmprestimo;  // collector-product and collector-product-loan keys
};

// Every value of the filter is bound; a company list that holds anything but
// codes (or an empty list with no companies for the user) finds nothing.
QList<LinhaEmprestimo> EmprestimosDoFiltro(TDm &dm, const FiltroEmprestimos &f);

// The echo of a period: the two dates joined by " ATÉ " (a missing one left
// blank); empty when neither is filled.
QString TextoPeriodoEmprestimo(const QDate &inicial, const QDate &final);

}  // namespace velkor
