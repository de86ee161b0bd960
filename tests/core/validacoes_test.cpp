/*
 * Checks the document, e-mail and barcode validators against tables of inputs, then the postcode
 * and posting-date checks that work on an edit field and may raise a message. The second group
 * runs in a fixture that restarts the session and collects messages in a vector, so a test can
 * assert both the result and whether the user was told.
 */
#include "core/validacoes.h"

#include "core/mensagem.h"
#include "core/sessao.h"
#include "core/sqlliterals.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

using namespace velkor;

// Both check digits are weighted sums modulo 11. For 529982247 the first sum is 295, remainder 9,
// digit 11 - 9 = 2; with that 2 appended the sum is 347, remainder 6, digit 5. Hence 25 passes and
// 24 fails.
TEST(Validacoes, Cpf)
{
    struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"52998224725", true},     {"52998224724", false}, {"11111111111", true},  // repeated digits pass
        {"529.982.247-25", false},  // callers strip the punctuation first
        {"5299822472", false},     {"529982247250", false}, {"5299822472a", false},  // no exception
        {"", false},               {"00000000000", true},
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCpf(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

// Unlike the CPF check, this one accepts punctuation, but only with each separator in its proper
// place, and it refuses repeated digits.
TEST(Validacoes, Cnpj)
{
    struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"11222333000181", true},      {"11.222.333/0001-81", true}, {"11.222.333/0001-82", false},
        {"11222333000182", false},     {"11111111111111", false},     {"00000000000000", false},
        {"11-222.333/0001.81", false}, {"1122233300018", false},      {"1122233300018a", false},
    };
    for (const auto &c : casos) EXPECT_EQ(ValidaCnpj(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(Validacoes, Email)
{
    struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"joao.silva@empresa.com.br", true},
        {"a_b-c@x.com", true},
        {"joao@a.br", false},       // domain of four characters
        {"joao@abc.d", false},      // only dot second-to-last
        {"joao@abcd.ef", true},
        {"joao@abcdef", false},     // no dot
        {"@empresa.com", false},
        {"jo ao@empresa.com", false},
        {"joão@empresa.com", false},
        {"joao@emp@resa.com", false},
        {"joao.empresa.com", false},
    };
    // The table has an accented address, so it is decoded as UTF-8; Latin-1 would split the ã into
    // two characters.
    for (const auto &c : casos) EXPECT_EQ(ValidaEmail(QString::fromUtf8(c.texto)), c.valido) << c.texto;
}

// Weights alternate 1 and 3 from the left. For 987000000101 the sum is 16 + 3 * 10 = 46, and 4
// more reaches the next multiple of ten.
TEST(Validacoes, DigitoEan13)
{
    struct {
        const char *texto, *digito;
    } casos[] = {
        {"400638133393", "1"},
        {"987000000101", "4"},     // title barcode: series 1, instalment 1 -> 9870000001014
        {"9870000001014", "4"},    // only the first twelve count
        {"789100031550", "7"},
        {"000000000000", "0"},
    };
    for (const auto &c : casos) EXPECT_EQ(DigitoEan13(QString::fromLatin1(c.texto)), QString::fromLatin1(c.digito)) << c.texto;
    // A letter or too few digits throws here, whereas the CPF and CNPJ checks just return false.
    EXPECT_THROW(DigitoEan13(QStringLiteral("98700000010A")), ErroConversao);
    EXPECT_THROW(DigitoEan13(QStringLiteral("123")), ErroConversao);
}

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
    // The handler captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { DefineCapturaMensagem({}); }
    std::vector<std::pair<QString, int>> mensagens;
};

// The result reads the other way round from the validators above: true means the postcode is blank
// or incomplete, false that it is complete.
TEST_F(ValidacoesComMensagem, Cep)
{
    QLineEdit edit;
    edit.setInputMask(QStringLiteral("00.000-000"));
    EXPECT_FALSE(VerificaCep(QStringLiteral("13.201-005"), &edit, true));
    EXPECT_TRUE(mensagens.empty());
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
    // Five days are allowed on either side of the 10th, both ends included: the 5th and 15th pass,
    // the 4th and 16th do not.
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
    EXPECT_FALSE(ValidaLancamentoRetroativo(edit));
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Não é permitido efetuar lançamentos retroativos."));
    // A refused date is also wiped from the field, leaving only the separators of the input mask.
    EXPECT_EQ(edit->displayText(), QStringLiteral("  /  /    "));

    edit->setText(QStringLiteral("12/03/2020"));
    EXPECT_TRUE(ValidaLancamentoRetroativo(edit));
    edit->clear();
    EXPECT_TRUE(ValidaLancamentoRetroativo(edit));  // empty mask
    // With -1 the limit is off, so even a date thirty years back is accepted.
    cfg.Cfg_PermLctoRetroativo = -1;
    edit->setText(QStringLiteral("01/01/1990"));
    EXPECT_TRUE(ValidaLancamentoRetroativo(edit));
    // Still the single message from the refused date: the accepted and empty fields raised none.
    EXPECT_EQ(mensagens.size(), 1u);
}
