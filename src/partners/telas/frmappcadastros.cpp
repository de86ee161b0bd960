/*
 * Adds to the generic registry forms what the client app's units and company e-mails need beyond
 * plain columns. The base forms work from the registry they are given, while these editors add
 * fields that hold a code chosen from another table. In both editors Carrega lets the base load
 * first and then sets those fields from a query of its own, and valores adds their codes to what
 * the base collected.
 */
#include "partners/telas/frmappcadastros.h"

#include "core/base/mensagem.h"
#include "core/base/validacoes.h"
#include "core/components/comportamento.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/campoconsulta.h"
#include "core/forms/paginainformacoes.h"
#include "partners/appcliente.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace velkor {

TFrmAppUnidade::TFrmAppUnidade(QWidget *owner)
    : TFrmListaRegistro(owner, Registro(QStringLiteral("AppUnidade")), EditorRegistro(QStringLiteral("AppUnidade")))
{
    const QList<QLabel *> l = PaginaInformacoes(*this,
                                                {{QStringLiteral("Endereço"), QStringLiteral("UNI_ENDERECOCOMPLETO")},
                                                 {QStringLiteral("Bairro"), QStringLiteral("UNI_BAIRRO")},
                                                 {QStringLiteral("Cidade"), QStringLiteral("CID_DESCRICAO")},
                                                 {QStringLiteral("Fone"), QStringLiteral("UNI_FONE")},
                                                 {QStringLiteral("Fone Plantão"), QStringLiteral("UNI_FONEPLANTAO")},
                                                 {QStringLiteral("Whats"), QStringLiteral("UNI_WHATSAPP")}},
                                                QStringLiteral("Informações complementares"));
    // The members follow the order of the captions above, so that lbCidade is the label of
    // CID_DESCRICAO; a new line has to go into the same place in both lists.
    GuardaRotulos(l, {&lbEndereco, &lbBairro, &lbCidade, &lbFone, &lbFonePlantao, &lbWhats});
}

TFrmCadAppUnidade::TFrmCadAppUnidade(QWidget *owner) : TFrmCadRegistro(owner, Registro(QStringLiteral("AppUnidade")))
{
    edCidade = consultaPropria(QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1, QStringLiteral("Cidade"),
                               QStringLiteral("Consulta cidade."));
    edTipoUnidade = consultaPropria(QStringLiteral("edTipoUnidade"), QStringLiteral("TipoUnidade"), ConsultaAppTipoUnidade,
                                    QStringLiteral("Tp.Unidade"), QStringLiteral("Consulta tipo de unidade."));
    ligaColuna(QStringLiteral("cid_codigo"), edCidade);
    ligaColuna(QStringLiteral("uti_codigo"), edTipoUnidade);
    // The cast gives null for a column with no control or one that is not a line edit, and that
    // column is then left without the phone mask.
    for (const char *coluna : {"uni_fone", "uni_foneplantao", "uni_whatsapp"})
        if (auto *e = qobject_cast<QLineEdit *>(controle(QString::fromLatin1(coluna)))) CampoFone(e);
}

ValoresRegistro TFrmCadAppUnidade::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    // The keys are the same column names the constructor gave to ligaColuna.
    v.insert(QStringLiteral("cid_codigo"), TextoCodigo(edCidade->codigo()));
    v.insert(QStringLiteral("uti_codigo"), TextoCodigo(edTipoUnidade->codigo()));
    return v;
}

void TFrmCadAppUnidade::Carrega()
{
    TFrmCadRegistro::Carrega();
    // The pair is unpacked by position, the city first and the unit type second.
    const auto [cidade, tipo] = CidadeETipoDaUnidade(Dm(), codigo());
    edCidade->defineCodigo(cidade);
    edTipoUnidade->defineCodigo(tipo);
}

TFrmCadAppEmpresaMail::TFrmCadAppEmpresaMail(QWidget *owner)
    : TFrmCadRegistro(owner, Registro(QStringLiteral("EmpresaMail")))
{
    // May be null when the column has no control of this type, hence the test before the
    // connection below.
    edEmail = qobject_cast<TZNEdit *>(controle(QStringLiteral("emt_email")));
    QWidget *geral = aba(QStringLiteral("&1 - Informações gerais"));
    cbEmpresa = new TZNCombo(geral);
    cbEmpresa->setObjectName(QStringLiteral("cbEmpresa"));
    auto *r = new QLabel(QStringLiteral("Empresa"), geral);
    r->setBuddy(cbEmpresa);
    DefineTag(r, 1);
    // Relies on this tab being laid out with a QFormLayout, to which the company is added as the
    // last row.
    qobject_cast<QFormLayout *>(geral->layout())->addRow(r, cbEmpresa);
    // Every company, active or not.
    CarregaEmpresasAtivas(cbEmpresa, false);
    ligaColuna(QStringLiteral("emp_codigo"), cbEmpresa);
    if (edEmail) connect(edEmail, &QLineEdit::editingFinished, this, &TFrmCadAppEmpresaMail::confereEmail);
}

// Runs on Enter or when the field loses focus. An empty address passes, and surrounding spaces are
// ignored for the check but stay in the field.
void TFrmCadAppEmpresaMail::confereEmail()
{
    const QString texto = edEmail->text().trimmed();
    if (texto.isEmpty() || ValidaEmail(texto)) return;
    Mensagem(QStringLiteral("Email inválido, por favor verifique."), MsgInformacao);
    VoltaFoco(edEmail);
}

ValoresRegistro TFrmCadAppEmpresaMail::valores() const
{
    ValoresRegistro v = TFrmCadRegistro::valores();
    const int i = cbEmpresa->currentIndex();
    // Vetor holds the company codes in the order of the items, so the third item's code is
    // Vetor[2]. With nothing chosen the index is -1 and the code is empty.
    v.insert(QStringLiteral("emp_codigo"), i >= 0 ? cbEmpresa->Vetor.value(i) : QString());
    return v;
}

void TFrmCadAppEmpresaMail::Carrega()
{
    TFrmCadRegistro::Carrega();
    // A code not in Vetor gives -1, which leaves the combo with nothing selected.
    cbEmpresa->setCurrentIndex(int(cbEmpresa->Vetor.indexOf(QString::number(EmpresaDoEmailApp(Dm(), codigo())))));
}

}  // namespace velkor
