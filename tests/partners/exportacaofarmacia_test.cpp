// The pharmacy partners' file against lines typed from its two layouts.

#include "fixtureexportacao.h"

#include "partners/exportacaofarmacia.h"

using namespace velkor;

namespace {

// Gives the tests dependants on top of the base fixture's members, and a count of the export
// events. Rows are inserted by pes_codigo, but members are picked and printed by another number:
// 101 appears in the file as 5001 and 102 as 77. ExportaFarmacia() writes to a temporary folder
// and ASSOCIADOS.TXT is compared byte by byte.
class ExportacaoFarmacia : public teste::FixtureExportacao {
protected:
    // sexo 1 is printed as F and 0 as M in the Concent slots, and a null nascimento leaves the
    // date between the commas empty. excluido defaults to 0, a live dependant.
    void dependente(qint64 pessoa, int numero, const QString &nome, const QDate &nascimento, int sexo, int excluido = 0)
    {
        sql("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_dtnascimento, dep_sexo, dep_excluido) "
            "values (?, ?, ?, ?, ?, ?)",
            {pessoa, numero, nome, nascimento, sexo, excluido});
    }
    // Member 101: nine dependants, the first one's name 45 long; one more deleted.
    void noveDependentes()
    {
        // The expected lines hold the first 39 of these 45 characters, ending at the F of FERREIR.
        dependente(101, 1, QStringLiteral("MARIA DAS GRACAS APARECIDA DOS SANTOS FERREIR"), QDate(1985, 5, 20), 1);
        // Each number gives its own date and sex, so a swapped slot shows: i = 3 gives 03/03/2003
        // and sex 1 (F), i = 4 gives 04/04/2004 and 0 (M). Numbers 8 and 9 find no slot, as a line
        // has seven.
        for (int i = 2; i <= 9; ++i)
            dependente(101, i, QStringLiteral("FILHO %1").arg(i), QDate(2000 + i, i, i), i % 2);
        dependente(101, 10, QStringLiteral("EXCLUIDO"), QDate(2010, 1, 1), 0, 1);
    }
    // Member 102: three dependants.
    void tresDependentes()
    {
        dependente(102, 1, QStringLiteral("PEDRO"), QDate(2015, 7, 4), 0);
        // The null date must come out as JULIA,,F: the comma stays, so the sex is still the third
        // part.
        dependente(102, 2, QStringLiteral("JULIA"), {}, 1);
        dependente(102, 3, QStringLiteral("LUCAS"), QDate(2019, 11, 30), 0);
    }
    // Counts the member's export events by their exact text. Both layouts record this same text,
    // so the Concent test uses it too; 1 means the export noted the member once, 0 that nothing
    // was kept.
    int eventos(qint64 pessoa)
    {
        return umValor(QStringLiteral("select count(*) from pessoaevento where pes_codigo = ? and pev_evento = ? "
                                      "and pev_mostratelacad = 0"),
                       {pessoa, QStringLiteral("EXPORTAÇÃO PARA SOFTPHARMA")})
            .toInt();
    }
};

}  // namespace

TEST_F(ExportacaoFarmacia, SoftPharmaNoveDependentesENenhum)
{
    noveDependentes();
    const Desfecho d = ExportaFarmacia(dm(), ModoFarmacia::SoftPharma, ambos(), destino.path());
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Exportação concluída com êxito.\nForam exportado(s) 2 registro(s)."));
    // In this layout a field has a ";" on both sides, so neighbours are parted by two and an empty
    // field is itself two. The ten after 87020025 are its closing one, four empty fields and the
    // opening one of MARINGA. É is the single byte C9, not UTF-8, and a line ends in CR LF.
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")),
              QByteArray(";5001;;JOS\xC9 APARECIDO DOS SANTOS OLIVEIRA FERRE;;123.456.789-09;;12.245-000;;"
                         "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA;;1500-A;;(12) 3941-5566;;"
                         "(12) 99123-4567;;SAO JOSE DOS CAMPOS;;JARDIM UNIVERSITARIO;;12.345.678-9;;09/03/1961;;"
                         "MARIA DAS GRACAS APARECIDA DOS SANTOS F;;FILHO 2;;FILHO 3;;FILHO 4;;FILHO 5;;FILHO 6;;"
                         "FILHO 7;\r\n"
                         ";77;;ANA;;98765432100;;87020025;;;;;;;;;;MARINGA;;ZONA 7;;;;01/12/1990;;"
                         "VAZIO;;VAZIO;;VAZIO;;VAZIO;;VAZIO;;VAZIO;;VAZIO;\r\n"));
    EXPECT_EQ(eventos(101), 1);
    EXPECT_EQ(eventos(102), 1);
}

TEST_F(ExportacaoFarmacia, ConcentTresDependentes)
{
    tresDependentes();
    const Desfecho d = ExportaFarmacia(dm(), ModoFarmacia::Concent, {associado(77)}, destino.path());
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    // Here a ";" just closes a field, so four empty fields after 87020025 show as five in a row.
    // The sex follows the birth date, and a dependant's slot packs name, date and sex between
    // commas.
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")),
              QByteArray("77;ANA;98765432100;87020025;;;;;MARINGA;ZONA 7;;01/12/1990;F;"
                         "PEDRO,04/07/2015,M;JULIA,,F;LUCAS,30/11/2019,M;VAZIO;VAZIO;VAZIO;VAZIO;\r\n"));
    EXPECT_EQ(eventos(102), 1);  // the same event as the other layout
}

TEST_F(ExportacaoFarmacia, ConcentNoveDependentesSeteVagas)
{
    noveDependentes();
    ASSERT_TRUE(ExportaFarmacia(dm(), ModoFarmacia::Concent, {associado(5001)}, destino.path()).ok());
    // The first seven dependants by number fill the slots; FILHO 8 and FILHO 9 are left out
    // without the export failing.
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")),
              QByteArray("5001;JOS\xC9 APARECIDO DOS SANTOS OLIVEIRA FERRE;123.456.789-09;12.245-000;"
                         "AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA;1500-A;(12) 3941-5566;(12) 99123-4567;"
                         "SAO JOSE DOS CAMPOS;JARDIM UNIVERSITARIO;12.345.678-9;09/03/1961;M;"
                         "MARIA DAS GRACAS APARECIDA DOS SANTOS F,20/05/1985,F;FILHO 2,02/02/2002,M;"
                         "FILHO 3,03/03/2003,F;FILHO 4,04/04/2004,M;FILHO 5,05/05/2005,F;FILHO 6,06/06/2006,M;"
                         "FILHO 7,07/07/2007,F;\r\n"));
}

TEST_F(ExportacaoFarmacia, SoftPharmaTresDependentes)
{
    tresDependentes();
    ASSERT_TRUE(ExportaFarmacia(dm(), ModoFarmacia::SoftPharma, {associado(77)}, destino.path()).ok());
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")),
              QByteArray(";77;;ANA;;98765432100;;87020025;;;;;;;;;;MARINGA;;ZONA 7;;;;01/12/1990;;"
                         "PEDRO;;JULIA;;LUCAS;;VAZIO;;VAZIO;;VAZIO;;VAZIO;\r\n"));
}

// A ";" in the address, the district and a dependant's name would split
// their fields: each is written as a blank, so the later fields stay put.
TEST_F(ExportacaoFarmacia, PontoEVirgulaNosDadosNaoDeslocaOsCampos)
{
    // Two ";" go into the member's address and number and one into the dependant's name below,
    // which makes the 3 of the message. The length is kept: "FLORES; APTO" becomes FLORES, two
    // blanks, APTO.
    sql("update pessoa set pes_endereco = 'RUA DAS FLORES; APTO 3', pes_numero = '10;A' where pes_codigo = 102");
    dependente(102, 1, QStringLiteral("PEDRO;JOSE"), QDate(2015, 7, 4), 0);
    const struct {
        ModoFarmacia modo;
        QByteArray linha;
    } casos[] = {
        {ModoFarmacia::SoftPharma, ";77;;ANA;;98765432100;;87020025;;RUA DAS FLORES  APTO 3;;10 A;;;;;;MARINGA;;ZONA 7;;;;"
                                   "01/12/1990;;PEDRO JOSE;;VAZIO;;VAZIO;;VAZIO;;VAZIO;;VAZIO;;VAZIO;\r\n"},
        {ModoFarmacia::Concent, "77;ANA;98765432100;87020025;RUA DAS FLORES  APTO 3;10 A;;;MARINGA;ZONA 7;;01/12/1990;F;"
                                "PEDRO JOSE,04/07/2015,M;VAZIO;VAZIO;VAZIO;VAZIO;VAZIO;VAZIO;\r\n"},
    };
    // Both turns export to the same folder, so the second comparison holds only if the file is
    // replaced, not appended to.
    for (const auto &c : casos) {
        const Desfecho d = ExportaFarmacia(dm(), c.modo, {associado(77)}, destino.path());
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")), c.linha);
        EXPECT_EQ(d.texto, QStringLiteral("Exportação concluída com êxito.\nForam exportado(s) 1 registro(s).\n"
                                          "3 \";\" dos dados foram gravados como espaço, por separarem os campos."));
    }
}

// Concent separates a dependant's name, birth date and sex by ",": a "," in
// the name is written as a blank there (and counted), while SoftPharma, whose
// slot holds the name alone, keeps it.
TEST_F(ExportacaoFarmacia, VirgulaNoNomeDoDependenteNaoDeslocaOsCamposDoConcent)
{
    dependente(102, 1, QStringLiteral("SILVA, PEDRO"), QDate(2015, 7, 4), 0);
    // One ";" and one "," in this name, plus the "," of the first: Concent reports 1 and 2.
    // SoftPharma keeps the commas, so it reports 1 and has no comma part.
    dependente(102, 2, QStringLiteral("JULIA;MARIA,ANA"), QDate(2016, 8, 5), 1);
    const struct {
        ModoFarmacia modo;
        QByteArray linha;
        const char *aviso;
    } casos[] = {
        {ModoFarmacia::Concent,
         "77;ANA;98765432100;87020025;;;;;MARINGA;ZONA 7;;01/12/1990;F;"
         "SILVA  PEDRO,04/07/2015,M;JULIA MARIA ANA,05/08/2016,F;VAZIO;VAZIO;VAZIO;VAZIO;VAZIO;\r\n",
         "\n1 \";\" e 2 \",\" dos dados foram gravados como espaço, por separarem os campos."},
        {ModoFarmacia::SoftPharma,
         ";77;;ANA;;98765432100;;87020025;;;;;;;;;;MARINGA;;ZONA 7;;;;01/12/1990;;"
         "SILVA, PEDRO;;JULIA MARIA,ANA;;VAZIO;;VAZIO;;VAZIO;;VAZIO;;VAZIO;\r\n",
         "\n1 \";\" dos dados foram gravados como espaço, por separarem os campos."},
    };
    for (const auto &c : casos) {
        const Desfecho d = ExportaFarmacia(dm(), c.modo, {associado(77)}, destino.path());
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")), c.linha);
        EXPECT_EQ(d.texto, QStringLiteral("Exportação concluída com êxito.\nForam exportado(s) 1 registro(s).") +
                               QString::fromUtf8(c.aviso));
    }
    // The first argument counts ";" and the second ",": with the first at 0, its part and the
    // joining "e" are left out. The text comes without the line break that stands before it in the
    // export's message.
    EXPECT_EQ(AvisoSeparadoresTrocados(0, 1),
              QStringLiteral("1 \",\" dos dados foram gravados como espaço, por separarem os campos."));
}

TEST_F(ExportacaoFarmacia, ConcentSemDependentes)
{
    ASSERT_TRUE(ExportaFarmacia(dm(), ModoFarmacia::Concent, {associado(77)}, destino.path()).ok());
    EXPECT_EQ(conteudo(QStringLiteral("ASSOCIADOS.TXT")),
              QByteArray("77;ANA;98765432100;87020025;;;;;MARINGA;ZONA 7;;01/12/1990;F;"
                         "VAZIO;VAZIO;VAZIO;VAZIO;VAZIO;VAZIO;VAZIO;\r\n"));
}

// The events come after the file is whole, in one transaction: when it fails
// the file stays, the message names it, and no member has the event.
TEST_F(ExportacaoFarmacia, FalhaDosEventosDeixaOArquivoEDizQual)
{
    errosEsperados = true;
    sql("create exception ex_teste_evento 'evento recusado'");
    // Committed before the trigger is created, so that the trigger refers to an exception already
    // in the database.
    dm().FDConexao().commit();
    // Refuses the event of 102 alone. The event of 101 is acceptable by itself, so its count of 0
    // below shows that both are undone together.
    sql("create trigger tg_teste_evento for pessoaevento before insert as begin "
        "if (new.pes_codigo = 102) then exception ex_teste_evento; end");
    dm().FDConexao().commit();
    const Desfecho d = ExportaFarmacia(dm(), ModoFarmacia::SoftPharma, ambos(), destino.path());
    ASSERT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.contains(QDir::toNativeSeparators(arquivo(QStringLiteral("ASSOCIADOS.TXT")))))
        << d.texto.toStdString();
    EXPECT_TRUE(QFile::exists(arquivo(QStringLiteral("ASSOCIADOS.TXT"))));
    EXPECT_EQ(eventos(101), 0);
    EXPECT_EQ(eventos(102), 0);
}

TEST_F(ExportacaoFarmacia, TodosTrazBloqueadosSemCancelados)
{
    // Situation 0 takes 101 off the list, leaving the blocked member as the single code expected.
    sql("update pessoa set pes_situacao = 0 where pes_codigo = 101");
    QList<qint64> codigos;
    for (const AssociadoExportacao &a : TodosAssociadosParaExportacao(dm())) codigos << a.codigo;
    EXPECT_EQ(codigos, QList<qint64>{102});  // 102 is blocked (situation 2)
}
