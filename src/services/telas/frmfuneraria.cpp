/*
 * Registry editor that adds a city lookup and input masks to the controls its base builds. The
 * city is handled by hand in both directions: valores() puts it out and Carrega() brings it in,
 * each after the base has done its own part.
 */
#include "services/telas/frmfuneraria.h"
#include "core/components/criacampos.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "services/funerarias.h"

#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmCadFuneraria::TFrmCadFuneraria(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Funeraria")))
{
    // Below the district, as the address reads.
    edCidade = consultaPropria(QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1, QStringLiteral("Cidade"),
                               QStringLiteral("Consulta cidade."), QStringLiteral("fun_bairro"));
    ligaColuna(QStringLiteral("cid_codigo"), edCidade);
    // A column for which the base made no line edit is skipped, so no mask is set through a null
    // pointer.
    for (const char *coluna : {"fun_fone", "fun_fax"})
        if (auto *e = qobject_cast<QLineEdit *>(controle(QString::fromLatin1(coluna)))) CampoFone(e);
    if (auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("fun_cnpj"))))
        e->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
}

ValoresRegistro TFrmCadFuneraria::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    v.insert(QStringLiteral("cid_codigo"), TextoCodigo(edCidade->codigo()));
    return v;
}

void TFrmCadFuneraria::Carrega()
{
    TFrmCadRegistro::Carrega();
    // A record that is not found leaves the city as the base load left it.
    if (const auto funeraria = CarregaFuneraria(Dm(), codigo())) edCidade->defineCodigo(funeraria->codigoCidade);
}

}  // namespace velkor
