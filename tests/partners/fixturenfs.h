/*
 * Prepares two companies, their collectors, a batch of service invoices and six members who differ
 * in what the export has to deal with. SetUp fills the session's user and the companies he may
 * see, then the tables, parents before members. `membro` writes a plain row, and updates then give
 * single members their special fields. `arquivo` reads the exported file from the temporary
 * folder, and `logEm` plants an earlier export in the log.
 */
#pragma once
// The ground of the service-invoice export's tests.

#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace velkor::teste {

// Company 1 with collector 5, company 2 with collector 6; batch 3. Members:
// 40 (every field filled and long, plan 150,00), 41 (empty fields, CEP with
// its hyphen, plan 1.234,56), 42 without district, 43 collected by company
// 2's collector although his own company is 1, 44 not selected, 45 blocked.
class FixtureNfs : public ComBanco {
protected:
    // A folder for each test, removed with its files when the fixture goes.
    QTemporaryDir destino;

    void SetUp() override
    {
        ComBanco::SetUp();
        sessao().InfoUsuario.Usr_Codigo = 7;
        sessao().InfoUsuario.Usr_Nome = QStringLiteral("BIA");
        // The user sees both companies, so a test can export either without touching the session.
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        sql("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)",
            {1, QStringLiteral("ASSISTENCIA UM LTDA"), QStringLiteral("UM")});
        sql("insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (?, ?, ?)",
            {2, QStringLiteral("ASSISTENCIA DOIS LTDA"), QStringLiteral("DOIS")});
        sql("insert into colaborador (col_codigo, col_nome, emp_codigo) values (?, ?, ?)", {5, QStringLiteral("COB UM"), 1});
        sql("insert into colaborador (col_codigo, col_nome, emp_codigo) values (?, ?, ?)", {6, QStringLiteral("COB DOIS"), 2});
        sql("insert into lotensf (lnf_codigo, lnf_descricao) values (?, ?)", {3, QStringLiteral("LOTE JANEIRO")});
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, ?)",
            {1, QStringLiteral("MARINGA"), QStringLiteral("PR")});
        sql("insert into bairro (bai_codigo, bai_descricao) values (?, ?)", {1, QStringLiteral("ZONA 7")});
        // Plan 1 is a round price; plan 2 has thousands and cents, so formatting of both can be
        // seen.
        sql("insert into plano (pla_codigo, pla_descricao, pla_valor) values (?, ?, ?)", {1, QStringLiteral("A"), 150});
        sql("insert into plano (pla_codigo, pla_descricao, pla_valor) values (?, ?, ?)", {2, QStringLiteral("B"), 1234.56});
        // The arguments after the code are company, collector, plan, selected, status and
        // district.
        membro(40, 1, 5, 1, 1, 1, 1);
        // The name is overwritten after the insert, since `membro` writes "MEMBRO 40". The number
        // has thirteen characters and the CEP carries both dot and hyphen.
        sql("update pessoa set pes_nome = ?, pes_cpfcnpj = ?, pes_rgie = ?, pes_endereco = ?, pes_numero = ?, "
            "pes_cep = ?, pes_fone = ?, pes_email = ? where pes_codigo = 40",
            {QStringLiteral("JOÃO BATISTA DE OLIVEIRA SANTOS PEREIRA DA SILVA E SOUZA CAVALCANTE NETO"),
             QStringLiteral("123.456.789-09"), QStringLiteral("12.345.678-9"), QStringLiteral("RUA DAS FLORES"),
             QStringLiteral("1234567890123"), QStringLiteral("87.020-025"), QStringLiteral("(44) 3222-1234"),
             QStringLiteral("joao@exemplo.com.br")});
        membro(41, 1, 5, 2, 1, 1, 1);
        // The fields not named here stay as the insert left them; no document, address or phone is
        // given.
        sql("update pessoa set pes_nome = ?, pes_cep = ? where pes_codigo = 41",
            {QStringLiteral("ANA"), QStringLiteral("87020-025")});
        membro(42, 1, 5, 1, 1, 1, 1);
        // `membro` takes the district as a number and cannot write null, so it is cleared
        // afterwards.
        sql("update pessoa set bai_codigo = null where pes_codigo = 42");
        // Company 1 with collector 6, who belongs to company 2: the two ways of finding a member's
        // company disagree.
        membro(43, 1, 6, 1, 1, 1, 1);
        // Differs from member 40's row by the selected flag 0 alone; the next one by status 2
        // alone.
        membro(44, 1, 5, 1, 0, 1, 1);
        membro(45, 1, 5, 1, 1, 2, 1);
    }

    void sql(const char *texto, const QVariantList &valores = {}) { dm().executa(QString::fromUtf8(texto), valores); }
    // The contract is the code plus 9000, so member 40 has 9040 and the two numbers cannot be
    // mistaken for each other. City 1 and batch 3 are fixed, so both rows must exist.
    void membro(qint64 codigo, qint64 empresa, qint64 cobrador, qint64 plano, int sel, int situacao, qint64 bairro)
    {
        sql("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, col_codcobrador, "
            "pla_codigo, pes_sel, pes_situacao, bai_codigo, cid_codigo, lnf_codigo) "
            "values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 1, 3)",
            {codigo, codigo + 9000, QStringLiteral("MEMBRO %1").arg(codigo), empresa, cobrador, plano, sel, situacao,
             bairro});
    }
    QByteArray arquivo()
    {
        // The name must match the one the export writes; a file that cannot be opened gives the
        // marker text, not an empty result.
        QFile f(QDir(destino.path()).filePath(QStringLiteral("EXPORTACAOZN4.TXT")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
    // `momento` is ISO text, such as 2026-01-10T08:00:00. The entry belongs to batch 3 and company
    // 1, with a quantity of 1 and a value of 10, and takes its key from the table's generator.
    void logEm(const QString &momento, const QString &referencia)
    {
        sql("insert into logexportacaonfs (lee_codigo, lnf_codigo, emp_codigo, lee_dthrexportacao, lee_data, lee_qtde, "
            "lee_valor, lee_microlog, lee_diretorio) values (gen_id(gen_logexportacaonfs, 1), 3, 1, ?, ?, 1, 10, 'X', "
            "'Y')",
            {QDateTime::fromString(momento, Qt::ISODate), referencia});
    }
};

}  // namespace velkor::teste
