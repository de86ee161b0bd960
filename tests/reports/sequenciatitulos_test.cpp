// Generated sequences of events across the modules that own or hold a
// member's titles, each checked after every step against a small model:
// funerals made, remade (a new discount and split), moved to another member
// and deleted; loans billed, deleted and returned; slips issued and sent to
// the bank; instalments received at the desk whole, in part or wholly by
// discount, and those receipts reversed; open titles renegotiated; an
// agreement's month closed.
//
// The model knows from the events alone which titles something holds (a
// slip, a live receipt, a renegotiation, a closing) and so which rewrites
// and deletes must be refused. After every step: every series holds the
// instalments the model has, summing to its service; no held title changed
// or vanished; the held-title rule says held exactly for the titles the
// model holds; a deleted service left no title behind.
//
// A failure names its seed; VELKOR_TITULOS_SEMENTE=n runs that sequence alone.

#include "fixturecaixaproprio.h"

#include "members/renegociacao.h"
#include "members/tituloretido.h"
#include "partners/fechamentoconvenio.h"
#include "services/devolucaoemprestimo.h"
#include "services/emprestimos.h"
#include "services/financeiroemprestimo.h"
#include "services/funerais.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <random>
#include <set>

namespace velkor::teste {
namespace {

using ChaveTitulo = std::pair<qint64, int>;  // rpg_codigo, rpg_parcela

// A title as the check compares it.
struct FotoTitulo {
    Money valor;
    QDate vencimento;
    qint64 membro = 0;
    QString historico;
    // The defaulted comparison covers all four fields, so a change of value, due date, member or
    // history text alone makes a held title count as changed.
    bool operator==(const FotoTitulo &) const = default;
    QString texto() const
    {
        return QStringLiteral("%1 %2 %3 %4").arg(valor.toBr(), vencimento.toString(Qt::ISODate)).arg(membro).arg(historico);
    }
};

// A funeral or a loan as the model knows it. Entries stay in the vector after a deletion, so
// confere can go on checking that the series is empty.
struct ServicoTitulos {
    bool funeral = true;
    qint64 codigo = 0;  // ful_codigo or ept_codigo
    qint64 membro = 0;
    // Together with an instalment number from parcelas this forms the ChaveTitulo used everywhere
    // else.
    qint64 serie = 0;   // the funeral's series, the loan's one generation
    // Compared with the recorded sum only while devolvido is false; a return may drop instalments
    // and leaves this value as billed.
    Money total;
    bool existe = true;
    bool devolvido = false;
    // Keys start at 1, while the vectors the instalments are copied from start at 0.
    std::map<int, Money> parcelas;  // what the series holds, by instalment
};

// One entry per receipt, not per title: a title received twice in part has two entries and stays
// held until both are reversed.
struct RecebimentoTitulo {
    ChaveTitulo titulo;
    // Stays 0 when the settlement handed back no movement; such a receipt is never picked for
    // reversal and so holds its title to the end.
    qint64 movimento = 0;
    bool estornado = false;
};

struct ModeloTitulos {
    std::vector<ServicoTitulos> servicos;
    // These sets only grow: no event takes a slip, a renegotiation or a closing back. A title in
    // one of them is held for the rest of the sequence, and only receipts can stop holding.
    std::set<ChaveTitulo> boletos, renegociados, fechados;
    std::vector<RecebimentoTitulo> recebimentos;
    std::map<ChaveTitulo, FotoTitulo> fotos;  // taken when the title became held

    // Any one holder is enough. A title with a slip and a reversed receipt is still held by the
    // slip; one with nothing but reversed receipts is free.
    bool retido(const ChaveTitulo &c) const
    {
        if (boletos.count(c) || renegociados.count(c) || fechados.count(c)) return true;
        for (const RecebimentoTitulo &r : recebimentos)
            if (!r.estornado && r.titulo == c) return true;
        return false;
    }
    // Looks only at the instalments the series has now, so a loan's instalments dropped by a
    // return no longer count.
    bool algumRetido(const ServicoTitulos &s) const
    {
        for (const auto &[p, v] : s.parcelas)
            if (retido({s.serie, p})) return true;
        return false;
    }
};

// The parameter is the number of the block of seeds, not a seed.
class SequenciaTitulos : public FixtureCaixaProprio, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int Caixa = 100;

    // Adds to the base fixture what the events rely on: the account plans for both kinds of
    // service, a funeral home, the two products and an open desk.
    void SetUp() override
    {
        FixtureCaixaProprio::SetUp();
        auto &s = sessao();
        // 40 and 42 must match the planoconta rows inserted below.
        s.InfoCfg.Cfg_PclFuneral = 40;
        s.InfoCfg.Cfg_PlcEmprestimo = 42;
        // Order matters where rows refer to each other: the city comes before the funeral home
        // that names it. The product prices, 700 and 300, are the ones the funeral event puts in
        // its items.
        const char *sql[] = {
            "insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (40, 'FUNERAIS', 'C')",
            "insert into planoconta (plc_codigo, plc_descricao, plc_natureza) values (42, 'EMPRESTIMOS', 'C')",
            "insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')",
            "insert into funeraria (fun_codigo, fun_nome, cid_codigo) values (1, 'FUNERARIA PAZ', 1)",
            "insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza) values (1, 'URNA', 700, 0)",
            "insert into produto (pro_codigo, pro_descricao, pro_valor, pro_natureza) values (2, 'VELORIO', 300, 1)",
            "update conta set cta_boleto = 1 where cta_codigo = 9",
        };
        for (const char *c : sql) dm().executa(QString::fromUtf8(c));
        caixista(Caixa, Caixa, Hoje);
    }

    // The sequence of a seed on members and an agreement of its own: 12 to
    // 27 events; false once a check failed.
    bool sequencia(unsigned semente)
    {
        // Seed 1 gives 13 steps, seed 15 gives 27 and seed 16 starts over at 12.
        const int passos = 12 + int(semente % 16);
        std::mt19937 rng(semente);
        // Draws from 0 to n - 1, so n must be at least 1; callers test for an empty list first.
        // Each draw moves the generator on, so adding, removing or reordering a draw anywhere
        // changes what every seed does from there on. The distribution is left to the standard
        // library, so another library may give other sequences for the same seed.
        const auto sorteio = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
        const qint64 convenio = semente;
        dm().executa(QStringLiteral("insert into convenio (cvo_codigo, cvo_nome) values (?, ?)"),
                     {convenio, QStringLiteral("EMPRESA %1").arg(semente)});
        std::vector<qint64> membros;
        for (int i = 1; i <= 3; ++i) {
            // Ten codes are set apart per seed: seed 3 gets 1031, 1032 and 1033, seed 4 starts at
            // 1041.
            const qint64 m = qint64(semente) * 10 + i + 1000;
            // cvo_codigo ties the three members to the seed's agreement, whose months the last
            // event closes.
            dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_contrato, pes_nome, emp_codigo, "
                                        "cid_codigo, pes_situacao, cvo_codigo) values (?, 1, ?, ?, 1, 1, 1, ?)"),
                         {m, m, QStringLiteral("MEMBRO %1").arg(m), convenio});
            membros.push_back(m);
        }
        ModeloTitulos m;
        QStringList feitos;
        for (int passo = 0; passo < passos; ++passo) {
            // The event runs before the trace is set, because its description is part of the
            // trace. A failure inside aplica is therefore placed by the list of events printed
            // below.
            const QString feito = aplica(m, membros, convenio, sorteio);
            feitos << feito;
            SCOPED_TRACE(QStringLiteral("semente %1, passo %2: %3").arg(semente).arg(passo + 1).arg(feito).toStdString());
            // Skipped when the event itself went against expectation: the model may then no longer
            // match the database, and its differences would only add noise.
            if (!::testing::Test::HasFailure()) confere(m);
            // The EXPECT checks do not stop the test, so this does. Later steps would build on a
            // model already known to be wrong.
            if (::testing::Test::HasFailure()) {
                ADD_FAILURE() << "sequência da semente " << semente << " (VELKOR_TITULOS_SEMENTE=" << semente
                              << "): " << feitos.join(QStringLiteral("; ")).toStdString();
                return false;
            }
        }
        return true;
    }

private:
    // Reads the title as it is in the database now. A missing row gives an empty FotoTitulo, which
    // differs from the photo of a real title, and that is how confere notices that a held title
    // vanished.
    FotoTitulo foto(const ChaveTitulo &c)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_valor, rpg_dtvencimento, pes_codigo, rpg_historico from recpag "
                                                  "where rpg_codigo = ? and rpg_parcela = ?"),
                                   {c.first, c.second});
        if (!q.next()) return {};
        return {Money::fromVariant(q.value(0)), q.value(1).toDate(), q.value(2).toLongLong(), q.value(3).toString()};
    }
    // A title becomes held: what it carries is fixed from now on.
    void prende(ModeloTitulos &m, const ChaveTitulo &c)
    {
        // The first photo stays. If a title with a slip is then received, a fresh photo would hide
        // a change the receipt made. For a title not held before, callers take the photo after the
        // event, so what that event itself wrote is part of the baseline.
        if (!m.fotos.count(c)) m.fotos[c] = foto(c);
    }
    // Call it after the model dropped the holder, since it asks retido again. The photo goes only
    // if nothing else holds the title; from then on the title may be rewritten or deleted.
    void solta(ModeloTitulos &m, const ChaveTitulo &c)
    {
        if (!m.retido(c)) m.fotos.erase(c);
    }
    // Has the same shape as ServicoTitulos::parcelas, so the two maps compare directly by
    // instalment number and value. An empty map means the series has no titles.
    std::map<int, Money> parcelasGravadas(const ServicoTitulos &s)
    {
        std::map<int, Money> r;
        QSqlQuery q = dm().executa(QStringLiteral("select rpg_parcela, rpg_valor from recpag where rpg_codigo = ?"),
                                   {s.serie});
        while (q.next()) r[q.value(0).toInt()] = Money::fromVariant(q.value(1));
        return r;
    }
    // The open instalments of the seed's services still receivable.
    std::vector<ChaveTitulo> abertos(const ModeloTitulos &m, bool semBoleto = false)
    {
        std::vector<ChaveTitulo> r;
        for (const ServicoTitulos &s : m.servicos) {
            if (!s.existe) continue;
            for (const auto &[p, v] : s.parcelas) {
                const ChaveTitulo c{s.serie, p};
                if (m.renegociados.count(c) || (semBoleto && m.boletos.count(c))) continue;
                if (Money::fromVariant(umValor(QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? "
                                                              "and rpg_parcela = ?"),
                                               {c.first, c.second})) > Money())
                    r.push_back(c);
            }
        }
        return r;
    }
    // Draws one existing service of the kind asked for, or returns null without drawing when there
    // is none. The pointer goes into m.servicos and is good only until a service is added, so an
    // event that uses it must not push one.
    template <class Sorteio>
    ServicoTitulos *umServico(ModeloTitulos &m, Sorteio &sorteio, bool funeral, bool naoDevolvido = false)
    {
        std::vector<ServicoTitulos *> v;
        for (ServicoTitulos &s : m.servicos)
            if (s.existe && s.funeral == funeral && !(naoDevolvido && s.devolvido)) v.push_back(&s);
        return v.empty() ? nullptr : v[size_t(sorteio(int(v.size())))];
    }
    static QString recusado(const Desfecho &d) { return d.ok() ? QString() : QStringLiteral(" (recusado)"); }
    // A refusal must be reported as one: a call that merely fails, with recusou() false, does not
    // pass as the expected refusal.
    void esperado(const Desfecho &d, bool recusa, const QString &oque)
    {
        if (recusa)
            EXPECT_TRUE(d.recusou()) << oque.toStdString() << " devia ser recusado: " << d.texto.toStdString();
        else
            EXPECT_TRUE(d.ok()) << oque.toStdString() << " foi recusado: " << d.texto.toStdString();
    }

    // Draws one event, runs it through the real module, checks the outcome against what the model
    // foretells and only then updates the model. Returns the description for the failure report;
    // an event with nothing to act on says so and changes nothing.
    template <class Sorteio>
    QString aplica(ModeloTitulos &m, const std::vector<qint64> &membros, qint64 convenio, Sorteio &sorteio)
    {
        // Drawn for every event, even those that ignore it, so it always takes one draw before the
        // event is chosen.
        const qint64 membro = membros[size_t(sorteio(int(membros.size())))];
        // Twelve equal chances: a funeral has two of them, each other numbered event one, and the
        // last is shared by renegotiation and closing.
        switch (sorteio(12)) {
        case 0:
        case 1: {  // a funeral
            DadosFuneral f;
            f.membro = membro;
            f.dependente = 0;
            f.falecido = QStringLiteral("MEMBRO %1").arg(membro);
            f.funeraria = 1;
            f.dtLancamento = Hoje;
            f.pagadorNome = QStringLiteral("ANA");
            f.pagadorCpf = QStringLiteral("529.982.247-25");
            f.pagadorRg = QStringLiteral("998877");
            f.pagadorFone = QStringLiteral("(44) 99999-0000");
            // One or two urns: with two, the subtotal is 1400 + 300 = 1700, and a discount of 50
            // leaves a total of 1650 to split into one to three instalments.
            const int urnas = 1 + sorteio(2);
            f.itens = {{1, QStringLiteral("URNA"), Quantidade::fromInt(urnas), PrecoUnitario::fromInt(700),
                        Money::fromInt(700 * urnas)},
                       {2, QStringLiteral("VELORIO"), Quantidade::fromInt(1), PrecoUnitario::fromInt(300), Money::fromInt(300)}};
            f.desconto = Money::fromInt(sorteio(3) * 25);
            f.subtotal = SomaItens(f.itens);
            f.total = f.subtotal - f.desconto;
            f.parcelas = 1 + sorteio(3);
            f.formaPgto = f.parcelas > 1 ? 1 : 0;
            EXPECT_TRUE(GeraParcelasFuneral(f.total, f.parcelas, Hoje.addDays(10 + sorteio(60)), f.financeiro).ok());
            // f.codigo and f.serie are read from f after this call, so the model entry can only be
            // built once the funeral is saved.
            const Desfecho d = GravaFuneral(dm(), ModoCadastro::Inclusao, f);
            esperado(d, false, QStringLiteral("funeral"));
            ServicoTitulos s{true, f.codigo, membro, f.serie, f.total};
            for (int i = 0; i < f.financeiro.size(); ++i) s.parcelas[i + 1] = f.financeiro[i].valor;
            m.servicos.push_back(s);
            return QStringLiteral("funeral %1 de %2 em %3").arg(f.codigo).arg(f.total.toBr()).arg(f.parcelas);
        }
        case 2: {  // a funeral remade: a new discount, split again
            ServicoTitulos *s = umServico(m, sorteio, true);
            if (!s) return QStringLiteral("nenhum funeral a refazer");
            // Loads the saved funeral so that only discount, total and instalments differ from
            // what is recorded.
            DadosFuneral f = *CarregaFuneral(dm(), s->codigo);
            // Replaces the old discount rather than adding to it: the total is worked out again
            // from the loaded subtotal. On 1000, a draw of 3 gives a discount of 60 and a total of
            // 940.
            f.desconto = Money::fromInt(sorteio(5) * 20);
            f.total = f.subtotal - f.desconto;
            f.parcelas = 1 + sorteio(3);
            EXPECT_TRUE(GeraParcelasFuneral(f.total, f.parcelas, Hoje.addDays(5 + sorteio(60)), f.financeiro).ok());
            // One held instalment is enough to refuse the whole remake, since it splits the series
            // again.
            const bool recusa = m.algumRetido(*s);
            const Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, f);
            esperado(d, recusa, QStringLiteral("refazer o funeral"));
            // On a refusal the model keeps the old total and instalments, so confere also shows
            // that the refused call left the series as it was.
            if (d.ok()) {
                s->total = f.total;
                // The new split may have fewer instalments than the old; without the clear, going
                // from three to one would leave 2 and 3 in the model.
                s->parcelas.clear();
                for (int i = 0; i < f.financeiro.size(); ++i) s->parcelas[i + 1] = f.financeiro[i].valor;
            }
            return QStringLiteral("funeral %1 refeito em %2 de %3%4")
                .arg(s->codigo)
                .arg(f.parcelas)
                .arg(f.total.toBr(), recusado(d));
        }
        case 3: {  // a funeral moved to another member
            ServicoTitulos *s = umServico(m, sorteio, true);
            if (!s) return QStringLiteral("nenhum funeral a mudar");
            DadosFuneral f = *CarregaFuneral(dm(), s->codigo);
            f.membro = membro;
            f.falecido = QStringLiteral("MEMBRO %1").arg(membro);
            // The member drawn may be the one the funeral already has. The alteration is then
            // saved with the same member, and a slip alone must not refuse it.
            const bool muda = membro != s->membro;
            const Desfecho d = GravaFuneral(dm(), ModoCadastro::Alteracao, f);
            // A settlement or a closing refuses any alteration; a slip or a
            // renegotiation only one that changes the titles.
            bool recusa = false;
            for (const auto &[p, v] : s->parcelas) {
                const ChaveTitulo c{s->serie, p};
                // A title in a closing refuses with or without a change of member. One held by a
                // slip or a renegotiation refuses only with a change; live receipts are looked for
                // separately below, as they too refuse either way.
                if (m.fechados.count(c) || (m.retido(c) && muda)) recusa = true;
                for (const RecebimentoTitulo &r : m.recebimentos)
                    if (!r.estornado && r.titulo == c) recusa = true;
            }
            esperado(d, recusa, QStringLiteral("mudar o funeral de associado"));
            // The instalments in the model stay as they are: a move changes neither their number
            // nor their values.
            if (d.ok()) s->membro = membro;
            return QStringLiteral("funeral %1 para o associado %2%3").arg(s->codigo).arg(membro).arg(recusado(d));
        }
        case 4: {  // a funeral deleted
            ServicoTitulos *s = umServico(m, sorteio, true);
            if (!s) return QStringLiteral("nenhum funeral a excluir");
            const Desfecho d = ExcluiFuneral(dm(), s->codigo, QStringLiteral("Funeral"));
            esperado(d, m.algumRetido(*s), QStringLiteral("excluir o funeral"));
            // From here on confere wants the series empty, and abertos and umServico pass the
            // service over.
            if (d.ok()) s->existe = false;
            return QStringLiteral("funeral %1 excluído%2").arg(s->codigo).arg(recusado(d));
        }
        case 5: {  // a loan billed
            // The loan row is inserted directly, with a code from the generator; only its titles
            // go through the module under test.
            const qint64 codigo = umValor(QStringLiteral("select gen_id(gen_emprestimo, 1) from rdb$database")).toLongLong();
            const Money total = Money::fromInt(60 + 20 * sorteio(5));
            dm().executa(QStringLiteral("insert into emprestimo (ept_codigo, emp_codigo, pes_codigo, dep_codigo, "
                                        "ept_dtemprestimo, ept_dtvencimento, ept_vlrtotal, ept_associado) "
                                        "values (?, 1, ?, 0, ?, ?, ?, 'MEMBRO')"),
                         {codigo, membro, Hoje, Hoje.addMonths(3), total.toVariant()});
            FinanceiroEmprestimo f;
            f.emprestimo = codigo;
            f.membro = membro;
            f.nome = QStringLiteral("MEMBRO %1").arg(membro);
            f.valor = total;
            const int n = 1 + sorteio(4);
            // One to four instalments that must add up to the total, which is 60 to 140 in steps
            // of 20.
            EXPECT_TRUE(GeraParcelasEmprestimo(total, n, Hoje.addDays(10 + sorteio(30)), f.linhas).ok());
            qint64 serie = 0;
            // serie is filled in by this call and is needed for the model entry below.
            esperado(LancaFinanceiroEmprestimo(dm(), f, &serie), false, QStringLiteral("financeiro do empréstimo"));
            ServicoTitulos s{false, codigo, membro, serie, total};
            for (int i = 0; i < f.linhas.size(); ++i) s.parcelas[i + 1] = f.linhas[i].valor;
            m.servicos.push_back(s);
            return QStringLiteral("empréstimo %1 de %2 em %3").arg(codigo).arg(total.toBr()).arg(n);
        }
        case 6: {  // a loan deleted
            ServicoTitulos *s = umServico(m, sorteio, false);
            if (!s) return QStringLiteral("nenhum empréstimo a excluir");
            const Desfecho d = ExcluiEmprestimo(dm(), s->codigo, QStringLiteral("Empréstimo"));
            esperado(d, m.algumRetido(*s), QStringLiteral("excluir o empréstimo"));
            if (d.ok()) s->existe = false;
            return QStringLiteral("empréstimo %1 excluído%2").arg(s->codigo).arg(recusado(d));
        }
        case 7: {  // a loan returned: its free instalments due after the return go
            // The last argument leaves out loans already returned, so a loan is returned at most
            // once.
            ServicoTitulos *s = umServico(m, sorteio, false, true);
            if (!s) return QStringLiteral("nenhum empréstimo a devolver");
            const QDate data = Hoje.addDays(sorteio(70));
            std::map<int, QDate> vencimentos;
            // Due dates are read before the return, because the rows it removes could no longer be
            // asked for theirs.
            for (const auto &[p, v] : s->parcelas) vencimentos[p] = foto({s->serie, p}).vencimento;
            const Desfecho d = DevolveEmprestimo(dm(), {s->codigo, data, QStringLiteral("10:00"), {}, true});
            esperado(d, false, QStringLiteral("devolver o empréstimo"));
            s->devolvido = true;
            for (auto it = s->parcelas.begin(); it != s->parcelas.end();) {
                const ChaveTitulo c{s->serie, it->first};
                // Strictly later than the return: with a return on day 20, a free instalment due
                // on day 20 stays and one due on day 21 goes. A held one stays whatever its due
                // date.
                if (!m.retido(c) && vencimentos[it->first] > data)
                    it = s->parcelas.erase(it);
                else
                    ++it;
            }
            return QStringLiteral("empréstimo %1 devolvido em %2").arg(s->codigo).arg(data.toString(Qt::ISODate));
        }
        // The slip is written straight into the title's columns. A title gets at most one, as
        // abertos(m, true) leaves out those that have it.
        case 8: {  // a slip issued, perhaps sent in a remittance
            const std::vector<ChaveTitulo> v = abertos(m, true);
            if (v.empty()) return QStringLiteral("nenhum título para boleto");
            const ChaveTitulo c = v[size_t(sorteio(int(v.size())))];
            const bool remessa = sorteio(2) == 0;
            // Without a remittance, rem_codigo and rpg_dtrem are written as null, so titles with a
            // slip but not yet sent are covered as well.
            dm().executa(QStringLiteral("update recpag set rpg_nossonumero = ?, rem_codigo = ?, rpg_dtrem = ? "
                                        "where rpg_codigo = ? and rpg_parcela = ?"),
                         {QStringLiteral("%1%2").arg(c.first).arg(c.second), remessa ? QVariant(77) : QVariant(),
                          remessa ? QVariant(Hoje) : QVariant(QMetaType(QMetaType::QDate)), c.first, c.second});
            m.boletos.insert(c);
            prende(m, c);
            return QStringLiteral("boleto do título %1/%2%3").arg(c.first).arg(c.second).arg(remessa ? " na remessa" : "");
        }
        case 9: {  // a receipt at the desk: whole, in part or wholly by discount
            const std::vector<ChaveTitulo> v = abertos(m);
            if (v.empty()) return QStringLiteral("nenhum título a receber");
            const ChaveTitulo c = v[size_t(sorteio(int(v.size())))];
            const int modo = sorteio(3);
            financeiro::Liquidacao l;
            l.caixa = Caixa;
            l.conta = ContaCaixa;
            l.data = Hoje;
            l.historico = QStringLiteral("RECIBO");
            financeiro::ParcelaLiquidada p;
            p.codigo = c.first;
            p.parcela = c.second;
            // Read again right before the receipt, so that the balance listed is the current one
            // even after earlier receipts in part.
            p.pendenteListado = Money::fromVariant(umValor(
                QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                {c.first, c.second}));
            p.valor = p.pendenteListado;
            // A receipt in part takes 1 and leaves the rest open for a later event. A balance of 1
            // or less is received whole, though the description still says part.
            if (modo == 1 && p.valor > Money::fromInt(1)) p.valor = Money::fromInt(1);
            // The discount equals the whole value received.
            if (modo == 2) p.desconto = p.valor;
            l.parcelas.push_back(p);
            financeiro::MeioLiquidacao meio;
            meio.valor = p.pago();
            l.meios.push_back(meio);
            std::vector<qint64> movs;
            esperado(financeiro::GravaLiquidacao(dm(), l, nullptr, &movs), false, QStringLiteral("receber"));
            prende(m, c);
            // A receipt with no movement is recorded too: it still holds the title, but the
            // reversal event cannot choose it.
            m.recebimentos.push_back({c, movs.empty() ? 0 : movs.front()});
            return QStringLiteral("recebido %1 de %2/%3 (%4)")
                .arg(p.valor.toBr())
                .arg(c.first)
                .arg(c.second)
                .arg(modo == 2 ? QStringLiteral("desconto") : modo == 1 ? QStringLiteral("parte") : QStringLiteral("todo"));
        }
        case 10: {  // a receipt reversed at the desk
            std::vector<RecebimentoTitulo *> v;
            // Only live receipts with a movement can be reversed, as the movement is what the call
            // is given.
            for (RecebimentoTitulo &r : m.recebimentos)
                if (!r.estornado && r.movimento > 0) v.push_back(&r);
            if (v.empty()) return QStringLiteral("nenhum recebimento a estornar");
            RecebimentoTitulo *r = v[size_t(sorteio(int(v.size())))];
            const Desfecho d = financeiro::EstornaMovimento(dm(), {r->movimento, QStringLiteral("Caixa"), {}});
            esperado(d, false, QStringLiteral("estornar"));
            if (d.ok()) {
                // Must come before solta, which would otherwise still find this receipt live and
                // keep the photo.
                r->estornado = true;
                solta(m, r->titulo);
            }
            return QStringLiteral("estornado o recebimento de %1/%2").arg(r->titulo.first).arg(r->titulo.second);
        }
        default: {  // a renegotiation of one of the member's open titles, or an agreement's month closed
            if (sorteio(2) == 0) {
                std::vector<ChaveTitulo> v;
                // The member is read from the title itself, because a funeral may have been moved
                // since it was made.
                for (const ChaveTitulo &c : abertos(m))
                    if (foto(c).membro == membro) v.push_back(c);
                if (v.empty()) return QStringLiteral("nada a renegociar");
                const ChaveTitulo c = v[size_t(sorteio(int(v.size())))];
                PedidoRenegociacao p;
                p.membro = membro;
                p.titulos = {{c.first, c.second}};
                // The preview is built from this balance, so a title already received in part is
                // renegotiated for what is left of it.
                p.totalSelecionado = Money::fromVariant(umValor(
                    QStringLiteral("select rpg_vlrpendente from recpag where rpg_codigo = ? and rpg_parcela = ?"),
                    {c.first, c.second}));
                p.parcelas = 1;
                p.primeiro = Hoje.addDays(30);
                p.previa = MontaPrevia(p.totalSelecionado, 1, p.primeiro);
                esperado(GravaRenegociacao(dm(), p, QStringLiteral("Renegociação")), false, QStringLiteral("renegociar"));
                prende(m, c);
                // The original title leaves abertos for good. No service is added for what the
                // renegotiation creates, so the series checks do not follow it.
                m.renegociados.insert(c);
                return QStringLiteral("renegociado %1/%2").arg(c.first).arg(c.second);
            }
            // One of three months from the current one, so the same month may come up again in a
            // sequence.
            const QDate mes = Hoje.addMonths(sorteio(3));
            const QString referencia = mes.toString(QStringLiteral("MM/yyyy"));
            FechamentoConvenio f;
            const Desfecho carregado = CarregaFechamentoConvenio(dm(), convenio, referencia, f);
            // A month that cannot be loaded, or whose closing already has a code, ends the step
            // without writing anything.
            if (!carregado.ok() || f.codigo > 0) return QStringLiteral("mês %1 sem fechamento novo").arg(referencia);
            f.conta = Banco;
            esperado(GravaFechamentoConvenio(dm(), f), false, QStringLiteral("fechamento do convênio"));
            const bool fecha = sorteio(2) == 0;
            if (fecha) esperado(FechaConvenio(dm(), f.codigo, QStringLiteral("3 - GERENTE")), false, QStringLiteral("fechar"));
            // The titles become held as soon as the closing is saved, whether or not it was also
            // closed above: the held-title rule is expected to say so in both cases.
            for (const LinhaFechamento &l : f.linhas) {
                const ChaveTitulo c{l.serie, l.parcela};
                prende(m, c);
                m.fechados.insert(c);
            }
            return QStringLiteral("fechamento de %1 (%2 títulos%3)")
                .arg(referencia)
                .arg(f.linhas.size())
                .arg(fecha ? QStringLiteral(", fechado") : QString());
        }
        }
    }

    // Compares the whole database side of this seed with the model after each step and only reads,
    // so it can run at any point between events.
    void confere(const ModeloTitulos &m)
    {
        for (const ServicoTitulos &s : m.servicos) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(s.funeral ? "funeral" : "empréstimo").arg(s.codigo).toStdString());
            const std::map<int, Money> gravadas = parcelasGravadas(s);
            if (!s.existe) {
                EXPECT_TRUE(gravadas.empty()) << "títulos de um serviço excluído";
                continue;
            }
            // Compares numbers and values together, so a missing, extra or altered instalment
            // shows up even when the sum still agrees.
            EXPECT_EQ(gravadas, s.parcelas) << "parcelas da série";
            Money soma;
            for (const auto &[p, v] : gravadas) soma += v;
            if (!s.devolvido) {
                EXPECT_EQ(soma, s.total) << "a série soma o serviço";
            }
            for (const auto &[p, v] : gravadas) {
                const ChaveTitulo c{s.serie, p};
                // Asked for each recorded instalment, free ones included, so the rule fails both
                // when it misses a holder and when it reports one the model does not have.
                const std::optional<TituloRetido> r = TituloRetidoPor(dm(), c.first, c.second);
                EXPECT_EQ(r.has_value(), m.retido(c))
                    << "regra e modelo sobre " << c.first << "/" << c.second << ": " << (r ? r->texto().toStdString() : "");
            }
        }
        // Goes by the photos, not the services, so it covers each held title the model knows,
        // whichever event made it held.
        for (const auto &[c, f] : m.fotos) {
            const FotoTitulo agora = foto(c);
            EXPECT_EQ(agora, f) << "título retido " << c.first << "/" << c.second << " mudou: " << f.texto().toStdString()
                                << " -> " << agora.texto().toStdString();
        }
    }
};

// 30 sequences in two blocks, each a ctest entry of its own.
TEST_P(SequenciaTitulos, TituloRetidoNuncaMudaESeriesSomamOServico)
{
    // Gives 0 when the variable is unset or not a number, and then the normal blocks run.
    const int unica = qEnvironmentVariableIntValue("VELKOR_TITULOS_SEMENTE");
    if (unica > 0) {
        // Only block 0 runs the single seed; the other block passes without doing anything, so the
        // sequence is not run twice.
        if (GetParam() == 0) {
            EXPECT_TRUE(sequencia(unsigned(unica)));
        }
        return;
    }
    constexpr unsigned PorBloco = 15;
    // Block 0 runs seeds 1 to 15 and block 1 seeds 16 to 30. Seeds start at 1 because 0 means no
    // single seed was asked for.
    const unsigned primeira = unsigned(GetParam()) * PorBloco + 1;
    // Stops at the first seed that fails, since the failure flag belongs to the whole test and
    // would make each later seed look failed too.
    for (unsigned semente = primeira; semente < primeira + PorBloco; ++semente)
        if (!sequencia(semente)) return;
}

// Block numbers must run on from 0 without gaps for the seeds to be contiguous; adding 2 would
// bring in seeds 31 to 45.
INSTANTIATE_TEST_SUITE_P(Blocos, SequenciaTitulos, ::testing::Values(0, 1));

}  // namespace
}  // namespace velkor::teste
