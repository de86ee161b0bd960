/*
 * Runs the database helper routines against a test database: date shifts taken from a company row,
 * column lookup, cheque events, the company filter, export to JSON and to a spreadsheet, and
 * images kept in blobs. Apart from the column lookup, the tests first write the rows they need
 * through dm() and then compare what the routine returns or leaves in the tables. Some routines
 * also take input from sessao(), so the tests set the user's fields there before the call. The SQL
 * runs on the connection that the ComBanco fixture provides.
 */
#include "bancoteste.h"

#include "core/datas.h"
#include "core/exportacao.h"
#include "core/rotinasbanco.h"
#include "core/servicos.h"
#include "core/sessao.h"
#include "core/ufuncoes.h"
#include "planilhateste.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

using namespace velkor;
using velkor::teste::ComBanco;

class RotinasBanco : public ComBanco {};

TEST_F(RotinasBanco, CalculaDataCarencia)
{
    // The values 1 and 12 count as months, 13 and 90 as days, and 0 leaves the date alone. So 13
    // from 31 January gives 13 February, while 12 from 29 February 2020 gives 28 February 2021.
    // The cases at 12 and 13 hold that border in place.
    struct {
        int empresa, dias;
        QDate inicio, fim;
    } casos[] = {
        {1, 0, QDate(2020, 1, 31), QDate(2020, 1, 31)},
        {2, 1, QDate(2020, 1, 31), QDate(2020, 2, 29)},  // day clipped to the month's end
        {3, 12, QDate(2020, 2, 29), QDate(2021, 2, 28)},
        {4, 13, QDate(2020, 1, 31), QDate(2020, 2, 13)},
        {5, 90, QDate(2020, 1, 1), QDate(2020, 3, 31)},
    };
    for (const auto &c : casos)
        dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_diascarcad) values (?, 'E', ?)"),
                     {c.empresa, c.dias});
    // A null number of days behaves like 0: the date comes back unchanged.
    dm().executa(QStringLiteral("insert into empresa (emp_codigo, emp_fantasia, emp_diascarcad) values (6, 'N', null)"));
    for (const auto &c : casos)
        EXPECT_EQ(CalculaDataCarencia(c.inicio, c.empresa), c.fim) << c.dias;
    EXPECT_EQ(CalculaDataCarencia(QDate(2020, 5, 5), 6), QDate(2020, 5, 5));
    EXPECT_EQ(CalculaDataCarencia(QDate(2020, 5, 5), 99), QDate(2020, 5, 5));  // no such company
    // Company 1 adds nothing, yet an invalid date still throws instead of being handed back.
    EXPECT_THROW(CalculaDataCarencia(QDate(), 1), ErroConversao);
}

TEST_F(RotinasBanco, CampoExiste)
{
    EXPECT_TRUE(CampoExiste(QStringLiteral("CONTA"), QStringLiteral("EMP_VISUALIZA")));
    EXPECT_FALSE(CampoExiste(QStringLiteral("CONTA"), QStringLiteral("CTA_DIRREM12")));
    EXPECT_FALSE(CampoExiste(QStringLiteral("conta"), QStringLiteral("emp_visualiza")));  // stored names only
    // The quote has to stay part of the name searched for. Spliced into the SQL text, it would end
    // the literal and let the "or" change the condition.
    EXPECT_FALSE(CampoExiste(QStringLiteral("CONTA' or '1'='1"), QStringLiteral("X")));
}

TEST_F(RotinasBanco, GravaEventoCheque)
{
    // Code and name are both set because the event stores them joined, as "7 - ANA".
    sessao().InfoUsuario.Usr_Codigo = 7;
    sessao().InfoUsuario.Usr_Nome = QStringLiteral("ANA");
    dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, cai_codigo, bcx_natureza, bcx_tipo, "
                                "bcx_valor) values (50, 1, -1, 'C', 2, 10)"));
    {
        // Both events are written inside one transaction and confirmed before the block ends; the
        // select below reads them after that.
        Transacao t;
        GravaEventoCheque(50, 49, QStringLiteral("CONCILIAÇÃO DE CHEQUE"), QStringLiteral(" d'água "));
        GravaEventoCheque(50, 0, QStringLiteral("TROCA DE SITUAÇÃO PARA PENDENTE"), QString());
        t.confirma();
    }
    // Ordering by bcc_codigo returns the events as they were written, so the first row is the one
    // with origin 49.
    QSqlQuery q = dm().executa(QStringLiteral("select bcc_evento, bcc_obs, bcc_microloggerou, bcx_origemestelcto, "
                                              "bcc_dthrgerou from bancocaixacheque where bcx_codigo = 50 order by bcc_codigo"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("CONCILIAÇÃO DE CHEQUE"));
    // The text is trimmed and its apostrophe becomes an acute accent: " d'água " is stored as
    // "d´água".
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("d´água"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("7 - ANA"));
    EXPECT_EQ(q.value(3).toInt(), 49);
    EXPECT_FALSE(q.value(4).isNull());
    ASSERT_TRUE(q.next());
    // A null QString as the note is stored as null, not as empty text.
    EXPECT_TRUE(q.value(1).isNull());
}

TEST_F(RotinasBanco, MontaFiltroEmpresasTestaCadaCodigo)
{
    // The lists are picked to catch a plain substring search: "10,21", "11" and "13,31" contain
    // the digits 1 or 3 but not the company 1 or 3. Account 4 has blanks around its codes and
    // account 6 has a null list.
    struct {
        int codigo;
        const char *empresas;
    } contas[] = {{1, "10,21"}, {2, "1"}, {3, "3,5"}, {4, " 2, 1 "}, {5, "11"}, {6, nullptr}, {7, "13,31"}};
    for (const auto &c : contas)
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, emp_visualiza) values (?, 'C', ?)"),
                     {c.codigo, c.empresas ? QVariant(QString::fromLatin1(c.empresas)) : QVariant()});

    // Uses the filter as a caller would: the condition begins with " and (", so it needs a "where"
    // with something before it, and its values are bound in the order given.
    auto codigos = [&](const QString &coluna, const QString &tabela) {
        const FiltroSql f = MontaFiltroEmpresas(coluna);
        QSqlQuery q = dm().executa(QStringLiteral("select cta_codigo from %1 where 1 = 1 %2 order by 1").arg(tabela, f.condicao),
                                   f.valores);
        QList<int> r;
        while (q.next()) r << q.value(0).toInt();
        return r;
    };

    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,3");
    const FiltroSql f = MontaFiltroEmpresas(QStringLiteral("emp_visualiza"));
    EXPECT_TRUE(f.condicao.startsWith(QStringLiteral(" and (\n")));
    EXPECT_TRUE(f.condicao.contains(QStringLiteral("\n or \n")));
    // The commas around a code make it match whole entries only: ",1," is not found in ",10,21,".
    EXPECT_EQ(f.valores, (QVariantList{QStringLiteral(",1,"), QStringLiteral(",3,")}));
    // Accounts 2 and 4 list company 1 and account 3 lists company 3.
    EXPECT_EQ(codigos(QStringLiteral("emp_visualiza"), QStringLiteral("conta")), (QList<int>{2, 3, 4}));

    // An integer column works the same way.
    EXPECT_EQ(codigos(QStringLiteral("cta_codigo"), QStringLiteral("conta")), (QList<int>{1, 3}));

    // A stored list with something that is no code adds no condition of its own.
    sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("5, x') or 1=1 --");
    // Only the 5 survives from that list, so account 3 with "3,5" is the single match; had the "or
    // 1=1" reached the SQL, all accounts would come back.
    EXPECT_EQ(codigos(QStringLiteral("emp_visualiza"), QStringLiteral("conta")), (QList<int>{3}));

    // A user without companies gets no rows at all, rather than an unfiltered result.
    sessao().InfoUsuario.Usr_EmpVisualiza.clear();
    EXPECT_TRUE(codigos(QStringLiteral("emp_visualiza"), QStringLiteral("conta")).isEmpty());
    // A column name cannot be bound as a value, so text that is not a plain name is refused.
    EXPECT_THROW(MontaFiltroEmpresas(QStringLiteral("emp_visualiza) or (1=1")), ErroConversao);
}

TEST_F(RotinasBanco, DataSetParaJsonFechaCadaObjeto)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, ' SÃO \"X\" ', 'SP')"));
    // The stored text is C:\TEMP with one backslash, which the JSON must escape to stay readable.
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'C:\\TEMP', 'MG')"));
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, cid_descricao, cid_uf from cidade "
                                              "where cid_codigo in (1, 2) order by cid_codigo"));
    // Hiding the last field tests that the object is still closed, and without a comma left over,
    // when the field at its end is skipped.
    const JsonDados d = DataSetParaJson(q, {QStringLiteral("CID_UF")});  // the last field hidden
    EXPECT_EQ(d.linhas, QStringLiteral("2"));
    QJsonParseError erro;
    const QJsonArray a = QJsonDocument::fromJson(d.json.toUtf8(), &erro).array();
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << d.json.toStdString();
    ASSERT_EQ(a.size(), 2);
    // QJsonObject::keys() returns the names sorted, so this checks which fields are present, not
    // their order in the text.
    EXPECT_EQ(a[0].toObject().keys(), (QStringList{QStringLiteral("CID_CODIGO"), QStringLiteral("CID_DESCRICAO")}));
    // Numbers are written as JSON strings too.
    EXPECT_EQ(a[0].toObject()[QStringLiteral("CID_CODIGO")].toString(), QStringLiteral("1"));
    EXPECT_EQ(a[0].toObject()[QStringLiteral("CID_DESCRICAO")].toString(), QStringLiteral("SÃO  X "));  // trimmed before the quotes become blanks
    EXPECT_EQ(a[1].toObject()[QStringLiteral("CID_DESCRICAO")].toString(), QStringLiteral("C:\\TEMP"));
}

TEST_F(RotinasBanco, ExportaExcelDaConsulta)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'CAMPINAS', 'SP')"));
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, cid_descricao from cidade where cid_codigo = 1"));
    QUrl aberto;
    // Stands in for the system's opener: it keeps the address that ExportaExcel asks to open and
    // reports success, so no spreadsheet program starts.
    DefineAbridorUrl([&](const QUrl &u) {
        aberto = u;
        return true;
    });
    const QString arquivo = ExportaExcel(q, QStringLiteral("Cidades"));
    // The lambda refers to the local variable aberto, so it must be taken out before this test
    // returns.
    DefineAbridorUrl({});
    EXPECT_EQ(aberto, QUrl::fromLocalFile(arquivo));
    // An xlsx file is a zip archive whose cell texts sit in this part; both the column title and
    // the value must be there.
    const QString textos = QString::fromUtf8(teste::parteXlsx(arquivo, "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains(QStringLiteral("CID_DESCRICAO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("CAMPINAS")));
    QFile::remove(arquivo);
}

TEST_F(RotinasBanco, ImagensDoBanco)
{
    EXPECT_TRUE(CarregaLogo().isNull());  // no logo yet
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray jpeg, png;
    QBuffer b1(&jpeg), b2(&png);
    b1.open(QIODevice::WriteOnly);
    b2.open(QIODevice::WriteOnly);
    logo.save(&b1, "JPEG");
    logo.save(&b2, "PNG");
    // One picture in two formats: the JPEG goes to cfg_logo and the PNG to cfg_imaux, so each
    // loader below can meet the format it accepts. The update relies on a config row with code 1
    // already being there.
    dm().executa(QStringLiteral("update config set cfg_logo = ?, cfg_imaux = ? where cfg_codigo = 1"), {jpeg, png});
    EXPECT_EQ(CarregaLogo().size(), QSize(8, 4));

    QLabel rotulo;
    QSqlQuery q = dm().executa(QStringLiteral("select cfg_imaux, cfg_logo, cfg_imreqmedica from config"));
    ASSERT_TRUE(q.next());
    CarregaImagemBlob(&rotulo, QStringLiteral("CFG_IMAUX"), q);
    EXPECT_EQ(rotulo.pixmap().size(), QSize(8, 4));
    QLabel vazio;
    CarregaImagemBlob(&vazio, QStringLiteral("CFG_IMREQMEDICA"), q);  // null: unchanged
    CarregaImagemBlob(&vazio, QStringLiteral("CFG_LOGO"), q);         // not a PNG: unchanged
    EXPECT_TRUE(vazio.pixmap().isNull());

    // CarregaImagemJpeg is given no query, only a field name, so the data set has to be opened
    // with AbreSql first.
    AbreSql(QStringLiteral("select cfg_logo from config"));
    QLabel jpg;
    CarregaImagemJpeg(&jpg, QStringLiteral("CFG_LOGO"));
    EXPECT_EQ(jpg.pixmap().size(), QSize(8, 4));
}
