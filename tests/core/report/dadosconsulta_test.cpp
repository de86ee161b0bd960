/*
 * Runs reports on data taken from a test database supplied by ComBanco. The first test follows
 * rows from LeLinhas through DadosDasLinhas into the engine; the second stores a JPEG in the
 * configuration table, loads it into a picture control with CarregaLogo and looks for it in the
 * saved PDF with the external pdfimages tool.
 */
#include "bancoteste.h"

#include "core/database/linhas.h"
#include "core/report/figuras.h"
#include "core/report/layout.h"
#include "core/report/saida.h"

#include <QBuffer>
#include <QProcess>

#include <QSqlQuery>

using namespace velkor;
using namespace velkor::relatorio;
using velkor::teste::ComBanco;

class RelatorioDeConsulta : public ComBanco {};

TEST_F(RelatorioDeConsulta, DetalheESomaVemDaConsulta)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                 {901, QStringLiteral("ARARAQUARA")});
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                 {902, QStringLiteral("SÃO CARLOS")});
    // Codes from 901 up are meant to select the two rows inserted above; the size is asserted
    // because the expected texts rely on it.
    const Linhas l = LeLinhas(dm(), QStringLiteral("select cid_codigo, cid_descricao from cidade where cid_codigo >= ? "
                                                   "order by cid_codigo"),
                              {901});
    ASSERT_EQ(l.tamanho(), 2);

    Relatorio r;
    r.detalhe.altura = 5;
    // The query names its columns in lower case while the layout mixes both cases, so field lookup
    // has to ignore case.
    r.detalhe.campo(0, 0, 20, 5, QStringLiteral("cid_codigo"));
    r.detalhe.campo(30, 0, 80, 5, QStringLiteral("CID_DESCRICAO"));
    r.resumo.altura = 5;
    // 901 + 902 gives the 1803 expected as the last text.
    r.resumo.soma(0, 0, 20, 5, QStringLiteral("CID_CODIGO"), QStringLiteral("0"));
    r.dados = DadosDasLinhas(l);
    const Documento d = r.gera();
    ASSERT_EQ(d.quantidadePaginas(), 1);
    EXPECT_EQ(d.paginas[0].textos(), (QStringList{QStringLiteral("901"), QStringLiteral("ARARAQUARA"), QStringLiteral("902"),
                                                  QStringLiteral("SÃO CARLOS"), QStringLiteral("1803")}));
    // A second generation reads the rows again.
    EXPECT_EQ(r.gera().paginas[0].textos().size(), 5);
}

TEST_F(RelatorioDeConsulta, LogoDaConfiguracaoEntraNoPdf)
{
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(QColor(0, 90, 160));
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(logo.save(&b, "JPEG"));

    Relatorio r;
    r.titulo.altura = 20;
    Controle &figura = r.titulo.imagem(0, 0, 40, 20, QImage());
    // An empty logo leaves the picture as it was.
    dm().executa(QStringLiteral("update config set cfg_logo = null"));
    EXPECT_FALSE(CarregaLogo(figura, dm()));
    EXPECT_TRUE(figura.imagem.isNull());

    // The update touches no row when config is empty, and then a row is inserted instead.
    const int linhas = dm().executa(QStringLiteral("update config set cfg_logo = ?"), {jpeg}).numRowsAffected();
    if (linhas == 0)
        dm().executa(QStringLiteral("insert into config (cfg_codigo, cfg_logo) values (1, ?)"), {jpeg});
    ASSERT_TRUE(CarregaLogo(figura, dm()));
    EXPECT_EQ(figura.imagem.size(), QSize(60, 30));

    const QString pdf = banco().pasta() + QStringLiteral("/logo.pdf");
    salvaPdf(r.gera(), pdf);
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    ASSERT_TRUE(p.waitForFinished());
    // Width and height stand in neighbouring columns of the listing; the picture must be embedded
    // at its 60 x 30 pixels, whatever the 40 x 20 mm box.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("   60    30 ")));
}
