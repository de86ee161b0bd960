#include "partners/telas/frmclinica.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "partners/guiamedico.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace velkor {

TFrmCadClinica::TFrmCadClinica(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Clinica")))
{
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    auto *form = qobject_cast<QFormLayout *>(geral->layout());
    edCidade = new TCampoConsulta(geral, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edCidade->btConsulta->setToolTip(QStringLiteral("Consulta cidade."));
    auto *rotulo = new QLabel(QStringLiteral("Cidade"), geral);
    rotulo->setBuddy(edCidade->edCodigo);
    DefineTag(rotulo, 1);
    form->addRow(rotulo, edCidade);
    const std::pair<const char *, const char *> mascaras[] = {{"cli_fone1", "(99) 9999-9999"},
                                                              {"cli_fone2", "(99) 9999-9999"},
                                                              {"cli_fone3", "(99) 9999-9999"},
                                                              {"cli_cep", "99.999-999"}};
    for (const auto &[coluna, mascara] : mascaras)
        if (auto *e = qobject_cast<QLineEdit *>(controle(QString::fromLatin1(coluna))))
            e->setInputMask(QString::fromLatin1(mascara) + QStringLiteral(";_"));
}

ValoresRegistro TFrmCadClinica::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    v.insert(QStringLiteral("cid_codigo"), edCidade->codigo() > 0 ? QString::number(edCidade->codigo()) : QString());
    return v;
}

void TFrmCadClinica::Carrega()
{
    TFrmCadRegistro::Carrega();
    edCidade->defineCodigo(CidadeClinica(Dm(), codigo()));
}

}  // namespace velkor
