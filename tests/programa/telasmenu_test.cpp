// Every screen the main menu and the cash-desk popup open: each one opens from
// its menu row and closes again, by its exit button and by Esc, so no screen
// can keep the user inside it.

#include "bancoteste.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/shell/acoesmenu.h"
#include "core/shell/menuprincipal.h"
#include "core/shell/velkor.h"
#include "telasprograma.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <string>

using namespace velkor;

namespace {

enum class Saida { Botao, Esc };

struct CasoTela {
    ItemMenu item;
    Saida saida;
};

void PrintTo(const CasoTela &caso, std::ostream *os)
{
    *os << caso.item.caption.toStdString() << " (" << caso.item.alvo.toStdString() << ")";
}

// Every row that opens something, once per way out.
std::vector<CasoTela> itensQueAbrem()
{
    std::vector<CasoTela> casos;
    for (const QList<ItemMenu> *tabela : {&TabelaMenuPrincipal(), &TabelaPmFinanceiro()})
        for (const ItemMenu &i : *tabela) {
            if (i.acao == AcaoItem::Submenu || i.acao == AcaoItem::SemAcao || i.acao == AcaoItem::MesmoQue ||
                i.acao == AcaoItem::Propria)
                continue;
            casos.push_back({i, Saida::Botao});
            casos.push_back({i, Saida::Esc});
        }
    return casos;
}

std::string nomeCaso(const ::testing::TestParamInfo<CasoTela> &info)
{
    std::string nome;
    for (const QChar c : info.param.item.alvo + info.param.item.caption)
        if (c.isLetterOrNumber() && c.unicode() < 128) nome += char(c.unicode());
    return std::to_string(info.index) + "_" + nome + (info.param.saida == Saida::Botao ? "_Botao" : "_Esc");
}

// The button that leaves the screen, as its caption reads.
QAbstractButton *botaoSaida(QWidget *tela)
{
    for (auto *b : tela->findChildren<QAbstractButton *>()) {
        const QString texto = b->text().remove(u'&');
        if (b->isVisibleTo(tela) && b->isEnabled() &&
            (texto == QStringLiteral("Sair") || texto == QStringLiteral("Cancelar") || texto == QStringLiteral("Fechar")))
            return b;
    }
    return nullptr;
}

void teclaEsc(QWidget *tela)
{
    QWidget *foco = QApplication::focusWidget();
    QTest::keyClick(foco && foco->window() == tela ? foco : tela, Qt::Key_Escape);
}

class TelasDoMenu : public velkor::teste::ComBanco, public ::testing::WithParamInterface<CasoTela> {};

}  // namespace

TEST_P(TelasDoMenu, AbreEFecha)
{
    RegistraTelasDoPrograma();
    const CasoTela &caso = GetParam();
    if (!AcaoDisponivel(caso.item.alvo)) GTEST_SKIP() << "nada registrado com este nome";
    respostaPergunta = BotaoSim;  // a screen that asks before leaving is answered "Sim"
    TFrmVelkor janela;

    // Each window the screen shows is asked to close once; one that is still
    // there many turns of its loop later kept the user inside it.
    QPointer<QWidget> vista;
    bool abriu = false;
    int voltas = 0;
    QStringList presas;
    QTimer fechador;
    fechador.setInterval(0);
    QObject::connect(&fechador, &QTimer::timeout, [&] {
        QWidget *tela = QApplication::activeModalWidget();
        if (!tela) return;
        if (tela != vista) {
            vista = tela;
            abriu = true;
            voltas = 0;
            QAbstractButton *botao = caso.saida == Saida::Botao ? botaoSaida(tela) : nullptr;
            if (botao)
                botao->click();
            else
                teclaEsc(tela);
            return;
        }
        if (++voltas < 50) return;
        presas << QString::fromLatin1(tela->metaObject()->className());
        if (auto *d = qobject_cast<QDialog *>(tela))
            d->done(QDialog::Rejected);
        else
            tela->close();
    });
    fechador.start();
    // The desk rows' gate is passed by: the screen behind it is what must close.
    if (caso.item.acao == AcaoItem::Produto) sessao().TipoProduto = caso.item.argumento.toInt();
    ASSERT_TRUE(ExecutaAcao(caso.item.alvo, &janela, ArgumentoDoItem(caso.item)));
    fechador.stop();
    EXPECT_TRUE(presas.isEmpty()) << "não fecha: " << presas.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(abriu) << "nada se abriu";
}

INSTANTIATE_TEST_SUITE_P(Menu, TelasDoMenu, ::testing::ValuesIn(itensQueAbrem()), nomeCaso);
