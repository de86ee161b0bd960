/*
 * Stores agreement closings straight into their tables and turns a generated report back into
 * lines of text. SetUp writes the agreements and members; `fechamento` then works out the header
 * figures from the titles it is given and writes the header before its titles. The titles exist
 * only inside the closing: no row is added to the receivables. `linhas` needs just the generated
 * document, so pages are compared without drawing them.
 */
#pragma once
// Stored agreement closings for the closing printouts: an agreement of the
// city of Maringá with members in two sectors and without one, an agreement
// saved without a city, and `fechamento` to store a closing and its titles.
// The printed pages are read line by line (texts of one height joined).

#include "bancoteste.h"

#include "core/base/money.h"
#include "core/database/dm.h"
#include "core/report/modelo.h"

#include <QDate>

#include <cmath>
#include <map>

namespace velkor::teste {

// One title of a closing to be stored. The member's own name and contract are not given here;
// `fechamento` looks them up.
struct TituloFechamento {
    qint64 membro;
    const char *titular;  // as stored in the closing
    int natureza;
    const char *valor;    // "80.00"
    // 1 counts in the header's figures; another value stores the title but leaves it out of the
    // sums.
    int situacao = 1;
};

class FixtureImpressaoConvenio : public ComBanco {
protected:
    // The inserts below and `fechamentoMarco` rely on these codes; the agreements are typed as 1
    // and 2 in the SQL.
    static constexpr qint64 ConvenioMaringa = 1, ConvenioSemCidade = 2;
    // Members: sector PRODUCAO, sector ADMINISTRATIVO, none, none (name with an accent), a dropped one.
    static constexpr qint64 Ana = 10, Bruno = 11, Carlos = 12, Jose = 13, Daniel = 14;

    void SetUp() override
    {
        ComBanco::SetUp();
        executa("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        executa("insert into conta (cta_codigo, cta_descricao) values (1, 'BANCO BOLETOS')");
        executa("insert into setor (set_codigo, set_descricao) values (1, 'PRODUCAO')");
        executa("insert into setor (set_codigo, set_descricao) values (2, 'ADMINISTRATIVO')");
        executa("insert into convenio (cvo_codigo, cid_codigo, cvo_nome, cvo_cnpj, cvo_endereco, cvo_numero, cvo_cep, "
                "cvo_fone, cvo_descontoperc) values (1, 1, 'METALURGICA ACO FORTE LTDA', '12.345.678/0001-90', "
                "'AV. BRASIL', '100', '87000-000', '(44) 3222-1000', 10)");
        // No cid_codigo and no discount percent are given, so both take the column's default or
        // null.
        executa("insert into convenio (cvo_codigo, cvo_nome, cvo_cnpj, cvo_endereco, cvo_numero, cvo_cep, cvo_fone) "
                "values (2, 'PADARIA SEM CIDADE', '98.765.432/0001-10', 'RUA B', '5', '87000-001', '(44) 3000-0000')");
        // A setor of 0 stands for no sector and is bound as null below; the other numbers are the
        // codes inserted above.
        const struct {
            qint64 codigo;
            int contrato;
            const char *nome;
            int setor;
        } membros[] = {{Ana, 1001, "ANA SILVA", 1},
                       {Bruno, 1002, "BRUNO COSTA", 2},
                       {Carlos, 1003, "CARLOS LIMA", 0},
                       {Jose, 1004, "JOSÉ SOUZA", 0},
                       {Daniel, 1005, "DANIEL ROCHA", 1}};
        // Each member belongs to agreement 1, even when a test stores his title in a closing of
        // agreement 2.
        for (const auto &m : membros)
            dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, "
                                        "set_codigo, cvo_codigo) values (?, 1, ?, ?, ?, 1)"),
                         {m.codigo, m.contrato, QString::fromUtf8(m.nome), m.setor ? QVariant(m.setor) : QVariant()});
    }

    void executa(const char *sql) { dm().executa(QString::fromUtf8(sql)); }

    // A stored closing of the agreement: header figures as the closing screen
    // computes them (the percent on the monthly fees only) and the titles, due
    // in the reference month. Its code.
    qint64 fechamento(qint64 convenio, const QString &referencia, const char *percentual,
                      const std::vector<TituloFechamento> &titulos, const QString &obs = {})
    {
        // Sums by nature give the header columns; `outros` gathers all that is not a monthly fee
        // and so takes no discount.
        std::map<int, Money> porNatureza;
        Money outros;
        for (const TituloFechamento &t : titulos) {
            // Dropped titles are skipped here only; the second loop below still stores them.
            if (t.situacao != 1) continue;
            // The text must be a number with a decimal point, since the result is dereferenced
            // without a check.
            const Money v = *Money::fromSql(QString::fromLatin1(t.valor));
            porNatureza[t.natureza] += v;
            if (t.natureza != 1) outros += v;
        }
        const Money perc = *Money::fromSql(QString::fromLatin1(percentual));
        // operator[] adds a zero entry when the closing has no monthly fee, so the discount comes
        // out as zero.
        const Money mensalidade = porNatureza[1];
        // The percent's units are hundredths: "10.00" is 1000 units, so 150,00 x 1000 / 10000
        // gives 15,00.
        const Money desconto = mensalidade.mulDiv(perc.units(), 10000);
        // Codes run 1, 2, 3 within one test; tests rely on this through the series 100 + code.
        const qint64 codigo = ++m_fechamentos;
        // Natures without a column here, such as 7, still enter the subtotal and the total through
        // `outros`.
        dm().executa(QStringLiteral("insert into fechamentoconvenio (fcv_codigo, cvo_codigo, fcv_refente, cta_codigo, "
                                    "fcv_vlrmensalidade, fcv_vlrremocao, fcv_vlrequipamento, fcv_vlrtxadesao, "
                                    "fcv_vlrsubtotal, fcv_percdesconto, fcv_vlrdesconto, fcv_total, fcv_obs, "
                                    "fcv_micrologfechamento, fcv_dtfechamento) "
                                    "values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1 - ADMIN', current_timestamp)"),
                     {codigo, convenio, referencia, mensalidade.toVariant(), porNatureza[2].toVariant(),
                      porNatureza[20].toVariant(), porNatureza[3].toVariant(), (mensalidade + outros).toVariant(),
                      perc.toVariant(), desconto.toVariant(), (mensalidade - desconto + outros).toVariant(),
                      obs.isEmpty() ? QVariant() : QVariant(obs)});
        // The reference must read MM/yyyy: "03/2024" becomes 10/03/2024.
        const QDate vencimento = QDate::fromString(QStringLiteral("10/") + referencia, QStringLiteral("dd/MM/yyyy"));
        int parcela = 0;
        for (const TituloFechamento &t : titulos) {
            // The member's name and contract are copied into the closing's row, next to the
            // holder's name from the test, which may differ from it.
            const QVariantMap m = umaLinha(QStringLiteral("select pes_contrato, pes_nome from pessoa where pes_codigo = ?"),
                                           {t.membro});
            // The series is 100 + the closing's code and the instalments count from 1. A braced
            // list is evaluated left to right, so addDays sees the raised instalment: for
            // "03/2024" the first three titles fall due on 11/03, 12/03 and 10/03.
            dm().executa(QStringLiteral("insert into fechamentoconveniorpg (fcv_codigo, rpg_codigo, rpg_parcela, "
                                        "fcr_situacao, rpg_dtvencimento, rpg_valor, rpg_natureza, rpg_titular, "
                                        "pes_associado, pes_contrato, pes_codigo) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {codigo, 100 + codigo, ++parcela, t.situacao, vencimento.addDays(parcela % 3),
                          Money::fromSql(QString::fromLatin1(t.valor))->toVariant(), t.natureza,
                          QString::fromUtf8(t.titular), m.value(QStringLiteral("PES_NOME")),
                          m.value(QStringLiteral("PES_CONTRATO")), t.membro});
        }
        return codigo;
    }

    // The closing of March 2024 of the Maringá agreement, 10 % off the
    // monthly fees (150,00): discount 15,00, others 75,50, total 210,50.
    qint64 fechamentoMarco()
    {
        // 80,00 + 50,00 + 20,00 are the fees and 30,00 + 45,50 the others. Bruno's titles bear
        // another holder's name, Jose's lacks the accent of his record, and Daniel's 99,00 is
        // stored as dropped.
        return fechamento(ConvenioMaringa, QStringLiteral("03/2024"), "10.00",
                          {{Ana, "ANA SILVA", 1, "80.00"},
                           {Bruno, "MARIA COSTA", 1, "50.00"},
                           {Bruno, "MARIA COSTA", 20, "30.00"},
                           {Carlos, "CARLOS LIMA", 2, "45.50"},
                           {Jose, "JOSE SOUZA", 1, "20.00"},
                           {Daniel, "DANIEL ROCHA", 1, "99.00", 0}},
                          QStringLiteral("PAGAMENTO ATÉ O DIA 10"));
    }

    // Every printed line of the document: the texts sharing a height, left to
    // right, joined by a blank.
    static QStringList linhas(const relatorio::Documento &doc)
    {
        QStringList r;
        for (const relatorio::Pagina &p : doc.paginas) {
            // Only text items are collected; they are pointed to, not copied, so the document must
            // outlive the loop.
            std::vector<const relatorio::TextoPagina *> t;
            for (const auto &item : p.itens)
                if (auto *texto = std::get_if<relatorio::TextoPagina>(&item)) t.push_back(texto);
            // Tops less than 0.5 apart count as one line, ordered by their left edges.
            std::stable_sort(t.begin(), t.end(), [](auto *a, auto *b) {
                if (std::abs(a->caixa.top() - b->caixa.top()) >= 0.5) return a->caixa.top() < b->caixa.top();
                return a->caixa.left() < b->caixa.left();
            });
            // Above the page's texts, so the first text of each page opens a new line and the join
            // below has a line to extend.
            double topo = -100;
            for (auto *texto : t) {
                if (std::abs(texto->caixa.top() - topo) >= 0.5) {
                    r << texto->texto;
                    // The line's height is that of its first text; later texts are measured
                    // against it.
                    topo = texto->caixa.top();
                } else {
                    r.last() += u' ' + texto->texto;
                }
            }
        }
        return r;
    }

private:
    // Grows with each stored closing and starts again at 0 with each test's new fixture.
    qint64 m_fechamentos = 0;
};

}  // namespace velkor::teste
