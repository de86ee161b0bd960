/*
 * Checks the validators for a CEP and for backdated entries, including the messages they raise.
 * The fixture resets the session and captures each message box as text and type, so a test can
 * count them. The two validators answer in opposite senses: VerificaCep returns true when the CEP
 * is incomplete, ValidaLancamentoRetroativo when the date is accepted.
 */
#include "core/components/validacoesedit.h"

#include "core/base/validacoes.h"

#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/base/sqlliterals.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

using namespace velkor;

class ValidacoesComMensagem : public ::testing::Test {
protected:
    void SetUp() override
    {
        reiniciaSessao();
        DefineCapturaMensagem([this](const QString &t, int tipo) {
            mensagens.emplace_back(t, tipo);
            return 0x400;
        });
    }
    // The capture holds this fixture's address, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { DefineCapturaMensagem({}); }
    std::vector<std::pair<QString, int>> mensagens;
};

TEST_F(ValidacoesComMensagem, Cep)
{
    QLineEdit edit;
    edit.setInputMask(QStringLiteral("00.000-000"));
    EXPECT_FALSE(VerificaCep(QStringLiteral("13.201-005"), &edit, true));
    EXPECT_TRUE(mensagens.empty());
    // With false as the last argument, an incomplete CEP gives true silently; with true it also
    // raises the message.
    EXPECT_TRUE(VerificaCep(QStringLiteral("  .   -   "), &edit, false));
    EXPECT_TRUE(mensagens.empty());
    EXPECT_TRUE(VerificaCep(QStringLiteral("13.201-0"), &edit, true));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Digite um cep para efetuar a consulta."));
    EXPECT_EQ(mensagens[0].second, MsgInformacao);
}

TEST_F(ValidacoesComMensagem, LancamentoRetroativo)
{
    auto &cfg = sessao().InfoCfg;
    cfg.cfg_dtatual = QDate(2020, 3, 10);
    // The limit works in both directions and includes its ends: 5 days around 10 March accept the
    // 5th to the 15th and refuse the 4th and the 16th.
    cfg.Cfg_PermLctoRetroativo = 5;
    struct {
        QDate data;
        bool permitido;
    } casos[] = {
        {QDate(2020, 3, 5), true}, {QDate(2020, 3, 15), true}, {QDate(2020, 3, 4), false}, {QDate(2020, 3, 16), false},
    };
    for (const auto &c : casos) EXPECT_EQ(LancamentoRetroativoPermitido(c.data), c.permitido) << c.data.toString().toStdString();

    QWidget janela;
    auto *edit = new QLineEdit(&janela);
    edit->setInputMask(QStringLiteral("00/00/0000"));
    edit->setText(QStringLiteral("01/03/2020"));
    // 1 March is 9 days back, so the date is refused and the edit is emptied to its bare mask.
    EXPECT_FALSE(ValidaLancamentoRetroativo(edit));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Não é permitido efetuar lançamentos retroativos."));
    EXPECT_EQ(edit->displayText(), QStringLiteral("  /  /    "));

    edit->setText(QStringLiteral("12/03/2020"));
    EXPECT_TRUE(ValidaLancamentoRetroativo(edit));
    edit->clear();
    EXPECT_TRUE(ValidaLancamentoRetroativo(edit));  // empty mask
    // A value of -1 lifts the limit, so even a date in 1990 passes and no second message appears.
    cfg.Cfg_PermLctoRetroativo = -1;
    edit->setText(QStringLiteral("01/01/1990"));
    EXPECT_TRUE(ValidaLancamentoRetroativo(edit));
    EXPECT_EQ(mensagens.size(), 1u);
}
