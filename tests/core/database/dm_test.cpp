#include "bancoteste.h"
#include "gravacaoemcurso.h"

#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/base/sinais.h"
#include "core/base/carimbos.h"
#include "core/base/cifra.h"
#include "core/base/extenso.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/money.h"
#include "core/base/sqlliterals.h"
#include "core/base/textos.h"
#include "core/base/validacoes.h"
#include "core/database/auditoria.h"
#include "core/database/datas.h"
#include "core/database/dm.h"
#include "core/database/medidascolunas.h"
#include "core/database/gravacao.h"
#include "core/database/linhas.h"
#include "core/database/preparados.h"
#include "core/database/arquivolocal.h"
#include "core/database/rotinasbanco.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
int contaCidades(TDm &dm, const QString &descricao)
{
    QSqlQuery q = dm.executa(QStringLiteral("select count(*) from cidade where cid_descricao = ?"), {descricao});
    q.next();
    return q.value(0).toInt();
}

void insereCidade(TDm &dm, int codigo, const QString &descricao)
{
    dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
               {codigo, descricao});
}

// A write refused for its text, run straight and prepared: the refusal's
// message each time, marked as a text the database cannot keep.
void confereTextoRecusado(TDm &dm, const QString &sql, const QVariantList &valores, const QString &esperado)
{
    for (const bool preparado : {false, true}) {
        SCOPED_TRACE(sql.toStdString() + (preparado ? " (preparado)" : ""));
        try {
            if (preparado) {
                QSqlQuery q = dm.prepara(sql);
                dm.executaPreparado(q, valores);
            } else {
                dm.executa(sql, valores);
            }
            ADD_FAILURE() << "gravado";
        } catch (const ErroBanco &e) {
            EXPECT_EQ(e.mensagem(), esperado);
            EXPECT_TRUE(e.textoRecusado());
        }
    }
}

}  // namespace

class Transacoes : public ComBanco {};

TEST_F(Transacoes, RotinaInternaEntraNaTransacaoEAExternaDesfazTudo)
{
    {
        Transacao externa;
        insereCidade(dm(), 9001, QStringLiteral("EXTERNA"));
        {
            Transacao interna;  // joins: a savepoint, no commit of its own
            insereCidade(dm(), 9002, QStringLiteral("INTERNA"));
            interna.confirma();
        }
        EXPECT_EQ(dm().nivelTransacao(), 1);
        // leaves without confirming: rollback
    }
    EXPECT_FALSE(dm().emTransacao());
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("EXTERNA")), 0);
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("INTERNA")), 0);
}

TEST_F(Transacoes, CancelamentoInternoDesfazSoOSeuTrabalho)
{
    dm().IniciaTransacao();
    insereCidade(dm(), 9001, QStringLiteral("FICA"));
    dm().IniciaTransacao();
    insereCidade(dm(), 9002, QStringLiteral("SAI"));
    dm().CancelaTransacao();
    dm().ConfirmaTransacao();
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("FICA")), 1);
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("SAI")), 0);
}

TEST_F(Transacoes, ExcecaoNoMeioNaoDeixaEscritaParcial)
{
    try {
        Transacao t;
        insereCidade(dm(), 9001, QStringLiteral("PRIMEIRA"));
        insereCidade(dm(), 9001, QStringLiteral("CHAVE REPETIDA"));
        t.confirma();
        FAIL() << "a chave repetida deveria falhar";
    } catch (const ErroBanco &e) {
        EXPECT_FALSE(e.registroEmUso());
        EXPECT_FALSE(e.sql().isEmpty());
    }
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("PRIMEIRA")), 0);
}

TEST_F(Transacoes, RegistroEmUsoDaMensagemSemTravar)
{
    insereCidade(dm(), 9001, QStringLiteral("ORIGINAL"));
    auto outra = banco().outraConexao();

    Transacao t;  // this workstation edits the row and has not saved yet
    dm().executa(QStringLiteral("update cidade set cid_descricao = 'MINHA' where cid_codigo = 9001"));

    QElapsedTimer relogio;
    relogio.start();
    try {
        Transacao t2(*outra);
        outra->executa(QStringLiteral("update cidade set cid_descricao = 'DELA' where cid_codigo = 9001"));
        t2.confirma();
        FAIL() << "a outra estação deveria ver o registro em uso";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.registroEmUso());
        EXPECT_EQ(e.mensagem(), QStringLiteral("Por favor, tente novamente mais tarde , o registro está em uso"));
    }
    EXPECT_LT(relogio.elapsed(), 30000);  // gave up after its short wait instead of hanging
    EXPECT_FALSE(outra->emTransacao());
}

// A row another workstation deleted while this one waited on it is a row in
// use as well: the write that met it starts over (and finds it gone) instead
// of failing with the engine's own words.
TEST_F(Transacoes, RegistroApagadoEnquantoEsperavaEstaEmUso)
{
    for (const char *escrita : {"update cidade set cid_uf = 'PR' where cid_codigo = 9002",
                                "delete from cidade where cid_codigo = 9002"}) {
        SCOPED_TRACE(escrita);
        insereCidade(dm(), 9002, QStringLiteral("APAGADA"));
        teste::GravacaoEmCurso outra(
            banco(), dm(), [](TDm &b) { b.executa(QStringLiteral("delete from cidade where cid_codigo = 9002")); },
            QStringLiteral("cid_codigo = 9002"));
        ASSERT_TRUE(outra.segura()) << outra.erro().toStdString();
        try {
            Transacao t;
            dm().executa(QString::fromLatin1(escrita));
            t.confirma();
            ADD_FAILURE() << "the write should have met the deleted row";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.registroEmUso()) << e.mensagem().toStdString();
        }
        EXPECT_TRUE(outra.libera()) << outra.erro().toStdString();
    }
}

// A row locked by a read (select ... with lock) is locked as it is fetched,
// not when the statement runs: a row another desk holds past the lock wait
// ends the read with the in-use error, whichever way its rows are read, never
// as a row that is not there.
TEST_F(Transacoes, LeituraTravadaDeRegistroEmUsoNaoViraRegistroAusente)
{
    const QString sql = QStringLiteral("select cid_descricao from cidade where cid_codigo = 9003 with lock");
    const struct {
        const char *nome;
        std::function<void()> le;
    } leituras[] = {
        {"LeLinhas", [&] { LeLinhas(dm(), sql); }},
        {"ProximaLinha",
         [&] {
             QSqlQuery q = dm().executa(sql);
             ProximaLinha(dm(), q);
         }},
        {"PrimeiroValor", [&] { PrimeiroValor(dm(), sql); }},
    };
    insereCidade(dm(), 9003, QStringLiteral("DISPUTADA"));
    auto outra = banco().outraConexao();
    outra->IniciaTransacao();
    outra->executa(QStringLiteral("update cidade set cid_uf = 'PR' where cid_codigo = 9003"));
    const int espera = firebird::esperaBloqueio();
    // Without a wait, and with one the engine ends at its clock's next
    // second, often long before the second has passed.
    for (const int segundos : {0, 1}) {
        firebird::defineEsperaBloqueio(segundos);
        for (const auto &l : leituras) {
            SCOPED_TRACE(std::string(l.nome) + ", espera " + std::to_string(segundos));
            try {
                Transacao t;
                l.le();
                ADD_FAILURE() << "the read should have met the row another desk holds";
            } catch (const ErroBanco &e) {
                EXPECT_TRUE(e.registroEmUso()) << e.mensagem().toStdString();
            }
        }
    }
    firebird::defineEsperaBloqueio(espera);
    outra->CancelaTransacao();
}

// A searched text longer than its column finds no row; a row further down
// whose value cannot be read ends the list with the error, never as a
// shorter list read as whole.
TEST_F(Transacoes, ValorIlegivelNoMeioDaListaNaoEncurtaALista)
{
    EXPECT_TRUE(LeLinhas(dm(), QStringLiteral("select cid_codigo from cidade where cid_uf = ?"),
                         {QStringLiteral("PARANA DO SUL")})
                    .vazio());
    const QString sql = QStringLiteral(
        "select cast(t as varchar(3)) from (select 1 n, 'ab' t from rdb$database "
        "union all select 2, 'abcdef' from rdb$database) order by n");
    try {
        const Linhas l = LeLinhas(dm(), sql);
        ADD_FAILURE() << "read " << l.tamanho() << " row(s) as the whole list";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("trunc"), Qt::CaseInsensitive)) << e.mensagem().toStdString();
    }
}

// A searched text longer than its column finds no row, whether the engine
// tells it when the statement runs (an indexed column: the slip number) or
// at the first row (the state); a count of such rows reads as none; inside a
// transaction, which goes on. The same lookup with a text that fits finds
// its row. A first row whose own value cannot be read, with no text looked
// for, is no such lookup: its error reaches the caller.
TEST_F(Transacoes, TextoBuscadoMaiorQueAColunaNaoAchaLinha)
{
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_nossonumero) "
                                "values (77, 1, 1, '123')"));
    insereCidade(dm(), 9100, QStringLiteral("CURITIBA"));
    const QString codigoDeBarras(44, u'3');
    struct Caso {
        const char *sql;
        QString longo, curto;
    };
    const Caso casos[] = {
        {"select rpg_codigo from recpag where rpg_nossonumero = ?", codigoDeBarras, QStringLiteral("123")},
        {"select rpg_codigo from recpag where rpg_nossonumero starting with ?", codigoDeBarras, QStringLiteral("12")},
        {"select cid_codigo from cidade where cid_uf = ?", QStringLiteral("PARANA DO SUL"), QStringLiteral("SP")},
    };
    for (const bool emTransacao : {false, true}) {
        std::optional<Transacao> t;
        if (emTransacao) t.emplace(dm());
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.sql) + (emTransacao ? " (em transação)" : ""));
            const QString sql = QString::fromLatin1(c.sql);
            EXPECT_TRUE(LeLinhas(dm(), sql, {c.longo}).vazio());
            EXPECT_TRUE(PrimeiroValor(dm(), sql, {c.longo}).isNull());
            QSqlQuery q = dm().executa(sql, {c.longo});
            EXPECT_FALSE(ProximaLinha(dm(), q));
            EXPECT_EQ(LeLinhas(dm(), sql, {c.curto}).tamanho(), 1);
        }
        EXPECT_EQ(PrimeiroValor(dm(), QStringLiteral("select count(*) from recpag where rpg_nossonumero = ?"),
                                {codigoDeBarras})
                      .toInt(),
                  0);
        if (t) {
            insereCidade(dm(), 9101, QStringLiteral("LONDRINA"));
            t->confirma();
        }
    }
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("LONDRINA")), 1);
    EXPECT_THROW(LeLinhas(dm(), QStringLiteral("select cast(t as varchar(3)) from (select 'abcdef' t from rdb$database)")),
                 ErroBanco);
}

// A text longer than its column is compared as any other text: no row equals
// it, every row differs from it, a count of the rows equal to it is 0 (a row
// that says so), and a condition joined by "or" still finds its rows. The
// engine refuses it as the statement runs (an indexed column: the slip
// number) or at its first row (the state), run straight, in a transaction, or
// prepared once and run with a short text, a long one and a short one again.
TEST_F(Transacoes, TextoMaiorQueAColunaComparadoComoQualquerOutro)
{
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_nossonumero) "
                                "values (77, 1, 1, '123')"));
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_nossonumero) "
                                "values (78, 1, 1, '456')"));
    insereCidade(dm(), 9100, QStringLiteral("CURITIBA"));
    insereCidade(dm(), 9101, QStringLiteral("LONDRINA"));
    dm().executa(QStringLiteral("update cidade set cid_uf = 'PR' where cid_codigo = 9101"));
    const QString codigo(44, u'3'), uf = QStringLiteral("PARANA");
    struct Caso {
        const char *sql;
        QString texto;
        QStringList linhas;  // the first column of each row, in order
    };
    const QString cidades = QStringLiteral("select cid_codigo from cidade where cid_codigo in (9100, 9101) and ");
    const QString titulos = QStringLiteral("select rpg_codigo from recpag where rpg_codigo in (77, 78) and ");
    const Caso casos[] = {
        {"cid_uf = ?", uf, {}},
        {"cid_uf <> ? order by 1", uf, {"9100", "9101"}},
        {"cid_uf not in (?, 'SP') order by 1", uf, {"9101"}},
        {"cid_uf is distinct from ? order by 1", uf, {"9100", "9101"}},
        {"not (cid_uf = ?) order by 1", uf, {"9100", "9101"}},
        {"(cid_uf = ? or cid_descricao = 'LONDRINA')", uf, {"9101"}},
        {"cid_uf between ? and 'PZ'", uf, {"9101"}},
        {"cid_uf like ? || '%'", uf, {}},
        {"rpg_nossonumero = ?", codigo, {}},
        {"rpg_nossonumero <> ? order by 1", codigo, {"77", "78"}},
        {"(rpg_nossonumero = ? or rpg_nossonumero = '456')", codigo, {"78"}},
        {"rpg_nossonumero starting with ?", codigo, {}},
    };
    const auto primeiraColuna = [](const Linhas &l) {
        QStringList r;
        for (const QVariantList &linha : l.valores) r << linha.value(0).toString();
        return r;
    };
    for (const bool emTransacao : {false, true}) {
        std::optional<Transacao> t;
        if (emTransacao) t.emplace(dm());
        for (const Caso &c : casos) {
            const QString condicao = QString::fromLatin1(c.sql);
            const QString sql = (condicao.contains(QLatin1String("rpg_")) ? titulos : cidades) + condicao;
            SCOPED_TRACE(sql.toStdString() + (emTransacao ? " (em transação)" : ""));
            EXPECT_EQ(primeiraColuna(LeLinhas(dm(), sql, {c.texto})), c.linhas);
            if (emTransacao) {
                ComandosPreparados preparados(dm());
                for (const QString &texto : {QStringLiteral("SP"), c.texto, QStringLiteral("123")}) {
                    QSqlQuery &q = preparados.executa(sql, {texto});
                    QStringList lidas;
                    while (ProximaLinha(dm(), q)) lidas << q.value(0).toString();
                    if (texto == c.texto) {
                        EXPECT_EQ(lidas, c.linhas);
                    }
                }
            }
        }
        for (const auto &[tabela, coluna, texto] :
             {std::tuple{"cidade", "cid_uf", uf}, std::tuple{"recpag", "rpg_nossonumero", codigo}}) {
            const QString conta = QStringLiteral("select count(*) from %1 where %2 = ?").arg(QLatin1String(tabela),
                                                                                            QLatin1String(coluna));
            SCOPED_TRACE(conta.toStdString());
            const Linhas l = LeLinhas(dm(), conta, {texto});
            ASSERT_EQ(l.tamanho(), 1) << "a count is a row";
            EXPECT_EQ(l.valores[0].value(0).toInt(), 0);
        }
        if (t) t->confirma();
    }
}

// The same statement run again and again with texts longer than the column,
// each longer than the last (a bar code, then a digitable line, up to the
// longest text the connection binds), compares each as any other text: once
// run again for one long text it is not bound to that length. A value of a
// row that cannot be read, with a long text also looked for, is still told.
TEST_F(Transacoes, TextosMaioresCadaVezMaioresComparadosComoQualquerOutro)
{
    dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_nossonumero) "
                                "values (77, 1, 1, '123')"));
    insereCidade(dm(), 9100, QStringLiteral("CURITIBA"));
    const QString titulo = QStringLiteral("select rpg_codigo from recpag where rpg_codigo = 77 and rpg_nossonumero ");
    const QString cidade = QStringLiteral("select cid_codigo from cidade where cid_codigo = 9100 and cid_uf ");
    const auto lidas = [this](QSqlQuery &q) {
        QStringList r;
        while (ProximaLinha(dm(), q)) r << q.value(0).toString();
        return r;
    };
    Transacao t(dm());
    ComandosPreparados preparados(dm());
    for (const QString &inicio : {titulo, cidade}) {
        const QString codigo = inicio == titulo ? QStringLiteral("77") : QStringLiteral("9100");
        const QString curto = inicio == titulo ? QStringLiteral("123") : QStringLiteral("SP");
        // Past a thousand characters too (a paste of a page: no index key
        // nor parameter holds it whole).
        for (const QString &texto : {QString(44, u'3'), QString(47, u'3'), curto, QString(48, u'3'),
                                     QString(500, u'3'), QString(8191, u'3'), QString(5000, u'3'), QString(1001, u'3'),
                                     QString(40000, u'3'), QString(10000, u'3'), curto + QString(3000, u'3')}) {
            const bool achado = texto == curto;
            for (const auto &[operador, acha] : {std::pair{"= ?", achado}, std::pair{"starting with ?", achado},
                                                 std::pair{"<> ?", !achado}}) {
                const QString sql = inicio + QLatin1String(operador);
                SCOPED_TRACE(sql.toStdString() + " com " + std::to_string(texto.size()) + " caracteres");
                const QStringList esperadas = acha ? QStringList{codigo} : QStringList{};
                EXPECT_EQ(lidas(preparados.executa(sql, {texto})), esperadas);
                QSqlQuery q = dm().executa(sql, {texto});
                EXPECT_EQ(lidas(q), esperadas);
            }
        }
    }
    EXPECT_THROW(LeLinhas(dm(), QStringLiteral("select cast(cid_descricao as varchar(2)) from cidade "
                                               "where cid_codigo = 9100 and cid_uf <> ?"),
                          {QString(44, u'3')}),
                 ErroBanco);
    t.confirma();
}

namespace {
// The ids a read of "select id" gives, in order.
QStringList idsLidos(TDm &dm, QSqlQuery &q)
{
    QStringList r;
    while (ProximaLinha(dm, q)) r << q.value(0).toString();
    return r;
}

// Each condition ("%1" the column) on the columns c, v and vi of the table
// "comparados", with each text bound, run straight and prepared once, reads
// the rows the same condition reads with the text written as a literal, as
// the database keeps it.
void confereComoLiteral(TDm &dm, ComandosPreparados &preparados, const std::vector<const char *> &condicoes,
                        const QStringList &textos)
{
    for (const char *coluna : {"c", "v", "vi"}) {
        for (const char *condicao : condicoes) {
            const QString sql = QStringLiteral("select id from comparados where ") +
                                QString::fromLatin1(condicao).arg(QLatin1String(coluna)) +
                                QStringLiteral(" order by id");
            for (const QString &texto : textos) {
                QString literal = sql;
                literal.replace(u'?', QLatin1Char('\'') + TextoPlano(texto) + QLatin1Char('\''));
                SCOPED_TRACE(sql.toStdString() + " com " + texto.left(6).toStdString() + "... de " +
                             std::to_string(texto.size()) + " caracteres");
                QSqlQuery l = dm.executa(literal);
                const QStringList esperadas = idsLidos(dm, l);
                QSqlQuery q = dm.executa(sql, {texto});
                EXPECT_EQ(idsLidos(dm, q), esperadas);
                EXPECT_EQ(idsLidos(dm, preparados.executa(sql, {texto})), esperadas);
            }
        }
    }
}
}  // namespace

// Every comparison of a text too long for its column (past the thousand
// characters too) answers as the same comparison written with the text as a
// literal, which the engine compares whole: char and varchar columns, with an
// index and without, texts whose blanks, letters and control characters past
// the thousandth decide the order, run straight and prepared once.
TEST_F(Transacoes, TextosLongosComparadosComoOMesmoTextoLiteral)
{
    dm().executa(QStringLiteral("recreate table comparados (id integer not null primary key, c char(30), "
                                "v varchar(30), vi varchar(30), longa varchar(2000))"));
    dm().executa(QStringLiteral("create index ix_comparados_c on comparados (c)"));
    dm().executa(QStringLiteral("create index ix_comparados_vi on comparados (vi)"));
    const QString longa = QString(1500, u'L');
    const QStringList guardados = {QStringLiteral("ABC"), QStringLiteral("ABD"),  QStringLiteral("AB"),
                                   QStringLiteral("1111"), QStringLiteral("ab1"), QString(),
                                   QStringLiteral("ABC "), QString(30, u'1')};
    for (int i = 0; i < guardados.size(); ++i)
        dm().executa(QStringLiteral("insert into comparados (id, c, v, vi, longa) values (?, ?, ?, ?, ?)"),
                     {i + 1, guardados[i], guardados[i], guardados[i], i == 0 ? longa : QStringLiteral("x")});
    const auto brancosE = [](const QString &inicio, qsizetype ate, const QString &fim) {
        return inicio + QString(ate - inicio.size(), u' ') + fim;
    };
    const QStringList textos = {
        QString(2000, u'1'),
        QStringLiteral("ABC") + QString(2000, u'x'),
        brancosE(QStringLiteral("ABC"), 2003, {}),
        brancosE(QStringLiteral("ABC") + QString(40, u' ') + QStringLiteral("D"), 1500, QStringLiteral("Z")),
        brancosE(QStringLiteral("ABC") + QString(40, u' ') + QStringLiteral("D"), 1500, QStringLiteral("\t")),
        brancosE(QStringLiteral("ABC") + QString(40, u' ') + QStringLiteral("D"), 999,
                 QStringLiteral("0") + QString(1000, u'9')),
        QStringLiteral("ab") + QString(1500, u'1') + QStringLiteral("A"),
        QString(999, u'1'),
        QString(1000, u'1'),
        QString(1001, u'1'),
        QStringLiteral("AB") + QString(1998, u'%'),
        QStringLiteral("A") + QString(1998, u'%') + QStringLiteral("D"),
        QStringLiteral("%") + QString(1500, u' ') + QStringLiteral("B%"),
    };
    Transacao t(dm());
    ComandosPreparados preparados(dm());
    confereComoLiteral(dm(), preparados,
                       {"%1 = ?", "%1 <> ?", "%1 < ?", "%1 > ?", "%1 <= ?", "%1 >= ?", "%1 starting with ?",
                        "%1 containing ?", "%1 like ?", "%1 like ? || '%'", "%1 between ? and 'zzz'",
                        "%1 between '' and ?", "%1 in (?, 'AB')", "? starting with %1", "? containing %1"},
                       textos);
    // One long text fits its own long column, the other not its short one:
    // the first is still compared whole.
    const QString curtoDemais = QString(44, u'3'), outroLongo = longa.left(1000) + QStringLiteral("M");
    const std::pair<const char *, QStringList> dois[] = {
        {"v = ? or longa = ?", {curtoDemais, longa}},
        {"longa = ? and v <> ?", {longa, curtoDemais}},   {"v <> ? and longa = ?", {curtoDemais, longa}},
        {"longa = ? and v <> ?", {outroLongo, curtoDemais}}, {"v < ? and longa >= ?", {curtoDemais, longa}},
    };
    for (const auto &[condicao, valores] : dois) {
        const QString sql = QStringLiteral("select id from comparados where ") + QLatin1String(condicao) +
                            QStringLiteral(" order by id");
        SCOPED_TRACE(sql.toStdString() + " com " + std::to_string(valores[0].size()));
        QString literal = sql;
        for (const QString &v : valores)
            literal.replace(literal.indexOf(u'?'), 1, QLatin1Char('\'') + v + QLatin1Char('\''));
        QSqlQuery l = dm().executa(literal);
        const QStringList esperadas = idsLidos(dm(), l);
        QSqlQuery q = dm().executa(sql, {valores[0], valores[1]});
        EXPECT_EQ(idsLidos(dm(), q), esperadas);
        EXPECT_EQ(idsLidos(dm(), preparados.executa(sql, {valores[0], valores[1]})), esperadas);
    }
    t.confirma();
}

namespace {
// The UTF-8 of `texto`, cut after `bytes` bytes as the driver cuts a bound
// text, splits a letter.
bool cortadoNaLetra(const QString &texto, qsizetype bytes)
{
    const QByteArray u = TextoPlano(texto).toUtf8();
    return u.size() > bytes && (uchar(u.at(bytes)) & 0xC0) == 0x80;
}
}  // namespace

// A pasted text the driver would cut inside a letter (it cuts a bound text
// at four bytes a character of what it is compared with or stored in) is
// compared as the same comparison written with the text as a literal, as a
// text cut between letters is: char, varchar and indexed columns, every
// operator, run straight and prepared once; stored, it is refused naming the
// field. Whoever runs the statement, the engine is never handed half a letter.
TEST_F(Transacoes, TextoColadoCortadoNoMeioDeUmaLetraComparadoComoQualquerOutro)
{
    errosEsperados = true;
    dm().executa(QStringLiteral("recreate table comparados (id integer not null primary key, c char(30), "
                                "v varchar(30), vi varchar(30))"));
    dm().executa(QStringLiteral("create index ix_comparados_vi on comparados (vi)"));
    const QString mensagem = QStringLiteral(
        "Ok: 34191.09123 01234.567890 12345.678901 2 98760000015000 — boleto da mensalidade de dezembro, "
        "titular Maria da Conceição Gonçalves, plano família");
    QString pagina;
    while (pagina.size() < 4500)
        pagina += QStringLiteral("Declaração: recebi da associação a quantia referente às mensalidades de "
                                 "março, abril e maio, conforme combinação com a família. ");
    ASSERT_TRUE(cortadoNaLetra(mensagem, 120));
    ASSERT_FALSE(cortadoNaLetra(QStringLiteral("*") + mensagem, 120));
    const QStringList guardados = {QStringLiteral("OK: 34191.09123"), QStringLiteral("MARIA DA CONCEIÇÃO"),
                                   QStringLiteral("Ok"), QString(30, u'1'), QString(),
                                   QStringLiteral("Declaração: recebi da associ")};
    for (int i = 0; i < guardados.size(); ++i)
        dm().executa(QStringLiteral("insert into comparados (id, c, v, vi) values (?, ?, ?, ?)"),
                     {i + 1, guardados[i], guardados[i], guardados[i]});
    // A whole page is compared as its first 2,000 characters are: an index
    // key holds no literal as long as the page.
    QStringList textos = {mensagem, QStringLiteral("*") + mensagem, pagina.left(2000)};
    for (int inicio = 0; inicio < 4; ++inicio) textos << pagina.mid(inicio, 200);
    Transacao t(dm());
    ComandosPreparados preparados(dm());
    confereComoLiteral(dm(), preparados,
                       {"%1 = ?", "%1 <> ?", "%1 < ?", "%1 > ?", "%1 <= ?", "%1 >= ?", "%1 starting with ?",
                        "%1 like ?"},
                       textos);
    for (const char *condicao : {"vi = ?", "vi starting with ?", "v like ?", "c = ?"}) {
        SCOPED_TRACE(condicao);
        EXPECT_TRUE(LeLinhas(dm(), QStringLiteral("select id from comparados where ") + QLatin1String(condicao),
                             {pagina})
                        .vazio());
    }
    EXPECT_EQ(PrimeiroValor(dm(), QStringLiteral("select count(*) from comparados where vi <> ?"), {pagina}).toInt(),
              5);
    t.confirma();

    // Handed to the engine by another way than the data module's, it is
    // still told as too long, never as a malformed string.
    QSqlQuery direto(dm().FDConexao());
    ASSERT_TRUE(direto.prepare(QStringLiteral("select id from comparados where v = ?")));
    direto.addBindValue(TextoPlano(mensagem));
    EXPECT_FALSE(direto.exec());
    EXPECT_TRUE(direto.lastError().databaseText().contains(QLatin1String("string right truncation")))
        << direto.lastError().databaseText().toStdString();
    direto = QSqlQuery();

    // Stored: refused naming the field, the whole text measured. The city's
    // name holds 100 characters, cut by the driver at its 400th byte.
    insereCidade(dm(), 9020, QStringLiteral("ORIGINAL"));
    const RotulosDaGravacao tela(dm(), {{"cid_descricao", "Cidade"}, {"cid_codigo", "Código"}});
    QString longa = QStringLiteral("Conceição ");
    while (!cortadoNaLetra(longa, 400) || longa.size() <= 100) longa = QStringLiteral("a") + longa + QStringLiteral("ção");
    const QString excesso = QStringLiteral("O campo \"Cidade\" aceita no máximo 100 caracteres; o texto digitado tem %1.\n"
                                           "Abrevie o texto e grave novamente.")
                                .arg(longa.size());
    confereTextoRecusado(dm(), QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
                         {longa, 9020}, excesso);
    confereTextoRecusado(dm(), QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                         {9021, longa}, excesso);
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 9020")).toString(),
              QStringLiteral("ORIGINAL"));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_codigo = 9021")).toInt(), 0);
}

// A write that keeps meeting rows other workstations have just let go tries
// again for as long as one lock wait lasts, not a fixed few times; without a
// lock wait it gives up after a few tries.
TEST_F(Transacoes, GravacaoRepetidaTentaEnquantoDuraAEspera)
{
    struct Caso {
        int espera, emUso, tentativasVistas;
        bool grava;
    } casos[] = {{5, 12, 13, true}, {0, 12, 5, false}};
    const int esperaOriginal = firebird::esperaBloqueio();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.espera);
        firebird::defineEsperaBloqueio(c.espera);
        int tentativas = 0;
        const Desfecho d = ExecutaGravacaoRepetindo(dm(), OpcoesGravacao{}, [&] {
            if (++tentativas <= c.emUso) throw ErroBanco(ErroBanco::MensagemRegistroEmUso(), QString(), true);
            insereCidade(dm(), 9005, QStringLiteral("REPETIDA"));
            return Desfecho::feito();
        });
        EXPECT_EQ(d.ok(), c.grava) << d.texto.toStdString();
        EXPECT_EQ(d.texto.toStdString(), (c.grava ? QString() : ErroBanco::MensagemRegistroEmUso()).toStdString());
        EXPECT_EQ(tentativas, c.tentativasVistas);
        EXPECT_EQ(contaCidades(dm(), QStringLiteral("REPETIDA")), c.grava ? 1 : 0);
        dm().executa(QStringLiteral("delete from cidade where cid_codigo = 9005"));
    }
    firebird::defineEsperaBloqueio(esperaOriginal);
}

// A write run inside a repeating one (a record's save inside the edit
// screen's) that meets a held row does not turn it into its own outcome: the
// whole enclosing write starts over, also from a repeating write nested in
// it, and commits once. Inside a write that does not repeat, the inner one
// still gives its record-in-use outcome.
TEST_F(Transacoes, GravacaoInternaDeixaARepetidaRecomecar)
{
    const auto emUso = []() -> Desfecho { throw ErroBanco(ErroBanco::MensagemRegistroEmUso(), QString(), true); };
    for (const bool internaRepete : {false, true}) {
        SCOPED_TRACE(internaRepete ? "interna repetindo" : "interna simples");
        const auto interna = [&](const std::function<Desfecho()> &escrita) {
            return internaRepete ? ExecutaGravacaoRepetindo(dm(), OpcoesGravacao{}, escrita)
                                 : ExecutaGravacao(dm(), OpcoesGravacao{}, escrita);
        };
        int vezes = 0;
        const Desfecho d = ExecutaGravacaoRepetindo(dm(), OpcoesGravacao{}, [&] {
            ++vezes;
            insereCidade(dm(), 9010, QStringLiteral("RECOMECA"));
            return interna([&] {
                if (vezes == 1) emUso();
                return Desfecho::feito();
            });
        });
        EXPECT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(vezes, 2);
        EXPECT_EQ(contaCidades(dm(), QStringLiteral("RECOMECA")), 1);
        dm().executa(QStringLiteral("delete from cidade where cid_codigo = 9010"));

        const Desfecho simples = ExecutaGravacao(dm(), OpcoesGravacao{}, [&] { return interna(emUso); });
        EXPECT_FALSE(simples.ok());
        EXPECT_TRUE(simples.texto.contains(ErroBanco::MensagemRegistroEmUso())) << simples.texto.toStdString();
    }
}

TEST_F(Transacoes, ConfirmacaoRecusadaDesfazTudoESoltaOsRegistros)
{
    // Work the engine only checks at COMMIT, over two cities of the same name.
    const char *recusadas[] = {
        "create unique index ux_cidade_teste on cidade (cid_descricao)",
        "alter table cidade add constraint uq_cidade_teste unique (cid_descricao)",
    };
    insereCidade(dm(), 9001, QStringLiteral("IGUAL"));
    insereCidade(dm(), 9002, QStringLiteral("IGUAL"));
    auto outra = banco().outraConexao();
    for (const char *ddl : recusadas) {
        SCOPED_TRACE(ddl);
        try {
            Transacao t;
            dm().executa(QStringLiteral("update config set cfg_codcliente = 'MINHA' where cfg_codigo = 1"));
            insereCidade(dm(), 9003, QStringLiteral("NOVA"));
            dm().executa(QString::fromLatin1(ddl));
            t.confirma();
            FAIL() << "a confirmação deveria ser recusada";
        } catch (const ErroBanco &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("IGUAL"))) << e.mensagem().toStdString();
            EXPECT_EQ(e.sql(), QStringLiteral("COMMIT"));
        }
        EXPECT_FALSE(dm().emTransacao());
        EXPECT_EQ(contaCidades(dm(), QStringLiteral("NOVA")), 0);

        // Another workstation changes the row at once: nothing holds it.
        firebird::defineEsperaBloqueio(0);
        EXPECT_NO_THROW(outra->executa(QStringLiteral("update config set cfg_codcliente = 'DELA' where cfg_codigo = 1")));
        firebird::defineEsperaBloqueio(1);

        // And this connection goes on.
        Transacao t;
        insereCidade(dm(), 9004, QStringLiteral("DEPOIS"));
        t.confirma();
        EXPECT_EQ(contaCidades(*outra, QStringLiteral("DEPOIS")), 1);
        dm().executa(QStringLiteral("delete from cidade where cid_codigo = 9004"));
    }
    EXPECT_EQ(umValor(QStringLiteral("select cfg_codcliente from config where cfg_codigo = 1")).toString(),
              QStringLiteral("DELA"));
}

TEST_F(Transacoes, RodadaConfirmaEDesfazPorPartesNaMesmaTransacaoComOsMesmosPreparados)
{
    const QString insere =
        QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')");
    auto outra = banco().outraConexao();
    ComandosPreparados sql(dm());
    Transacao t(dm());
    sql.executa(insere, {9001, QStringLiteral("CONFIRMADA")});
    dm().ConfirmaEContinua();
    EXPECT_EQ(dm().nivelTransacao(), 1);
    // Committed and let go: another workstation sees the row and may change it at once.
    EXPECT_EQ(contaCidades(*outra, QStringLiteral("CONFIRMADA")), 1);
    firebird::defineEsperaBloqueio(0);
    EXPECT_NO_THROW(outra->executa(QStringLiteral("update cidade set cid_uf = 'PR' where cid_codigo = 9001")));
    firebird::defineEsperaBloqueio(1);

    sql.executa(insere, {9002, QStringLiteral("DESFEITA")});
    dm().DesfazEContinua();
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("DESFEITA")), 0);
    sql.executa(insere, {9003, QStringLiteral("NO FIM")});
    t.confirma();
    EXPECT_EQ(contaCidades(*outra, QStringLiteral("NO FIM")), 1);

    // Only the outermost level may do it: a savepoint's work is not the caller's to commit.
    Transacao externa(dm());
    Transacao interna(dm());
    EXPECT_THROW(dm().ConfirmaEContinua(), ErroBanco);
    EXPECT_THROW(dm().DesfazEContinua(), ErroBanco);
}

TEST_F(Transacoes, PreparadosDeOutraTransacaoOuConexaoSaoPreparadosDeNovo)
{
    const QString insere =
        QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')");
    ComandosPreparados sql(dm());
    const auto grava = [&](int codigo) {
        Transacao t(dm());
        sql.executa(insere, {codigo, QStringLiteral("NOVA")});
        t.confirma();
    };
    grava(9001);
    grava(9002);  // the first transaction's handle is gone
    const quint64 antes = dm().contexto();
    dm().ConectaBanco(dm().database(), dm().usuario(), dm().senha());  // the link restored
    EXPECT_NE(dm().contexto(), antes);
    grava(9003);
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("NOVA")), 3);
    EXPECT_EQ(sql.primeiro(QStringLiteral("select count(*) from cidade where cid_codigo > ?"), {9001}).toInt(), 2);
}

// The row of a statement of the run, read by position on names taken once,
// is the record the driver gives for it, row after row and run after run.
TEST_F(Transacoes, LinhaDoPreparadoEORegistroDaLinha)
{
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (9101, 'PRIMEIRA', 'SP')"));
    dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (9102, 'SEGUNDA', null)"));
    const QString le = QStringLiteral("select cid_codigo, cid_descricao, cid_uf, cast(cid_codigo as numeric(15,2)) / 4 quarto "
                                      "from cidade where cid_codigo >= ? order by cid_codigo");
    ComandosPreparados sql(dm());
    Transacao t(dm());
    QStringList lidas;
    for (int de : {9101, 9102}) {
        QSqlQuery &q = sql.executa(le, {de});
        while (q.next()) {
            const QSqlRecord esperado = q.record(), linha = sql.linha(q);
            ASSERT_EQ(linha.count(), esperado.count());
            for (int i = 0; i < esperado.count(); ++i) {
                EXPECT_EQ(linha.fieldName(i), esperado.fieldName(i));
                EXPECT_EQ(linha.value(i), esperado.value(i)) << esperado.fieldName(i).toStdString();
            }
            lidas << linha.value(QStringLiteral("cid_descricao")).toString() + u' ' +
                         linha.value(QStringLiteral("quarto")).toString();
        }
    }
    EXPECT_EQ(lidas, QStringList({QStringLiteral("PRIMEIRA 2275.25"), QStringLiteral("SEGUNDA 2275.5"),
                                  QStringLiteral("SEGUNDA 2275.5")}));
}

// A statement's query stays where it is while the run prepares others: a
// caller reading its rows may run new statements between them.
TEST_F(Transacoes, PreparadoLidoEnquantoOutrosSaoPreparados)
{
    for (int c = 9201; c <= 9203; ++c)
        dm().executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
                     {c, QStringLiteral("C%1").arg(c)});
    ComandosPreparados sql(dm());
    Transacao t(dm());
    QSqlQuery &q = sql.executa(QStringLiteral("select cid_codigo, cid_descricao from cidade where cid_codigo >= ? "
                                              "order by cid_codigo"),
                               {9201});
    QStringList lidas;
    int outros = 0;
    while (q.next()) {
        lidas << sql.linha(q).value(QStringLiteral("cid_descricao")).toString();
        // Enough new statements for the run's table of statements to grow.
        for (int i = 0; i < 40; ++i, ++outros)
            EXPECT_EQ(sql.primeiro(QStringLiteral("select %1 from rdb$database where 1 = ?").arg(outros), {1}).toInt(),
                      outros);
    }
    EXPECT_EQ(lidas, QStringList({QStringLiteral("C9201"), QStringLiteral("C9202"), QStringLiteral("C9203")}));
}

// The message the engine's refusal of a query or statement whose snapshot
// or transaction ended is turned into; empty when nothing was refused.
template <class F>
QString recusa(F &&le)
{
    try {
        le();
    } catch (const ErroBanco &e) {
        return e.mensagem();
    }
    return {};
}

// A query still open when the snapshot of one moment or the transaction it
// ran in ends has no more rows to give: the next row is refused, whatever
// ended it, never read as the end of the rows.
TEST_F(Transacoes, ConsultaAbertaQuandoSeuMomentoTerminaRecusaAsLinhasQueFaltam)
{
    for (int c = 9301; c <= 9304; ++c) insereCidade(dm(), c, QStringLiteral("C%1").arg(c));
    const QString le = QStringLiteral("select cid_codigo from cidade where cid_codigo > ? order by cid_codigo");
    const struct {
        const char *nome;
        bool transacao;  // opened in the program's transaction, not in a snapshot
        std::function<void()> encerra;
    } casos[] = {
        {"escrita", false,
         [&] { dm().executa(QStringLiteral("update cidade set cid_uf = 'RJ' where cid_codigo = 9304")); }},
        {"mensagem", false, [] { Mensagem(QStringLiteral("Leitura interrompida."), MsgInformacao); }},
        {"transação do programa", false, [&] {
             Transacao t(dm());
             t.confirma();
         }},
        {"fim das leituras de um momento", false, [] { EncerraLeiturasDeUmMomento(); }},
        {"confirmação da transação", true, [&] { dm().ConfirmaTransacao(); }},
        {"transação desfeita", true, [&] { dm().CancelaTransacao(); }},
    };
    for (const auto &c : casos)
        for (const bool avancaSo : {true, false}) {
            SCOPED_TRACE(std::string(c.nome) + (avancaSo ? " (avança só)" : ""));
            std::optional<LeituraDeUmMomento> momento;
            if (c.transacao) dm().IniciaTransacao();
            else momento.emplace(dm());
            QSqlQuery q = dm().executa(le, {9300}, avancaSo);
            ASSERT_TRUE(ProximaLinha(dm(), q));
            c.encerra();
            EXPECT_EQ(recusa([&] { ProximaLinha(dm(), q); }), TDm::MensagemConsultaEncerrada());
            EXPECT_EQ(dm().nivelTransacao(), 0);
        }
    mensagens.clear();
}

// Nothing else is taken for such a query: one read to its end before its
// snapshot ended, and the queries that run after it, read as ever (new
// queries take the addresses of the ended ones), in a snapshot or not.
TEST_F(Transacoes, ConsultaLidaAteOFimOuDepoisDoMomentoNaoERecusada)
{
    for (int c = 9311; c <= 9313; ++c) insereCidade(dm(), c, QStringLiteral("C%1").arg(c));
    const QString le = QStringLiteral("select cid_codigo from cidade where cid_codigo > ? order by cid_codigo");
    QSqlQuery inteira;
    {
        LeituraDeUmMomento momento(dm());
        for (int i = 0; i < 20; ++i) EXPECT_EQ(LeLinhas(dm(), le, {9310}).tamanho(), 3);
        inteira = dm().executa(le, {9310});
        while (ProximaLinha(dm(), inteira)) {
        }
    }
    EXPECT_FALSE(ProximaLinha(dm(), inteira));
    for (const bool noMomento : {false, true}) {
        std::optional<LeituraDeUmMomento> momento;
        if (noMomento) momento.emplace(dm());
        for (int i = 0; i < 40; ++i) {
            QSqlQuery q = dm().executa(le, {9310}, i % 2 == 0);
            int n = 0;
            while (ProximaLinha(dm(), q)) ++n;
            EXPECT_EQ(n, 3);
            EXPECT_EQ(LeLinhas(dm(), le, {9310}).tamanho(), 3);
        }
    }
}

// A statement prepared in a snapshot of one moment or a transaction runs
// only while that one lasts: after it ended it is refused, naming why, and
// nothing runs; prepared again it runs. COMMIT RETAIN keeps the transaction.
TEST_F(Transacoes, PreparadoDeMomentoOuTransacaoEncerradaERecusado)
{
    const QString insere = QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')");
    const QString conta = QStringLiteral("select count(*) from cidade where cid_codigo >= ?");
    QSqlQuery le;
    {
        LeituraDeUmMomento momento(dm());
        le = dm().prepara(conta);
        for (int i = 0; i < 2; ++i) {
            dm().executaPreparado(le, {9321});
            ASSERT_TRUE(ProximaLinha(dm(), le));
            EXPECT_EQ(le.value(0).toInt(), 0);
        }
    }
    EXPECT_EQ(recusa([&] { dm().executaPreparado(le, {9321}); }), TDm::MensagemPreparadoEncerrado());

    QSqlQuery grava;
    {
        Transacao t(dm());
        grava = dm().prepara(insere);
        dm().executaPreparado(grava, {9321, QStringLiteral("PRIMEIRA")});
        dm().ConfirmaEContinua();
        dm().executaPreparado(grava, {9322, QStringLiteral("SEGUNDA")});
        t.confirma();
    }
    EXPECT_EQ(recusa([&] { dm().executaPreparado(grava, {9323, QStringLiteral("TERCEIRA")}); }),
              TDm::MensagemPreparadoEncerrado());
    {
        Transacao t(dm());
        EXPECT_EQ(recusa([&] { dm().executaPreparado(grava, {9323, QStringLiteral("TERCEIRA")}); }),
                  TDm::MensagemPreparadoEncerrado());
    }
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("TERCEIRA")), 0);
    le = dm().prepara(conta);
    dm().executaPreparado(le, {9321});
    ASSERT_TRUE(ProximaLinha(dm(), le));
    EXPECT_EQ(le.value(0).toInt(), 2);
}

// A module disconnected while its snapshot of one moment is open lets the
// database go: the engine keeps an attachment that still has a transaction.
TEST_F(Transacoes, DesconexaoNoMeioDoMomentoSoltaOBanco)
{
    auto outra = banco().outraConexao();
    const qint64 conexao = LeLinhas(*outra, QStringLiteral("select current_connection from rdb$database"))
                               .valores[0][0].toLongLong();
    const auto anexada = [&] {
        return LeLinhas(dm(), QStringLiteral("select count(*) from mon$attachments where mon$attachment_id = ?"),
                        {conexao})
            .valores[0][0]
            .toInt();
    };
    ASSERT_EQ(anexada(), 1);
    {
        LeituraDeUmMomento momento(*outra);
        LeLinhas(*outra, QStringLiteral("select cid_codigo from cidade"));
        ASSERT_TRUE(outra->emLeituraDeUmMomento());
        outra->Desconecta();
        EXPECT_FALSE(outra->emLeituraDeUmMomento());
    }
    EXPECT_EQ(anexada(), 0);
}

class Dados : public ComBanco {};

TEST_F(Transacoes, LeituraForaDaTransacaoESoDeLeituraEAcabaComAConsulta)
{
    const qint64 conexao = LeLinhas(dm(), QStringLiteral("select current_connection from rdb$database"))
                               .valores[0][0].toLongLong();
    auto outra = banco().outraConexao();
    auto transacoes = [&] {
        QList<int> somenteLeitura;
        QSqlQuery q = outra->executa(
            QStringLiteral("select mon$read_only from mon$transactions where mon$attachment_id = ?"), {conexao});
        while (q.next()) somenteLeitura << q.value(0).toInt();
        return somenteLeitura;
    };
    {
        QSqlQuery aberta = dm().executa(QStringLiteral("select cid_codigo from cidade"));
        EXPECT_EQ(transacoes(), QList<int>{1});
    }
    EXPECT_TRUE(transacoes().isEmpty());
    {
        Transacao t(dm());
        QSqlQuery naTransacao = dm().executa(QStringLiteral("select cid_codigo from cidade"));
        EXPECT_EQ(transacoes(), QList<int>{0});  // part of a write: the program's read-write transaction
    }
    EXPECT_TRUE(transacoes().isEmpty());

    struct {
        const char *sql;
        bool leitura;
    } casos[] = {{"select 1 from rdb$database", true},
                 {"  -- comentário\n  SELECT 1 from rdb$database", true},
                 {"/* x */ with t as (select 1 a from rdb$database) select a from t", true},
                 {"insert into cidade (cid_codigo) values (1)", false},
                 {"update cidade set cid_uf = 'SP'", false},
                 {"execute block as begin end", false},
                 {"selection", false}};
    for (const auto &c : casos) EXPECT_EQ(TDm::ApenasLeitura(QString::fromUtf8(c.sql)), c.leitura) << c.sql;
}

TEST_F(Dados, TextoComAcentosVoltaIgualEmVarcharEBlob)
{
    const QString texto = QStringLiteral("D'Ávila ÇÃO ´ àéîõü ñ ß");
    const QVariant v = TextoValor(texto, true);
    dm().executa(QStringLiteral("insert into logsql (log_codigo, log_usuario, log_sql) values (1, ?, ?)"), {v, v});
    const QVariantMap l = umaLinha(QStringLiteral("select log_usuario, log_sql from logsql where log_codigo = 1"));
    EXPECT_EQ(l.value(QStringLiteral("LOG_USUARIO")).toString(), QStringLiteral("D´Ávila ÇÃO ´ àéîõü ñ ß"));
    EXPECT_EQ(l.value(QStringLiteral("LOG_SQL")).toString(), QStringLiteral("D´Ávila ÇÃO ´ àéîõü ñ ß"));
    // stored as ISO-8859-1: one byte per letter
    EXPECT_EQ(umValor(QStringLiteral("select octet_length(log_usuario) from logsql where log_codigo = 1")).toInt(),
              v.toString().size());
}

// Whatever the caller binds, a phone keyboard's quotes, dashes and spaces
// are stored plain; a character the database's set lacks is refused naming
// the field, the record and the character, and the connection goes on.
TEST_F(Dados, TextoTipograficoGravaSimplesEOForaDoBancoERecusadoComNome)
{
    insereCidade(dm(), 9001, QStringLiteral("SÃO JOSÉ D’OESTE – ‘NORTE’\u00A0…"));
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 9001")).toString(),
              QStringLiteral("SÃO JOSÉ D'OESTE - 'NORTE' ..."));
    // Compared plain too: the typed search finds the stored text.
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("SÃO JOSÉ D’OESTE — ‘NORTE’ …")), 1);
    // A character no stored text can hold matches nothing, and is no failure.
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("SÃO 😀")), 0);

    struct Caso {
        QString sql;
        QVariantList valores;
        QString esperado;
    } casos[] = {
        {QStringLiteral("update cidade set cid_uf = ?, cid_descricao = ? where cid_codigo = ?"),
         {QStringLiteral("SP"), QStringLiteral("JOÃO 😀 – X"), 9001},
         QStringLiteral("Não é possível gravar \"JOÃO 😀 - X\": o "
                        "caractere \"😀\" (U+1F600) não existe no conjunto de caracteres do banco de dados.\nTroque-o "
                        "ou apague-o e grave novamente.")},
        {QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
         {9002, QStringLiteral("PREÇO €")},
         QStringLiteral("Não é possível gravar \"PREÇO €\": o caractere \"€\" (U+20AC) não "
                        "existe no conjunto de caracteres do banco de dados.\nTroque-o ou apague-o e grave novamente.")},
    };
    for (const Caso &c : casos) confereTextoRecusado(dm(), c.sql, c.valores, c.esperado);
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 9001")).toString(),
              QStringLiteral("SÃO JOSÉ D'OESTE - 'NORTE' ..."));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_codigo = 9002")).toInt(), 0);

    // A history line's title informs, and so does a text given as one that
    // informs (a file's name): neither stops the work it records. The text a
    // user wrote is the member's record: refused, never kept as "?".
    GravaEventoPessoa(QStringLiteral("1"), QStringLiteral("Tela"), QStringLiteral("INCLUSÃO DE ANEXO ✓"), false,
                      QStringLiteral("0"), TextoInformativo(QStringLiteral("ARQUIVO : foto 😀.jpg")));
    try {
        GravaEventoPessoa(QStringLiteral("1"), QStringLiteral("Tela"), QStringLiteral("BLOQUEIO DE ASSOCIADO"), false,
                          QStringLiteral("1"), QStringLiteral("ATRASO 😀"));
        ADD_FAILURE() << "gravado";
    } catch (const ErroBanco &e) {
        EXPECT_TRUE(e.textoRecusado());
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"😀\" (U+1F600)"))) << e.mensagem().toStdString();
    }
    const QVariantMap ev = umaLinha(QStringLiteral("select pev_evento, pev_texto from pessoaevento"));
    EXPECT_EQ(ev.value(QStringLiteral("PEV_EVENTO")).toString(), QStringLiteral("INCLUSÃO DE ANEXO ?"));
    EXPECT_EQ(ev.value(QStringLiteral("PEV_TEXTO")).toString(), QStringLiteral("ARQUIVO : foto ?.jpg"));
}

// What offices paste: a PDF's name with its accents apart from the letters
// is stored composed, and fits a column by its composed length; a NUL is
// refused as a character the set cannot hold, before it reaches the engine
// (which would store it). Reads are never refused.
TEST_F(Dados, TextoColadoGravaCompostoENuloERecusado)
{
    errosEsperados = true;
    insereCidade(dm(), 9003, QStringLiteral("SA\u0303O JOA\u0303O D'OESTE"));
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 9003")).toString(),
              QStringLiteral("SÃO JOÃO D'OESTE"));
    EXPECT_EQ(umValor(QStringLiteral("select octet_length(cid_descricao) from cidade where cid_codigo = 9003")).toInt(), 16);
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("SA\u0303O JOA\u0303O D'OESTE")), 1);
    // 100 letters with an accent each: 200 characters typed, 100 stored, at the column's length.
    const QString cem = QStringLiteral("A\u0303").repeated(100);
    insereCidade(dm(), 9004, cem);
    EXPECT_EQ(umValor(QStringLiteral("select char_length(cid_descricao) from cidade where cid_codigo = 9004")).toInt(), 100);

    const QString nulo = QStringLiteral("ANA\u0000MARIA");
    EXPECT_EQ(contaCidades(dm(), nulo), 0);  // a search: nothing found, nothing refused
    struct Caso {
        QString sql;
        QVariantList valores;
        QString esperado;
    } casos[] = {
        {QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
         {9005, nulo},
         QStringLiteral("Não é possível gravar \"ANA␀MARIA\": o caractere nulo (U+0000) não "
                        "existe no conjunto de caracteres do banco de dados.\nTroque-o ou apague-o e grave novamente.")},
        {QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
         {cem + QStringLiteral("B"), 9004},
         QStringLiteral("O texto \"%1…\" tem 101 caracteres; o campo em que foi digitado aceita no máximo 100.\n"
                        "Abrevie o texto e grave novamente.")
             .arg(QString(30, QChar(0xC3)))},
        // An emoji is one character, and its start is never cut in half.
        {QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
         {QStringLiteral("A") + QStringLiteral("😀").repeated(100), 9004},
         QStringLiteral("O texto \"A%1…\" tem 101 caracteres; o campo em que foi digitado aceita no máximo 100.\n"
                        "Abrevie o texto e grave novamente.")
             .arg(QStringLiteral("😀").repeated(14))},
    };
    for (const Caso &c : casos) confereTextoRecusado(dm(), c.sql, c.valores, c.esperado);
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_codigo = 9005")).toInt(), 0);
    // Another failure is no text refusal.
    try {
        insereCidade(dm(), 9003, QStringLiteral("REPETIDA"));
        ADD_FAILURE() << "gravado";
    } catch (const ErroBanco &e) {
        EXPECT_FALSE(e.textoRecusado());
    }
}

// A writer names its columns once, by the captions its screen shows: every
// refusal of its save says the caption; without one the text is quoted, and
// a column's own name is never shown.
TEST_F(Dados, TextoRecusadoNomeiaOCampoPeloRotuloDaTela)
{
    errosEsperados = true;
    insereCidade(dm(), 9020, QStringLiteral("ORIGINAL"));
    const QString longo = QString(101, u'C');
    const QString excesso = QStringLiteral("O campo \"Cidade\" aceita no máximo 100 caracteres; o texto digitado tem 101.\n"
                                           "Abrevie o texto e grave novamente.");
    const auto caractere = [](const QString &texto, const QString &onde, const QString &c) {
        return QStringLiteral("Não é possível gravar \"%1\"%2: o caractere \"%3\" (U+2265) não existe no conjunto de "
                              "caracteres do banco de dados.\nTroque-o ou apague-o e grave novamente.")
            .arg(texto, onde, c);
    };
    const RotulosDaGravacao tela(dm(), {{"cid_descricao", "Cidade"}, {"cid_codigo", "Código"}});
    struct Caso {
        const char *nome;
        QString sql;
        QVariantList valores;
        QString esperado;
    } casos[] = {
        {"alteração, texto longo", QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
         {longo, 9020}, excesso},
        {"inclusão, texto longo", QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'SP')"),
         {9021, longo}, excesso},
        {"inclusão por seleção",
         QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) select ?, ?, cid_uf from cidade "
                        "where cid_codigo = ?"),
         {9022, longo, 9020}, excesso},
        {"alteração, caractere", QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
         {QStringLiteral("A ≥ B"), 9020}, caractere(QStringLiteral("A ≥ B"), QStringLiteral(" no campo \"Cidade\", Código 9020"), QStringLiteral("≥"))},
        {"conversão para texto longo",
         QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, cast(? as varchar(100)), 'SP')"),
         {9023, QStringLiteral("A ≥ B")}, caractere(QStringLiteral("A ≥ B"), QStringLiteral(" no campo \"Cidade\""), QStringLiteral("≥"))},
        // 101 characters typed, an emoji each but the first: the driver cuts
        // the last one in half; each emoji is one character.
        {"alteração, emojis", QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
         {QStringLiteral("C") + QStringLiteral("😀").repeated(100), 9020}, excesso},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        confereTextoRecusado(dm(), c.sql, c.valores, c.esperado);
    }
    {
        // The innermost writer's caption; a lookup that answers with the
        // column itself names nothing.
        const RotulosDaGravacao dentro(dm(), [](const QString &coluna) {
            return coluna == QLatin1String("cid_descricao") ? QStringLiteral("Nome da cidade") : coluna;
        });
        confereTextoRecusado(dm(), QStringLiteral("update cidade set cid_descricao = ? where cid_codigo = ?"),
                             {QStringLiteral("A ≥ B"), 9020},
                             caractere(QStringLiteral("A ≥ B"), QStringLiteral(" no campo \"Nome da cidade\", Código 9020"),
                                       QStringLiteral("≥")));
    }
    {
        const RotulosDaGravacao comoColuna(dm(), [](const QString &coluna) { return coluna.toUpper(); });
        EXPECT_EQ(RotuloDaColuna(dm(), QStringLiteral("cid_uf")), QString());
    }
    EXPECT_EQ(umValor(QStringLiteral("select cid_descricao from cidade where cid_codigo = 9020")).toString(),
              QStringLiteral("ORIGINAL"));
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_codigo > 9020")).toInt(), 0);
}

// Every writer's failure outcome: a text the database cannot keep is a
// refusal naming field and character after the writer's own text, without
// its invitation to try again; any other failure is as it was.
TEST_F(Dados, GravacaoComTextoProprioDizPorQueOTextoFoiRecusado)
{
    errosEsperados = true;
    const auto grava = [this](const QString &falha, const QString &descricao, bool comMotivo = false) {
        OpcoesGravacao o;
        o.form = QStringLiteral("TesteGravacao");
        o.falha = falha;
        o.comMotivo = comMotivo;
        return ExecutaGravacao(dm(), o, [&] {
            insereCidade(dm(), 9010, descricao);
            return Desfecho::feito();
        });
    };
    const QString motivo = QStringLiteral("Não é possível gravar \"50 µG ≥ 1\": o caractere "
                                          "\"≥\" (U+2265) não existe no conjunto de caracteres do banco de dados.\n"
                                          "Troque-o ou apague-o e grave novamente.");
    struct {
        QString falha, esperado;
    } casos[] = {
        {QStringLiteral("Erro ao registrar observação."), QStringLiteral("Erro ao registrar observação.\n") + motivo},
        {QStringLiteral("Erro ao incluir notificação, tente novamente mais tarde"),
         QStringLiteral("Erro ao incluir notificação.\n") + motivo},
        {QStringLiteral("Erro ao fechar convênio, tente novamente caso o erro persista entre em contato com nosso suporte."),
         QStringLiteral("Erro ao fechar convênio.\n") + motivo},
        {ErroAoConcluir, ErroAoConcluir + QStringLiteral(":\n") + motivo},
        {QString(), motivo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.falha.toStdString());
        const Desfecho d = grava(c.falha, QStringLiteral("50 µG ≥ 1"));
        EXPECT_TRUE(d.recusou());
        EXPECT_EQ(d.texto, c.esperado);
        EXPECT_EQ(d.caixa, MsgErro);
    }
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_codigo = 9010")).toInt(), 0);
    // Stored as typed once the character is gone: "µ" is Latin-1.
    ASSERT_TRUE(grava(QStringLiteral("Erro ao registrar observação."), QStringLiteral("50 µG >= 1")).ok());
    // Any other failure keeps the writer's text, which may invite a retry.
    const Desfecho repetida = grava(QStringLiteral("Erro ao incluir notificação, tente novamente mais tarde"),
                                    QStringLiteral("X"));
    EXPECT_TRUE(repetida.falhou());
    EXPECT_EQ(repetida.texto, QStringLiteral("Erro ao incluir notificação, tente novamente mais tarde"));
    // A writer that shows the database's reason under its text does so for both.
    const QString bloqueio = QStringLiteral("Não foi possível bloquear o associado, tente novamente.");
    const Desfecho texto = grava(bloqueio, QStringLiteral("50 µG ≥ 1"), true);
    EXPECT_TRUE(texto.recusou());
    EXPECT_EQ(texto.texto, QStringLiteral("Não foi possível bloquear o associado.\n") + motivo);
    const Desfecho chave = grava(bloqueio, QStringLiteral("Y"), true);
    EXPECT_TRUE(chave.falhou());
    EXPECT_TRUE(chave.texto.startsWith(bloqueio + u'\n')) << chave.texto.toStdString();
    EXPECT_GT(chave.texto.size(), bloqueio.size() + 1);
}

TEST_F(Dados, ValoresMonetariosSemPerderCentavo)
{
    const char *valores[] = {"0,29", "0,07", "-150,25", "999.999.999,99", "0,57", "9.999.999.999.999,99"};
    dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (1, 1, 'X')"));
    int parcela = 0;
    for (const char *t : valores) {
        const Money m = *Money::fromBr(QString::fromUtf8(t));
        ++parcela;
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, pes_codigo, pes_natureza, "
                                    "rpg_tipo, rpg_valor) values (1, ?, 1, 1, 1, ?)"),
                     {parcela, m.toVariant()});
        EXPECT_EQ(Money::fromVariant(umValor(
                      QStringLiteral("select rpg_valor from recpag where rpg_codigo = 1 and rpg_parcela = ?"), {parcela})),
                  m)
            << t;
        EXPECT_EQ(umValor(QStringLiteral("select cast(rpg_valor * 100 as bigint) from recpag where rpg_codigo = 1 and "
                                         "rpg_parcela = ?"),
                          {parcela})
                      .toLongLong(),
                  m.units())
            << t;
    }
    Money esperado;
    for (const char *t : valores) esperado += *Money::fromBr(QString::fromUtf8(t));
    EXPECT_EQ(Money::fromVariant(umValor(QStringLiteral("select sum(rpg_valor) as total from recpag where rpg_codigo = 1"))),
              esperado);
}

TEST_F(Dados, GeraCodigoSoAceitaNomeDeGerador)
{
    const qint64 a = dm().GeraCodigo(QStringLiteral("gen_recpag"));
    EXPECT_EQ(dm().GeraCodigo(QStringLiteral(" gen_recpag ")), a + 1);
    EXPECT_THROW(dm().GeraCodigo(QStringLiteral("gen_recpag,1) from rdb$database; --")), ErroBanco);
}

TEST_F(Dados, ValorDigitadoComApostrofoNaoMudaAInstrucao)
{
    insereCidade(dm(), 9001, QStringLiteral("SANTOS"));
    const QString digitado = QStringLiteral("%'; delete from cidade; --");
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from cidade where cid_descricao like ?"),
                      {TextoValor(digitado, false).toString() + u'%'})
                  .toInt(),
              0);
    EXPECT_EQ(contaCidades(dm(), QStringLiteral("SANTOS")), 1);
}

TEST_F(Dados, SinalDeTerminoChegaAoProgramaMesmoComOMotorCarregado)
{
    // The connection is open: the engine has already installed its handlers.
    bool recebido = false;
    EncerraNosSinaisDeTermino([&] { recebido = true; });
    std::raise(SIGTERM);
    for (int i = 0; i < 100 && !recebido; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(recebido);

    // Programs started from here get the signals back.
    QProcess filho;
    filho.start(QStringLiteral("/bin/grep"), {QStringLiteral("SigBlk"), QStringLiteral("/proc/self/status")});
    ASSERT_TRUE(filho.waitForFinished(10000));
    EXPECT_EQ(filho.readAllStandardOutput().trimmed(), QByteArray("SigBlk:\t0000000000000000"));
}

// The server part of a database's name, an IPv6 address in brackets included.
TEST(ArquivoRecusadoPeloMotor, NaoDeixaArquivoDeReservaAoLado)
{
    // A file under the database's name that the engine does not open (no
    // database at all): the refused run leaves nothing of its own beside it,
    // and holds nothing after.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    TDm dm(QStringLiteral("recusado"));
    EXPECT_THROW(dm.ConectaBanco(arquivo, QStringLiteral("SYSDBA"), QStringLiteral("masterkey")), ErroBanco);
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".reserva")));
    EXPECT_FALSE(firebird::ReservadoPorEsteProcesso(arquivo));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VELKOR.FDB")});
}

TEST(NomeDoBanco, ServidorEArquivo)
{
    const struct {
        const char *nome, *servidor, *arquivo;
    } casos[] = {
        {"/srv/VELKOR.FDB", "", "/srv/VELKOR.FDB"},
        {"C:\\Velko\\VELKOR.FDB", "", "C:\\Velko\\VELKOR.FDB"},
        {"servidor:/srv/VELKOR.FDB", "servidor", "/srv/VELKOR.FDB"},
        {"192.168.0.10/3050:/srv/VELKOR.FDB", "192.168.0.10/3050", "/srv/VELKOR.FDB"},
        {"[::1]/3050:/srv/VELKOR.FDB", "[::1]/3050", "/srv/VELKOR.FDB"},
        {"[::ffff:192.168.0.10]/3050:/srv/VELKOR.FDB", "[::ffff:192.168.0.10]/3050", "/srv/VELKOR.FDB"},
        {"[fe80::1]:C:\\Velko\\VELKOR.FDB", "[fe80::1]", "C:\\Velko\\VELKOR.FDB"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(firebird::servidorDoBanco(QString::fromLatin1(c.nome)), QString::fromLatin1(c.servidor));
        EXPECT_EQ(firebird::arquivoDoBanco(QString::fromLatin1(c.nome)), QString::fromLatin1(c.arquivo));
    }
}

TEST_F(Dados, ArquivoAbertoPeloMotorEmbutidoNaoVemPeloServidor) { EXPECT_FALSE(ConexaoPeloServidor(dm())); }

// Snapshots begun between two readings of the open transactions see one
// moment when no transaction ended between the readings: whatever is open at
// the first (or begun after it) is still open at the second. A reading whose
// own transaction cannot be told tells nothing.
TEST(MomentoUnico, NenhumaTransacaoTerminouEntreAsLeituras)
{
    using firebird::TransacoesAbertas;
    const struct {
        const char *nome;
        TransacoesAbertas a, b;
        bool mesmoMomento;
    } casos[] = {
        {"nada mudou", {10, 11, {4, 7}}, {11, 12, {4, 7}}, true},
        {"começaram depois e seguem abertas", {10, 11, {4, 7}}, {14, 15, {4, 7, 12, 13, 14}}, true},
        {"uma aberta na primeira terminou", {10, 11, {4, 7}}, {11, 12, {4}}, false},
        {"uma começou e terminou entre as duas", {10, 11, {7}}, {13, 14, {7, 13}}, false},
        {"a primeira leitura sem transação própria", {10, 0, {7}}, {10, 11, {7}}, false},
        {"a própria da primeira não conta", {10, 11, {}}, {11, 12, {}}, true},
    };
    for (const auto &c : casos) EXPECT_EQ(firebird::nenhumaTerminou(c.a, c.b), c.mesmoMomento) << c.nome;
}

// The same on the engine, other connections at work between the readings:
// a snapshot begun and a write left open keep the moment; a write committed,
// or only a read ended, between the readings breaks it.
TEST_F(Transacoes, TransacoesQueTerminamEntreDuasLeiturasQuebramOMomento)
{
    auto outra = banco().outraConexao();
    auto terceira = banco().outraConexao(QStringLiteral("terceira"));
    const auto leitura = [&] { return firebird::transacoesAbertas(dm().FDConexao()); };
    const auto semOutraAoLado = [&] {
        firebird::TransacoesAbertas a = leitura();
        while (a.propria == 0) a = leitura();
        return a;
    };

    firebird::TransacoesAbertas a = semOutraAoLado();
    Transacao escrita(*outra);  // left open past the second reading
    insereCidade(*outra, 9101, QStringLiteral("ABERTA"));
    {
        LeituraInstantanea instantanea(*terceira);
        EXPECT_TRUE(firebird::nenhumaTerminou(a, leitura()));
    }

    a = semOutraAoLado();
    escrita.confirma();
    EXPECT_FALSE(firebird::nenhumaTerminou(a, leitura()));

    a = semOutraAoLado();
    EXPECT_EQ(contaCidades(*terceira, QStringLiteral("ABERTA")), 1);
    EXPECT_FALSE(firebird::nenhumaTerminou(a, leitura()));
}
