// The Cob-Caixa files against lines typed from their layouts, field by field.

#include "fixtureexportacao.h"

#include "partners/exportacaocobcaixa.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <cstdio>

using namespace velkor;

namespace {

QByteArray brancos(int n) { return QByteArray(n, ' '); }

// The payer lines of the two members of the fixture.
QByteArray associado101()
{
    return QByteArray("5001           ")                      // 1-15 contract
           + "JOS\xC9 APARECIDO DOS SANTOS OLIVEIRA FERRE"      // 16-55 name, cut to 40
           + "JOS\xC9 APARECIDO DOS SANTOS OLIVEIRA FERRE"      // 56-95 name again
           + "003       "                                      // 96-105 plan "000"
           + "F000"                                            // 106-109
           + "12345678909         "                            // 110-129 CPF digits
           + "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK "        // 130-169 street, cut
           + "JARDIM UNIVERSI"                                 // 170-184 district, cut
           + "SAO JOSE DOS CA"                                 // 185-199 city, cut
           + "SP"                                              // 200-201
           + "12245000"                                        // 202-209 CEP digits
           + "(12) 3941-5566      "                            // 210-229 phone as stored
           + "000000000000000000000000000"                     // 230-256
           + "\r\n";
}

QByteArray associado77()
{
    return QByteArray("77             ")       // contract
           + "ANA" + brancos(37)             // name
           + "ANA" + brancos(37)             // name again
           + "012       "                    // plan 12
           + "F000"                          //
           + "98765432100         "          // CPF stored without its mask: all its digits
           + brancos(40)                     // no street
           + "ZONA 7         "               // district
           + "MARINGA        "               // city
           + "PR"                            //
           + "87020025"                      // CEP stored without its mask
           + brancos(20)                     // no phone
           + "000000000000000000000000000"   //
           + "\r\n";
}

// A title line: contract and number typed as they must read, the due date
// ddmmyyyy, the message of the plan's rate cut or filled to 40.
QByteArray linhaTitulo(const QByteArray &contrato15, const QByteArray &numero15, const QByteArray &vencimento,
                  const QByteArray &mensagem40)
{
    const QByteArray zeros15("000000000000000");
    return contrato15                                // 1-15
           + numero15                                // 16-30
           + "00000000000"                           // 31-41
           + "0014" + "N" + "02" + "1" + "0060" + "1"  // 42-54
           + vencimento                              // 55-62
           + "15122026"                              // 63-70 today
           + "09"                                    // 71-72
           + zeros15 + zeros15                       // 73-102
           + vencimento                              // 103-110
           + zeros15 + zeros15                       // 111-140
           + vencimento                              // 141-148
           + zeros15                                 // 149-163
           + "2" + "S" + "001"                       // 164-168
           + brancos(20) + "1" + brancos(20)         // 169-209
           + mensagem40                              // 210-249
           + brancos(40)                             // 250-289
           + mensagem40 + mensagem40 + mensagem40 + mensagem40  // 290-449
           + "\r\n";
}

const QByteArray Mensagem50("COBRAR 50,00% DO SALARIO MINIMO         ");
const QByteArray Mensagem12("COBRAR 12,50% DO SALARIO MINIMO         ");
const QDate Hoje(2026, 12, 15);

class ExportacaoCobCaixa : public teste::FixtureExportacao {};

}  // namespace

TEST_F(ExportacaoCobCaixa, AssociadosLinhaAPosicao)
{
    const Desfecho d = ExportaAssociadosCobCaixa(ambos(), destino.path());
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Associados exportados com sucesso"));
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")), associado101() + associado77());
}

TEST_F(ExportacaoCobCaixa, TitulosNumeradosAtravesDosAssociados)
{
    const Desfecho d = ExportaTitulosCobCaixa(dm(), ambos(), destino.path(), Hoje);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Titulos exportados com sucesso"));
    // The paid fee, the one of another nature and the grouped one stay out.
    EXPECT_EQ(conteudo(QStringLiteral("TITULOS.TXT")),
              linhaTitulo("5001           ", "101/2026001    ", "10012026", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026002    ", "10022026", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026003    ", "10032026", Mensagem50) +
                  linhaTitulo("77             ", "102/2026004    ", "15012026", Mensagem12));
    EXPECT_FALSE(QFile::exists(arquivo(QStringLiteral("ASSOCIADOS.TXT"))));
}

// A fee recorded after the member's others, due before them, still comes
// first: the file follows the due dates, not the order the titles were made.
TEST_F(ExportacaoCobCaixa, TitulosPorVencimentoQualquerQueSejaAOrdemDeCadastro)
{
    titulo(8, 101, 1, QDate(2025, 11, 10));
    titulo(9, 102, 1, QDate(2026, 2, 15));
    titulo(10, 102, 1, QDate(2025, 12, 15));
    ASSERT_TRUE(ExportaTitulosCobCaixa(dm(), ambos(), destino.path(), Hoje).ok());
    EXPECT_EQ(conteudo(QStringLiteral("TITULOS.TXT")),
              linhaTitulo("5001           ", "101/2026001    ", "10112025", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026002    ", "10012026", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026003    ", "10022026", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026004    ", "10032026", Mensagem50) +
                  linhaTitulo("77             ", "102/2026005    ", "15122025", Mensagem12) +
                  linhaTitulo("77             ", "102/2026006    ", "15012026", Mensagem12) +
                  linhaTitulo("77             ", "102/2026007    ", "15022026", Mensagem12));
}

// Every member, as "Todos" lists them: hundreds of codes close together are
// read by one statement, and only their open fees reach the file.
TEST_F(ExportacaoCobCaixa, TodosOsAssociadosNumaLeitura)
{
    sql("execute block as declare i integer = 103; begin while (i <= 702) do begin "
        "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, cid_codigo, bai_codigo, pla_codigo, "
        "pes_situacao) values (:i, 1, 10000 + :i, 'MEMBRO ' || :i, 2, 2, 12, 1); "
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, rpg_valor, "
        "rpg_vlrpago) values (:i * 10, 1, 1, 1, :i, date '2026-02-01', 89.90, 89.90); "
        "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, rpg_valor, "
        "rpg_vlrpago) values (:i * 10 + 1, 1, 1, 1, :i, date '2026-03-01', 89.90, 0); "
        "i = i + 1; end end");
    const QList<AssociadoExportacao> todos = TodosAssociadosParaExportacao(dm());
    ASSERT_EQ(todos.size(), 602);
    ASSERT_TRUE(ExportaTitulosCobCaixa(dm(), todos, destino.path(), Hoje).ok());
    const QByteArray arquivo = conteudo(QStringLiteral("TITULOS.TXT"));
    const QByteArray primeiro = linhaTitulo("10103          ", "103/2026005    ", "01032026", Mensagem12);
    const QByteArray ultimo = linhaTitulo("10702          ", "702/2026604    ", "01032026", Mensagem12);
    ASSERT_EQ(arquivo.size(), 604 * primeiro.size());
    EXPECT_EQ(arquivo.left(4 * primeiro.size()),
              linhaTitulo("5001           ", "101/2026001    ", "10012026", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026002    ", "10022026", Mensagem50) +
                  linhaTitulo("5001           ", "101/2026003    ", "10032026", Mensagem50) +
                  linhaTitulo("77             ", "102/2026004    ", "15012026", Mensagem12));
    EXPECT_EQ(arquivo.mid(4 * primeiro.size(), primeiro.size()), primeiro);
    EXPECT_EQ(arquivo.right(ultimo.size()), ultimo);
}

TEST_F(ExportacaoCobCaixa, ArquivoAnteriorSubstituidoInteiro)
{
    QFile velho(arquivo(QStringLiteral("ASSOCIADOS.TXT")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("UM ARQUIVO BEM MAIS LONGO DE OUTRA EXPORTACAO QUALQUER\r\n");
    velho.close();
    ASSERT_TRUE(ExportaAssociadosCobCaixa({associado(77)}, destino.path()).ok());
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")), associado77());
    EXPECT_EQ(QDir(destino.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ASSOCIADOS.TXT")});
}

// What the database holds that the file cannot: a tab and a C1 control (a
// line break of another code page) would break the line.
TEST_F(ExportacaoCobCaixa, CaractereForaDoWindows1252ViraInterrogacaoEContado)
{
    sql("update pessoa set pes_nome = ? where pes_codigo = 102", {QStringLiteral("ANA\tB\u0085\u00C7")});
    qint64 trocados = -1;
    const Desfecho d = ExportaAssociadosCobCaixa({associado(77)}, destino.path(), {}, &trocados);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(trocados, 4);  // the name is written twice
    EXPECT_EQ(d.texto, QStringLiteral("Associados exportados com sucesso\n4 caractere(s) que o arquivo não comporta foram "
                                      "gravados como \"?\"."));
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")).mid(15, 8), QByteArray("ANA?B?\xC7 "));
}

// A name kept with "ß", "µ" or "ÿ" (their capitals lie outside the database's
// set) goes as it is stored: Windows-1252 holds all three, nothing is counted.
TEST_F(ExportacaoCobCaixa, LetrasSemMaiusculaNoBancoVaoComoGravadas)
{
    sql("update pessoa set pes_nome = ? where pes_codigo = 102", {QStringLiteral("ÿVES WEIßE 50 µG")});
    qint64 trocados = -1;
    const Desfecho d = ExportaAssociadosCobCaixa({associado(77)}, destino.path(), {}, &trocados);
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(trocados, 0);
    EXPECT_EQ(d.texto, QStringLiteral("Associados exportados com sucesso"));
    const QByteArray nome = QByteArray("\xFFVES WEI\xDF" "E 50 \xB5G") + brancos(24);
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")).mid(15, 80), nome + nome);
}

TEST_F(ExportacaoCobCaixa, PastaInexistenteNaoGravaNada)
{
    const Desfecho d = ExportaTitulosCobCaixa(dm(), ambos(), arquivo(QStringLiteral("nao/existe")), Hoje);
    ASSERT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("A pasta "))) << d.texto.toStdString();
}

TEST_F(ExportacaoCobCaixa, ConferenciaAntesDaPasta)
{
    struct Caso {
        qsizetype associados;
        bool marcaAssociados, marcaTitulos;
        QString recusa;
    } casos[] = {
        {0, true, true, ListaExportacaoVazia},
        {2, false, false, QStringLiteral("Selecione o tipo de exportação.")},
        {2, false, true, {}},
        {1, true, false, {}},
    };
    for (const Caso &c : casos) {
        const Desfecho d = ConfereExportacaoCobCaixa(c.associados, c.marcaAssociados, c.marcaTitulos);
        EXPECT_EQ(d.ok(), c.recusa.isEmpty());
        EXPECT_EQ(d.texto, c.recusa);
    }
}

TEST_F(ExportacaoCobCaixa, ListaPorMatriculaSemContratoRepetido)
{
    ListaExportacao lista;
    ASSERT_TRUE(lista.inclui(associado(77)).ok());
    ASSERT_TRUE(lista.inclui(associado(5001)).ok());
    const Desfecho repetido = lista.inclui(associado(77));
    EXPECT_TRUE(repetido.recusou());
    EXPECT_EQ(repetido.texto, QStringLiteral("Esse associado ja esta em sua lista."));
    ASSERT_EQ(lista.tamanho(), 2);
    EXPECT_EQ(lista.linhas()[0].codigo, 101);
    EXPECT_EQ(lista.linhas()[1].codigo, 102);
}

TEST_F(ExportacaoCobCaixa, AssociadoSemBairroRecusado)
{
    sql("update pessoa set bai_codigo = null where pes_codigo = 102");
    AssociadoExportacao a;
    const Desfecho d = AssociadoParaExportacao(dm(), 77, a);
    EXPECT_TRUE(d.recusou());
    EXPECT_EQ(a.codigo, 0);
}

// The export as a process of its own, started by the test below: it writes
// the title file and, after its first member, says so and waits to be killed.
TEST_F(ExportacaoCobCaixa, ProcessoMortoNoMeio)
{
    const QString pasta = qEnvironmentVariable("VELKOR_EXPORTACAO_MORTA");
    if (pasta.isEmpty()) GTEST_SKIP() << "só como processo filho";
    Progresso p;
    p.passo = [](const QString &, int, int) {
        std::fputs("NO MEIO\n", stdout);
        std::fflush(stdout);
        for (;;) QThread::sleep(1);
    };
    ExportaTitulosCobCaixa(dm(), ambos(), pasta, Hoje, p);
}

TEST_F(ExportacaoCobCaixa, ExportacaoMortaNaoDeixaArquivoPelaMetade)
{
    QFile velho(arquivo(QStringLiteral("TITULOS.TXT")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("EXPORTACAO ANTERIOR\r\n");
    velho.close();
    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("VELKOR_EXPORTACAO_MORTA"), destino.path());
    // It runs the one test it is named for, whatever shard started this one.
    ambiente.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    ambiente.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ExportacaoCobCaixa.ProcessoMortoNoMeio")});
    ASSERT_TRUE(filho.waitForStarted(10000));
    QByteArray saida;
    while (!saida.contains("NO MEIO") && filho.state() == QProcess::Running && filho.waitForReadyRead(-1))
        saida += filho.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("NO MEIO")) << saida.toStdString();
    filho.kill();  // SIGKILL: nothing of the export's own ending runs
    ASSERT_TRUE(filho.waitForFinished(10000));
    EXPECT_EQ(conteudo(QStringLiteral("TITULOS.TXT")), QByteArray("EXPORTACAO ANTERIOR\r\n"));
}

// The fees are read by ranges of member codes or by the codes themselves:
// members between the listed ones, or far from them, never reach the file.
TEST_F(ExportacaoCobCaixa, SoOsMembrosDaListaPertoOuLongeUnsDosOutros)
{
    for (const qint64 codigo : {103, 900}) {
        sql("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, cid_codigo, bai_codigo, pla_codigo, "
            "pes_situacao) values (?, 1, ?, ?, 2, 2, 12, 1)",
            {codigo, codigo * 10, QStringLiteral("OUTRO")});
        titulo(codigo, codigo, 1, QDate(2026, 6, 1));
    }
    for (const qint64 contrato : {1030, 9000}) {
        const Desfecho d = ExportaTitulosCobCaixa(dm(), {associado(5001), associado(contrato)}, destino.path(), Hoje);
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        const QByteArray numero = contrato == 1030 ? "103/2026004    " : "900/2026004    ";
        const QByteArray contrato15 = contrato == 1030 ? "1030           " : "9000           ";
        EXPECT_EQ(conteudo(QStringLiteral("TITULOS.TXT")),
                  linhaTitulo("5001           ", "101/2026001    ", "10012026", Mensagem50) +
                      linhaTitulo("5001           ", "101/2026002    ", "10022026", Mensagem50) +
                      linhaTitulo("5001           ", "101/2026003    ", "10032026", Mensagem50) +
                      linhaTitulo(contrato15, numero, "01062026", Mensagem12))
            << contrato;
    }
}
