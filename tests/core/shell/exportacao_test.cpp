/*
 * Checks the JSON and spreadsheet exports on in-memory tables, with no database involved. A small
 * item model carries the field names and tags in header roles, and the tests compare how its texts
 * come out in each format. Workbooks are verified by reading the XML parts inside the saved file,
 * and the opener is replaced during the export so that nothing is launched.
 */
#include "core/network/exportacao.h"

#include "core/network/servicos.h"
#include "planilhateste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace velkor;

namespace {
// Two rows chosen for their awkward texts: accents, quotes, line breaks, a backslash and outer
// blanks. The third column is there to be hidden by the callers.
std::unique_ptr<QStandardItemModel> modelo()
{
    auto m = std::make_unique<QStandardItemModel>(0, 3);
    m->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Observação"), QStringLiteral("Oculta")});
    m->setHeaderData(0, Qt::Horizontal, QStringLiteral("PES_NOME"), PapelNomeCampo);
    m->setHeaderData(1, Qt::Horizontal, QStringLiteral("PES_OBS"), PapelNomeCampo);
    // The tag is what keeps this column's text as typed. The name column has none and gets
    // simplified.
    m->setHeaderData(1, Qt::Horizontal, 1, PapelTagCampo);
    m->setHeaderData(2, Qt::Horizontal, QStringLiteral("PES_X"), PapelNomeCampo);
    const QString linhas[][3] = {
        {QStringLiteral(" JOSÉ \"ZÉ\" DA CONCEIÇÃO "), QStringLiteral(" Linha 1\nLinha \"2\" \\ fim "), QStringLiteral("x")},
        {QStringLiteral("MARIA\r\nSILVA"), QStringLiteral("ação"), QStringLiteral("y")},
    };
    for (const auto &l : linhas)
        m->appendRow({new QStandardItem(l[0]), new QStandardItem(l[1]), new QStandardItem(l[2])});
    return m;
}
}  // namespace

TEST(Exportacao, ClientDataSetParaJson)
{
    auto m = modelo();
    // Hidden columns are given by index here, and 2 is PES_X.
    const JsonDados d = ClientDataSetParaJson(*m, {2});
    EXPECT_EQ(d.linhas, QStringLiteral("2"));
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(d.json.toUtf8(), &erro);
    ASSERT_EQ(erro.error, QJsonParseError::NoError) << d.json.toStdString();
    const QJsonArray a = doc.array();
    ASSERT_EQ(a.size(), 2);
    const QJsonObject o0 = a[0].toObject();
    EXPECT_EQ(o0.keys(), (QStringList{QStringLiteral("PES_NOME"), QStringLiteral("PES_OBS")}));  // hidden field left out
    // Outer blanks and quotes are dropped and accents removed, so É becomes E and ÇÃO becomes CAO.
    EXPECT_EQ(o0[QStringLiteral("PES_NOME")].toString(), QStringLiteral("JOSE ZE DA CONCEICAO"));
    // Even a tagged field loses its outer blanks.
    EXPECT_EQ(o0[QStringLiteral("PES_OBS")].toString(), QStringLiteral("Linha 1\nLinha \"2\" \\ fim"));  // Tag 1: as typed
    // The \r\n pair becomes one blank, not two.
    EXPECT_EQ(a[1].toObject()[QStringLiteral("PES_NOME")].toString(), QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(a[1].toObject()[QStringLiteral("PES_OBS")].toString(), QStringLiteral("ação"));
}

TEST(Exportacao, ModeloVazioDaArrayVazia)
{
    QStandardItemModel m(0, 2);
    const JsonDados d = ClientDataSetParaJson(m);
    EXPECT_EQ(d.json, QStringLiteral("[]"));
    EXPECT_EQ(d.linhas, QStringLiteral("0"));
}

TEST(Exportacao, ExportaExcelCdsGravaEAbre)
{
    auto m = modelo();
    QUrl aberto;
    DefineAbridorUrl([&](const QUrl &u) {
        aberto = u;
        return true;
    });
    // The slash in the title would be read as a folder separator, so it must not reach the file
    // name.
    const QString arquivo = ExportaExcelCds(*m, QStringLiteral("Associados / ativos"), {2});
    DefineAbridorUrl({});
    EXPECT_EQ(aberto, QUrl::fromLocalFile(arquivo));
    ASSERT_TRUE(QFile::exists(arquivo));
    EXPECT_TRUE(arquivo.endsWith(QStringLiteral(".xlsx")));
    EXPECT_FALSE(QFileInfo(arquivo).fileName().contains(u'/'));

    const QString textos = QString::fromUtf8(teste::parteXlsx(arquivo, "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Observação")));
    EXPECT_TRUE(textos.contains(QStringLiteral("ação")));
    // The label of hidden column 2 must be missing as well as its values.
    EXPECT_FALSE(textos.contains(QStringLiteral("Oculta")));
    const QString folha = QString::fromUtf8(teste::parteXlsx(arquivo, "xl/worksheets/sheet1.xml"));
    // Widths follow the longest text: the name column is wider than 20.
    const auto col = QRegularExpression(QStringLiteral("<col min=\"1\" max=\"1\" width=\"([0-9.]+)\"")).match(folha);
    ASSERT_TRUE(col.hasMatch()) << folha.toStdString();
    // The longest name has 22 characters without its outer blanks, against 4 for the header
    // "Nome".
    EXPECT_GT(col.captured(1).toDouble(), 20.0);
    QFile::remove(arquivo);
}

TEST(Exportacao, GravaPlanilhaNumerosEDatas)
{
    QTemporaryDir pasta;
    TabelaExportacao t;
    t.rotulos = {QStringLiteral("Valor"), QStringLiteral("Vencimento"), QStringLiteral("Texto")};
    t.linhas << QVariantList{1234.5, QDate(2020, 2, 29), QStringLiteral("ABC")};
    // Null cells must be accepted beside typed ones.
    t.linhas << QVariantList{QVariant(), QVariant(), QStringLiteral("vazio")};
    const QString arquivo = pasta.filePath(QStringLiteral("a.xlsx"));
    GravaPlanilha(arquivo, QStringLiteral("Teste"), t);
    const QString folha = QString::fromUtf8(teste::parteXlsx(arquivo, "xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(folha.contains(QStringLiteral("<v>1234.5</v>")));
    // Spreadsheets store a date as a day count: 01/01/2020 is 43831, and 59 days later gives
    // 43890.
    EXPECT_TRUE(folha.contains(QStringLiteral("<v>43890</v>")));  // 29/02/2020 as a spreadsheet date
    // The folder does not exist, and the failure must reach the caller as an exception.
    EXPECT_THROW(GravaPlanilha(pasta.filePath(QStringLiteral("nao/existe/a.xlsx")), QStringLiteral("x"), t),
                 std::runtime_error);
}
