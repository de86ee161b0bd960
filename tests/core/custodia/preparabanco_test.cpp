#include "bancoteste.h"
#include "servidores.h"
#include "servidorfirebird.h"

#include "core/database/estacoesbanco.h"
#include "core/database/firebird.h"
#include "core/database/migracao.h"
#include "core/custodia/preparabanco.h"
#include "core/custodia/reservalocal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>
#include <ostream>
#include <stdexcept>

using namespace velkor;

namespace {
const QString Usuario = QStringLiteral("SYSDBA");
const QString Senha = QStringLiteral("masterkey");
// Scripts of the database the migrations start from.
constexpr int ScriptsDoBancoAntigo = 2;

// Where velkor-dbinit is killed: the n-th line of its output that starts with
// the text (then it goes on a little, wherever it was, until the signal lands).
struct PontoMorte {
    QString linha;
    int ocorrencia = 1;
};

void PrintTo(const PontoMorte &p, std::ostream *os) { *os << '"' << p.linha.toStdString() << "\" #" << p.ocorrencia; }

struct Execucao {
    int codigo = -1;     // exit code of a run that ended by itself
    bool morto = false;  // the kill line came (and the tool was killed there, if still running)
    QStringList linhas;
    QString erros;
};

Execucao executaDbinit(const QString &caminho, const PontoMorte &ponto = {}, const QStringList &opcoes = {})
{
    Execucao e;
    // Each run keeps the engine's lock tables in a folder of its own: a run
    // killed inside the lock manager leaves its shared memory held, and a later
    // process mapping the same tables (this one included) would wait forever.
    QTemporaryDir travas;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), travas.path());
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(VELKOR_DBINIT), QStringList{QStringLiteral("-v")} + opcoes + QStringList{caminho});
    if (!p.waitForStarted(30000)) throw std::runtime_error("velkor-dbinit não iniciou");
    int vistas = 0;
    QByteArray resto;
    const auto le = [&] {
        resto += p.readAllStandardOutput();
        qsizetype fim;
        while (!e.morto && (fim = resto.indexOf('\n')) >= 0) {
            const QString linha = QString::fromUtf8(resto.left(fim));
            resto.remove(0, fim + 1);
            e.linhas.append(linha);
            if (!ponto.linha.isEmpty() && linha.startsWith(ponto.linha) && ++vistas == ponto.ocorrencia) {
                p.kill();  // SIGKILL, to this child only
                e.morto = true;
            }
        }
    };
    // The wait is only a guard against a hung tool: the kill waits for its line.
    while (!e.morto && p.state() != QProcess::NotRunning) {
        p.waitForReadyRead(300000);
        le();
    }
    p.waitForFinished(300000);
    le();
    if (!e.morto) e.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.erros = QString::fromUtf8(p.readAllStandardError());
    return e;
}

// The tool on a file this process is done with: its connections are closed,
// and the file's reservation goes too, so the tool may take it.
Execucao rodaDbinit(const QString &caminho, const PontoMorte &ponto = {}, const QStringList &opcoes = {})
{
    firebird::LiberaBancoLocal(caminho);
    return executaDbinit(caminho, ponto, opcoes);
}

// The schema as rows of text, free of the names the engine makes up (RDB$n,
// INTEG_n), which differ between two builds of the same scripts.
QStringList metadados(TDm &dm)
{
    const auto automatico = [](const QString &nome) {
        return nome.startsWith(QLatin1String("RDB$")) || nome.startsWith(QLatin1String("INTEG_")) ||
               nome.startsWith(QLatin1String("CHECK_"));
    };
    QMap<QString, QString> segmentos;
    QSqlQuery s = dm.executa(QStringLiteral("select trim(rdb$index_name), trim(rdb$field_name) from rdb$index_segments "
                                            "order by rdb$index_name, rdb$field_position"));
    while (s.next()) {
        QString &lista = segmentos[s.value(0).toString()];
        lista += (lista.isEmpty() ? QString() : QStringLiteral(",")) + s.value(1).toString();
    }
    QMap<QString, QString> indices;  // name -> name or, for a made-up one, its table and columns
    QSqlQuery i = dm.executa(QStringLiteral("select trim(rdb$index_name), trim(rdb$relation_name) from rdb$indices"));
    while (i.next()) {
        const QString nome = i.value(0).toString();
        indices[nome] = automatico(nome) ? i.value(1).toString() + u'(' + segmentos.value(nome) + u')' : nome;
    }

    const struct {
        const char *tipo;
        const char *sql;
        int colunaNome;  // -1: nothing made up
        int colunaIndice;
    } consultas[] = {
        {"tabela",
         "select trim(rdb$relation_name), coalesce(rdb$relation_type, 0), coalesce(rdb$view_source, '') "
         "from rdb$relations where coalesce(rdb$system_flag, 0) = 0",
         -1, -1},
        {"coluna",
         "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), rf.rdb$field_position, f.rdb$field_type, "
         "coalesce(f.rdb$field_sub_type, 0), coalesce(f.rdb$field_length, 0), coalesce(f.rdb$field_scale, 0), "
         "coalesce(f.rdb$field_precision, 0), coalesce(f.rdb$character_set_id, -1), "
         "coalesce(f.rdb$character_length, 0), coalesce(rf.rdb$collation_id, f.rdb$collation_id, -1), "
         "coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0), coalesce(rf.rdb$default_source, f.rdb$default_source, ''), "
         "coalesce(f.rdb$computed_source, ''), trim(rf.rdb$field_source) "
         "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
         "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
         "where coalesce(r.rdb$system_flag, 0) = 0",
         14, -1},
        {"indice",
         "select trim(rdb$index_name), trim(rdb$relation_name), coalesce(rdb$unique_flag, 0), "
         "coalesce(rdb$index_type, 0), coalesce(rdb$index_inactive, 0), coalesce(rdb$expression_source, ''), "
         "trim(coalesce(rdb$foreign_key, '')), trim(rdb$index_name) "
         "from rdb$indices where coalesce(rdb$system_flag, 0) = 0",
         0, 6},
        {"restricao",
         "select trim(c.rdb$constraint_name), trim(c.rdb$constraint_type), trim(c.rdb$relation_name), "
         "trim(coalesce(c.rdb$index_name, '')), trim(coalesce(rc.rdb$update_rule, '')), "
         "trim(coalesce(rc.rdb$delete_rule, '')) "
         "from rdb$relation_constraints c "
         "left join rdb$ref_constraints rc on rc.rdb$constraint_name = c.rdb$constraint_name",
         0, 3},
        {"gatilho",
         "select trim(rdb$trigger_name), trim(coalesce(rdb$relation_name, '')), coalesce(rdb$trigger_sequence, 0), "
         "rdb$trigger_type, coalesce(rdb$trigger_inactive, 0), coalesce(rdb$trigger_source, '') "
         "from rdb$triggers where coalesce(rdb$system_flag, 0) = 0",
         0, -1},
        {"gerador", "select trim(rdb$generator_name) from rdb$generators where coalesce(rdb$system_flag, 0) = 0", 0, -1},
        {"procedimento",
         "select trim(rdb$procedure_name), coalesce(rdb$procedure_source, '') "
         "from rdb$procedures where coalesce(rdb$system_flag, 0) = 0",
         -1, -1},
        {"parametro",
         "select trim(p.rdb$procedure_name), trim(p.rdb$parameter_name), p.rdb$parameter_type, p.rdb$parameter_number, "
         "f.rdb$field_type, coalesce(f.rdb$field_length, 0), coalesce(f.rdb$field_scale, 0) "
         "from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
         "where coalesce(p.rdb$system_flag, 0) = 0",
         -1, -1},
        {"excecao",
         "select trim(rdb$exception_name), coalesce(rdb$message, '') from rdb$exceptions "
         "where coalesce(rdb$system_flag, 0) = 0",
         -1, -1},
        {"funcao",
         "select trim(rdb$function_name), coalesce(rdb$function_source, '') from rdb$functions "
         "where coalesce(rdb$system_flag, 0) = 0",
         -1, -1},
        {"dominio",
         "select trim(rdb$field_name), rdb$field_type, coalesce(rdb$field_length, 0), coalesce(rdb$null_flag, 0), "
         "coalesce(rdb$default_source, ''), coalesce(rdb$validation_source, '') "
         "from rdb$fields where coalesce(rdb$system_flag, 0) = 0 and rdb$field_name not starting with 'RDB$'",
         -1, -1},
    };
    QStringList linhas;
    for (const auto &c : consultas) {
        QSqlQuery q = dm.executa(QString::fromLatin1(c.sql));
        while (q.next()) {
            QStringList campos{QString::fromLatin1(c.tipo)};
            for (int k = 0; k < q.record().count(); ++k) {
                QString v = q.value(k).toString().trimmed();
                if (k == c.colunaNome && automatico(v)) v = QStringLiteral("*");
                if (k == c.colunaIndice && !v.isEmpty()) v = indices.value(v, v);
                campos.append(v);
            }
            linhas.append(campos.join(u'|'));
        }
    }
    linhas.sort();
    return linhas;
}

QStringList metadados(const QString &caminho)
{
    TDm dm(QStringLiteral("metadados"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    return metadados(dm);
}

// What one schema has that the other lacks, for a readable failure.
QString diferencas(const QStringList &a, const QStringList &b)
{
    QStringList d;
    const QSet<QString> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    for (const QString &l : a)
        if (!sb.contains(l)) d.append(QStringLiteral("- ") + l);
    for (const QString &l : b)
        if (!sa.contains(l)) d.append(QStringLiteral("+ ") + l);
    if (d.isEmpty() && a != b) d.append(QStringLiteral("(mesmas linhas, em quantidades diferentes)"));
    return d.join(u'\n');
}

const QStringList &metadadosDoModelo()
{
    // Read from a copy: other test processes copy the template meanwhile.
    static QTemporaryDir pasta;
    static const QStringList m = [] {
        const QString copia = pasta.filePath(QStringLiteral("MODELO.FDB"));
        if (!QFile::copy(teste::TemplateBanco(), copia)) throw std::runtime_error("cópia do banco modelo falhou");
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        return metadados(copia);
    }();
    return m;
}

int versaoDe(const QString &caminho)
{
    TDm dm(QStringLiteral("versao"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    return VersaoBanco(dm);
}

int ultimaVersao() { return ScriptsDoPrograma().last().numero; }

// A database of an older version of the program, with the office's data.
QString bancoAntigo()
{
    static QTemporaryDir pasta;
    static const QString caminho = [] {
        const QString c = pasta.filePath(QStringLiteral("ANTIGO.FDB"));
        firebird::criaBanco(c, Usuario, Senha);
        TDm dm(QStringLiteral("antigo"));
        dm.ConectaBanco(c, Usuario, Senha);
        const auto r = AplicaScripts(dm, ScriptsDoPrograma().mid(0, ScriptsDoBancoAntigo));
        if (!r.ok()) throw std::runtime_error(r.erro.toStdString());
        dm.executa(QStringLiteral("update config set cfg_codcliente = ? where cfg_codigo = 1"), {QStringLiteral("CLI77")});
        for (int i = 1; i <= 3; ++i)
            dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (?, ?, 'MG')"),
                       {i, QStringLiteral("CIDADE %1").arg(i)});
        dm.executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome) values (1, 1, ?)"),
                   {QStringLiteral("JOÃO DA SILVA")});
        return c;
    }();
    return caminho;
}

// A fresh copy of the earlier version's database in the server's folder, its
// address on the server; empty when it could not be copied.
QString bancoAntigoNoServidor(const teste::ServidorFirebird &servidor)
{
    const QString arquivo = servidor.pasta() + QStringLiteral("/ANTIGO.FDB");
    QFile::remove(arquivo);
    if (!QFile::copy(bancoAntigo(), arquivo)) return {};
    QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner);
    return servidor.database(arquivo);
}

QString dadosDoEscritorio(const QString &caminho)
{
    TDm dm(QStringLiteral("dados"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    QStringList partes;
    QSqlQuery q = dm.executa(QStringLiteral("select cfg_codcliente from config where cfg_codigo = 1"));
    while (q.next()) partes.append(q.value(0).toString());
    q = dm.executa(QStringLiteral("select cid_codigo, cid_descricao from cidade order by cid_codigo"));
    while (q.next()) partes.append(q.value(0).toString() + u' ' + q.value(1).toString());
    q = dm.executa(QStringLiteral("select pes_nome from pessoa"));
    while (q.next()) partes.append(q.value(0).toString());
    return partes.join(QStringLiteral("; "));
}

void esperaBancoCompleto(const QString &caminho)
{
    EXPECT_EQ(versaoDe(caminho), ultimaVersao());
    const QStringList m = metadados(caminho);
    EXPECT_TRUE(m == metadadosDoModelo()) << diferencas(metadadosDoModelo(), m).toStdString();
}

// The statement of a script whose line is "NNNN instrução k de n"; k = 0 the last one.
PontoMorte instrucao(int script, int k)
{
    if (k == 0) k = int(InstrucoesDoScript(ScriptsDoPrograma().at(script - 1)).size());
    return {QStringLiteral("%1 instrução %2 de").arg(script, 4, 10, QLatin1Char('0')).arg(k)};
}
}  // namespace

// ---- A new database: built aside and moved into place whole ----

class CriacaoInterrompida : public ::testing::TestWithParam<PontoMorte> {};

TEST_P(CriacaoInterrompida, AProximaExecucaoTerminaOBanco)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    const Execucao morta = rodaDbinit(caminho, GetParam());
    ASSERT_TRUE(morta.morto) << GetParam().linha.toStdString() << " não apareceu:\n"
                             << morta.linhas.join(u'\n').toStdString() << morta.erros.toStdString();
    // The place holds nothing or the whole database, never a part of it.
    if (QFileInfo::exists(caminho)) esperaBancoCompleto(caminho);

    const bool sobrou = QFileInfo::exists(ArquivoCriacao(caminho));
    const Execucao e = rodaDbinit(caminho);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    EXPECT_EQ(e.linhas.filter(QStringLiteral("Removido o banco incompleto")).size(), sobrou ? 1 : 0)
        << e.linhas.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(ArquivoCriacao(caminho)));
    esperaBancoCompleto(caminho);
}

INSTANTIATE_TEST_SUITE_P(
    PontosDaSaida, CriacaoInterrompida,
    ::testing::Values(PontoMorte{QStringLiteral("Criando o banco de dados em")}, PontoMorte{QStringLiteral("Aplicando 0001")},
                      instrucao(1, 1), instrucao(1, 25), instrucao(1, 0), PontoMorte{QStringLiteral("Versão 1 gravada")},
                      instrucao(2, 12), instrucao(3, 1), instrucao(3, 40), instrucao(4, 0),
                      PontoMorte{QStringLiteral("Versão 4 gravada")}, PontoMorte{QStringLiteral("Versão 5 gravada")},
                      PontoMorte{QStringLiteral("Banco criado")}));

// ---- An existing database: migrated with a backup to go back to ----

class MigracaoInterrompida : public ::testing::TestWithParam<std::pair<PontoMorte, PontoMorte>> {};

TEST_P(MigracaoInterrompida, AProximaExecucaoVoltaACopiaEAtualiza)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(bancoAntigo(), caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    const QString dados = dadosDoEscritorio(caminho);

    const auto &[primeiro, segundo] = GetParam();
    const Execucao morta = rodaDbinit(caminho, primeiro);
    ASSERT_TRUE(morta.morto) << primeiro.linha.toStdString() << " não apareceu:\n"
                             << morta.linhas.join(u'\n').toStdString() << morta.erros.toStdString();
    if (!segundo.linha.isEmpty()) {
        // Killed again while it undoes the first run.
        const Execucao outra = rodaDbinit(caminho, segundo);
        ASSERT_TRUE(outra.morto) << segundo.linha.toStdString() << " não apareceu:\n"
                                 << outra.linhas.join(u'\n').toStdString() << outra.erros.toStdString();
    }

    const bool marcada = QFileInfo::exists(ArquivoMarcaAtualizacao(caminho));
    const Execucao e = rodaDbinit(caminho);
    ASSERT_EQ(e.codigo, 0) << e.linhas.join(u'\n').toStdString() << e.erros.toStdString();
    EXPECT_EQ(e.linhas.filter(QStringLiteral("Banco restaurado")).size(), marcada ? 1 : 0)
        << e.linhas.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(caminho)));
    esperaBancoCompleto(caminho);
    EXPECT_EQ(dadosDoEscritorio(caminho), dados);
}

INSTANTIATE_TEST_SUITE_P(
    PontosDaSaida, MigracaoInterrompida,
    ::testing::Values(std::pair{PontoMorte{QStringLiteral("Fazendo a cópia de segurança")}, PontoMorte{}},
                      std::pair{PontoMorte{QStringLiteral("Cópia de segurança feita")}, PontoMorte{}},
                      std::pair{PontoMorte{QStringLiteral("Aplicando 0003")}, PontoMorte{}},
                      std::pair{instrucao(3, 1), PontoMorte{}}, std::pair{instrucao(3, 20), PontoMorte{}},
                      std::pair{instrucao(3, 45), PontoMorte{}}, std::pair{instrucao(3, 0), PontoMorte{}},
                      std::pair{PontoMorte{QStringLiteral("Versão 3 gravada")}, PontoMorte{}},
                      std::pair{instrucao(4, 2), PontoMorte{}}, std::pair{instrucao(4, 0), PontoMorte{}},
                      std::pair{instrucao(5, 1), PontoMorte{}},
                      std::pair{PontoMorte{QStringLiteral("Versão 5 gravada")}, PontoMorte{}},
                      // the run that undoes a killed one, killed as well
                      std::pair{instrucao(3, 30), PontoMorte{QStringLiteral("A atualização anterior")}},
                      std::pair{instrucao(4, 3), PontoMorte{QStringLiteral("Banco restaurado")}}));

// ---- The backup after a migration that went well ----

TEST(CopiaDaAtualizacao, SaiDepoisDeUmaAtualizacaoBemFeitaAMenosQueSejaMantida)
{
    const struct {
        CopiaAposMigracao destino;
        bool fica;
        const char *linha;
    } casos[] = {
        {CopiaAposMigracao::Remove, false, "Cópia de segurança removida"},
        {CopiaAposMigracao::Mantem, true, "Cópia de segurança mantida em"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.linha);
        teste::BancoTeste banco;
        const int versao = VersaoBanco(banco.dm());
        const QList<ScriptBanco> scripts = {
            {versao + 1, QStringLiteral("x.sql"), QStringLiteral("create table copia_teste (x integer);")}};
        QStringList passos;
        AvisosMigracao avisos;
        avisos.passo = [&](const QString &t) { passos << t; };
        const ResultadoMigracao r = MigraComCopia(banco.dm(), scripts, avisos, c.destino);
        ASSERT_TRUE(r.ok()) << MensagemMigracao(r).toStdString();
        EXPECT_EQ(VersaoBanco(banco.dm()), versao + 1);
        const QString copia = ArquivoCopiaAtualizacao(banco.caminho());
        EXPECT_EQ(QFileInfo::exists(copia), c.fica);
        EXPECT_EQ(r.copia, c.fica ? copia : QString());
        EXPECT_EQ(passos.filter(QString::fromUtf8(c.linha)).size(), 1) << passos.join(u'\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(banco.caminho())));
    }
}

TEST(CopiaDaAtualizacao, DbinitComMantemCopiaGuardaACopia)
{
    QProcess ajuda;
    ajuda.start(QStringLiteral(VELKOR_DBINIT), {QStringLiteral("--help")});
    ASSERT_TRUE(ajuda.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(ajuda.readAllStandardOutput()).contains(QStringLiteral("--mantem-copia")));

    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(bancoAntigo(), caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    const QString dados = dadosDoEscritorio(caminho);
    const Execucao e = rodaDbinit(caminho, {}, {QStringLiteral("--mantem-copia")});
    ASSERT_EQ(e.codigo, 0) << e.linhas.join(u'\n').toStdString() << e.erros.toStdString();
    EXPECT_EQ(e.linhas.filter(QStringLiteral("Cópia de segurança mantida em")).size(), 1)
        << e.linhas.join(u'\n').toStdString();
    esperaBancoCompleto(caminho);
    EXPECT_EQ(dadosDoEscritorio(caminho), dados);
    EXPECT_TRUE(QFileInfo::exists(ArquivoCopiaAtualizacao(caminho)));
    EXPECT_FALSE(QFileInfo::exists(ArquivoMarcaAtualizacao(caminho)));
}

TEST(CopiaDaAtualizacao, UmaAtualizacaoQueFalhaVoltaACopiaEAGuarda)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(bancoAntigo(), caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    TDm dm(QStringLiteral("falha"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    const QList<ScriptBanco> scripts = {
        {ScriptsDoBancoAntigo + 1, QStringLiteral("a.sql"), QStringLiteral("alter table nao_existe add y integer;")}};
    const ResultadoMigracao r = MigraComCopia(dm, scripts);
    EXPECT_TRUE(r.restaurado) << MensagemMigracao(r).toStdString();
    EXPECT_EQ(r.copia, ArquivoCopiaAtualizacao(caminho));
    EXPECT_TRUE(QFileInfo::exists(ArquivoCopiaAtualizacao(caminho)));
}

// ---- A local file another run holds ----

TEST(ReservaDoBanco, DbinitNaoDesfazAAtualizacaoDeOutraExecucao)
{
    // This process holds the file halfway through an update: its backup made
    // and marked, the office still working. The tool is refused at once and
    // neither the mark nor the file is touched.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(bancoAntigo(), caminho));
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    TDm dm(QStringLiteral("atualizando"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    const QString copia = ArquivoCopiaAtualizacao(caminho);
    firebird::copiaSeguranca(caminho, copia, Usuario, Senha);
    const QString marca = ArquivoMarcaAtualizacao(caminho);
    {
        QFile f(marca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("banco=%1\ncopia=%2\nversao=%3\n").arg(caminho, copia).arg(ScriptsDoBancoAntigo).toUtf8());
    }
    dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (9, 'DEPOIS', 'MG')"));

    const Execucao e = executaDbinit(caminho);
    EXPECT_EQ(e.codigo, 1) << e.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(e.erros.contains(firebird::MotivoBancoReservado())) << e.erros.toStdString();
    EXPECT_TRUE(e.linhas.filter(QStringLiteral("Banco restaurado")).isEmpty()) << e.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(marca));
    dm.Desconecta();
    TDm depois(QStringLiteral("depois"));
    depois.ConectaBanco(caminho, Usuario, Senha);
    QSqlQuery q = depois.executa(QStringLiteral("select cid_descricao from cidade where cid_codigo = 9"));
    ASSERT_TRUE(q.next()) << "o arquivo foi trocado pela cópia";
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("DEPOIS"));
}

TEST(ReservaDoBanco, DbinitNaoApagaACriacaoDeOutraExecucao)
{
    // This process is building the file (under its creation name): the tool
    // is refused before it removes what it would take for a leftover.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    ASSERT_TRUE(firebird::ReservaBancoLocal(caminho, nullptr));
    const QByteArray emConstrucao(65536, '\x33');
    {
        QFile f(ArquivoCriacao(caminho));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(emConstrucao);
    }
    const Execucao e = executaDbinit(caminho);
    EXPECT_EQ(e.codigo, 1) << e.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(e.erros.contains(firebird::MotivoBancoReservado())) << e.erros.toStdString();
    EXPECT_FALSE(QFileInfo::exists(caminho));
    QFile f(ArquivoCriacao(caminho));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == emConstrucao);
}

TEST(ReservaDoBanco, OQueUmaCriacaoInterrompidaDeixouESoSeDizRemovidoQuandoSai)
{
    // Under the creation's name: a link planted to another file goes as a
    // link (the file stays); something that cannot be removed stops the
    // creation saying so, never reported as removed.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(caminho).absolutePath()));
    const QString alvo = pasta.filePath(QStringLiteral("alheio.txt"));
    {
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("alheio");
    }
    ASSERT_TRUE(QDir().mkpath(ArquivoCriacao(caminho) + QStringLiteral("/dentro")));
    QStringList passos;
    AvisosMigracao avisos;
    avisos.passo = [&](const QString &t) { passos << t; };
    ResultadoPreparo r = PreparaBanco(caminho, Usuario, Senha, ScriptsDoPrograma(), avisos);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("\"%1\"").arg(ArquivoCriacao(caminho)))) << r.mensagem.toStdString();
    EXPECT_TRUE(passos.filter(QStringLiteral("Removido")).isEmpty()) << passos.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(caminho));

    ASSERT_TRUE(QDir(ArquivoCriacao(caminho)).removeRecursively());
    const QString nenhum = pasta.filePath(QStringLiteral("nenhum.fdb"));
    for (const QString &destino : {nenhum, alvo}) {
        QFile::remove(caminho);
        ASSERT_TRUE(QFile::link(destino, ArquivoCriacao(caminho)));
        passos.clear();
        r = PreparaBanco(caminho, Usuario, Senha, ScriptsDoPrograma(), avisos);
        EXPECT_TRUE(r.ok) << destino.toStdString() << ": " << r.mensagem.toStdString();
        EXPECT_EQ(passos.filter(QStringLiteral("Removido o banco incompleto")).size(), 1) << destino.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(nenhum));
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("alheio"));
    firebird::LiberaBancoLocal(caminho);
}

// ---- The modes of the database's copies ----

namespace {
constexpr QFile::Permissions Modos = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                     QFile::ExeOther;
QFile::Permissions modo(const QString &caminho) { return QFileInfo(caminho).permissions() & Modos; }

// While it lives the process creates its files as open as the engine asks
// (no creation mask): whatever narrows a copy is the program's own doing.
class SemMascara {
public:
    SemMascara() : m_antes(::umask(0)) {}
    ~SemMascara() { ::umask(m_antes); }

private:
    mode_t m_antes;
};
}  // namespace

// The update's backup holds every member and the password hashes: it has the
// database file's mode, also over one an earlier version left readable to
// all, and the file a failed update restores in the database's place keeps
// the database's mode; nothing else is left beside them.
TEST(CopiaDaAtualizacao, CopiaEBancoRestauradoComOModoDoBanco)
{
    SemMascara mascara;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(bancoAntigo(), caminho));
    const QFile::Permissions doBanco = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(caminho, doBanco));
    const QString copia = ArquivoCopiaAtualizacao(caminho);
    {
        QFile antiga(copia);
        ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
        antiga.write("copia de uma versao anterior");
    }
    ASSERT_TRUE(QFile::setPermissions(copia, doBanco | QFile::ReadOther | QFile::WriteOther));

    TDm dm(QStringLiteral("modos"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    const QList<ScriptBanco> scripts = {
        {ScriptsDoBancoAntigo + 1, QStringLiteral("a.sql"), QStringLiteral("alter table nao_existe add y integer;")}};
    const ResultadoMigracao r = MigraComCopia(dm, scripts);
    ASSERT_TRUE(r.restaurado) << MensagemMigracao(r).toStdString();
    EXPECT_EQ(modo(copia), doBanco);
    EXPECT_GT(QFileInfo(copia).size(), 100) << "the backup made now";
    EXPECT_EQ(modo(caminho), doBanco);
    // Beside them the run's reservation, open to whoever may write the database.
    EXPECT_EQ(modo(firebird::ArquivoReservaBanco(caminho)), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("VELKOR.FDB"), QStringLiteral("VELKOR.FDB.antes-da-atualizacao.fbk"),
                           QStringLiteral("VELKOR.FDB.reserva")}));
}

// The engine writes a copy where only this user can reach it (a folder of
// its own, 0700), with whatever mode it gives its files; the copy takes the
// database's mode before it takes its name. A copy that fails leaves nothing.
TEST(CopiaReservada, OMotorEscreveNumaPastaSoDoDonoEOArquivoGanhaOModoAntesDoNome)
{
    SemMascara mascara;
    teste::BancoTeste banco;
    ASSERT_TRUE(QFile::setPermissions(banco.caminho(), QFile::ReadOwner | QFile::WriteOwner));
    const QString destino = banco.caminho() + QStringLiteral(".copia.fbk");
    QString escrito;
    const QString erro = GravaCopiaReservada(destino, banco.caminho(), [&](const QString &caminho) {
        escrito = caminho;
        EXPECT_FALSE(QFileInfo::exists(destino));
        EXPECT_EQ(modo(QFileInfo(caminho).absolutePath()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        firebird::copiaSeguranca(banco.caminho(), caminho, Usuario, Senha);
        EXPECT_TRUE(modo(caminho) & QFile::ReadOther) << "the engine's own mode, inside the folder only";
    });
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(modo(destino), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(escrito).absolutePath()));

    const QString outro = banco.caminho() + QStringLiteral(".outra.fbk");
    const QString falha = GravaCopiaReservada(outro, banco.caminho(), [&](const QString &caminho) {
        escrito = caminho;
        throw ErroBanco(QStringLiteral("disco cheio"), QString());
    });
    EXPECT_EQ(falha, QStringLiteral("disco cheio"));
    EXPECT_FALSE(QFileInfo::exists(outro));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(escrito).absolutePath()));
}

// What a run killed midway left beside the copy goes before the next one;
// nothing else does: a link planted under such a name is removed as a link
// (the folder it leads to keeps every file), and a folder holding anything
// but the copy, or another user's, stays as it is.
TEST(CopiaReservada, ALimpezaSoTiraOQueElaMesmaDeixouENuncaSegueUmLink)
{
    teste::BancoTeste banco;
    QTemporaryDir alheia;
    ASSERT_TRUE(QDir().mkpath(alheia.filePath(QStringLiteral("sub"))));
    for (const char *nome : {"importante.txt", "sub/tambem.txt", "VELKOR.FDB.copia.fbk"}) {
        QFile f(alheia.filePath(QLatin1String(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("do escritório");
    }
    const QString destino = banco.caminho() + QStringLiteral(".copia.fbk");
    const QString prefixo = QFileInfo(banco.caminho()).absolutePath() + QStringLiteral("/.VELKOR.FDB.copia.fbk-");
    const auto pastaDaCopia = [&](const QString &sufixo, bool comCopia, const QString &outro = {}) {
        const QString p = prefixo + sufixo;
        QDir().mkpath(p);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (comCopia) {
            QFile f(p + QStringLiteral("/VELKOR.FDB.copia.fbk"));
            if (f.open(QIODevice::WriteOnly)) f.write("copia de uma execucao morta");
        }
        if (!outro.isEmpty()) {
            QFile f(p + u'/' + outro);
            if (f.open(QIODevice::WriteOnly)) f.write("de alguem");
        }
        return p;
    };
    ASSERT_TRUE(QFile::link(alheia.path(), prefixo + QStringLiteral("link01")));
    ASSERT_TRUE(QFile::link(alheia.filePath(QStringLiteral("importante.txt")), prefixo + QStringLiteral("link02")));
    const QString morta = pastaDaCopia(QStringLiteral("morta1"), true);
    const QString vazia = pastaDaCopia(QStringLiteral("vazia1"), false);
    const QString comOutro = pastaDaCopia(QStringLiteral("outro1"), true, QStringLiteral("importante.txt"));
    QString deOutroUsuario;
    if (::geteuid() == 0) {
        deOutroUsuario = pastaDaCopia(QStringLiteral("usuar1"), true);
        ASSERT_EQ(::chown(QFile::encodeName(deOutroUsuario).constData(), 65534, 65534), 0);
    }

    const QString erro = GravaCopiaReservada(destino, banco.caminho(), [&](const QString &caminho) {
        firebird::copiaSeguranca(banco.caminho(), caminho, Usuario, Senha);
    });
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_GT(QFileInfo(destino).size(), 100);
    EXPECT_EQ(QDir(alheia.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("VELKOR.FDB.copia.fbk"), QStringLiteral("importante.txt"),
                           QStringLiteral("sub")}));
    EXPECT_TRUE(QFileInfo::exists(alheia.filePath(QStringLiteral("sub/tambem.txt"))));
    EXPECT_TRUE(QFileInfo(prefixo + QStringLiteral("link01")).isSymLink());
    EXPECT_TRUE(QFileInfo(prefixo + QStringLiteral("link02")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(morta));
    EXPECT_FALSE(QFileInfo::exists(vazia));
    EXPECT_TRUE(QFileInfo::exists(comOutro + QStringLiteral("/importante.txt")));
    EXPECT_TRUE(QFileInfo::exists(comOutro + QStringLiteral("/VELKOR.FDB.copia.fbk")));
    if (!deOutroUsuario.isEmpty()) {
        EXPECT_TRUE(QFileInfo::exists(deOutroUsuario + QStringLiteral("/VELKOR.FDB.copia.fbk")));
    }
}

// A database's name that is a link (the office keeps the file elsewhere, and
// backs that file up): a restore, the one a failed update makes among them,
// replaces the file the link leads to and keeps the link; a file still to be
// created behind such a link is created where it leads.
TEST(CopiaDaAtualizacao, PorUmLinkORestauradoEOCriadoVaoParaOArquivoAQueEleLeva)
{
    QTemporaryDir guardada, programa;
    const QString arquivo = guardada.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(bancoAntigo(), arquivo));
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QDir().mkpath(programa.filePath(QStringLiteral("Dados"))));
    const QString link = programa.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    ASSERT_TRUE(QFile::link(arquivo, link));
    struct stat antes {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &antes), 0);

    const QString copia = ArquivoCopiaAtualizacao(link);
    {
        TDm dm(QStringLiteral("link"));
        dm.ConectaBanco(link, Usuario, Senha);
        firebird::copiaSeguranca(link, copia, Usuario, Senha);
        dm.executa(QStringLiteral("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (9, 'DEPOIS', 'MG')"));
    }
    const QString erro = RestauraCopiaNoLugar(copia, link, Usuario, Senha);
    ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), arquivo);
    struct stat depois {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo).constData(), &depois), 0);
    EXPECT_NE(antes.st_ino, depois.st_ino) << "o arquivo para onde o link leva não foi trocado";
    EXPECT_EQ(modo(arquivo), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(dadosDoEscritorio(arquivo), dadosDoEscritorio(bancoAntigo()));
    EXPECT_EQ(QDir(programa.filePath(QStringLiteral("Dados"))).entryList(QDir::AllEntries | QDir::Hidden |
                                                                          QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("VELKOR.FDB"), QStringLiteral("VELKOR.FDB.antes-da-atualizacao.fbk")}));

    const QString novo = guardada.filePath(QStringLiteral("Novo/NOVO.FDB"));
    const QString linkNovo = programa.filePath(QStringLiteral("Dados/NOVO.FDB"));
    ASSERT_TRUE(QFile::link(novo, linkNovo));
    const ResultadoPreparo r =
        PreparaBanco(linkNovo, Usuario, Senha, ScriptsDoPrograma().mid(0, ScriptsDoBancoAntigo));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    firebird::LiberaBancoLocal(linkNovo);
    EXPECT_TRUE(QFileInfo(linkNovo).isSymLink());
    EXPECT_EQ(versaoDe(novo), ScriptsDoBancoAntigo);
    // Its reservation, made while it was missing, open to whoever may write it.
    // (The engine makes a new file read and written by its group: 0660.)
    EXPECT_EQ(modo(novo), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    EXPECT_EQ(modo(novo + QStringLiteral(".reserva")), modo(novo));
    EXPECT_EQ(QDir(guardada.filePath(QStringLiteral("Novo"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("NOVO.FDB"), QStringLiteral("NOVO.FDB.reserva")}));
}

// ---- The installation's own password ----

TEST(SenhaLocal, DbinitGuardaASuaNaInstalacaoDoPrograma)
{
    // The program's settings file (velkor-dbinit runs under this process's
    // configuration folder): a password of its own, none built in.
    QTemporaryDir pasta;
    const Execucao e = rodaDbinit(pasta.filePath(QStringLiteral("Dados/VELKOR.FDB")));
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    const QString arquivo =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/ZN4SISTEMAS/Velko/instalacao.ini");
    const QString senha = QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("banco/senha_local")).toString();
    EXPECT_GE(senha.size(), 20) << arquivo.toStdString();
    EXPECT_NE(senha, QStringLiteral("plumvoxet"));
}

// ---- Files left by earlier builds of the tool ----

namespace {
// A database of version 2 whose engine was killed while committing script 3
// (an earlier build ran the scripts in place, without a backup): its pages
// make every later commit of that script fail with "cannot create index".
QByteArray bancoMortoNoCommit()
{
    QFile f(teste::ArquivoDeApoio(QStringLiteral("banco_morto_no_commit.fdb.z")));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("banco_morto_no_commit.fdb.z");
    return qUncompress(f.readAll());
}

QByteArray bancoSoCriado()
{
    QTemporaryDir pasta;
    const QString c = pasta.filePath(QStringLiteral("VAZIO.FDB"));
    firebird::criaBanco(c, Usuario, Senha);
    QFile f(c);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The first script committed, its version row never written.
QByteArray bancoSemVersao()
{
    QTemporaryDir pasta;
    const QString c = pasta.filePath(QStringLiteral("SEMVERSAO.FDB"));
    firebird::criaBanco(c, Usuario, Senha);
    {
        TDm dm(QStringLiteral("semversao"));
        dm.ConectaBanco(c, Usuario, Senha);
        if (!AplicaScripts(dm, ScriptsDoPrograma().mid(0, 1)).ok()) throw std::runtime_error("0001");
        dm.executa(QStringLiteral("delete from config"));
    }
    QFile f(c);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

TEST(BancoDeixadoPorVersaoAnterior, MortoNoCommitDeUmScriptVoltaACopiaEAtualizaNaMesmaExecucao)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bancoMortoNoCommit());
    }
    // As it is, the script cannot be committed on it.
    {
        TDm dm(QStringLiteral("morto"));
        dm.ConectaBanco(caminho, Usuario, Senha);
        ASSERT_EQ(VersaoBanco(dm), 2);
        const ResultadoMigracao r = AplicaScripts(dm, ScriptsDoPrograma().mid(2, 1));
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.naConfirmacao);
        EXPECT_TRUE(r.erro.contains(QStringLiteral("cannot create index"))) << r.erro.toStdString();
    }
    const QString dados = dadosDoEscritorio(caminho);

    const Execucao e = rodaDbinit(caminho);
    ASSERT_EQ(e.codigo, 0) << e.linhas.join(u'\n').toStdString() << e.erros.toStdString();
    EXPECT_EQ(e.linhas.filter(QStringLiteral("Banco restaurado")).size(), 1) << e.linhas.join(u'\n').toStdString();
    esperaBancoCompleto(caminho);
    EXPECT_EQ(dadosDoEscritorio(caminho), dados);
}

// What an earlier version may have left at the database's place. Each case
// has the tool build a whole database: an entry of its own.
namespace {
struct ArquivoMeioCriado {
    const char *nome;
    QByteArray (*conteudo)();
    const char *motivo;
    bool abre;  // the engine opened it (and so wrote to it)
};

void PrintTo(const ArquivoMeioCriado &a, std::ostream *os) { *os << a.nome; }

// The case's file under the database's name in `pasta`: its path.
QString poeNoLugarDoBanco(const QTemporaryDir &pasta, const QByteArray &conteudo)
{
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) ADD_FAILURE() << "gravar o arquivo";
    return caminho;
}

// `arquivo` is the case's file still (one the engine opened, of its size).
void esperaOArquivoDoCaso(const QString &arquivo, const ArquivoMeioCriado &c, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    if (c.abre)
        EXPECT_EQ(f.size(), conteudo.size());
    else
        EXPECT_TRUE(f.readAll() == conteudo);
}
}  // namespace

class BancoMeioCriado : public ::testing::TestWithParam<ArquivoMeioCriado> {};

TEST_P(BancoMeioCriado, VaiParaOLadoEUmNovoECriado)
{
    const ArquivoMeioCriado &c = GetParam();
    const QByteArray conteudo = c.conteudo();
    QTemporaryDir pasta;
    const QString caminho = poeNoLugarDoBanco(pasta, conteudo);
    const Execucao e = rodaDbinit(caminho);
    ASSERT_EQ(e.codigo, 0) << e.erros.toStdString();
    const QStringList avisos = e.linhas.filter(QStringLiteral("não é um banco de dados completo"));
    ASSERT_EQ(avisos.size(), 1) << e.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(avisos[0].contains(QString::fromUtf8(c.motivo))) << avisos[0].toStdString();
    esperaBancoCompleto(caminho);
    // The old file is kept aside.
    const QStringList deLado = QDir(pasta.path()).entryList({QStringLiteral("VELKOR.FDB.incompleto-*")});
    ASSERT_EQ(deLado.size(), 1);
    esperaOArquivoDoCaso(pasta.filePath(deLado[0]), c, conteudo);
}

INSTANTIATE_TEST_SUITE_P(
    DeixadosPorVersaoAnterior, BancoMeioCriado,
    ::testing::Values(ArquivoMeioCriado{"so_o_create_database", bancoSoCriado, "sem a versão do banco", true},
                      ArquivoMeioCriado{"primeiro_script_sem_a_versao", bancoSemVersao, "sem a versão do banco", true}),
    [](const ::testing::TestParamInfo<ArquivoMeioCriado> &i) { return std::string(i.param.nome); });

namespace {
// A database of another system: tables of its own, none of this program's.
QByteArray bancoDeOutroSistema()
{
    QTemporaryDir pasta;
    const QString c = pasta.filePath(QStringLiteral("OUTRO.FDB"));
    firebird::criaBanco(c, Usuario, Senha);
    {
        TDm dm(QStringLiteral("outro"));
        dm.ConectaBanco(c, Usuario, Senha);
        dm.executa(QStringLiteral("create table estoque (codigo integer)"));
    }
    firebird::LiberaBancoLocal(c);
    QFile f(c);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

class NaoEBancoDoSistema : public ::testing::TestWithParam<ArquivoMeioCriado> {};

TEST_P(NaoEBancoDoSistema, ERecusadoENadaSeMoveNemSeCria)
{
    // Under the database's name lies a file that is no database of this
    // program's (what an earlier version may have left, or anyone's file):
    // the run refuses it, saying what it is, and leaves it where and as it
    // is, with nothing beside it.
    const ArquivoMeioCriado &c = GetParam();
    const QByteArray conteudo = c.conteudo();
    QTemporaryDir pasta;
    const QString caminho = poeNoLugarDoBanco(pasta, conteudo);
    struct stat antes {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &antes), 0);
    const Execucao e = rodaDbinit(caminho);
    EXPECT_EQ(e.codigo, 1) << e.linhas.join(u'\n').toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("não é um banco de dados (%1)").arg(QString::fromUtf8(c.motivo))))
        << e.erros.toStdString();
    EXPECT_TRUE(e.erros.contains(QStringLiteral("Nada foi alterado"))) << e.erros.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VELKOR.FDB")});
    struct stat depois {};
    ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &depois), 0);
    EXPECT_EQ(depois.st_ino, antes.st_ino);
    esperaOArquivoDoCaso(caminho, c, conteudo);
}

INSTANTIATE_TEST_SUITE_P(
    DeixadosPorVersaoAnterior, NaoEBancoDoSistema,
    ::testing::Values(ArquivoMeioCriado{"vazio", [] { return QByteArray(); }, "está vazio", false},
                      ArquivoMeioCriado{"lixo_do_tamanho_de_paginas", [] { return QByteArray(65536, '\x5a'); },
                                        "o motor do banco de dados não o reconhece", false},
                      ArquivoMeioCriado{"banco_de_outro_sistema", bancoDeOutroSistema,
                                        "é um banco de dados de outro sistema, sem as tabelas deste",
                                        true}),
    [](const ::testing::TestParamInfo<ArquivoMeioCriado> &i) { return std::string(i.param.nome); });

TEST(BancoDeixadoPorVersaoAnterior, ArquivoDanificadoDeOutraFormaNaoETocado)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    QByteArray danificado;
    {
        QFile modelo(teste::TemplateBanco());
        ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
        danificado = modelo.read(100000);  // cut short
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(danificado);
    }
    const Execucao e = rodaDbinit(caminho);
    EXPECT_EQ(e.codigo, 1);
    EXPECT_TRUE(e.erros.startsWith(QStringLiteral("Não foi possível abrir o banco de dados"))) << e.erros.toStdString();
    // Nothing made beside it: the refused run's lock file goes with it.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("VELKOR.FDB")});
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == danificado);
}

TEST(LinhaDeComandoDoDbinit, AjudaEOpcoesDesconhecidasNaoCriamNada)
{
    struct Caso {
        QStringList args;
        int codigo;
        const char *saida;  // where the usage goes
    } casos[] = {
        {{QStringLiteral("--help")}, 0, "stdout"},
        {{QStringLiteral("-h")}, 0, "stdout"},
        {{QStringLiteral("-v"), QStringLiteral("--help")}, 0, "stdout"},
        {{QStringLiteral("--versao"), QStringLiteral("banco.fdb")}, 2, "stderr"},
        {{QStringLiteral("-x")}, 2, "stderr"},
        {{}, 2, "stderr"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QTemporaryDir pasta;
        QProcess p;
        p.setWorkingDirectory(pasta.path());
        p.start(QStringLiteral(VELKOR_DBINIT), c.args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.codigo);
        const QString saida = QString::fromUtf8(qstrcmp(c.saida, "stdout") == 0 ? p.readAllStandardOutput()
                                                                                   : p.readAllStandardError());
        EXPECT_TRUE(saida.contains(QStringLiteral("uso: velkor-dbinit"))) << saida.toStdString();
        EXPECT_TRUE(QDir(pasta.path()).isEmpty()) << "nothing created";
    }
}

// The tool takes a server's address as the program's connection does, and
// updates that database only while no other workstation is attached to it.
TEST(DbinitNoServidor, AtualizaOBancoDoServidorSoSemOutraEstacao)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    struct Caso {
        const char *nome;
        bool outraEstacao;
        int codigo;
    };
    for (const Caso c : {Caso{"com outra estação", true, 1}, Caso{"sozinho", false, 0}}) {
        SCOPED_TRACE(c.nome);
        const QString database = bancoAntigoNoServidor(servidor);
        ASSERT_FALSE(database.isEmpty());
        TDm conferencia(QStringLiteral("conferencia"));
        if (c.outraEstacao) conferencia.ConectaBanco(database, Usuario, servidor.senha());

        QTemporaryDir pastaAtual;
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), servidor.senha());
        p.setProcessEnvironment(ambiente);
        p.setWorkingDirectory(pastaAtual.path());
        p.start(QStringLiteral(VELKOR_DBINIT), {database});
        ASSERT_TRUE(p.waitForFinished(300000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.codigo) << saida.toStdString();
        EXPECT_TRUE(QDir(pastaAtual.path()).isEmpty()) << "nothing made of the address in the current folder";

        if (!c.outraEstacao) conferencia.ConectaBanco(database, Usuario, servidor.senha());
        EXPECT_EQ(VersaoBanco(conferencia),
                  c.outraEstacao ? ScriptsDoPrograma().at(ScriptsDoBancoAntigo - 1).numero : ultimaVersao());
        if (c.outraEstacao) {
            EXPECT_TRUE(saida.contains(QStringLiteral("outras estações estão conectadas"))) << saida.toStdString();
            EXPECT_TRUE(saida.contains(QStringLiteral("127.0.0.1"))) << saida.toStdString();
        }
        QSqlQuery q = conferencia.executa(QStringLiteral("select count(*) from cidade"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 3);  // the office's data, whatever happened
    }
}

// Started again at once after a workstation died while updating it: the
// server still holds the dead workstation's one attachment to the closed
// database for a moment. The tool says the database is closed for an update,
// not the engine's own words.
TEST(DbinitNoServidor, BancoFechadoEOcupadoDizQueEstaFechadoParaUmaAtualizacao)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = bancoAntigoNoServidor(servidor);
    ASSERT_FALSE(database.isEmpty());
    firebird::fechaParaUmaConexao(database, Usuario, servidor.senha());
    TDm morta(QStringLiteral("morta"));
    morta.ConectaBanco(database, Usuario, servidor.senha());

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_PASSWORD"), servidor.senha());
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(VELKOR_DBINIT), {database});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 1) << saida.toStdString();
    EXPECT_TRUE(saida.contains(MensagemBancoFechado(database))) << saida.toStdString();
    EXPECT_FALSE(saida.contains(QStringLiteral("shutdown"))) << saida.toStdString();
    EXPECT_EQ(VersaoBanco(morta), ScriptsDoPrograma().at(ScriptsDoBancoAntigo - 1).numero);
    morta.Desconecta();
    firebird::reabreBanco(database, Usuario, servidor.senha());
}

// A workstation killed in the middle of a script while it updated the
// server's database; the server was restarted before anyone came back (a
// power cut). Nobody wrote to the closed database since: the next run puts
// the backup back and updates it.
TEST(DbinitNoServidor, MortoNoMeioDeUmScriptEServidorReiniciadoVoltaACopiaEAtualiza)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = bancoAntigoNoServidor(servidor);
    ASSERT_FALSE(database.isEmpty());
    const QByteArray senhaAntes = qgetenv("ISC_PASSWORD");
    qputenv("ISC_PASSWORD", servidor.senha().toUtf8());
    const Execucao morta = rodaDbinit(database, instrucao(3, 40));
    ASSERT_TRUE(morta.morto) << morta.linhas.join(u'\n').toStdString() << morta.erros.toStdString();
    servidor.para();
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);

    const Execucao e = rodaDbinit(database);
    qputenv("ISC_PASSWORD", senhaAntes);
    ASSERT_EQ(e.codigo, 0) << e.linhas.join(u'\n').toStdString() << e.erros.toStdString();
    EXPECT_TRUE(e.linhas.contains(QStringLiteral("Banco restaurado"))) << e.linhas.join(u'\n').toStdString();
    TDm dm(QStringLiteral("depois"));
    dm.ConectaBanco(database, Usuario, servidor.senha());
    EXPECT_EQ(VersaoBanco(dm), ultimaVersao());
    EXPECT_FALSE(BancoFechadoParaAtualizacao(dm));
}

// An office's first database on its server: the tool has the server make it
// at the path the address names, as the server's administrator given by
// ISC_PASSWORD, with the program's whole schema; the next run only updates
// it. No password, a wrong one or a folder the server lacks make nothing.
TEST(DbinitNoServidor, CriaOPrimeiroBancoDoEscritorioNoServidor)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    struct Caso {
        const char *nome;
        const char *arquivo;  // in the server's folder
        const char *senha;    // nullptr: none given
        int codigo;
        QString saida;        // a part of what the tool says
    };
    const QString novo = servidor.database(servidor.pasta() + QStringLiteral("/NOVO.FDB"));
    const QString senha = servidor.senha();
    const Caso casos[] = {
        {"sem senha", "NOVO.FDB", nullptr, 2, QStringLiteral("ISC_PASSWORD")},
        {"senha errada", "NOVO.FDB", "errada", 1, {}},
        {"pasta que o servidor não tem", "SEM_PASTA/NOVO.FDB", "", 1,
         QStringLiteral("Não foi possível criar o banco de dados no servidor: a pasta \"%1/SEM_PASTA\" não existe "
                        "no servidor.")
             .arg(servidor.pasta())},
        {"criado", "NOVO.FDB", "", 0, QStringLiteral("Banco criado: ") + novo},
        {"depois só atualizado", "NOVO.FDB", "", 0,
         QStringLiteral("Versão do banco: %1 (era %1)").arg(ultimaVersao())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = servidor.pasta() + u'/' + QString::fromLatin1(c.arquivo);
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("ISC_USER"));
        ambiente.remove(QStringLiteral("ISC_PASSWORD"));
        if (c.senha)
            ambiente.insert(QStringLiteral("ISC_PASSWORD"), *c.senha ? QString::fromLatin1(c.senha) : senha);
        p.setProcessEnvironment(ambiente);
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QStringLiteral(VELKOR_DBINIT), {servidor.database(arquivo)});
        ASSERT_TRUE(p.waitForFinished(300000));
        const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), c.codigo) << saida.toStdString();
        EXPECT_TRUE(saida.contains(c.saida)) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("No such file"))) << saida.toStdString();
        EXPECT_EQ(QFileInfo::exists(arquivo), c.codigo == 0);
    }
    TDm dm(QStringLiteral("criado"));
    dm.ConectaBanco(novo, Usuario, senha);
    EXPECT_EQ(VersaoBanco(dm), ultimaVersao());
    const QStringList m = metadados(dm);
    EXPECT_TRUE(m == metadadosDoModelo()) << diferencas(metadadosDoModelo(), m).toStdString();
}

// A creation on the server whose script fails removes what the server wrote:
// the next run starts again from nothing, not from a half-built database.
TEST(DbinitNoServidor, CriacaoQueFalhaNoServidorNaoDeixaArquivo)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    QList<ScriptBanco> scripts = ScriptsDoPrograma().mid(0, 3);
    scripts.last().texto = QStringLiteral("create table quebrada (x tipo_que_nao_existe);");
    const QString arquivo = servidor.pasta() + QStringLiteral("/QUEBRADO.FDB");
    QStringList passos;
    AvisosMigracao avisos;
    avisos.passo = [&](const QString &t) { passos << t; };
    const ResultadoPreparo r = PreparaBanco(servidor.database(arquivo), Usuario, servidor.senha(), scripts, avisos);
    EXPECT_TRUE(passos.contains(QStringLiteral("Criando o banco de dados no servidor: ") + servidor.database(arquivo)))
        << passos.join(u'\n').toStdString();
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.criado);
    EXPECT_TRUE(r.mensagem.contains(QString::number(scripts.last().numero))) << r.mensagem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}
