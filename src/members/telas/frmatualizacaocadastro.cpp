/*
 * Lets the user correct a member's contact data. The constructor loads it with CarregaContato,
 * fills the controls and keeps two copies: m_contato as loaded and m_mostrado as read back from
 * the controls. btGravarClick reads the controls again through naTela, compares them with
 * m_mostrado and hands AtualizaContato the loaded record with only the differing fields replaced.
 * Cancelling, once confirmed, calls CancelaAtualizacaoContato before the dialog closes.
 */
#include "members/telas/frmatualizacaocadastro.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/znedit.h"
#include "core/database/dm.h"
#include "core/forms/apresenta.h"
#include "core/forms/campoconsulta.h"
#include "core/shell/titulopainel.h"
#include "members/notasassociado.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

TFrmAtualizacaoCadastro::TFrmAtualizacaoCadastro(QWidget *owner, const QString &nome, qint64 codAssoc)
    : TFrmAuxPadrao(owner), iCodAssoc(codAssoc)
{
    setObjectName(QStringLiteral("FrmAtualizacaoCadastro"));
    setWindowTitle(constantes::TituloSistema);
    resize(720, 320);
    auto *v = new QVBoxLayout(corpo);
    v->addWidget(CriaTituloPainel(QStringLiteral("Atualização cadastral para ") + nome, corpo));
    auto *g = new QGridLayout;
    v->addLayout(g);
    v->addStretch(1);
    edCep = CriaEditMascara(corpo, QStringLiteral("edCep"), QStringLiteral("99.999-999"));
    edEndereco = CriaEdit(corpo, QStringLiteral("edEndereco"), 100, true);
    edNumero = CriaEdit(corpo, QStringLiteral("edNumero"), 10, true);
    edBairro = new TCampoConsulta(corpo, QStringLiteral("edBairro"), QStringLiteral("Bairro"), 6);
    edCidade = new TCampoConsulta(corpo, QStringLiteral("edCidade"), QStringLiteral("Cidade"), 1);
    edReferencia = CriaEdit(corpo, QStringLiteral("edReferencia"), 100, true);
    edFone = CriaEditMascara(corpo, QStringLiteral("edFone"), QStringLiteral("(99) 99999-9999"));
    edWathsapp = CriaEditMascara(corpo, QStringLiteral("edWathsapp"), QStringLiteral("(99) 99999-9999"));
    LinhaNaGrade(g, 0, {{QStringLiteral("Cep"), edCep}, {QStringLiteral("Endereço"), edEndereco, 3},
                        {QStringLiteral("Nº"), edNumero}});
    LinhaNaGrade(g, 1, {{QStringLiteral("Bairro"), edBairro, 3}, {QStringLiteral("Cidade"), edCidade, 3}});
    LinhaNaGrade(g, 2, {{QStringLiteral("Referência"), edReferencia, 7}});
    LinhaNaGrade(g, 3, {{QStringLiteral("Fone"), edFone}, {QStringLiteral("WhatsApp"), edWathsapp}});
    connect(btGravar, &QPushButton::clicked, this, &TFrmAtualizacaoCadastro::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TFrmAtualizacaoCadastro::btCancelarClick);

    // When no contact is found the controls stay blank and m_contato keeps its default values; the
    // dialog still opens.
    if (const auto c = CarregaContato(Dm(), codAssoc)) {
        m_contato = *c;
        edCep->setText(c->cep);
        edEndereco->setText(c->endereco);
        edNumero->setText(c->numero);
        // A code of zero or less means no district or city, so the field is left alone instead of
        // being given a code to look up.
        if (c->bairro > 0) edBairro->defineCodigo(c->bairro);
        if (c->cidade > 0) edCidade->defineCodigo(c->cidade);
        edReferencia->setText(c->referencia);
        edFone->setText(c->fone);
        edWathsapp->setText(c->whatsapp);
    }
    // Must come after the controls are filled: btGravarClick compares against this snapshot, and
    // one taken earlier would make loaded values look like edits.
    m_mostrado = naTela();
}

ContatoAssociado TFrmAtualizacaoCadastro::naTela() const
{
    ContatoAssociado c;
    c.cep = edCep->text();
    c.endereco = edEndereco->text();
    c.numero = edNumero->text();
    c.bairro = edBairro->codigo();
    c.cidade = edCidade->codigo();
    c.referencia = edReferencia->text();
    c.fone = edFone->text();
    c.whatsapp = edWathsapp->text();
    return c;
}

void TFrmAtualizacaoCadastro::btGravarClick()
{
    btGravar->setEnabled(false);
    // A field left as it was shown keeps the value loaded (a mask may show it
    // otherwise): the save writes only what the user changed.
    const ContatoAssociado agora = naTela();
    ContatoAssociado c = m_contato;
    using C = ContatoAssociado;
    // Pointers to members let one loop cover the six text fields. A phone loaded as 11987654321
    // and shown as (11) 98765-4321 still equals its snapshot, so the loaded digits are what goes
    // to the save.
    for (QString C::*t : {&C::cep, &C::endereco, &C::numero, &C::referencia, &C::fone, &C::whatsapp})
        if (agora.*t != m_mostrado.*t) c.*t = agora.*t;
    for (qint64 C::*k : {&C::bairro, &C::cidade})
        if (agora.*k != m_mostrado.*k) c.*k = agora.*k;
    const Desfecho d = AtualizaContato(Dm(), iCodAssoc, c, edBairro->edDescricao->text(),
                                       edCidade->edDescricao->text(), windowTitle());
    btGravar->setEnabled(true);
    // When Apresenta returns false the dialog stays open with what was typed, and the button is
    // already enabled for another try.
    if (Apresenta(d, this)) accept();
}

void TFrmAtualizacaoCadastro::btCancelarClick()
{
    if (!Pergunta(QStringLiteral("Confirma cancelamento da atualização cadastral ?"))) return;
    // The outcome is shown but not tested: the dialog closes whatever it was.
    Apresenta(CancelaAtualizacaoContato(Dm(), iCodAssoc, windowTitle()), this);
    reject();
}

}  // namespace velkor
