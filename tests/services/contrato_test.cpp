// The loan contract: the find and replace over a Word part's XML (a word split
// over runs, escaping, the options), then the whole routine on a small .docx
// built here: every placeholder filled and read back, a second generation
// replacing the first, the member event, and refusals that leave no document.

#include "docxteste.h"
#include "fixtureservicos.h"
#include "planilhateste.h"

#include "core/base/programa.h"
#include "services/contratoemprestimo.h"
#include "services/textoword.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <functional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {


// The text of each paragraph as a reader sees it; fails the test when the XML is broken.
QStringList paragrafos(const QString &xml)
{
    QStringList r;
    QXmlStreamReader x(xml);
    QStringList abertos;  // a text box's paragraphs lie inside another's run
    // A paragraph's start pushes an empty string, text and tabs go to the innermost open one, and
    // its end moves it to the result. Paragraphs are therefore listed in the order they close: a
    // text box's paragraph comes before the one that surrounds it.
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.qualifiedName() == u"w:p") abertos << QString();
        else if (x.isStartElement() && x.qualifiedName() == u"w:t" && !abertos.isEmpty()) abertos.last() += x.readElementText();
        else if (x.isStartElement() && x.qualifiedName() == u"w:tab" && !abertos.isEmpty()) abertos.last() += u'\t';
        else if (x.isEndElement() && x.qualifiedName() == u"w:p" && !abertos.isEmpty()) r << abertos.takeLast();
    }
    // The reader also reaches its end on malformed XML, so the loop stops and the error shows up
    // only here; the list then holds just the paragraphs closed before it.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString() << "\n" << xml.toStdString();
    return r;
}

// The text goes into the XML as it stands, so callers must escape it themselves, as in "R &amp;
// S"; `formato` is a complete w:rPr element or nothing. Both are filled by one arg call, so a "%1"
// inside the text would not be expanded again.
QString run(const QString &texto, const QString &formato = {})
{
    return QStringLiteral("<w:r>%1<w:t>%2</w:t></w:r>").arg(formato, texto);
}

TEST(SubstituiTextoWord, CasosDeUmParagrafo)
{
    const QString negrito = QStringLiteral("<w:rPr><w:b/></w:rPr>");
    // Each row gives the options as flag bits: 0 replaces only the first match and ignores case.
    // `esperado` is the text after parsing, so it is written unescaped, and `feitas` is the count
    // returned. In the split case "Sr. @n", "o" and "me." are matched as "Sr. @nome.", across the
    // marks between them. In the repetition case "a[0-9]{2}" passes over "a1", takes "a12" whole
    // and takes "a12" out of "a123", giving "a1 X X3" and 2.
    const struct {
        const char *nome;
        QString paragrafo;  // the inside of one <w:p>
        QString busca, troca;
        int opcoes;
        QString esperado;
        int feitas;
    } casos[] = {
        {"one run", run("Sr. @nome."), "@nome", "ANA", SubstituiTodas, "Sr. ANA.", 1},
        {"split over runs with marks between",
         run("Sr. @n", negrito) + "<w:proofErr w:type=\"spellStart\"/>" + run("o") + "<w:bookmarkStart w:id=\"0\" "
             "w:name=\"x\"/>" + run("me.") + "<w:bookmarkEnd w:id=\"0\"/>",
         "@nome", "ANA", SubstituiTodas, "Sr. ANA.", 1},
        {"all occurrences", run("@a e @a e @a"), "@a", "X", SubstituiTodas, "X e X e X", 3},
        {"only the first", run("@a e @a"), "@a", "X", 0, "X e @a", 1},
        {"case ignored by default", run("@NOME e @Nome"), "@nome", "ANA", SubstituiTodas, "ANA e ANA", 2},
        {"match case", run("@NOME e @nome"), "@nome", "ANA", SubstituiTodas | DiferenciaMaiusculas,
         "@NOME e ANA", 1},
        {"a tab stops a match", "<w:r><w:t>@no</w:t><w:tab/><w:t>me</w:t></w:r>", "@nome", "ANA", SubstituiTodas,
         "@no\tme", 0},
        {"markup in the value is escaped", run("@nome"), "@nome", "A & B <C> \"D\"", SubstituiTodas,
         "A & B <C> \"D\"", 1},
        {"control characters in the value are left out", run("@nome"), "@nome", QStringLiteral("A\x01" "B"),
         SubstituiTodas, "AB", 1},
        {"escaped text in the document is found", run("R &amp; S"), "R & S", "T", SubstituiTodas, "T", 1},
        {"the replacement is not searched again", run("@a @a"), "@a", "@a@a", SubstituiTodas, "@a@a @a@a", 2},
        {"an empty replacement removes the text", run("x@ay"), "@a", "", SubstituiTodas, "xy", 1},
        {"wildcard ?", run("cor cur car"), "c?r", "Z", SubstituiTodas | CaracteresCuringa, "Z Z Z", 3},
        {"wildcard set and negation", run("cor cur car"), "c[!u]r", "Z", SubstituiTodas | CaracteresCuringa,
         "Z cur Z", 2},
        {"wildcard * is the shortest", run("(a) e (b)"), "\\(*\\)", "T", SubstituiTodas | CaracteresCuringa,
         "T e T", 2},
        {"wildcard word start", run("ano pano"), "<ano", "X", SubstituiTodas | CaracteresCuringa, "X pano", 1},
        {"wildcard repetition", run("a1 a12 a123"), "a[0-9]{2}", "X", SubstituiTodas | CaracteresCuringa,
         "a1 X X3", 2},
        {"a malformed pattern replaces nothing", run("a[b"), "a[b", "X", SubstituiTodas | CaracteresCuringa, "a[b",
         0},
    };
    for (const auto &c : casos) {
        // Built anew for each case because the replacement edits the string in place.
        QString xml = Corpo.arg(QStringLiteral("<w:p>%1</w:p>").arg(c.paragrafo));
        EXPECT_EQ(SubstituiTextoWord(xml, c.busca, c.troca, c.opcoes), c.feitas) << c.nome;
        // Parsing the result again also checks the escaping: "A & B <C>" reads back unchanged only
        // if it was written with entities.
        EXPECT_EQ(paragrafos(xml), QStringList{c.esperado}) << c.nome;
    }
}

TEST(SubstituiTextoWord, OTextoFicaNaPrimeiraRunComSeuFormato)
{
    // The placeholder starts in the bold run "Sr. @n" and ends in the italic run "ome ". The whole
    // value must land in the bold run, while the italic one keeps only its trailing space.
    QString xml = Corpo.arg(QStringLiteral("<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Sr. @n</w:t></w:r>"
                                           "<w:r><w:rPr><w:i/></w:rPr><w:t>ome </w:t></w:r></w:p>"));
    ASSERT_EQ(SubstituiTextoWord(xml, QStringLiteral("@nome"), QStringLiteral(" ANA & FILHA "), SubstituiTodas), 1);
    // "Sr. " and the value's own leading space give two spaces here. The preserve attribute is
    // needed because Word may otherwise drop spaces at the ends of a w:t.
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">Sr.  ANA &amp; "
                                            "FILHA </w:t></w:r>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:i/></w:rPr><w:t xml:space=\"preserve\"> </w:t>"))) << xml.toStdString();
}

TEST(SubstituiTextoWord, ParagrafosTabelasECaixasDeTexto)
{
    // A match never joins two paragraphs (nor two cells); a text box's
    // paragraph inside a run is searched on its own.
    QString xml = Corpo.arg(QStringLiteral(
        "<w:p><w:r><w:t>@no</w:t></w:r></w:p><w:p><w:r><w:t>me</w:t></w:r></w:p>"
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>@nome</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>x</w:t></w:r></w:p>"
        "</w:tc></w:tr></w:tbl>"
        "<w:p><w:r><w:t>antes @n</w:t></w:r><w:r><w:pict><w:txbxContent><w:p><w:r><w:t>@nome</w:t></w:r></w:p>"
        "</w:txbxContent></w:pict></w:r><w:r><w:t>ome depois</w:t></w:r></w:p>"));
    // The two matches are the table cell and the text box. "@no" and "me" lie in separate
    // paragraphs, and "@n" and "ome depois" have the text box between them, so neither pair
    // counts.
    EXPECT_EQ(SubstituiTextoWord(xml, QStringLiteral("@nome"), QStringLiteral("ANA"), SubstituiTodas), 2);
    // The text box's "ANA" comes before the paragraph around it, which closes later. That
    // paragraph reads "@nome" once its pieces are joined, yet it was rightly left alone.
    EXPECT_EQ(paragrafos(xml), (QStringList{"@no", "me", "ANA", "x", "ANA", "antes @nome depois"}));
}

// Gives each test a loan with three products and two temporary folders, one for the templates and
// one for the generated contracts. Tests write a template with criaModelo, run the generation,
// then check the document, the files left in the folder and the member's events.
class ContratoEmprestimo : public FixtureServicos {
protected:
    // Must agree with the rows inserted in SetUp and with the code written into the event text
    // that eventos() looks for.
    static constexpr qint64 Emprestimo = 57;

    void SetUp() override
    {
        FixtureServicos::SetUp();
        ASSERT_TRUE(m_programa.isValid());
        DefinePastaPrograma(m_programa.path());
        ASSERT_TRUE(m_dados.isValid());
        // The old value is kept for TearDown, because the variable belongs to the whole process.
        // Pointing it at m_dados keeps the contracts out of the user's own data folder.
        m_xdgAnterior = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dados.path()));
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'ZONA 7')");
        // The values are picked to cause trouble: the name needs XML escaping, and "VENDEDOR @UF"
        // contains text that matches the @uf placeholder when case is ignored, so a second pass
        // over filled values would change it.
        executa("update pessoa set pes_nome = 'JOSE & FILHOS <SILVA>', pes_estcivil = 2, "
                "pes_profissao = 'VENDEDOR @UF', pes_endereco = 'RUA DAS ACACIAS', pes_numero = '120', "
                "pes_fone = '(44) 3000-0000', bai_codigo = 1, pes_cep = '87000-000' where pes_codigo = 500");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (3, 'CADEIRA DE RODAS', 50, 0, 1)");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (4, 'CAMA HOSPITALAR', 80, 0, 1)");
        executa("insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza, pro_emprestimo) "
                "values (5, 'MULETA', 10, 0, 1)");
        // A loan to a dependant: the contract still names the holder.
        executa("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, ept_dtemprestimo, "
                "ept_dtvencimento, ept_vlrtotal, ept_associado) values (57, 1, 500, 1, '2026-03-05', '2026-06-05', "
                "140, 'MARIA DA SILVA')");
        // Line 2 is inserted first: the first item is line 1 whatever the insert order.
        executa("insert into emprestimoproduto (ept_codigo, epr_codigo, pro_codigo, epr_qtde, epr_subtotal, epr_total) "
                "values (57, 2, 4, 1, 80, 80)");
        executa("insert into emprestimoproduto (ept_codigo, epr_codigo, pro_codigo, epr_qtde, epr_subtotal, epr_total) "
                "values (57, 1, 3, 1, 50, 50)");
        executa("insert into emprestimoproduto (ept_codigo, epr_codigo, pro_codigo, epr_qtde, epr_subtotal, epr_total) "
                "values (57, 3, 5, 1, 10, 10)");
    }

    void TearDown() override
    {
        DefinePastaPrograma({});
        // An empty saved value is treated as a variable that was not set, so it is removed, not
        // restored as empty.
        if (m_xdgAnterior.isEmpty()) qunsetenv("XDG_DATA_HOME");
        else qputenv("XDG_DATA_HOME", m_xdgAnterior);
        FixtureServicos::TearDown();
    }

    QString noPrograma(const QString &nome) const { return QDir(m_programa.path()).filePath(nome); }
    // One file per loan, named by its code, so generating again aims at the same path.
    QString documento(qint64 emprestimo = Emprestimo) const
    {
        return QDir(PastaContratosEmprestimo()).filePath(QStringLiteral("%1.docx").arg(emprestimo));
    }
    // Hidden files are included so that a temporary file left by an interrupted write would show.
    // Directories are not listed, and a folder that does not exist gives an empty list.
    QStringList sobrasNaPasta() const
    {
        return QDir(PastaContratosEmprestimo()).entryList(QDir::Files | QDir::Hidden);
    }
    // Counts only events that match in member, screen, type, display flag and full text, so a
    // change in the wording shows up as a missing event.
    int eventos()
    {
        return conta(QStringLiteral("select count(*) from pessoaevento where pes_codigo = 500 and pev_tela = "
                                    "'FRM_EMPRESTIMO' and pev_evento = ? and pev_mostratelacad = '0' and pev_texto = ?"),
                     {QStringLiteral("CONTRATO EMPRÉSTIMO"),
                      QStringLiteral("IMPRESSÃO DE CONTRATO PARA O EMPRESTIMO COD. 57")});
    }

    // All sixteen placeholders, some split over runs, one in a header.
    void criaModelo(const QString &nome = ModeloContratoEmprestimo)
    {
        // "@nome" is split with only its first half in bold, "@cep" is split between plain runs,
        // and "@mes" is cut in three around a bookmark.
        const QString b = QStringLiteral("<w:rPr><w:b/></w:rPr>");
        const QString corpo =
            QStringLiteral("<w:p>") + run("Contratante: ") + run("@no", b) +
            "<w:proofErr w:type=\"spellStart\"/>" + run("me") + "<w:proofErr w:type=\"spellEnd\"/>" + "</w:p>" +
            "<w:p>" + run("CPF @cpf RG @rg") + "</w:p>" +
            "<w:p>" + run("@endereco, @numero - @bairro - CEP @c") + run("ep") + "</w:p>" +
            "<w:p>" + run("@cidade/@uf") + "</w:p>" +
            "<w:p>" + run("@estcivil, @profissao") + "</w:p>" +
            "<w:p>" + run("@dia de @") + "<w:bookmarkStart w:id=\"1\" w:name=\"m\"/>" + run("m") +
            "<w:bookmarkEnd w:id=\"1\"/>" + run("es de @ano") + "</w:p>" +
            "<w:p>" + run("Equipamento: @produto") + "</w:p>";
        // The header is a separate part of the package, so its split "@contrato" is filled only if
        // the replacement goes beyond word/document.xml.
        const QString cabecalho =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:hdr xmlns:w=\"http://"
                           "schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p>%1</w:p></w:hdr>")
                .arg(run("Contrato nº @contr") + run("ato"));
        criaDocx(noPrograma(nome), {{QStringLiteral("word/document.xml"), Corpo.arg(corpo)},
                                    {QStringLiteral("word/header1.xml"), cabecalho}});
    }

    // Declared as members so that the folders outlive TearDown; QTemporaryDir removes them when
    // the fixture is destroyed.
    QTemporaryDir m_programa, m_dados;
    QByteArray m_xdgAnterior;
};

TEST_F(ContratoEmprestimo, PreencheTodosOsCamposComOsDadosDoTitular)
{
    criaModelo();
    QString caminho;
    // The template is given by bare name and is found in the program folder set in SetUp; the path
    // of the new document comes back through the last argument.
    const Desfecho d = GeraContratoEmprestimo(dm(), Emprestimo, ModeloContratoEmprestimo, &caminho);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(caminho, documento());

    const QString corpo = QString::fromUtf8(parteXlsx(caminho, "word/document.xml"));
    // The date line comes from the loan's date, 2026-03-05, with the day kept at two digits. The
    // name is the holder's, although the loan is to the dependant MARIA DA SILVA, and civil status
    // 2 reads CASADO.
    EXPECT_EQ(paragrafos(corpo), (QStringList{
                                     "Contratante: JOSE & FILHOS <SILVA>",
                                     "CPF 529.982.247-25 RG 1234567",
                                     "RUA DAS ACACIAS, 120 - ZONA 7 - CEP 87000-000",
                                     "MARINGA/PR",
                                     "CASADO, VENDEDOR @UF",  // a value is written as it stands
                                     "05 de MARCO de 2026",
                                     "Equipamento: CADEIRA DE RODAS",  // only the first of three items
                                 }));
    // The split name took the formatting of the run it began in.
    EXPECT_TRUE(corpo.contains(QStringLiteral("<w:b/></w:rPr><w:t xml:space=\"preserve\">JOSE &amp; FILHOS "
                                              "&lt;SILVA&gt;</w:t>")))
        << corpo.toStdString();
    EXPECT_EQ(paragrafos(QString::fromUtf8(parteXlsx(caminho, "word/header1.xml"))),
              QStringList{"Contrato nº 1500"});
    // The package's other parts are copied as they were.
    EXPECT_TRUE(parteXlsx(caminho, "_rels/.rels").contains("officeDocument"));
    // One generation records one event and leaves one file, with no temporary file beside it.
    EXPECT_EQ(eventos(), 1);
    EXPECT_EQ(sobrasNaPasta(), QStringList{"57.docx"});
}

#ifdef Q_OS_UNIX
// The contract is opened and printed by other programs, maybe by another
// user of the office: it takes the mode the user's mask gives any new file.
TEST_F(ContratoEmprestimo, DocumentoTemOModoDaMascaraDoUsuario)
{
    criaModelo();
    // A new file's usual mode 0666 under mask 027 becomes 0640: the owner reads and writes, the
    // group reads, others have nothing. The mask is process-wide, so it is put back before the
    // assertion, which could leave the test early.
    const mode_t antes = ::umask(027);
    const Desfecho d = GeraContratoEmprestimo(dm(), Emprestimo, ModeloContratoEmprestimo, nullptr);
    ::umask(antes);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // The User flags describe what the current user may do and so depend on who runs the test;
    // they are removed to compare only owner, group and others.
    EXPECT_EQ(QFile::permissions(documento()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}
#endif

TEST_F(ContratoEmprestimo, GerarDeNovoSubstituiODocumentoAnterior)
{
    criaModelo();
    criaModelo(ModeloContratoEmprestimo2);
    ASSERT_TRUE(GeraContratoEmprestimo(dm(), Emprestimo, ModeloContratoEmprestimo, nullptr).ok());
    {
        // The contract is overwritten with text that is not a zip, so the paragraph read back
        // below can only come from a document written by the second generation.
        QFile editado(documento());
        ASSERT_TRUE(editado.open(QIODevice::WriteOnly | QIODevice::Truncate));
        editado.write("editado pelo usuario");
    }
    // The second model by its full path.
    const Desfecho d = GeraContratoEmprestimo(dm(), Emprestimo, noPrograma(ModeloContratoEmprestimo2), nullptr);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // value(0) gives an empty string when no paragraph was read, so the comparison fails without
    // an index out of range.
    EXPECT_EQ(paragrafos(QString::fromUtf8(parteXlsx(documento(), "word/document.xml"))).value(0),
              QStringLiteral("Contratante: JOSE & FILHOS <SILVA>"));
    // Each successful generation adds its own event, while the folder still holds a single
    // document.
    EXPECT_EQ(eventos(), 2);
    EXPECT_EQ(sobrasNaPasta(), QStringList{"57.docx"});
}

TEST_F(ContratoEmprestimo, RecusasNaoDeixamDocumento)
{
    // `prepara` sets up the obstacle of each case and `motivo` is only a part of the expected
    // message. The obstacles are an unknown loan, no template, a template that is plain text, a
    // zip without word/document.xml, a file where the contracts folder belongs and a directory
    // where the document belongs.
    const struct {
        const char *nome;
        qint64 emprestimo;
        // Returns void because the ASSERT macros need it; a fatal failure inside leaves only the
        // lambda, and the checks of the loop still run.
        std::function<void()> prepara;
        const char *motivo;
    } casos[] = {
        {"loan not found", 999, [this] { criaModelo(); }, "Empréstimo não encontrado."},
        {"template missing", Emprestimo, [] {}, "não foi encontrado"},
        {"template not a zip", Emprestimo,
         [this] {
             QFile f(noPrograma(ModeloContratoEmprestimo));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("{\\rtf1 um documento antigo}");
         },
         "não é um documento do Word (.docx) válido"},
        {"zip without a document", Emprestimo,
         [this] {
             criaDocx(noPrograma(ModeloContratoEmprestimo), {{QStringLiteral("word/styles.xml"), "<x/>"}});
         },
         "não é um documento do Word (.docx) válido"},
        {"folder cannot be made", Emprestimo,
         [this] {
             criaModelo();
             QFile f(PastaContratosEmprestimo());  // a file where the folder should be
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         "Não foi possível gravar o contrato"},
        {"earlier document cannot be replaced", Emprestimo,
         [this] {
             criaModelo();
             // Makes a directory called 57.docx, which a finished file cannot replace, and creates
             // the contracts folder on the way.
             ASSERT_TRUE(QDir().mkpath(documento()));  // something that will not go away
         },
         "não pôde ser substituído"},
    };
    for (const auto &c : casos) {
        // The cases share one fixture, so both folders are emptied and made again each time.
        // Without this the "template missing" case would find the template written by the case
        // before it.
        for (const QTemporaryDir *d : {&m_programa, &m_dados}) {
            QDir(d->path()).removeRecursively();
            QDir().mkpath(d->path());
        }
        c.prepara();
        // A marker value: a refusal must leave the caller's path exactly as it was.
        QString caminho = QStringLiteral("intocado");
        const Desfecho d = GeraContratoEmprestimo(dm(), c.emprestimo, ModeloContratoEmprestimo, &caminho);
        EXPECT_FALSE(d.ok()) << c.nome;
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.motivo))) << c.nome << ": " << d.texto.toStdString();
        EXPECT_EQ(caminho, QStringLiteral("intocado")) << c.nome;
        // Tests for a file, not for mere existence, because the last case leaves a directory at
        // this very path.
        EXPECT_FALSE(QFileInfo(documento(c.emprestimo)).isFile()) << c.nome;
        EXPECT_TRUE(sobrasNaPasta().isEmpty()) << c.nome;
    }
    // Checked once after all the cases: no refusal may record that a contract was printed.
    EXPECT_EQ(eventos(), 0);
}

}  // namespace
}  // namespace velkor::teste
