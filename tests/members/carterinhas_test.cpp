// Member cards: the raw card byte for byte, the raw job to a file and to a
// print queue through a local IPP peer, and the cards printed in each layout.

#include "fixturecarterinhas.h"
#include "servidorhttp.h"

#include "core/network/impressaobruta.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace velkor::teste {
namespace {

QByteArray linhas18(const QByteArray &l7, const QByteArray &l11, const QByteArray &l12, const QByteArray &l13)
{
    QByteArray b;
    for (int i = 1; i <= 18; ++i) {
        if (i == 7) b += l7;
        if (i == 11) b += l11;
        if (i == 12) b += l12;
        if (i == 13) b += l13;
        b += "\r\n";
    }
    return b;
}

TEST(CartaoTexto, DezoitoLinhasByteAByte)
{
    CartaoMembro c;
    c.cadastro = QStringLiteral("05/12/2025");
    c.nome = QStringLiteral("JOSÉ DA SILVA");
    c.contrato = QStringLiteral("1500");
    const struct {
        const char *nascimento;
        QByteArray linha12;
    } casos[] = {{"01/02/1980", QByteArray(37, ' ') + "\x0f" + "01/02/1980"}, {"", QByteArray(37, ' ') + "\x0f"}};
    for (const auto &k : casos) {
        c.nascimento = QString::fromLatin1(k.nascimento);
        // The literal is split after \x0f because a hex escape takes in each hex digit that
        // follows, and the date begins with 0. The name is expected in Latin-1, where É is the
        // single byte C9.
        const QByteArray esperado = linhas18("\x0f" + QByteArray(87, ' ') + "CLIENTE DESDE \x0f" "05/12/2025",
                                             QByteArray(27, ' ') + "\x0f" + "JOS\xc9 DA SILVA", k.linha12,
                                             QByteArray(37, ' ') + "\x0f" + "1500");
        EXPECT_EQ(CartaoTexto(c), esperado) << k.nascimento;
        EXPECT_EQ(CartaoTexto(c).count("\r\n"), 18);
    }
}

TEST(CartaoGandrel, ContratoComVinteEQuatroDigitos)
{
    CartaoMembro c;
    // The printed number is 20 followed by the contract filled with zeros to four digits: 5 gives
    // 20 + 0005. A longer contract is not cut, so 12345 gives 2012345.
    for (const auto &[contrato, texto] : {std::pair{"5", "200005"}, {"57", "200057"}, {"12345", "2012345"}}) {
        c.contrato = QString::fromLatin1(contrato);
        EXPECT_GT(DocumentoCartao(2, c, false).paginaCom(QString::fromLatin1(texto)), 0) << contrato;
    }
}

TEST(TrabalhoBruto, FilaPorNomeViaIppComImpressoraAusenteRecusada)
{
    ServidorHttp servidor;
    qputenv("CUPS_SERVER", QStringLiteral("127.0.0.1:%1").arg(servidor.porta()).toLatin1());
    // the job runs on a thread of its own while this one serves the peer
    auto envia = [](const QString &fila) {
        QString erro;
        // Written last in the thread, after the error text, so the loop below ends only once the
        // job is over. The join then makes erro ready to read here.
        std::atomic<bool> pronto = false;
        std::thread t([&] {
            // The exception has to be caught inside the thread: one that leaves a std::thread's
            // function ends the whole program. Its message goes back as text, empty meaning
            // success.
            try {
                EnviaTrabalhoBruto(fila, "DADOS", QStringLiteral("Carterinhas"));
            } catch (const ErroImpressaoBruta &e) {
                erro = e.mensagem();
            }
            pronto = true;
        });
        while (!pronto) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        t.join();
        return erro;
    };
    // The length is given because the reply holds zero bytes, at which a plain C string would
    // stop.
    servidor.defineResposta(200, QByteArray("\x01\x01\x00\x00\x00\x00\x00\x01\x03", 9));
    EXPECT_EQ(envia(QStringLiteral("Cartões 1")), QString());
    ASSERT_EQ(servidor.pedidos().size(), 1);
    const PedidoHttp &p = servidor.pedidos().front();
    EXPECT_EQ(p.metodo, "POST");
    EXPECT_EQ(p.alvo, "/printers/Cart%C3%B5es%201") << "the queue's name only percent-encoded";
    EXPECT_EQ(p.cabecalhos.value("content-type"), "application/ipp");
    // The document follows directly after the tag that ends the IPP attributes. The literal is
    // split because D and A are hex digits and would join the escape.
    EXPECT_TRUE(p.corpo.endsWith("\x03" "DADOS"));
    EXPECT_TRUE(p.corpo.contains("application/vnd.cups-raw"));
    EXPECT_EQ(p.corpo.left(4), QByteArray("\x01\x01\x00\x02", 4)) << "IPP 1.1 Print-Job";

    // HTTP still answers 200; the refusal is in the IPP status, 0x0406 for not found, so a sender
    // that looked at HTTP alone would take this job as printed.
    servidor.defineResposta(200, QByteArray("\x01\x01\x04\x06\x00\x00\x00\x01\x03", 9));
    EXPECT_EQ(envia(QStringLiteral("NAOEXISTE")), QStringLiteral("Impressora NAOEXISTE não encontrada."));
    // With the peer closed, CUPS_SERVER points to a port where nobody answers, which must give a
    // message other than the one for a missing printer.
    servidor.fecha();
    EXPECT_TRUE(envia(QStringLiteral("CARTOES")).contains(QStringLiteral("servidor de impressão indisponível")));
    qunsetenv("CUPS_SERVER");
}

TEST_F(Carterinhas, ImpressoraDeCartoesQueNaoRecebeAvisaESemEvento)
{
    // A path in a folder that does not exist makes the write fail. The cards must then be refused,
    // with no event recorded for a card that was not printed.
    sessao().InfoUsuario.Usr_impCarterinha = pasta.filePath(QStringLiteral("nao/existe/cartoes.txt"));
    const auto cartoes = CarregaCartoes(dm(), Membro);
    ASSERT_EQ(cartoes.size(), 3u);
    EXPECT_FALSE(cartoes[0].dependente);
    EXPECT_TRUE(cartoes[1].dependente) << cartoes[1].nome.toStdString();
    const Desfecho d = ImprimeCartoes(dm(), 1, cartoes, {}, false);
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Não foi possível gravar em"))) << d.texto.toStdString();
    EXPECT_EQ(eventos(), 0);
}

TEST_F(Carterinhas, ListagemDoLeiaute4TrazOsTitularesPrimeiro)
{
    insereMembro(600, QStringLiteral("PEDRO"));
    executa("insert into dependente (pes_codigo, dep_codigo, prt_codigo, dep_nome) values (600, 1, 1, 'ZECA')");
    std::vector<CartaoMembro> cartoes = CarregaCartoes(dm(), Membro);
    for (const auto &c : CarregaCartoes(dm(), 600)) cartoes.push_back(c);
    ASSERT_TRUE(ImprimeCartoes(dm(), 4, cartoes, {}, false).ok());
    ASSERT_EQ(impressos.size(), 1u);
    const QStringList t = impressos[0].paginas[0].textos();
    const QStringList nomes = t.filter(QStringLiteral("Nome: "));
    // The list is not grouped by family: both members come first, and ZECA, dependent 1 of PEDRO,
    // falls between the two dependents of JOSE.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Nome: JOSE DA SILVA"), QStringLiteral("Nome: PEDRO"),
                                  QStringLiteral("Nome: ANA FILHA"), QStringLiteral("Nome: ZECA"),
                                  QStringLiteral("Nome: BETO FILHO")}));
    // The single listing still records one event for each of the five cards.
    EXPECT_EQ(eventos(), 5);
}

}  // namespace
}  // namespace velkor::teste
