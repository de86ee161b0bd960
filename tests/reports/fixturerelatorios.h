/*
 * Sets up the session and the member data on which the cancellation, dashboard and receipt
 * fixtures build, and offers helpers to add rows and read reports. A derived SetUp calls this one
 * before adding its own rows, since those refer to the companies, staff and members made here.
 * Writing goes through executa to dm(); reading goes through texto for pages and coluna for query
 * rows.
 */
#pragma once
// The ground of the member and contract reports: two companies, two cities,
// a team, two collectors and a seller, two plans, four members of several
// statuses and companies and their dependants.

#include "bancoteste.h"

#include "core/base/sessao.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/report/modelo.h"

#include <QSqlQuery>

namespace velkor::teste {

// Derived fixtures may declare their own titulo with other parameters; that hides the one here for
// calls made in them, so check which version a test reaches before changing either.
class FixtureRelatorios : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        auto &s = sessao();
        s.InfoUsuario.Usr_Codigo = 3;
        s.InfoUsuario.Usr_Nome = QStringLiteral("ATENDENTE");
        s.InfoUsuario.Usr_EmpCodigo = 1;
        // The user may see companies 1 and 2 but not 3, so member 504 tests that a report respects
        // this list.
        s.InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (1, 'MATRIZ', 'ASSISTENCIA LTDA')");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (2, 'FILIAL', 'ASSISTENCIA FILIAL')");
        executa("insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (3, 'OUTRA', 'DE OUTRO USUARIO')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'SARANDI', 'PR')");
        executa("insert into equipe (equ_codigo, equ_descricao) values (1, 'EQUIPE SUL')");
        // The position of the '1' in col_paramentro tells the roles apart: third place for
        // collectors 9 and 7, fourth for sellers 8 and 6.
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
                "values (9, 'CARLOS COBRADOR', '0010000000', 1)");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
                "values (7, 'BRUNO COBRADOR', '0010000000', 2)");
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo, equ_codigo) "
                "values (8, 'VERA VENDEDORA', '0001000000', 1, 1)");
        // No team is given, unlike seller 8, so a report by team also meets a seller whose
        // equ_codigo was not filled.
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
                "values (6, 'SAULO VENDEDOR', '0001000000', 1)");
        executa("insert into plano (pla_codigo, pla_descricao, pla_valor) values (1, 'BASICO', 50)");
        executa("insert into plano (pla_codigo, pla_descricao, pla_valor) values (2, 'FAMILIA', 80.5)");
        membro(501, 1501, "ANA LIMA", "1980-03-10", 1, 1, 9, 8, 1, "2026-01-05", 1);
        // Born on 29 February, a day most years lack, which tests birthday filters that work by
        // day and month.
        membro(502, 1502, "BETO SOUZA", "1976-02-29", 1, 2, 9, 6, 2, "2026-01-20", 2);
        // Shares the birthday 10 March with member 501 but not the year, company or collector, so
        // a birthday list has two people on one day to put in order.
        membro(503, 1503, "CARLA DIAS", "1990-03-10", 2, 1, 7, 8, 0, "2025-06-01", 1);
        membro(504, 1504, "DANIEL REIS", "1985-07-15", 3, 1, 9, 8, 1, "2026-01-07", 2);
        dependente(501, 1, "DORA LIMA", "2000-03-25", 1);
        // The dependant lives in city 2 while the holder lives in city 1, so a filter by city
        // gives different results depending on whose city it reads.
        dependente(503, 1, "EDU DIAS", "2010-03-02", 2);
        // A dependant whose holder is not a member: contract 0, never listed.
        dependente(999, 1, "SEM TITULAR", "2001-03-05", 1);
    }

    void executa(const char *sql) { dm().executa(QString::fromUtf8(sql)); }
    // Values are bound to the question marks in order. A plain literal without values picks the
    // overload above; statements with values come here.
    void executa(const QString &sql, const QVariantList &v) { dm().executa(sql, v); }

    // Collector and seller are stored as given, so 0 is written as 0 and not as null; fixtures
    // that need a member without one set the column to null by an update afterwards. The code also
    // serves as house number, which makes each address distinct.
    void membro(int codigo, int contrato, const char *nome, const char *nascimento, int empresa, int cidade,
                int cobrador, int vendedor, int situacao, const char *cadastro, int plano)
    {
        executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_dtnascimento, "
                               "emp_codigo, cid_codigo, col_codcobrador, col_codvendedor, pes_situacao, pes_dtcadastro, "
                               "pla_codigo, pes_fone, pes_celular, pes_whatsapp, pes_endereco, pes_numero) "
                               "values (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '(44) 3000-0000', '(44) 99000-0000', "
                               "'(44) 98000-0000', 'RUA A', ?)"),
                {codigo, contrato, QString::fromUtf8(nome), QDate::fromString(QString::fromLatin1(nascimento), Qt::ISODate),
                 empresa, cidade, cobrador, vendedor, situacao, QDate::fromString(QString::fromLatin1(cadastro), Qt::ISODate),
                 plano, QString::number(codigo)});
    }
    // A dependant is identified by holder and code together, so code 1 can be used again under
    // each holder. Nothing here looks up the holder.
    void dependente(int titular, int codigo, const char *nome, const char *nascimento, int cidade)
    {
        executa(QStringLiteral("insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_dtnascimento, cid_codigo, "
                               "dep_fone) values (?, ?, ?, ?, ?, '(44) 3111-1111')"),
                {titular, codigo, QString::fromUtf8(nome),
                 QDate::fromString(QString::fromLatin1(nascimento), Qt::ISODate), cidade});
    }

    // A receivable title of the member (nature 1 monthly fee, 3 membership
    // fee); what was paid leaves `pendente` open.
    void titulo(int codigo, int membro, int natureza, const char *vencimento, double valor, double pendente,
                int parcela = 1)
    {
        // The paid amount is derived: a fee of 80 with 30 open stores 50 as paid, and one with 0
        // open stores the full 80. Only recpag is written, so reports that read settlements from
        // baixa find none for this title.
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                               "pes_natureza, rpg_dtvencimento, rpg_valor, rpg_vlrpago) values (?, ?, 1, ?, ?, 1, ?, ?, ?)"),
                {codigo, parcela, natureza, membro, QDate::fromString(QString::fromLatin1(vencimento), Qt::ISODate),
                 valor, valor - pendente});
    }

    // Every text of a laid-out report, one a line.
    static QString texto(const relatorio::Documento &d)
    {
        // Joining with line breaks keeps neighbouring texts apart, so a search cannot match across
        // the end of one and the start of the next unless it includes the break.
        QStringList t;
        for (const auto &p : d.paginas) t << p.textos();
        return t.join(u'\n');
    }

    // One column of every row, in order.
    static QStringList coluna(const Linhas &l, const char *campo)
    {
        QStringList r;
        // Values are turned into text by QVariant without money formatting: a double of 80.5 reads
        // "80.5", and a null gives an empty string. The list keeps one entry per row, so positions
        // match row numbers.
        for (int i = 0; i < l.tamanho(); ++i) r << l.valor(i, QString::fromLatin1(campo)).toString();
        return r;
    }
};

}  // namespace velkor::teste
