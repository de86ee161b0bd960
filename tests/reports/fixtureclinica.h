/*
 * Prepares the database and the session for the clinic report tests and gives them helpers to read
 * the results. SetUp fills the session user first, then the lookup tables, then bookings and
 * requisitions through agendamento and requisicao, which bind their values into one fixed insert
 * each. States those inserts have no parameter for are set by an update straight after the row.
 * Tests compare a report through texto, for its laid-out pages, or coluna, for its query rows.
 */
#pragma once
// The ground of the clinic reports: two doctors (one with a value on his
// record), two specialities, two procedures, a holder and his dependant,
// bookings of every status including a cancelled one and a fit-in for a
// patient booked by name alone, and requisitions to two accredited doctors.

#include "bancoteste.h"

#include "core/base/money.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/modelo.h"

namespace velkor::teste {

class FixtureClinicaRel : public ComBanco {
protected:
    // These codes are written again as plain numbers in the colaborador inserts of SetUp, so a
    // change here must be made there too, or the bookings point at staff who do not exist.
    static constexpr int DrAntonio = 20, DraBeatriz = 21, Atendente = 3;

    void SetUp() override
    {
        ComBanco::SetUp();
        // Taken by reference, so the assignments reach the shared session object; a copy would
        // leave the session without this user.
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = Atendente;
        s.InfoUsuario.Usr_Nome = QStringLiteral("ATENDENTE");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        s.InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (1, 'MATRIZ', 'ASSISTENCIA LTDA')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'SARANDI', 'PR')");
        executa("insert into bairro (bai_codigo, bai_descricao) values (1, 'CENTRO')");
        executa("insert into bairro (bai_codigo, bai_descricao) values (2, 'ZONA 7')");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, col_rendimento) "
                "values (20, 'DR. ANTONIO', '00000100', 100)");
        // The null col_rendimento, against 100 for doctor 20, gives the reports a doctor with no
        // value of her own.
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, col_rendimento) "
                "values (21, 'DRA. BEATRIZ', '00000100', null)");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro) values (3, 'ATENDENTE', '10000000')");
        executa("insert into especialidade (esp_codigo, esp_descricao) values (1, 'CLINICO GERAL')");
        executa("insert into especialidade (esp_codigo, esp_descricao) values (2, 'PEDIATRIA')");
        executa("insert into procedimento (pto_codigo, pto_descricao) values (1, 'CONSULTA')");
        executa("insert into procedimento (pto_codigo, pto_descricao) values (2, 'RETORNO')");
        executa("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_endereco, pes_numero, "
                "pes_cpfcnpj, pes_rgie, bai_codigo, cid_codigo, pes_cep, pes_fone, emp_codigo) values (501, 1, 1501, "
                "'ANA LIMA', 'RUA DAS FLORES', '10', '111.111.111-11', '1.111.111', 1, 1, '87000-000', "
                "'(44) 3000-0001', 1)");
        // Address, district, city, postcode, phone and documents all differ from the holder's, so
        // a report that prints the holder's data for the dependant shows up at once.
        executa("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_endereco, dep_numero, dep_cpf, dep_rg, "
                "bai_codigo, cid_codigo, dep_cep, dep_fone) values (501, 1, 'DORA LIMA', 'AV. BRASIL', '200', "
                "'222.222.222-22', '2.222.222', 2, 2, '87111-000', '(44) 3000-0002')");
        // code, day, time, doctor, speciality, procedure, member, dependant, name, status, value, share
        agendamento(1, "2026-02-03", "08:00", DrAntonio, 1, 1, 501, QVariant(), "ANA LIMA", 4, "100.10", "40.05");
        // The dependant is named by the pair 501 and 1. Bookings 1 to 3 of doctor 20 add up to
        // 100.10 + 80.20 + 60.30 = 240.60 in value and 40.05 + 30.03 + 20.01 = 90.09 in share;
        // changing one amount moves these totals.
        agendamento(2, "2026-02-03", "08:30", DrAntonio, 1, 2, 501, 1, "DORA LIMA", 4, "80.20", "30.03");
        // With null for member and dependant, agm_pessoa is the only trace of the patient, so an
        // inner join to pessoa would lose this booking.
        agendamento(3, "2026-02-04", "08:00", DrAntonio, 2, 1, QVariant(), QVariant(), "JOSE AVULSO", 4, "60.30", "20.01");
        // The time of scheduling is cleared here because agendamento writes '07:30' into each row
        // it inserts.
        executa("update agmedica set agm_encaixe = 1, agm_hragendamento = null where agm_codigo = 3");
        // The amounts are large on purpose to show: if this cancelled booking were counted, the
        // doctor's value would rise from 240.60 to 1239.60.
        agendamento(4, "2026-02-05", "09:00", DrAntonio, 1, 1, 501, QVariant(), "ANA LIMA", -1, "999.00", "999.00");
        executa("update agmedica set agm_desmarcado = 1 where agm_codigo = 4");
        // Dependant 0 beside member 501 is the second way to store the holder himself; bookings 1
        // and 4 leave the dependant null. A query has to treat both alike.
        agendamento(5, "2026-02-03", "10:00", DraBeatriz, 2, 1, 501, 0, "ANA LIMA", 1, "50.00", "25.00");
        executa("update agmedica set agm_repassadomedico = 1 where agm_codigo = 5");
        agendamento(6, "2026-02-06", "10:00", DraBeatriz, 2, 2, 501, 1, "DORA LIMA", 0, "50.00", "25.00");
        // Leaves a booking with neither the person who scheduled it nor the time, so joins on
        // col_agendou meet a null.
        executa("update agmedica set col_agendou = null, agm_hragendamento = null where agm_codigo = 6");

        executa("insert into medico (med_codigo, med_nome) values (1, 'DR. CARLOS')");
        executa("insert into medico (med_codigo, med_nome) values (2, 'DRA. DIANA')");
        // code, day, time, doctor, speciality, patient, procedure kind, issued by
        requisicao(10, "2026-02-03", "08:00", 1, 2, "DORA LIMA", 0, "MARIA");
        // The kinds of procedure 0, 1 and 2 each occur at least once across the five requisitions,
        // and both doctors have more than one.
        requisicao(11, "2026-02-04", "09:00", 1, 1, "ANA LIMA", 2, "JOAO");
        requisicao(12, "2026-02-05", "10:00", 2, 1, "ANA LIMA", 1, "MARIA");
        // Speciality 0 has no row in especialidade, so this requisition stays in a listing only
        // when the join to that table is an outer one.
        requisicao(13, "2026-02-05", "11:00", 2, 0, "ANA LIMA", 0, "MARIA");
        // The one requisition outside February 2026: a filter on that month keeps 10 to 13 and
        // drops this one.
        requisicao(14, "2026-03-01", "08:00", 1, 1, "ANA LIMA", 0, "JOAO");
    }

    void executa(const char *sql) { dm().executa(QString::fromUtf8(sql)); }

    // Dates must be ISO text, since QDate gives an invalid date for other forms. Amounts travel as
    // text through Money, not as double, so the cents stay exact; they must be text that
    // Money::fromSql accepts, because its result is used directly. An empty QVariant for member or
    // dependant is stored as null.
    void agendamento(int codigo, const char *dia, const char *hora, int medico, int especialidade, int procedimento,
                     const QVariant &membro, const QVariant &dependente, const char *nome, int status,
                     const char *valor, const char *repasse)
    {
        // The thirteen values are bound by position, so their order must follow the column list;
        // the last two columns come from the literals '07:30' and 0.
        dm().executa(QStringLiteral("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, "
                                    "pto_codigo, pes_codigo, dep_codigo, agm_pessoa, agm_status, agm_valor, "
                                    "agm_vlrrepasse, col_agendou, agm_hragendamento, agm_repassadomedico) "
                                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '07:30', 0)"),
                     {codigo, QDate::fromString(QString::fromLatin1(dia), Qt::ISODate), QString::fromLatin1(hora), medico,
                      especialidade, procedimento, membro, dependente, QString::fromUtf8(nome), status,
                      Money::fromSql(QString::fromLatin1(valor))->toVariant(),
                      Money::fromSql(QString::fromLatin1(repasse))->toVariant(), Atendente});
    }

    // Each requisition is tied to member 501 with dependant 0, even number 10 for DORA LIMA; the
    // patient is told apart by the text in rme_paciente alone.
    void requisicao(int codigo, const char *dia, const char *hora, int medico, int especialidade, const char *paciente,
                    int procedimento, const char *emitente)
    {
        dm().executa(QStringLiteral("insert into requisicaomedica (rme_codigo, rme_data, rme_hora, med_codigo, "
                                    "esp_codigo, pes_codigo, dep_codigo, rme_paciente, rme_procedimento, rme_microlog) "
                                    "values (?, ?, ?, ?, ?, 501, 0, ?, ?, ?)"),
                     {codigo, QDate::fromString(QString::fromLatin1(dia), Qt::ISODate), QString::fromLatin1(hora), medico,
                      especialidade, QString::fromUtf8(paciente), procedimento, QString::fromUtf8(emitente)});
    }

    // Every text of a laid-out report, one a line.
    static QString texto(const relatorio::Documento &d)
    {
        // Pages are appended in document order, so a test may also rely on which text comes first.
        // A document without pages gives an empty string.
        QStringList t;
        for (const auto &p : d.paginas) t << p.textos();
        return t.join(u'\n');
    }

    // One column of every row as shown: money with two decimals, null as empty, the rest as read.
    static QStringList coluna(const Linhas &l, const char *campo, bool dinheiro = false)
    {
        QStringList r;
        for (int i = 0; i < l.tamanho(); ++i) {
            const QVariant v = l.valor(i, QString::fromLatin1(campo));
            // The money test comes first, so a null read with `dinheiro` goes through
            // Money::fromVariant and is not turned into the empty text here.
            r << (dinheiro ? Money::fromVariant(v).toBr() : v.isNull() ? QString() : v.toString());
        }
        return r;
    }
};

}  // namespace velkor::teste
