// The removal screen and the removals report offscreen: a removal typed and
// its voucher printed by name, a failed save that keeps the screen and
// prints nothing, and the report's preview and empty result.

#include "fixtureservicos.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "members/impressoassociado.h"
#include "services/frmcadremocao.h"
#include "services/frmrelremocoes.h"
#include "services/remocoes.h"
#include "services/telasservicos.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Seeds the fee, the visible company, a neighbourhood and a collector for the screens, then
// diverts printed documents into emitidos, so the tests can read a voucher or report without a
// printer.
class TelasRemocao : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        RegistraTelasServicos();
        RegistraImpressosAssociado();
        sessao().InfoCfg.Cfg_PclRemocao = 40;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        sessao().InfoEmp.Emp_VlrRemocao = br("1.250,00");
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'ZONA 7')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("update pessoa set bai_codigo = 1, pes_endereco = 'RUA A', pes_numero = '10', col_codcobrador = 9 "
                "where pes_codigo = 500");
        // The callback holds this fixture's pointer and stores a copy of each document in printing
        // order; the destination is ignored.
        relatorio::DefineDesvioImpressao(
            [this](const relatorio::Documento &d, const relatorio::DestinoImpressao &) { emitidos.push_back(d); });
    }
    void TearDown() override
    {
        // Cleared before the fixture goes: a callback left in place would write to the destroyed
        // emitidos if a later test printed.
        relatorio::DefineDesvioImpressao({});
        FixtureServicos::TearDown();
    }
    bool houveMensagem(const QString &texto) const
    {
        for (const auto &[t, tipo] : mensagens)
            if (t.contains(texto)) return true;
        return false;
    }
    // Joins the texts of all pages with line breaks, so a phrase that a page holds as two texts is
    // not found whole. An index past the last document throws, hence the size asserts before each
    // call.
    QString textoEmitido(size_t i) const
    {
        QStringList t;
        for (const auto &p : emitidos.at(i).paginas) t << p.textos();
        return t.join(u'\n');
    }
    // The screen with the member chosen and the destination typed.
    void preenche(TFrmCadRemocao &tela)
    {
        tela.show();
        tela.edAssociado->edCodigo->setText(QString::number(Contrato));
        tela.edAssociado->busca();
        // Typed in lower case: the first test finds HOSPITAL in the stored row, while the failed
        // save finds the box still as typed.
        tela.edDestino->setText(QStringLiteral("hospital"));
    }
    std::vector<relatorio::Documento> emitidos;
};

TEST_F(TelasRemocao, RemocaoDigitadaEComprovanteImpresso)
{
    for (const char *alvo : {"TFrmCadRemocao", "TFrmRelRemocoes"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TFrmCadRemocao tela(nullptr);
    // The fee is there before a member is chosen, since it comes from Emp_VlrRemocao set in SetUp.
    EXPECT_EQ(tela.edValor->text(), QStringLiteral("1.250,00"));
    EXPECT_EQ(tela.edData->data(), QDate::currentDate());
    preenche(tela);
    EXPECT_TRUE(houveMensagem(SemVencimentoRemocao));
    EXPECT_EQ(tela.edVencimento->data(), QDate::currentDate());
    EXPECT_EQ(tela.edTitular->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(tela.edCidade->text(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(tela.edEndereco->text(), QStringLiteral("RUA A, 10 - ZONA 7"));
    ASSERT_EQ(tela.cbRemovido->count(), 3);
    EXPECT_EQ(tela.cbRemovido->currentText(), QStringLiteral("JOSE DA SILVA"));
    tela.cbRemovido->setCurrentIndex(tela.cbRemovido->findText(QStringLiteral("PEDRO DA SILVA")));

    // Set before the click, because the question about printing is answered while btGravarClick
    // runs.
    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(RemocaoCadastrada));
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 2 and dep_codigo = 2 and "
                                   "rpg_removido = 'PEDRO DA SILVA' and rpg_valor = 1250 and "
                                   "rpg_localremocao = 'HOSPITAL'")),
              1);
    // The number is read back from the saved row and looked for in the voucher, which ties the
    // printed paper to that record.
    const qint64 numero = campo(QStringLiteral("select rem_codigo from recpag where rpg_natureza = 2")).toLongLong();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString voucher = textoEmitido(0);
    EXPECT_TRUE(voucher.contains(QStringLiteral("REMOÇÃO Nº ") + QString::number(numero))) << voucher.toStdString();
    EXPECT_TRUE(voucher.contains(QStringLiteral("PEDRO DA SILVA"))) << voucher.toStdString();
}

TEST_F(TelasRemocao, FalhaAoGravarMantemATelaENaoImprime)
{
    TFrmCadRemocao tela(nullptr);
    preenche(tela);
    // The trigger refuses the insert into rpgctcusto, not into recpag; recpag must still end
    // empty, so this checks that both writes stand or fall together.
    executa("create exception e_teste 'rateio recusado'");
    executa("create trigger tg_teste for rpgctcusto before insert as begin exception e_teste; end");
    errosEsperados = true;
    // With yes as the answer, a print question wrongly asked after the failure could also produce
    // a document, and emitidos would show it.
    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(emitidos.empty());
    EXPECT_FALSE(houveMensagem(QStringLiteral("Deseja imprimir a remoção ?")));
    EXPECT_EQ(tela.edDestino->text(), QStringLiteral("hospital")) << "what was typed stays";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_TRUE(tela.btGravar->isEnabled());
}

TEST_F(TelasRemocao, RelatorioDoCobrador)
{
    auto *rel = new TFrmRelRemocoes(nullptr);
    rel->show();
    EXPECT_EQ(rel->cbMovimento->currentText(), QStringLiteral("TODOS"));
    rel->edColaborador->edCodigo->setText(QStringLiteral("9"));
    rel->edColaborador->busca();
    // First run, with no removal stored yet: the message appears and nothing is printed. The same
    // screen is used again once one is saved.
    rel->btGerarClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não foram encontradas remoções para esse cobrador.")));
    EXPECT_TRUE(emitidos.empty());

    DadosRemocao r;
    r.membro = Membro;
    r.removido = QStringLiteral("JOSE DA SILVA");
    r.empresaMembro = 1;
    r.data = QDate(2026, 6, 10);
    r.hora = QStringLiteral("08:15");
    r.endereco = QStringLiteral("RUA A");
    r.destino = QStringLiteral("HOSPITAL");
    r.vencimento = QDate(2026, 7, 5);
    r.valor = br("1.250,00");
    ASSERT_TRUE(GravaRemocao(dm(), r).ok());
    rel->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString texto = textoEmitido(0);
    // The row shows 1.250,00 with a thousands separator, while the total line has 1250,00 without
    // one and the count is padded to four digits, so 1 reads 0001.
    for (const char *e : {"COBRADOR NOVE", "TODOS", "Removido", "JOSE DA SILVA", "1.250,00", "08:15", "1500",
                          "Quantidade de remoções : 0001", "Valor total de remoções : 1250,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    EXPECT_TRUE(rel->btGerar->isEnabled());
    rel->close();
}

}  // namespace
}  // namespace velkor::teste
