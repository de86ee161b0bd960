#include "bancoteste.h"
#include "core/base/mensagem.h"
#include "listateste.h"

#include "core/components/funcoescomponentes.h"
#include "core/components/znedit.h"
#include "core/forms/abreformulario.h"
#include "core/forms/frmauxpadrao.h"
#include "core/forms/frmfiltro.h"
#include "core/forms/frmgraficopadrao.h"
#include "core/forms/frmrelatoriopadrao.h"
#include "core/base/sessao.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

using namespace velkor;
using velkor::teste::ComBanco;
using velkor::teste::TFrmCadPessoaTeste;

namespace {
// An editor with two mandatory fields, a lookup field and a counter of saves.
class TFrmCadObrigatorios : public TFrmCadPadrao {
public:
    explicit TFrmCadObrigatorios(QWidget *owner) : TFrmCadPadrao(owner)
    {
        setWindowTitle(QStringLiteral("Cadastro de teste"));
        auto *form = new QFormLayout(corpo);
        edNome = new TZNEdit(corpo);
        edCidade = new TZNEdit(corpo);
        DefineTag(edCidade, 1);
        edObs = new QLineEdit(corpo);
        edValor = new TZNEdit(corpo);
        edValor->SomenteNumero = edValor->FormataDec = true;
        edValor->QtdeCasaDec = 2;
        auto *lbNome = new QLabel(QStringLiteral("Nome"), corpo);
        auto *lbCidade = new QLabel(QStringLiteral("&Cidade"), corpo);
        lbNome->setBuddy(edNome);
        lbCidade->setBuddy(edCidade);
        DefineTag(lbNome, 1);
        DefineTag(lbCidade, 1);
        form->addRow(lbNome, edNome);
        form->addRow(lbCidade, edCidade);
        form->addRow(QStringLiteral("Obs"), edObs);
        form->addRow(QStringLiteral("Valor"), edValor);
    }
    TZNEdit *edNome;
    TZNEdit *edCidade;
    QLineEdit *edObs;
    TZNEdit *edValor;
    int gravacoes = 0;

protected:
    Desfecho Grava() override
    {
        ++gravacoes;
        return Desfecho::feito();
    }
};

class FormulariosBase : public ComBanco {};
}  // namespace

TEST_F(FormulariosBase, ModoEChaveComoDoisValores)
{
    struct Caso {
        ModoCadastro modo;
        qint64 chave;
        const char *sufixo;
    };
    using M = ModoCadastro;
    for (const Caso &c : {Caso{M::Inclusao, 0, " - modo de inclusão"}, Caso{M::Alteracao, 15, " - modo de alteração"},
                          Caso{M::Leitura, 123, " - modo somente leitura"},
                          Caso{M::Alteracao, 9876543210LL, " - modo de alteração"}, Caso{M::Nenhum, 0, ""}}) {
        TFrmCadPessoaTeste f(nullptr);
        f.DefineModo(c.modo, c.chave);
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Cadastro de pessoa") + QString::fromUtf8(c.sufixo));
        EXPECT_EQ(f.modo(), c.modo);
        EXPECT_EQ(f.codigo(), c.chave);  // a key of ten digits does not overflow
    }
}

TEST_F(FormulariosBase, ObrigatoriosListadosNumaMensagem)
{
    TFrmCadObrigatorios f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edObs->setFocus();
    f.btGravarClick();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("[Nome]\n[Cidade]")));
    EXPECT_FALSE(mensagens[0].first.contains(QStringLiteral("Obs")));
    EXPECT_TRUE(f.edNome->hasFocus()) << "the first missing field takes the focus";
    EXPECT_EQ(f.gravacoes, 0);
    f.edNome->setText(QStringLiteral("X"));
    f.btGravarClick();
    EXPECT_TRUE(f.edCidade->hasFocus());
    EXPECT_EQ(f.gravacoes, 0);
    f.edCidade->setText(QStringLiteral("1"));
    // An amount still being typed when Gravar is pressed is refused, not saved as 0,00.
    f.edValor->setText(QStringLiteral("12,3x"));
    mensagens.clear();
    f.btGravarClick();
    EXPECT_EQ(f.gravacoes, 0);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_TRUE(mensagens[0].first.contains(QStringLiteral("não é um valor válido")));
    EXPECT_TRUE(f.edValor->hasFocus());
    f.edValor->setText(QStringLiteral("12,30"));
    f.btGravarClick();
    EXPECT_EQ(f.gravacoes, 1);
    EXPECT_TRUE(f.bConfirmou);
}

TEST_F(FormulariosBase, TeclasDoCadastro)
{
    TFrmCadObrigatorios f(nullptr);
    f.DefineModo(ModoCadastro::Inclusao, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edNome->setFocus();
    f.edNome->setText(QStringLiteral("JOSE"));
    QTest::keyClick(f.edNome, Qt::Key_Return);
    EXPECT_TRUE(f.edCidade->hasFocus());
    EXPECT_TRUE(f.lbAviso->isVisibleTo(&f));
    EXPECT_EQ(f.lbAviso->text(), QStringLiteral("Pressione F2 para efetuar a consulta."));
    QTest::keyClick(f.edCidade, Qt::Key_Return);
    EXPECT_FALSE(f.lbAviso->isVisibleTo(&f));
    QTest::keyClick(f.edObs, Qt::Key_F4);  // swallowed
    // Esc asks; No keeps every field as typed
    respostaPergunta = QMessageBox::No;
    QTest::keyClick(f.edObs, Qt::Key_Escape);
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Deseja cancelar a operação "));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.edNome->text(), QStringLiteral("JOSE"));
    // F5 saves exactly as Gravar
    f.edCidade->setText(QStringLiteral("1"));
    QTest::keyClick(f.edObs, Qt::Key_F5);
    EXPECT_EQ(f.gravacoes, 1);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(FormulariosBase, SomenteLeituraFechaSemPerguntar)
{
    TFrmCadObrigatorios f(nullptr);
    f.DefineModo(ModoCadastro::Leitura, 7);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edObs->setFocus();
    QTest::keyClick(f.edObs, Qt::Key_Escape);
    EXPECT_TRUE(mensagens.empty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.bConfirmou);
}

TEST_F(FormulariosBase, CancelarSoPerguntaAoEditar)
{
    respostaPergunta = QMessageBox::No;
    for (ModoCadastro modo : {ModoCadastro::Inclusao, ModoCadastro::Alteracao}) {
        TFrmCadObrigatorios f(nullptr);
        f.DefineModo(modo, 1);
        f.show();
        f.btCancelarClick();
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_EQ(mensagens.size(), 2u);
    respostaPergunta = BotaoSim;
    TFrmCadObrigatorios alterando(nullptr);
    alterando.DefineModo(ModoCadastro::Alteracao, 1);
    alterando.show();
    alterando.btCancelarClick();
    EXPECT_FALSE(alterando.isVisible());
    mensagens.clear();
    TFrmCadObrigatorios lendo(nullptr);
    lendo.DefineModo(ModoCadastro::Leitura, 1);
    lendo.show();
    lendo.btCancelarClick();
    EXPECT_FALSE(lendo.isVisible());
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(FormulariosBase, HoraVaziaViraZeroAoEntrar)
{
    TFrmCadObrigatorios f(nullptr);
    auto *hora = new QLineEdit(f.corpo);
    hora->setInputMask(QStringLiteral("99:99"));
    f.corpo->layout()->addWidget(hora);
    f.show();
    QApplication::setActiveWindow(&f);
    hora->setFocus();
    EXPECT_EQ(hora->text(), QStringLiteral("00:00"));
}

TEST_F(FormulariosBase, DialogoDeProcessoRelatorioEGrafico)
{
    TFrmAuxPadrao aux(nullptr);
    auto *edit = new QLineEdit(aux.corpo);
    DefineTag(edit, 1);
    int gravou = 0;
    QObject::connect(aux.btGravar, &QPushButton::clicked, [&] { ++gravou; });
    aux.show();
    QApplication::setActiveWindow(&aux);
    edit->setFocus();
    EXPECT_EQ(aux.lbAviso->text(), QStringLiteral("Pressione F2 para abrir a tela de consulta."));
    QTest::keyClick(edit, Qt::Key_F5);
    EXPECT_EQ(gravou, 1);

    auto *rel = new TFrmRelatorioPadrao(nullptr);
    rel->setWindowTitle(QStringLiteral("Relação de cidades"));
    QPointer<TFrmRelatorioPadrao> vivo(rel);
    rel->show();
    EXPECT_EQ(rel->lbTitulo->text(), QStringLiteral("Relação de cidades"));
    rel->btGerarClick();
    EXPECT_FALSE(rel->btGerar->isEnabled());
    rel->btSair->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());  // report screens free themselves

    TFrmGraficoPadrao grafico(nullptr);
    EXPECT_EQ(grafico.windowTitle(), constantes::TituloSistema);
    EXPECT_EQ(grafico.lbTopoCaption->text(), QStringLiteral("Graficos"));
}

TEST_F(FormulariosBase, FiltroPersonalizadoVaiParaASessaoEFiltraDeVerdade)
{
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (1, 1, 'JOSE A', 12)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (2, 1, 'JOSE B', 13)"));
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, cid_codigo) values (3, 1, 'MARIA', 12)"));
    TFrmFiltro f(nullptr);
    f.show();
    f.btGravarClick();
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Filtro inválido por favor verifique."));
    f.LbCampo->setCurrentRow(6);  // Nome
    f.LbCampoDblClick();
    f.LbCondicao->setCurrentRow(0);  // Contem
    f.LbCondicaoDblClick();
    f.EdConteudo->setText(QStringLiteral("JOSE"));
    f.EdConteudoEnter();
    f.LbOperador->setCurrentRow(1);  // E
    f.LbOperadorDblClick();
    f.LbCampo->setCurrentRow(3);  // Cód.Cidade
    f.LbCampoDblClick();
    f.LbCondicao->setCurrentRow(3);  // Igual a
    f.LbCondicaoDblClick();
    f.EdConteudo->setText(QStringLiteral("12"));
    f.EdConteudoEnter();
    f.btGravarClick();
    ASSERT_TRUE(f.bConfirmou);
    const TFiltroAdicional &filtro = sessao().FiltroAdicional;
    EXPECT_EQ(filtro.texto, QStringLiteral("Nome Contem JOSE E Cód.Cidade Igual a 12"));
    EXPECT_EQ(f.MmMostra->toPlainText(), filtro.texto);
    QSqlQuery q = dm().executa(QStringLiteral("select pes_codigo from pessoa where pes_natureza = 1") + filtro.condicao,
                               filtro.valores);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_FALSE(q.next());
}

TEST_F(FormulariosBase, EscNoFiltroNaoTocaNoFiltroAdicional)
{
    sessao().FiltroAdicional = {QStringLiteral("antes"), QStringLiteral(" and 1 = 1"), {}};
    TFrmFiltro f(nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.LbCampo->setFocus();
    QTest::keyClick(f.LbCampo, Qt::Key_Escape);
    EXPECT_FALSE(f.bConfirmou);
    EXPECT_EQ(sessao().FiltroAdicional.texto, QStringLiteral("antes"));
}
