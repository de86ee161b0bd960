// The medical record's store: one record per patient, an exact copy at every
// load, blocks appended at the end of the text, the pre-consultation's lines;
// whatever text is stored, what is appended or saved after it reads back.

#include "bancoteste.h"

#include "clinic/cabecalhoprontuario.h"
#include "clinic/preconsulta.h"
#include "clinic/prontuario.h"
#include "core/base/erros.h"
#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/report/textorico.h"

#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QStringDecoder>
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

namespace {
// The stored texts the fuzzing starts from, and those it found: pictures and
// objects the text ends inside, cut escapes and binary runs, page breaks and
// other control characters, the last paragraph's format.
QList<std::pair<QString, QByteArray>> sementes()
{
    QList<std::pair<QString, QByteArray>> r;
    const QDir pasta(QString::fromUtf8(VELKOR_SEMENTES_RTF));
    for (const QString &nome : pasta.entryList(QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        if (f.open(QIODevice::ReadOnly)) r.append({nome, f.readAll()});
    }
    return r;
}

QStringList paragrafosDe(const QTextDocument &doc)
{
    QStringList r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) r << b.text();
    return r;
}
}  // namespace

// The mended fault: a text ending inside an unclosed object or picture was
// written back as read, and everything appended after it vanished on the
// next load. Whatever is stored, a block appended and a text saved read back
// after what was there, and the stored bytes a write changes stay in the copies.
TEST_F(Prontuario, TextoAcrescentadoOuGravadoVoltaQualquerQueSejaAFichaGuardada)
{
    const QList<std::pair<QString, QByteArray>> casos = sementes();
    ASSERT_GE(casos.size(), 10);
    qint64 associado = 700;
    for (const auto &[nome, guardado] : casos) {
        SCOPED_TRACE(nome.toStdString());
        QTextDocument lido;
        const bool inteiro = relatorio::LeTextoRico(guardado, lido);
        const QStringList antes = paragrafosDe(lido);
        // The database holds text: bytes that are no text (binary pictures,
        // nulls) are tried on the reader and the writer alone.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8(guardado);
        if (utf8.hasError() || guardado.contains('\0')) {
            AcrescentaBloco(lido, {QStringLiteral("PRE CONSULTA"), {QStringLiteral("PESO....: 70")}, true}, Quando);
            QTextDocument relido;
            relatorio::LeTextoRico(relatorio::GravaTextoRico(lido), relido);
            EXPECT_EQ(paragrafosDe(relido), antes + (QStringList{QString(), QStringLiteral("*** PRE CONSULTA EM 15/12/2026 AS 08:30"),
                                                                 QStringLiteral("PESO....: 70")}));
            continue;
        }
        const qint64 codigo = BuscaProntuario(dm(), ++associado, 0, nome);
        defineFicha(codigo, guardado);

        ASSERT_TRUE(AcrescentaBlocoProntuario(dm(), codigo, {QStringLiteral("PRE CONSULTA"), {QStringLiteral("PESO....: 70")}, true},
                                              Quando)
                        .ok());
        EXPECT_EQ(paragrafos(codigo), antes + (QStringList{QString(), QStringLiteral("*** PRE CONSULTA EM 15/12/2026 AS 08:30"),
                                                           QStringLiteral("PESO....: 70")}));
        const QVariant copia = umValor(QStringLiteral("select pro_ficha from prontuariobkp where pro_codigo = ? and "
                                                      "pbk_motivo = ?"),
                                       {codigo, int(CopiaReparada)});
        if (inteiro) EXPECT_TRUE(copia.isNull());
        else EXPECT_EQ(copia.toByteArray(), guardado);

        // The doctor's text typed after it, saved over the record.
        defineFicha(codigo, guardado);
        const ProntuarioCarregado carregado = CarregaProntuario(dm(), codigo);
        QTextDocument editor;
        relatorio::LeTextoRico(carregado.ficha, editor);
        QTextCursor c(&editor);
        c.movePosition(QTextCursor::End);
        c.insertBlock();
        c.insertText(QStringLiteral("NOTAS DO MEDICO"));
        ASSERT_TRUE(GravaProntuario(dm(), codigo, carregado.ficha, editor).desfecho.ok());
        EXPECT_EQ(paragrafos(codigo), antes + (QStringList{QStringLiteral("NOTAS DO MEDICO")}));
    }
}

// The mended fault: the last paragraph lost its alignment and its bullet at
// every reload (the document's end closed it in the format of no paragraph).
TEST_F(Prontuario, UltimoParagrafoMantemAlinhamentoETopico)
{
    struct Caso {
        const char *nome;
        Qt::Alignment alinhamento;
        bool topico;
    };
    const Caso casos[] = {
        {"centralizado", Qt::AlignHCenter, false}, {"a direita", Qt::AlignRight, false},
        {"justificado", Qt::AlignJustify, false},   {"topico", Qt::AlignLeft, true},
        {"topico centralizado", Qt::AlignHCenter, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(QStringLiteral("primeiro"));
        QTextBlockFormat b;
        b.setAlignment(caso.alinhamento);
        c.insertBlock(b);
        if (caso.topico) c.createList(QTextListFormat::ListDisc);
        c.insertText(QStringLiteral("ultimo"));
        QTextDocument relido;
        ASSERT_TRUE(relatorio::LeTextoRico(relatorio::GravaTextoRico(doc), relido));
        ASSERT_EQ(relido.blockCount(), 2);
        const QTextBlock ultimo = relido.lastBlock();
        EXPECT_EQ(ultimo.blockFormat().alignment() & Qt::AlignHorizontal_Mask, caso.alinhamento);
        EXPECT_EQ(ultimo.textList() != nullptr, caso.topico);
        EXPECT_EQ(relido.firstBlock().textList(), nullptr);
        EXPECT_TRUE(relatorio::MesmoParagrafo(ultimo, doc.lastBlock()));
    }
}

// The mended fault: a page break in an old record was dropped when written
// back, so the record no longer matched what the doctor had loaded and a
// pre-consultation appended meanwhile went only to the copies. It reads as a
// paragraph break now, other control characters are kept.
TEST_F(Prontuario, QuebraDePaginaDeFichaAntigaNaoTiraOBlocoAcrescentado)
{
    const QByteArray antigos[] = {
        QByteArray("RECEITA ANTERIOR\r\n\x0c" "PAGINA 2\x01 FIM"),
        QByteArray("{\\rtf1\\ansi RECEITA ANTERIOR\\par \\page PAGINA 2\\'01 FIM}"),
    };
    qint64 associado = 800;
    for (const QByteArray &antigo : antigos) {
        SCOPED_TRACE(antigo.toStdString());
        const qint64 codigo = BuscaProntuario(dm(), ++associado, 0, QStringLiteral("ANTIGO"));
        defineFicha(codigo, antigo);
        const ProntuarioCarregado carregado = CarregaProntuario(dm(), codigo);
        QTextDocument editor;
        relatorio::LeTextoRico(carregado.ficha, editor);
        EXPECT_EQ(paragrafosDe(editor), (QStringList{QStringLiteral("RECEITA ANTERIOR"), QString(),
                                                     QStringLiteral("PAGINA 2\x01 FIM")}));
        // The desk appends while the doctor writes.
        ASSERT_TRUE(AcrescentaBlocoProntuario(dm(), codigo, {QStringLiteral("PRE CONSULTA"), {QStringLiteral("PESO....: 70")}, true},
                                              Quando)
                        .ok());
        QTextCursor c(&editor);
        c.movePosition(QTextCursor::End);
        c.insertText(QStringLiteral(" ALTA"));
        const GravacaoProntuario g = GravaProntuario(dm(), codigo, carregado.ficha, editor);
        ASSERT_TRUE(g.desfecho.ok());
        EXPECT_EQ(g.caso, CasoGravacao::ComAcrescimos);
        EXPECT_EQ(paragrafos(codigo),
                  (QStringList{QStringLiteral("RECEITA ANTERIOR"), QString(), QStringLiteral("PAGINA 2\x01 FIM ALTA"), QString(),
                               QStringLiteral("*** PRE CONSULTA EM 15/12/2026 AS 08:30"), QStringLiteral("PESO....: 70")}));
    }
}

// Two workstations with the record open: the first to save keeps his text,
// the second's save joins the two in the order they were saved, whatever
// the second did to the text he loaded.
TEST_F(Prontuario, GravacoesDeDuasEstacoesFicamNaOrdemEmQueForamGravadas)
{
    const QDateTime depois = Quando.addSecs(600);
    const QString carimboB = CarimboProntuario(Quando, QStringLiteral("BRUNO"));
    const QString carimboA = CarimboProntuario(depois, QStringLiteral("ANA"));
    const QStringList deB{QString(), carimboB, QStringLiteral("PA 12/8")};
    auto fim = [](QTextDocument &doc) {
        QTextCursor c(&doc);
        c.movePosition(QTextCursor::End);
        return c;
    };
    const struct {
        const char *caso;
        QByteArray guardado;  // what both loaded
        std::function<void(QTextDocument &)> ana;  // what the later saver did
        QStringList esperado;  // after the loaded text and Bruno's paragraphs
    } casos[] = {
        {"carimbo e texto depois", "ANAMNESE\nQUEIXA: CEFALEIA",
         [&](QTextDocument &d) {
             AcrescentaCarimbo(d, depois, QStringLiteral("ANA"));
             fim(d).insertText(QStringLiteral("AUSCULTA NORMAL"));
         },
         QStringList{QStringLiteral("ANAMNESE"), QStringLiteral("QUEIXA: CEFALEIA")} + deB +
             QStringList{QString(), carimboA, QStringLiteral("AUSCULTA NORMAL")}},
        {"linha vazia do fim preenchida", "ANAMNESE\n",
         [&](QTextDocument &d) {
             QTextCursor c = fim(d);
             c.insertText(QStringLiteral("AUSCULTA NORMAL"));
             c.insertBlock();
             c.insertText(QStringLiteral("RETORNO EM 30 DIAS"));
         },
         QStringList{QStringLiteral("ANAMNESE"), QString()} + deB +
             QStringList{QStringLiteral("AUSCULTA NORMAL"), QStringLiteral("RETORNO EM 30 DIAS")}},
        {"ultima linha continuada", "ANAMNESE\nQUEIXA: CEFALEIA",
         [&](QTextDocument &d) {
             QTextCursor c = fim(d);
             c.insertText(QStringLiteral(" HA 3 DIAS"));
             c.insertBlock();
             c.insertText(QStringLiteral("AUSCULTA NORMAL"));
         },
         QStringList{QStringLiteral("ANAMNESE"), QStringLiteral("QUEIXA: CEFALEIA HA 3 DIAS")} + deB +
             QStringList{QStringLiteral("AUSCULTA NORMAL")}},
        {"linha de cima corrigida", "ANAMNESE\nQUEIXA: CEFALEIA",
         [&](QTextDocument &d) {
             QTextCursor(d.begin()).insertText(QStringLiteral("1. "));
             fim(d).insertBlock();
             fim(d).insertText(QStringLiteral("AUSCULTA NORMAL"));
         },
         QStringList{QStringLiteral("1. ANAMNESE"), QStringLiteral("QUEIXA: CEFALEIA")} + deB +
             QStringList{QStringLiteral("AUSCULTA NORMAL")}},
        {"paragrafo posto acima", "ANAMNESE\nQUEIXA: CEFALEIA",
         [&](QTextDocument &d) {
             QTextCursor c(d.begin());
             c.insertText(QStringLiteral("ALERGIA A DIPIRONA"));
             c.insertBlock();
         },
         QStringList{QStringLiteral("ALERGIA A DIPIRONA"), QStringLiteral("ANAMNESE"), QStringLiteral("QUEIXA: CEFALEIA")} +
             deB},
    };
    qint64 associado = 900;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 codigo = BuscaProntuario(dm(), ++associado, 0, QStringLiteral("MARIA"));
        defineFicha(codigo, c.guardado);
        const ProntuarioCarregado cargaB = CarregaProntuario(dm(), codigo), cargaA = CarregaProntuario(dm(), codigo);
        QTextDocument bruno, ana;
        relatorio::LeTextoRico(cargaB.ficha, bruno);
        relatorio::LeTextoRico(cargaA.ficha, ana);
        AcrescentaCarimbo(bruno, Quando, QStringLiteral("BRUNO"));
        fim(bruno).insertText(QStringLiteral("PA 12/8"));
        c.ana(ana);

        ASSERT_EQ(GravaProntuario(dm(), codigo, cargaB.ficha, bruno).caso, CasoGravacao::Direta);
        const GravacaoProntuario g = GravaProntuario(dm(), codigo, cargaA.ficha, ana);
        ASSERT_TRUE(g.desfecho.ok());
        EXPECT_EQ(g.caso, CasoGravacao::ComAcrescimos);
        EXPECT_EQ(paragrafos(codigo), c.esperado);
        EXPECT_EQ(paragrafosDe(ana), c.esperado);  // the editor shows what was saved
        EXPECT_EQ(relatorio::GravaTextoRico(ana), g.gravado);
    }
}

// A hostile record of about 180 KB whose format changes at every character
// (tens of thousands of changes, a font and a colour table of thousands of
// entries) is read whole and written back the same. The reader does a fixed
// amount of work per byte (the format of the text is kept until it changes,
// fonts are found by their number) and the writer per run, so its time grows
// with the length alone.
TEST_F(Prontuario, FichaHostilComMilharesDeTrocasDeFormatoLidaInteira)
{
    constexpr int Fontes = 2000, Cores = 2000, Trocas = 30000;
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl";
    for (int i = 0; i < Fontes; ++i) rtf += "{\\f" + QByteArray::number(i) + " Fonte" + QByteArray::number(i) + ";}";
    rtf += "}{\\colortbl;";
    for (int i = 0; i < Cores; ++i)
        rtf += "\\red" + QByteArray::number(i % 256) + "\\green" + QByteArray::number(i / 256) + "\\blue7;";
    rtf += "}\\pard ";
    QString esperado;
    for (int i = 0; i < Trocas; ++i) {
        rtf += "\\f" + QByteArray::number(i % Fontes) + "\\cf" + QByteArray::number(i % Cores + 1) +
               (i % 2 ? "\\b" : "\\b0") + (i % 3 ? "\\i " : "\\i0 ");
        const char letra = char('a' + i % 26);
        rtf += letra;
        esperado += QLatin1Char(letra);
        if (i % 1000 == 999) {
            rtf += "\\par ";
            esperado += u'\n';
        }
    }
    rtf += '}';
    ASSERT_GT(rtf.size(), 170'000);
    QTextDocument doc;
    ASSERT_TRUE(relatorio::LeTextoRico(rtf, doc));
    EXPECT_EQ(doc.toPlainText(), esperado);
    const QTextCharFormat f = doc.findBlockByNumber(2).begin().fragment().charFormat();  // character 2000
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{QStringLiteral("Fonte0")});
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 7));
    QTextDocument relido;
    ASSERT_TRUE(relatorio::LeTextoRico(relatorio::GravaTextoRico(doc), relido));
    ASSERT_EQ(relido.blockCount(), doc.blockCount());
    for (QTextBlock a = doc.begin(), b = relido.begin(); a.isValid(); a = a.next(), b = b.next())
        ASSERT_TRUE(relatorio::MesmoParagrafo(a, b)) << a.blockNumber();
}
