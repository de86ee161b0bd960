/*
 * Puts the clinic list and its editor on the generic registry forms, both from the registry
 * "Clinica". The list gains a detail page whose labels are kept as members. In the editor the city
 * is a lookup made here by hand, so it is handled in three places that must agree: bound to its
 * column in the constructor, filled in Carrega and added to the collected values in valores.
 */
#include "partners/telas/frmclinica.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/components/criacampos.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/paginainformacoes.h"
#include "partners/guiamedico.h"

#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmClinica::TFrmClinica(QWidget *owner)
    : TFrmListaRegistro(owner, Registro(QStringLiteral("Clinica")), EditorRegistro(QStringLiteral("Clinica")))
{
    const QList<QLabel *> l = PaginaInformacoes(*this,
                                                {{QStringLiteral("Endereço"), QStringLiteral("CLI_ENDERECOCOMPLETO")},
                                                 {QStringLiteral("CEP"), QStringLiteral("CLI_CEP")},
                                                 {QStringLiteral("Bairro"), QStringLiteral("CLI_BAIRRO")},
                                                 {QStringLiteral("Cidade"), QStringLiteral("CID_DESCRICAO")},
                                                 {QStringLiteral("Fone"), QStringLiteral("CLI_FONE1")},
                                                 {QStringLiteral("Fone 2"), QStringLiteral("CLI_FONE2")},
                                                 {QStringLiteral("Fone 3"), QStringLiteral("CLI_FONE3")}},
                                                QStringLiteral("Informações Complementares"));
    // Paired by position with the fields above, so both lists change together: the third pair,
    // CLI_BAIRRO, ends in lbBairro.
    GuardaRotulos(l, {&lbEndereco, &lbCep, &lbBairro, &lbCidade, &lbFone, &lbFone2, &lbFone3});
}

TFrmCadClinica::TFrmCadClinica(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("Clinica")))
{
    edCidade = consultaPropria(QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1, QStringLiteral("Cidade"),
                               QStringLiteral("Consulta cidade."));
    ligaColuna(QStringLiteral("cid_codigo"), edCidade);
    // Landlines and nine-digit mobiles alike, as every phone field takes them.
    for (const char *coluna : {"cli_fone1", "cli_fone2", "cli_fone3"})
        if (auto *e = qobject_cast<QLineEdit *>(controle(QString::fromLatin1(coluna)))) CampoFone(e);
    // A control that is absent or no line edit casts to null and goes without the mask. Each 9
    // demands a digit, giving 12.345-678, and blanks show as "_".
    if (auto *e = qobject_cast<QLineEdit *>(controle(QStringLiteral("cli_cep"))))
        e->setInputMask(QStringLiteral("99.999-999;_"));
}

ValoresRegistro TFrmCadClinica::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    v.insert(QStringLiteral("cid_codigo"), TextoCodigo(edCidade->codigo()));
    return v;
}

void TFrmCadClinica::Carrega()
{
    // The base loads first; the city then comes from its own query, by the code of the clinic
    // being edited.
    TFrmCadRegistro::Carrega();
    edCidade->defineCodigo(CidadeClinica(Dm(), codigo()));
}

}  // namespace velkor
