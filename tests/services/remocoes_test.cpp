// Removals: the due date proposed from the member's due day, the title and
// its cost-centre share written together, what the member record and the
// voucher read back, refusals and failures that leave nothing, the removals
// of a collector's members; then the screen and the report offscreen.

#include "emitidosteste.h"
#include "fixtureservicos.h"

#include "core/components/data.h"
#include "core/components/zncombo.h"
#include "core/components/znedit.h"
#include "core/database/linhas.h"
#include "core/forms/campoconsulta.h"
#include "core/report/destino.h"
#include "core/shell/acoesmenu.h"
#include "members/fichaassociado.h"
#include "members/telas/frmavisoassociado.h"
#include "members/telas/telasimpressos.h"
#include "members/valeremocao.h"
#include "services/telas/frmcadremocao.h"
#include "services/telas/frmrelremocoes.h"
#include "services/remocoes.h"
#include "services/telas/telasservicos.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

TEST(VencimentoRemocao, DiaDoVencimentoDoAssociado)
{
    const struct {
        QDate proximo, hoje, esperado;
    } casos[] = {
        {{2026, 3, 5}, {2026, 6, 10}, {2026, 7, 5}},     // day already past: next month
        {{2026, 3, 10}, {2026, 6, 10}, {2026, 6, 10}},   // today's day: this month
        {{2026, 3, 25}, {2026, 6, 10}, {2026, 6, 25}},
        {{2026, 8, 5}, {2026, 12, 20}, {2027, 1, 5}},    // across the year
        {{2026, 1, 31}, {2026, 4, 10}, {2026, 4, 30}},   // a day the month lacks: its last day
        {{2026, 1, 30}, {2026, 1, 31}, {2026, 2, 28}},
        {{2026, 1, 29}, {2028, 1, 30}, {2028, 2, 29}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(VencimentoRemocao(c.proximo, c.hoje), c.esperado) << c.proximo.toString().toStdString() << " "
                                                                    << c.hoje.toString().toStdString();
    EXPECT_FALSE(VencimentoRemocao({}, {2026, 6, 10}).isValid());
}

class Remocoes : public FixtureServicos {
protected:
    void SetUp() override
    {
        FixtureServicos::SetUp();
        sessao().InfoCfg.Cfg_PclRemocao = 41;
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        executa("insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (41, 'REMOCOES', 'C')");
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'ZONA 7')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (9, 'COBRADOR NOVE', '0010000000')");
        executa("update empresa set ctc_codigo = 6 where emp_codigo = 1");
        executa("update pessoa set bai_codigo = 1, pes_endereco = 'RUA A', pes_numero = '10', col_codcobrador = 9, "
                "pes_dtvencimento = '2026-07-05' where pes_codigo = 500");
    }

    DadosRemocao remocao()
    {
        DadosRemocao r;
        r.membro = Membro;
        r.dependente = 0;
        r.removido = QStringLiteral("JOSE DA SILVA");
        r.cobrador = 9;
        r.empresaMembro = 1;
        r.data = QDate(2026, 6, 10);
        r.hora = QStringLiteral("14:30");
        r.endereco = QStringLiteral("rua a, 10 - zona 7");
        r.destino = QStringLiteral("hospital central");
        r.vencimento = QDate(2026, 7, 5);
        r.valor = br("150,00");
        r.obs = QStringLiteral("Levar cadeira de rodas");
        r.fone = QStringLiteral("(44) 3222-0000");
        r.celular = QStringLiteral("(44) 99999-1111");
        return r;
    }
    int titulos() { return conta(QStringLiteral("select count(*) from recpag")); }
    int rateios() { return conta(QStringLiteral("select count(*) from rpgctcusto")); }
    qint64 gerador() { return campo(QStringLiteral("select gen_id(gen_recpag, 0) from rdb$database")).toLongLong(); }
};

TEST_F(Remocoes, GravaTituloERateioComNumeroSeguinteAoDaSerie)
{
    DadosRemocao r = remocao();
    const Desfecho d = GravaRemocao(dm(), r);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, RemocaoCadastrada);
    EXPECT_EQ(r.numero, r.serie + 1);
    const Linhas l = LeLinhas(dm(), QStringLiteral("select * from recpag where rpg_codigo = ?"), {r.serie});
    ASSERT_EQ(l.tamanho(), 1);
    const auto v = [&l](const char *c) { return l.valor(0, QString::fromLatin1(c)); };
    EXPECT_EQ(v("RPG_ORIGEM").toInt(), 1);
    EXPECT_EQ(v("RPG_NATUREZA").toInt(), 2);
    EXPECT_EQ(v("RPG_TIPO").toInt(), 1);
    EXPECT_EQ(v("RPG_PARCELA").toInt(), 1);
    EXPECT_EQ(v("COL_CODCOBRADOR").toInt(), 9);
    EXPECT_EQ(v("EMP_CODIGO").toInt(), 1);
    EXPECT_EQ(v("PLC_CODIGO").toInt(), 41);
    EXPECT_EQ(v("RPG_DTEMISSAO").toDate(), QDate(2026, 6, 10));
    EXPECT_EQ(v("RPG_DTVENCIMENTO").toDate(), QDate(2026, 7, 5));
    EXPECT_EQ(v("RPG_DTCOBRANCA").toDate(), QDate(2026, 7, 5));
    EXPECT_EQ(Money::fromVariant(v("RPG_VALOR")).toBr(), QStringLiteral("150,00"));
    EXPECT_EQ(Money::fromVariant(v("RPG_VLRPENDENTE")).toBr(), QStringLiteral("150,00"));
    EXPECT_EQ(v("RPG_DOCUMENTO").toString(), QStringLiteral("REM ") + QString::number(r.numero));
    EXPECT_EQ(v("REM_CODIGO").toLongLong(), r.numero);
    EXPECT_EQ(v("RPG_PCLDESC").toString(), QStringLiteral("01/01"));
    EXPECT_EQ(v("RPG_ENDERECOREMOCAO").toString(), QStringLiteral("RUA A, 10 - ZONA 7"));
    EXPECT_EQ(v("RPG_LOCALREMOCAO").toString(), QStringLiteral("HOSPITAL CENTRAL"));
    EXPECT_EQ(v("RPG_HISTORICO").toString(), QStringLiteral("Levar cadeira de rodas"));
    EXPECT_EQ(v("RPG_HRREMOCAO").toString(), QStringLiteral("14:30"));
    EXPECT_EQ(v("RPG_DTREMOCAO").toDate(), QDate(2026, 6, 10));
    EXPECT_EQ(v("RPG_FONEREMOCAO").toString(), QStringLiteral("(44) 3222-0000"));
    EXPECT_EQ(v("RPG_CELULARREMOCAO").toString(), QStringLiteral("(44) 99999-1111"));
    EXPECT_EQ(v("RPG_MICROLOGGEROU").toString(), QStringLiteral("3 - ATENDENTE"));
    EXPECT_FALSE(v("RPG_DTHRGEROU").isNull());
    EXPECT_EQ(v("DEP_CODIGO").toInt(), 0);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from rpgctcusto where rpg_codigo = ? and rpg_parcela = 1 and "
                                   "ctc_codigo = 6 and rpc_valor = 150"),
                    {r.serie}),
              1);

    // The next one takes the next pair.
    DadosRemocao outra = remocao();
    outra.dependente = 2;
    outra.removido = QStringLiteral("PEDRO DA SILVA");
    ASSERT_TRUE(GravaRemocao(dm(), outra).ok());
    EXPECT_EQ(outra.serie, r.serie + 2);
    EXPECT_EQ(outra.numero, r.serie + 3);
    EXPECT_EQ(conta(QStringLiteral("select dep_codigo from recpag where rpg_codigo = ?"), {outra.serie}), 2);
    EXPECT_EQ(campo(QStringLiteral("select rpg_removido from recpag where rpg_codigo = ?"), {outra.serie}).toString(),
              QStringLiteral("PEDRO DA SILVA"));
}

TEST_F(Remocoes, FichaEComprovanteLeemORemovidoEAFichaExclui)
{
    DadosRemocao r = remocao();
    ASSERT_TRUE(GravaRemocao(dm(), r).ok());
    const Linhas comprovante = CarregaRemocao(dm(), r.numero);
    ASSERT_EQ(comprovante.tamanho(), 1);
    EXPECT_EQ(comprovante.valor(0, QStringLiteral("RPG_REMOVIDO")).toString(), QStringLiteral("JOSE DA SILVA"));
    auto relatorio = RelatorioRemocao(comprovante);
    ASSERT_TRUE(relatorio);

    const Linhas aba = LeAbaFicha(dm(), AbaFicha::Remocao, Membro);
    ASSERT_EQ(aba.tamanho(), 1);
    const TituloFicha t = TituloDaLinha(aba, 0);
    EXPECT_EQ(t.remocao, r.numero);
    EXPECT_EQ(t.serie, r.serie);
    const Desfecho d = ExcluiRemocao(dm(), Membro, t, QStringLiteral("FrmCadAssociado"));
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
}

TEST_F(Remocoes, RecusasEFalhasNaoGravamNada)
{
    DadosRemocao vazia;
    const Desfecho d = GravaRemocao(dm(), vazia);
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.campos, (QStringList{"Data", "Associado", "Hora", "Endereço", "Vencimento", "Destino", "Valor"}));
    DadosRemocao semRemovido = remocao();
    semRemovido.removido.clear();
    EXPECT_FALSE(GravaRemocao(dm(), semRemovido).ok());
    const qint64 antes = gerador();
    EXPECT_EQ(titulos(), 0);

    // The share fails after the title was written: neither survives.
    executa("create exception e_teste 'rateio recusado'");
    executa("create trigger tg_teste for rpgctcusto before insert as begin exception e_teste; end");
    errosEsperados = true;
    DadosRemocao r = remocao();
    const Desfecho falha = GravaRemocao(dm(), r);
    EXPECT_TRUE(falha.falhou());
    EXPECT_EQ(r.serie, 0);
    EXPECT_EQ(r.numero, 0);
    EXPECT_EQ(titulos(), 0);
    EXPECT_EQ(rateios(), 0);
    EXPECT_GE(gerador(), antes);
}

TEST_F(Remocoes, MembroPropostaERemoviveis)
{
    const auto m = CarregaMembroRemocao(dm(), Contrato);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->codigo, Membro);
    EXPECT_EQ(m->cidade, QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(EnderecoProposto(*m), QStringLiteral("RUA A, 10 - ZONA 7"));
    EXPECT_EQ(m->cobrador, 9);
    EXPECT_EQ(m->proximoVencimento, QDate(2026, 7, 5));
    EXPECT_FALSE(CarregaMembroRemocao(dm(), 9999));
    executa("update dependente set dep_excluido = 1 where dep_codigo = 2");
    const auto p = RemoviveisDoMembro(dm(), Membro);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].dependente, 0);
    EXPECT_EQ(p[1].nome, QStringLiteral("MARIA DA SILVA"));
    // Without a district the member is not found.
    executa("update pessoa set bai_codigo = null where pes_codigo = 500");
    EXPECT_FALSE(CarregaMembroRemocao(dm(), Contrato));
}

TEST_F(Remocoes, RelatorioPorCobradorSituacaoEEmpresa)
{
    DadosRemocao aberta = remocao(), recebida = remocao();
    recebida.valor = br("80,00");
    ASSERT_TRUE(GravaRemocao(dm(), aberta).ok());
    ASSERT_TRUE(GravaRemocao(dm(), recebida).ok());
    paga(recebida.serie, 1);
    const struct {
        SituacaoRemocao situacao;
        const char *empresas;
        int cobrador;
        int linhas;
    } casos[] = {
        {SituacaoRemocao::Todos, "", 9, 2},     {SituacaoRemocao::Pendente, "", 9, 1},
        {SituacaoRemocao::Pago, "", 9, 1},      {SituacaoRemocao::Todos, "2", 9, 0},
        {SituacaoRemocao::Todos, "1,2", 9, 2},  {SituacaoRemocao::Todos, "1", 8, 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RemocoesDoCobrador(dm(), c.cobrador, c.situacao, QString::fromLatin1(c.empresas)).size(), c.linhas) << int(c.situacao);
    const auto pagas = RemocoesDoCobrador(dm(), 9, SituacaoRemocao::Pago, {});
    ASSERT_EQ(pagas.size(), 1);
    EXPECT_EQ(pagas[0].valor.toBr(), QStringLiteral("80,00"));
    EXPECT_EQ(pagas[0].contrato, Contrato);
}

class TelasRemocao : public Remocoes {
protected:
    void SetUp() override
    {
        Remocoes::SetUp();
        RegistraTelasServicos();
        RegistraImpressosAssociado();
        sessao().InfoEmp.Emp_VlrRemocao = br("1.250,00");
    }
    QString textoEmitido(size_t i) const { return TextoDocumento(emitidos.at(i)); }
    // The screen with the member chosen and the destination typed.
    void preenche(TFrmCadRemocao &tela)
    {
        tela.show();
        tela.edAssociado->edCodigo->setText(QString::number(Contrato));
        tela.edAssociado->busca();
        tela.edDestino->setText(QStringLiteral("hospital"));
    }
    DocumentosEmitidos emitidos;
};

TEST_F(TelasRemocao, RemocaoDigitadaEComprovanteImpresso)
{
    for (const char *alvo : {"TFrmCadRemocao", "TFrmRelRemocoes"})
        EXPECT_TRUE(AcaoDisponivel(QString::fromLatin1(alvo))) << alvo;
    TFrmCadRemocao tela(nullptr);
    EXPECT_EQ(tela.edValor->text(), QStringLiteral("1.250,00"));
    EXPECT_EQ(tela.edData->data(), QDate::currentDate());
    executa("update pessoa set pes_dtvencimento = null where pes_codigo = 500");
    preenche(tela);
    EXPECT_TRUE(houveMensagem(SemVencimentoRemocao));
    EXPECT_EQ(tela.edVencimento->data(), QDate::currentDate());
    EXPECT_EQ(tela.edTitular->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(tela.edCidade->text(), QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(tela.edEndereco->text(), QStringLiteral("RUA A, 10 - ZONA 7"));
    ASSERT_EQ(tela.cbRemovido->count(), 3);
    EXPECT_EQ(tela.cbRemovido->currentText(), QStringLiteral("JOSE DA SILVA"));
    tela.cbRemovido->setCurrentIndex(tela.cbRemovido->findText(QStringLiteral("PEDRO DA SILVA")));

    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(RemocaoCadastrada));
    EXPECT_EQ(tela.result(), QDialog::Accepted);
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 2 and dep_codigo = 2 and "
                                   "rpg_removido = 'PEDRO DA SILVA' and rpg_valor = 1250 and "
                                   "rpg_localremocao = 'HOSPITAL'")),
              1);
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
    executa("create exception e_teste 'rateio recusado'");
    executa("create trigger tg_teste for rpgctcusto before insert as begin exception e_teste; end");
    errosEsperados = true;
    respostaPergunta = BotaoSim;
    tela.btGravarClick();
    EXPECT_TRUE(tela.isVisible());
    EXPECT_TRUE(emitidos.empty());
    EXPECT_FALSE(houveMensagem(QStringLiteral("Deseja imprimir a remoção ?")));
    EXPECT_EQ(tela.edDestino->text(), QStringLiteral("hospital")) << "what was typed stays";
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag")), 0);
    EXPECT_TRUE(tela.btGravar->isEnabled());
}

TEST_F(TelasRemocao, AssociadoBloqueadoPerdeONomeEVoltaAoCampo)
{
    executa("update pessoa set pes_situacao = 2, pes_natbloqueio = 2 where pes_codigo = 500");
    // The warning is a dialog of its own: the test answers it. Any other modal
    // window would hold the test forever: the guard closes it and fails the test.
    QStringList avisos;
    DefineExibicaoAviso([&avisos](QDialog &d) { avisos << static_cast<TFrmAvisoAssociado &>(d).edObs->toPlainText(); });
    const auto semAviso = qScopeGuard([] { DefineExibicaoAviso({}); });
    QTimer guarda;
    guarda.setInterval(100);
    QObject::connect(&guarda, &QTimer::timeout, [] {
        if (auto *janela = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "modal window left unanswered: " << janela->objectName().toStdString();
            janela->reject();
        }
    });
    guarda.start();

    TFrmCadRemocao tela(nullptr);
    tela.show();
    QApplication::setActiveWindow(&tela);
    tela.edDestino->setFocus();
    tela.edAssociado->edCodigo->setText(QString::number(Contrato));
    tela.edAssociado->busca();

    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("ASSOCIADO BLOQUEADO POR USUÁRIO."))) << avisos[0].toStdString();
    EXPECT_TRUE(tela.edAssociado->edDescricao->text().isEmpty());
    EXPECT_EQ(tela.focusWidget(), tela.edAssociado->edCodigo);
    // The rest stays and the removal can still be saved.
    EXPECT_EQ(tela.edAssociado->edCodigo->text(), QString::number(Contrato));
    EXPECT_EQ(tela.edTitular->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(tela.cbRemovido->count(), 3);
    tela.edDestino->setText(QStringLiteral("hospital"));
    respostaPergunta = BotaoNao;
    tela.btGravarClick();
    EXPECT_TRUE(houveMensagem(RemocaoCadastrada));
    EXPECT_EQ(conta(QStringLiteral("select count(*) from recpag where rpg_natureza = 2 and pes_codigo = 500")), 1);
    EXPECT_TRUE(emitidos.empty());
}

TEST_F(TelasRemocao, RelatorioDoCobrador)
{
    auto *rel = new TFrmRelRemocoes(nullptr);
    rel->show();
    EXPECT_EQ(rel->cbMovimento->currentText(), QStringLiteral("TODOS"));
    rel->edColaborador->edCodigo->setText(QStringLiteral("9"));
    rel->edColaborador->busca();
    rel->btGerarClick();
    EXPECT_TRUE(houveMensagem(QStringLiteral("Não foram encontradas remoções para esse cobrador.")));
    EXPECT_TRUE(emitidos.empty());

    DadosRemocao r = remocao();
    r.hora = QStringLiteral("08:15");
    r.valor = br("1.250,00");
    ASSERT_TRUE(GravaRemocao(dm(), r).ok());
    rel->btGerarClick();
    ASSERT_EQ(emitidos.size(), 1u);
    const QString texto = textoEmitido(0);
    for (const char *e : {"COBRADOR NOVE", "TODOS", "Removido", "JOSE DA SILVA", "1.250,00", "08:15", "1500",
                          "Quantidade de remoções : 0001", "Valor total de remoções : 1250,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(e))) << e << "\n" << texto.toStdString();
    EXPECT_TRUE(rel->btGerar->isEnabled());
    rel->close();
}

}  // namespace
}  // namespace velkor::teste
