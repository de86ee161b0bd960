/*
 * Lets a login run without a main window: SetUp points the installation file at a temporary
 * folder, sets the clock, installs hooks that write into the fixture's fields, and stores the
 * config row and a level. A test then inserts staff, logs in, and compares the rows and recorded
 * hook values with what it expects. The clock and hooks are shared by the whole program and their
 * lambdas capture the fixture, so TearDown empties them before the fixture goes away.
 */
#pragma once
// A database with one permission level, the configuration row and staff rows
// made to measure; a clock the test sets; the main window's hooks recorded.

#include "bancoteste.h"

#include "admin/ganchos.h"
#include "admin/relogio.h"
#include "admin/senhas.h"
#include "core/base/instalacao.h"
#include "core/base/sessao.h"

#include <QSettings>
#include <QTemporaryDir>

namespace velkor::teste {

// The staff editor's caption, as its audit rows name the screen.
inline const QString TelaColaborador = QStringLiteral("Cadastro de colaborador");

// The defaults describe an active, undeleted, logged-out employee of company 2 on level 1, so a
// test changes just what its case is about. Tests also fill it by position (code, login,
// password), which ties them to the order of the fields.
struct Colaborador {
    int codigo = 1;
    QString usuario = QStringLiteral("ANA");
    QString senha = QStringLiteral("SEGREDO");
    // Flags by position, counted from 1: the first asks for a password change, the second allows a
    // single session. 00011000 asks for neither.
    QString paramentro = QStringLiteral("00011000");
    int situacao = 1;
    int excluido = 0;
    int logado = 0;
    int empresa = 2;
    int nivel = 1;
    QString hrInicial, hrFinal, hrSabInicial, hrSabFinal;
    int gerenteExclusao = 0;
    QString impContrato;
};

class ComLogin : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
        QSettings().remove(QStringLiteral("Usuario"));
        // The lambda reads the field at each call, so assigning agora moves the clock without
        // setting it up again.
        DefineRelogio([this] { return agora; });
        ganchosLogin() = GanchosLogin{};
        auto &g = ganchosLogin();
        g.MostraUsuario = [this](const QString &t) { rotuloUsuario = t; };
        g.MostraSupervisor = [this](bool v) { supervisorVisivel = v; };
        g.MostraCobrancasHoje = [this](int n, bool v) {
            cobrancasHoje = n;
            iconeCobranca = v;
        };
        g.Encerra = [this] { ++encerrou; };
        dm().executa(QStringLiteral("update or insert into config (cfg_codigo, cfg_hrexpediente) values (1, 0) matching (cfg_codigo)"));
        // The generator's first code on the fresh database is 1, the level Colaborador points to
        // by default. The text is 179 lines of thirty "1" separated by carriage returns.
        insereNivel(int(dm().GeraCodigo(QStringLiteral("gen_nivelpermissao"))), QStringLiteral("CAIXA"), QStringList(179, QString(30, u'1')).join(u'\r'));
    }
    void TearDown() override
    {
        DefineRelogio({});
        ganchosLogin() = GanchosLogin{};
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    void insereNivel(int codigo, const QString &descricao, const QString &acesso)
    {
        dm().executa(QStringLiteral("insert into nivelpermissao (nvp_codigo, nvp_descricao, nvp_acesso) values (?,?,?)"),
                     {codigo, descricao, acesso});
    }

    void insere(const Colaborador &c)
    {
        // The password is stored as its hash, so tests keep the typed form in Colaborador.
        // emp_visualiza is fixed at "1,2"; a test that needs another value updates the row
        // afterwards.
        dm().executa(QStringLiteral(
                         "insert into colaborador (col_codigo, col_nome, col_usuario, col_senha, col_paramentro, "
                         "col_situacao, col_excluido, col_logado, emp_codigo, nvp_codigo, col_hrinicial, col_hrfinal, "
                         "col_hrsabinicial, col_hrsabfinal, col_gerenteexclusao, emp_visualiza, col_impcontrato) "
                         "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {c.codigo, QStringLiteral("NOME ") + c.usuario, c.usuario, HashSenha(c.senha), c.paramentro,
                      c.situacao, c.excluido, c.logado, c.empresa, c.nivel, c.hrInicial, c.hrFinal, c.hrSabInicial,
                      c.hrSabFinal, c.gerenteExclusao, QStringLiteral("1,2"), c.impContrato});
    }

    // Staff 1 to 3 (U1, U2, U3): the first two logged in, one session each;
    // the third neither, without flags.
    void insereTresUsuarios()
    {
        for (int i = 1; i <= 3; ++i) {
            Colaborador c;
            c.codigo = i;
            c.usuario = QStringLiteral("U%1").arg(i);
            c.logado = i == 3 ? 0 : 1;
            c.paramentro = i == 3 ? QString() : QStringLiteral("01011000");
            insere(c);
        }
    }

    void expediente(int ligado)
    {
        dm().executa(QStringLiteral("update config set cfg_hrexpediente = ? where cfg_codigo = 1"), {ligado});
    }

    // The column name is put into the SQL text because a parameter cannot stand for a name.
    // Without a matching row the result is an invalid QVariant, which toInt turns into 0.
    QVariant campo(const QString &coluna, int codigo)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select %1 from colaborador where col_codigo = ?").arg(coluna),
                                   {codigo});
        return q.next() ? q.value(0) : QVariant();
    }

    QStringList textos() const
    {
        QStringList t;
        for (const auto &m : mensagens) t << m.first;
        return t;
    }

    // Monday 14/12/2026 at the given time.
    static QDateTime segunda(const QString &hora) { return dia(QDate(2026, 12, 14), hora); }
    static QDateTime dia(const QDate &d, const QString &hora)
    {
        return QDateTime(d, QTime::fromString(hora, QStringLiteral("hh:mm")));
    }

    QTemporaryDir pasta;
    QDateTime agora = segunda(QStringLiteral("10:00"));
    QString rotuloUsuario;
    bool supervisorVisivel = false;
    // -1 sets a hook that did not run apart from a count of zero.
    int cobrancasHoje = -1;
    bool iconeCobranca = false;
    int encerrou = 0;
};

}  // namespace velkor::teste
