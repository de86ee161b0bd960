/*
 * Builds the filter rows shared by report screens: lookups, check box combos and an age
 * comparison. Each builder creates its widgets under the screen's corpo and puts them on a new row
 * at the end of the grid, so the order of the calls is the order on the screen.
 */
#include "reports/telas/filtrostela.h"

#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/components/zncombo.h"
#include "core/forms/frmrelatoriopadrao.h"
#include "reports/comparacaoanos.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

namespace {
constexpr int F2Cidade = 1;
constexpr int F2Colaborador = 5;
}  // namespace

QLabel *LinhaFiltro(TFrmRelatorioPadrao *tela, const QString &rotulo, QWidget *campo, QWidget *foco)
{
    const int n = tela->gdFiltros->rowCount();
    QLabel *r = CriaRotulo(tela->corpo, rotulo, foco ? foco : campo, false);
    tela->gdFiltros->addWidget(r, n, 0);
    // The field spans columns 1 to 5, so that rows made of several small widgets, such as the age
    // row, can share the grid.
    tela->gdFiltros->addWidget(campo, n, 1, 1, 5);
    return r;
}

TCampoConsulta *CampoColaborador(TFrmRelatorioPadrao *tela, const QString &nome, const QString &busca,
                                 const QString &rotulo)
{
    auto *c = new TCampoConsulta(tela->corpo, nome, busca, F2Colaborador);
    // The caption is tied to the code edit inside the composite field, not to the field as a
    // whole.
    LinhaFiltro(tela, rotulo, c, c->edCodigo);
    return c;
}

TCampoConsulta *CampoCidade(TFrmRelatorioPadrao *tela, const QString &rotulo)
{
    auto *c = new TCampoConsulta(tela->corpo, QStringLiteral("edCidade"), QStringLiteral("Cidade"), F2Cidade);
    LinhaFiltro(tela, rotulo, c, c->edCodigo);
    return c;
}

TZNCombo *ComboMarcavel(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo,
                        void (*carrega)(TZNCombo *))
{
    auto *cb = new TZNCombo(tela->corpo);
    cb->setObjectName(nome);
    cb->setMostraCheckbox(true);
    carrega(cb);
    // Cleared after the filling, since adding items to an empty combo can select the first one.
    cb->setCurrentIndex(-1);
    LinhaFiltro(tela, rotulo, cb);
    return cb;
}

// A blank or non-numeric text counts as 0 years.
int FiltroIdade::anos() const { return edIdade->text().trimmed().toInt(); }

FiltroIdade AdicionaIdade(TFrmRelatorioPadrao *tela, const QString &rotulo)
{
    // Only carries the pointers back to the screen; the widgets are created under corpo, not owned
    // by the struct.
    FiltroIdade f;
    f.cbIdade = new TZNCombo(tela->corpo);
    f.cbIdade->setObjectName(QStringLiteral("cbIdade"));
    f.cbIdade->addItems(TextosComparacaoAnos());
    f.cbIdade->setCurrentIndex(0);
    f.edIdade = CriaEditNumero(tela->corpo, QStringLiteral("edIdade"), 3);
    f.edIdade->setText(QStringLiteral("0"));
    const int n = tela->gdFiltros->rowCount();
    tela->gdFiltros->addWidget(CriaRotulo(tela->corpo, rotulo, f.cbIdade, false), n, 0);
    tela->gdFiltros->addWidget(f.cbIdade, n, 1);
    tela->gdFiltros->addWidget(f.edIdade, n, 2);
    tela->gdFiltros->addWidget(CriaRotulo(tela->corpo, QStringLiteral("Anos"), f.edIdade, false), n, 3);
    return f;
}

}  // namespace velkor
