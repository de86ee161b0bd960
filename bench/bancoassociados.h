#pragma once
// The benchmarks' shared database: a year of a company selling family plans.
// Built once and kept as a file in $VELKOR_BENCH_DIR (default the user's own
// cache folder, "velkor-bench" in it: a local database lives only where no
// other user writes) named with its member count, VersaoBancoAssociados and
// the schema version; built under a temporary name and renamed when
// complete, so a killed build leaves nothing under the real name.
// VELKOR_BENCH_ASSOCIADOS=<n> asks for a smaller one (default 100,000).
// Benchmarks only read it; one that writes works on its own copy
// (copiaBancoAssociados). A process that finds the file held by another one
// (the embedded engine opens it for one process at a time) reads a private
// copy.
//
// With N members (i = 1..N; "mod" as in SQL; everything below is exact):
// - Companies 1 MATRIZ, 2 FILIAL NORTE, 3 FILIAL SUL; cities 1 MARINGA and
//   2 SARANDI (PR); districts (bairro) 1-20; plans 1-4 (pla_valor 40 +
//   plan * 10.25: 50.25, 60.50, 70.75, 81.00); sales teams 1-4;
//   cancellation reasons (motivocancelamento) 1-3.
// - Staff (colaborador): collectors 1-10 (col_paramentro '0010000000',
//   goal group 1), sellers 11-30 ('0001000000', seller s in team
//   mod(s, 4) + 1 except seller 30 in none, goal group 2), all of company 1;
//   cashiers 31-33 ("CAIXA MATRIZ", ...), one per company (emp_codigo 1-3),
//   each owning cash account (conta, cta_tipo 0) 1-3. Account 4 is a bank
//   account (cta_tipo 1) nothing moves in.
// - Goals: grupometa 1 COBRANCA and 2 VENDAS with grupometavalor for
//   '01/2025'..'12/2025' (N * 60 and N * 2); colaboradormeta for every
//   collector and seller and month of 2025 (collector c: N * 6 + c * 100;
//   seller s: N / 5 + s * 10).
// - Chart of accounts (planoconta, three levels: 1 and 3 digits group, 9
//   digits post): 1 '1' RECEITAS, 2 '1.01' RECEITAS OPERACIONAIS,
//   3 '1.01.01.0001' MENSALIDADES, 4 '1.01.01.0002' TAXA DE ADESAO,
//   5 '2' DESPESAS, 6 '2.01' DESPESAS ADMINISTRATIVAS, 7 '2.01.01.0001'
//   ALUGUEL, 8 '2.01.01.0002' ENERGIA ELETRICA, 9 '2.01.01.0003' MATERIAL DE
//   ESCRITORIO, 10 '2.02' DESPESAS COM PESSOAL, 11 '2.02.01.0001' SALARIOS,
//   12 '2.02.01.0002' COMISSOES (natureza C under 1, D under 2;
//   plc_vlrmeta set on 3 and 4). Cost centres (centrocusto) 1 ADMINISTRATIVO,
//   2 COBRANCA, 3 VENDAS, 4 ASSISTENCIA, 5 FUNERARIA.
// - Suppliers: pessoa natureza 2, codes 1-20 ("FORNECEDOR n").
// - Members (pessoa natureza 1, pes_codigo = pes_contrato = i): name
//   "<first> <last> i", RUA mod(i, 300), number mod(i, 1000), phone and
//   mobile, reference, district mod(i / 13, 20) + 1, city mod(i, 2) + 1,
//   plan mod(i, 4) + 1, collector mod(i, 10) + 1, seller mod(i, 20) + 11,
//   company 1, 2, 3 for mod(i / 3, 5) in (0, 1, 2), 3, 4 (60/20/20 %),
//   cost centre 4, registered 2025-01-01 + mod(i, 365) days. Situation 1
//   (active), except mod(i / 7, 20) = 3: cancelled (pes_situacao 0,
//   pes_dtcancelamento 2025-11-28, reason mod(i, 3) + 1), and
//   mod(i / 11, 100) = 50: excluded (pes_excluido 1).
// - Dependants: two for every fourth member (mod(i, 4) = 0).
// - Membership fee for one member in three (mod(i, 3) = 0): recpag
//   (rpg_codigo i, parcela 1, natureza 3, account 4, centre 3, company 1),
//   35.00 due 2025-06-01, open.
// - Monthly fees: title 1,000,000 + i with parcelas k = 1..12 (rpg_natureza
//   1, rpg_origem 1, rpg_pcldesc "kk/12", account 3, the member's company
//   and collector), the plan's value due and collected on 2025-k-10. Each
//   parcela's share in rpgctcusto: centre 4 whole, or when mod(i + k, 5) = 0
//   60 % (rounded to the cent) to centre 4 and the rest to centre 5.
//   Payers by profile mod(i / 10, 6): 0-2 pay all twelve, 3 pay k <= 8,
//   4 pay k <= 4, 5 pay none (two thirds of the fees paid; half of each
//   collector's members owe something). Payment day by t = mod(i + 3k, 20):
//   t 0-1 fifteen days early with 5.00 discount, t 2-13 mod(t, 3) days
//   early, t 14-19 (t - 13) * 6 days late; a Saturday or Sunday moves to
//   the next Monday.
// - Payable titles: max(N / 25, 60) expenses j (rpg_codigo 3,000,000 + j,
//   rpg_tipo 0, natureza 7, origem 6, supplier mod(j, 20) + 1, company
//   mod(j, 3) + 1, account 7, 8, 9, 11, 12 by mod(j, 5), 150 +
//   mod(j * 37, 850) + mod(j, 4) * 0.25, due 2025-01-01 + mod(j * 7, 365)
//   days; centre mod(j, 3) + 1 whole, or 60/40 with the next centre when
//   mod(j, 5) = 0); paid when mod(j, 3) <> 0 on the due day (weekend:
//   Monday).
// - Daily desks (caixa): one per company and working day from 2024-12-16 to
//   2026-02-27 (cai_codigo company * 10000 + days since 2024-12-01), of the
//   company's cashier, closed the same day with its cash, card and debit
//   totals and its balance written as the closing writes them.
// - Settlements: each paid parcela one baixa (a few two, below; bxa_codigo
//   (i - 1) * 12 + k; payables 2,000,000 + j) in the desk of the member's
//   company on the payment day, bxa_valor the parcela's value and its
//   discount, and one bancocaixa row (same code) on the desk's account: fees
//   origin 3 'C', cash (bcx_tipo 1, situation 3, reconciled that day) or for
//   mod(i + k, 10) = 0 card (tipo 3, situation 0, due 30 days later);
//   payables origin 8 'D' cash. The titles hold what the database's
//   triggers would have computed from these rows (paid, discount, pending 0,
//   payment date, desk). A paid parcela with mod(i + k, 53) = 0 was paid in
//   two parts: 20.00 in cash twelve days before the payment day (a Saturday
//   or Sunday moves to the next Monday; bxa_codigo and bcx_codigo
//   4,000,000 + (i - 1) * 12 + k, in that day's desk of the company), the
//   rest and the discount on the payment day as above; its title holds what
//   its trigger takes from both (first settlement day included).
// - The generators stand after the largest codes; every index has its
//   statistics.

#include "core/database/dm.h"
#include "core/database/firebird.h"
#include "core/database/migracao.h"
#include "core/custodia/reservalocal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

namespace velkor::bench {

// Bump whenever what the database holds changes: older files are rebuilt.
// The schema's version is in the name as well: a file built before a new
// script lacks what the program now reads, and is never reused.
constexpr int VersaoBancoAssociados = 5;

inline int versaoEsquemaBench()
{
    const QList<ScriptBanco> scripts = ScriptsDoPrograma();
    return scripts.isEmpty() ? 0 : scripts.back().numero;
}

inline int associadosBench()
{
    const int n = qEnvironmentVariableIntValue("VELKOR_BENCH_ASSOCIADOS");
    return n > 0 ? n : 100000;
}

inline QString caminhoBancoAssociados()
{
    QString pasta = qEnvironmentVariable("VELKOR_BENCH_DIR");
    if (pasta.isEmpty()) {
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                QStringLiteral("/velkor-bench");
        QDir().mkpath(pasta);
        QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QDir(pasta).filePath(QStringLiteral("velkor_bench_associados_%1_v%2_s%3.fdb")
                                    .arg(associadosBench())
                                    .arg(VersaoBancoAssociados)
                                    .arg(versaoEsquemaBench()));
}

namespace construcao {

inline void executa(TDm &dm, const char *sql, const QVariantList &valores = {})
{
    dm.executa(QString::fromUtf8(sql), valores);
}

inline void cadastros(TDm &dm, int n)
{
    Transacao t(dm);
    executa(dm, "insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (1, 'MATRIZ', 'ASSISTENCIA LTDA')");
    executa(dm, "insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (2, 'FILIAL NORTE', 'ASSISTENCIA NORTE LTDA')");
    executa(dm, "insert into empresa (emp_codigo, emp_fantasia, emp_razao) values (3, 'FILIAL SUL', 'ASSISTENCIA SUL LTDA')");
    executa(dm, "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
    executa(dm, "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (2, 'SARANDI', 'PR')");
    executa(dm, "insert into motivocancelamento (mco_codigo, mco_descricao) values (1, 'INADIMPLENCIA')");
    executa(dm, "insert into motivocancelamento (mco_codigo, mco_descricao) values (2, 'MUDANCA DE CIDADE')");
    executa(dm, "insert into motivocancelamento (mco_codigo, mco_descricao) values (3, 'PEDIDO DO CLIENTE')");
    executa(dm, "execute block as declare i integer = 1; begin "
                "while (i <= 20) do begin "
                "insert into bairro (bai_codigo, bai_descricao) values (:i, decode(:i, 1, 'CENTRO', 2, 'ZONA 7', "
                "3, 'ZONA 5', 4, 'VILA OPERARIA', 5, 'JARDIM ALVORADA', 'JARDIM ' || :i)); "
                "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, pes_situacao, pes_excluido) "
                "values (:i, 2, 'FORNECEDOR ' || :i, 'FORNECEDOR ' || :i || ' LTDA', 1, 0); "
                "i = i + 1; end "
                "i = 1; while (i <= 4) do begin "
                "insert into equipe (equ_codigo, equ_descricao) values (:i, 'EQUIPE ' || :i); "
                "insert into plano (pla_codigo, pla_descricao, pla_valor) values (:i, 'PLANO ' || :i, 40 + :i * 10.25); "
                "i = i + 1; end end");
    executa(dm, "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA MATRIZ', 0)");
    executa(dm, "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'CAIXA FILIAL NORTE', 0)");
    executa(dm, "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (3, 'CAIXA FILIAL SUL', 0)");
    executa(dm, "insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_relglobal) values (4, 'BANCO', 1, 1)");
    executa(dm, "insert into grupometa (grm_codigo, grm_descricao) values (1, 'COBRANCA')");
    executa(dm, "insert into grupometa (grm_codigo, grm_descricao) values (2, 'VENDAS')");
    executa(dm, "execute block (n integer = ?) as declare i integer = 1; declare m integer; begin "
                "while (i <= 33) do begin "
                "insert into colaborador (col_codigo, col_nome, col_usuario, col_paramentro, emp_codigo, equ_codigo, "
                "grm_codigo, cta_codigo) values (:i, "
                "iif(:i <= 10, 'COBRADOR ' || :i, iif(:i <= 30, 'VENDEDOR ' || :i, "
                "decode(:i, 31, 'CAIXA MATRIZ', 32, 'CAIXA FILIAL NORTE', 'CAIXA FILIAL SUL'))), "
                "iif(:i <= 30, null, 'CAIXA' || (:i - 30)), "
                "iif(:i <= 10, '0010000000', iif(:i <= 30, '0001000000', '0000000000')), "
                "iif(:i <= 30, 1, :i - 30), iif(:i > 10 and :i < 30, mod(:i, 4) + 1, null), "
                "iif(:i <= 10, 1, iif(:i <= 30, 2, null)), iif(:i <= 30, null, :i - 30)); "
                "m = 1; while (:i <= 30 and m <= 12) do begin "
                "insert into colaboradormeta (cmt_codigo, col_codigo, cmt_mesano, cmt_valor) values "
                "(:i * 100 + :m, :i, lpad(:m, 2, '0') || '/2025', iif(:i <= 10, :n * 6 + :i * 100, :n / 5 + :i * 10)); "
                "if (i <= 2) then insert into grupometavalor (gmv_codigo, grm_codigo, gmv_mesano, gmv_valor) values "
                "(:i * 100 + :m, :i, lpad(:m, 2, '0') || '/2025', iif(:i = 1, :n * 60, :n * 2)); "
                "m = m + 1; end "
                "i = i + 1; end end",
            {n});
    executa(dm, "execute block (n integer = ?) as begin "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (1, '1', 'RECEITAS', 'C'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(2, '1.01', 'RECEITAS OPERACIONAIS', 'C'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza, plc_vlrmeta) values "
                "(3, '1.01.01.0001', 'MENSALIDADES', 'C', :n * 780); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza, plc_vlrmeta) values "
                "(4, '1.01.01.0002', 'TAXA DE ADESAO', 'C', :n * 12); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (5, '2', 'DESPESAS', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(6, '2.01', 'DESPESAS ADMINISTRATIVAS', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(7, '2.01.01.0001', 'ALUGUEL', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(8, '2.01.01.0002', 'ENERGIA ELETRICA', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(9, '2.01.01.0003', 'MATERIAL DE ESCRITORIO', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(10, '2.02', 'DESPESAS COM PESSOAL', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(11, '2.02.01.0001', 'SALARIOS', 'D'); "
                "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values "
                "(12, '2.02.01.0002', 'COMISSOES', 'D'); "
                "insert into centrocusto (ctc_codigo, ctc_descricao) values (1, 'ADMINISTRATIVO'); "
                "insert into centrocusto (ctc_codigo, ctc_descricao) values (2, 'COBRANCA'); "
                "insert into centrocusto (ctc_codigo, ctc_descricao) values (3, 'VENDAS'); "
                "insert into centrocusto (ctc_codigo, ctc_descricao) values (4, 'ASSISTENCIA'); "
                "insert into centrocusto (ctc_codigo, ctc_descricao) values (5, 'FUNERARIA'); end",
            {n});
    // One desk per company and working day, closed the same day.
    executa(dm, "execute block as declare e integer = 1; declare d date; begin "
                "while (e <= 3) do begin d = date '2024-12-16'; "
                "while (d <= date '2026-02-27') do begin "
                "if (extract(weekday from d) between 1 and 5) then "
                "insert into caixa (cai_codigo, col_codigo, cai_dtabertura, cai_hrabertura, cai_status, "
                "cai_dtfechamento, cai_hrfechamento, cai_cheque, cai_comissao, cai_microlog) values "
                "(:e * 10000 + (:d - date '2024-12-01'), 30 + :e, :d, '08:00', 1, :d, '18:00', 0, 0, 'CAIXA' || :e); "
                "d = d + 1; end e = e + 1; end end");
    t.confirma();
}

// Members de..ate with their dependants, titles, shares, settlements and
// movements, in the shapes the header describes.
inline void associados(TDm &dm, int de, int ate)
{
    Transacao t(dm);
    executa(dm,
            "execute block (de integer = ?, ate integer = ?) as "
            "declare i integer; declare k integer; declare emp integer; declare perfil integer; declare cob integer; "
            "declare venc date; declare pago date; declare w integer; declare v numeric(15,2); "
            "declare d numeric(15,2); declare parte numeric(15,2); declare cx integer; declare serie integer; "
            "declare nome varchar(100); declare cartao smallint; declare antes date; declare entrada numeric(15,2); "
            "begin i = de; while (i <= ate) do begin "
            "emp = decode(mod(i / 3, 5), 3, 2, 4, 3, 1); perfil = mod(i / 10, 6); cob = mod(i, 10) + 1; "
            "v = 40 + (mod(i, 4) + 1) * 10.25; "
            "nome = decode(mod(i, 5), 0, 'MARIA ', 1, 'JOSE ', 2, 'ANA ', 3, 'PAULO ', 'LUCIA ') || "
            "decode(mod(i / 5, 4), 0, 'SILVA ', 1, 'SOUZA ', 2, 'LIMA ', 'COSTA ') || i; "
            "insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, pes_endereco, pes_numero, "
            "pes_referencia, pes_fone, pes_celular, pes_whatsapp, pes_cep, pes_situacao, pes_excluido, emp_codigo, "
            "cid_codigo, bai_codigo, pla_codigo, col_codcobrador, col_codvendedor, ctc_codigo, pes_crtldocassoc, "
            "pes_dtcadastro, pes_dtnascimento, pes_dtcancelamento, mco_codigo) values (:i, 1, :i, :nome, "
            "'RUA ' || mod(:i, 300), mod(:i, 1000), 'PERTO DA PRACA ' || mod(:i, 50), '4499999' || mod(:i, 10000), "
            "'4498888' || mod(:i, 10000), iif(mod(:i, 3) = 0, '4498888' || mod(:i, 10000), null), "
            "'87000-' || lpad(mod(:i, 1000), 3, '0'), iif(mod(:i / 7, 20) = 3, 0, 1), "
            "iif(mod(:i / 11, 100) = 50, 1, 0), :emp, mod(:i, 2) + 1, mod(:i / 13, 20) + 1, mod(:i, 4) + 1, :cob, "
            "mod(:i, 20) + 11, 4, 1, dateadd(mod(:i, 365) day to date '2025-01-01'), "
            "dateadd(-mod(:i, 20000) day to date '2000-01-01'), "
            "iif(mod(:i / 7, 20) = 3, date '2025-11-28', null), iif(mod(:i / 7, 20) = 3, mod(:i, 3) + 1, null)); "
            "if (mod(i, 4) = 0) then begin "
            "insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_dtnascimento, dep_tipo, dep_sexo, "
            "dep_dtcadastro, dep_situacao, dep_excluido) values (:i, 1, 'CONJUGE DE ' || :nome, "
            "dateadd(-mod(:i, 15000) day to date '2001-06-01'), 1, 1, dateadd(mod(:i, 365) day to date '2025-01-01'), 1, 0); "
            "insert into dependente (pes_codigo, dep_codigo, dep_nome, dep_dtnascimento, dep_tipo, dep_sexo, "
            "dep_dtcadastro, dep_situacao, dep_excluido) values (:i, 2, 'FILHO DE ' || :nome, "
            "dateadd(-mod(:i, 5000) day to date '2020-06-01'), 2, 0, dateadd(mod(:i, 365) day to date '2025-01-01'), 1, 0); "
            "end "
            "if (mod(i, 3) = 0) then begin "
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, pes_codigo, pes_natureza, "
            "pes_contrato, emp_codigo, plc_codigo, col_codcobrador, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, "
            "rpg_valor, rpg_pcldesc) values (:i, 1, 1, 3, 1, :i, 1, :i, 1, 4, :cob, date '2025-01-01', "
            "date '2025-06-01', date '2025-06-01', 35, '01/01'); "
            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (:i, 1, 3, 35); end "
            "serie = 1000000 + i; k = 1; while (k <= 12) do begin "
            "venc = dateadd(k - 1 month to date '2025-01-10'); pago = null; d = 0; cx = null; "
            "if (perfil <= 2 or (perfil = 3 and k <= 8) or (perfil = 4 and k <= 4)) then begin "
            "w = mod(i + 3 * k, 20); "
            "if (w <= 1) then begin pago = venc - 15; d = 5; end "
            "else if (w <= 13) then pago = venc - mod(w, 3); "
            "else pago = venc + (w - 13) * 6; "
            "if (extract(weekday from pago) = 0) then pago = pago + 1; "
            "else if (extract(weekday from pago) = 6) then pago = pago + 2; "
            "cx = emp * 10000 + (pago - date '2024-12-01'); end "
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, emp_codigo, pes_codigo, "
            "pes_natureza, pes_contrato, plc_codigo, col_codcobrador, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, "
            "rpg_valor, rpg_pcldesc, rpg_microloggerou, rpg_dthrgerou, rpg_desconto, rpg_vlrpago, rpg_dtbaixa, "
            "cai_codigo) values (:serie, :k, 1, 1, 1, :emp, :i, 1, :i, 3, :cob, date '2024-12-20', :venc, :venc, :v, "
            "lpad(:k, 2, '0') || '/12', 'ADMIN', timestamp '2024-12-20 09:00:00', :d, "
            "iif(:pago is null, 0, :v - :d), :pago, :cx); "
            "if (mod(i + k, 5) = 0) then begin parte = cast(v * 0.6 as numeric(15,2)); "
            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (:serie, :k, 4, :parte); "
            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (:serie, :k, 5, :v - :parte); end "
            "else insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (:serie, :k, 4, :v); "
            "if (pago is not null) then begin "
            "cartao = iif(mod(i + k, 10) = 0, 1, 0); entrada = iif(mod(i + k, 53) = 0, 20, 0); "
            "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa, "
            "bxa_dthrbaixa, bxa_porccomissao, bxa_vlrcomissao, bxa_microlog) values ((:i - 1) * 12 + :k, :serie, :k, "
            ":cx, :v - :entrada, :d, :pago, dateadd(mod(:i, 480) minute to cast(:pago || ' 09:00:00' as timestamp)), 0, 0, "
            "'CAIXA' || :emp); "
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou) values (1, (:i - 1) * 12 + :k, :emp, (:i - 1) * 12 + :k, "
            "3, 'C', :pago, iif(:cartao = 1, :pago + 30, :pago), iif(:cartao = 1, null, :pago), "
            "iif(:cartao = 1, 3, 1), iif(:cartao = 1, 0, 3), "
            ":i || ' REF. ' || lpad(extract(day from :venc), 2, '0') || '/' || lpad(extract(month from :venc), 2, '0') "
            "|| '/' || extract(year from :venc) || ' ' || :nome, :v - :d - :entrada, :cx, 'CAIXA' || :emp, "
            "cast(:pago || ' 09:00:00' as timestamp)); "
            "if (entrada > 0) then begin "
            "antes = pago - 12; "
            "if (extract(weekday from antes) = 0) then antes = antes + 1; "
            "else if (extract(weekday from antes) = 6) then antes = antes + 2; "
            "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_desconto, bxa_dtbaixa, "
            "bxa_dthrbaixa, bxa_porccomissao, bxa_vlrcomissao, bxa_microlog) values (4000000 + (:i - 1) * 12 + :k, "
            ":serie, :k, :emp * 10000 + (:antes - date '2024-12-01'), :entrada, 0, :antes, "
            "cast(:antes || ' 10:00:00' as timestamp), 0, 0, 'CAIXA' || :emp); "
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou) values (1, 4000000 + (:i - 1) * 12 + :k, :emp, "
            "4000000 + (:i - 1) * 12 + :k, 3, 'C', :antes, :antes, :antes, 1, 3, :i || ' REF. ' || :k || ' ENTRADA', "
            ":entrada, :emp * 10000 + (:antes - date '2024-12-01'), 'CAIXA' || :emp, "
            "cast(:antes || ' 10:00:00' as timestamp)); end end "
            "k = k + 1; end "
            "i = i + 1; end end",
            {de, ate});
    t.confirma();
}

inline void despesas(TDm &dm, int quantidade)
{
    Transacao t(dm);
    executa(dm,
            "execute block (n integer = ?) as "
            "declare j integer = 1; declare emp integer; declare venc date; declare pago date; "
            "declare v numeric(15,2); declare parte numeric(15,2); declare c integer; declare cx integer; "
            "declare plc integer; begin "
            "while (j <= n) do begin "
            "emp = mod(j, 3) + 1; plc = decode(mod(j, 5), 0, 7, 1, 8, 2, 9, 3, 11, 12); "
            "venc = dateadd(mod(j * 7, 365) day to date '2025-01-01'); "
            "v = 150 + mod(j * 37, 850) + mod(j, 4) * 0.25; c = mod(j, 3) + 1; "
            "pago = null; cx = null; "
            "if (mod(j, 3) <> 0) then begin pago = venc; "
            "if (extract(weekday from pago) = 0) then pago = pago + 1; "
            "else if (extract(weekday from pago) = 6) then pago = pago + 2; "
            "cx = emp * 10000 + (pago - date '2024-12-01'); end "
            "insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, emp_codigo, pes_codigo, "
            "pes_natureza, plc_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_dtcobranca, rpg_valor, rpg_historico, "
            "rpg_documento, rpg_pcldesc, rpg_microloggerou, rpg_dthrgerou, rpg_vlrpago, rpg_dtbaixa, cai_codigo) "
            "values (3000000 + :j, 1, 0, 7, 6, :emp, mod(:j, 20) + 1, 2, :plc, :venc - 20, :venc, :venc, :v, "
            "'DESPESA ' || :j, 'NF ' || :j, '01/01', 'ADMIN', cast(:venc - 20 as timestamp), "
            "iif(:pago is null, 0, :v), :pago, :cx); "
            "if (mod(j, 5) = 0) then begin parte = cast(v * 0.6 as numeric(15,2)); "
            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (3000000 + :j, 1, :c, :parte); "
            "insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values "
            "(3000000 + :j, 1, mod(:j + 1, 3) + 1, :v - :parte); end "
            "else insert into rpgctcusto (rpg_codigo, rpg_parcela, ctc_codigo, rpc_valor) values (3000000 + :j, 1, :c, :v); "
            "if (pago is not null) then begin "
            "insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa, bxa_dthrbaixa, "
            "bxa_porccomissao, bxa_vlrcomissao, bxa_microlog) values (2000000 + :j, 3000000 + :j, 1, :cx, :v, :pago, "
            "cast(:pago || ' 15:00:00' as timestamp), 0, 0, 'CAIXA' || :emp); "
            "insert into bancocaixa (bcx_caixa, bcx_codigo, cta_codigo, bxa_codigo, bcx_origem, bcx_natureza, "
            "bcx_dtemissao, bcx_dtvencimento, bcx_dtconciliacao, bcx_tipo, bcx_situacao, bcx_historico, bcx_valor, "
            "cai_codigo, bcx_microloggerou, bcx_dthrgerou) values (1, 2000000 + :j, :emp, 2000000 + :j, 8, 'D', :pago, "
            ":pago, :pago, 1, 3, 'DESPESA ' || :j, :v, :cx, 'CAIXA' || :emp, cast(:pago || ' 15:00:00' as timestamp)); "
            "end j = j + 1; end end",
            {quantidade});
    t.confirma();
}

// The titles paid in two parts take their figures from both settlements, by
// their own trigger (once the indexes it reads are back).
inline void pagasEmDuasPartes(TDm &dm)
{
    Transacao t(dm);
    executa(dm, "execute block as declare c integer; declare p integer; begin "
                "for select rpg_codigo, rpg_parcela from baixa where bxa_codigo >= 4000000 "
                "into :c, :p do update recpag set rpg_valor = rpg_valor where rpg_codigo = :c and rpg_parcela = :p; end");
    t.confirma();
}

// What the closing writes on each desk, and the generators after the codes.
inline void fechamentos(TDm &dm)
{
    Transacao t(dm);
    executa(dm, "update caixa c set "
                "cai_dinheiro = (select coalesce(sum(b.bcx_valor), 0) from bancocaixa b where b.cai_codigo = c.cai_codigo "
                "and b.bcx_natureza = 'C' and b.bcx_tipo in (1, 6)), "
                "cai_cartao = (select coalesce(sum(b.bcx_valor), 0) from bancocaixa b where b.cai_codigo = c.cai_codigo "
                "and b.bcx_natureza = 'C' and b.bcx_tipo = 3), "
                "cai_debito = (select coalesce(sum(b.bcx_valor), 0) from bancocaixa b where b.cai_codigo = c.cai_codigo "
                "and b.bcx_natureza = 'D'), "
                "cai_saldofechamento = cai_saldoatual, cai_transfchequefechamento = cai_transfchequeatual");
    const char *const geradores[][2] = {
        {"gen_recpag", "select max(rpg_codigo) from recpag"},
        {"gen_baixa", "select max(bxa_codigo) from baixa"},
        {"gen_bancocaixa", "select max(bcx_codigo) from bancocaixa"},
        {"gen_caixa", "select max(cai_codigo) from caixa"},
        {"gen_associado", "select max(pes_codigo) from pessoa where pes_natureza = 1"},
        {"gen_fornecedor", "select max(pes_codigo) from pessoa where pes_natureza = 2"},
        {"gen_colaborador", "select max(col_codigo) from colaborador"},
        {"gen_colaboradormeta", "select max(cmt_codigo) from colaboradormeta"},
        {"gen_grupometa", "select max(grm_codigo) from grupometa"},
        {"gen_grupometavalor", "select max(gmv_codigo) from grupometavalor"},
        {"gen_planoconta", "select max(plc_codigo) from planoconta"},
        {"gen_centrocusto", "select max(ctc_codigo) from centrocusto"},
        {"gen_conta", "select max(cta_codigo) from conta"},
        {"gen_bairro", "select max(bai_codigo) from bairro"},
        {"gen_motivocancelamento", "select max(mco_codigo) from motivocancelamento"},
    };
    for (const auto &g : geradores) {
        QSqlQuery q = dm.executa(QString::fromUtf8(g[1]));
        const qint64 maior = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        dm.executa(QStringLiteral("alter sequence %1 restart with %2").arg(QString::fromUtf8(g[0])).arg(maior));
    }
    t.confirma();
}

// The triggers that keep titles and desks from settlements and movements are
// off while the rows are written with their outcome already in place.
inline void gatilhosDeBaixa(TDm &dm, bool ativos)
{
    Transacao t(dm);
    const QString estado = ativos ? QStringLiteral("active") : QStringLiteral("inactive");
    dm.executa(QStringLiteral("alter trigger baixa_aiud ") + estado);
    dm.executa(QStringLiteral("alter trigger bancocaixa_aiud ") + estado);
    t.confirma();
}

// The big tables' plain indexes are off while their rows are written and
// built once at the end (the one the title trigger reads stays on).
inline QStringList indicesDesligaveis(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral(
        "select trim(i.rdb$index_name) from rdb$indices i "
        "where coalesce(i.rdb$system_flag, 0) = 0 and i.rdb$index_name <> 'IX_BAIXA_TITULO' "
        "and i.rdb$relation_name in ('PESSOA', 'DEPENDENTE', 'RECPAG', 'RPGCTCUSTO', 'BAIXA', 'BANCOCAIXA') "
        "and not exists (select 1 from rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name)"));
    QStringList nomes;
    while (q.next()) nomes << q.value(0).toString();
    return nomes;
}

inline void indices(TDm &dm, const QStringList &nomes, bool ativos)
{
    for (const QString &nome : nomes) {
        Transacao t(dm);
        dm.executa(QStringLiteral("alter index %1 %2").arg(nome, ativos ? QStringLiteral("active") : QStringLiteral("inactive")));
        t.confirma();
    }
}

// The optimizer's selectivity of every index, as a database in use has it.
inline void estatisticas(TDm &dm)
{
    QStringList nomes;
    {
        QSqlQuery q = dm.executa(QStringLiteral("select trim(rdb$index_name) from rdb$indices "
                                                "where coalesce(rdb$system_flag, 0) = 0"));
        while (q.next()) nomes << q.value(0).toString();
    }
    Transacao t(dm);
    for (const QString &nome : nomes) dm.executa(QStringLiteral("set statistics index ") + nome);
    t.confirma();
}

inline void constroi(const QString &arquivo, int n)
{
    const QString usuario = QStringLiteral("SYSDBA"), senha = QStringLiteral("masterkey");
    firebird::criaBanco(arquivo, usuario, senha);
    firebird::defineEscritaForcada(arquivo, usuario, senha, false);
    TDm dm(QStringLiteral("construcao_bench"));
    dm.ConectaBanco(arquivo, usuario, senha);
    if (!AplicaScripts(dm, ScriptsDoPrograma()).ok()) throw std::runtime_error("schema");
    cadastros(dm, n);
    gatilhosDeBaixa(dm, false);
    const QStringList desligados = indicesDesligaveis(dm);
    indices(dm, desligados, false);
    // Blocks of members, each committed: one transaction's undo log of
    // millions of rows would cost more than the rows.
    constexpr int Bloco = 2000;
    for (int de = 1; de <= n; de += Bloco) associados(dm, de, std::min(n, de + Bloco - 1));
    despesas(dm, std::max(n / 25, 60));
    gatilhosDeBaixa(dm, true);
    indices(dm, desligados, true);
    // The desks' procedures were compiled in this attachment before the
    // indexes went off and on again; a new one compiles them with the
    // indexes in place (else each desk's sum reads every movement).
    dm.Desconecta();
    dm.ConectaBanco(arquivo, usuario, senha);
    pagasEmDuasPartes(dm);
    fechamentos(dm);
    estatisticas(dm);
    dm.Desconecta();
    // Built under a name of this process's own: its lock file goes too.
    firebird::DescartaReservaDeTemporario(arquivo);
}

}  // namespace construcao

// The file, built first when missing. Several processes may race to build
// it: each builds under its own name and the first rename wins.
inline QString garanteBancoAssociados()
{
    const QString caminho = caminhoBancoAssociados();
    if (QFile::exists(caminho)) return caminho;
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QString novo = caminho + QStringLiteral(".%1.novo").arg(QCoreApplication::applicationPid());
    QFile::remove(novo);
    try {
        construcao::constroi(novo, associadosBench());
    } catch (...) {
        QFile::remove(novo);
        throw;
    }
    if (!QFile::rename(novo, caminho)) {
        QFile::remove(novo);
        if (!QFile::exists(caminho)) throw std::runtime_error("banco de associados");
    }
    return caminho;
}

// A private copy for a benchmark that writes; returns its path.
inline QString copiaBancoAssociados(const QString &destino)
{
    const QString origem = garanteBancoAssociados();
    QFile::remove(destino);
    if (!QFile::copy(origem, destino)) throw std::runtime_error("copia do banco de associados");
    QFile(destino).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

// The embedded engine holds a file for one process at a time: while another
// benchmark reads the shared file, this one reads a private copy of it.
struct BancoAssociados {
    int associados = associadosBench();
    QString caminho = garanteBancoAssociados();
    QTemporaryDir pastaCopia;
    TDm dm{QStringLiteral("bench")};

    BancoAssociados()
    {
        const QString usuario = QStringLiteral("SYSDBA"), senha = QStringLiteral("masterkey");
        try {
            dm.ConectaBanco(caminho, usuario, senha);
        } catch (const ErroBanco &e) {
            if (!TDm::BancoEmUsoPorOutroPrograma(e.mensagem())) throw;
            caminho = copiaBancoAssociados(pastaCopia.filePath(QStringLiteral("ASSOCIADOS.FDB")));
            dm.ConectaBanco(caminho, usuario, senha);
        }
    }
};

// Opened once per process, for reading.
inline BancoAssociados &bancoAssociados()
{
    static BancoAssociados b;
    return b;
}

}  // namespace velkor::bench
