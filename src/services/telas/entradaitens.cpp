/*
 * Builds the entry row for one item with its grid below, and moves values between those widgets
 * and the callers. The struct holds bare pointers to widgets created under `pai`, so its copies
 * share the same widgets and const methods can still change what is shown. The add button starts
 * closed, and mostraTotal sets it again from the product and the quantity.
 */
#include "services/telas/entradaitens.h"

#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/components/znstg.h"
#include "core/forms/campoconsulta.h"

#include <QGridLayout>
#include <QPushButton>

namespace velkor {

// The test is on the description the lookup shows, not on the code typed.
bool CamposItens::temProduto() const { return !produto->edDescricao->text().isEmpty(); }

qint64 CamposItens::codigoProduto() const { return produto->codigo(); }

QString CamposItens::descricaoProduto() const { return produto->edDescricao->text(); }

std::optional<Quantidade> CamposItens::quantidade() const { return LeDecimal<3>(qtde); }

// The quantity is checked first and a refusal there ends the test, so the price is not looked at
// until the quantity is right.
bool CamposItens::confere() const { return ConfereValor(qtde) && ConfereValor(unitario); }

// The quantity is read again from its field: zero or a refused text closes the button even though
// a total is shown.
void CamposItens::mostraTotal(Money valor) const
{
    total->setText(valor.toBr());
    const auto q = quantidade();
    adicionar->setEnabled(temProduto() && q && *q > Quantidade());
}

void CamposItens::mostraUnitario(const QString &preco) const { unitario->setText(preco); }

void CamposItens::fechaAdicionar() const { adicionar->setEnabled(false); }

void CamposItens::limpa(const QString &zero) const
{
    qtde->setText(Quantidade::fromInt(1).toBr());
    unitario->setText(zero);
    total->setText(Money().toBr());
    produto->limpa();
    adicionar->setEnabled(false);
}

// The add button is left as it was; the caller recalculates afterwards to set it.
void CamposItens::mostra(qint64 codigo, const QString &q, const QString &u, const QString &t) const
{
    produto->defineCodigo(codigo);
    qtde->setText(q);
    unitario->setText(u);
    total->setText(t);
}

CamposItens CriaCamposItens(QWidget *pai, QGridLayout *g, const QString &busca, int tipoF2, int casasPreco)
{
    CamposItens e;
    e.produto = new TCampoConsulta(pai, QStringLiteral("edProduto"), busca, tipoF2);
    e.qtde = CriaEditDecimal(pai, QStringLiteral("edQtde"));
    e.qtde->QtdeCasaDec = 3;  // a Quantidade's
    e.unitario = CriaEditDecimal(pai, QStringLiteral("edUnitario"));
    e.unitario->QtdeCasaDec = casasPreco;
    e.total = CriaEdit(pai, QStringLiteral("edTotalItem"));
    SomenteLeitura(e.total);
    e.adicionar = new QPushButton(QStringLiteral("Adicionar"), pai);
    e.adicionar->setObjectName(QStringLiteral("btAdicionarItem"));
    e.adicionar->setAutoDefault(false);
    e.adicionar->setEnabled(false);
    LinhaNaGrade(g, 0, {{QStringLiteral("Código"), e.produto, 3}, {QStringLiteral("Qtde"), e.qtde},
                        {QStringLiteral("Unitário"), e.unitario}, {QStringLiteral("Total"), e.total}});
    g->addWidget(e.adicionar, 0, 11);
    // The entry adds to the grid: the record's save neither checks nor waits on it.
    for (QWidget *w : {static_cast<QWidget *>(e.produto), static_cast<QWidget *>(e.qtde), static_cast<QWidget *>(e.unitario)})
        DefineEntradaDeLinha(w);
    e.grade = CriaGrade(pai, QStringLiteral("grdItens"),
                        {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Qtde"),
                         QStringLiteral("Unitário"), QStringLiteral("Total")},
                        {60, 300, 80, 100, 100});
    g->addWidget(e.grade, 1, 0, 1, 12);
    return e;
}

void MostraLinhasItens(TZNStg *grade, const QList<QStringList> &linhas)
{
    // The rows must exist before setItem can fill them; an empty list leaves the grid without
    // rows. Columns 2 to 4, the amounts, are the ones aligned right.
    grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i)
        for (int k = 0; k < linhas[i].size(); ++k) grade->setItem(i, k, CelulaGrade(linhas[i][k], k >= 2));
}

}  // namespace velkor
