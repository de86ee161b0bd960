// Member printouts: the booklet's titles and layouts, where every document
// goes (printer, preview, copies), the events they leave, the receipt's sums,
// the letters, and a booklet PDF whose barcodes read back as the titles'.

#include "fixtureimpressos.h"

#include "core/report/saida.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace velkor::teste {
namespace {

// The array index is the company's layout number and the value the document it prints: layout 4
// gives document 5 and layout 7 gives 14. Layouts 0 and 8 give 0, which stands for no printout.
TEST(DocumentoDoLeiauteCarne, CadaLeiauteDaEmpresaEOSeuDocumento)
{
    const int esperado[] = {0, 1, 2, 3, 5, 7, 13, 14, 0};
    for (int leiaute = 0; leiaute <= 8; ++leiaute)
        EXPECT_EQ(impresso::DocumentoDoLeiauteCarne(leiaute), esperado[leiaute]) << leiaute;
}

TEST_F(ImpressoAssociado, CarneTomaAsMensalidadesAbertasMaisAntigasOuMaisRecentesEmOrdem)
{
    // Thirty fees run from 10/01/2027 to 10/06/2029, more than two booklets of 12, so the earliest
    // and the latest choice share no title.
    mensalidades(30);
    const Linhas cedo = CarregaCarne(dm(), Membro, 12, false);
    ASSERT_EQ(cedo.tamanho(), 12);
    EXPECT_EQ(vencimentos(cedo).front(), QDate(2027, 1, 10));
    EXPECT_EQ(vencimentos(cedo).back(), QDate(2027, 12, 10));
    // The latest twelve are instalments 19 to 30, and 18 months after January 2027 is July 2028.
    // Picking them needs a descending order, so the rows must be turned round again before they
    // are returned.
    const Linhas tarde = CarregaCarne(dm(), Membro, 12, true);
    ASSERT_EQ(tarde.tamanho(), 12);
    EXPECT_EQ(vencimentos(tarde).front(), QDate(2028, 7, 10)) << "the 12 latest, still in ascending order";
    EXPECT_EQ(vencimentos(tarde).back(), QDate(2029, 6, 10));
    // A limit of 0 means no titles, not an absence of limit.
    EXPECT_EQ(CarregaCarne(dm(), Membro, 0, false).tamanho(), 0);
}

TEST_F(ImpressoAssociado, CarneDeixaForaRenegociadasPagasEOutrasNaturezas)
{
    // Of the four fees, the first is absorbed by a renegotiation and the second is settled, which
    // leaves March and April. The title of nature 3 falls due between January and February, so the
    // date alone would let it in.
    mensalidades(4);
    executa("update recpag set rpg_agrupamento = 99 where rpg_codigo = 10 and rpg_parcela = 1");
    paga(10, 2);
    titulo(11, 1, 3, 1, QDate(2027, 1, 20));  // another nature
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    EXPECT_EQ(vencimentos(l), (QList<QDate>{QDate(2027, 3, 10), QDate(2027, 4, 10)}));
}

// A supplier's receivable under the member's code is no fee of his.
TEST_F(ImpressoAssociado, CarneDeixaForaOTituloDoFornecedorDeMesmoCodigo)
{
    // Code 500 now belongs to two persons who differ only in nature. A join on the code alone
    // would return each fee twice.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR')");
    mensalidades(2);
    titulo(30, 1, 1, 1, QDate(2027, 1, 20));
    executa("update recpag set pes_natureza = 2 where rpg_codigo = 30");
    // titulo does not write the person's nature, so 10/1 keeps what the table gives it while 10/2
    // states 1 outright. Both count as the member's; only the title marked 2 stays out.
    executa("update recpag set pes_natureza = 1 where rpg_codigo = 10 and rpg_parcela = 2");
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    EXPECT_EQ(vencimentos(l), (QList<QDate>{QDate(2027, 1, 10), QDate(2027, 2, 10)}));
}

TEST_F(ImpressoAssociado, CarneDeMembroSemBairroCidadeCobradorOuVendedorSaiAssimMesmo)
{
    // Covers both ways a joined row can be absent: district and seller are null, while city 77 and
    // collector 88 are codes that have no row.
    executa("update pessoa set bai_codigo = null, cid_codigo = 77, col_codcobrador = 88, col_codvendedor = null "
            "where pes_codigo = 500");
    mensalidades(2);
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    ASSERT_EQ(l.tamanho(), 2) << "missing rows of the joined tables drop no title";
    // The missing collector reads as empty text, and the street and number still come out joined.
    EXPECT_EQ(l.valor(0, QStringLiteral("COBRADOR")).toString(), QString());
    EXPECT_EQ(l.valor(0, QStringLiteral("PES_LOGNUMERO")).toString(), QStringLiteral("RUA A, 10"));
}

TEST_F(ImpressoAssociado, CadaLeiauteDeCarneMostraSeusTitulosEBarras)
{
    mensalidades(7);
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    // Each case pairs a document with its barcodes per slip and a phrase expected on it, so
    // swapped layouts would show.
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
        // Every layout is built from the same rows, so loading them once is enough.
        const Documento d = RelatorioCarne(c.documento, l)->gera();
        EXPECT_GE(d.quantidadePaginas(), 2) << "seven slips do not fit one page";
        // Document 1 prints two codes on each slip, 14 for the seven fees; documents 13 and 14
        // print none.
        EXPECT_EQ(barras(d), 7 * c.barrasPorTitulo);
        // A result above 0 is taken as the number of a page holding the text.
        EXPECT_GT(d.paginaCom(QString::fromUtf8(c.texto)), 0);
        EXPECT_GT(d.paginaCom(QStringLiteral("JOSE DA SILVA")), 0);
    }
    const Documento corvash = RelatorioCarne(5, l)->gera();
    EXPECT_GT(corvash.paginaCom(QStringLiteral("89,90")), 0) << "the seller's layout shows the value";
    EXPECT_GT(corvash.paginaCom(QStringLiteral("( = ) Valor do Documento")), 0) << "under its caption";
    EXPECT_GT(RelatorioCarne(2, l)->gera().paginaCom(QStringLiteral("7/7")), 0) << "running count of the booklet";
    // A number without a booklet layout gives a null pointer, so a caller must test the result
    // before calling gera.
    EXPECT_EQ(RelatorioCarne(4, l), nullptr);
}

TEST_F(ImpressoAssociado, CarneVaiParaAImpressoraDoUsuarioComVisualizacaoPorLeiaute)
{
    mensalidades(3);
    // Document 2 follows the user's preview setting, shown with 0 and 1. Documents 13 and 14 open
    // the preview even with the setting at 0, while 7 prints straight away like 2.
    const struct {
        int documento, previewUsuario;
        bool visualiza;
    } casos[] = {{2, 0, false}, {2, 1, true}, {13, 0, true}, {14, 0, true}, {7, 0, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.documento);
        emitidos.clear();
        sessao().InfoUsuario.Usr_PreviewCarne = c.previewUsuario;
        // The constructor does the whole job, so the document is already in emitidos on the next
        // line and the object can be dropped at once.
        TFrmImpAssociado(nullptr, Membro, c.documento);
        ASSERT_EQ(emitidos.size(), 1u);
        EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("CARNES"));
        EXPECT_EQ(emitidos[0].destino.visualizar, c.visualiza);
        EXPECT_EQ(barras(emitidos[0].doc), c.documento >= 13 ? 0 : 3);
    }
    // Clearing emitidos does not touch the database, so the events of all five cases add up here.
    // The preview makes no difference to them.
    EXPECT_EQ(eventos(QStringLiteral("IMPRESSÃO DE CARNÊ")), 5);
    EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE CARNÊ")), QStringLiteral("JOSE DA SILVA"));
}

TEST_F(ImpressoAssociado, CarneSemMensalidadeOuDocumentoDesconhecidoNaoImprimeNemRegistra)
{
    // A booklet that does not come out says why; a document number of no
    // printout does nothing.
    TFrmImpAssociado(nullptr, Membro, 2);
    // The fees are written only after the first call, which therefore meets a member without any.
    // From here on a refusal has another cause.
    mensalidades(2);
    TFrmImpAssociado(nullptr, Membro, 0);
    TFrmImpAssociado(nullptr, Membro, 6);
    // With open fees and a valid document, only the booklet size of 0 can stop this printout.
    sessao().InfoCfg.Cfg_QtdePclImpCarne = 0;
    TFrmImpAssociado(nullptr, Membro, 2);
    EXPECT_TRUE(emitidos.empty());
    EXPECT_EQ(eventos(QStringLiteral("IMPRESSÃO DE CARNÊ")), 0);
    // Four calls leave two messages, in the order of the calls: documents 0 and 6 add none.
    ASSERT_EQ(mensagens.size(), 2u);
    EXPECT_EQ(mensagens[0].first, QStringLiteral("Carnê não impresso: o associado não possui mensalidades em aberto."));
    EXPECT_EQ(mensagens[1].first,
              QStringLiteral("Carnê não impresso: a quantidade de parcelas por carnê não está configurada."));
}

// Settlement 40 covers two fees with two payments. Each fee of 89,90 less 14,90 comes to 75,00,
// and the two make the 150,00 paid as 100,00 plus 50,00. A join of titles with payments would give
// four rows, so neither side may be summed across the other.
class ReciboAssociado : public ImpressoAssociado {
protected:
    void SetUp() override
    {
        ImpressoAssociado::SetUp();
        mensalidades(3);
        // Desk 5 belongs to staff member 20, which is where the receipt's "20 - COBRADOR" comes
        // from.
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
    // The desk is shown by its operator's code and name, not by desk number 5.
    EXPECT_EQ(r->caixa, QStringLiteral("20 - COBRADOR"));
    EXPECT_EQ(r->contrato, QStringLiteral("1500"));
    // The date is passed in, so the line with the city and the date written out does not depend on
    // the day the test runs.
    const Documento d = DocumentoRecibo(*r, QDate(2026, 12, 14));
    ASSERT_EQ(d.quantidadePaginas(), 1);
    const QStringList t = d.paginas[0].textos();
    EXPECT_TRUE(t.contains(QStringLiteral("A importância de: 150,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Com vencimento em : 10/01/2027")));
    EXPECT_TRUE(t.contains(QStringLiteral("Com vencimento em : 10/02/2027")));
    EXPECT_TRUE(t.contains(QStringLiteral("Caixa : 20 - COBRADOR")));
    EXPECT_TRUE(t.contains(QStringLiteral("MARINGA - PR ,14 de dezembro de 2026.")));
    // A settlement code without rows gives an empty result, not a blank receipt.
    EXPECT_FALSE(CarregaRecibo(dm(), 41));
}

// 10/3 (89,90) paid 30,00 in desk 5 and absorbed by a renegotiation
// afterwards: the money was received, so its receipt is still reprinted.
TEST_F(ReciboAssociado, RecebidoEmTituloRenegociadoDepoisAindaSeReimprime)
{
    executa("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa) "
            "values (42, 10, 3, 5, 30.00, 0, current_date)");
    executa("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
            "bcx_valor) values (gen_id(gen_bancocaixa,1), 1, 5, 42, 'C', 1, 30.00)");
    // The title now has type 3 and a group, the mark that keeps a fee out of the booklet. The
    // receipt must not use that filter, since it starts from the settlement.
    executa("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 10 and rpg_parcela = 3");
    const auto r = CarregaRecibo(dm(), 42);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->valorPago.toBr(), QStringLiteral("30,00"));
    // Only 10/3 belongs to settlement 42; the two fees of settlement 40 do not appear.
    EXPECT_EQ(r->vencimentos, QList<QDate>{QDate(2027, 3, 10)});
    EXPECT_EQ(r->contrato, QStringLiteral("1500"));
    EXPECT_EQ(r->caixa, QStringLiteral("20 - COBRADOR"));
}

// A supplier registered under the member's code is another person: the
// receipt names the member and lists each due date once.
TEST_F(ReciboAssociado, FornecedorDeMesmoCodigoNaoEntraNoRecibo)
{
    // The supplier has a contract of his own, 9999, so a join on the code alone would show either
    // as the wrong contract or as repeated dates.
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome) "
            "values (500, 2, 9999, 'FORNECEDOR DE MESMO CODIGO')");
    const auto r = CarregaRecibo(dm(), 40);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->contrato, QStringLiteral("1500"));
    EXPECT_EQ(r->vencimentos, (QList<QDate>{QDate(2027, 1, 10), QDate(2027, 2, 10)}));
}

// A supplier's credit stored under the member's code (the manual entry's)
// is the supplier's: its settlement prints no receipt of the member's.
TEST_F(ReciboAssociado, CreditoDoFornecedorDeMesmoCodigoNaoDaReciboDoAssociado)
{
    executa("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (500, 2, 'FORNECEDOR DE MESMO CODIGO')");
    // Here the title itself carries nature 2, although member 500 exists with the same code. Its
    // settlement has a desk and a payment like the others, so the nature is the only reason for
    // refusing it.
    executa("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, pes_natureza, rpg_origem, rpg_tipo, rpg_valor, "
            "rpg_dtemissao, rpg_dtvencimento) values (60, 1, 500, 2, 3, 1, 75.00, current_date, current_date)");
    executa("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa) "
            "values (43, 60, 1, 5, 75.00, 0, current_date)");
    executa("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
            "bcx_valor) values (gen_id(gen_bancocaixa,1), 1, 5, 43, 'C', 1, 75.00)");
    EXPECT_FALSE(CarregaRecibo(dm(), 43));
    EXPECT_TRUE(CarregaRecibo(dm(), 40)) << "the member's own receipt";
}

// The company's copies on the receipt printer; the user's "VISUALIZAR" for
// receipts opens the preview first (from which it may still be saved even
// when the company asks for no copies). No event either way.
TEST_F(ReciboAssociado, CopiasDaEmpresaNaMiniImpressoraVisualizandoSeOUsuarioPedeSemEvento)
{
    // Runs the six combinations of preview and copies. Only no copies without preview sends
    // nothing out; the other five each emit one document.
    for (int visualizar : {0, 1}) {
        for (int vias : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "vias " << vias << " visualizar " << visualizar);
            emitidos.clear();
            sessao().InfoEmp.Emp_qtdeViaRecibo = vias;
            sessao().InfoUsuario.Usr_PreviewRemRecAut = visualizar;
            TFrmImpAssociado(nullptr, 40, impresso::Recibo);
            if (vias == 0 && visualizar == 0) {
                EXPECT_TRUE(emitidos.empty());
                continue;
            }
            ASSERT_EQ(emitidos.size(), 1u);
            // The copies are a number on the destination, so two copies are still one entry in
            // emitidos. With preview and 0 copies the destination keeps the 0.
            EXPECT_EQ(emitidos[0].destino.copias, vias);
            EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("MINI"));
            EXPECT_EQ(emitidos[0].destino.visualizar, visualizar == 1);
        }
    }
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

TEST_F(ImpressoAssociado, CartasEDeclaracoesVisualizamERegistramSeuEvento)
{
    executa("insert into parentesco (prt_codigo, prt_descricao) values (1, 'FILHO')");
    // Kinship 1 and sex 1 are what the cases below expect to read as "Grau: FILHO" and "Sexo:
    // FEMININO".
    executa("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome, dep_sexo, dep_dtcadastro) "
            "values (500, 1, 1, 'MARIA DA SILVA', 1, '2026-01-02')");
    // Each case gives the document, its full event title and a phrase from its text. For 9, 10 and
    // 12 the title goes on after a carriage return with the dependant or the reason, so the
    // details are part of what is matched.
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
        // Passes dependant 1 and the reason in every case, though not every document uses them.
        // The reason goes in as lower case and is expected in capitals, both on the page and in
        // the event.
        TFrmImpAssociado(nullptr, Membro, c.documento, 1, QStringLiteral("mudou de cidade"));
        ASSERT_EQ(emitidos.size(), 1u);
        // The user's preview settings are both off in the fixture, so these letters open the
        // preview by themselves.
        EXPECT_TRUE(emitidos[0].destino.visualizar);
        EXPECT_TRUE(emitidos[0].destino.impressora.isEmpty()) << "the current printer";
        EXPECT_GT(emitidos[0].doc.paginaCom(QString::fromUtf8(c.texto)), 0);
        EXPECT_GT(emitidos[0].doc.paginaCom(QStringLiteral("JOSE DA SILVA")), 0);
        // Each title differs, so the count stays at 1 although events of earlier cases remain in
        // the table.
        EXPECT_EQ(eventos(QString::fromUtf8(c.evento)), 1);
    }
    // The transfer declaration stores the member's code as the event text, where the booklet
    // stores his name.
    EXPECT_EQ(ultimoEvento(QStringLiteral("IMPRESSÃO DE DECLARAÇÃO DE TRANSFERÊNCIA")), QStringLiteral("500"));
}

TEST_F(ImpressoAssociado, ValeDeRemocaoSaiEmDuasViasComOEventoNoMembroDaRemocao)
{
    // A second member makes it visible whose record gets the event: the removal is his, not member
    // 500's.
    insereMembro(600, QStringLiteral("PEDRO REMOVIDO"));
    dm().executa(QStringLiteral(
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, rpg_valor, "
        "rem_codigo, rpg_dtremocao, rpg_hrremocao, rpg_removido, rpg_localremocao) values "
        "(70, 1, 1, 2, 600, '2026-12-20', 150, 9, '2026-12-14', '10:30', 'ANA REMOVIDA', 'HOSPITAL')"));
    sessao().InfoUsuario.Usr_PreviewRemRecAut = 1;
    // The code passed is the removal's, 9, not a member's. The member has to be found through the
    // title that carries rem_codigo 9.
    TFrmImpAssociado(nullptr, 9, impresso::Remocao);
    ASSERT_EQ(emitidos.size(), 1u);
    // Two copies even though the company's receipt copies are set to 1, so that setting does not
    // govern this voucher.
    EXPECT_EQ(emitidos[0].destino.copias, 2);
    EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("MINI"));
    EXPECT_TRUE(emitidos[0].destino.visualizar);
    const Documento &d = emitidos[0].doc;
    for (const char *t : {"REMOÇÃO Nº 9", "Removido: ANA REMOVIDA", "Valor: 150,00", "ASSINATURA DO REMOVIDO"})
        EXPECT_GT(d.paginaCom(QString::fromUtf8(t)), 0) << t;
    // Counts for member 600 only, and the title carries the removal number.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 600 and pev_evento = ?"),
                    {QStringLiteral("IMPRESSÃO DE REMOÇÃO Nº 9")}),
              1);
}

// Requisitions read straight from the clinic tables: 31 with every row it
// points at, 32 whose speciality, doctor, clinic and procedure are gone or unset.
class GuiaDeConsulta : public ImpressoAssociado {
protected:
    // The base SetUp comes first because the rows point at city 1 and member 500. Requisition 32
    // mixes the kinds of gap: doctor 9 and clinic 8 have no row, speciality is 0, and value and
    // procedure are null.
    void SetUp() override
    {
        ImpressoAssociado::SetUp();
        executa("insert into medico (med_codigo, med_nome) values (1, 'DR CARLOS')");
        executa("insert into especialidade (esp_codigo, esp_descricao) values (4, 'CARDIOLOGIA')");
        executa("insert into clinica (cli_codigo, cid_codigo, cli_nome, cli_endereco, cli_numero) "
                "values (2, 1, 'CLINICA VIDA', 'AV BRASIL', '100')");
        executa("insert into requisicaomedica (rme_codigo, rme_valor, rme_data, rme_hora, med_codigo, cli_codigo, "
                "esp_codigo, pes_codigo, rme_paciente, rme_procedimento, rme_microlog) values "
                "(31, 60.50, '2026-12-14', '09:30', 1, 2, 4, 500, 'MARIA DA SILVA', 2, '003 - ANA')");
        executa("insert into requisicaomedica (rme_codigo, rme_valor, rme_data, rme_hora, med_codigo, cli_codigo, "
                "esp_codigo, pes_codigo, rme_paciente, rme_procedimento, rme_microlog) values "
                "(32, null, '2026-12-15', '14:00', 9, 8, 0, 500, 'JOSE DA SILVA', null, '003 - ANA')");
    }
};

TEST_F(GuiaDeConsulta, CarregaARequisicaoComESemSuasLinhasOpcionais)
{
    const auto cheia = CarregaGuia(dm(), 31);
    ASSERT_TRUE(cheia);
    EXPECT_EQ(cheia->numero, 31);
    EXPECT_EQ(cheia->pesCodigo, 500);
    EXPECT_EQ(cheia->data, QDate(2026, 12, 14));
    EXPECT_EQ(cheia->hora, QStringLiteral("09:30"));
    EXPECT_EQ(cheia->paciente, QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(cheia->medico, QStringLiteral("DR CARLOS"));
    EXPECT_EQ(cheia->especialidade, QStringLiteral("CARDIOLOGIA"));
    EXPECT_EQ(cheia->clinica, QStringLiteral("CLINICA VIDA"));
    // The address is the street and the number joined by a comma and a space.
    EXPECT_EQ(cheia->endereco, QStringLiteral("AV BRASIL, 100"));
    EXPECT_EQ(cheia->cidade, QStringLiteral("MARINGA - PR"));
    EXPECT_EQ(cheia->atendente, QStringLiteral("003 - ANA"));
    // The stored procedure type 2 becomes the wording for both services.
    EXPECT_EQ(cheia->procedimento, QStringLiteral("CONSULTA + PROCEDIMENTO"));
    EXPECT_EQ(cheia->valor.toBr(), QStringLiteral("60,50"));

    const auto vazia = CarregaGuia(dm(), 32);
    ASSERT_TRUE(vazia) << "a requisition whose doctor and clinic are gone still has its guide";
    EXPECT_EQ(vazia->paciente, QStringLiteral("JOSE DA SILVA"));
    // The city is empty as well, because it is reached through the clinic and not through the
    // member, who does have one.
    for (const QString &t : {vazia->medico, vazia->especialidade, vazia->clinica, vazia->endereco, vazia->cidade,
                             vazia->procedimento})
        EXPECT_TRUE(t.isEmpty()) << t.toStdString();
    // A null value reads as zero, so the guide can print 0,00.
    EXPECT_TRUE(vazia->valor.isZero());

    // A clinic without address or city: the address keeps its comma, the city stays blank.
    executa("update requisicaomedica set cli_codigo = 3 where rme_codigo = 32");
    executa("insert into clinica (cli_codigo, cli_nome) values (3, 'POSTO')");
    // Clinic 3 exists but has neither street nor number, so only the separator is left. This
    // differs from a missing clinic, whose address is wholly empty.
    EXPECT_EQ(CarregaGuia(dm(), 32)->endereco, QStringLiteral(", "));
    EXPECT_EQ(CarregaGuia(dm(), 32)->cidade, QString());

    // Only a requisition that does not exist gives no guide at all.
    EXPECT_FALSE(CarregaGuia(dm(), 99));
}

TEST(TextoProcedimento, CadaTipoDaRequisicao)
{
    // The index is the type plus 1, so that -1 lands on the first entry. Types outside 0 to 2 give
    // empty text, seen here with -1 and 3.
    const char *esperado[] = {"", "CONSULTA", "PROCEDIMENTO", "CONSULTA + PROCEDIMENTO", ""};
    for (int tipo = -1; tipo <= 3; ++tipo)
        EXPECT_EQ(TextoProcedimento(tipo), QString::fromLatin1(esperado[tipo + 1])) << tipo;
}

TEST_F(GuiaDeConsulta, ModeloDaEmpresaEscolheOCabecalhoEAvisaQuandoNaoConfigurado)
{
    // Model 0 prints nothing and warns, models 1 and 2 print under their own heading, and 3 prints
    // nothing without a word.
    const struct {
        int modelo;
        const char *cabecalho;  // nullptr: nothing printed
        bool aviso;
    } casos[] = {{0, nullptr, true},
                 {1, "TALIVEX CLÍNICA MÉDICA", false},
                 {2, "GANDREL", false},
                 {3, nullptr, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modelo);
        emitidos.clear();
        // Messages pile up across cases too, so both lists are emptied before each one.
        mensagens.clear();
        sessao().InfoEmp.Emp_ModGuiaConsulta = c.modelo;
        // Only model 2 runs with the preview on, so one loop covers printing directly and with
        // preview.
        sessao().InfoUsuario.Usr_PreviewRemRecAut = c.modelo == 2 ? 1 : 0;
        TFrmImpAssociado(nullptr, 31, impresso::GuiaConsulta);
        EXPECT_EQ(mensagens.size(), c.aviso ? 1u : 0u);
        if (c.aviso) {
            EXPECT_EQ(mensagens[0].first, GuiaNaoConfigurada);
            // The company's settings open only in the support's session: the
            // office learns whom to ask, and where he chooses the layout.
            for (const char *parte : {"suporte", "Supervisor > Empresa", "\"2 - Configurações\"", "\"Guia de consulta\""})
                EXPECT_TRUE(GuiaNaoConfigurada.contains(QString::fromUtf8(parte))) << parte;
        }
        // The cases without a heading end here, after their messages have been checked.
        if (!c.cabecalho) {
            EXPECT_TRUE(emitidos.empty());
            continue;
        }
        ASSERT_EQ(emitidos.size(), 1u);
        EXPECT_EQ(emitidos[0].destino.impressora, QStringLiteral("MINI"));
        EXPECT_EQ(emitidos[0].destino.visualizar, c.modelo == 2);
        EXPECT_EQ(emitidos[0].destino.copias, 1);
        const Documento &d = emitidos[0].doc;
        ASSERT_EQ(d.quantidadePaginas(), 1);
        // The pharmacy line at the foot of the guide changes with the model as the heading does.
        const QString firma = c.modelo == 1 ? QStringLiteral("TALIVEX") : QStringLiteral("GANDREL");
        for (const QString &t :
             {QString::fromUtf8(c.cabecalho), QStringLiteral("GUIA DE CONSULTA Nº 31"),
              QStringLiteral("Data: 14/12/2026  Hora: 09:30"), QStringLiteral("Paciente: MARIA DA SILVA"),
              QStringLiteral("Médico: DR CARLOS"), QStringLiteral("Especialidade: CARDIOLOGIA"),
              QStringLiteral("Atendimento: CONSULTA + PROCEDIMENTO"), QStringLiteral("Clínica: CLINICA VIDA"),
              QStringLiteral("AV BRASIL, 100"), QStringLiteral("MARINGA - PR"), QStringLiteral("Valor: 60,50"),
              QStringLiteral("Atendente: 003 - ANA"), QStringLiteral("A FARMÁCIA ") + firma})
            EXPECT_GT(d.paginaCom(t), 0) << t.toStdString();
    }
    // Only the guides that went out leave their event on the requisition's
    // member, the patient as its text: no layout, nothing printed, no event.
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 500 and pev_evento = ? "
                                   "and cast(pev_texto as varchar(100)) = 'MARIA DA SILVA'"),
                    {QStringLiteral("IMPRESSÃO DE GUIA DE CONSULTA Nº 31")}),
              2);
}

TEST_F(GuiaDeConsulta, RequisicaoInexistenteNaoImprimeNemRegistra)
{
    // A valid model is set so that the missing requisition is the only reason for nothing coming
    // out, and no message about the layout can appear.
    sessao().InfoEmp.Emp_ModGuiaConsulta = 1;
    TFrmImpAssociado(nullptr, 99, impresso::GuiaConsulta2);
    EXPECT_TRUE(emitidos.empty());
    EXPECT_TRUE(mensagens.empty());
    EXPECT_EQ(conta(QStringLiteral("select count(*) from pessoaevento")), 0);
}

// The guide of a requisition missing its optional rows, through the real
// output path to a PDF, read back as text.
TEST_F(GuiaDeConsulta, GuiaSemLinhasOpcionaisSaiEmPdf)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without the outside tool the test is skipped, not failed.
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext missing (scripts/deps)";
    // The fixture's redirect would catch the document before any file is written, so it is lifted
    // here. TearDown clears it again, which changes nothing.
    relatorio::DefineDesvioImpressao({});
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
    // Starts from the destination the guide normally gets and only adds a file name, so the usual
    // settings for this document stay in force.
    relatorio::DestinoImpressao destino = DestinoDocumento(impresso::GuiaConsulta);
    destino.arquivoPdf = pdf;
    // Requisition 32 is known to exist from SetUp, so the result is dereferenced without a test.
    relatorio::EmiteDocumento(RelatorioGuia(*CarregaGuia(dm(), 32), 2)->gera(), destino);
    QProcess p;
    // The final "-" sends the text to standard output, where it is read without a second file.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *t : {"GANDREL", "GUIA DE CONSULTA Nº 32", "Paciente: JOSE DA SILVA", "Valor: 0,00",
                          "Atendente: 003 - ANA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // An empty speciality drops its whole line, caption included, whereas the empty value is still
    // printed as 0,00.
    EXPECT_FALSE(texto.contains(QStringLiteral("Especialidade:")));
}

// The booklet as PDF, rasterised, and every EAN-13 on it read back.
TEST_F(ImpressoAssociado, BarrasDoCarneEmPdfSaoLidasDeVoltaComoAsDosTitulos)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // Both tools are needed, one to draw the pages and the other to read them, so the lack of
    // either skips the test.
    if (pdftoppm.isEmpty() || zbarimg.isEmpty()) GTEST_SKIP() << "pdftoppm or zbarimg missing (scripts/deps)";
    mensalidades(3);
    const Linhas l = CarregaCarne(dm(), Membro, 12, false);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("carne.pdf"));
    relatorio::salvaPdf(RelatorioCarne(impresso::CarneBoleto, l)->gera(), pdf);
    QProcess p;
    // Draws each page as a PNG at 300 dots per inch. The files share the prefix "pg", which the
    // loop below uses to find them however many pages there are.
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), pdf,
                       pasta.filePath(QStringLiteral("pg"))});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0);
    // A set, because neither the page order nor a code read twice matters.
    std::set<QString> lidos;
    for (const QString &png : QDir(pasta.path()).entryList({QStringLiteral("pg*.png")})) {
        QProcess z;
        // Raw output leaves out the symbol type in front of each code, so every line can be
        // compared with the stored barcode as it stands.
        z.start(zbarimg, {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sean13.enable"),
                          pasta.filePath(png)});
        // Only the end of the process is awaited. A page on which nothing was read adds no codes,
        // and the comparison at the end shows it.
        ASSERT_TRUE(z.waitForFinished(60000));
        for (const QString &s : QString::fromLatin1(z.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            lidos.insert(s.trimmed());
    }
    // Expected codes come from the same rows that made the PDF, so the sets agree only if every
    // printed code is read and nothing else is.
    std::set<QString> esperados;
    for (int i = 0; i < l.tamanho(); ++i) esperados.insert(l.valor(i, QStringLiteral("RPG_BARRAS")).toString());
    EXPECT_EQ(lidos, esperados);
}

}  // namespace
}  // namespace velkor::teste
