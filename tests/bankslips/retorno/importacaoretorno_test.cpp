// The bank return import against a real database: each paid title settled
// once, paying what the member paid (the bank's charge booked apart), the other
// occurrences stored, the file and its lines recorded, the members' booklets
// after; every refusal and failure leaves the database as it was.

#include "fixtureretorno.h"
#include "trimestrerenegociado.h"

#include "bankslips/emissaoboleto.h"
#include "bankslips/geracaoremessa.h"
#include "core/base/locale.h"
#include "core/base/logerro.h"
#include "finance/liquidacao.h"
#include "finance/recebimentomensalidade.h"
#include "members/carnependente.h"
#include "members/parcelas.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <utility>
#include <vector>

using namespace velkor;
using namespace velkor::retorno;
using namespace velkor::teste;
using velkor::teste::FixtureRetorno;
using velkor::teste::fixtureBoleto;
using velkor::teste::TituloRetorno;

namespace {

class ImportacaoRetorno : public FixtureRetorno {
protected:
    static Money m(const char16_t *br) { return *Money::fromBr(br); }
    static Money m(const char *br) { return *Money::fromBr(QString::fromLatin1(br)); }
    // A counter receipt of the member's whole title (instalment 1), his
    // booklet recorded with the money; its settlement code.
    qint64 recebimento(qint64 serie, qint64 membro, const char16_t *valor)
    {
        financeiro::Liquidacao l;
        l.caixa = 1;
        l.conta = 1;
        l.data = Hoje;
        l.historico = QStringLiteral("RECEBIMENTO");
        financeiro::ParcelaLiquidada p;
        p.codigo = serie;
        p.parcela = 1;
        p.pendenteListado = p.valor = m(valor);
        l.parcelas = {p};
        financeiro::MeioLiquidacao meio;
        meio.valor = p.valor;
        l.meios = {meio};
        l.carne = membro;
        qint64 codigo = 0;
        const Desfecho d = financeiro::GravaLiquidacao(dm(), l, &codigo);
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        return codigo;
    }
    int carne(qint64 membro)
    {
        return quantos("select count(*) from recpag where rpg_origem = 30 and pes_codigo = ?", {membro});
    }
    int pendente(qint64 membro) { return quantos("select count(*) from carnependente where pes_codigo = ?", {membro}); }
    // The import fixture with fields of its lines changed: (line, position, text).
    static QByteArray variante(std::initializer_list<std::tuple<int, int, QByteArray>> mudancas)
    {
        QList<QByteArray> l = teste::linhasFixture(Arquivo);
        for (const auto &[linha, posicao, texto] : mudancas) teste::poe(l[linha - 1], posicao, texto);
        return teste::juntaLinhas(l);
    }
};

TEST_F(ImportacaoRetorno, LeituraCasaOsTitulosDaConta)
{
    const LeituraRetorno r = leFixture();
    EXPECT_TRUE(r.linhasRuins.isEmpty()) << qPrintable(r.linhasRuins.join(u'\n'));
    EXPECT_EQ(r.arquivo, QString::fromLatin1(Arquivo));
    ASSERT_EQ(r.linhas.size(), 4);
    const struct {
        Destino destino;
        qint64 codigo;
        const char *cliente;
        Money pago;
    } esperados[] = {
        // 00000123 is the title stored as 123.
        {Destino::Baixa, 700, "REF. 05/12/2026 MARIA DA SILVA NN:00000123", m(u"98,50")},
        {Destino::Ocorrencia, 701, "REF. 05/12/2026 JOSE DE SOUZA NN:00001235", m(u"0,00")},
        {Destino::Baixa, 702, "REF. 05/12/2026 ANA PEREIRA NN:00001236", m(u"89,90")},
        {Destino::NaoEncontrado, 0, "TÍTULO NÃO ENCONTRADO", m(u"0,00")},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const LinhaRetorno &l = r.linhas.at(i);
        EXPECT_EQ(l.destino, esperados[i].destino);
        EXPECT_EQ(l.codigo, esperados[i].codigo);
        EXPECT_EQ(l.cliente(), QString::fromUtf8(esperados[i].cliente));
        EXPECT_EQ(l.pago, esperados[i].pago);
    }
    EXPECT_EQ(r.linhas.at(0).valor, m(u"100,00"));
    EXPECT_EQ(r.linhas.at(0).pendente, m(u"100,00"));
    EXPECT_EQ(r.linhas.at(0).contrato, QStringLiteral("1600"));
    EXPECT_EQ(r.linhas.at(1).ocorrencia, QStringLiteral("02-ENTRADA CONFIRMADA"));
    EXPECT_EQ(r.pagos, 2);
    EXPECT_EQ(r.totalPago, m(u"188,40"));
    EXPECT_TRUE(r.podeImportar());
    EXPECT_FALSE(r.temPagoSemValor());

    // A title of another account is not found here: account 3 is the same
    // Itaú register for the file, so its open title is named as that
    // account's. Payables are not found; a title settled at the desk is
    // found, listed as settled, and settles nothing.
    sql("update recpag set cta_codigo = 3 where rpg_codigo = 700");
    baixaFora(702);
    const LeituraRetorno outra = leFixture();
    EXPECT_EQ(outra.linhas.at(0).destino, Destino::OutraConta);
    EXPECT_EQ(outra.linhas.at(0).codigo, 0);
    EXPECT_EQ(outra.linhas.at(0).cliente(), QStringLiteral("TÍTULO DA CONTA OUTRA: LEIA O ARQUIVO NELA"));
    EXPECT_EQ(outra.linhas.at(2).destino, Destino::JaBaixado);
    EXPECT_EQ(outra.linhas.at(2).codigo, 702);
    EXPECT_EQ(outra.linhas.at(2).cliente(), QStringLiteral("TÍT. BAIXADO - ANA PEREIRA"));
    EXPECT_EQ(outra.pagos, 0);
    EXPECT_FALSE(outra.podeImportar());
    sql("update recpag set cta_codigo = 2, rpg_tipo = 0 where rpg_codigo = 700");
    EXPECT_EQ(leFixture().linhas.at(0).destino, Destino::NaoEncontrado);
}

TEST_F(ImportacaoRetorno, NumeroCasaComoOBancoDeDadosCompara)
{
    // Blanks after a stored number do not count; zeros before it do.
    sql("update recpag set rpg_nossonumero = '123  ' where rpg_codigo = 700");
    sql("update recpag set rpg_nossonumero = '00001236' where rpg_codigo = 702");
    for (Modo modo : {Modo::Importacao, Modo::Situacao}) {
        const LeituraRetorno r = le(fixtureBoleto(Arquivo), 2, Arquivo, modo);
        ASSERT_EQ(r.linhas.size(), 4);
        EXPECT_EQ(r.linhas.at(0).codigo, 700);
        EXPECT_EQ(r.linhas.at(1).codigo, 701);
        EXPECT_FALSE(r.linhas.at(2).encontrado());
    }
}

TEST_F(ImportacaoRetorno, ImportaCadaPagoUmaVezNoCaixaDoUsuario)
{
    const LeituraRetorno r = leFixture();
    ResultadoImportacao res;
    const Desfecho d = ImportaRetorno(dm(), r, &res);
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(d.texto, RetornoImportado);
    EXPECT_EQ(res.baixados, 2);
    EXPECT_EQ(res.retorno, 1);

    // One settlement per paid title, in desk 1 and this file: what the title
    // owed leaves it and the settlement pays what the member paid (Itaú's
    // 96,00 credited and its 2,50 charge), the 1,50 short as its discount
    // (the file's own interest and discount do not account for the payment).
    QSqlQuery q = dm().executa(QStringLiteral("select rpg_codigo, bxa_valor, cai_codigo, ret_codigo, bxa_juros, "
                                              "bxa_desconto, bxa_codigo, bxa_total from baixa "
                                              "where rpg_codigo in (700, 701, 702) order by rpg_codigo"));
    const struct {
        qint64 titulo;
        Money valor, desconto, credito;
    } baixas[] = {{700, m(u"100,00"), m(u"1,50"), m(u"98,50")}, {702, m(u"89,90"), m(u"0,00"), m(u"89,90")}};
    qint64 ultima = 0;
    for (const auto &b : baixas) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), b.titulo);
        EXPECT_EQ(Money::fromVariant(q.value(1)), b.valor);
        EXPECT_EQ(q.value(2).toInt(), 1);
        EXPECT_EQ(q.value(3).toInt(), res.retorno);
        EXPECT_TRUE(Money::fromVariant(q.value(4)).isZero());
        EXPECT_EQ(Money::fromVariant(q.value(5)), b.desconto);
        EXPECT_EQ(Money::fromVariant(q.value(7)), b.credito);
        ultima = std::max(ultima, q.value(6).toLongLong());
        // The credit of what the member paid, on the user's own account.
        QSqlQuery c = dm().executa(
            QStringLiteral("select cta_codigo, bcx_origem, bcx_natureza, bcx_tipo, bcx_valor, cai_codigo, ret_codigo, "
                           "bcx_historico, bcx_dtconciliacao, bcx_documento from bancocaixa where bxa_codigo = ?"),
            {q.value(6)});
        ASSERT_TRUE(c.next());
        EXPECT_EQ(c.value(0).toInt(), 1);
        EXPECT_EQ(c.value(1).toInt(), 2);
        EXPECT_EQ(c.value(2).toString(), QStringLiteral("C"));
        EXPECT_EQ(c.value(3).toInt(), 1);
        EXPECT_EQ(Money::fromVariant(c.value(4)), b.credito);
        EXPECT_EQ(c.value(5).toInt(), 1);
        EXPECT_EQ(c.value(6).toInt(), res.retorno);
        EXPECT_TRUE(c.value(7).toString().startsWith(QStringLiteral("REF. 05/12/2026 ")));
        EXPECT_EQ(c.value(8).toDate(), Hoje);
        EXPECT_TRUE(c.value(9).isNull());
        EXPECT_FALSE(c.next());
    }
    EXPECT_FALSE(q.next());
    // The bank's 2,50 on title 700 the office's cost: a payable born settled
    // and its debit beside the credit, netting the 96,00 the bank credited.
    EXPECT_EQ(quantos("select count(*) from bancocaixa"), 3);
    EXPECT_EQ(Money::fromVariant(campo("select sum(m.bcx_debcred) from bancocaixa m join baixa b on b.bxa_codigo = "
                                       "m.bxa_codigo join recpag r on r.rpg_codigo = b.rpg_codigo "
                                       "where r.rpg_tipo = 0 and m.cai_codigo = 1 and m.cta_codigo = 1 "
                                       "and m.ret_codigo = ?",
                                       {res.retorno})),
              m(u"-2,50"));
    EXPECT_EQ(Money::fromVariant(campo("select sum(bcx_debcred) from bancocaixa where cai_codigo = 1")),
              m(u"185,90"));
    EXPECT_EQ(res.ultimaBaixa, ultima);

    // The titles: settled ones closed with the file and the bank's text; the
    // confirmed one keeps its pending value and gets the occurrence.
    q = dm().executa(QStringLiteral("select rpg_codigo, rpg_vlrpendente, ret_codigo, rpg_ocoboleto, rpg_microlog, "
                                    "rpg_dtret from recpag where rpg_codigo in (700, 701, 702) "
                                    "order by rpg_codigo"));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(Money::fromVariant(q.value(1)).isZero());
    EXPECT_EQ(q.value(2).toInt(), res.retorno);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("06-LIQUIDAÇÃO NORMAL"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("3 - ANA"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Money::fromVariant(q.value(1)), m(u"89,90"));
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("02-ENTRADA CONFIRMADA"));
    EXPECT_EQ(q.value(5).toDate(), Hoje);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(Money::fromVariant(q.value(1)).isZero());

    // A payment lifts no block: the members, blocked, stay blocked.
    for (qint64 membro : {600, 601, 602})
        EXPECT_EQ(quantos("select pes_situacao from pessoa where pes_codigo = ?", {membro}), 2) << membro;

    // The file once, with every line of it.
    q = dm().executa(QStringLiteral("select cta_codigo, ret_arquivo, usu_nome, bxa_codigo, ret_data from retornobanco"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_EQ(q.value(1).toString(), QString::fromLatin1(Arquivo));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(q.value(3).toLongLong(), ultima);
    EXPECT_EQ(q.value(4).toDate(), Hoje);
    EXPECT_FALSE(q.next());
    q = dm().executa(QStringLiteral("select rbe_nossonumero, rbe_valor, rbe_ocorrencia, ret_codigo, cta_codigo "
                                    "from retornobancoevento order by rbe_codigo"));
    const struct {
        const char *nn;
        Money valor;
        const char *ocorrencia;
    } eventos[] = {{"00000123", m(u"100,00"), "06-LIQUIDAÇÃO NORMAL"},
                   {"00001235", m(u"89,90"), "02-ENTRADA CONFIRMADA"},
                   {"00001236", m(u"89,90"), "06-LIQUIDAÇÃO NORMAL"},
                   {"00001237", m(u"0,00"), nullptr}};
    for (const auto &e : eventos) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(e.nn));
        EXPECT_EQ(Money::fromVariant(q.value(1)), e.valor);
        if (e.ocorrencia) EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(e.ocorrencia));
        else EXPECT_TRUE(q.value(2).isNull());
        EXPECT_EQ(q.value(3).toInt(), res.retorno);
        EXPECT_EQ(q.value(4).toInt(), 2);
    }
    EXPECT_FALSE(q.next());

    // The booklet of every member found, after the commit: none of them has
    // open fees above the configured two.
    EXPECT_EQ(res.membros, (QList<qint64>{600, 601, 602}));
    for (qint64 membro : {600, 601, 602})
        EXPECT_EQ(quantos("select count(*) from recpag where rpg_origem = 30 and pes_codigo = ?", {membro}), 12)
            << membro;
    EXPECT_TRUE(res.avisos.isEmpty()) << qPrintable(res.avisos.join(u'\n'));

    // The same file again settles nothing twice: refused before reading and
    // when a reading made before the import is imported again.
    retorno::LeituraRetorno de_novo;
    const Desfecho antes = LeRetornoDados(dm(), fixtureBoleto(Arquivo), QString::fromLatin1(Arquivo), 2,
                                          Modo::Importacao, &de_novo);
    EXPECT_TRUE(antes.recusou());
    EXPECT_EQ(antes.texto, ArquivoJaImportadoMsg);
    const QList<int> depois = pegadas();
    EXPECT_TRUE(ImportaRetorno(dm(), r).recusou());
    EXPECT_EQ(pegadas(), depois);
}

TEST_F(ImportacaoRetorno, RecusasNaoDeixamNada)
{
    struct Caso {
        const char *nome;
        std::function<void()> prepara;  // after reading, before importing
        QString mensagem;
        bool falha = false;
    };
    const QString hoje = formataData(Hoje);
    const std::vector<Caso> casos = {
        {"mesmo arquivo da conta importado por outra estacao",
         [&] {
             sql("insert into retornobanco (ret_codigo, cta_codigo, ret_arquivo) values (99, 2, ?)",
                 {QString::fromLatin1(Arquivo)});
         },
         ArquivoJaImportadoMsg},
        {"sem caixa", [&] { sql("delete from caixa"); },
         QStringLiteral("O Caixa do dia %1 ainda não foi aberto.").arg(hoje)},
        {"caixa fechado", [&] { sql("update caixa set cai_status = 1"); },
         QStringLiteral("O Caixa do dia %1 já foi fechado.").arg(hoje)},
        {"sem conta propria", [&] { sessao().InfoUsuario.Usr_CC.clear(); }, SemContaPropria},
        {"titulo baixado por outra estacao", [&] { baixaFora(702); }, TituloNaoMaisAberto.arg("00001236")},
        {"falha no meio da importacao",
         [&] {
             // Member 602 has no status: the import records him active, and fails there.
             sql("update pessoa set pes_situacao = null where pes_codigo = 602");
             sql("create exception e_teste 'falha de teste'");
             sql("create trigger tg_teste for pessoa before update as begin "
                 "if (new.pes_codigo = 602) then exception e_teste; end");
         },
         FalhaImportacao, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const LeituraRetorno r = leFixture();
        ASSERT_TRUE(r.podeImportar());
        c.prepara();
        const QList<int> antes = pegadas();
        const Desfecho d = ImportaRetorno(dm(), r);
        EXPECT_EQ(d.falhou(), c.falha);
        EXPECT_EQ(d.recusou(), !c.falha);
        EXPECT_TRUE(d.texto.startsWith(c.mensagem)) << qPrintable(d.texto);
        EXPECT_EQ(pegadas(), antes);
        // The next case starts from the same ground.
        sessao().InfoUsuario.Usr_CC = QStringLiteral("1");
        sql("delete from retornobanco");
        sql("delete from baixa");
        sql("delete from caixa");
        sql("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura) values (1, 3, ?, '08:00')",
            {Hoje});
    }
    EXPECT_FALSE(logErro().isEmpty());

    // A title settled meanwhile reads as settled the next time.
    baixaFora(702);
    EXPECT_EQ(leFixture().linhas.at(2).destino, Destino::JaBaixado);
}

// A return's name is recorded with its import: a name the database cannot
// hold is refused when the file is read, asking for it to be renamed, and an
// import that meets it anyway is a refusal, never a failure to try again.
TEST_F(ImportacaoRetorno, NomeQueOBancoNaoGuardaPedeQueOArquivoSejaRenomeado)
{
    const QByteArray dados = fixtureBoleto(Arquivo);
    LeituraRetorno r;
    const Desfecho d = LeRetornoDados(dm(), dados, QStringLiteral("/tmp/retorno ✓ março.ret"), 2, Modo::Importacao, &r);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, QStringLiteral("O nome do arquivo \"retorno ✓ março.ret\" tem o caractere \"✓\" (U+2713), que o "
                                      "banco de dados não guarda, e o nome é registrado com a importação.\nRenomeie o "
                                      "arquivo sem esse caractere e leia-o novamente."));
    // Its accents apart from their letters: the name is kept composed.
    ASSERT_TRUE(LeRetornoDados(dm(), dados, QStringLiteral("RETORNO MARC\u0327O.ret"), 2, Modo::Importacao, &r).ok());
    ASSERT_TRUE(r.podeImportar());
    r.arquivo = QStringLiteral("retorno ✓.ret");
    const QList<int> antes = pegadas();
    const Desfecho i = ImportaRetorno(dm(), r);
    EXPECT_TRUE(i.recusou());
    EXPECT_TRUE(i.texto.startsWith(QStringLiteral("Não foi possível baixar as parcelas do arquivo de retorno.\nNão é "
                                                  "possível gravar \"retorno ✓.ret\" no campo \"nome do arquivo\": o caractere \"✓\" (U+2713)")))
        << qPrintable(i.texto);
    EXPECT_FALSE(i.texto.contains(QStringLiteral("tente novamente")));
    EXPECT_EQ(pegadas(), antes);
    r.arquivo = QStringLiteral("RETORNO MARC\u0327O.ret");
    ASSERT_TRUE(ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(quantos("select count(*) from retornobanco where ret_arquivo = ?", {QStringLiteral("RETORNO MARÇO.ret")}), 1);
    EXPECT_TRUE(LeRetornoDados(dm(), dados, QStringLiteral("RETORNO MARC\u0327O.ret"), 2, Modo::Importacao, &r).recusou());
}

TEST_F(ImportacaoRetorno, ArquivoComLinhasRuinsNaoImportaNada)
{
    // A paid line whose amount is not a number, and a cut line.
    QList<QByteArray> linhas = teste::linhasFixture(Arquivo);
    teste::poe(linhas[1], 254, "00000000X9600");
    linhas[2].truncate(173);
    const LeituraRetorno r = le(teste::juntaLinhas(linhas));
    EXPECT_EQ(r.linhasRuins, (QStringList{QStringLiteral("Linha 2: valor pago (254-266) não numérico"),
                                          QStringLiteral("Linha 3: tamanho 173, esperado 400")}));
    EXPECT_FALSE(r.podeImportar());
    const QList<int> antes = pegadas();
    const Desfecho d = ImportaRetorno(dm(), r);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, ArquivoComLinhasRuins + QStringLiteral("\nLinha 2: valor pago (254-266) não numérico\n"
                                                              "Linha 3: tamanho 173, esperado 400"));
    EXPECT_EQ(pegadas(), antes);

    // Not a return file at all: an error, nothing read.
    LeituraRetorno nada;
    const Desfecho e = LeRetornoDados(dm(), QByteArray("NADA\r\n"), QStringLiteral("x.ret"), 2, Modo::Importacao, &nada);
    EXPECT_TRUE(e.falhou() || !nada.podeImportar());
}

// A day without movement: the bank sends the header and the trailer alone
// (in CNAB 240 its lot's header and trailer too). Read for the import or the
// status update, the file says it has no titles, not that it has lines it
// cannot read, and nothing is recorded.
TEST_F(ImportacaoRetorno, SoCabecalhoETrailerDizQueNaoHaTitulos)
{
    const auto linha = [](int largura, std::initializer_list<std::pair<int, const char *>> campos) {
        QByteArray l(largura, ' ');
        for (const auto &[posicao, texto] : campos) l.replace(posicao - 1, int(qstrlen(texto)), texto);
        return l;
    };
    const QByteArray itau = teste::juntaLinhas(
        {linha(400, {{1, "02RETORNO01COBRANCA"}, {27, "005700123457"}, {77, "341BANCO ITAU S.A."}, {395, "000001"}}),
         linha(400, {{1, "9201341"}, {395, "000002"}})});
    // Caixa: header (0), lot header (1, "T01"), lot trailer (5) counting its
    // 2 records, and the file's trailer (9) counting 1 lot and 4 records.
    const QByteArray caixa = teste::juntaLinhas(
        {linha(240, {{1, "10400000"}, {53, "01234"}, {59, "33445500000000"}, {143, "2"}}),
         linha(240, {{1, "10400011T0100030"}}), linha(240, {{1, "10400015"}, {18, "000002"}}),
         linha(240, {{1, "10499999"}, {18, "000001000004"}})});
    const QList<int> antes = pegadas();
    for (const auto &[arquivo, conta] : {std::pair{itau, 2}, std::pair{caixa, 3}})
        for (const Modo modo : {Modo::Importacao, Modo::Situacao}) {
            SCOPED_TRACE(conta * 10 + int(modo));
            LeituraRetorno r;
            const Desfecho d = LeRetornoDados(dm(), arquivo, QStringLiteral("CB151226.RET"), conta, modo, &r);
            EXPECT_TRUE(d.recusou());
            EXPECT_EQ(d.texto, ArquivoSemTitulos) << qPrintable(d.texto);
            EXPECT_TRUE(r.linhas.isEmpty());
        }
    EXPECT_EQ(pegadas(), antes);
}

// A large bad file: the refusal names the first fifty bad lines and counts
// the others; the error log keeps every one.
TEST_F(ImportacaoRetorno, MuitasLinhasRuinsMensagemDizAsCinquentaPrimeiras)
{
    const QList<QByteArray> fixture = teste::linhasFixture(Arquivo);
    QList<QByteArray> linhas{fixture.front()};
    for (int i = 0; i < 75; ++i) linhas << fixture[1].left(173);
    linhas << fixture.back();
    const LeituraRetorno r = le(teste::juntaLinhas(linhas));
    // 75 short details, and the trailer's sequence number out of place after them.
    ASSERT_EQ(r.linhasRuins.size(), 76);
    QStringList primeiras;
    for (int i = 0; i < 50; ++i) primeiras << QStringLiteral("Linha %1: tamanho 173, esperado 400").arg(i + 2);
    const QString esperada = ArquivoComLinhasRuins + u'\n' + primeiras.join(u'\n') +
                             QStringLiteral("\n... e mais 26 linha(s) que não puderam ser lidas; a lista inteira "
                                            "está no registro de erros (%1).")
                                 .arg(ArquivoLogErro());
    EXPECT_EQ(MensagemLinhasRuins(r), esperada);
    const Desfecho d = ImportaRetorno(dm(), r);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, esperada);
    EXPECT_TRUE(logErro().contains(r.linhasRuins.last())) << qPrintable(logErro());

    // Fifty or fewer: all of them, and no count.
    linhas.erase(linhas.begin() + 50, linhas.end() - 1);
    const LeituraRetorno cinquenta = le(teste::juntaLinhas(linhas));
    ASSERT_EQ(cinquenta.linhasRuins.size(), 50);
    EXPECT_EQ(MensagemLinhasRuins(cinquenta), ArquivoComLinhasRuins + u'\n' + cinquenta.linhasRuins.join(u'\n'));
}

TEST_F(ImportacaoRetorno, PagoDuasVezesBaixaUmaEPagoSemValorFicaAberto)
{
    // Line 3 reports 1235 paid with nothing paid; line 5 reports 123 paid again.
    const LeituraRetorno r = le(variante({{3, 109, "06"}, {5, 63, "00000123"}, {5, 109, "06"},
                                          {5, 254, "0000000005000"}, {5, 378, "        "}}));
    ASSERT_EQ(r.linhas.size(), 4);
    EXPECT_EQ(r.linhas.at(0).destino, Destino::Baixa);
    EXPECT_EQ(r.linhas.at(1).destino, Destino::SemValorPago);
    EXPECT_EQ(r.linhas.at(1).situacao(), PagoSemValor);
    EXPECT_EQ(r.linhas.at(3).destino, Destino::Repetido);
    EXPECT_EQ(r.linhas.at(3).situacao(), PagoRepetido);
    EXPECT_TRUE(r.temPagoSemValor());
    EXPECT_EQ(r.pagos, 2);
    EXPECT_EQ(r.totalPago, m(u"188,40"));

    ResultadoImportacao res;
    ASSERT_TRUE(ImportaRetorno(dm(), r, &res).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 1);
    // Two credits and the debit of the bank's charge on 700.
    EXPECT_EQ(quantos("select count(*) from bancocaixa"), 3);
    EXPECT_EQ(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = 701")), m(u"89,90"));
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 701"), 0);
    EXPECT_EQ(quantos("select pes_situacao from pessoa where pes_codigo = 601"), 2);
}

// Ana Pereira's fee 702 (slip 1236, 89,90) was absorbed by renegotiation
// 950 before the bank received its old slip. The line is listed naming the
// renegotiation, under the heading the screen and the import show with the
// member, the fee, the renegotiation and the bank's credit; nothing of it is
// settled, no booklet is made for her, and the rest of the file imports.
TEST_F(ImportacaoRetorno, RenegociadoPagoNoBancoEListadoENaoBaixado)
{
    sql("update recpag set rpg_tipo = 3, rpg_agrupamento = 950 where rpg_codigo = 702");
    const LeituraRetorno r = leFixture();
    ASSERT_EQ(r.linhas.size(), 4);
    const LinhaRetorno &l = r.linhas.at(2);
    EXPECT_EQ(l.destino, Destino::Renegociado);
    EXPECT_EQ(l.codigo, 702);
    EXPECT_EQ(l.cliente(), QStringLiteral("TÍTULO RENEGOCIADO (RENEG 950) - ANA PEREIRA"));
    EXPECT_EQ(l.situacao(), PagoRenegociado);
    EXPECT_EQ(r.pagos, 1);
    EXPECT_EQ(r.totalPago, m(u"98,50"));
    const QString aviso = QStringLiteral(
        "MENSALIDADES RENEGOCIADAS PAGAS NO BANCO: nada foi baixado. Acerte cada uma com o associado (devolução ou "
        "abatimento na renegociação):\n"
        "ANA PEREIRA (contrato 1602): mensalidade DOC702 vencida em 05/12/2026, de 89,90, absorvida pela "
        "renegociação RENEG 950; crédito do banco 89,90 (nosso número 00001236).");
    EXPECT_EQ(AvisoRenegociados(r), aviso);
    EXPECT_TRUE(AvisoRenegociados(leFixture(3)).isEmpty());

    ResultadoImportacao res;
    ASSERT_TRUE(ImportaRetorno(dm(), r, &res).ok());
    EXPECT_TRUE(res.avisos.contains(aviso)) << qPrintable(res.avisos.join(u'\n'));
    EXPECT_EQ(res.baixados, 1);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 702"), 0);
    EXPECT_EQ(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = 702")), m(u"89,90"));
    EXPECT_EQ(quantos("select rpg_tipo from recpag where rpg_codigo = 702"), 3);
    EXPECT_EQ(quantos("select count(*) from retornobancoevento where rbe_nossonumero = '00001236'"), 1);
    EXPECT_FALSE(res.membros.contains(602));
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 1);

    // The status update reads it as any title of the account.
    const LeituraRetorno s = le(fixtureBoleto(Arquivo), 2, Arquivo, Modo::Situacao);
    EXPECT_EQ(s.linhas.at(2).destino, Destino::Ocorrencia);
}

TEST_F(ImportacaoRetorno, TituloPagoEmParteBaixaOQueFalta)
{
    // 30,00 of the 100,00 title were received at the desk forty days before the bank's payment.
    sql("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa) "
        "values (gen_id(gen_Baixa,1), 700, 1, -1, 30, ?)",
        {Hoje.addDays(-40)});
    const LeituraRetorno r = leFixture();
    EXPECT_EQ(r.linhas.at(0).valor, m(u"100,00"));
    EXPECT_EQ(r.linhas.at(0).pendente, m(u"70,00"));
    ASSERT_TRUE(ImportaRetorno(dm(), r).ok());
    // The 70,00 owed leave the title; the bank's 98,50 are the settlement's,
    // the 28,50 the member paid above what he owed as its interest.
    EXPECT_EQ(Money::fromVariant(campo("select sum(bxa_valor - bxa_juros) from baixa where rpg_codigo = 700")),
              m(u"100,00"));
    EXPECT_EQ(Money::fromVariant(campo("select bxa_juros from baixa where rpg_codigo = 700 and ret_codigo is not null")),
              m(u"28,50"));
    EXPECT_EQ(Money::fromVariant(campo("select rpg_vlrpago from recpag where rpg_codigo = 700")), m(u"128,50"));
    EXPECT_TRUE(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = 700")).isZero());
    EXPECT_EQ(Money::fromVariant(campo("select bcx_valor from bancocaixa b join baixa x on x.bxa_codigo = b.bxa_codigo "
                                       "where x.rpg_codigo = 700 and x.ret_codigo is not null")),
              m(u"98,50"));
    // The title keeps the desk's day as its first settlement and the bank's as its last.
    EXPECT_EQ(campo("select rpg_dtprimeirabaixa from recpag where rpg_codigo = 700").toDate(), Hoje.addDays(-40));
    EXPECT_EQ(campo("select rpg_dtbaixa from recpag where rpg_codigo = 700").toDate(), Hoje);
}

TEST_F(ImportacaoRetorno, BancosSemValorPagoListamENaoBaixam)
{
    // Bank 409 reports the paid occurrence but no paid value.
    const QByteArray dados = teste::fixtureBoleto("409_retorno.ret");
    TRLBRemessa leitor;
    ASSERT_TRUE(leitor.LerRetornoDados(dados));
    ASSERT_GT(leitor.Titulos.Count(), 0);
    bool temPago = false;
    for (int i = 0; i < leitor.Titulos.Count(); ++i) {
        const TRLBTitulo &t = leitor.Titulos.Items(i);
        if (!t.Liquidado) continue;
        temPago = true;
        sql("update recpag set rpg_nossonumero = ? where rpg_codigo = 700",
            {QString::number(t.NossoNumero.toLongLong())});
        break;
    }
    ASSERT_TRUE(temPago);
    // No account is of bank 409 any more: one that names no bank reads it.
    sql("update conta set cta_banco = null where cta_codigo = 2");
    const LeituraRetorno r = le(dados, 2, "409_retorno.ret");
    EXPECT_TRUE(r.temPagoSemValor());
    EXPECT_EQ(r.pagos, 0);
    EXPECT_FALSE(r.podeImportar());
    EXPECT_TRUE(ImportaRetorno(dm(), r).recusou());
    EXPECT_EQ(quantos("select count(*) from baixa"), 0);

    const QVariant conta = campo("select cta_conta from conta where cta_codigo = 2");
    // Banks 275 and 356 tell no occurrence at all: listed, and said so (356
    // read by an account of its own bank, 275 by one that names no bank;
    // each the account the file's lines name).
    for (const auto &[f, banco] : {std::pair{"275_retorno.ret", QVariant()}, std::pair{"356_retorno.ret", QVariant(5)}}) {
        sql("update conta set cta_banco = ?, cta_conta = '1234567-8' where cta_codigo = 2", {banco});
        const LeituraRetorno s = le(teste::fixtureBoleto(f), 2, f);
        EXPECT_GT(s.linhas.size(), 0) << f;
        EXPECT_TRUE(s.temPagoSemValor()) << f;
        EXPECT_FALSE(s.podeImportar()) << f;
    }
    // A return of bank 341 with an occurrence the bank gave no text for is no such file.
    sql("update conta set cta_banco = 4, cta_conta = ? where cta_codigo = 2", {conta});
    EXPECT_FALSE(leFixture().temPagoSemValor());
}

// The title of slip 1235 is PAULO's, whose code is also a supplier's, stored
// before him: it is read as his by the status update and by the import
// alike. A title of the supplier himself under that code is listed as the
// supplier's and never settled as a member's.
TEST_F(ImportacaoRetorno, FornecedorDeMesmoCodigoNaoEhODonoDoTituloDoAssociado)
{
    sql("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (603, 2, 'FORNECEDOR')");
    MembroRetorno(dm(), 603, "PAULO LIMA");
    sql("update recpag set pes_codigo = 603 where rpg_codigo = 701");
    for (const Modo modo : {Modo::Situacao, Modo::Importacao}) {
        SCOPED_TRACE(int(modo));
        const LeituraRetorno r = le(fixtureBoleto(Arquivo), 2, Arquivo, modo);
        ASSERT_EQ(r.linhas.size(), 4);
        EXPECT_EQ(r.linhas.at(1).cliente(), QStringLiteral("REF. 05/12/2026 PAULO LIMA NN:00001235"));
        EXPECT_EQ(r.linhas.at(1).contrato, QStringLiteral("1603"));
    }
    sql("update recpag set pes_natureza = 2 where rpg_codigo = 701");
    const LeituraRetorno situacao = le(fixtureBoleto(Arquivo), 2, Arquivo, Modo::Situacao);
    EXPECT_EQ(situacao.linhas.at(1).cliente(), QStringLiteral("REF. 05/12/2026 FORNECEDOR NN:00001235"));
    EXPECT_EQ(leFixture().linhas.at(1).destino, Destino::NaoEncontrado);
}

TEST_F(ImportacaoRetorno, SituacaoGuardaOcorrenciaDosAbertos)
{
    baixaFora(702);
    // 1235 rejected: its text is stored (at most 59 characters).
    const LeituraRetorno r = le(variante({{3, 109, "03"}}), 2, Arquivo, Modo::Situacao);
    ASSERT_EQ(r.linhas.size(), 4);
    EXPECT_EQ(r.linhas.at(0).destino, Destino::Ocorrencia);
    EXPECT_FALSE(AtualizaSituacao(r.linhas.at(0)));  // paid: 06 is never stored here
    EXPECT_TRUE(AtualizaSituacao(r.linhas.at(1)));
    EXPECT_EQ(r.linhas.at(2).destino, Destino::JaBaixado);
    EXPECT_FALSE(AtualizaSituacao(r.linhas.at(2)));
    EXPECT_EQ(r.linhas.at(3).destino, Destino::NaoEncontrado);
    int n = -1;
    ASSERT_TRUE(AtualizaSituacaoTitulos(dm(), r, &n).ok());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(campo("select rpg_ocoboleto from recpag where rpg_codigo = 701").toString(),
              r.linhas.at(1).ocorrencia.left(59));
    EXPECT_TRUE(campo("select rpg_ocoboleto from recpag where rpg_codigo = 700").isNull());
    EXPECT_TRUE(campo("select rpg_ocoboleto from recpag where rpg_codigo = 702").isNull());
    EXPECT_EQ(quantos("select count(*) from baixa"), 1);

    // An occurrence 10 (written off) is skipped as well.
    LinhaRetorno baixada = r.linhas.at(1);
    baixada.ocorrencia = QStringLiteral("10-BAIXA SOLICITADA");
    EXPECT_FALSE(AtualizaSituacao(baixada));
}

}  // namespace

TEST_F(ImportacaoRetorno, TituloNumeradoEnviadoELiquidadoUmaVezPeloRetorno)
{
    // A new fee of member 600, with no number yet: numbered under account 2.
    sql("create generator gen_nncta2");
    sql("set generator gen_nncta2 to 4999");
    sql("create generator gen_remcta2");
    TituloRetorno(dm(), 710, 600, "", 100.00);
    int numerados = 0;
    const Desfecho numeracao = NumeraTitulosAssociado(dm(), 600, QStringLiteral("1600"), 2, &numerados);
    ASSERT_TRUE(numeracao.ok()) << qPrintable(numeracao.texto);
    EXPECT_EQ(numerados, 1);
    EXPECT_EQ(campo("select rpg_nossonumero from recpag where rpg_codigo = 710").toString(), QStringLiteral("5000"));

    // Sent in the account's remittance, which names it by that number.
    TInfoCta conta;
    conta.cta_codigo = 2;
    conta.cta_banco = QStringLiteral("341");
    conta.cta_agencia = QStringLiteral("0057-1");
    conta.cta_conta = QStringLiteral("12345-7");
    conta.cta_carteira = QStringLiteral("109");
    conta.cta_cedente = QStringLiteral("VELKOR ASSISTENCIA FAMILIAR");
    conta.cta_cnpjCedente = QStringLiteral("12.345.678/0001-95");
    conta.cta_cnab = 1;  // CNAB 400
    FiltroRemessa filtro;
    filtro.conta = 2;
    filtro.membro = 600;
    QList<TituloRemessa> envio;
    for (const TituloRemessa &t : BuscaTitulosRemessa(dm(), filtro))
        if (t.codigo == 710) envio << t;
    ASSERT_EQ(envio.size(), 1);
    QTemporaryDir pasta;
    QString arquivo;
    const Desfecho remessa = GeraArquivoRemessa(
        dm(), PedidoRemessa{conta, envio, pasta.path(), QStringLiteral("ANA"), QDateTime::currentDateTime()}, &arquivo);
    ASSERT_TRUE(remessa.ok()) << qPrintable(remessa.texto);
    QFile enviado(arquivo);
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = enviado.readAll().split('\n');
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[1].mid(62, 8), QByteArray("00005000"));
    EXPECT_GT(quantos("select rem_codigo from recpag where rpg_codigo = 710"), 0);

    // The bank's return pays that number: settled once, and a renamed copy
    // of the same return settles nothing more.
    const QByteArray pago = variante({{2, 63, "00005000"}});
    const LeituraRetorno r = le(pago);
    ASSERT_EQ(r.linhas.at(0).codigo, 710);
    ASSERT_EQ(r.linhas.at(0).destino, Destino::Baixa);
    ASSERT_TRUE(ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 710"), 1);
    EXPECT_TRUE(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = 710")).isZero());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 0);

    const LeituraRetorno copia = le(pago, 2, "COPIA.RET");
    EXPECT_EQ(copia.linhas.at(0).destino, Destino::JaBaixado);
    EXPECT_EQ(copia.linhas.at(0).cliente(), TituloJaBaixadoPorRetorno + copia.linhas.at(0).nome);
    EXPECT_FALSE(copia.podeImportar());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 710"), 1);
}

// Account 5 is another Itaú account whose slips reuse the numbers of
// account 2's: account 2's return read under it is refused, in the import
// and in the status update, and settles or marks nothing of account 5.
TEST_F(ImportacaoRetorno, ArquivoDeOutraContaNaoBaixaNemMarcaNada)
{
    sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
        "cta_carteira, cta_cnab) values (5, 'ITAU COBRANCA 2', 1, 1, 4, '0057-1', '54321-0', '109', 1)");
    sql("create generator gen_retcta5");
    TituloRetorno(dm(), 720, 601, "123", 100.00, 5);
    TituloRetorno(dm(), 721, 600, "1235", 89.90, 5);
    TituloRetorno(dm(), 722, 602, "1236", 89.90, 5);
    const QList<int> antes = pegadas();
    for (const Modo modo : {Modo::Importacao, Modo::Situacao}) {
        SCOPED_TRACE(int(modo));
        LeituraRetorno r;
        const Desfecho d = LeRetornoDados(dm(), fixtureBoleto(Arquivo), QString::fromLatin1(Arquivo), 5, modo, &r);
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, QStringLiteral("O arquivo de retorno não é da conta ITAU COBRANCA 2: no arquivo, conta 12345-7; "
                                          "na conta, conta 54321-0. Escolha a conta do arquivo e leia-o de novo; "
                                          "nada foi importado."));
        EXPECT_TRUE(r.linhas.isEmpty());
        // What the screen would do next with what it read.
        if (d.ok() && modo == Modo::Importacao) ImportaRetorno(dm(), r);
        if (d.ok() && modo == Modo::Situacao) AtualizaSituacaoTitulos(dm(), r);
    }
    EXPECT_EQ(pegadas(), antes);
    EXPECT_EQ(quantos("select count(*) from recpag where rpg_codigo in (720, 721, 722) and rpg_ocoboleto is not null"), 0);

    // Under its own account the file imports as before, and nothing of account 5 with it.
    ResultadoImportacao res;
    ASSERT_TRUE(ImportaRetorno(dm(), leFixture(), &res).ok());
    EXPECT_EQ(res.baixados, 2);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (700, 702)"), 2);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (720, 721, 722)"), 0);
}

// A file is its account's: account 3, of another bank account, gets a return
// of the same name as the one account 2 imported, and imports it. A second
// import of a file for the same account stays refused, before reading and
// at the import; a renamed copy finds its titles settled and imports nothing.
TEST_F(ImportacaoRetorno, MesmoNomeDeOutraContaImportaEDaMesmaContaNao)
{
    sql("update conta set cta_conta = '54321-0' where cta_codigo = 3");
    TituloRetorno(dm(), 720, 601, "123", 100.00, 3);
    TituloRetorno(dm(), 722, 600, "1236", 89.90, 3);
    ASSERT_TRUE(ImportaRetorno(dm(), leFixture()).ok());

    const QByteArray daConta3 = variante({{1, 33, "54321"}, {1, 38, "0"}});
    const LeituraRetorno r3 = le(daConta3, 3);
    EXPECT_EQ(r3.pagos, 2);
    ResultadoImportacao res;
    const Desfecho d = ImportaRetorno(dm(), r3, &res);
    ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
    EXPECT_EQ(res.baixados, 2);
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo in (720, 722)"), 2);
    EXPECT_EQ(quantos("select count(*) from retornobanco where ret_arquivo = ?", {QString::fromLatin1(Arquivo)}), 2);
    EXPECT_EQ(quantos("select count(distinct cta_codigo) from retornobanco"), 2);

    const QList<int> depois = pegadas();
    for (const auto &[conta, dados] : {std::pair{2, fixtureBoleto(Arquivo)}, std::pair{3, daConta3}}) {
        SCOPED_TRACE(conta);
        LeituraRetorno de_novo;
        const Desfecho antes =
            LeRetornoDados(dm(), dados, QString::fromLatin1(Arquivo), conta, Modo::Importacao, &de_novo);
        EXPECT_TRUE(antes.recusou());
        EXPECT_EQ(antes.texto, ArquivoJaImportadoMsg);
    }
    EXPECT_TRUE(ImportaRetorno(dm(), r3).recusou());
    EXPECT_EQ(pegadas(), depois);

    const LeituraRetorno copia = le(daConta3, 3, "COPIA_DO_RETORNO.RET");
    for (int i : {0, 2}) {
        EXPECT_EQ(copia.linhas.at(i).destino, Destino::JaBaixado);
        EXPECT_TRUE(copia.linhas.at(i).cliente().startsWith(TituloJaBaixadoPorRetorno));
    }
    EXPECT_EQ(copia.pagos, 0);
    EXPECT_FALSE(copia.podeImportar());
    EXPECT_TRUE(ImportaRetorno(dm(), copia).recusou());
    EXPECT_EQ(pegadas(), depois);
}

// The member of a paid title: the import settles the title and books the
// payment whatever his status, and never lifts a cancellation, an exclusion
// or a block other than for pending fees; a member with no status or blocked
// for pending fees is recorded active. The booklet
// after it skips the excluded and the cancelled.
TEST_F(ImportacaoRetorno, PagamentoNaoReativaCanceladoNemBloqueadoECarneSoDeQuemSegue)
{
    struct Caso {
        const char *nome;
        QVariant situacao;
        int bloqueio, excluido;
        QVariant depois;
        bool carne;
    };
    const QVariant nenhuma;
    const std::vector<Caso> casos = {
        {"sem situacao", nenhuma, 0, 0, 1, true},
        {"ativo", 1, 0, 0, 1, true},
        {"cancelado", 0, 0, 1, 0, false},
        {"cancelado sem a marca de excluido", 0, 0, 0, 0, false},
        {"excluido da lista ainda ativo", 1, 0, 1, 1, false},
        {"excluido sem situacao", nenhuma, 0, 1, nenhuma, false},
        {"bloqueado por idade", 2, 3, 0, 2, true},
        {"bloqueado pelo usuario", 2, 2, 0, 2, true},
        {"bloqueado por mensalidades", 2, 1, 0, 1, true},
        {"bloqueado por mensalidades e excluido", 2, 1, 1, 2, false},
        {"bloqueado funeral", 3, 0, 0, 3, true},
        {"bloqueado farmacia", 4, 0, 0, 4, true},
    };
    int i = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++i;
        const qint64 membro = 610 + i, titulo = 900 + i;
        const QByteArray numero = QByteArray::number(5000 + i);
        MembroRetorno(dm(), membro, "MEMBRO DO CASO");
        sql("update pessoa set pes_situacao = ?, pes_natbloqueio = ?, pes_excluido = ? where pes_codigo = ?",
            {c.situacao, c.bloqueio, c.excluido, membro});
        TituloRetorno(dm(), titulo, membro, numero.constData(), 100.00);
        // The file pays that title alone: its other lines name no title any more.
        const QByteArray dados =
            variante({{2, 63, numero.rightJustified(8, '0')}, {3, 63, "00099998"}, {4, 63, "00099999"}});
        const QString nome = QStringLiteral("caso%1.ret").arg(i);
        LeituraRetorno r;
        ASSERT_TRUE(LeRetornoDados(dm(), dados, nome, 2, Modo::Importacao, &r).ok());
        ASSERT_EQ(r.pagos, 1);
        ResultadoImportacao res;
        const Desfecho d = ImportaRetorno(dm(), r, &res);
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);

        // Settled and booked as for anyone.
        EXPECT_TRUE(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = ?", {titulo})).isZero());
        EXPECT_EQ(Money::fromVariant(campo("select b.bcx_valor from bancocaixa b join baixa x on x.bxa_codigo = b.bxa_codigo "
                                           "where x.rpg_codigo = ?",
                                           {titulo})),
                  m(u"98,50"));
        const QVariant situacao = campo("select pes_situacao from pessoa where pes_codigo = ?", {membro});
        EXPECT_EQ(situacao.isNull(), c.depois.isNull());
        if (!c.depois.isNull()) {
            EXPECT_EQ(situacao.toInt(), c.depois.toInt());
        }
        EXPECT_EQ(quantos("select pes_excluido from pessoa where pes_codigo = ?", {membro}), c.excluido);
        EXPECT_EQ(quantos("select count(*) from recpag where rpg_origem = 30 and pes_codigo = ?", {membro}),
                  c.carne ? 12 : 0);
        EXPECT_TRUE(res.avisos.isEmpty()) << qPrintable(res.avisos.join(u'\n'));
    }
}

// A renamed copy of a return imported before: its paid titles are found and
// listed as settled by that return, not as unknown; the open title of the
// file keeps its occurrence; nothing is settled again, and no booklet runs
// for the members of the settled titles. A number also on an open title of
// the account (a slip number reused): the same payment settles it not, a
// later payment does.
TEST_F(ImportacaoRetorno, CopiaRenomeadaListaOsTitulosComoJaBaixados)
{
    ASSERT_TRUE(ImportaRetorno(dm(), leFixture()).ok());
    const QList<int> depois = pegadas();

    const LeituraRetorno copia = le(fixtureBoleto(Arquivo), 2, "RENOMEADO.RET");
    ASSERT_EQ(copia.linhas.size(), 4);
    const struct {
        Destino destino;
        const char *cliente;
    } esperados[] = {
        {Destino::JaBaixado, "TÍTULO JÁ BAIXADO POR RETORNO ANTERIOR - MARIA DA SILVA"},
        {Destino::Ocorrencia, "REF. 05/12/2026 JOSE DE SOUZA NN:00001235"},
        {Destino::JaBaixado, "TÍTULO JÁ BAIXADO POR RETORNO ANTERIOR - ANA PEREIRA"},
        {Destino::NaoEncontrado, "TÍTULO NÃO ENCONTRADO"},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(copia.linhas.at(i).destino, esperados[i].destino);
        EXPECT_EQ(copia.linhas.at(i).cliente(), QString::fromUtf8(esperados[i].cliente));
    }
    EXPECT_EQ(copia.linhas.at(0).codigo, 700);
    EXPECT_EQ(copia.linhas.at(0).valor, m(u"100,00"));
    EXPECT_EQ(copia.pagos, 0);
    EXPECT_FALSE(copia.podeImportar());
    ResultadoImportacao res;
    EXPECT_TRUE(ImportaRetorno(dm(), copia, &res).recusou());
    EXPECT_EQ(pegadas(), depois);
    EXPECT_TRUE(res.membros.isEmpty());

    // Slip number 123 given again to a new open title of the account: the
    // file's payment, settled on the first title, settles no other; a later
    // payment of the number is of the open title, whichever the database
    // reads first.
    TituloRetorno(dm(), 730, 601, "123", 100.00);
    const LeituraRetorno reuso = le(fixtureBoleto(Arquivo), 2, "OUTRO.RET");
    EXPECT_EQ(reuso.linhas.at(0).destino, Destino::BaixadoEmOutraConta);
    EXPECT_EQ(reuso.linhas.at(0).cliente(), TituloBaixadoEmOutraConta.arg(QStringLiteral("ITAU")));
    EXPECT_EQ(reuso.pagos, 0);
    const LeituraRetorno outroDia = le(variante({{2, 111, "201226"}}), 2, "DEPOIS.RET");
    EXPECT_EQ(outroDia.linhas.at(0).destino, Destino::Baixa);
    EXPECT_EQ(outroDia.linhas.at(0).codigo, 730);
    EXPECT_EQ(outroDia.pagos, 1);
}

// A member with several paid lines in the file goes to the automatic booklet
// once, in the order he first appears. Member 600, without a plan, pays two
// titles: his booklet is refused once, naming him and why, and he stays due;
// once he has a plan, the next import's (or start's) run makes it.
TEST_F(ImportacaoRetorno, CarneUmaVezPorMembroComVariasLinhas)
{
    TituloRetorno(dm(), 703, 600, "1237", 50.00);
    sql("update pessoa set pla_codigo = null where pes_codigo = 600");
    const LeituraRetorno r = le(variante({{5, 63, "00001237"}, {5, 109, "06"}, {5, 254, "0000000005000"},
                                          {5, 378, "        "}}));
    ASSERT_EQ(r.pagos, 3);
    ResultadoImportacao res;
    ASSERT_TRUE(ImportaRetorno(dm(), r, &res).ok());
    EXPECT_EQ(res.baixados, 3);
    EXPECT_EQ(res.membros, (QList<qint64>{600, 601, 602}));
    EXPECT_EQ(res.avisos,
              QStringList{ErroParcelamentoAutomatico +
                          QStringLiteral("\nContrato 1600 (MARIA DA SILVA): O associado não possui plano.\n") +
                          CarnesFicamPendentes});
    EXPECT_EQ(pendente(600), 1);
    EXPECT_EQ(carne(600), 0);
    EXPECT_EQ(quantos("select count(*) from carnependente"), 1);

    sql("update pessoa set pla_codigo = 1 where pes_codigo = 600");
    const QString texto = ConcluiCarnesPendentes(dm());
    EXPECT_EQ(texto, QStringLiteral("Um recebimento anterior (importação de retorno ou baixa no caixa) não chegou a "
                                    "gerar o carnê automático de 1 associado(s); ele foi gerado agora, para quem "
                                    "ainda o tinha a receber."));
    EXPECT_EQ(carne(600), 12);
    EXPECT_EQ(pendente(600), 0);
}

// A counter receipt whose booklet the member's company's missing cost centre
// holds back: the cashier is told who and why, and the member stays due; the
// next start says again that it could not be made; once the cost centre is
// set, the next start makes it and takes him off.
TEST_F(ImportacaoRetorno, CarneRecusadoNoCaixaFicaPendenteAteAEntradaQueOFazDepoisDeCorrigido)
{
    sql("update empresa set ctc_codigo = null");
    recebimento(701, 601, u"89,90");
    const QString recusa = ErroParcelamentoAutomatico + QStringLiteral("\nContrato 1601 (JOSE DE SOUZA): ") +
                           CarneSemCentroDeCusto.arg(1) + u'\n' + CarnesFicamPendentes;
    const Desfecho d = financeiro::GeraCarneDoRecebimento(dm(), 601);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(d.texto, recusa);
    EXPECT_EQ(d.caixa, MsgAlerta);
    EXPECT_EQ(pendente(601), 1);
    EXPECT_EQ(carne(601), 0);

    EXPECT_EQ(ConcluiCarnesPendentes(dm()),
              QStringLiteral("Um recebimento anterior (importação de retorno ou baixa no caixa) não chegou a "
                             "gerar o carnê automático de 1 associado(s), que ainda não pôde ser gerado:\n") +
                  recusa);
    EXPECT_EQ(pendente(601), 1);
    EXPECT_EQ(carne(601), 0);

    sql("update empresa set ctc_codigo = 7");
    EXPECT_TRUE(ConcluiCarnesPendentes(dm()).contains(QStringLiteral("carnê automático de 1 associado(s); ele foi "
                                                                      "gerado agora")));
    EXPECT_EQ(carne(601), 12);
    EXPECT_EQ(pendente(601), 0);
    EXPECT_TRUE(ConcluiCarnesPendentes(dm()).isEmpty());
}

// A title paid in the file and named again by a later line of another
// occurrence is settled once and keeps the later occurrence, as the bank
// told it last.
// Title 700 (100,00) paid by the bank with interest, short by a discount or
// by a tariff the file does not tell, or both: the 100,00 leave the title,
// the settlement pays the credit, the title is settled. The bank's interest
// and discount are kept when they account for the payment; otherwise the
// difference alone.
TEST_F(ImportacaoRetorno, BaixaPagaOCreditoComJurosEDescontoDoBanco)
{
    const auto campo13 = [](const char *br) { return QByteArray(br).replace(",", "").rightJustified(13, '0'); };
    const struct {
        const char *pago, *jurosBanco, *descontoBanco, *juros, *desconto;
    } casos[] = {
        {"102,00", "2,00", "0,00", "2,00", "0,00"},    {"98,50", "0,00", "1,50", "0,00", "1,50"},
        {"98,50", "0,00", "0,00", "0,00", "1,50"},     {"100,50", "2,00", "1,50", "2,00", "1,50"},
        {"101,00", "3,50", "1,00", "1,00", "0,00"},    {"100,00", "0,00", "0,00", "0,00", "0,00"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pago + std::string(" ") + c.jurosBanco + " " + c.descontoBanco);
        const qint64 titulo = 800 + n;
        const QByteArray numero = QByteArray::number(5000 + n);
        TituloRetorno(dm(), titulo, 600, numero.constData(), 100.00);
        // Its line alone is paid: the others are confirmations.
        const QByteArray dados = variante({{2, 63, numero.rightJustified(8, '0')}, {2, 176, campo13("0,00")},
                                           {2, 241, campo13(c.descontoBanco)}, {2, 254, campo13(c.pago)},
                                           {2, 267, campo13(c.jurosBanco)}, {4, 109, "02"}, {5, 109, "02"}});
        const LeituraRetorno r = le(dados, 2, QStringLiteral("RET%1.RET").arg(n++).toLatin1().constData());
        ASSERT_EQ(r.pagos, 1);
        ASSERT_EQ(r.linhas.at(0).codigo, titulo);
        const Desfecho d = ImportaRetorno(dm(), r);
        ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
        const QVariantList t{titulo};
        EXPECT_EQ(Money::fromVariant(campo("select bxa_juros from baixa where rpg_codigo = ?", t)), m(c.juros));
        EXPECT_EQ(Money::fromVariant(campo("select bxa_desconto from baixa where rpg_codigo = ?", t)), m(c.desconto));
        EXPECT_EQ(Money::fromVariant(campo("select bxa_valor - bxa_juros from baixa where rpg_codigo = ?", t)),
                  m(u"100,00"));
        EXPECT_EQ(Money::fromVariant(campo("select bxa_total from baixa where rpg_codigo = ?", t)), m(c.pago));
        EXPECT_EQ(Money::fromVariant(campo("select m.bcx_valor from bancocaixa m join baixa b on b.bxa_codigo = "
                                           "m.bxa_codigo where b.rpg_codigo = ?",
                                           t)),
                  m(c.pago));
        EXPECT_TRUE(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = ?", t)).isZero());
        EXPECT_EQ(Money::fromVariant(campo("select rpg_vlrpago from recpag where rpg_codigo = ?", t)), m(c.pago));
    }
}

TEST_F(ImportacaoRetorno, TituloBaixadoGuardaAUltimaOcorrenciaDoArquivo)
{
    const LeituraRetorno r = le(variante({{5, 63, "00000123"}, {5, 109, "02"}}));
    ASSERT_EQ(r.linhas.at(0).destino, Destino::Baixa);
    ASSERT_EQ(r.linhas.at(3).destino, Destino::Ocorrencia);
    ASSERT_EQ(r.linhas.at(3).codigo, 700);
    ASSERT_TRUE(r.linhas.at(3).ocorrencia.startsWith(QLatin1String("02")));
    ASSERT_TRUE(ImportaRetorno(dm(), r).ok());
    EXPECT_EQ(quantos("select count(*) from baixa where rpg_codigo = 700"), 1);
    EXPECT_EQ(campo("select rpg_ocoboleto from recpag where rpg_codigo = 700").toString(), r.linhas.at(3).ocorrencia);
    EXPECT_EQ(campo("select rpg_ocoboleto from recpag where rpg_codigo = 702").toString(), r.linhas.at(2).ocorrencia);
    EXPECT_GT(quantos("select ret_codigo from recpag where rpg_codigo = 700"), 0);
}

// A counter receipt records the member's booklet with the money. Member 601
// pays his last open fee and the booklet step runs: his twelve fees are made
// and nothing is left pending. Member 600 pays his, and the program closes
// before the booklet step: the money is in, his booklet is recorded under the
// settlement code, and the next run makes it and says so.
TEST_F(ImportacaoRetorno, RecebimentoNoCaixaRegistraOCarneQueAProximaExecucaoFaz)
{
    recebimento(701, 601, u"89,90");
    ASSERT_TRUE(financeiro::GeraCarneDoRecebimento(dm(), 601).ok());
    EXPECT_EQ(carne(601), 12);
    EXPECT_EQ(quantos("select count(*) from carnependente"), 0);

    const qint64 baixa = recebimento(700, 600, u"100,00");
    EXPECT_EQ(quantos("select count(*) from carnependente where cta_codigo = 0 and ret_codigo = ? and pes_codigo = 600 "
                      "and cpd_conexao = current_connection",
                      {baixa}),
              1);
    EXPECT_EQ(carne(600), 0);
    const QString texto = ConcluiCarnesPendentes(dm());
    EXPECT_TRUE(texto.contains(QStringLiteral("carnê automático de 1 associado(s)"))) << texto.toStdString();
    EXPECT_EQ(carne(600), 12);
    EXPECT_EQ(carne(601), 12);
    EXPECT_EQ(quantos("select count(*) from carnependente"), 0);
    EXPECT_TRUE(ConcluiCarnesPendentes(dm()).isEmpty());
}

// A member paid up to September whose October to December fees were
// renegotiated pays the renegotiation's first instalment, at the counter or
// through the bank: his booklet starts in January, after the months the
// renegotiation bills, on his billing day (his next due date's, the 5th, not
// his fees' 10th), and none of them is billed twice.
TEST_F(ImportacaoRetorno, CarneDepoisDeRenegociacaoComecaAposOsMesesRenegociados)
{
    for (const bool peloBanco : {false, true}) {
        SCOPED_TRACE(peloBanco ? "retorno" : "caixa");
        const qint64 membro = peloBanco ? 621 : 620;
        MembroRetorno(dm(), membro, "MEMBRO RENEGOCIADO");
        const qint64 reneg = TrimestreRenegociado(dm(), membro, membro + 300);
        ASSERT_NE(reneg, 0);
        int k = 0;
        for (const char16_t *v : {u"83,23", u"83,23", u"83,24"})
            EXPECT_EQ(Money::fromVariant(
                          campo("select rpg_valor from recpag where rpg_codigo = ? and rpg_parcela = ?", {reneg, ++k})),
                      m(v));
        if (peloBanco) {
            sql("update recpag set rpg_nossonumero = '7001', cta_codigo = 2 where rpg_codigo = ? and rpg_parcela = 1",
                {reneg});
            const QByteArray dados = variante({{2, 63, "00007001"}, {3, 63, "00099998"}, {4, 63, "00099999"}});
            LeituraRetorno r;
            ASSERT_TRUE(LeRetornoDados(dm(), dados, QStringLiteral("renegociado.ret"), 2, Modo::Importacao, &r).ok());
            ASSERT_EQ(r.pagos, 1);
            ResultadoImportacao res;
            const Desfecho d = ImportaRetorno(dm(), r, &res);
            ASSERT_TRUE(d.ok()) << qPrintable(d.texto);
            EXPECT_TRUE(res.avisos.isEmpty()) << qPrintable(res.avisos.join(u'\n'));
        } else {
            recebimento(reneg, membro, u"83,23");
            ASSERT_TRUE(financeiro::GeraCarneDoRecebimento(dm(), membro).ok());
        }
        EXPECT_TRUE(Money::fromVariant(campo("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = 1",
                                             {reneg}))
                        .isZero());
        EXPECT_EQ(carne(membro), 12);
        EXPECT_EQ(campo("select min(rpg_dtvencimento) from recpag where rpg_origem = 30 and pes_codigo = ?", {membro})
                      .toDate(),
                  QDate(2028, 1, 5));
        // Each month of 2027 billed once: by its fee, absorbed or not.
        EXPECT_EQ(quantos("select count(*) from recpag where pes_codigo = ? and rpg_natureza = 1 "
                          "and rpg_dtvencimento between '2027-01-01' and '2027-12-31'",
                          {membro}),
                  12);
        EXPECT_EQ(campo("select pes_dtvencimento from pessoa where pes_codigo = ?", {membro}).toDate(),
                  QDate(2029, 1, 5));
    }
}
