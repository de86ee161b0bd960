/*
 * Produces the collection list of one collector in one city up to a limit date. The constructor
 * fills the combos and, by two FlagCobranca settings, locks the date or ties the collector to the
 * logged-in user. GeraRelatorio gathers the filters, reads the rows behind the wait window and
 * sends them one of two ways: as raw text to the user's mini printer when the company parameter
 * selects it, or as a laid-out document to the preview.
 */
#include "reports/telas/frmrelcobranca.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/database/dm.h"
#include "core/database/rotinasbanco.h"
#include "core/forms/consultas.h"
#include "core/network/impressaobruta.h"
#include "core/report/destino.h"
#include "core/shell/aguarde.h"
#include "reports/cobranca.h"
#include "reports/telas/filtroscobranca.h"
#include "reports/telas/filtrostela.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

namespace velkor {

namespace {

// Vetor holds the codes in the same order as the combo's items, so the selected index finds the
// code. With nothing selected, or an index past the codes, the result is an empty string, which
// toLongLong in GeraRelatorio turns into 0.
QString CodigoEscolhido(const TZNCombo *cb)
{
    const int i = cb->currentIndex();
    return i >= 0 && i < cb->Vetor.size() ? cb->Vetor.at(i) : QString();
}

QCheckBox *Marca(TFrmRelatorioPadrao *tela, const QString &nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, tela->corpo);
    c->setObjectName(nome);
    tela->gdFiltros->addWidget(c, tela->gdFiltros->rowCount(), 1, 1, 5);
    return c;
}

// Finds the label by its buddy, so it reaches only a label that is linked to the field and sits
// under the same parent; otherwise just the field is disabled.
void DesabilitaComRotulo(QWidget *campo)
{
    campo->setEnabled(false);
    for (QLabel *l : campo->parentWidget()->findChildren<QLabel *>())
        if (l->buddy() == campo) l->setEnabled(false);
}

}  // namespace

TFrmRelCobranca::TFrmRelCobranca(QWidget *owner) : TFrmRelatorioPadrao(owner)
{
    setObjectName(QStringLiteral("FrmRelCobranca"));
    setWindowTitle(QStringLiteral("Cobrança"));
    DataDoFiltro(this, QStringLiteral("edFinal"), QStringLiteral("Limite :"), true);
    edFinal->setToolTip(QStringLiteral("Pressione a tecla F2 para preencher com a data do dia."));
    cbCobrador = ComboTextos(this, QStringLiteral("cbCobrador"), QStringLiteral("Cobrador :"), {});
    const bool soEle = FlagCobranca(3);
    FiltroSql condicao;
    // Narrows the list to the user's own code; the combo is also locked at the end of the
    // constructor.
    if (soEle) condicao.acrescenta(" and col_codigo = ?", sessao().InfoUsuario.Usr_Codigo);
    CarregaCobradores(cbCobrador, condicao);
    cbCidade = ComboTextos(this, QStringLiteral("cbCidade"), QStringLiteral("Cidade :"), {});
    CarregaCidadesCombo(cbCidade);
    cbCidade->setCurrentIndex(cbCidade->count() > 0 ? 0 : -1);
    cbMeses = ComboTextos(this, QStringLiteral("cbMeses"),
                          QStringLiteral("Meses em Atraso :  Mes (S), maior ou igual a quantidade."), TextosMeses());
    cbOrdem = ComboTextos(this, QStringLiteral("cbOrdem"), QStringLiteral("Ordenar por :"),
                          {QStringLiteral("CONTRATO"), QStringLiteral("NOME"), QStringLiteral("ENDEREÇO"),
                           QStringLiteral("BAIRRO")});
    cbModelo = ComboTextos(this, QStringLiteral("cbModelo"), QStringLiteral("Modelo :"),
                           {QStringLiteral("MODELO 1 "), QStringLiteral("MODELO 2")});
    CheckBox1 = Marca(this, QStringLiteral("CheckBox1"), QStringLiteral("Mostrar vendedor"));
    cbDesmembramento =
        Marca(this, QStringLiteral("cbDesmembramento"), QStringLiteral("Mostrar desmembramento das parcelas"));
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
    if (FlagCobranca(2)) DesabilitaComRotulo(edFinal);
    if (soEle) DesabilitaComRotulo(cbCobrador);
}

void TFrmRelCobranca::GeraRelatorio()
{
    if (!ConfereFiltros()) return;
    FiltroCobranca f;
    f.final = edFinal->data();
    f.cobrador = CodigoEscolhido(cbCobrador).toLongLong();
    f.cidade = CodigoEscolhido(cbCidade).toLongLong();
    f.minimoParcelas = MesesEscolhidos(cbMeses);
    // The index is cast straight to OrdemCobranca, so the four texts of cbOrdem must stay in the
    // enum's order. No selection, -1, counts as 0, CONTRATO.
    f.ordem = OrdemCobranca(qMax(0, cbOrdem->currentIndex()));
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return ListaCobranca(Dm(), f); });
    if (linhas.vazio()) {
        Mensagem(QStringLiteral("Não existe cobrança para o cobrador (a) ") + cbCobrador->currentText().trimmed() +
                     QStringLiteral(" e cidade ") + cbCidade->currentText().trimmed() +
                     QStringLiteral(" entre período de datas escolhido."),
                 MsgInformacao);
        return;
    }
    const CabecalhoCobranca cab{sessao().InfoEmp.Emp_Razao, cbCobrador->currentText(), cbCidade->currentText(), f.final};
    // The raw text takes only the rows and the heading: model, seller and instalment breakdown
    // have no effect on this path, which ends here even when printing fails.
    if (CobrancaMatricial(sessao().InfoEmp.Emp_Parametro)) {
        try {
            EnviaTrabalhoBruto(sessao().InfoUsuario.Usr_MiniImpressora, TextoCobranca(linhas, cab),
                               QStringLiteral("Cobrança"));
        } catch (const ErroImpressaoBruta &e) {
            Mensagem(e.mensagem(), MsgErro);
        }
        return;
    }
    // The breakdown stays empty unless its box is ticked. The report gets a pointer to this local,
    // or null without the box, so the document has to be generated before the method returns.
    Linhas desmembramento;
    if (cbDesmembramento->isChecked())
        desmembramento = ComAguarde(AguardeRelatorio, [&] { return DesmembramentoParcelas(Dm(), f); });
    const auto r = RelatorioCobranca(cbModelo->currentIndex() == 1 ? 2 : 1, linhas, cab, CheckBox1->isChecked(),
                                     cbDesmembramento->isChecked() ? &desmembramento : nullptr);
    relatorio::DestinoImpressao destino;
    destino.visualizar = true;
    relatorio::EmiteDocumento(r->gera(), destino, this);
}

}  // namespace velkor
