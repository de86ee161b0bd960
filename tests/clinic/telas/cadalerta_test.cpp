// The alerts dialog offscreen: loads the patient's two alerts, the record
// alert typed in capitals, saves by member and dependant, stays open when the
// database refuses; and the record's printout reached by its name.

#include "bancoteste.h"
#include "digitacao.h"

#include "clinic/prontuario.h"
#include "clinic/telas/documentosclinicos.h"
#include "clinic/telas/frmcadalerta.h"
#include "clinic/telas/telasclinica.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"
#include "core/components/memoformatado.h"
#include "core/database/firebird.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Tests the alerts dialog by typing and clicking in it and then reading the record's columns from
// the database, not from the dialog. SetUp looks up two records of member 80, the dependant's and
// the member's own, and fills the alerts of the first alone, so a save that reached the wrong one
// would show. Tests that must see nothing written compare with those starting values. The last
// test opens no dialog: it runs the print action by its name and catches the document through a
// diversion, which TearDown removes.
class CadAlerta : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        RegistraTelasClinica();
        // Member first, then dependant, with 0 for the member himself; the dialog's constructor
        // takes the same two codes the other way round.
        filho = clinica::BuscaProntuario(dm(), 80, 2, QStringLiteral("PEDRO"));
        titular = clinica::BuscaProntuario(dm(), 80, 0, QStringLiteral("CARLOS"));
        // The prescription alert is in small letters on purpose: it must come back unchanged,
        // while the record alert is kept in capitals.
        dm().executa(QStringLiteral("update prontuario set pro_alertaprontuario = 'DIABETICO', "
                                    "pro_alertaprescricao = 'sem lactose' where pro_codigo = ?"),
                     {filho});
    }
    void TearDown() override
    {
        // The diversion refers to a vector local to the test that set it.
        relatorio::DefineDesvioImpressao({});
        ComBanco::TearDown();
    }

    // The query names the columns in small letters, but the map's keys are in capitals, and the
    // tests must look them up that way.
    QVariantMap alertas(qint64 codigo)
    {
        return umaLinha(QStringLiteral("select pro_alertaprontuario, pro_alertaprescricao from prontuario "
                                       "where pro_codigo = ?"),
                        {codigo});
    }

    qint64 filho = 0, titular = 0;
};

TEST_F(CadAlerta, CarregaDigitaEmMaiusculasEGrava)
{
    // Proves the dialog is registered under its name; the tests then build it directly to reach
    // its widgets.
    ASSERT_TRUE(AcaoDisponivel(TelaCadAlerta));
    TFrmCadAlerta t(nullptr, 2, 80);
    t.show();
    EXPECT_EQ(t.windowTitle(), constantes::TituloSistema);
    bool titulo = false;
    // Searches all the labels, so the heading may move or be renamed as an object without breaking
    // the test.
    for (const QLabel *l : t.findChildren<QLabel *>()) titulo = titulo || l->text() == QStringLiteral("Alertas para o paciente");
    EXPECT_TRUE(titulo);
    ASSERT_EQ(t.pcAlertas->count(), 2);
    EXPECT_EQ(t.pcAlertas->tabText(0), QStringLiteral("&1 - Alerta para prontuário"));
    EXPECT_EQ(t.pcAlertas->tabText(1), QStringLiteral("&2 - Alerta para presccrição"));
    EXPECT_EQ(t.mmAlertaProntuario->toPlainText().trimmed(), QStringLiteral("DIABETICO"));
    EXPECT_EQ(t.mmAlertaPrescricao->toPlainText().trimmed(), QStringLiteral("sem lactose"));

    t.mmAlertaProntuario->clear();
    // Real key events, because the capitals are made while typing: small letters go in and
    // capitals are expected back.
    QTest::keyClicks(t.mmAlertaProntuario, QStringLiteral("alergia a penicilina"));
    EXPECT_EQ(t.mmAlertaProntuario->toPlainText(), QStringLiteral("ALERGIA A PENICILINA"));
    t.mmAlertaPrescricao->clear();
    QTest::keyClicks(t.mmAlertaPrescricao, QStringLiteral("dose infantil"));
    EXPECT_EQ(t.mmAlertaPrescricao->toPlainText(), QStringLiteral("dose infantil"));
    t.btGravar->click();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    const QVariantMap g = alertas(filho);
    EXPECT_EQ(g[QStringLiteral("PRO_ALERTAPRONTUARIO")].toString(), QStringLiteral("ALERGIA A PENICILINA"));
    EXPECT_EQ(g[QStringLiteral("PRO_ALERTAPRESCRICAO")].toString(), QStringLiteral("dose infantil"));
    // The member's own record never had an alert; a save by member code alone would have filled
    // it.
    EXPECT_TRUE(alertas(titular)[QStringLiteral("PRO_ALERTAPRONTUARIO")].isNull());
    EXPECT_TRUE(mensagens.empty());
}

TEST_F(CadAlerta, MemoVazioGuardaNuloECancelarNaoGrava)
{
    {
        TFrmCadAlerta t(nullptr, 2, 80);
        t.show();
        t.mmAlertaPrescricao->clear();
        t.btCancelar->click();
        EXPECT_EQ(t.result(), QDialog::Rejected);
        // Read while the cancelled dialog still exists; the second dialog then starts from the
        // same untouched record.
        EXPECT_EQ(alertas(filho)[QStringLiteral("PRO_ALERTAPRESCRICAO")].toString(), QStringLiteral("sem lactose"));
    }
    TFrmCadAlerta t(nullptr, 2, 80);
    t.show();
    t.mmAlertaPrescricao->clear();
    t.btGravar->click();
    EXPECT_EQ(t.result(), QDialog::Accepted);
    // An emptied memo is stored as null, not as an empty text, and the alert nobody touched keeps
    // its value.
    EXPECT_TRUE(alertas(filho)[QStringLiteral("PRO_ALERTAPRESCRICAO")].isNull());
    EXPECT_EQ(alertas(filho)[QStringLiteral("PRO_ALERTAPRONTUARIO")].toString(), QStringLiteral("DIABETICO"));
}

TEST_F(CadAlerta, RecusaDoBancoMostraErroEFicaAberto)
{
    // Lets the fixture accept the error this test provokes.
    errosEsperados = true;
    TFrmCadAlerta t(nullptr, 2, 80);
    t.show();
    t.mmAlertaProntuario->setPlainText(QStringLiteral("NOVO"));
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    // The value written does not matter. The open transaction holds the row, so the dialog's own
    // update of the same record runs into a conflict.
    outra->executa(QStringLiteral("update prontuario set pro_paciente = 'PEDRO' where pro_codigo = ?"), {filho});
    const int espera = firebird::esperaBloqueio();
    // With no waiting the conflict is reported at once; otherwise the click would sit waiting for
    // a transaction that this same thread ends only afterwards.
    firebird::defineEsperaBloqueio(0);
    t.btGravar->click();
    // The wait is a setting shared beyond this dialog, so it is restored right after the click,
    // before any fatal check can leave the test.
    firebird::defineEsperaBloqueio(espera);
    outra->CancelaTransacao();
    ASSERT_FALSE(mensagens.empty());
    EXPECT_TRUE(mensagens.back().first.startsWith(QStringLiteral("Erro ao incluir mensagem"))) << mensagens.back().first.toStdString();
    EXPECT_EQ(mensagens.back().second, MsgErro);
    EXPECT_TRUE(t.isVisible());
    EXPECT_NE(t.result(), QDialog::Accepted);
    EXPECT_EQ(alertas(filho)[QStringLiteral("PRO_ALERTAPRONTUARIO")].toString(), QStringLiteral("DIABETICO"));
}

// A character the database lacks, typed in either alert, is refused naming
// that alert alone (the patient's codes are no field), its page comes back
// with the focus in it, and nothing is written.
TEST_F(CadAlerta, CaractereRecusadoNomeiaSoOAlertaEVoltaAEle)
{
    errosEsperados = true;
    // One row per alert: the page it is typed on, the text typed and the text the message should
    // quote. They differ for the record alert, where "alergia a €" has become "ALERGIA A €" by the
    // time it is refused.
    struct Caso {
        const char *alerta;
        int aba;
        const char *digitado, *gravado;
    };
    const Caso casos[] = {
        {"Alerta para prontuário", 0, "alergia a €", "ALERGIA A €"},
        {"Alerta para prescrição", 1, "dose de 5€", "dose de 5€"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.alerta);
        mensagens.clear();
        TFrmCadAlerta t(nullptr, 2, 80);
        t.show();
        // A widget gets the keyboard focus only in an active window, and the focus is checked at
        // the end.
        QApplication::setActiveWindow(&t);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
        TMemoFormatado *memo = c.aba == 0 ? t.mmAlertaProntuario : t.mmAlertaPrescricao;
        t.pcAlertas->setCurrentIndex(c.aba);
        memo->setFocus();
        memo->selectAll();
        teste::DigitaTexto(memo, QString::fromUtf8(c.digitado));
        // The other page in front, the click on "Gravar" as the desk does it.
        t.pcAlertas->setCurrentIndex(1 - c.aba);
        QTest::mouseClick(t.btGravar, Qt::LeftButton);
        ASSERT_EQ(mensagens.size(), 1u);
        const QString &texto = mensagens.back().first;
        EXPECT_TRUE(texto.contains(QStringLiteral("Não é possível gravar \"%1\" no campo \"%2\": o caractere \"€\"")
                                       .arg(QString::fromUtf8(c.gravado), QString::fromUtf8(c.alerta))))
            << texto.toStdString();
        // Exactly one alert is named, so the message does not blame the other one too.
        EXPECT_EQ(texto.count(QStringLiteral("Alerta para")), 1) << texto.toStdString();
        EXPECT_TRUE(t.isVisible());
        EXPECT_EQ(t.pcAlertas->currentIndex(), c.aba);
        EXPECT_EQ(QApplication::focusWidget(), memo);
        const QVariantMap g = alertas(filho);
        EXPECT_EQ(g[QStringLiteral("PRO_ALERTAPRONTUARIO")].toString(), QStringLiteral("DIABETICO"));
        EXPECT_EQ(g[QStringLiteral("PRO_ALERTAPRESCRICAO")].toString(), QStringLiteral("sem lactose"));
    }
}

TEST_F(CadAlerta, ImpressaoDoProntuarioPeloNomeVaiAVisualizacao)
{
    // The record's text is stored as RTF; the doubled backslashes are C++ escapes. The page must
    // show the words without the codes.
    dm().executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"),
                 {QByteArray("{\\rtf1 PRESSAO 12 POR 8\\par}"), filho});
    std::vector<std::pair<relatorio::Documento, bool>> emitidos;
    // Keeps the preview flag beside each document, since the test also checks that it goes to the
    // screen first.
    relatorio::DefineDesvioImpressao([&](const relatorio::Documento &d, const relatorio::DestinoImpressao &destino) {
        emitidos.emplace_back(d, destino.visualizar);
    });
    ASSERT_TRUE(ExecutaAcao(AcaoImprimeProntuario, nullptr,
                            QVariantMap{{QStringLiteral("prontuario"), filho},
                                        {QStringLiteral("paciente"), QStringLiteral("PEDRO - 9 ANOS ")},
                                        {QStringLiteral("endereco"), QStringLiteral("RUA A, 1 - CENTRO")},
                                        {QStringLiteral("cidade"), QStringLiteral("ASSIS - SP")}}));
    // Fatal, as the lines below take the first document.
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_TRUE(emitidos.front().second);
    const relatorio::Pagina &p = emitidos.front().first.paginas.front();
    for (const char *t : {"PEDRO - 9 ANOS ", "RUA A, 1 - CENTRO", "ASSIS - SP", "PRESSAO 12 POR 8"})
        EXPECT_TRUE(p.contem(QString::fromLatin1(t))) << t;
}

}  // namespace
}  // namespace velkor::teste
