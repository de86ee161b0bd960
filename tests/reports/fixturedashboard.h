#pragma once
// The ground of the collection dashboard, over the member ground: desks of
// collectors 9 and 7, goal years, a member without a collector, and on demand
// goal groups with what the desks received.

#include "fixturerelatorios.h"

#include "reports/dashboardcobranca.h"

#include <utility>
#include <vector>

namespace velkor::teste {

inline QDate DiaIso(const char *iso) { return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate); }

// The member ground plus desks of collectors 9 and 7, goal groups and a
// member without a collector.
class FixtureDashboard : public FixtureRelatorios {
protected:
    void SetUp() override
    {
        FixtureRelatorios::SetUp();
        // Goals of the staff members' own, which the dashboard does not read.
        executa("insert into colaboradormeta (cmt_codigo, col_codigo, cmt_mesano, cmt_valor) values (1, 9, '01/2025', 100)");
        executa("insert into colaboradormeta (cmt_codigo, col_codigo, cmt_mesano, cmt_valor) values (2, 9, '01/2023', 100)");
        executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (1, 9, '2025-01-02', 1)");
        executa("insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_status) values (2, 7, '2025-01-02', 1)");
        membro(601, 1601, "SEM COBRADOR", "1970-01-01", 1, 1, 9, 8, 1, "2024-01-01", 1);
        executa("update pessoa set col_codcobrador = null where pes_codigo = 601");
    }

    // A monthly fee (or `natureza`) of the member; with `pagoEm` one
    // settlement of `baixa` of which `desconto` was given up, in desk `caixa`.
    void titulo(int codigo, int membro, const char *vencimento, double valor, const char *pagoEm = nullptr,
                double baixa = 0, double desconto = 0, int caixa = 0, int natureza = 1)
    {
        executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, pes_codigo, "
                               "pes_natureza, rpg_dtvencimento, rpg_valor) values (?, 1, 1, ?, ?, 1, ?, ?)"),
                {codigo, natureza, membro, DiaIso(vencimento), valor});
        if (!pagoEm) return;
        executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                               "bxa_desconto, bxa_dtbaixa) values (?, ?, 1, ?, ?, ?, ?)"),
                {codigo, codigo, caixa > 0 ? QVariant(caixa) : QVariant(), baixa, desconto, DiaIso(pagoEm)});
    }

    // The page of 2025 (five in each ranking), seen on 1 March 2026; with
    // `cobrador`, his own page.
    static FiltroDashboard de2025(int cobrador = 0)
    {
        FiltroDashboard f;
        f.ano = 2025;
        f.ranking = 5;
        f.cobrador = cobrador;
        f.hoje = QDate(2026, 3, 1);
        return f;
    }

    // Another settlement `bxa` of `valor` on title `titulo`, in desk `caixa` (0: none).
    void outraBaixa(int bxa, int titulo, const char *dia, double valor, int caixa = 0)
    {
        executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, "
                               "bxa_dtbaixa) values (?, ?, 1, ?, ?, ?)"),
                {bxa, titulo, caixa > 0 ? QVariant(caixa) : QVariant(), valor, DiaIso(dia)});
    }

    // Goal group `grupo` with "MM/YYYY" values, given to the collaborators.
    void grupoMeta(int grupo, const std::vector<std::pair<const char *, double>> &meses, std::vector<int> colaboradores)
    {
        executa(QStringLiteral("insert into grupometa (grm_codigo, grm_descricao) values (?, ?)"),
                {grupo, QStringLiteral("GRUPO %1").arg(grupo)});
        for (const auto &[mes, valor] : meses)
            executa(QStringLiteral("insert into grupometavalor (gmv_codigo, grm_codigo, gmv_mesano, gmv_valor) "
                                   "values (gen_id(gen_grupometavalor, 1), ?, ?, ?)"),
                    {grupo, QString::fromLatin1(mes), valor});
        for (int c : colaboradores)
            executa(QStringLiteral("update colaborador set grm_codigo = ? where col_codigo = ?"), {grupo, c});
    }

    // Goals: collector 9 300 (Jan 100, Feb 200), collector 7 90 (Mar), a
    // collaborator of a long name whose group is all zero; receipts: 9 took
    // 200, 7 took 120.
    void metasERecebimentos()
    {
        executa("insert into colaborador (col_codigo, col_nome, col_paramentro, emp_codigo) "
                "values (5, 'MARIA APARECIDA DOS SANTOS OLIVEIRA', '0010000000', 1)");
        grupoMeta(1, {{"01/2025", 100}, {"02/2025", 200}, {"01/2024", 5000}}, {9});
        grupoMeta(2, {{"01/2025", 0}}, {5});
        grupoMeta(3, {{"03/2025", 90}}, {7});
        titulo(101, 501, "2025-01-10", 150, "2025-01-10", 150, 0, 1);
        titulo(102, 502, "2025-02-10", 60, "2025-02-11", 60, 10, 1);  // 50 received
        titulo(103, 503, "2025-03-10", 120, "2025-03-10", 120, 0, 2);
        // Not monthly fees, not in a desk, or another year: not received.
        titulo(104, 501, "2025-01-10", 999, "2025-01-10", 999, 0, 1, 3);
        titulo(105, 501, "2025-01-10", 888, "2025-01-10", 888, 0, 0);
        titulo(106, 501, "2024-12-10", 777, "2024-12-10", 777, 0, 1);
    }
};

}  // namespace velkor::teste
