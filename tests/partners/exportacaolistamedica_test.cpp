// The web site's doctor list against lines typed from its layout.

#include "bancoteste.h"
#include "momentoservidor.h"

#include "core/database/dm.h"
#include "partners/exportacaolistamedica.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace velkor;

namespace {

// Padding of n blanks: a text field is its value plus b(width - length), such as "SAO PAULO" +
// b(51) for a width of 60.
QByteArray b(int n) { return QByteArray(n, ' '); }

// Base for the list's tests: guia() fills the tables, the export writes into destino, a temporary
// folder made anew for each test, and arquivo() reads the result back.
class ExportacaoListaMedica : public teste::ComBanco {
protected:
    QTemporaryDir destino;

    void sql(const char *texto, const QVariantList &valores = {}) { dm().executa(QString::fromUtf8(texto), valores); }
    // Returns the file's bytes, or a marker text if it can't be opened. The marker keeps a missing
    // file from passing as the empty one that SemCadastrosArquivoVazio expects.
    QByteArray arquivo()
    {
        QFile f(QDir(destino.path()).filePath(QStringLiteral("ListaMedicaVELKOR.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }

    // The rows give the list's rules their cases: names over 60, columns left out, and doctors
    // whose flags are 1, 0 or null. Cities, clinics and doctors go in before the rows that point
    // to them.
    void guia()
    {
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)",
            {7, QStringLiteral("SAO PAULO"), QStringLiteral("SP")});
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)",
            {12, QStringLiteral("SAO JOAO DEL REI DAS MINAS GERAIS E DO CAMPO DAS VERTENTES DO SUL"),
             QStringLiteral("MG")});
        sql("insert into especialidade (esp_codigo, esp_descricao) values (?, ?)", {3, QStringLiteral("CARDIOLOGIA")});
        sql("insert into clinica (cli_codigo, cli_nome, cli_endereco, cli_complemento, cli_numero, cli_bairro, "
            "cli_cep, cli_fone1, cli_fone2, cli_fone3, cid_codigo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {5, QStringLiteral("CLINICA DE ESPECIALIDADES MEDICAS INTEGRADAS DO CENTRO DE SAO PAULO"),
             QStringLiteral("AVENIDA PAULISTA"), QStringLiteral("CONJUNTO 1201 TORRE NORTE"), QStringLiteral("1578"),
             QStringLiteral("BELA VISTA"), QStringLiteral("01310-100"), QStringLiteral("(11) 3251-0001"),
             QStringLiteral("(11) 3251-0002"), QStringLiteral("(11) 98888-0003"), 7});
        // No other column is given: the texts come out as blanks and the missing city as eleven
        // zeros.
        sql("insert into clinica (cli_codigo, cli_nome) values (?, ?)", {6, QStringLiteral("POSTO")});
        sql("insert into medico (med_codigo, med_nome, med_crm, med_rqe, med_situacao, med_divulgar) "
            "values (?, ?, ?, ?, ?, ?)",
            {9, QStringLiteral("FRANCISCO DE ASSIS NASCIMENTO PEREIRA DE ALBUQUERQUE CAVALCANTI J"),
             QStringLiteral("123456-SP"), QStringLiteral("7890"), 1, 1});
        // med_divulgar 0 keeps this doctor out of section 04, yet the links to clinic 6 and
        // specialty 3 further down still reach sections 05 and 06.
        sql("insert into medico (med_codigo, med_nome, med_crm, med_situacao, med_divulgar) values (?, ?, ?, ?, ?)",
            {10, QStringLiteral("NAO DIVULGADO"), QStringLiteral("1"), 1, 0});
        sql("insert into medico (med_codigo, med_nome, med_crm, med_situacao, med_divulgar) values (?, ?, ?, ?, ?)",
            {11, QStringLiteral("ANA LIMA"), QStringLiteral("555"), QVariant(), QVariant()});
        // Situation 0 leaves this one out although med_divulgar is 1: both flags must allow a
        // doctor.
        sql("insert into medico (med_codigo, med_nome, med_crm, med_situacao, med_divulgar) values (?, ?, ?, ?, ?)",
            {12, QStringLiteral("INATIVO"), QStringLiteral("2"), 0, 1});
        sql("insert into medicoclinica (med_codigo, cli_codigo) values (?, ?)", {9, 5});
        sql("insert into medicoclinica (med_codigo, cli_codigo) values (?, ?)", {10, 6});
        sql("insert into medicoespecialidade (med_codigo, esp_codigo) values (?, ?)", {9, 3});
        sql("insert into medicoespecialidade (med_codigo, esp_codigo) values (?, ?)", {10, 3});
    }
};

}  // namespace

TEST_F(ExportacaoListaMedica, SeisSecoesCadaTipoComSuaLargura)
{
    guia();
    QStringList fases;
    Progresso p;
    // Collects the phase texts as the export reports them, so their order can be checked against
    // the sections.
    p.fase = [&](const QString &f) { fases << f; };
    const Desfecho d = ExportaListaMedicaSite(dm(), destino.path(), p);
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Lista médica exportada com sucesso."));
    // The widths in the notes leave out CR LF. For a clinic: 2 for the type, 11 for the code, 60 +
    // 60 + 60 for name, street and complement, 10 for the number, 60 for the district, 10 for the
    // CEP, 3 x 15 for the phones and 11 for the city make 329.
    const QByteArray esperado =
        // 01: 75
        "01" "00000000007" "SAO PAULO" + b(51) + "SP" + "\r\n"
        "01" "00000000012" "SAO JOAO DEL REI DAS MINAS GERAIS E DO CAMPO DAS VERTENTES D" "MG" "\r\n"
        // 02: 73
        "02" "00000000003" "CARDIOLOGIA" + b(49) + "\r\n"
        // 03: 329; a name longer than 60 is cut, the later fields stay in place
        "03" "00000000005" "CLINICA DE ESPECIALIDADES MEDICAS INTEGRADAS DO CENTRO DE SA"
        "AVENIDA PAULISTA" + b(44) + "CONJUNTO 1201 TORRE NORTE" + b(35) + "1578" + b(6) + "BELA VISTA" + b(50) +
        "01310-100 " "(11) 3251-0001 " "(11) 3251-0002 " "(11) 98888-0003" "00000000007" "\r\n"
        "03" "00000000006" "POSTO" + b(55) + b(60) + b(60) + b(10) + b(60) + b(10) + b(15) + b(15) + b(15) +
        "00000000000" "\r\n"
        // 04: 113; only active and published doctors, a missing flag counting as 1
        "04" "00000000009" "FRANCISCO DE ASSIS NASCIMENTO PEREIRA DE ALBUQUERQUE CAVALCA" "123456-SP" + b(11) +
        "7890" + b(16) + "\r\n"
        "04" "00000000011" "ANA LIMA" + b(52) + "555" + b(17) + b(20) + "\r\n"
        // 05 and 06: 24, also for the doctor not published
        "05" "00000000009" "00000000005" "\r\n"
        "05" "00000000010" "00000000006" "\r\n"
        "06" "00000000009" "00000000003" "\r\n"
        "06" "00000000010" "00000000003" "\r\n";
    EXPECT_EQ(arquivo(), esperado);
    EXPECT_EQ(fases, (QStringList{QStringLiteral("Exportando cadastro de cidades . . . "),
                                  QStringLiteral("Exportando cadastro de especialidade . . . "),
                                  QStringLiteral("Exportando cadastro de clínicas . . . "),
                                  QStringLiteral("Exportando cadastro de médicos . . . "),
                                  QStringLiteral("Exportando cadastro de medicos/clinicas . . . "),
                                  QStringLiteral("Exportando cadastro de medicos/especialidade . . . ")}));
}

TEST_F(ExportacaoListaMedica, SemCadastrosArquivoVazio)
{
    // The progress argument is optional. With no rows the file is still created, empty.
    ASSERT_TRUE(ExportaListaMedicaSite(dm(), destino.path()).ok());
    EXPECT_EQ(arquivo(), QByteArray());
}

TEST_F(ExportacaoListaMedica, PastaInexistente)
{
    // The subfolder is not made beforehand; the export must answer with a failure, not with a
    // refusal or an empty list.
    const Desfecho d = ExportaListaMedicaSite(dm(), QDir(destino.path()).filePath(QStringLiteral("falta")));
    ASSERT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Erro ao exportar lista médica.\nA pasta "))) << d.texto.toStdString();
}

namespace {

// Against a server of the test's own, another workstation at work.
class ExportacaoListaMedicaNoServidor : public ExportacaoListaMedica {
protected:
    void SetUp() override
    {
        ExportacaoListaMedica::SetUp();
        QString erro;
        // If the switch to the server doesn't work, the test is skipped with the reason:
        // GTEST_SKIP() returns here, so guia() isn't reached.
        if (!momento.muda(dm(), banco().caminho(), &erro)) GTEST_SKIP() << qPrintable(erro);
        guia();
    }
    teste::MomentoNoServidor momento;
};

// Takes the connection as a parameter because the cases below run on the other workstation's TDm,
// not on the fixture's dm().
void insere(TDm &dm, const char *sql, const QVariantList &valores) { dm.executa(QString::fromUtf8(sql), valores); }

}  // namespace

// Every section of the list is of one moment: a city and its clinic, or a
// clinic and the doctor working there, saved by another workstation while
// the list is written, reach none of its sections (never a clinic of a city
// the list lacks, nor a doctor's clinic it lacks); the next list has them.
TEST_F(ExportacaoListaMedicaNoServidor, SecoesDoMesmoMomentoComOutraEstacaoGravando)
{
    const struct {
        const char *nome;
        int passo;  // the sections read before the other workstation commits
        std::function<void(TDm &)> grava;
        QByteArray novo;  // a line only the commit writes
    } casos[] = {
        {"cidade e clínica", 1,
         [](TDm &o) {
             insere(o, "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (30, 'LONDRINA', 'PR')", {});
             // Clinic 31 points to city 30. Committed once the cities are read, it would show up
             // in section 03 with a city that section 01 lacks, if the sections were read at
             // different moments.
             insere(o, "insert into clinica (cli_codigo, cli_nome, cid_codigo) values (31, 'CLINICA NORTE', 30)", {});
         },
         "01" "00000000030" "LONDRINA"},
        {"clínica e médico", 3,
         [](TDm &o) {
             insere(o, "insert into clinica (cli_codigo, cli_nome) values (40, 'CLINICA SUL')", {});
             insere(o, "insert into medico (med_codigo, med_nome, med_crm, med_situacao, med_divulgar) "
                       "values (41, 'BEATRIZ COSTA', '77', 1, 1)", {});
             // With the clinics already read, this link would put clinic 40 in section 05 without
             // its line in section 03.
             insere(o, "insert into medicoclinica (med_codigo, cli_codigo) values (41, 40)", {});
         },
         "05" "00000000041" "00000000040"},
    };
    // A turn leaves its rows committed, so the reference file is exported anew at the start of the
    // next.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(ExportaListaMedicaSite(dm(), destino.path()).ok());
        const QByteArray antes = arquivo();
        ASSERT_FALSE(antes.contains(c.novo));
        bool exportou = false;
        // The export runs inside the callback, so its own result comes out through exportou and is
        // checked apart from the helper's answer.
        ASSERT_TRUE(momento.gravaDuranteLeitura(c.passo, c.grava,
                                                [&] { exportou = ExportaListaMedicaSite(dm(), destino.path()).ok(); }))
            << "the sections were not read at one moment";
        ASSERT_TRUE(exportou);
        // The whole file is compared, so the commit's clinic, doctor and link are covered as well
        // as the line in novo.
        EXPECT_EQ(arquivo(), antes);
        ASSERT_TRUE(ExportaListaMedicaSite(dm(), destino.path()).ok());
        EXPECT_TRUE(arquivo().contains(c.novo)) << arquivo().toStdString();
    }
}
