/*
 * Adds caption and field rows to a report screen's filter grid, and turns the chosen months text
 * back into a number.
 */
#include "reports/telas/filtroscobranca.h"

#include "core/components/criacampos.h"
#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/forms/frmrelatoriopadrao.h"
#include "reports/telas/filtrostela.h"

#include <QGridLayout>
#include <QLabel>

namespace velkor {

TData *DataDoFiltro(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo, bool hoje)
{
    TData *d = CriaData(tela->corpo, nome);
    if (hoje) d->setText(TData::Hoje().toString(QStringLiteral("dd/MM/yyyy")));
    // Read once, before anything is added: after the caption goes in, rowCount would already give
    // the next row.
    const int n = tela->gdFiltros->rowCount();
    tela->gdFiltros->addWidget(CriaRotulo(tela->corpo, rotulo, d, true), n, 0);
    tela->gdFiltros->addWidget(d, n, 1);
    // The last date added wins when a screen calls this more than once.
    tela->edFinal = d;
    return d;
}

TZNCombo *ComboTextos(TFrmRelatorioPadrao *tela, const QString &nome, const QString &rotulo, const QStringList &itens,
                      int padrao)
{
    auto *cb = new TZNCombo(tela->corpo);
    cb->setObjectName(nome);
    cb->addItems(itens);
    cb->setCurrentIndex(padrao);
    LinhaFiltro(tela, rotulo, cb);
    return cb;
}

QStringList TextosMeses()
{
    QStringList r;
    for (int i = 1; i <= 11; ++i) r << QString::number(i) + u' ';
    return r << QStringLiteral("12");
}

// The trim drops the space TextosMeses leaves: "3 " gives 3. An empty text gives 0.
int MesesEscolhidos(const TZNCombo *meses) { return meses->currentText().trimmed().toInt(); }

}  // namespace velkor
