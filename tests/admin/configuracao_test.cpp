/*
 * Tests how a Configuracao record is written to and read from the single row of the config table.
 * GavaConfiguracao and CarregaConfiguracao are exercised directly, while ConfirmaConfiguracao is
 * tested as the step above them that validates the values and answers with a Desfecho instead of
 * throwing. Checks go two ways: through the loader, and through coluna(), which looks at the
 * stored column itself. The tests that start by loading rely on the fixture's database already
 * holding its row, since saving updates that row and does not create one.
 */
#include "fixtureconfiguracao.h"

#include "admin/configuracao.h"
#include "core/base/cifra.h"
#include "core/base/erros.h"
#include "core/base/mensagem.h"

#include <functional>

using namespace velkor;
using velkor::teste::ConfiguracaoBanco;
using velkor::teste::figura;

// One row of the table test: altera changes a default Configuracao, and gravado is compared with
// what coluna then holds.
struct CasoCampo {
    const char *coluna;
    std::function<void(Configuracao &)> altera;
    QVariant gravado;  // what the column holds afterwards
};

TEST_F(ConfiguracaoBanco, CadaCampoVaiEVoltaPelaLinha)
{
    // Flags are expected as 1 in their column. Each value must differ from the field's default, or
    // the ASSERT_NE in the loop stops the test.
    const CasoCampo casos[] = {
        {"cfg_plcmensalidade", [](Configuracao &c) { c.plcMensalidade = 11; }, 11},
        {"cfg_plctxadesao", [](Configuracao &c) { c.plcTxAdesao = 12; }, 12},
        {"cfg_plcremocao", [](Configuracao &c) { c.plcRemocao = 13; }, 13},
        {"cfg_plcfuneral", [](Configuracao &c) { c.plcFuneral = 14; }, 14},
        {"cfg_plctarbancaria", [](Configuracao &c) { c.plcTarBancaria = 15; }, 15},
        {"cfg_plcabona", [](Configuracao &c) { c.plcAbona = 16; }, 16},
        {"cfg_plcemprestimo", [](Configuracao &c) { c.plcEmprestimo = 17; }, 17},
        {"cfg_tpimpreqmedica", [](Configuracao &c) { c.tpImpReqMedica = 1; }, 1},
        {"cfg_qtdepclaut", [](Configuracao &c) { c.qtdePclAut = 3; }, 3},
        {"cfg_qtdepclimpcarne", [](Configuracao &c) { c.qtdePclImpCarne = 6; }, 6},
        {"cfg_idadelimite", [](Configuracao &c) { c.idadeLimite = 70; }, 70},
        {"cfg_tpagendamento", [](Configuracao &c) { c.tpAgendamento = 1; }, 1},
        {"cfg_tpordemcarne", [](Configuracao &c) { c.tpOrdemCarne = 1; }, 1},
        {"cfg_qtdediaatcad", [](Configuracao &c) { c.qtdeDiaAtCad = 365; }, 365},
        {"cfg_permlctoretroativo", [](Configuracao &c) { c.permLctoRetroativo = 5; }, 5},
        {"cfg_cxnegativo", [](Configuracao &c) { c.cxNegativo = true; }, 1},
        {"cfg_recaposrec", [](Configuracao &c) { c.recAposRec = true; }, 1},
        {"cfg_imprecmen", [](Configuracao &c) { c.impRecMen = true; }, 1},
        {"cfg_infadrelfec", [](Configuracao &c) { c.infAdRelFec = true; }, 1},
        {"cfg_qtdepclmon", [](Configuracao &c) { c.qtdePclMon = 4; }, 4},
        {"cfg_horamon", [](Configuracao &c) { c.horaMon = QStringLiteral("23:15:00"); }, QStringLiteral("23:15:00")},
        {"cfg_cpfobrigatorio", [](Configuracao &c) { c.cpfObrigatorio = true; }, 1},
        {"cfg_descrecebimento", [](Configuracao &c) { c.descRecebimento = true; }, 1},
        {"cfg_modagenda", [](Configuracao &c) { c.modAgenda = true; }, 1},
        {"cfg_modfuntalivex", [](Configuracao &c) { c.modFuntalivex = true; }, 1},
        {"cfg_modconvenio", [](Configuracao &c) { c.modConvenio = true; }, 1},
        {"cfg_modvenda", [](Configuracao &c) { c.modVenda = true; }, 1},
        {"cfg_dtconctransf", [](Configuracao &c) { c.dtConcTransf = true; }, 1},
        {"cfg_permitetrocaconvenio", [](Configuracao &c) { c.permiteTrocaConvenio = true; }, 1},
        {"cfg_smsboasvindas", [](Configuracao &c) { c.smsBoasVindas = true; }, 1},
        {"cfg_permitealtcarencia", [](Configuracao &c) { c.permiteAltCarencia = true; }, 1},
        {"cfg_buscartodosassociados", [](Configuracao &c) { c.buscarTodosAssociados = true; }, 1},
        {"cfg_reaberturacaixa", [](Configuracao &c) { c.reaberturaCaixa = true; }, 1},
    };
    for (const CasoCampo &caso : casos) {
        SCOPED_TRACE(caso.coluna);
        // Starting from defaults keeps the cases independent: the save must also put back the
        // field changed by the previous case, or the whole-record comparison below fails.
        Configuracao cfg;
        caso.altera(cfg);
        ASSERT_NE(cfg, Configuracao{}) << "o caso precisa mudar um campo";
        GravaConfiguracao(dm(), cfg);
        // The round trip alone would miss two columns swapped in both the save and the load, so
        // the column is read by name too. Comparing as text makes 11 match whatever integer type
        // the driver returns.
        EXPECT_EQ(coluna(QString::fromLatin1(caso.coluna)).toString(), caso.gravado.toString());
        // The loader returns an optional, and an empty one never equals cfg, so a missing row
        // fails here as well.
        EXPECT_EQ(CarregaConfiguracao(dm()), cfg);
    }
}

TEST_F(ConfiguracaoBanco, BancoNovoImprimeDozeParcelasPorCarneEZeroERecusado)
{
    // With 0 no booklet prints anything: a new database starts at 12 and the
    // screen never stores 0 again.
    ASSERT_TRUE(CarregaConfiguracao(dm()).has_value());
    EXPECT_EQ(CarregaConfiguracao(dm())->qtdePclImpCarne, 12);
    Configuracao cfg = *CarregaConfiguracao(dm());
    cfg.qtdePclImpCarne = 0;
    // A valid change sent along with the bad one: if the refusal came after a partial write, 99
    // would show up in cfg_idadelimite.
    cfg.idadeLimite = 99;
    const Desfecho d = ConfirmaConfiguracao(dm(), cfg);
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("Parcelas por carnê")));
    EXPECT_EQ(coluna(QStringLiteral("cfg_qtdepclimpcarne")).toInt(), 12);
    EXPECT_NE(coluna(QStringLiteral("cfg_idadelimite")).toInt(), 99);
}

// "Hora do monitor" is a time of the day with seconds: one that is none is
// refused naming the field, and nothing is written.
TEST_F(ConfiguracaoBanco, HoraDoMonitorQueNaoEHoraERecusada)
{
    Configuracao cfg = *CarregaConfiguracao(dm());
    // Each value breaks a range: minute 70 with hour 25, minute 60, and second 61. The column
    // starts out null, so it must still be null after each refusal.
    for (const char *ruim : {"25:70:00", "23:60:00", "10:30:61"}) {
        cfg.horaMon = QString::fromLatin1(ruim);
        const Desfecho d = ConfirmaConfiguracao(dm(), cfg);
        EXPECT_TRUE(d.recusou()) << ruim;
        EXPECT_EQ(d.texto, QStringLiteral("Hora inválida em \"Hora do monitor\": %1.").arg(QString::fromLatin1(ruim)));
        EXPECT_TRUE(coluna(QStringLiteral("cfg_horamon")).isNull()) << ruim;
    }
    // Both ends of the day are accepted, and so is the mask with only its colons, which counts as
    // no time given rather than as a bad one.
    for (const char *boa : {"23:59:59", "00:00:00", "  :  :  "}) {
        cfg.horaMon = QString::fromLatin1(boa);
        EXPECT_TRUE(ConfirmaConfiguracao(dm(), cfg).ok()) << boa;
    }
}

TEST_F(ConfiguracaoBanco, VaziosGravamNuloOuZeroConformeOCampo)
{
    // Filling some fields first proves that the second save clears them: idadeLimite must go from
    // 3 to 0 and plcMensalidade from 1 to null, which an update that skipped empty fields would
    // not do.
    Configuracao cheia;
    cheia.plcMensalidade = 1;
    cheia.qtdeDiaAtCad = 2;
    cheia.idadeLimite = 3;
    cheia.horaMon = QStringLiteral("10:00:00");
    cheia.webSms = QStringLiteral("http://sms");
    GravaConfiguracao(dm(), cheia);
    GravaConfiguracao(dm(), Configuracao{});
    for (const char *nulo : {"cfg_plcmensalidade", "cfg_plcabona", "cfg_qtdediaatcad", "cfg_horamon", "cfg_websms",
                             "cfg_logo", "cfg_imaux", "cfg_imreqmedica"}) {
        SCOPED_TRACE(nulo);
        EXPECT_TRUE(coluna(QString::fromLatin1(nulo)).isNull());
    }
    for (const char *zero : {"cfg_idadelimite", "cfg_qtdepclaut", "cfg_qtdepclmon", "cfg_permlctoretroativo",
                             "cfg_cxnegativo", "cfg_tpordemcarne"}) {
        SCOPED_TRACE(zero);
        EXPECT_EQ(coluna(QString::fromLatin1(zero)).toInt(), 0);
        // toInt() on a null QVariant also gives 0, so only this check tells a stored zero from a
        // null.
        EXPECT_FALSE(coluna(QString::fromLatin1(zero)).isNull());
    }
}

TEST_F(ConfiguracaoBanco, EnderecoSmsGravadoCifradoELidoEmClaro)
{
    Configuracao cfg;
    cfg.webSms = QStringLiteral("http://sms.exemplo.com.br/envia.php");
    GravaConfiguracao(dm(), cfg);
    const QString gravado = coluna(QStringLiteral("cfg_websms")).toString();
    EXPECT_FALSE(gravado.contains(QStringLiteral("sms")));
    // The same Criptografa call with "D" that is used here turns the stored text back into the
    // address, so the column must stay in the format that function reads.
    EXPECT_EQ(Criptografa(QStringLiteral("D"), gravado), cfg.webSms);
    EXPECT_EQ(CarregaConfiguracao(dm())->webSms, cfg.webSms);
}

TEST_F(ConfiguracaoBanco, FigurasVoltamByteAByte)
{
    Configuracao cfg;
    // JPG is lossy, so decoding and encoding the picture again on the way could change its bytes;
    // equality requires the original bytes to be stored as they are.
    cfg.logo = figura("JPG", Qt::red);
    cfg.imAux = figura("JPG", Qt::blue);
    cfg.imReqMedica = figura("BMP", Qt::green);
    ASSERT_FALSE(cfg.logo.isEmpty());
    // A BMP file begins with the letters BM, which confirms that the fixture really produced that
    // format before it is saved.
    ASSERT_TRUE(cfg.imReqMedica.startsWith("BM"));
    GravaConfiguracao(dm(), cfg);
    EXPECT_EQ(coluna(QStringLiteral("cfg_logo")).toByteArray(), cfg.logo);
    EXPECT_EQ(coluna(QStringLiteral("cfg_imaux")).toByteArray(), cfg.imAux);
    EXPECT_EQ(coluna(QStringLiteral("cfg_imreqmedica")).toByteArray(), cfg.imReqMedica);
    const auto lida = CarregaConfiguracao(dm());
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->logo, cfg.logo);
    EXPECT_EQ(lida->imAux, cfg.imAux);
    EXPECT_EQ(lida->imReqMedica, cfg.imReqMedica);
}

TEST_F(ConfiguracaoBanco, SemALinhaUmAGravacaoFalhaENaoDizQueGravou)
{
    errosEsperados = true;
    dm().executa(QStringLiteral("delete from config"));
    EXPECT_FALSE(CarregaConfiguracao(dm()).has_value());
    // For the database, an update that matches no row is not an error. The save must therefore
    // notice that nothing was changed and throw, or the user would be told that lost settings were
    // stored.
    EXPECT_THROW(GravaConfiguracao(dm(), Configuracao{}), ErroBanco);

    // The same failure through ConfirmaConfiguracao comes back as falhou(), not recusou(): the
    // values were acceptable but the write did not happen. The user sees a general message, while
    // the statement goes to the error log.
    const Desfecho r = ConfirmaConfiguracao(dm(), Configuracao{});
    EXPECT_TRUE(r.falhou());
    EXPECT_EQ(r.texto, QStringLiteral("Erro ao confirmar as configurações."));
    EXPECT_EQ(r.caixa, int(MsgErro));
    EXPECT_TRUE(logErro().contains(QStringLiteral("update config set")));
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from config"));
    // A count without grouping returns one row even for an empty table, so next() has a row to
    // move to.
    q.next();
    EXPECT_EQ(q.value(0).toInt(), 0) << "a gravação não cria a linha";
}

TEST_F(ConfiguracaoBanco, GravacaoConfirmadaAvisaSucesso)
{
    Configuracao cfg;
    cfg.idadeLimite = 80;
    const Desfecho r = ConfirmaConfiguracao(dm(), cfg);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.texto, QStringLiteral("Configuração realizada com sucesso."));
    // A transaction left open would keep the change uncommitted and carry over into the next
    // operation on the same connection.
    EXPECT_FALSE(dm().emTransacao());
    EXPECT_EQ(CarregaConfiguracao(dm())->idadeLimite, 80);
}
