// The client-app posts against a real HTTPS peer with a certificate made for
// the test: the eight guide tables in order with the service's headers and
// bodies that parse, the day key, a failing step, addresses and certificates
// that are refused before anything is sent, and the medicine price file.

#include "fixtureguia.h"
#include "servidores.h"

#include "core/base/instalacao.h"
#include "core/base/sessao.h"
#include "core/network/appcliente.h"
#include "partners/postagemapp.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

// Fixture for the posts to the client app. Each test has its own local HTTPS server, which records
// the requests and can be told what to answer. The address, the key and the trusted certificate
// travel through the installation's settings: aponta writes them and cliente() reads them, so a
// test that wants other settings calls aponta first and then asks for a new client.
class PostagemApp : public FixtureGuia {
protected:
    // Built with the test object, before SetUp runs, so the address and the certificate are there
    // to be written to the settings.
    ServidorHttps servidor;

    void SetUp() override
    {
        FixtureGuia::SetUp();
        // This code becomes a folder in the path of every request, as in /ws/appcliente/0042/. It
        // is text, so the leading zeros are kept.
        sessao().InfoCfg.Cfg_CodCLiente = QStringLiteral("0042");
        aponta(servidor.url(), servidor.certificado());
    }

    // The three settings are written together, so a test that changes the address cannot keep the
    // certificate of an earlier call by accident. The key is the same "abc" from which the tests
    // work out the expected day key.
    static void aponta(const QString &endereco, const QString &ca)
    {
        Instalacao::defineValor(QStringLiteral("servicos/appcliente"), endereco);
        Instalacao::defineValor(QStringLiteral("servicos/appclientechave"), QStringLiteral("abc"));
        Instalacao::defineValor(QStringLiteral("servicos/appclienteca"), ca);
    }

    // A new client for each call, built from the settings as they are now; one kept from before an
    // aponta would not be sure to follow it.
    static ClienteAppCliente cliente() { return ClienteAppCliente(ConfiguracaoAppClienteInstalacao()); }

    int logsApp(const QString &evento)
    {
        return conta(QStringLiteral("select count(*) from logapp where lap_evento = ?"), {evento});
    }

    // The body parsed; the test fails when it is not a JSON array.
    static QJsonArray arranjo(const QByteArray &corpo)
    {
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // form. A body that does not parse comes back as an empty array, so callers check the size
        // before they index it.
        QJsonParseError erro;
        const QJsonDocument d = QJsonDocument::fromJson(corpo, &erro);
        EXPECT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString() << corpo.constData();
        EXPECT_TRUE(d.isArray()) << corpo.constData();
        return d.array();
    }

    // The members as they stand in the text, in order.
    static QStringList membrosEmOrdem(const QByteArray &corpo, const QStringList &nomes)
    {
        // The order is looked up in the raw text because QJsonObject keeps its keys sorted and
        // loses the order sent. The quotes and the colon are part of the search, so ID does not
        // match inside ID_CIDADE. A missing name gets position -1 and is left out of the result.
        // The first occurrence counts, so this suits bodies whose first row holds all the members.
        QList<std::pair<qsizetype, QString>> achados;
        for (const QString &n : nomes) achados.append({corpo.indexOf("\"" + n.toUtf8() + "\":"), n});
        std::sort(achados.begin(), achados.end());
        QStringList r;
        for (const auto &[pos, n] : achados)
            if (pos >= 0) r << n;
        return r;
    }

    static QMap<QString, QString> formulario(const QByteArray &corpo)
    {
        QMap<QString, QString> r;
        for (const QByteArray &par : corpo.split('&')) {
            const auto ig = par.indexOf('=');
            // The plus signs become blanks before the percent codes are decoded; the other way
            // round, a real plus sent as %2B would be lost as a blank. The split is at the first
            // equals sign, so others may stand in the value.
            r.insert(QUrl::fromPercentEncoding(par.left(ig)),
                     QUrl::fromPercentEncoding(QByteArray(par.mid(ig + 1)).replace('+', ' ')));
        }
        return r;
    }
};

TEST_F(PostagemApp, OitoTabelasNaOrdemComOsCabecalhosDoServicoETextoQueSeLe)
{
    // One doctor with one specialty and one clinic gives the first four tables a single row each.
    // The inserts below do the same for the other four.
    const qint64 ana = medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    // backslash, line break, tab, quotes and an asterisk in one name
    const QString nome = QStringLiteral("ANA \\ SILVA\nJR\t\"DR\"*");
    dm().executa(QStringLiteral("update medico set med_nome = ?, med_celular = ? where med_codigo = ?"),
                 {nome, QStringLiteral("(44) 99999-0001"), ana});
    dm().executa(QStringLiteral("insert into unidadetipo (uti_codigo, uti_descricao) values (?, ?)"),
                 {1, QStringLiteral("POSTO")});
    // Type 0 must not be sent: the table of unit types is expected to have one row, POSTO.
    dm().executa(QStringLiteral("insert into unidadetipo (uti_codigo, uti_descricao) values (?, ?)"),
                 {0, QStringLiteral("OCULTO")});
    // The unit also feeds the last table, which lists the cities that have units.
    dm().executa(QStringLiteral("insert into unidade (uni_codigo, uni_descricao, uni_endereco, cid_codigo, uti_codigo) "
                                "values (?, ?, ?, ?, ?)"),
                 {1, QStringLiteral("AÇAÍ"), QStringLiteral("RUA A\r\nFUNDOS"), Londrina, 1});
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)"),
                 {7, QStringLiteral("EMPRESA LTDA"), QStringLiteral("EMPRESA")});
    dm().executa(QStringLiteral("insert into empresamailapp (emt_codigo, emt_titulo, emt_email, emt_cc, emp_codigo) "
                                "values (?, ?, ?, ?, ?)"),
                 {1, QStringLiteral("SAC"), QStringLiteral("SAC@EMPRESA.COM.BR"), QString(), 7});

    QList<int> etapas;
    // The callback is told of each step, numbered from 0 to 7, and the list shows that none is
    // skipped or repeated.
    const Desfecho d = AtualizaGuiaApp(dm(), cliente(), [&](int e) { etapas << e; });
    EXPECT_TRUE(d.ok()) << d.texto.toStdString() << logErro().toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Aplicativo aplicativo cliente atualizado com sucesso atualizado com sucesso.\r"));
    EXPECT_EQ(etapas, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(logsApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE")), 1);

    const QList<PedidoHttps> p = servidor.pedidos();
    // Fatal, because the loop below indexes all eight requests.
    ASSERT_EQ(p.size(), 8);
    struct Esperado {
        const char *alvo;
        QStringList membros;
    };
    const Esperado esperado[] = {
        {"/ws/appcliente/0042/setguiacidade.php", {"ID", "CID_DESCRICAO", "CID_UF", "CID_DOGUIAMEDICO"}},
        {"/ws/appcliente/0042/setguiaespecialidade.php", {"ID", "ESP_DESCRICAO"}},
        {"/ws/appcliente/0042/setguiaclinica.php",
         {"ID", "CLI_DESCRICAO", "CLI_ENDERECO", "CLI_NUMERO", "CLI_COMPLEMENTO", "CLI_BAIRRO", "CLI_CEP", "CLI_FONE1",
          "CLI_FONE2", "CLI_FONE3", "ID_CIDADE"}},
        {"/ws/appcliente/0042/setguiaprofissional.php",
         {"ID_PROFISSIONAL", "ID_ESPECIALIDADE", "ID_CLINICA", "PRO_NOME", "PRO_REGISTRO", "PRO_RQE"}},
        {"/ws/appcliente/0042/setemailcontato.php", {"ID", "ECA_TITULO", "ECA_EMAIL", "ECA_CC", "EMP_CODIGO"}},
        {"/ws/appcliente/0042/settipounidade.php", {"ID", "TIU_DESCRICAO"}},
        {"/ws/appcliente/0042/setunidade.php",
         {"ID", "UNI_DESCRICAO", "UNI_NUMERO", "UNI_BAIRRO", "UNI_COMPLEMENTO", "UNI_FONE", "UNI_FONEPLANTAO",
          "UNI_WHATSAPP", "ID_CIDADE", "ID_TIPODAUNIDADE", "UNI_ENDERECO"}},
        {"/ws/appcliente/0042/setcidadeunidade.php", {"ID"}},
    };
    QList<QJsonArray> tabelas;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(esperado[i].alvo);
        EXPECT_EQ(p[i].metodo, QByteArray("POST"));
        EXPECT_EQ(p[i].alvo, QByteArray(esperado[i].alvo));
        EXPECT_EQ(p[i].cabecalho("User-Agent"),
                  QByteArray("Mozilla/5.0 (Windows NT 10.0; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
                             "Chrome/61.0.3163.100 Safari/537.36"));
        EXPECT_EQ(p[i].cabecalho("Accept"), QByteArray("application/json, text/javascript, */*; q=0.01"));
        EXPECT_EQ(p[i].cabecalho("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
        EXPECT_EQ(p[i].cabecalho("Accept-Charset"), QByteArray("utf-8"));
        const QJsonArray a = arranjo(p[i].corpo);
        ASSERT_EQ(a.size(), 1);
        // The number of members and their order are checked together: the right names in the right
        // order plus an equal count leave no room for an extra member.
        EXPECT_EQ(QStringList(a[0].toObject().keys()).size(), esperado[i].membros.size());
        EXPECT_EQ(membrosEmOrdem(p[i].corpo, esperado[i].membros), esperado[i].membros);
        tabelas << a;
    }
    const QJsonObject profissional = tabelas[3][0].toObject();
    // quotes become blanks, the asterisk goes, the rest passes as typed
    EXPECT_EQ(profissional[u"PRO_NOME"].toString(), QStringLiteral("ANA \\ SILVA\nJR\t DR "));
    // Codes travel as JSON text, not as numbers; toString() on a number would give an empty string
    // and fail here.
    EXPECT_EQ(profissional[u"ID_CLINICA"].toString(), QStringLiteral("1"));
    EXPECT_EQ(tabelas[0][0].toObject()[u"CID_DOGUIAMEDICO"].toString(), QStringLiteral("1"));
    EXPECT_EQ(tabelas[2][0].toObject()[u"CLI_FONE1"].toString(), QStringLiteral("(44) 99999-0001"));
    EXPECT_EQ(tabelas[2][0].toObject()[u"CLI_FONE2"].toString(), QString());
    // The address was stored in capitals and is sent in small letters.
    EXPECT_EQ(tabelas[4][0].toObject()[u"ECA_EMAIL"].toString(), QStringLiteral("sac@empresa.com.br"));
    EXPECT_EQ(tabelas[5][0].toObject()[u"TIU_DESCRICAO"].toString(), QStringLiteral("POSTO"));
    // The line break inside the address comes through the JSON whole, both characters of it.
    EXPECT_EQ(tabelas[6][0].toObject()[u"UNI_ENDERECO"].toString(), QStringLiteral("RUA A\r\nFUNDOS"));
    EXPECT_EQ(tabelas[6][0].toObject()[u"UNI_DESCRICAO"].toString(), QStringLiteral("AÇAÍ"));
    EXPECT_EQ(tabelas[7][0].toObject()[u"ID"].toString(), QStringLiteral("2"));
}

// The doctor is in the database but is not published, and no unit or contact is registered. Tables
// without rows are still posted, as an empty array, so the number of requests stays at eight.
TEST_F(PostagemApp, GuiaSemMedicoDivulgadoEnviaArranjosVaziosEOsDemais)
{
    medico(QStringLiteral("OCULTO"), {Cardiologia}, {ClinicaCentro}, 1, 0);
    ASSERT_TRUE(AtualizaGuiaApp(dm(), cliente()).ok()) << logErro().toStdString();
    const QList<PedidoHttps> p = servidor.pedidos();
    ASSERT_EQ(p.size(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i].corpo, QByteArray("[]")) << i;
}

// The expected keys are written out because the medicine test works out its own with the same
// function and would not notice a change in the recipe. The last two dates are one day apart
// across the turn of the year.
TEST_F(PostagemApp, ChaveDoDiaEmHexadecimalMaiusculoMudaAMeiaNoite)
{
    EXPECT_EQ(ChaveDoDiaAppCliente(QStringLiteral("abc"), QDate(2026, 12, 15)),
              QStringLiteral("777F552CB4D6C8646BF66C116A6F3C87"));
    EXPECT_EQ(ChaveDoDiaAppCliente(QStringLiteral("abc"), QDate(2026, 12, 31)),
              QStringLiteral("1DED4A3C9638AF0C4D195AD8BFBB4C0B"));
    EXPECT_EQ(ChaveDoDiaAppCliente(QStringLiteral("abc"), QDate(2027, 1, 1)),
              QStringLiteral("2A27E114BD9FBA92FA0684E8A7BC142A"));
}

TEST_F(PostagemApp, ErroHttpNaEtapaQuatroSeguePoremNaoDizSucesso)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    // Only the fourth address fails; the other seven answer as usual.
    servidor.responde(QStringLiteral("setguiaprofissional.php"), 500, QStringLiteral("falha interna"));
    const Desfecho d = AtualizaGuiaApp(dm(), cliente());
    EXPECT_TRUE(d.falhou());
    EXPECT_FALSE(d.texto.contains(QStringLiteral("sucesso"))) << d.texto.toStdString();
    // The message names the table, the address, the status and the server's own words, enough to
    // tell which step to look at.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("profissionais (setguiaprofissional.php): HTTP 500: falha interna")))
        << d.texto.toStdString();
    // A step that went through is not listed among the failures.
    EXPECT_FALSE(d.texto.contains(QStringLiteral("setguiacidade.php")));
    // An HTTP error does not stop the run: the four steps after it are still sent. A connection
    // that cannot be made does stop it, as the certificate test shows.
    EXPECT_EQ(servidor.pedidos().size(), 8);
    // The event is written for a complete update, and seven tables out of eight are not one.
    EXPECT_EQ(logsApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE")), 0);
    EXPECT_TRUE(logErro().contains(QStringLiteral("HTTP 500")));
    // the bodies sent are no business of the log
    EXPECT_FALSE(logErro().contains(QStringLiteral("CLINICA CENTRO")));
}

TEST_F(PostagemApp, EnderecoQueNaoEHttpsRecusadoAntesDeQualquerConexao)
{
    struct Caso {
        const char *endereco;
        bool recusado;
    };
    // The scheme is required, with a host after it. Capitals in the scheme and a slash at the end
    // are accepted, as the last two cases show.
    const Caso casos[] = {{"", true},
                          {"http://127.0.0.1:%1", true},
                          {"ftp://127.0.0.1:%1", true},
                          {"https://", true},
                          {"127.0.0.1:%1", true},
                          {"https://127.0.0.1:%1", false},
                          {"HTTPS://127.0.0.1:%1/", false}};
    for (const Caso &c : casos) {
        // replace and not arg, since some of the addresses have no %1 to fill.
        const QString endereco = QString::fromLatin1(c.endereco).replace(QStringLiteral("%1"), QString::number(servidor.porta()));
        aponta(endereco, servidor.certificado());
        EXPECT_EQ(!cliente().recusa().isEmpty(), c.recusado) << c.endereco;
    }
    // The loop ends on an address that is accepted, so a refused one is set again before the posts
    // are tried.
    aponta(QStringLiteral("http://127.0.0.1:%1").arg(servidor.porta()), servidor.certificado());
    const Desfecho guia = AtualizaGuiaApp(dm(), cliente());
    EXPECT_TRUE(guia.recusou());
    EXPECT_TRUE(guia.texto.contains(QStringLiteral("https://")));
    EXPECT_TRUE(EnviaListaMedicamentos(cliente(), {}).recusou());
    // Status 0 means that no HTTP answer was had. The form post is tried by itself to show that
    // the client refuses too, not just the two functions built on it.
    EXPECT_TRUE(cliente().enviaFormulario(QStringLiteral("setmedicamento.php"), QStringLiteral("[]"), QDate::currentDate())
                    .status == 0);
    // Counted once for the whole test: checking an address does not connect, and none of the three
    // posts got through.
    EXPECT_TRUE(servidor.pedidos().isEmpty());
}

TEST_F(PostagemApp, CertificadoQueOTesteNaoConfiaRecusado)
{
    // A second server whose certificate is sound but belongs to another peer.
    ServidorHttps outro;
    // neither the system's authorities nor another server's certificate vouch for it
    for (const QString &ca : {QString(), outro.certificado()}) {
        aponta(servidor.url(), ca);
        const RespostaAppCliente r = cliente().enviaJson(QStringLiteral("setguiacidade.php"), QStringLiteral("[]"));
        EXPECT_FALSE(r.ok());
        // The TLS handshake fails before any HTTP is exchanged, so there is no status and the
        // reason is in erro.
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.erro.isEmpty());
    }
    // The settings still trust the other server's certificate, left by the last pass of the loop.
    const Desfecho d = AtualizaGuiaApp(dm(), cliente());
    EXPECT_TRUE(d.falhou());
    // With no connection the remaining steps would fail alike, so the run stops and says so,
    // unlike after an HTTP error.
    EXPECT_TRUE(d.texto.contains(QStringLiteral("As etapas seguintes não foram enviadas."))) << d.texto.toStdString();
    EXPECT_TRUE(servidor.pedidos().isEmpty());
    EXPECT_TRUE(outro.pedidos().isEmpty());
    EXPECT_EQ(logsApp(QStringLiteral("ATUALIZAÇÃO DO APLICATIVO CLIENTE")), 0);
}

TEST_F(PostagemApp, ArquivoDeMedicamentosPulaLinhaCurtaEMantemCampoVazioNoLugar)
{
    // The file goes in the test database's folder. Its fields 5 to 9 are the name, the
    // presentation, the laboratory, the full price and the price charged.
    const QString caminho = banco().pasta() + QStringLiteral("/medicamentos.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Windows code page: the cedilla is one byte
    f.write("1,2,3,4,A\xC7\xDA" "CAR ZERO,10MG,EMS,\"12,50\",\"9,90\",x\r\n"
            "1,2,3,4,CURTO,1MG,LAB\r\n"
            "1,2,3,4,SORO,,LAB\\X,\"3,00\",\"2,50\"\r\n"
            "1,2,3,4,D'AGUA,1L,'LAB, SA',4,3\r\n"
            "\r\n");
    // Closed before it is read, so that everything written has reached the disk.
    f.close();
    const CargaMedicamentos c = LeArquivoMedicamentos(caminho);
    ASSERT_TRUE(c.erro.isEmpty()) << c.erro.toStdString();
    // Five lines: three are read, CURTO is ignored for having seven fields, and the blank one at
    // the end is not counted at all.
    EXPECT_EQ(c.ignoradas, 1);
    EXPECT_EQ(TextoCargaMedicamentos(c), QStringLiteral("Pronto para atualizar . . . (1 linha ignorada: menos de nove campos)"));
    ASSERT_EQ(c.medicamentos.size(), 3);

    // The blanks around the reply are there to show that it is trimmed before it goes into the
    // message.
    servidor.responde(QStringLiteral("setmedicamento.php"), 200, QStringLiteral("  3 registros  "));
    const Desfecho d = EnviaListaMedicamentos(cliente(), c.medicamentos);
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Lista de medicamentos atualizada com sucesso.\r3 registros"));
    EXPECT_EQ(logsApp(QStringLiteral("ATUALIZAÇÃO DA LISTA DE MEDICAMENTOS")), 1);

    const QList<PedidoHttps> p = servidor.pedidos();
    ASSERT_EQ(p.size(), 1);
    EXPECT_EQ(p[0].alvo, QByteArray("/ws/appcliente/0042/setmedicamento.php"));
    EXPECT_EQ(p[0].cabecalho("Accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8,"));
    EXPECT_EQ(p[0].cabecalho("Accept-Charset"), QByteArray("UTF-8, *;q=0.8"));
    EXPECT_TRUE(p[0].corpo.startsWith("chave=")) << p[0].corpo.constData();
    // The body has two layers: a form with chave and dados, and the JSON array inside dados. The
    // form has to be decoded before the array can be parsed.
    const QMap<QString, QString> campos = formulario(p[0].corpo);
    EXPECT_EQ(campos.value(QStringLiteral("chave")), ChaveDoDiaAppCliente(QStringLiteral("abc"), QDate::currentDate()));
    const QJsonArray a = arranjo(campos.value(QStringLiteral("dados")).toUtf8());
    ASSERT_EQ(a.size(), 3);
    const auto linha = [&](int i) {
        const QJsonObject o = a[i].toObject();
        return QStringList{o[u"MED_DESCRICAO"].toString(), o[u"MED_LABORATORIO"].toString(), o[u"MED_POR"].toString(),
                           o[u"MED_DE"].toString()};
    };
    // Field 9 gives "Por" and field 8 "De": "9,90" and "12,50", whose quotes keep the comma inside
    // the field, come out with a point. The accents are dropped from the name.
    EXPECT_EQ(linha(0), (QStringList{"ACUCAR ZERO - 10MG", "EMS", "Por 9.90", "De 12.50"}));
    // The empty presentation keeps its place, so LAB\X is still read as the laboratory; the name
    // ends at the dash, and the backslash becomes a slash.
    EXPECT_EQ(linha(1), (QStringList{"SORO -", "LAB/X", "Por 2.50", "De 3.00"}));
    // Single quotes around a field protect its comma as well, while the apostrophe inside D'AGUA
    // is dropped. Prices without decimals are sent as they stand.
    EXPECT_EQ(linha(2), (QStringList{"DAGUA - 1L", "LAB, SA", "Por 3", "De 4"}));
    EXPECT_EQ(membrosEmOrdem(campos.value(QStringLiteral("dados")).toUtf8(),
                             {"MED_DESCRICAO", "MED_LABORATORIO", "MED_POR", "MED_DE"}),
              (QStringList{"MED_DESCRICAO", "MED_LABORATORIO", "MED_POR", "MED_DE"}));
}

// An empty list is still posted, so it is the server's 403 that decides the result here, and its
// text has to reach the user.
TEST_F(PostagemApp, ListaDeMedicamentosNaoAceitaNaoDizSucessoNemGravaLog)
{
    servidor.responde(QStringLiteral("setmedicamento.php"), 403, QStringLiteral("chave invalida"));
    const Desfecho d = EnviaListaMedicamentos(cliente(), {});
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("HTTP 403: chave invalida"))) << d.texto.toStdString();
    EXPECT_EQ(logsApp(QStringLiteral("ATUALIZAÇÃO DA LISTA DE MEDICAMENTOS")), 0);
}

}  // namespace
}  // namespace velkor::teste
