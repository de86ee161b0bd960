// The medical guide's search and printouts: who is listed, how the filters
// combine, the registration block, and the guide as PDF with its headings
// only where the city or speciality changes, filled column by column.

#include "fixtureguia.h"

#include "partners/impressoguia.h"
#include "partners/listamedica.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velkor::teste {
namespace {

using namespace relatorio;

// Checks the medical guide against doctors that each test registers through the fixture, so what a
// test finds depends on the rows it created first. The early tests call the formatting and query
// functions directly. The later ones follow the guide's own path: its lines in order, then the
// headings derived from those lines, then the saved PDF read back as text through the external
// pdftotext program. Expected lists are compared in order and with repeats, so a change of sorting
// or of the rows per doctor fails here too.
class GuiaMedico : public FixtureGuia {
protected:
    QStringList nomes(const QList<LinhaListaMedica> &linhas)
    {
        // The name field can carry the registration block after a carriage return, so only the
        // part before the first one is kept for comparison.
        QStringList r;
        for (const auto &l : linhas) r << l.nome.section(u'\r', 0, 0);
        return r;
    }
};

TEST_F(GuiaMedico, BlocoDeRegistroConformeOsNumerosInformados)
{
    struct Caso {
        const char *conselho, *crm, *rqe, *bloco;
    };
    // The council appears only along with a CRM number: CRO with just RQE 45 gives " RQE 45". An
    // empty council still leaves its space before "CRM 123", and a CRM of one blank counts as
    // none, so the name stands alone without a line break.
    const Caso casos[] = {
        {"CRM", "123", "", "ANA\r\nCRM 123"},
        {"", "123", "", "ANA\r\n CRM 123"},
        {"CRO", "", "45", "ANA\r\n RQE 45"},
        {"CRM", "123", "45", "ANA\r\nCRM 123 RQE 45"},
        {"", " ", "", "ANA"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(BlocoRegistroMedico(QStringLiteral("ANA"), QString::fromLatin1(c.conselho),
                                      QString::fromLatin1(c.crm), QString::fromLatin1(c.rqe)),
                  QString::fromLatin1(c.bloco))
            << c.bloco;
    // An empty middle argument keeps its separators, hence the two spaces after the comma.
    EXPECT_EQ(EnderecoClinica(QStringLiteral("RUA A"), {}, QStringLiteral("CENTRO")), QStringLiteral("RUA A,  - CENTRO"));
}

TEST_F(GuiaMedico, PesquisaEGuiaConformeSituacaoEDivulgacao)
{
    medico(QStringLiteral("ATIVO"), {Cardiologia}, {ClinicaCentro});
    medico(QStringLiteral("INATIVO"), {Cardiologia}, {ClinicaCentro}, 0);
    medico(QStringLiteral("OCULTO"), {Cardiologia}, {ClinicaCentro}, 1, 0);
    // Nulls in both columns must count as active and publishable: ATIVO stays in the search and in
    // the guide, while a zero in the last argument keeps OCULTO out of the guide only.
    executa("update medico set med_situacao = null, med_divulgar = null where med_nome = 'ATIVO'");
    EXPECT_EQ(nomes(PesquisaListaMedica(dm(), {}, 1)), (QStringList{QStringLiteral("ATIVO"), QStringLiteral("OCULTO")}));
    EXPECT_EQ(nomes(LinhasGuiaMedico(dm())), QStringList{QStringLiteral("ATIVO")});
}

TEST_F(GuiaMedico, FiltrosDaPesquisa)
{
    medico(QStringLiteral("ANA"), {Cardiologia}, {ClinicaCentro});
    medico(QStringLiteral("BETO"), {Pediatria}, {ClinicaNorte});
    // Two specialities at two clinics make four rows for CAIO, one for each pairing. A filter on
    // one side alone therefore still finds him twice: PED leaves his two clinics, ONDR his two
    // specialities.
    medico(QStringLiteral("CAIO"), {Dermatologia, Pediatria}, {ClinicaCentro, ClinicaNorte});
    struct Caso {
        FiltroListaMedica filtro;
        QStringList achados;
    };
    const Caso casos[] = {
        {{QStringLiteral("PED"), {}, {}, {}}, {QStringLiteral("BETO"), QStringLiteral("CAIO"), QStringLiteral("CAIO")}},
        {{QStringLiteral("IATRIA"), {}, {}, {}}, {}},  // the speciality begins with the text
        {{{}, QStringLiteral("et"), {}, {}}, {QStringLiteral("BETO")}},
        {{{}, {}, QStringLiteral("ONDR"), {}}, {QStringLiteral("BETO"), QStringLiteral("CAIO"), QStringLiteral("CAIO")}},
        {{{}, {}, QStringLiteral("MARING"), {Londrina}}, {}},  // both city filters apply
        {{QStringLiteral("D'ER"), {}, {}, {Maringa}}, {}},
        {{QStringLiteral("DER"), {}, {}, {Maringa}}, {QStringLiteral("CAIO")}},
    };
    for (const Caso &c : casos) {
        QStringList achados = nomes(PesquisaListaMedica(dm(), c.filtro, 1));
        EXPECT_EQ(achados, c.achados) << c.filtro.especialidade.toStdString() << c.filtro.medico.toStdString()
                                      << c.filtro.cidade.toStdString();
    }
}

TEST_F(GuiaMedico, CabecalhosSoOndeCidadeOuEspecialidadeMudam)
{
    medico(QStringLiteral("ANA"), {Cardiologia, Pediatria}, {ClinicaCentro, ClinicaNorte});
    medico(QStringLiteral("BETO"), {Pediatria}, {ClinicaNorte});
    const QList<LinhaListaMedica> guia = LinhasGuiaMedico(dm());
    // LONDRINA: CARDIOLOGIA ANA, PEDIATRIA ANA, BETO; MARINGA: CARDIOLOGIA ANA, PEDIATRIA ANA.
    ASSERT_EQ(nomes(guia), (QStringList{QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("BETO"),
                                        QStringLiteral("ANA"), QStringLiteral("ANA")}))
        << "a doctor of two cities is in the guide under each";
    const QList<CabecalhoGuia> c = CabecalhosGuiaMedico(guia);
    // One entry per guide line, where an empty text means no heading is printed. BETO, the third
    // line, shares city and speciality with ANA above him and so gets neither.
    const QList<QPair<QString, QString>> esperados = {
        {QStringLiteral("LONDRINA"), QStringLiteral("CARDIOLOGIA")}, {{}, QStringLiteral("PEDIATRIA")}, {{}, {}},
        {QStringLiteral("MARINGA"), QStringLiteral("CARDIOLOGIA")}, {{}, QStringLiteral("PEDIATRIA")}};
    // Stops the test on a size mismatch, since the loop indexes the expected list by the size of
    // the actual one.
    ASSERT_EQ(c.size(), esperados.size());
    for (int i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].cidade, esperados[i].first) << i;
        EXPECT_EQ(c[i].especialidade, esperados[i].second) << i;
    }
}

// The text of the PDF's first page, read column after column (each column
// cut out of the page on its own, so the reader cannot mix them).
QString textoPdfPorColunas(const QString &arquivo)
{
    // Converts millimetres to points at 72 per inch, rounded because pdftotext takes whole numbers
    // for its crop box.
    const auto pontos = [](double mm) { return QString::number(qRound(mm * 72 / 25.4)); };
    // Must match the layout of the printed guide: 190 mm of usable width less two 4 mm gaps, over
    // three columns, gives about 60.67 mm each.
    const double margem = 10, largura = (190.0 - 2 * 4) / 3;
    QString texto;
    for (int c = 0; c < 3; ++c) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-x"),
                 pontos(margem + c * (largura + 4) - 1), QStringLiteral("-y"), QStringLiteral("0"), QStringLiteral("-W"),
                 pontos(largura + 2), QStringLiteral("-H"), QStringLiteral("842"), arquivo, QStringLiteral("-")});
        // A program that cannot start or does not end within two minutes yields an empty text,
        // which the caller asserts against.
        if (!p.waitForFinished(120000)) return {};
        texto += QString::fromUtf8(p.readAllStandardOutput());
    }
    return texto;
}

TEST_F(GuiaMedico, GuiaEmPdfComCabecalhosEColunasEmOrdem)
{
    // Enough doctors of one city and speciality to fill more than one column.
    for (int i = 1; i <= 24; ++i)
        medico(QStringLiteral("MEDICO %1").arg(i, 2, 10, QLatin1Char('0')), {Cardiologia}, {ClinicaCentro});
    medico(QStringLiteral("ZECA"), {Pediatria}, {ClinicaCentro});

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("guia.pdf"));
    ASSERT_TRUE(SalvaGuiaMedicoPdf(dm(), arquivo).ok());
    const QString texto = textoPdfPorColunas(arquivo);
    ASSERT_FALSE(texto.isEmpty());
    // The counts span all three columns, so a heading repeated at the top of a continued column
    // would fail.
    EXPECT_EQ(texto.count(QStringLiteral("MARINGA")), 1) << "the city heading once";
    EXPECT_EQ(texto.count(QStringLiteral("CARDIOLOGIA")), 1);
    EXPECT_EQ(texto.count(QStringLiteral("PEDIATRIA")), 1);
    // The third column holds only the last doctor, under his speciality's heading.
    EXPECT_TRUE(texto.contains(QStringLiteral("PEDIATRIA\nZECA")));
    // Starting at -1 lets the first doctor sit at position 0, and a missing doctor fails as well,
    // because indexOf then returns -1, which is never greater.
    int anterior = -1;
    for (int i = 1; i <= 24; ++i) {
        // The two-digit padding keeps the names in numeric order when sorted as text and stops one
        // number from matching the start of another, as 1 would in 10.
        const int pos = texto.indexOf(QStringLiteral("MEDICO %1").arg(i, 2, 10, QLatin1Char('0')));
        ASSERT_GT(pos, anterior) << "doctor " << i << " follows the one before";
        anterior = pos;
    }
    EXPECT_GT(texto.indexOf(QStringLiteral("ZECA")), anterior);
}

TEST_F(GuiaMedico, GuiaVazioNaoGeraArquivo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("guia.pdf"));
    // No doctor is registered in this test, so saving must end with the message for an empty guide
    // and leave no file in the new folder.
    const Desfecho d = SalvaGuiaMedicoPdf(dm(), arquivo);
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.texto, SemMedicosGuia);
    EXPECT_FALSE(QFile::exists(arquivo));
}

}  // namespace
}  // namespace velkor::teste
