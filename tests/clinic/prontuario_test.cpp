// The medical record's store: one record per patient, an exact copy at every
// load, blocks appended at the end of the text, the pre-consultation's lines.

#include "bancoteste.h"

#include "clinic/preconsulta.h"
#include "clinic/prontuario.h"
#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/report/textorico.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

using namespace velkor;
using namespace velkor::clinica;

namespace {

class Prontuario : public teste::ComBanco {
protected:
    QByteArray ficha(qint64 codigo)
    {
        return umValor(QStringLiteral("select pro_ficha from prontuario where pro_codigo = ?"), {codigo}).toByteArray();
    }
    void defineFicha(qint64 codigo, const QByteArray &texto)
    {
        dm().executa(QStringLiteral("update prontuario set pro_ficha = ? where pro_codigo = ?"), {texto, codigo});
    }
    // The stored text's paragraphs and which of them are bold throughout.
    QStringList paragrafos(qint64 codigo, QList<bool> *negritos = nullptr)
    {
        QTextDocument doc;
        relatorio::LeTextoRico(ficha(codigo), doc);
        QStringList r;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            r << b.text();
            if (!negritos) continue;
            bool negrito = !b.text().isEmpty();
            for (auto it = b.begin(); !it.atEnd(); ++it)
                negrito = negrito && it.fragment().charFormat().fontWeight() == QFont::Bold &&
                          it.fragment().charFormat().fontFamilies().toStringList() ==
                              QStringList{QStringLiteral("Courier New")};
            *negritos << negrito;
        }
        return r;
    }
};

const QDateTime Quando(QDate(2026, 12, 15), QTime(8, 30));

}  // namespace

TEST_F(Prontuario, UmaFichaPorPacienteEscolhidaPeloParENaoPeloNome)
{
    const qint64 joana = BuscaProntuario(dm(), 30, 0, QStringLiteral("JOANA SOUZA"));
    const qint64 ana = BuscaProntuario(dm(), 31, 0, QStringLiteral("ANA"));
    EXPECT_NE(joana, ana);  // "ANA" is contained in "JOANA"; the patients differ
    EXPECT_EQ(BuscaProntuario(dm(), 30, 0, QStringLiteral("JOANA S. SOUZA")), joana);
    EXPECT_NE(BuscaProntuario(dm(), 31, 1, QStringLiteral("PEDRO LIMA")), ana);
    EXPECT_FALSE(dm().emTransacao());
    // A second row of a pair is refused by the database itself.
    EXPECT_THROW(dm().executa(QStringLiteral("insert into prontuario (pro_codigo, pes_codigo, dep_codigo) "
                                             "values (999, 30, 0)")),
                 ErroBanco);
}

TEST_F(Prontuario, LinhasDaPreConsulta)
{
    const QStringList perguntas = PerguntasPreConsulta(QStringLiteral("PESO\r\nPRESSAO\r\n\r\nALTURA\r\n"));
    EXPECT_EQ(perguntas, (QStringList{QStringLiteral("PESO"), QStringLiteral("PRESSAO"), QString(), QStringLiteral("ALTURA")}));
    EXPECT_EQ(LinhasPreConsulta(perguntas, {QStringLiteral("70"), QStringLiteral("12X8")}),
              (QStringList{QStringLiteral("PESO....: 70"), QStringLiteral("PRESSAO.: 12X8"), QStringLiteral("........: "),
                           QStringLiteral("ALTURA..: ")}));
}

TEST_F(Prontuario, BlocosAcrescentadosAoFimDoTexto)
{
    const QString cabecalho = QStringLiteral("*** PRE CONSULTA EM 15/12/2026 AS 08:30");
    const qint64 vazio = BuscaProntuario(dm(), 40, 0, QStringLiteral("MARIA"));
    const PacienteAgendado maria{true, 40, 0, QStringLiteral("MARIA")};
    const QStringList linhas = LinhasPreConsulta({QStringLiteral("PESO"), QStringLiteral("PRESSAO"), QString()},
                                                 {QStringLiteral("70"), QStringLiteral("12X8")});
    ASSERT_TRUE(GravaPreConsulta(dm(), maria, linhas, Quando).ok());
    QList<bool> negritos;
    EXPECT_EQ(paragrafos(vazio, &negritos), (QStringList{QString(), QString(), cabecalho, QStringLiteral("PESO....: 70"),
                                                         QStringLiteral("PRESSAO.: 12X8"), QStringLiteral("........: ")}));
    EXPECT_EQ(negritos, (QList<bool>{false, false, true, true, true, true}));

    // A second save, a second block; a prescription bolds its header only.
    ASSERT_TRUE(GravaPreConsulta(dm(), maria, {QStringLiteral("PESO....: 71")}, Quando.addSecs(3600)).ok());
    ASSERT_TRUE(AcrescentaBlocoProntuario(dm(), vazio, {QStringLiteral("PRESCRIÇÃO DE MEDICAMENTOS"), {QStringLiteral("1) DIPIRONA")}, false},
                                          Quando)
                    .ok());
    negritos.clear();
    const QStringList todos = paragrafos(vazio, &negritos);
    EXPECT_EQ(todos.mid(6), (QStringList{QString(), QStringLiteral("*** PRE CONSULTA EM 15/12/2026 AS 09:30"),
                                         QStringLiteral("PESO....: 71"), QString(),
                                         QStringLiteral("*** PRESCRIÇÃO DE MEDICAMENTOS EM 15/12/2026 AS 08:30"),
                                         QStringLiteral("1) DIPIRONA")}));
    EXPECT_EQ(negritos.mid(6), (QList<bool>{false, true, true, false, true, false}));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuario where pes_codigo = 40")).toInt(), 1);

    // A record holding plain text keeps it above the block.
    const qint64 antigo = BuscaProntuario(dm(), 41, 0, QStringLiteral("JOSE"));
    defineFicha(antigo, "PACIENTE HIPERTENSO\r\nRETORNO EM 30 DIAS");
    ASSERT_TRUE(AcrescentaBlocoProntuario(dm(), antigo, {QStringLiteral("SOLICITACAO DE EXAMES"), {}, false}, Quando).ok());
    EXPECT_EQ(paragrafos(antigo), (QStringList{QStringLiteral("PACIENTE HIPERTENSO"), QStringLiteral("RETORNO EM 30 DIAS"),
                                               QString(), QStringLiteral("*** SOLICITACAO DE EXAMES EM 15/12/2026 AS 08:30")}));
}

namespace {
// Noise does not compress: a picture of about `bytes` bytes as PNG.
QImage ruido(int lado, quint32 semente)
{
    QImage img(lado, lado, QImage::Format_RGB32);
    QRandomGenerator g(semente);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) img.setPixel(x, y, g.generate() | 0xff000000u);
    return img;
}
}  // namespace

TEST_F(Prontuario, CadaCargaDeixaUmaCopiaExataDoTextoGuardado)
{
    const qint64 codigo = BuscaProntuario(dm(), 50, 0, QStringLiteral("PAULO"));
    const QByteArray textos[] = {
        QByteArray("  {\\rtf1\\ansi\\ansicpg1252 Observa\\'e7\\'e3o: d'\\'e1gua ''x''\\par}  \r\n"),
        // Text comes and goes in UTF-8 over the connection.
        QByteArray("texto simples com 'aspas' e \xc2\xb4" "acento\xc2\xb4 \xc3\xa7\xc3\xa3o   "),
    };
    for (const QByteArray &texto : textos) {
        defineFicha(codigo, texto);
        const int antes = umValor(QStringLiteral("select count(*) from prontuariobkp")).toInt();
        const ProntuarioCarregado c = CarregaProntuario(dm(), codigo);
        EXPECT_TRUE(c.copiaFeita);
        EXPECT_EQ(c.ficha, texto);
        EXPECT_EQ(umValor(QStringLiteral("select count(*) from prontuariobkp")).toInt(), antes + 1);
        const QVariantMap copia = umaLinha(QStringLiteral("select pro_ficha, pro_codigo, pes_codigo, dep_codigo, "
                                                          "pro_paciente, pbk_motivo, pro_data from prontuariobkp "
                                                          "order by pbk_codigo desc"));
        EXPECT_EQ(copia.value(QStringLiteral("PRO_FICHA")).toByteArray(), texto);
        EXPECT_EQ(copia.value(QStringLiteral("PRO_CODIGO")).toLongLong(), codigo);
        EXPECT_EQ(copia.value(QStringLiteral("PES_CODIGO")).toInt(), 50);
        EXPECT_EQ(copia.value(QStringLiteral("PRO_PACIENTE")).toString(), QStringLiteral("PAULO"));
        EXPECT_EQ(copia.value(QStringLiteral("PBK_MOTIVO")).toInt(), 0);
        EXPECT_EQ(copia.value(QStringLiteral("PRO_DATA")).toDate(), QDate::currentDate());
    }

    // About 5 MB of pictures pasted into the record: it opens, and its copy is whole.
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText(QStringLiteral("RAIO X"));
    for (int i = 0; i < 4; ++i) {
        const QString nome = QStringLiteral("foto%1").arg(i);
        doc.addResource(QTextDocument::ImageResource, QUrl(nome), ruido(500, quint32(i + 1)));
        QTextImageFormat f;
        f.setName(nome);
        c.insertBlock();
        c.insertImage(f);
    }
    const QByteArray grande = relatorio::GravaTextoRico(doc);
    ASSERT_GT(grande.size(), 4'500'000);
    defineFicha(codigo, grande);
    const ProntuarioCarregado carregado = CarregaProntuario(dm(), codigo);
    EXPECT_TRUE(carregado.copiaFeita);
    EXPECT_EQ(carregado.ficha, grande);
    EXPECT_EQ(umValor(QStringLiteral("select pro_ficha from prontuariobkp order by pbk_codigo desc")).toByteArray(), grande);
    QTextDocument aberto;
    relatorio::LeTextoRico(carregado.ficha, aberto);
    EXPECT_EQ(aberto.blockCount(), 5);
    EXPECT_TRUE(logErro().isEmpty());
}

TEST_F(Prontuario, CopiaQueFalhaFicaNoLogSemOTextoEAFichaAbreAssimMesmo)
{
    const qint64 codigo = BuscaProntuario(dm(), 51, 0, QStringLiteral("RITA"));
    defineFicha(codigo, "SEGREDO CLINICO");
    // The code the copy will take is taken already.
    dm().executa(QStringLiteral("insert into prontuariobkp (pbk_codigo) values (gen_id(gen_prontuariobkp, 0) + 1)"));
    const ProntuarioCarregado c = CarregaProntuario(dm(), codigo);
    EXPECT_FALSE(c.copiaFeita);
    EXPECT_EQ(c.ficha, QByteArray("SEGREDO CLINICO"));
    EXPECT_TRUE(logErro().contains(QStringLiteral("prontuariobkp")));
    EXPECT_FALSE(logErro().contains(QStringLiteral("SEGREDO")));
    EXPECT_FALSE(dm().emTransacao());
}

TEST_F(Prontuario, GravacaoRecusadaNaoLevaOTextoAoLog)
{
    const qint64 codigo = BuscaProntuario(dm(), 52, 0, QStringLiteral("LUIZ"));
    const ProntuarioCarregado c = CarregaProntuario(dm(), codigo);
    // Another workstation holds the record.
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    outra->executa(QStringLiteral("update prontuario set pro_paciente = 'LUIZ' where pro_codigo = ?"), {codigo});
    const int espera = firebird::esperaBloqueio();
    firebird::defineEsperaBloqueio(0);
    QTextDocument editor;
    QTextCursor(&editor).insertText(QStringLiteral("SEGREDO CLINICO"));
    const GravacaoProntuario g = GravaProntuario(dm(), codigo, c.ficha, editor);
    firebird::defineEsperaBloqueio(espera);
    outra->CancelaTransacao();
    EXPECT_TRUE(g.desfecho.falhou());
    EXPECT_FALSE(logErro().isEmpty());
    EXPECT_FALSE(logErro().contains(QStringLiteral("SEGREDO")));
    EXPECT_TRUE(ficha(codigo).isEmpty());
    EXPECT_FALSE(dm().emTransacao());
}
