/*
 * Prepares the records a booking depends on and lets a test create bookings with only the fields
 * it cares about. SetUp writes the rows in order of dependence, then agenda() inserts straight
 * into the table, without the booking rules, and returns the code that linha() and eventos() take
 * to read the booking back. The bookings share one day, the doctor held in `doutor` and the list
 * of times already taken, which keeps two live ones from landing on the same slot by accident.
 */
#pragma once
// A member of a company with its own cost centre, a consultation procedure
// with four revenue accounts, and bookings of Dra. Helena written as the
// booking forms leave them: the ground of the agenda's actions and charging.

#include "fixtureclinica.h"

#include "clinic/diaagenda.h"
#include "core/base/money.h"

#include <QDate>
#include <QStringList>
#include <QTime>

namespace velkor::teste {

class FixtureAgendamento : public FixtureClinica {
protected:
    static constexpr qint64 Associado = 501;
    static constexpr int Empresa = 7, CentroEmpresa = 33, Consulta = 41, Especialidade = 4;
    // In the order the loop in SetUp creates them, each with its own code, so a test can tell
    // which account a charge went to.
    static constexpr qint64 PlanoCli = 80, PartCli = 81, PlanoEsp = 82, PartEsp = 83;

    void SetUp() override
    {
        // Must run first: it prepares the database and the doctors that the bookings refer to.
        FixtureClinica::SetUp();
        // "Update or insert" keeps this from failing when the row already exists.
        dm().executa(QStringLiteral("update or insert into especialidade (esp_codigo, esp_descricao) values (?, 'CLINICO') "
                                    "matching (esp_codigo)"),
                     {Especialidade});
        dm().executa(QStringLiteral("update or insert into centrocusto (ctc_codigo, ctc_descricao) values (?, 'CLINICA') "
                                    "matching (ctc_codigo)"),
                     {CentroEmpresa});
        dm().executa(QStringLiteral("update or insert into empresa (emp_codigo, emp_fantasia, ctc_codigo) values (?, 'FILIAL', ?) "
                                    "matching (emp_codigo)"),
                     {Empresa, CentroEmpresa});
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                                    "pes_situacao, pes_dtvencimento) values (?, 1, 9001, 'MARIA DAS DORES', ?, 1, ?)"),
                     {Associado, Empresa, QDate(2026, 1, 10)});
        int n = 0;
        // The values in braces are evaluated from left to right, so 80 + n is read before n++
        // raises it. Account 80 gets "3.01.02.0080" and "RECEITA 0", account 81 gets
        // "3.01.02.0081" and "RECEITA 1".
        for (qint64 conta : {PlanoCli, PartCli, PlanoEsp, PartEsp})
            dm().executa(QStringLiteral("insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) "
                                        "values (?, ?, ?, 'C')"),
                         {conta, QStringLiteral("3.01.02.00%1").arg(80 + n), QStringLiteral("RECEITA %1").arg(n++)});
        dm().executa(QStringLiteral("insert into procedimento (pto_codigo, pto_descricao, plc_planocli, plc_partcli, "
                                    "plc_planoesp, plc_partesp) values (?, 'CONSULTA', ?, ?, ?, ?)"),
                     {Consulta, PlanoCli, PartCli, PlanoEsp, PartEsp});
    }

    // The defaults describe a pending, unpaid booking of the member at 09:30. A test changes only
    // the fields it is about.
    struct Reserva {
        int status = 0;
        int recebido = 0;
        qint64 associado = Associado;  // 0: a name only
        QString valor = QStringLiteral("150.00");
        QVariant especialista, convenio;  // null as the first booking form leaves them
        int desmarcado = 0;
        QString hora = QStringLiteral("09:30");
    };

    QStringList m_ocupados;  // the times of the live bookings made

    qint64 agenda() { return agenda(Reserva()); }
    qint64 agenda(const Reserva &r)
    {
        const qint64 codigo = dm().GeraCodigo(QStringLiteral("gen_agmedica"));
        // One live booking per slot: later bookings of a test take the next minutes.
        const QString hora = r.desmarcado == 0 && m_ocupados.contains(r.hora)
                                 ? QTime::fromString(r.hora, QStringLiteral("HH:mm"))
                                       .addSecs(60 * int(m_ocupados.size()))
                                       .toString(QStringLiteral("HH:mm"))
                                 : r.hora;
        // Cancelled bookings are not noted, so they hold no slot against later ones.
        if (r.desmarcado == 0) m_ocupados << hora;
        dm().executa(QStringLiteral("insert into agmedica (agm_codigo, agm_data, agm_hora, col_medico, esp_codigo, "
                                    "agm_encaixe, agm_desmarcado, agm_status, agm_recebido, agm_pessoa, agm_fone, "
                                    "pto_codigo, pes_codigo, dep_codigo, agm_valor, agm_especialista, agm_convenio) "
                                    "values (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, '(18) 99777-1234', ?, ?, 0, ?, ?, ?)"),
                     {codigo, Dia, hora, doutor, Especialidade, r.desmarcado, r.status, r.recebido,
                      r.associado ? QStringLiteral("MARIA DAS DORES") : QStringLiteral("VISITANTE SEM CADASTRO"),
                      Consulta, r.associado ? QVariant(r.associado) : QVariant(), r.valor, r.especialista, r.convenio});
        return codigo;
    }

    // The row of the booking as the day grid shows it.
    LinhaAgenda linha(qint64 codigo)
    {
        QString semana;
        // The same morning and afternoon hours for each day of the week, so the doctor has an
        // agenda whatever weekday Dia falls on.
        for (int i = 0; i < AgendaSemanal::Dias; ++i) semana += QStringLiteral("08:00|12:00|13:00|18:00\r\n");
        const ResultadoDiaAgenda r =
            MontaDiaAgenda(dm(), {int(doutor), Especialidade, Dia, AgendaSemanal::DoHorario(semana, 30)});
        // Fit-ins are kept in a list of their own, so both are searched. The grid is built for
        // `doutor` on Dia: a booking moved to another doctor or day is not found.
        for (const QList<LinhaAgenda> *lista : {&r.dia.agenda, &r.dia.encaixes})
            for (const LinhaAgenda &l : *lista)
                if (l[CaCodigo] == QString::number(codigo)) return l;
        // Marks the test as failed without stopping it, so the caller goes on with an empty row.
        ADD_FAILURE() << "booking " << codigo << " not on the grid";
        return {};
    }

    QStringList eventos(qint64 codigo)
    {
        // Sorted by the event's code, so a test can compare the whole list in a fixed order.
        QStringList r;
        QSqlQuery q = dm().executa(QStringLiteral("select age_evento from agmedicaevento where agm_codigo = ? order by age_codigo"),
                                   {codigo});
        while (q.next()) r << q.value(0).toString();
        return r;
    }

    // "static inline" defines the date within the class, so several test files can include this
    // header without a second definition.
    static inline const QDate Dia{2026, 12, 14};
    // Not a constant: a test may set another doctor, and both agenda() and linha() then follow
    // him.
    qint64 doutor = DraHelena;  // the bookings' doctor
};

}  // namespace velkor::teste
