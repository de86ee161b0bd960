// Member printouts: the booklet's titles and layouts, where every document
// goes (printer, preview, copies), the events they leave, the receipt's sums,
// the letters, and a booklet PDF whose barcodes read back as the titles'.

#include "fixtureparcelas.h"

#include "core/report/saida.h"
#include "core/shell/acoesmenu.h"
#include "members/impressoassociado.h"
#include "members/parcelas.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace velkor::teste {
namespace {

using relatorio::BarrasPagina;
using relatorio::DestinoImpressao;
using relatorio::Documento;

struct Emitido {
    Documento doc;
    DestinoImpressao destino;
};

class ImpressoAssociado : public FixtureParcelas {
protected:
    std::vector<Emitido> emitidos;

    void SetUp() override
    {
        FixtureParcelas::SetUp();
        relatorio::DefineDesvioImpressao(
            [this](const Documento &d, const DestinoImpressao &de) { emitidos.push_back({d, de}); });
        auto &s = sessao();
        s.InfoCfg.Cfg_QtdePclImpCarne = 12;
        s.InfoCfg.Cfg_tpOrdemCarne = 0;
        s.InfoUsuario.Usr_impCarne = QStringLiteral("CARNES");
        s.InfoUsuario.Usr_MiniImpressora = QStringLiteral("MINI");
        s.InfoUsuario.Usr_PreviewCarne = 0;
        s.InfoUsuario.Usr_PreviewRemRecAut = 0;
        s.InfoEmp.Emp_Razao = QStringLiteral("TALIVEX ASSISTENCIA LTDA");
        s.InfoEmp.Emp_CidadeUF = QStringLiteral("MARINGA - PR");
        s.InfoEmp.Emp_qtdeViaRecibo = 1;
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
        executa("insert into colaborador (col_codigo, col_nome) values (30, 'VENDEDOR UM')");
        executa("update pessoa set bai_codigo = 1, col_codvendedor = 30, pes_endereco = 'RUA A', pes_numero = '10', "
                "pes_cep = '87000-000' where pes_codigo = 500");
    }
    void TearDown() override
    {
        relatorio::DefineDesvioImpressao({});
        FixtureParcelas::TearDown();
    }

    // `n` monthly fees from January 2027 on, with their barcodes.
    void mensalidades(int n, qint64 serie = 10, qint64 membro = Membro)
    {
        for (int i = 1; i <= n; ++i) {
            titulo(serie, i, 1, 1, QDate(2027, 1, 10).addMonths(i - 1), 89.90, membro);
            dm().executa(QStringLiteral("update recpag set rpg_barras = ?, rpg_dtemissao = ? where rpg_codigo = ? and "
                                        "rpg_parcela = ?"),
                         {*CodigoBarrasTitulo(serie, i), QDate(2026, 12, 14), serie, i});
        }
    }
    QList<QDate> vencimentos(const Linhas &l)
    {
        QList<QDate> v;
        for (int i = 0; i < l.tamanho(); ++i) v << l.valor(i, QStringLiteral("RPG_DTVENCIMENTO")).toDate();
        return v;
    }
    int eventos(const QString &titulo)
    {
        return conta(QStringLiteral("select count(*) from pessoaevento where pev_evento = ?"), {titulo});
    }
    static int barras(const Documento &d)
    {
        int n = 0;
        for (const auto &p : d.paginas)
            for (const auto &i : p.itens) n += std::holds_alternative<BarrasPagina>(i);
        return n;
    }
};

TEST(DocumentoDoLeiauteCarne, CadaLeiauteDaEmpresaEOSeuDocumento)
{
    const int esperado[] = {0, 1, 2, 3, 5, 7, 13, 14, 0};
    for (int leiaute = 0; leiaute <= 8; ++leiaute)
        EXPECT_EQ(impresso::DocumentoDoLeiauteCarne(leiaute), esperado[leiaute]) << leiaute;
}

TEST_F(ImpressoAssociado, CarneTomaAsMensalidadesAbertasMaisAntigasOuMaisRecentesEmOrdem)
{
    mensalidades(30);
    const Linhas cedo = CarregaCarne(dm(), Membro, 12, false);
    ASSERT_EQ(cedo.tamanho(), 12);
    EXPECT_EQ(vencimentos(cedo).front(), QDate(2027, 1, 10));
    EXPECT_EQ(vencimentos(cedo).back(), QDate(2027, 12, 10));
    const Linhas tarde = CarregaCarne(dm(), Membro, 12, true);
    ASSERT_EQ(tarde.tamanho(), 12);
    EXPECT_EQ(vencimentos(tarde).front(), QDate(2028, 7, 10)) << "the 12 latest, still in ascending order";
    EXPECT_EQ(vencimentos(tarde).back(), QDate(2029, 6, 10));
    EXPECT_EQ(CarregaCarne(dm(), Membro, 0, false).tamanho(), 0);
}

TEST_F(ImpressoAssociado, CarneDeixaForaRenegociadasPagasEOutrasNaturezas)
{
    mensalidades(4);
    executa("update recpag set rpg_agrupamento = 99 where rpg_codigo = 10 and rpg_parcela = 1");
    paga(10, 2);
    titulo(11, 1, 3, 1, QDate(2027, 1, 20));  // another nature
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    EXPECT_EQ(vencimentos(l), (QList<QDate>{QDate(2027, 3, 10), QDate(2027, 4, 10)}));
}

TEST_F(ImpressoAssociado, CarneDeMembroSemBairroCidadeCobradorOuVendedorSaiAssimMesmo)
{
    executa("update pessoa set bai_codigo = null, cid_codigo = 77, col_codcobrador = 88, col_codvendedor = null "
            "where pes_codigo = 500");
    mensalidades(2);
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    ASSERT_EQ(l.tamanho(), 2) << "missing rows of the joined tables drop no title";
    EXPECT_EQ(l.valor(0, QStringLiteral("COBRADOR")).toString(), QString());
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_LOGNUMERO")).toString(), QStringLiteral("RUA A, 10"));
}

TEST_F(ImpressoAssociado, CadaLeiauteDeCarneMostraSeusTitulosEBarras)
{
    mensalidades(7);
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    const struct {
        int documento;
        int barrasPorTitulo;
        const char *texto;
    } casos[] = {{1, 2, "JANEIRO"},
                 {2, 1, "BOLETO DE COBRANÇA DE MENSALIDADE TALIVEX"},
                 {3, 1, "PAGÁVEL SOMENTE NAS UNIDADES GANDREL OU COM COBRADORES"},
                 {5, 1, "VENDEDOR UM"},
                 {7, 1, "RECIBO DO SACADO"},
                 {13, 0, "Recebedor"},
                 {14, 0, "Recebi de JOSE DA SILVA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        const Documento d = RelatorioCarne(c.documento, l)->gera();
        EXPECT_GE(d.quantidadePaginas(), 2) << "seven slips do not fit one page";
        EXPECT_EQ(barras(d), 7 * c.barrasPorTitulo);
        EXPECT_GT(d.paginaCom(QString::fromUtf8(c.texto)), 0);
        EXPECT_GT(d.paginaCom(QStringLiteral("JOSE DA SILVA")), 0);
    }
    const Documento corvash = RelatorioCarne(5, l)->gera();
    EXPECT_GT(corvash.paginaCom(QStringLiteral("89,90")), 0) << "the seller's layout shows the value";
    EXPECT_GT(RelatorioCarne(2, l)->gera().paginaCom(QStringLiteral("7/7")), 0) << "running count of the booklet";
    EXPECT_EQ(RelatorioCarne(4, l), nullptr);
}

TEST_F(ImpressoAssociado, CarneVaiParaAImpressoraDoUsuarioComVisualizacaoPorLeiaute)
{
    mensalidades(3);
    const struct {
        int documento, previewUsuario;
        bool visualiza;
    } casos[] = {{2, 0, false}, {2, 1, true}, {13, 0, true}, {14, 0, true}, {7, 0, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        emitidos.clear();
        sessao().InfoUsuario.Usr_PreviewCarne = c.previewUsuario;
        TFrmImpAssociado(nullptr, Membro, c.documento);
        ASSERT_EQ(emitidos.size(), 1u);
        EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("CARNES"));
        EXPECT_EQ(emitidos[0].destino.visualizar, c.visualiza);
        EXPECT_EQ(barras(emitidos[0].doc), c.documento >= 13 ? 0 : 3);
    }
    EXPECT_EQ(eventos(QStringLiteral("IMPRESSÃO DE CARNÊ")), 5);
    EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE CARNÊ")), QStringLiteral("JOSE DA SILVA"));
}

TEST_F(ImpressoAssociado, AbertoPeloNomeComOMapaDaListaEDoCadastro)
{
    mensalidades(2);
    RegistraImpressosAssociado();
    ASSERT_TRUE(AcaoDisponivel(QStringLiteral("TFrmImpAssociado")));
    EXPECT_TRUE(AcaoDisponivel(QStringLiteral("TFrmImpCarterinha")));
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), Membro}, {QStringLiteral("documento"), 2}});
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), Membro},
                            {QStringLiteral("documento"), 12},
                            {QStringLiteral("motivo"), QStringLiteral("DESEMPREGO")}});
    // the cash desk's receipt passes the constructor's values as a list
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr, QVariantList{Membro, 2, 0, QString()});
    // the member record: its key for the removal voucher, the dependant's code for a letter
    insereMembro(600, QStringLiteral("OUTRO"));
    executa("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_valor, rem_codigo, "
            "rpg_removido) values (70, 1, 1, 2, 600, 150, 9, 'ANA REMOVIDA')");
    executa("insert into dependente (pes_codigo, dep_codigo, dep_nome) values (500, 4, 'DEPENDENTE QUATRO')");
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), 600}, {QStringLiteral("documento"), 4},
                            {QStringLiteral("chave"), 9}});
    ExecutaAcao(QStringLiteral("TFrmImpAssociado"), nullptr,
                QVariantMap{{QStringLiteral("pes_codigo"), Membro}, {QStringLiteral("documento"), 9},
                            {QStringLiteral("chave"), 4}, {QStringLiteral("dep_codigo"), 4}});
    RemoveAcao(QStringLiteral("TFrmImpAssociado"));
    RemoveAcao(QStringLiteral("TFrmImpCarterinha"));
    ASSERT_EQ(emitidos.size(), 5u);
    EXPECT_EQ(barras(emitidos[2].doc), 2);
    EXPECT_GT(emitidos[3].doc.paginaCom(QStringLiteral("ANA REMOVIDA")), 0);
    EXPECT_GT(emitidos[4].doc.paginaCom(QStringLiteral("DEPENDENTE QUATRO")), 0);
    EXPECT_EQ(barras(emitidos[0].doc), 2);
    EXPECT_GT(emitidos[1].doc.paginaCom(QStringLiteral("DESEMPREGO")), 0);
}

TEST_F(ImpressoAssociado, CarneSemMensalidadeOuDocumentoDesconhecidoNaoImprimeNemRegistra)
{
    TFrmImpAssociado(nullptr, Membro, 2);
    mensalidades(2);
    TFrmImpAssociado(nullptr, Membro, 0);
    TFrmImpAssociado(nullptr, Membro, 6);
    sessao().InfoCfg.Cfg_QtdePclImpCarne = 0;
    TFrmImpAssociado(nullptr, Membro, 2);
    EXPECT_TRUE(emitidos.empty());
    EXPECT_EQ(eventos(QStringLiteral("IMPRESSÃO DE CARNÊ")), 0);
    EXPECT_TRUE(mensagens.empty());
}

class ReciboAssociado : public ImpressoAssociado {
protected:
    void SetUp() override
    {
        ImpressoAssociado::SetUp();
        mensalidades(3);
        executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura) values (5, 20, current_date)");
        executa("insert into conta (cta_codigo, cta_descricao) values (1, 'CAIXA')");
        // two titles of 89,90 settled for 150,00 (a discount), paid in two means
        for (int p : {2, 1})
            dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                                        "bxa_desconto, bxa_dtbaixa) values (40, 10, ?, 5, 89.90, 14.90, current_date)"),
                         {p});
        for (const char *v : {"100.00", "50.00"})
            dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, "
                                        "bcx_natureza, bcx_tipo, bcx_valor) values (gen_id(gen_bancocaixa,1), 1, 5, "
                                        "40, 'C', 1, ?)"),
                         {QString::fromLatin1(v)});
    }
};

TEST_F(ReciboAssociado, SomaOsMovimentosDaBaixaEListaCadaVencimento)
{
    const auto r = CarregaRecibo(dm(), 40);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valorPago.toBr(), QStringLiteral("150,00")) << "what was paid, not the titles' 179,80";
    EXPECT_EQ(r->vencimentos, (QList<QDate>{QDate(2027, 1, 10), QDate(2027, 2, 10)}));
    EXPECT_EQ(r->caixa, QStringLiteral("20 - COBRADOR"));
    EXPECT_EQ(r->contrato, QStringLiteral("1500"));
    const Documento d = DocumentoRecibo(*r, QDate(2026, 12, 14));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const QStringList t = d.paginas[0].textos();
    EXPECT_TRUE(t.contains(QStringLiteral("A importância de: 150,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Com vencimento em : 10/01/2027")));
    EXPECT_TRUE(t.contains(QStringLiteral("Com vencimento em : 10/02/2027")));
    EXPECT_TRUE(t.contains(QStringLiteral("Caixa : 20 - COBRADOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("MARINGA - PR ,14 de dezembro de 2026.")));
    EXPECT_FALSE(CarregaRecibo(dm(), 41));
}

TEST_F(ReciboAssociado, CopiasDaEmpresaNaMiniImpressoraSemVisualizarNemEvento)
{
    for (int vias : {0, 1, 2}) {
        SCOPED_TRACE(vias);
        emitidos.clear();
        sessao().InfoEmp.Emp_qtdeViaRecibo = vias;
        sessao().InfoUsuario.Usr_PreviewRemRecAut = 1;
        TFrmImpAssociado(nullptr, 40, impresso::Recibo);
        if (vias == 0) {
            EXPECT_TRUE(emitidos.empty());
            continue;
        }
        ASSERT_EQ(emitidos.size(), 1u);
        EXPECT_EQ(emitidos[0].destino.copias, vias);
        EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("MINI"));
        EXPECT_FALSE(emitidos[0].destino.visualizar);
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

TEST_F(ImpressoAssociado, CartasEDeclaracoesVisualizamERegistramSeuEvento)
{
    executa("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')");
    executa("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome, dep_sexo, dep_dtcadastro) "
            "values (500, 1, 1, 'MARIA DA SILVA', 1, '2026-01-02')");
    const struct {
        int documento;
        const char *evento;
        const char *texto;
    } casos[] = {
        {9, "IMPRESSÃO DE DOCTO DE EXCLUSÃO DE DEPENDENTE\rDEPENDENTE : MARIA DA SILVA", "Grau: FILHO"},
        {10, "IMPRESSÃO DE DOCTO DE INCLUSÃO DE DEPENDENTE\rDEPENDENTE : MARIA DA SILVA", "Sexo: FEMININO"},
        {11, "IMPRESSÃO DE DECLARAÇÃO DE TRANSFERÊNCIA", "DECLARAÇÃO DE TRANSFERÊNCIA DE PLANO"},
        {12, "IMPRESSÃO DE CANCELAMENTO \rMOTIVO : MUDOU DE CIDADE", "MUDOU DE CIDADE"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        emitidos.clear();
        TFrmImpAssociado(nullptr, Membro, c.documento, 1, QStringLiteral("mudou de cidade"));
        ASSERT_EQ(emitidos.size(), 1u);
        EXPECT_TRUE(emitidos[0].destino.visualizar);
        EXPECT_TRUE(emitidos[0].destino.impressora.isEmpty()) << "the current printer";
        EXPECT_GT(emitidos[0].doc.paginaCom(QString::fromUtf8(c.texto)), 0);
        EXPECT_GT(emitidos[0].doc.paginaCom(QStringLiteral("JOSE DA SILVA")), 0);
        EXPECT_EQ(eventos(QString::fromUtf8(c.evento)), 1);
    }
    EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE DECLARAÇÃO DE TRANSFERÊNCIA")), QStringLiteral("500"));
}

TEST_F(ImpressoAssociado, ValeDeRemocaoSaiEmDuasViasComOEventoNoMembroDaRemocao)
{
    insereMembro(600, QStringLiteral("PEDRO REMOVIDO"));
    dm().executa(QStringLiteral(
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, rpg_valor, "
        "rem_codigo, rpg_dtremocao, rpg_hrremocao, rpg_removido, rpg_localremocao) values "
        "(70, 1, 1, 2, 600, '2026-12-20', 150, 9, '2026-12-14', '10:30', 'ANA REMOVIDA', 'HOSPITAL')"));
    sessao().InfoUsuario.Usr_PreviewRemRecAut = 1;
    TFrmImpAssociado(nullptr, 9, impresso::Remocao);
    ASSERT_EQ(emitidos.size(), 1u);
    EXPECT_EQ(emitidos[0].destino.copias, 2);
    EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("MINI"));
    EXPECT_TRUE(emitidos[0].destino.visualizar);
    const Documento &d = emitidos[0].doc;
    for (const char *t : {"REMOÇÃO Nº 9", "Removido: ANA REMOVIDA", "Valor: 150,00", "ASSINATURA DO REMOVIDO"})
        EXPECT_GT(d.paginaCom(QString::fromUtf8(t)), 0) << t;
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 600 and pev_evento = ?"),
                    {QStringLiteral("IMPRESSÃO DE REMOÇÃO Nº 9")}),
              1);
}

TEST_F(ImpressoAssociado, GuiaSemModeloDaEmpresaAvisaDepoisDoEvento)
{
    DefineLeitorGuia([](TDm &, qint64 r) {
        DadosGuia g;
        g.numero = r;
        g.pesCodigo = 500;
        g.paciente = QStringLiteral("JOSE DA SILVA");
        g.valor = Money::fromInt(60);
        return std::optional<DadosGuia>(g);
    });
    for (int modelo : {0, 1, 2, 3}) {
        SCOPED_TRACE(modelo);
        emitidos.clear();
        mensagens.clear();
        sessao().InfoEmp.Emp_ModGuiaConsulta = modelo;
        TFrmImpAssociado(nullptr, 31, impresso::GuiaConsulta);
        EXPECT_EQ(emitidos.size(), modelo == 1 || modelo == 2 ? 1u : 0u);
        EXPECT_EQ(mensagens.size(), modelo == 0 ? 1u : 0u);
    }
    DefineLeitorGuia({});
    EXPECT_EQ(eventos(QStringLiteral("IMPRESSÃO DE GUIA DE CONSULTA Nº 31")), 4);
}

// The booklet as PDF, rasterised, and every EAN-13 on it read back.
TEST_F(ImpressoAssociado, BarrasDoCarneEmPdfSaoLidasDeVoltaComoAsDosTitulos)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (pdftoppm.isEmpty() || zbarimg.isEmpty()) GTEST_SKIP() << "pdftoppm or zbarimg missing (scripts/deps)";
    mensalidades(3);
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    relatorio::salvaPdf(RelatorioCarne(impresso::CarneBoleto, l)->gera(), pdf);
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf,
                       pasta.filePath(QStringLiteral("pg"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    std::set<QString> lidos;
    for (const QString &png : QDir(pasta.path()).entryList({QStringLiteral("pg*.png")})) {
        QProcess z;
        z.start(zbarimg, {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sean13.enable"),
                          pasta.filePath(png)});
        ASSERT_TRUE(z.waitForFinished(60000));
        for (const QString &s : QString::fromLatin1(z.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            lidos.insert(s.trimmed());
    }
    std::set<QString> esperados;
    for (int i = 0; i < l.tamanho(); ++i) esperados.insert(l.valor(i, QStringLiteral("RPG_BARRAS")).toString());
    EXPECT_EQ(lidos, esperados);
}

}  // namespace
}  // namespace velkor::teste
