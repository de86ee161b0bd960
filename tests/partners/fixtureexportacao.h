/*
 * Fills the test database before each test with cities, districts, plans, two members and their
 * titles, then offers helpers that load a member for export and read a produced file back. Rows go
 * in parents first: members name cities, districts and plans, and titles name members. Titles are
 * tied to a member by pes_codigo, while loading goes by contract number, so the two numbers differ
 * on purpose of the data (101 and 5001, 102 and 77). A file that cannot be opened comes back as a
 * marker text.
 */
#pragma once
// Two members for the partner exports: 101 (contract 5001) with every field
// filled and longer than the files' widths, three open monthly fees and
// titles that must stay out; 102 (contract 77) with empty fields, a CPF and
// a CEP typed without their usual masks, and one open fee. A folder of the
// test's own receives the files.

#include "bancoteste.h"

#include "core/database/dm.h"
#include "partners/associadoexportacao.h"

#include <QByteArray>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velkor::teste {

// Tests derive from this and run with the rows in place; a new object, and so a new folder, is
// made for each test.
class FixtureExportacao : public ComBanco {
protected:
    // QTemporaryDir removes its folder when destroyed, so files of one test do not reach the next.
    QTemporaryDir destino;

    void SetUp() override
    {
        // The base's set-up comes first because each insert below goes through dm().
        ComBanco::SetUp();
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)",
            {1, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP")});
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)",
            {2, QStringLiteral("MARINGA"), QStringLiteral("PR")});
        sql("insert into bairro (bai_codigo, bai_descricao) values (?, ?)", {1, QStringLiteral("JARDIM UNIVERSITARIO")});
        sql("insert into bairro (bai_codigo, bai_descricao) values (?, ?)", {2, QStringLiteral("ZONA 7")});
        sql("insert into plano (pla_codigo, pla_descricao, pla_taxa) values (?, ?, ?)", {3, QStringLiteral("FAMILIA"), 50});
        sql("insert into plano (pla_codigo, pla_descricao, pla_taxa) values (?, ?, ?)",
            {12, QStringLiteral("INDIVIDUAL"), 12.5});
        // Fifteen values are bound by position; the nature 1, status 1 and excluded flag 0 are
        // written in the text, so a new column must keep both lists in step.
        sql("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_rgie, "
            "pes_endereco, pes_numero, pes_cep, pes_fone, pes_celular, pes_dtnascimento, pes_sexo, cid_codigo, "
            "bai_codigo, pla_codigo, pes_situacao, pes_excluido) "
            "values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 0)",
            {101, 5001, QStringLiteral("JOSÉ APARECIDO DOS SANTOS OLIVEIRA FERREIRA X"),
             QStringLiteral("123.456.789-09"), QStringLiteral("12.345.678-9"),
             QStringLiteral("AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA"), QStringLiteral("1500-A"),
             QStringLiteral("12.245-000"), QStringLiteral("(12) 3941-5566"), QStringLiteral("(12) 99123-4567"),
             QDate(1961, 3, 9), 0, 1, 1, 3});
        // RG, address, number, phones and the excluded flag are not named here, so they take the
        // column's default or null. The status is 2, against 1 for member 101.
        sql("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_cpfcnpj, pes_cep, "
            "pes_dtnascimento, pes_sexo, cid_codigo, bai_codigo, pla_codigo, pes_situacao) "
            "values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 2)",
            {102, 77, QStringLiteral("ANA"), QStringLiteral("98765432100"), QStringLiteral("87020025"),
             QDate(1990, 12, 1), 1, 2, 2, 12});
        // Member 101: three open fees; one paid, one of another nature, one grouped.
        titulo(1, 101, 1, QDate(2026, 1, 10));
        titulo(2, 101, 1, QDate(2026, 2, 10));
        titulo(3, 101, 1, QDate(2026, 3, 10));
        // Paid in full: 89.90 is also the value titulo writes.
        titulo(4, 101, 1, QDate(2025, 12, 10), 89.90);
        titulo(5, 101, 2, QDate(2026, 4, 10));
        // Written out because titulo has no parameter for rpg_agrupamento.
        sql("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor, rpg_agrupamento) values (?, 1, 1, 1, ?, ?, 89.90, ?)",
            {6, 101, QDate(2026, 5, 10), 9});
        titulo(7, 102, 1, QDate(2026, 1, 15));
    }

    void sql(const char *texto, const QVariantList &valores = {}) { dm().executa(QString::fromUtf8(texto), valores); }
    // The instalment and type are fixed at 1 and the value at 89.90. The SQL takes the nature
    // before the member, the reverse of the parameters.
    void titulo(qint64 codigo, qint64 pessoa, int natureza, const QDate &vencimento, double pago = 0)
    {
        sql("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, rpg_dtvencimento, "
            "rpg_valor, rpg_vlrpago) values (?, 1, 1, ?, ?, ?, 89.90, ?)",
            {codigo, natureza, pessoa, vencimento, pago});
    }

    AssociadoExportacao associado(qint64 contrato)
    {
        AssociadoExportacao a;
        // EXPECT rather than ASSERT, since ASSERT needs a function returning void; after a failure
        // the object is still returned as it stands.
        EXPECT_TRUE(AssociadoParaExportacao(dm(), contrato, a).ok()) << contrato;
        return a;
    }
    QList<AssociadoExportacao> ambos() { return {associado(5001), associado(77)}; }

    QString arquivo(const QString &nome) const { return QDir(destino.path()).filePath(nome); }
    QByteArray conteudo(const QString &nome) const
    {
        // The marker text keeps a file that was not written apart from one written empty.
        QFile f(arquivo(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
};

}  // namespace velkor::teste
