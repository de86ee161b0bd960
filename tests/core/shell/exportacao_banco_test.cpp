/*
 * Checks the exports and image loaders against rows of a real database, where dates, nulls, blobs
 * and fetch errors come from the engine and not from hand-made values. The tests insert or update
 * what they need through dm(), run a query, and pass it or the row read from it to the function
 * under test. JSON is parsed back and the workbook is opened again, so the checks rest on what a
 * reader of the output would get.
 */
#include "bancoteste.h"

#include "core/base/erros.h"
#include "core/base/sessao.h"
#include "core/network/exportacao.h"
#include "core/shell/ufuncoes.h"
#include "core/network/servicos.h"
#include "planilhateste.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSqlQuery>

using namespace velkor;
using velkor::teste::ComBanco;

class ExportacaoBanco : public ComBanco {};

TEST_F(ExportacaoBanco, DatasLidasDoBancoSaemComoAsTelasMostram)
{
    // rdb$database has a single row, so the constants come back as one record. Firebird turns
    // unquoted names into capitals, hence the keys DIA, MOMENTO and SEM_DATA.
    const QVariantMap l = umaLinha(QStringLiteral("select cast('2020-03-12' as date) as dia, cast('2020-03-12 14:05:33' as "
                                                  "timestamp) as momento, cast(null as date) as sem_data from rdb$database"));
    EXPECT_EQ(TextoCampo(l.value(QStringLiteral("DIA"))), QStringLiteral("12/03/2020"));
    EXPECT_EQ(TextoCampo(l.value(QStringLiteral("MOMENTO"))), QStringLiteral("12/03/2020 14:05:33"));
    EXPECT_EQ(TextoCampo(l.value(QStringLiteral("SEM_DATA"))), QString());
}

TEST_F(ExportacaoBanco, DataSetParaJsonFechaCadaObjeto)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, ' SÃO \"X\" ', 'SP')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'C:\\TEMP', 'MG')"));
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, cid_descricao, cid_uf from cidade "
                                              "where cid_codigo in (1, 2) order by cid_codigo"));
    // Hiding the last field is the case where a separator written after each visible field would
    // be left dangling before the closing brace.
    const JsonDados d = DataSetParaJson(q, {QStringLiteral("CID_UF")});  // the last field hidden
    EXPECT_EQ(d.linhas, QStringLiteral("2"));
    QJsonParseError erro;
    const QJsonArray a = QJsonDocument::fromJson(d.json.toUtf8(), &erro).array();
    // Qt's parser is strict: a stray comma or an unclosed object ends the test here, with the text
    // shown.
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << d.json.toStdString();
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a[0].toObject().keys(), (QStringList{QStringLiteral("CID_CODIGO"), QStringLiteral("CID_DESCRICAO")}));
    EXPECT_EQ(a[0].toObject()[QStringLiteral("CID_CODIGO")].toString(), QStringLiteral("1"));
    EXPECT_EQ(a[0].toObject()[QStringLiteral("CID_DESCRICAO")].toString(), QStringLiteral("SÃO  X "));  // trimmed before the quotes become blanks
    // The column holds a single backslash. It has to be escaped in the JSON, since \T is not a
    // valid escape and the parse would fail.
    EXPECT_EQ(a[1].toObject()[QStringLiteral("CID_DESCRICAO")].toString(), QStringLiteral("C:\\TEMP"));
}

// A row whose value the engine cannot compute fails as it is fetched: the
// rows before it never go out as the whole table.
TEST_F(ExportacaoBanco, LeituraQueFalhaNaoSaiComoTabelaMenor)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'CAMPINAS', 'SP')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'SANTOS', 'SP')"));
    // Row 1 gives 10 / (1 - 2) = -10 and row 2 divides by zero. The order by puts the good row
    // first, so the failure comes when part of the table has already been read.
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, 10 / (cid_codigo - 2) as parte from cidade "
                                              "where cid_codigo in (1, 2) order by cid_codigo"));
    EXPECT_THROW(DataSetParaJson(q), ErroBanco);
}

TEST_F(ExportacaoBanco, ExportaExcelDaConsulta)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'CAMPINAS', 'SP')"));
    QSqlQuery q = dm().executa(QStringLiteral("select cid_codigo, cid_descricao from cidade where cid_codigo = 1"));
    QUrl aberto;
    // Takes the place of the real opener, so no spreadsheet program starts. It refers to a local
    // variable, so it has to be removed before the test ends.
    DefineAbridorUrl([&](const QUrl &u) {
        aberto = u;
        return true;
    });
    const QString arquivo = ExportaExcel(q, QStringLiteral("Cidades"));
    DefineAbridorUrl({});
    EXPECT_EQ(aberto, QUrl::fromLocalFile(arquivo));
    // An xlsx is a zip package whose cell texts are gathered in this part, headers included.
    const QString textos = QString::fromUtf8(teste::parteXlsx(arquivo, "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains(QStringLiteral("CID_DESCRICAO")));
    EXPECT_TRUE(textos.contains(QStringLiteral("CAMPINAS")));
    QFile::remove(arquivo);
}

TEST_F(ExportacaoBanco, ImagensDoBanco)
{
    EXPECT_TRUE(CarregaLogo().isNull());  // no logo yet
    QImage logo(8, 4, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray jpeg, png;
    // The same picture is encoded twice, because the two loaders below are told apart by the
    // format they accept.
    QBuffer b1(&jpeg), b2(&png);
    b1.open(QIODevice::WriteOnly);
    b2.open(QIODevice::WriteOnly);
    logo.save(&b1, "JPEG");
    logo.save(&b2, "PNG");
    // The values go by position: the JPEG to cfg_logo, the PNG to cfg_imaux.
    dm().executa(QStringLiteral("update config set cfg_logo = ?, cfg_imaux = ? where cfg_codigo = 1"), {jpeg, png});
    EXPECT_EQ(CarregaLogo().size(), QSize(8, 4));

    QLabel rotulo;
    const QVariantMap cfg = umaLinha(QStringLiteral("select cfg_imaux, cfg_logo, cfg_imreqmedica from config"));
    ASSERT_FALSE(cfg.isEmpty());
    CarregaImagemBlob(&rotulo, cfg.value(QStringLiteral("CFG_IMAUX")));
    EXPECT_EQ(rotulo.pixmap().size(), QSize(8, 4));
    // One label goes through the three refused values, so a picture set by any of them would show
    // in the check that follows.
    QLabel vazio;
    CarregaImagemBlob(&vazio, cfg.value(QStringLiteral("CFG_IMREQMEDICA")));  // null: unchanged
    CarregaImagemBlob(&vazio, cfg.value(QStringLiteral("CFG_LOGO")));         // not a PNG: unchanged
    CarregaImagemBlob(&vazio, cfg.value(QStringLiteral("NAO_EXISTE")));       // no such field: unchanged
    EXPECT_TRUE(vazio.pixmap().isNull());

    QLabel jpg;
    // The same bytes the PNG loader refused above are accepted here.
    CarregaImagemJpeg(&jpg, cfg.value(QStringLiteral("CFG_LOGO")));
    EXPECT_EQ(jpg.pixmap().size(), QSize(8, 4));
}
