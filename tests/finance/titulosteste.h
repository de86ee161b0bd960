/*
 * Gives tests on titles a prepared database plus helpers that build or settle a title. SetUp fills
 * the tables through dm() before each test, on top of what the base fixture leaves. A test then
 * takes a title in memory from pagar, adjusts and saves it itself, and passes the resulting code
 * to baixa or remessaEBaixa. Those two write their rows with direct SQL, so a test can start from
 * a settled or remitted title without running the production settlement.
 */
#pragma once
// The typed titles' fixture: companies 1 and 2 visible, cost centres 1 to 3,
// chart account 7, suppliers 10 to 12 (each with its centre) and 13 (none),
// member 10 (contract 5010) and the deleted member 20 (5020), cash account 1.

#include "financeteste.h"

#include "core/base/money.h"
#include "core/base/sessao.h"
#include "finance/titulos.h"

#include <QDate>

#include <initializer_list>
#include <utility>

namespace velkor::teste {

class ComTitulos : public ComFinanceiro {
protected:
    void SetUp() override
    {
        ComFinanceiro::SetUp();
        // Assigned after the base SetUp, so this list replaces whatever the base left in the
        // session.
        sessao().InfoUsuario.Usr_EmpVisualiza = QStringLiteral("1,2");
        // Code 10 is used twice in pessoa, as supplier (pes_natureza 2) and as member (1), so a
        // lookup by code alone finds both.
        const char *sql[] = {
            "insert into empresa (emp_codigo, emp_razao, emp_fantasia) values (2, 'OUTRA', 'FILIAL')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (1, 'ADMINISTRATIVO')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (2, 'VENDAS')",
            "insert into centrocusto (ctc_codigo, ctc_descricao) values (3, 'CLINICA')",
            "insert into planoconta (plc_codigo, plc_conta, plc_descricao, plc_natureza) values (7, '2.01.01.0001', 'ALUGUEL', 'D')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, ctc_codigo) values (10, 2, 'LUZ', 'LUZ LTDA', 1)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, ctc_codigo) values (11, 2, 'AGUA', 'AGUA SA', 2)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao, ctc_codigo) values (12, 2, 'GAS', 'GAS ME', 3)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_razao) values (13, 2, 'SEM CENTRO', 'SEM CENTRO')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato) values (10, 1, 'MARIA', 5010)",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_contrato, pes_excluido) values (20, 1, 'EXCLUIDO', 5020, 1)",
            "insert into conta (cta_codigo, cta_descricao, cta_tipo) values (1, 'CAIXA ANA', 0)",
        };
        // fromLatin1 reads one byte per character, so keep these statements in plain ASCII: an
        // accent saved as UTF-8 would arrive as two characters.
        for (const char *s : sql) dm().executa(QString::fromLatin1(s));
    }
    int conta(const QString &sql, const QVariantList &v = {}) { return valor(sql, v).toInt(); }

    TituloDigitado pagar(const char *parcelas, const char *v)
    {
        TituloDigitado t;
        t.tipo = 0;
        t.parcelas = QString::fromLatin1(parcelas);
        t.fornecedor = 10;
        t.planoConta = 7;
        // Matches supplier 10's own centre; a test that changes the supplier must set this too if
        // the two should still agree.
        t.centroCusto = 1;
        t.emissao = QDate(2025, 1, 10);
        t.vencimento = QDate(2025, 1, 31);
        t.valor = mt(v);
        t.historico = QStringLiteral("conta de luz");
        t.documento = QStringLiteral("nf 1");
        t.empresa = 1;
        return t;
    }
    // A settlement of part or all of an instalment, with one movement per means.
    void baixa(int bxa, qint64 codigo, int parcela, const char *v, std::initializer_list<std::pair<int, const char *>> meios)
    {
        dm().executa(QStringLiteral("insert into baixa (bxa_codigo, rpg_codigo, rpg_parcela, cai_codigo, bxa_valor, bxa_dtbaixa, "
                                    "bxa_microlog) values (?, ?, ?, -1, ?, ?, '3 - ANA')"),
                     {bxa, codigo, parcela, mt(v).toVariant(), QDate(2025, 2, 1)});
        // The means are not checked against v: "30,00" paid as {1, "10,00"} and {2, "20,00"} gives
        // one settlement and two movements, tied by bxa_codigo.
        for (const auto &[tipo, valorMeio] : meios)
            dm().executa(QStringLiteral("insert into bancocaixa (bcx_codigo, cta_codigo, bxa_codigo, bcx_natureza, bcx_tipo, "
                                        "bcx_valor) values (gen_id(gen_bancocaixa,1), 1, ?, 'D', ?, ?)"),
                         {bxa, tipo, mt(valorMeio).toVariant()});
    }
    // The title goes on bank account 2 in remittance 5 ("CERTA.REM" by ANA;
    // account 1 has a file of the same number) and is settled for 10,00.
    void remessaEBaixa(qint64 codigo)
    {
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo) values (2, 'BANCO', 1)"));
        dm().executa(QStringLiteral("insert into remessabanco (rem_codigo, cta_codigo, rem_arquivo) values (5, 1, 'OUTRA.REM')"));
        dm().executa(QStringLiteral("insert into remessabanco (rem_codigo, cta_codigo, rem_arquivo, usu_nome) values (5, 2, 'CERTA.REM', 'ANA')"));
        // Filters by title code alone, so every instalment joins the remittance, while the
        // settlement below covers only instalment 1.
        dm().executa(QStringLiteral("update recpag set cta_codigo = 2, rem_codigo = 5 where rpg_codigo = ?"), {codigo});
        // The movement still lands on cash account 1, because baixa fixes that account whatever
        // the title's bank.
        baixa(700, codigo, 1, "10,00", {{1, "10,00"}});
    }
};

}  // namespace velkor::teste
