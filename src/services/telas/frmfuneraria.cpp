#include "services/telas/frmfuneraria.h"
#include "core/components/criacampos.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "services/funerarias.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velkor {

TFrmCadFuneraria::TFrmCadFuneraria(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Funeraria")))
{
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    auto *form = qobject_cast<QFormLayout *>(geral->layout());
    edCidade = new TCampoConsulta(geral, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edCidade->btConsulta->setToolTip(QStringLiteral("Consulta cidade."));
    auto *rotulo = new QLabel(QStringLiteral("Cidade"), geral);
    rotulo->setBuddy(edCidade->edCodigo);
    DefineTag(rotulo, 1);
    // Below the district, as the address reads.
    int linha = 0;
    QFormLayout::ItemRole papel;
    form->getWidgetPosition(controle(QStringLiteral("fun_bairro")), &linha, &papel);
    form->insertRow(linha + 1, rotulo, edCidade);
    for (const char *coluna : {"fun_fone", "fun_fax"})
        if (auto *e = qobject_cast<QLineEdit *>(controle(QString::fromLatin1(coluna)))) CampoFone(e);
    if (auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("fun_cnpj"))))
        e->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
}

ValoresRegistro TFrmCadFuneraria::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    v.insert(QStringLiteral("cid_codigo"), edCidade->codigo() > 0 ? QString::number(edCidade->codigo()) : QString());
    return v;
}

void TFrmCadFuneraria::Carrega()
{
    TFrmCadRegistro::Carrega();
    if (const auto funeraria = CarregaFuneraria(Dm(), codigo())) edCidade->defineCodigo(funeraria->codigoCidade);
}

}  // namespace velkor
