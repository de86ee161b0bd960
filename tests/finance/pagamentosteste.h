/*
 * Puts a small set of payables into the database and gives the steps that turn them into a
 * payment. A test reads the open titles with lista, picks one with acha and marks it, either whole
 * with marcaInteira or by its own call. The marked titles then go with their cash or cheque lines
 * into pagamento, which only assembles the request and writes nothing. Marking comes first because
 * pagamento takes the titles as they stand.
 */
#pragma once
// The payments' fixture: supplier 40 "PAPELARIA" owes 700/1 (100,00) and
// 700/2 (50,00); supplier 41 "GRAFICA" owes 710/1 (0,10) and 711/1 (0,20);
// bank account 2. Lines in cash or cheque and the payment of the titles.

#include "caixateste.h"

#include "finance/liquidacao.h"
#include "finance/pagamento.h"

#include <utility>
#include <vector>

namespace velkor::teste {

class ComPagamentos : public ComCaixa {
protected:
    void SetUp() override
    {
        // The base goes first, since the inserts below need the database it prepares.
        ComCaixa::SetUp();
        const char *sql[] = {
            "insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_banco, cta_agencia, cta_conta) values "
            "(2, 'BANCO', 1, 1, '1234', '55667')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (40, 2, 'PAPELARIA')",
            "insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (41, 2, 'GRAFICA')",
        };
        for (const char *s : sql) exec(s);
        // The titles name suppliers 40 and 41, so those rows are already in place.
        titulo(700, 1, 40, "2026-01-05", "100.00");
        titulo(700, 2, 40, "2026-02-05", "50.00");
        titulo(710, 1, 41, "2026-01-06", "0.10");
        titulo(711, 1, 41, "2026-01-07", "0.20");
    }
    // The amount is bound as text for the database to convert, so it takes a decimal point,
    // "100.00", and not the comma of Money::fromBr.
    void titulo(int codigo, int parcela, int pessoa, const char *vencimento, const char *v)
    {
        exec("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, rpg_origem, pes_codigo, emp_codigo, "
             "rpg_dtemissao, rpg_dtvencimento, rpg_valor, rpg_documento) values (?, ?, 0, 7, 6, ?, 1, '2026-01-01', ?, ?, 'NF1')",
             {codigo, parcela, pessoa, QString::fromLatin1(vencimento), QString::fromLatin1(v)});
    }
    std::vector<financeiro::TituloAPagar> lista(qint64 fornecedor = 0)
    {
        financeiro::FiltroPagar f;
        f.empresa = 1;
        f.fornecedor = fornecedor;
        return financeiro::BuscaTitulosPagar(dm(), f);
    }
    // The pointer leads into the caller's vector, so marking through it changes that element. It
    // holds only while the vector lives and is not reallocated, and is null when no title matches.
    static financeiro::TituloAPagar *acha(std::vector<financeiro::TituloAPagar> &v, qint64 codigo, int parcela)
    {
        for (financeiro::TituloAPagar &t : v)
            if (t.codigo == codigo && t.parcela == parcela) return &t;
        return nullptr;
    }
    // The title must exist: a null result from acha may not be passed on here.
    static void marcaInteira(financeiro::TituloAPagar *t) { financeiro::MarcaTitulo(*t, {}, {}, {}, t->pendente); }
    static financeiro::LinhaPagamento emDinheiro(const Money &v, qint64 conta = 1)
    {
        financeiro::LinhaPagamento l;
        l.conta = conta;
        l.valor = v;
        return l;
    }
    // Agency 1234 and account 55667 repeat those SetUp gave to bank account 2, so the cheque
    // agrees with the account it is drawn on.
    financeiro::LinhaPagamento emCheque(const Money &v) const
    {
        financeiro::LinhaPagamento l;
        l.tipo = financeiro::meio::Cheque;
        l.conta = 2;
        l.valor = v;
        l.banco = QStringLiteral("001");
        l.agencia = QStringLiteral("1234");
        l.contaCheque = QStringLiteral("55667");
        l.numero = QStringLiteral("000901");
        l.vencimento = Hoje.addDays(10);
        return l;
    }
    // Both vectors come by value and are moved in, so a caller who passes a named list keeps his
    // own copy unchanged.
    financeiro::Pagamento pagamento(std::vector<financeiro::TituloAPagar> titulos,
                                    std::vector<financeiro::LinhaPagamento> linhas)
    {
        financeiro::Pagamento p;
        p.titulos = std::move(titulos);
        p.linhas = std::move(linhas);
        p.data = Hoje;
        p.caixa = Caixa;
        p.situacaoCheque = 1;
        return p;
    }
    int contagem(const char *sql) { return valor(sql).toInt(); }
};

}  // namespace velkor::teste
