/*
 * Checks a bank slip remittance object from both ends: the file it generates and the return file
 * it reads, along with the title list, the report and the default values. The file tests share a
 * fixture with a temporary folder and set `comportamento()` before a call to steer how the bank
 * module answers. Generation starts from a container holding at least one title and a file name.
 * Reading starts from bytes built by the small helpers below, through a file or directly. After
 * each call the tests look at the titles, the layout, the rejected lines, the message raised or
 * what is left in the folder.
 */
#include "bankslips/erroboleto.h"
#include "bankslips/remessa.h"
#include "modulosteste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace velkor;
using namespace velkor::teste;

namespace {
// Every test gets a fixture of its own, so the folder starts empty and QTemporaryDir deletes it
// with its contents when the test ends.
class Arquivos : public ComModulos {
protected:
    QTemporaryDir pasta;

    QString caminho(const char *nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
    // Hidden files are listed too, so a leftover temporary file with a dot name would show up. The
    // names come sorted, which lets the tests compare whole lists.
    QStringList arquivosNaPasta() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); }

    // A container with one title of the bank, writing to "REM.REM".
    void preparaRemessa(TRLBRemessa &r, const char *banco = "341")
    {
        // The bank code is the one field filled in. Add stores a copy, so this local title may go
        // out of scope.
        TRLBTitulo t;
        t.Cedente.ContaBancaria.Banco.setCodigo(QString::fromLatin1(banco));
        r.Titulos.Add(t);
        r.NomeArquivo = caminho("REM.REM");
    }

    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // compare against content or a size that is not empty.
    static QByteArray leArquivo(const QString &nome)
    {
        QFile f(nome);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs it. The bytes are flushed when `f` is destroyed, so
    // the file is complete once the helper returns.
    static void gravaArquivo(const QString &nome, const QByteArray &dados)
    {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
};

// The text takes 19 characters and is padded to 76, which puts the bank code at offsets 76 to 78.
// The rest is blank up to 400.
QByteArray cabecalho400(const char *banco = "341")
{
    QByteArray l = QByteArray("02RETORNO01COBRANCA").leftJustified(76, ' ') + banco;
    return l.leftJustified(400, ' ');
}

// The fields are joined without padding between them: "1" at offset 0, then with full widths
// nossoNumero at 1 to 8, ocorrencia at 9 and 10, centavos at 11 to 20. A shorter argument shifts
// everything after it, which is how a test makes an unreadable line.
QByteArray detalhe(const char *nossoNumero, const char *ocorrencia, const char *centavos)
{
    return (QByteArray("1") + nossoNumero + ocorrencia + centavos).leftJustified(400, ' ');
}

QByteArray arquivoRetorno(const QList<QByteArray> &detalhes, const char *banco = "341")
{
    QByteArray a = cabecalho400(banco) + "\r\n";
    for (const QByteArray &d : detalhes) a += d + "\r\n";
    return a + QByteArray("9").leftJustified(400, ' ') + "\r\n";
}
}  // namespace

TEST_F(Arquivos, RemessaGravadaEmLatin1ComCrLf)
{
    TRLBRemessa r;
    preparaRemessa(r);
    // One byte in Latin-1 but two in UTF-8, so the encoding shows in the file's size.
    comportamento().textoRemessa = QStringLiteral("Ã");
    ASSERT_TRUE(r.GerarRemessa());
    const QByteArray dados = leArquivo(r.NomeArquivo);
    // One byte a position: three lines of 400 and their CR LF.
    ASSERT_EQ(dados.size(), 3 * 402);
    // UTF-8 would also begin this letter with 0xC3; it is the size of 1206 bytes checked above
    // that rules it out.
    EXPECT_EQ(quint8(dados[0]), 0xC3);
    EXPECT_EQ(dados.mid(400, 2), QByteArray("\r\n"));
    EXPECT_TRUE(dados.endsWith("\r\n"));
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("REM.REM")});
}

// Three refusals, each with its own message: no titles at all, a bank with no processing whatever
// (422), and a bank for which just the generation is unavailable (999). None may create a file.
TEST_F(Arquivos, RemessaSemTitulosERecusadaAntesDeProcurarOBanco)
{
    TRLBRemessa r;
    r.NomeArquivo = caminho("REM.REM");
    EXPECT_EQ(mensagemDe([&] { r.GerarRemessa(); }),
              QStringLiteral("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"));
    TRLBRemessa semModulo;
    preparaRemessa(semModulo, "422");
    EXPECT_EQ(mensagemDe([&] { semModulo.GerarRemessa(); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 422 não está disponível"));
    TRLBRemessa semOperacao;
    preparaRemessa(semOperacao, "999");
    EXPECT_EQ(mensagemDe([&] { semOperacao.GerarRemessa(); }),
              QStringLiteral("A geração de arquivo remessa para o banco 999 não está disponível"));
    EXPECT_TRUE(arquivosNaPasta().isEmpty());
}

// Generating turns the movement type into tmRemessa, except that tmRemessaTeste is kept, so a test
// file stays marked as one.
TEST_F(Arquivos, TipoDeMovimentoDaRemessa)
{
    const struct {
        TTipoMovimento antes, depois;
    } casos[] = {{TTipoMovimento::tmRetorno, TTipoMovimento::tmRemessa},
                 {TTipoMovimento::tmOutro, TTipoMovimento::tmRemessa},
                 {TTipoMovimento::tmRemessaTeste, TTipoMovimento::tmRemessaTeste}};
    for (const auto &c : casos) {
        TRLBRemessa r;
        preparaRemessa(r);
        // The cases share one folder and one name, and generation refuses a name already in use.
        // On the first pass there is nothing to remove.
        QFile::remove(r.NomeArquivo);
        r.TipoMovimento = c.antes;
        ASSERT_TRUE(r.GerarRemessa());
        EXPECT_EQ(r.TipoMovimento, c.depois);
    }
}

// Whatever stops the generation, the folder must end up empty: a false answer, an exception, a
// line one character too short or too long, a width that does not fit the layout, no lines, or a
// character Latin-1 cannot hold.
TEST_F(Arquivos, RemessaQueFalhaNaoDeixaArquivo)
{
    struct Caso {
        const char *nome;
        void (*ajusta)(Comportamento &);
        // True when the case must throw; false when GerarRemessa must return false without
        // throwing.
        bool erro;
    } casos[] = {
        {"módulo responde falso", [](Comportamento &k) { k.respostaRemessa = false; }, false},
        {"módulo falha", [](Comportamento &k) { k.falhaRemessa = true; }, true},
        {"linha de 399", [](Comportamento &k) { k.larguraRemessa = 399; }, true},
        {"linha de 401", [](Comportamento &k) { k.larguraRemessa = 401; }, true},
        {"400 num layout 240", [](Comportamento &k) { k.mudaLayout = true, k.layoutRemessa = TLayoutArquivo::laCNAB240; }, true},
        {"layout outro", [](Comportamento &k) { k.mudaLayout = true, k.layoutRemessa = TLayoutArquivo::laOutro; }, true},
        {"nenhuma linha", [](Comportamento &k) { k.linhasRemessa = 0; }, true},
        {"caractere fora do Latin-1", [](Comportamento &k) { k.textoRemessa = QStringLiteral("€"); }, true},
    };
    for (const Caso &c : casos) {
        // Starts each case from the default behaviour, so the settings of one case do not carry
        // over into the next.
        comportamento() = Comportamento{};
        c.ajusta(comportamento());
        TRLBRemessa r;
        preparaRemessa(r);
        // Starts as true, so the check below passes only if GerarRemessa itself answered false.
        bool resposta = true;
        bool falhou = false;
        try {
            resposta = r.GerarRemessa();
        } catch (const std::exception &) {
            falhou = true;
        }
        EXPECT_EQ(falhou, c.erro) << c.nome;
        if (!c.erro) {
            EXPECT_FALSE(resposta) << c.nome;
        }
        EXPECT_TRUE(arquivosNaPasta().isEmpty()) << c.nome << ": " << arquivosNaPasta().join(u' ').toStdString();
    }
    // The counterpart of the refused 240 layout: with lines of 240 the same layout is accepted,
    // and three lines with CR LF give 3 * 242 = 726 bytes.
    comportamento() = Comportamento{};
    comportamento().mudaLayout = true;
    comportamento().layoutRemessa = TLayoutArquivo::laCNAB240;
    comportamento().larguraRemessa = 240;
    TRLBRemessa r;
    preparaRemessa(r);
    ASSERT_TRUE(r.GerarRemessa());
    EXPECT_EQ(leArquivo(r.NomeArquivo).size(), 3 * 242);
}

// An existing file is never overwritten, whether it was there before the call or appeared during
// it. The message names the file so that the user can tell which one is in the way.
TEST_F(Arquivos, NomeJaUsadoNaoESubstituido)
{
    TRLBRemessa r;
    preparaRemessa(r);
    gravaArquivo(r.NomeArquivo, "de ontem");
    EXPECT_TRUE(mensagemDe([&] { r.GerarRemessa(); }).contains(r.NomeArquivo));
    EXPECT_EQ(leArquivo(r.NomeArquivo), QByteArray("de ontem"));
    EXPECT_EQ(arquivosNaPasta(), QStringList{QStringLiteral("REM.REM")});
    // Taken while the lines were being made: the other file stays, no temporary is left.
    TRLBRemessa outra;
    preparaRemessa(outra);
    outra.NomeArquivo = caminho("OUTRA.REM");
    comportamento().arquivoConcorrente = "da outra estacao";
    EXPECT_TRUE(mensagemDe([&] { outra.GerarRemessa(); }).contains(outra.NomeArquivo));
    EXPECT_EQ(leArquivo(outra.NomeArquivo), QByteArray("da outra estacao"));
    EXPECT_EQ(arquivosNaPasta(), (QStringList{QStringLiteral("OUTRA.REM"), QStringLiteral("REM.REM")}));
    // A folder that does not exist must also end in an error with a message, not in a silent
    // failure.
    r.NomeArquivo = caminho("nao/existe/REM.REM");
    EXPECT_FALSE(mensagemDe([&] { r.GerarRemessa(); }).isEmpty());
}

TEST_F(Arquivos, RetornoLidoDoArquivoOuDosBytes)
{
    // Occurrence 06 makes a title settled and 02 does not. The amount is in cents: "0000012345" is
    // read as 123,45.
    const QByteArray dados = arquivoRetorno({detalhe("00001234", "06", "0000012345"), detalhe("00001235", "02", "0000000000")}) +
                             "\r\n\r\n";  // empty lines at the end are no details
    TRLBRemessa r;
    r.NomeArquivo = caminho("RET.RET");
    gravaArquivo(r.NomeArquivo, dados);
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.TipoMovimento, TTipoMovimento::tmRetorno);
    ASSERT_EQ(r.Titulos.Count(), 2);
    EXPECT_EQ(r.Titulos.Items(0).NossoNumero, QStringLiteral("00001234"));
    EXPECT_TRUE(r.Titulos.Items(0).Liquidado);
    EXPECT_EQ(r.Titulos.Items(0).ValorRecebido, *Money::fromBr(u"123,45"));
    EXPECT_FALSE(r.Titulos.Items(1).Liquidado);
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty());

    // The same bytes without a file, LF only: the same titles; a new read starts afresh.
    TRLBRemessa b;
    QByteArray soLf = dados;
    soLf.replace("\r\n", "\n");
    ASSERT_TRUE(b.LerRetornoDados(soLf));
    // Read twice on purpose: the count below must be 2, not 4, because a read replaces the titles
    // instead of adding to them.
    ASSERT_TRUE(b.LerRetornoDados(soLf));
    ASSERT_EQ(b.Titulos.Count(), 2);
    EXPECT_EQ(b.Titulos.Items(1).NossoNumero, QStringLiteral("00001235"));
}

// One unreadable line discards the whole read: the good detail gives no title either, so a caller
// cannot post half a file by mistake.
TEST_F(Arquivos, RetornoComLinhasIlegiveisNaoDaTitulos)
{
    TRLBRemessa r;
    ASSERT_FALSE(r.LerRetornoDados(arquivoRetorno({detalhe("00001234", "06", "0000012345"), detalhe("X", "06", "1")})));
    EXPECT_EQ(r.Titulos.Count(), 0);
    ASSERT_EQ(r.LinhasRejeitadas.size(), 1);
    // Lines are counted from 1 with the header included: header 1, good detail 2, bad detail 3.
    EXPECT_EQ(r.LinhasRejeitadas[0].linha, 3);
    EXPECT_FALSE(r.LinhasRejeitadas[0].motivo.isEmpty());
    // A good read afterwards forgets the bad lines.
    ASSERT_TRUE(r.LerRetornoDados(arquivoRetorno({detalhe("00001234", "06", "0000012345")})));
    EXPECT_TRUE(r.LinhasRejeitadas.isEmpty());
    EXPECT_EQ(r.Titulos.Count(), 1);
}

// The first read leaves one title. When the second throws, the list must hold neither that old
// title nor any from the failed read.
TEST_F(Arquivos, LeituraQueFalhaEsvaziaOsTitulos)
{
    TRLBRemessa r;
    ASSERT_TRUE(r.LerRetornoDados(arquivoRetorno({detalhe("00001234", "06", "0000012345")})));
    comportamento().falhaRetorno = true;
    EXPECT_THROW(r.LerRetornoDados(arquivoRetorno({detalhe("00001234", "06", "0000012345"), detalhe("00001235", "06", "1")})),
                 std::runtime_error);
    EXPECT_EQ(r.Titulos.Count(), 0);
}

TEST_F(Arquivos, CabecalhosRecusados)
{
    TRLBRemessa r;
    // Nothing is opened under this name here, as the bytes are passed in directly; it appears in
    // the messages.
    r.NomeArquivo = QStringLiteral("RET.RET");
    // Ends the header line and adds a detail and a trailer, so a header plus `fim` has three lines
    // and gets past the two-line case below.
    const QByteArray fim = "\r\n" + detalhe("00001234", "06", "1") + "\r\n9\r\n";

    // Two lines: False, no error, no titles.
    comportamento().leituras = 0;
    // The blank line at the end does not count, which leaves header and trailer. The bank's
    // reading is not reached, so `leituras` stays at 0.
    EXPECT_FALSE(r.LerRetornoDados(cabecalho400() + "\r\n9\r\n\r\n"));
    EXPECT_EQ(comportamento().leituras, 0);

    QByteArray h240 = QByteArray("341").leftJustified(240, ' ');
    // With a 240 header the character at offset 142 decides: '1' is refused here, and '2' is
    // accepted further down.
    h240[142] = '1';
    EXPECT_EQ(mensagemDe([&] { r.LerRetornoDados(h240 + fim); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB240"));
    // The layout is set from the header even when the file is then refused, which is why the
    // message can name it.
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);

    EXPECT_EQ(mensagemDe([&] { r.LerRetornoDados(QByteArray("02REMESSA01COBRANCA").leftJustified(400, ' ') + fim); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB400"));

    // At 399 characters the header fits neither width, so the message names both layouts and the
    // layout becomes laOutro.
    EXPECT_EQ(mensagemDe([&] { r.LerRetornoDados(cabecalho400().left(399) + fim); }),
              QStringLiteral("RET.RET não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400"));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laOutro);

    EXPECT_EQ(mensagemDe([&] { r.LerRetornoDados(cabecalho400("422") + fim); }),
              QStringLiteral("Processamento de arquivos remessa / retorno para o banco 422 não está disponível"));
    EXPECT_EQ(mensagemDe([&] { r.LerRetornoDados(cabecalho400("999") + fim); }),
              QStringLiteral("O processamento de arquivo retorno do banco 999 não está disponível"));

    h240[142] = '2';
    // The same bytes with one character changed are accepted. The detail is still 400 wide, so it
    // is the header that picks the layout.
    ASSERT_TRUE(r.LerRetornoDados(h240 + fim));
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB240);

    r.NomeArquivo = caminho("NAO.RET");
    EXPECT_EQ(mensagemDe([&] { r.LerRetorno(); }), QStringLiteral("O arquivo %1 não foi localizado").arg(r.NomeArquivo));
    EXPECT_EQ(r.Titulos.Count(), 0);
}

// Add copies the title and returns its index, while Insert takes ownership through a unique_ptr
// and keeps the very same object.
TEST(ListaDeTitulos, AddCopiaInsertAssume)
{
    TRLTituloList lista;
    TRLBTitulo t;
    t.NossoNumero = QStringLiteral("1");
    t.Instrucoes << QStringLiteral("NAO RECEBER APOS O VENCIMENTO");
    EXPECT_EQ(lista.Add(t), 0);
    t.NossoNumero = QStringLiteral("2");
    EXPECT_EQ(lista.Add(t), 1);
    // Changing the source after Add must not reach the stored copy, which still has its one
    // instruction.
    t.Instrucoes.clear();
    EXPECT_EQ(lista.Items(0).NossoNumero, QStringLiteral("1"));
    EXPECT_EQ(lista.Items(1).NossoNumero, QStringLiteral("2"));
    EXPECT_EQ(lista.Items(1).Instrucoes.size(), 1);

    struct Derivado : TRLBTitulo {};
    auto proprio = std::make_unique<Derivado>();
    // Taken before the move, since `proprio` is null afterwards. IndexOf and Remove look the title
    // up by this address.
    const TRLBTitulo *ptr = proprio.get();
    // The list is now title "1", the Derivado, title "2".
    lista.Insert(1, std::move(proprio));
    EXPECT_EQ(lista.IndexOf(ptr), 1);
    // The first argument asks for the exact type and the second is the index to start from. From
    // index 1, an exact search for TRLBTitulo skips the Derivado and gives 2, while an inexact one
    // accepts it and gives 1. Nothing found gives -1.
    EXPECT_EQ(lista.FindInstanceOf<Derivado>(true), 1);
    EXPECT_EQ(lista.FindInstanceOf<TRLBTitulo>(true), 0);
    EXPECT_EQ(lista.FindInstanceOf<TRLBTitulo>(true, 1), 2);
    EXPECT_EQ(lista.FindInstanceOf<TRLBTitulo>(false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf<Derivado>(true, 2), -1);
    EXPECT_EQ(lista.Remove(ptr), 1);
    EXPECT_EQ(lista.Remove(ptr), -1);
    EXPECT_EQ(lista.Count(), 2);
    lista.Clear();
    EXPECT_EQ(lista.Count(), 0);
}

TEST(ListaDeTitulos, MilharesDeTitulosGuardamCadaUmOSeu)
{
    // Past the small blocks into the large ones, and again after a Clear.
    TRLTituloList lista;
    for (const int n : {5000, 300}) {
        lista.Clear();
        TRLBTitulo modelo;
        modelo.Cedente.Nome = QStringLiteral("VELKOR");
        for (int i = 0; i < n; ++i) {
            // Acrescenta returns a reference to the stored title, so the lines below fill it in
            // place.
            TRLBTitulo &t = lista.Acrescenta(modelo);
            t.NossoNumero = QString::number(i);
            t.ValorDocumento = Money::fromUnits(i);
            // Adds a second copy for odd numbers, made from a separate temporary so that Add is
            // not given a reference into its own list. With n = 5000 the list ends with 5000 +
            // 2500 = 7500 titles.
            if (i % 2) lista.Add(TRLBTitulo(t));
        }
        ASSERT_EQ(lista.Count(), n + n / 2);
        // `k` follows the position in the list: an even number takes one place and an odd one two,
        // so i = 0, 1, 2, 3 are found at k = 0, 1, 3, 4.
        for (int i = 0, k = 0; i < n; ++i) {
            ASSERT_EQ(lista.Items(k).NossoNumero, QString::number(i));
            EXPECT_EQ(lista.Items(k).ValorDocumento, Money::fromUnits(i));
            EXPECT_EQ(lista.Items(k).Cedente.Nome, QStringLiteral("VELKOR"));
            k += i % 2 ? 2 : 1;
        }
    }
}

// Also shows what the setters do to their input: a postcode is cut to eight digits, bank "1"
// becomes "001", and a reference of 300 characters is cut to 255.
TEST(ListaDeTitulos, AssignCopiaTudoMenosOLayout)
{
    TRLBTitulo a;
    a.BoletoLayout = TBoletoLayout::blCarne;
    a.Sacado.Nome = QStringLiteral("MARIA");
    a.Sacado.Endereco.setCEP(QStringLiteral("148000001234"));
    a.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("1"));
    a.ValorDocumento = *Money::fromBr(u"89,90");
    a.setReferencia(QString(300, u'x'));
    TRLBTitulo b;
    b.Assign(a);
    EXPECT_EQ(b.BoletoLayout, TBoletoLayout::blPadrao);
    EXPECT_EQ(b.Sacado.Nome, QStringLiteral("MARIA"));
    EXPECT_EQ(b.Sacado.Endereco.CEP(), QStringLiteral("14800000"));
    EXPECT_EQ(b.Cedente.ContaBancaria.Banco.Codigo(), QStringLiteral("001"));
    EXPECT_EQ(b.ValorDocumento, *Money::fromBr(u"89,90"));
    EXPECT_EQ(b.Referencia().size(), 255);
    // The copy is independent: a later change to the source does not reach it.
    a.Sacado.Nome = QStringLiteral("JOSE");
    EXPECT_EQ(b.Sacado.Nome, QStringLiteral("MARIA"));
}

TEST_F(Arquivos, RelatorioDoArquivo)
{
    TRLBRemessa r;
    r.NomeArquivo = QStringLiteral("RET.RET");
    r.NumeroArquivo = 12;
    ASSERT_TRUE(r.LerRetornoDados(arquivoRetorno({detalhe("00001234", "06", "0000012345")})));
    // A reference into the list, so the fields set below are the ones the report prints.
    TRLBTitulo &t = r.Titulos.Items(0);
    t.TipoOcorrencia = TTipoOcorrencia::toRetornoLiquidado;
    t.Cedente.TipoInscricao = TTipoInscricao::tiPessoaJuridica;
    t.Cedente.Nome = QStringLiteral("VELKOR");
    t.Cedente.NumeroCPFCGC = QStringLiteral("12.345.678/0001-95");
    t.Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("341"));
    t.ValorDesconto = *Money::fromBr(u"1,50");
    t.Sacado.Nome = QStringLiteral("MARIA");
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Endereco.Rua = QStringLiteral("RUA UM");
    t.Sacado.Endereco.Numero = QStringLiteral("10");
    t.Sacado.Endereco.Bairro = QStringLiteral("CENTRO");
    t.Sacado.Endereco.Cidade = QStringLiteral("ARARAQUARA");
    t.Sacado.Endereco.setEstado(QStringLiteral("SP"));
    t.Sacado.Endereco.setCEP(QStringLiteral("14800000"));
    const QStringList l = r.GerarRelatorio();
    EXPECT_EQ(l.first(), QString(80, u'='));
    EXPECT_TRUE(l.contains(QStringLiteral("Número do arquivo: 12")));
    EXPECT_TRUE(l.contains(QStringLiteral("Layout do arquivo: CNAB400")));
    EXPECT_TRUE(l.contains(QStringLiteral("Tipo de movimento: Retorno")));
    EXPECT_TRUE(l.contains(QStringLiteral("Tipo ocorrência  : O título foi liquidado")));
    // The check digit is computed here with Modulo11, so the test ties the report to that function
    // and not to a fixed digit.
    EXPECT_TRUE(l.contains(QStringLiteral("Nosso número     : 00001234-") + Modulo11(u"00001234")));
    EXPECT_TRUE(l.contains(QStringLiteral("Valor desconto   : 1,50")));
    EXPECT_TRUE(l.contains(QStringLiteral(" Nome / CNPJ     : VELKOR / 12.345.678/0001-95")));
    EXPECT_TRUE(l.contains(QStringLiteral(" Banco/Ag./Conta : 341-7 - BANCO TESTE /  / -")));
    // The number was set as bare digits and the report adds the punctuation. The label is CPF here
    // and CNPJ above, where the type was set to tiPessoaJuridica.
    EXPECT_TRUE(l.contains(QStringLiteral(" Nome / CPF      : MARIA / 123.456.789-09")));
    // The postcode with all its eight digits.
    EXPECT_TRUE(l.contains(QStringLiteral(" Endereço        : RUA UM 10  - CENTRO - ARARAQUARA - SP - 14800-000")));
    EXPECT_EQ(l.last(), QString(80, u'-'));
    // An occurrence without a text of its own falls back to the generic one.
    EXPECT_EQ(TextoTipoOcorrencia(TTipoOcorrencia::toRetornoAcertoDepositaria), QStringLiteral("Outra ocorrência não identificada"));
}

// Fixes the state of newly created objects, which code that fills in just some fields relies on.
TEST(ListaDeTitulos, ValoresDeCriacaoEOrdemDasEnumeracoes)
{
    const TRLBTitulo t;
    EXPECT_EQ(t.BoletoLayout, TBoletoLayout::blPadrao);
    EXPECT_TRUE(t.PrintDialog);
    EXPECT_EQ(t.TipoOcorrencia, TTipoOcorrencia::toRemessaRegistrar);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.AceiteDocumento, TAceiteDocumento::adNao);
    EXPECT_EQ(t.EspecieDocumento, TEspecieDocumento::edDuplicataMercantil);
    EXPECT_EQ(t.EmissaoBoleto, TEmissaoBoleto::ebClienteEmite);
    EXPECT_EQ(t.LayoutNN, TLayoutNN::lnN11);
    EXPECT_TRUE(t.DataVencimento.isNull());
    EXPECT_TRUE(t.ValorDocumento.isZero());
    EXPECT_FALSE(t.Liquidado);
    EXPECT_EQ(TRLBTitulo::Versao(), QStringLiteral("1.1.5"));
    const TRLBRemessa r;
    EXPECT_EQ(r.LayoutArquivo, TLayoutArquivo::laCNAB400);
    EXPECT_EQ(r.TipoMovimento, TTipoMovimento::tmRetorno);
    EXPECT_EQ(r.NumeroArquivo, 0);
    // The ordinals are what files and stored settings mean.
    EXPECT_EQ(int(TEspecieDocumento::edWarrant), 30);
    // The last remittance occurrence is 14 and the first return one 15, so a value inserted among
    // the former would shift every return ordinal. The values checked along the range catch such a
    // shift.
    EXPECT_EQ(int(TTipoOcorrencia::toRemessaNaoReceberAposVencimento), 14);
    EXPECT_EQ(int(TTipoOcorrencia::toRetornoRegistroConfirmado), 15);
    EXPECT_EQ(int(TTipoOcorrencia::toRetornoBaixado), 25);
    EXPECT_EQ(int(TTipoOcorrencia::toRetornoDebitoEmConta), 51);
    EXPECT_EQ(int(TTipoOcorrencia::toRetornoOutrasOcorrencias), 71);
    EXPECT_EQ(int(TLayoutNN::lnC6_N5), 5);
    EXPECT_EQ(int(TEmissaoBoleto::ebBancoNaoReemite), 3);
}
