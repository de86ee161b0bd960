/*
 * Lists first fees still open, filtered by one staff member, a number of fees and companies. One
 * form serves two modes: Modo, fixed in the constructor, picks the caption and lookup of
 * edCobrador and later goes to both the query and the report. GeraRelatorio gathers the filter,
 * queries, and stops if there are no rows.
 */
#include "reports/telas/frmrelprimeirasparcelasemaberto.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/aguarde.h"
#include "reports/telas/avisorelatorio.h"
#include "reports/telas/filtrostela.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "reports/parcelasvendedor.h"

#include <QToolButton>

namespace velkor {

// Any modo other than 2 becomes 1, so 0 or 7 opens the collector variant and the later cast to
// PorColaboradorParcelas sees only 1 or 2.
TFrmRelPrimeirasParcelasEmAberto::TFrmRelPrimeirasParcelasEmAberto(QWidget *owner, int modo)
    : TFrmRelatorioPadrao(owner), Modo(modo == 2 ? 2 : 1)
{
    setObjectName(QStringLiteral("FrmRelPrimeirasParcelasEmAberto"));
    setWindowTitle(QStringLiteral("Primeiras parcelas em aberto"));
    const QString quem = Modo == 1 ? QStringLiteral("Cobrador") : QStringLiteral("Vendedor");
    edCobrador = new TCampoConsulta(corpo, QStringLiteral("edCobrador"), quem, 5);
    edCobrador->btConsulta->setToolTip(QStringLiteral("Consulta ") + quem.toLower() + u'.');
    lbCobrador = LinhaFiltro(this, quem, edCobrador, edCobrador->edCodigo);
    edQtdePcl = CriaEditNumero(corpo, QStringLiteral("edQtdePcl"), 3);
    edQtdePcl->setText(QStringLiteral("3"));
    LinhaFiltro(this, QStringLiteral("Qtde Parcela :"), edQtdePcl);
    // Below 1 (or cleared) goes back to 3 at once.
    const auto volta = [this] {
        // Empty text converts to 0, so clearing the field puts 3 back while typing. setText does
        // not emit textEdited, so this handler does not trigger itself.
        if (edQtdePcl->text().trimmed().toInt() < 1) edQtdePcl->setText(QStringLiteral("3"));
    };
    connect(edQtdePcl, &QLineEdit::textEdited, this, volta);
    connect(edQtdePcl, &QLineEdit::editingFinished, this, volta);
    cbEmpresa = AdicionaEmpresas();
    gdFiltros->setRowStretch(gdFiltros->rowCount(), 1);
}

void TFrmRelPrimeirasParcelasEmAberto::GeraRelatorio()
{
    if (!ConfereCodigos(this)) return;
    FiltroPrimeirasAbertas f;
    f.por = static_cast<PorColaboradorParcelas>(Modo);
    if (!edCobrador->edDescricao->text().isEmpty()) f.colaborador = edCobrador->codigo();
    // The checked number is kept in f.parcelas and also printed in the header, so the report
    // states the quantity the query used and not the raw text.
    f.parcelas = QtdeParcelasValida(edQtdePcl->text());
    f.empresas = cbEmpresa->VetSel;
    f.hoje = TData::Hoje();
    const Linhas linhas = ComAguarde(AguardeRelatorio, [&] { return PrimeirasParcelasAbertas(Dm(), f); });
    if (!TemLinhasOuAvisa(linhas.tamanho(), QStringLiteral("Não foram encontrados parcelas com esse filtro."),
                          edCobrador->edCodigo))
        return;
    const auto r = RelatorioPrimeirasAbertas(linhas, f.por,
                                             {edCobrador->edDescricao->text(), cbEmpresa->VetSel, f.parcelas});
    Visualiza(*r, r->cabecalhoPagina);
}

}  // namespace velkor
