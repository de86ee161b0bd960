/*
 * Builds the controls that the slip screens share and runs their slow work behind a wait window. A
 * screen calls IniciaTelaBoleto first and adds its own rows to the layout it gets back, then
 * creates fields and buttons with the small factories here. AguardandoBoleto wraps the queries,
 * and ColunasListaBoleto lays out a printed list from a table of columns.
 */
#include "bankslips/telas/controlesboleto.h"

#include "core/base/sessao.h"
#include "core/components/criacampos.h"
#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/forms/frmauxpadrao.h"
#include "core/report/layout.h"
#include "core/shell/aguarde.h"
#include "core/shell/aparencia.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

void PreencheContasBoleto(QComboBox *combo, const QList<TInfoCta> &contas)
{
    // Combo item 0 comes from contas[1], so a combo index is one less than its list index; a list
    // of one entry or none adds nothing.
    for (int i = 1; i < contas.size(); ++i) combo->addItem(contas.at(i).cta_descricao);
}

QLineEdit *CampoLeituraBoleto(QWidget *pai, const QString &nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    SomenteLeitura(e);
    return e;
}

QPushButton *BotaoBoleto(QWidget *pai, const QString &texto, const QString &nome, const QString &dica)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    return b;
}

QVBoxLayout *IniciaTelaBoleto(TFrmAuxPadrao *tela, const QString &nome, const QString &titulo)
{
    tela->setObjectName(nome);
    tela->setWindowTitle(constantes::TituloSistema);
    tela->setModal(true);
    auto *layout = new QVBoxLayout(tela->corpo);
    layout->addWidget(CriaPainelTitulo(tela->corpo, titulo));
    return layout;
}

CampoAssociadoBoleto CriaCampoAssociadoBoleto(QWidget *pai, const QString &dicaConsulta)
{
    CampoAssociadoBoleto c;
    c.contrato = CriaEditNumero(pai, QStringLiteral("edAssociado"));
    c.consulta = BotaoBoleto(pai, QStringLiteral("..."), QStringLiteral("btConAssociado"), dicaConsulta);
    c.consulta->setFocusPolicy(Qt::NoFocus);
    c.consulta->setFixedWidth(32);
    c.contrato->btConsulta = c.consulta;
    c.nome = CampoLeituraBoleto(pai, QStringLiteral("edNomeAssociado"));
    c.linha = new QHBoxLayout;
    c.linha->addWidget(c.contrato, 1);
    c.linha->addWidget(c.consulta);
    c.linha->addWidget(c.nome, 4);
    return c;
}

void AguardandoBoleto(QPushButton *botao, int aguarde, const std::function<void()> &trabalho)
{
    // The restoring sits in a destructor so that it also runs when trabalho throws.
    struct Volta {
        QPushButton *b;
        ~Volta()
        {
            FechaAguarde();
            b->setEnabled(true);
        }
    };
    botao->setEnabled(false);
    // Must exist before MostraAguarde: from here on, every way out of the function closes the wait
    // window and enables the button.
    Volta volta{botao};
    MostraAguarde(aguarde);
    trabalho();
}

void ColunasListaBoleto(relatorio::Relatorio &r, double largura, std::initializer_list<ColunaListaBoleto> colunas)
{
    r.cabecalhoColunas.altura = 6;
    r.detalhe.altura = 5;
    for (const ColunaListaBoleto &c : colunas) {
        relatorio::Controle &t = r.cabecalhoColunas.rotulo(c.x, 0.5, c.l, 5, QString::fromUtf8(c.titulo));
        t.fonte.negrito = true;
        relatorio::Controle &d = r.detalhe.campo(c.x, 0.5, c.l, 4.5, QString::fromLatin1(c.campo));
        // Title and value share the alignment, so an amount's heading stands over its figures.
        if (c.direita) t.alinhamento = d.alinhamento = Qt::AlignRight;
    }
    // The titles end at 5.5 (0.5 + 5), so the rule at 5.8 runs under them and still inside the
    // band's height of 6.
    r.cabecalhoColunas.linha(0, 5.8, largura, 5.8);
}

}  // namespace velkor
