/*
 * Puts two cities, a clinic in each and three specialities into the database before each test, and
 * lets a test save a doctor and read his links back. The fixed rows go in by plain SQL, but
 * doctors pass through GravaMedico, so its checks apply to them. The link queries return sorted
 * codes that can be compared directly with a list.
 */
#pragma once
// Two cities, two clinics (one in each) and three specialities: the ground of
// the medical guide's tests. `medico` saves a doctor with the lists given.

#include "bancoteste.h"

#include "core/database/dm.h"
#include "partners/medicos.h"

#include <QSqlQuery>

namespace velkor::teste {

// Also serves as a base for fixtures that need the same clinics and specialities; they call this
// SetUp before adding their own rows.
class FixtureGuia : public ComBanco {
protected:
    // These constants repeat the codes typed in the inserts of SetUp, so both must change
    // together.
    static constexpr qint64 Maringa = 1, Londrina = 2;
    static constexpr qint64 ClinicaCentro = 1, ClinicaNorte = 2;
    static constexpr qint64 Cardiologia = 1, Pediatria = 2, Dermatologia = 3;

    void SetUp() override
    {
        // The base's set-up runs before the inserts, which all go through dm().
        ComBanco::SetUp();
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'LONDRINA', 'PR')");
        // The clinics name their cities by code, so the cities are inserted before them.
        executa("insert into clinica (cli_codigo, cid_codigo, cli_nome, cli_endereco, cli_numero, cli_bairro, "
                "cli_fone1) values (1, 1, 'CLINICA CENTRO', 'RUA A', '10', 'ZONA 1', '(44) 3222-0001')");
        executa("insert into clinica (cli_codigo, cid_codigo, cli_nome, cli_endereco, cli_numero, cli_bairro, "
                "cli_fone1) values (2, 2, 'CLINICA NORTE', 'AV. B', '20', 'JARDIM', '(43) 3333-0002')");
        executa("insert into especialidade (esp_codigo, esp_descricao) values (1, 'CARDIOLOGIA')");
        executa("insert into especialidade (esp_codigo, esp_descricao) values (2, 'PEDIATRIA')");
        executa("insert into especialidade (esp_codigo, esp_descricao) values (3, 'DERMATOLOGIA')");
    }

    void executa(const char *sql) { dm().executa(QString::fromUtf8(sql)); }
    int conta(const QString &sql, const QVariantList &v = {}) { return umValor(sql, v).toInt(); }

    // A doctor saved through the rule; his code.
    qint64 medico(const QString &nome, const QList<qint64> &especialidades, const QList<qint64> &clinicas,
                  int situacao = 1, int divulgar = 1)
    {
        DadosMedico m;
        m.nome = nome;
        m.conselho = QStringLiteral("CRM");
        m.crm = QStringLiteral("1234");
        m.situacao = situacao;
        m.divulgar = divulgar;
        m.especialidades = especialidades;
        m.clinicas = clinicas;
        // A refused save is reported here without stopping the test.
        EXPECT_TRUE(GravaMedico(dm(), ModoCadastro::Inclusao, m).ok());
        // Read after the save, when the rule has had the chance to put the new code into m.
        return m.codigo;
    }

    // Takes the first column of each row; the query must have exactly one placeholder, for the
    // doctor.
    QList<qint64> codigos(const QString &sql, qint64 medico)
    {
        QList<qint64> r;
        QSqlQuery q = dm().executa(sql, {medico});
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    }
    QList<qint64> especialidadesDe(qint64 m)
    {
        // Sorted by code, so the order in which the links were written does not matter to a
        // comparison.
        return codigos(QStringLiteral("select esp_codigo from medicoespecialidade where med_codigo = ? order by 1"), m);
    }
    QList<qint64> clinicasDe(qint64 m)
    {
        return codigos(QStringLiteral("select cli_codigo from medicoclinica where med_codigo = ? order by 1"), m);
    }
};

}  // namespace velkor::teste
