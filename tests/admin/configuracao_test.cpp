#include "bancoteste.h"

#include "admin/configuracao.h"
#include "admin/telas/frmconfiguracao.h"
#include "core/forms/campoconsulta.h"
#include "admin/telas/telasconfiguracao.h"
#include "core/shell/acoesmenu.h"
#include "core/components/znedit.h"
#include "core/base/cifra.h"
#include "core/base/erros.h"
#include "core/base/instalacao.h"
#include "core/base/mensagem.h"
#include "core/base/sessao.h"

#include <QBuffer>
#include <QCheckBox>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace velkor;

namespace {

QByteArray figura(const char *formato, QColor cor)
{
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(cor);
    imagem.setPixelColor(3, 4, Qt::black);
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return dados;
}

}  // namespace

class ConfiguracaoBanco : public velkor::teste::ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        Instalacao::defineArquivo(banco().pasta() + QStringLiteral("/instalacao.ini"));
    }
    void TearDown() override
    {
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    QVariant coluna(const QString &nome)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select ") + nome + QStringLiteral(" from config where cfg_codigo = 1"));
        EXPECT_TRUE(q.next());
        return q.value(0);
    }
};

struct CasoCampo {
    const char *coluna;
    std::function<void(Configuracao &)> altera;
    QVariant gravado;  // what the column holds afterwards
};

TEST_F(ConfiguracaoBanco, CadaCampoVaiEVoltaPelaLinha)
{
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
        Configuracao cfg;
        caso.altera(cfg);
        ASSERT_NE(cfg, Configuracao{}) << "o caso precisa mudar um campo";
        GravaConfiguracao(dm(), cfg);
        EXPECT_EQ(coluna(QString::fromLatin1(caso.coluna)).toString(), caso.gravado.toString());
        EXPECT_EQ(CarregaConfiguracao(dm()), cfg);
    }
}

TEST_F(ConfiguracaoBanco, VaziosGravamNuloOuZeroConformeOCampo)
{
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
    EXPECT_EQ(Criptografa(QStringLiteral("D"), gravado), cfg.webSms);
    EXPECT_EQ(CarregaConfiguracao(dm())->webSms, cfg.webSms);
}

TEST_F(ConfiguracaoBanco, FigurasVoltamByteAByte)
{
    Configuracao cfg;
    cfg.logo = figura("JPG", Qt::red);
    cfg.imAux = figura("JPG", Qt::blue);
    cfg.imReqMedica = figura("BMP", Qt::green);
    ASSERT_FALSE(cfg.logo.isEmpty());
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
    EXPECT_THROW(GravaConfiguracao(dm(), Configuracao{}), ErroBanco);

    const Desfecho r = ConfirmaConfiguracao(dm(), Configuracao{});
    EXPECT_TRUE(r.falhou());
    EXPECT_EQ(r.texto, QStringLiteral("Erro ao confirmar as configurações."));
    EXPECT_EQ(r.caixa, int(MsgErro));
    EXPECT_TRUE(logErro().contains(QStringLiteral("update config set")));
    QSqlQuery q = dm().executa(QStringLiteral("select count(*) from config"));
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
    EXPECT_FALSE(dm().emTransacao());
    EXPECT_EQ(CarregaConfiguracao(dm())->idadeLimite, 80);
}

// The screen -----------------------------------------------------------------

TEST_F(ConfiguracaoBanco, SuporteVeTresAbasOsDemaisDuas)
{
    // Only the support session sees them; code 0 alone (nobody logged in) does not.
    for (const auto &[usuario, suporte] : {std::pair{0, true}, std::pair{7, false}, std::pair{0, false}}) {
        sessao().InfoUsuario.Usr_Codigo = usuario;
        sessao().SessaoSuporte = suporte;
        TFrmConfiguracao tela(nullptr, dm());
        EXPECT_TRUE(tela.pcItens->isTabVisible(0));
        EXPECT_TRUE(tela.pcItens->isTabVisible(1));
        EXPECT_EQ(tela.pcItens->isTabVisible(2), suporte) << "usuário " << usuario;
        EXPECT_EQ(tela.pcItens->tabText(2), QStringLiteral("&3 - Parametros"));
    }
}

TEST_F(ConfiguracaoBanco, AbaEscondidaVoltaComoFoiLida)
{
    Configuracao guardada;
    guardada.idadeLimite = 65;
    guardada.modAgenda = true;
    guardada.horaMon = QStringLiteral("08:30:00");
    guardada.webSms = QStringLiteral("http://sms/x");
    guardada.tpOrdemCarne = 1;
    GravaConfiguracao(dm(), guardada);
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (31, '1.01.01.0001', 'MENSALIDADES', 'C')"));

    sessao().InfoUsuario.Usr_Codigo = 7;
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    EXPECT_EQ(tela.edWebSms->text(), QStringLiteral("http://sms/x"));
    EXPECT_EQ(tela.edHoraMon->text(), QStringLiteral("08:30:00"));
    QApplication::setActiveWindow(&tela);
    tela.edPlcMen->edCodigo->setFocus();
    QTest::keyClicks(tela.edPlcMen->edCodigo, QStringLiteral("31"));
    QTest::keyClick(tela.edPlcMen->edCodigo, Qt::Key_Return);
    EXPECT_EQ(tela.edPlcMen->edDescricao->text(), QStringLiteral("1.01.01.0001 - MENSALIDADES"));
    QTest::mouseClick(tela.btGravar, Qt::LeftButton);
    EXPECT_EQ(mensagens.back().first, QStringLiteral("Configuração realizada com sucesso."));

    EXPECT_EQ(tela.result(), QDialog::Accepted);
    Configuracao esperada = guardada;
    esperada.plcMensalidade = 31;
    EXPECT_EQ(CarregaConfiguracao(dm()), esperada);
}

TEST_F(ConfiguracaoBanco, ContaAgrupadoraOuSemNaturezaERecusadaNaSaida)
{
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (1, '1.01', 'RECEITAS', 'C')"));
    dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                "values (2, '1.01.01.0002', 'SEM NATUREZA', null)"));
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    const std::pair<const char *, const char *> casos[] = {
        {"1", "Não é permitido utilizar um plano de contas agrupador, por favor verifique."},
        {"2", "Esse plano de contas está sem a natureza ex. C ou D."},
        {"99", "Plano de contas não encontrado."},
    };
    for (const auto &[codigo, mensagem] : casos) {
        SCOPED_TRACE(codigo);
        mensagens.clear();
        tela.edPlcAbona->edCodigo->setText(QString::fromLatin1(codigo));
        tela.edPlcAbona->busca();
        ASSERT_EQ(mensagens.size(), 1u);
        EXPECT_EQ(mensagens[0].first, QString::fromUtf8(mensagem));
        EXPECT_TRUE(tela.edPlcAbona->edDescricao->text().isEmpty());
    }
}

TEST_F(ConfiguracaoBanco, ContaDesconhecidaNaoEGravada)
{
    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    tela.edPlcFun->edCodigo->setText(QStringLiteral("77"));
    tela.btGravar->click();
    ASSERT_EQ(mensagens.size(), 1u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Plano de contas não encontrado."));
    EXPECT_NE(tela.result(), QDialog::Accepted);
    EXPECT_EQ(CarregaConfiguracao(dm())->plcFuneral, 0);
}

TEST_F(ConfiguracaoBanco, TelaLocalizaEDesvinculaFiguras)
{
    Configuracao cfg;
    cfg.logo = figura("JPG", Qt::red);
    GravaConfiguracao(dm(), cfg);
    const QByteArray bmp = figura("BMP", Qt::yellow);
    const QString arquivo = banco().pasta() + QStringLiteral("/req.bmp");
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp);
    }
    const QString naoFigura = banco().pasta() + QStringLiteral("/texto.jpg");
    {
        QFile f(naoFigura);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é figura");
    }

    TFrmConfiguracao tela(nullptr, dm());
    tela.show();
    EXPECT_FALSE(tela.imagens[TFrmConfiguracao::ImLogo]->pixmap().isNull());
    EXPECT_TRUE(tela.carregaImagem(TFrmConfiguracao::ImReqMedica, arquivo));
    EXPECT_FALSE(tela.carregaImagem(TFrmConfiguracao::ImAux, naoFigura));
    EXPECT_EQ(mensagens.size(), 1u);
    QTest::mouseClick(tela.btDesvincular[TFrmConfiguracao::ImLogo], Qt::LeftButton);
    EXPECT_TRUE(tela.imagens[TFrmConfiguracao::ImLogo]->pixmap().isNull());
    QTest::keyClick(&tela, Qt::Key_F5);

    EXPECT_TRUE(coluna(QStringLiteral("cfg_logo")).isNull());
    EXPECT_TRUE(coluna(QStringLiteral("cfg_imaux")).isNull());
    EXPECT_EQ(coluna(QStringLiteral("cfg_imreqmedica")).toByteArray(), bmp);
}

TEST(ConfiguracaoFiltros, CadaFiguraComSeuFiltro)
{
    // Each search builds its own filter, whatever was searched before.
    EXPECT_TRUE(TFrmConfiguracao::filtroImagem(TFrmConfiguracao::ImLogo).startsWith(QStringLiteral("Arquivo Jpg")));
    EXPECT_TRUE(TFrmConfiguracao::filtroImagem(TFrmConfiguracao::ImReqMedica).startsWith(QStringLiteral("Arquivo Bmp")));
    EXPECT_TRUE(TFrmConfiguracao::filtroImagem(TFrmConfiguracao::ImAux).startsWith(QStringLiteral("Arquivo Jpg")));
}

TEST(ConfiguracaoMenu, TelaAlcancavelPeloNomeDoMenu)
{
    RegistraTelasConfiguracao();
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmConfiguracao")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmEmpresa")));
    RemoveAcao(QStringLiteral("TFrmConfiguracao"));
    RemoveAcao(QStringLiteral("TFrmEmpresa"));
}
