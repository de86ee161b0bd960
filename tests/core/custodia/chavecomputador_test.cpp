// The people of one office at one computer, each with a user and settings of
// his own, who share a local database through the office's group: the key
// the database's stored passwords are enciphered with reaches each of them
// as the database does, and nobody else; whoever cannot have it is told
// which file holds it, whose it is, and who can copy it.
// They are real users of the computer (the test runs as root): the test
// program sees, with every run it starts, a list of users and groups of its
// own bound over the system's (pessoasdoescritorio.h).

#include "bancoteste.h"
#include "outrousuario.h"
#include "pessoasdoescritorio.h"
#include "senhasantigas.h"
#include "servidorfirebird.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/custodia/chavecifra.h"
#include "core/custodia/chavelocal.h"
#include "core/database/dm.h"
#include "core/custodia/reservalocal.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>
#include <grp.h>

#include <vector>

using namespace velkor;

// Named: the test files of one executable are compiled together.
namespace chavedoescritorio {

constexpr gid_t Escritorio = 65530;
struct Pessoa {
    uid_t uid;
    const char *nome;
    bool doEscritorio;
};
const Pessoa Ana{teste::Ana.uid, "ana", true}, Beto{teste::Beto.uid, "beto", true}, Caio{teste::Caio.uid, "caio", false},
    Administrador{0, "adm", false};

struct Execucao {
    int codigo = -1;
    QString saida;
};

struct Dono {
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    mode_t modo = 0;
    bool link = false;
};
Dono donoDe(const QString &arquivo)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), S_ISLNK(st.st_mode)};
}

void daA(const QString &arquivo, uid_t uid, gid_t gid, mode_t modo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    if (::chown(nome.constData(), uid, gid) != 0 || ::chmod(nome.constData(), modo) != 0)
        ADD_FAILURE() << "chown/chmod " << arquivo.toStdString();
}

QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escreve(const QString &arquivo, const QByteArray &texto)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) ADD_FAILURE() << arquivo.toStdString();
}

bool chaveBemFeita(const QString &chave)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z0-9]{93}$"));
    return forma.match(chave).hasMatch();
}

// One computer: the people's homes, and the users and groups its runs see.
class Computador {
public:
    Computador()
    {
        daA(m_base.path(), 0, 0, 0755);
        casa = m_base.filePath(QStringLiteral("casa"));
        QDir().mkpath(casa);
        for (const Pessoa *p : {&Ana, &Beto, &Caio, &Administrador}) {
            const QString propria = casaDe(*p);
            QDir().mkpath(propria + QStringLiteral("/travas"));
            for (const QString &pasta : {propria, propria + QStringLiteral("/travas")}) daA(pasta, p->uid, p->uid, 0700);
        }
    }

    QString casaDe(const Pessoa &p) const { return casa + u'/' + QLatin1String(p.nome); }

    // An office's folder of the computer: root's, of the office's group.
    QString pasta(const char *nome, mode_t modo) const
    {
        const QString p = m_base.filePath(QLatin1String(nome));
        QDir().mkpath(p);
        daA(p, 0, Escritorio, modo);
        return p;
    }

    // A copy of the template database, given to Ana and the office.
    QString bancoDaAna(const QString &pasta) const
    {
        const QString database = pasta + QStringLiteral("/VELKOR.FDB");
        if (!QFile::copy(teste::TemplateBanco(), database)) ADD_FAILURE() << "cópia do modelo";
        daA(database, Ana.uid, Escritorio, 0660);
        return database;
    }

    // velkor-dbinit on the database as `p`, with his own settings and umask.
    Execucao dbinit(const Pessoa &p, const QString &database, mode_t mascara = 022) const
    {
        return roda(QStringLiteral(VELKOR_DBINIT), p, {database}, mascara);
    }

    // The program's start as `p` opens the database and prepares its key:
    // "pronta=<notice>" or "recusado=<why>".
    Execucao inicia(const Pessoa &p, const QString &database, mode_t mascara = 022) const
    {
        return roda(QStringLiteral(VELKOR_MARCA_TESTE), p, {QStringLiteral("--chave"), database}, mascara);
    }

    QString chaveDoArquivo(const QString &arquivo) const
    {
        for (const QByteArray &linha : conteudo(arquivo).split('\n'))
            if (linha.startsWith("chave=")) return QString::fromLatin1(linha.mid(6));
        return {};
    }

    // The program, as `p`, with his own settings and umask.
    Execucao roda(const QString &programa, const Pessoa &p, const QStringList &argumentos, mode_t mascara) const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"FIREBIRD", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO", "XDG_RUNTIME_DIR",
                              "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ISC_USER", "ISC_PASSWORD"})
            ambiente.remove(QLatin1String(v));
        ambiente.insert(QStringLiteral("HOME"), casaDe(p));
        ambiente.insert(QStringLiteral("FIREBIRD_LOCK"), casaDe(p) + QStringLiteral("/travas"));
        QProcess processo;
        processo.setProcessEnvironment(ambiente);
        processo.setWorkingDirectory(casaDe(p));
        std::vector<gid_t> outros;
        if (p.doEscritorio) outros.push_back(Escritorio);
        const uid_t uid = p.uid;
        processo.setChildProcessModifier([outros, uid, mascara] {
            ::umask(mascara);
            if (uid != 0 && (::setgroups(outros.size(), outros.data()) != 0 || ::setgid(uid) != 0 || ::setuid(uid) != 0))
                ::_exit(9);
        });
        processo.start(programa, argumentos);
        Execucao e;
        if (!processo.waitForFinished(300000)) return e;
        e.codigo = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
        e.saida = QString::fromUtf8(processo.readAllStandardOutput() + processo.readAllStandardError()).trimmed();
        return e;
    }

    // The settings file velkor-dbinit keeps for `p`; empty before it made one.
    QString configuracao(const Pessoa &p) const
    {
        QDirIterator i(casaDe(p), {QStringLiteral("instalacao.ini")}, QDir::Files | QDir::Hidden,
                       QDirIterator::Subdirectories);
        return i.hasNext() ? i.next() : QString();
    }

    QString chaveDe(const Pessoa &p) const
    {
        const QString arquivo = configuracao(p);
        return arquivo.isEmpty() ? QString() : QSettings(arquivo, QSettings::IniFormat).value(QStringLiteral("cifra/chave")).toString();
    }

    QString casa;

private:
    QTemporaryDir m_base;
};

// A look at the database as root between the people's runs (on a copy:
// teste::UmValorNumaCopia).
QString daBanco(const QString &database, const QString &sql) { return teste::UmValorNumaCopia(database, sql); }

QString conferencia(const QString &database)
{
    return daBanco(database, QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1"));
}

#define PRECISA_DO_ADMINISTRADOR()                                                                                     \
    if (::geteuid() != 0 || !teste::PessoasDoEscritorio())                                                             \
    GTEST_SKIP() << "só o administrador do sistema faz os usuários do escritório"

#define RODA_BEM(e) ASSERT_EQ((e).codigo, 0) << (e).saida.toStdString()

class ChaveDoEscritorio : public ::testing::TestWithParam<mode_t> {};

// Ana's run of velkor-dbinit makes the database (with the umask she has) in
// the office's setgid folder, and its key beside it; her start takes that
// key, and Beto's, of the office, finds it. Caio, not of the office, opens a
// database the administrator gave to everyone, and finds no key: he is told
// whose file holds it.
TEST_P(ChaveDoEscritorio, QuemAbreOBancoPeloGrupoLeAChaveEQuemEstaForaDeleNao)
{
    PRECISA_DO_ADMINISTRADOR();
    Computador c;
    const QString database = c.pasta("Escritorio", 02775) + QStringLiteral("/VELKOR.FDB");
    const QString arquivoChave = database + QStringLiteral(".chave");
    const Execucao criacao = c.dbinit(Ana, database, GetParam());
    RODA_BEM(criacao);
    EXPECT_TRUE(criacao.saida.contains(QStringLiteral("Chave de cifra do banco em \"%1\"").arg(arquivoChave)))
        << criacao.saida.toStdString();
    const QString chave = c.chaveDoArquivo(arquivoChave);
    ASSERT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
    EXPECT_TRUE(conferencia(database).isEmpty()) << "the first start takes it";
    const Dono banco = donoDe(database), doArquivo = donoDe(arquivoChave);
    EXPECT_EQ(banco.uid, Ana.uid);
    EXPECT_EQ(banco.gid, Escritorio);
    ASSERT_TRUE(banco.modo & S_IRGRP) << std::oct << banco.modo;
    EXPECT_EQ(doArquivo.uid, Ana.uid);
    EXPECT_EQ(doArquivo.gid, Escritorio);
    EXPECT_EQ(doArquivo.modo, 0640u) << std::oct << doArquivo.modo;

    for (const Pessoa *p : {&Ana, &Beto}) {
        const Execucao inicio = c.inicia(*p, database, GetParam());
        EXPECT_EQ(inicio.saida, QStringLiteral("pronta=")) << p->nome;
        EXPECT_EQ(c.chaveDe(*p), chave) << p->nome;
    }
    EXPECT_EQ(conferencia(database), ConferenciaChaveCifra(chave));

    // Opened to every user by the administrator: refused to everyone, the
    // key file read by no one and as it was.
    daA(database, Ana.uid, Escritorio, 0666);
    for (const Pessoa *p : {&Ana, &Caio}) {
        const Execucao e = c.inicia(*p, database, GetParam());
        EXPECT_TRUE(e.saida.contains(QStringLiteral("qualquer usuário grava o banco de dados"))) << e.saida.toStdString();
        EXPECT_FALSE(e.saida.startsWith(QStringLiteral("pronta="))) << e.saida.toStdString();
    }
    EXPECT_EQ(donoDe(arquivoChave).modo, 0640u);
    EXPECT_TRUE(c.chaveDe(Caio).isEmpty());
    EXPECT_EQ(conferencia(database), ConferenciaChaveCifra(chave)) << "nada mudou";
}

INSTANTIATE_TEST_SUITE_P(Mascaras, ChaveDoEscritorio, ::testing::Values(mode_t(022), mode_t(002)),
                         [](const ::testing::TestParamInfo<mode_t> &i) {
                             return "umask0" + std::to_string(i.param >> 3) + std::to_string(i.param & 7);
                         });

// A key file an earlier version left of Ana's own group, in the office's
// setgid folder: Beto, who cannot read it, makes no second key; he is told
// which file it is and the commands that give it the group. Ana's next start
// gives it the database's group, and then he reads it.
TEST(ChaveDoEscritorioSemSetgid, AChaveSegueOGrupoDoBancoNaProximaExecucaoDaDona)
{
    PRECISA_DO_ADMINISTRADOR();
    Computador c;
    const QString database = c.pasta("Escritorio", 02775) + QStringLiteral("/VELKOR.FDB");
    const QString arquivoChave = database + QStringLiteral(".chave");
    RODA_BEM(c.dbinit(Ana, database, 002));
    const QString chave = c.chaveDoArquivo(arquivoChave);
    ASSERT_FALSE(chave.isEmpty());
    daA(arquivoChave, Ana.uid, Ana.uid, 0640);

    const Execucao antes = c.inicia(Beto, database, 002);
    EXPECT_TRUE(antes.saida.startsWith(QStringLiteral("recusado=A chave de cifra das senhas guardadas neste banco de "
                                                      "dados já foi feita")))
        << antes.saida.toStdString();
    EXPECT_TRUE(antes.saida.contains(QStringLiteral("o arquivo \"%1\", ao lado dele, guarda a chave dele, do usuário ana e "
                                                    "do grupo ana (rw-r-----), e o usuário beto não pode lê-lo")
                                         .arg(arquivoChave)))
        << antes.saida.toStdString();
    EXPECT_TRUE(antes.saida.contains(QStringLiteral("chmod u+rw,g+r,g-wx,o-rwx '%1'").arg(arquivoChave)))
        << antes.saida.toStdString();
    EXPECT_TRUE(antes.saida.contains(QStringLiteral("O usuário ana tem a chave no arquivo \"%1\"").arg(arquivoChave)))
        << antes.saida.toStdString();
    EXPECT_TRUE(c.chaveDe(Beto).isEmpty());
    EXPECT_TRUE(conferencia(database).isEmpty());

    EXPECT_EQ(c.inicia(Ana, database, 002).saida, QStringLiteral("pronta="));
    EXPECT_EQ(donoDe(arquivoChave).gid, Escritorio);
    EXPECT_EQ(c.inicia(Beto, database, 002).saida, QStringLiteral("pronta="));
    EXPECT_EQ(c.chaveDe(Beto), chave);
    EXPECT_EQ(conferencia(database), ConferenciaChaveCifra(chave));
}

// An office that already had its key, in Ana's settings only (an earlier
// version kept it nowhere else). Beto, first, and the administrator's
// velkor-dbinit are told that it is not beside the database and that those
// who opened the database have it in their settings (not that its owner
// has it: who has it is not known here); Ana's next start puts that same key
// beside the database, and Beto reads it there.
TEST(ChaveDoEscritorioAnterior, AChaveDaInstalacaoFicaEChegaAoColega)
{
    PRECISA_DO_ADMINISTRADOR();
    Computador c;
    const QString database = c.bancoDaAna(c.pasta("Escritorio", 02775));
    const QString arquivoChave = database + QStringLiteral(".chave");
    const QString chave = GeraChaveCifra();
    {
        TDm dm(QStringLiteral("anterior"));
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        dm.executa(QStringLiteral("update config set cfg_conferecifra = ?, cfg_websms = ? where cfg_codigo = 1"),
                   {ConferenciaChaveCifra(chave), Criptografa(QStringLiteral("C"), teste::SmsAntigo, chave)});
    }
    firebird::LiberaBancoLocal(database);
    // Ana's settings as her earlier version left them.
    c.inicia(Ana, database);
    const QString deAna = c.configuracao(Ana);
    ASSERT_FALSE(deAna.isEmpty());
    QSettings(deAna, QSettings::IniFormat).setValue(QStringLiteral("cifra/chave"), chave);
    daA(deAna, Ana.uid, Ana.uid, 0600);
    ASSERT_FALSE(QFileInfo::exists(arquivoChave));

    const QString quemTem = QStringLiteral("Têm a chave os usuários deste computador que já abriram este banco de dados");
    const Execucao beto = c.inicia(Beto, database);
    EXPECT_TRUE(beto.saida.startsWith(QStringLiteral("recusado="))) << beto.saida.toStdString();
    EXPECT_TRUE(beto.saida.contains(QStringLiteral("não está ao lado dele, no arquivo \"%1\"").arg(arquivoChave)))
        << beto.saida.toStdString();
    EXPECT_FALSE(beto.saida.contains(QStringLiteral("o dono do banco de dados"))) << beto.saida.toStdString();
    EXPECT_TRUE(beto.saida.contains(quemTem)) << beto.saida.toStdString();
    EXPECT_TRUE(c.chaveDe(Beto).isEmpty());
    const Execucao adm = c.dbinit(Administrador, database);
    RODA_BEM(adm);
    EXPECT_TRUE(adm.saida.contains(quemTem)) << adm.saida.toStdString();
    EXPECT_FALSE(QFileInfo::exists(arquivoChave));

    EXPECT_EQ(c.inicia(Ana, database).saida, QStringLiteral("pronta="));
    EXPECT_EQ(c.chaveDe(Ana), chave);
    EXPECT_EQ(c.chaveDoArquivo(arquivoChave), chave);
    EXPECT_EQ(c.inicia(Beto, database).saida, QStringLiteral("pronta="));
    EXPECT_EQ(c.chaveDe(Beto), chave);
    EXPECT_EQ(conferencia(database), ConferenciaChaveCifra(chave));
    EXPECT_EQ(Criptografa(QStringLiteral("D"),
                          daBanco(database, QStringLiteral("select cfg_websms from config where cfg_codigo = 1")),
                          c.chaveDe(Beto)),
              teste::SmsAntigo);
}

// What earlier versions stored with their built-in key: Ana's first start
// enciphers it again with a new key, kept beside the database, and Beto's
// start deciphers it with the key he finds there.
TEST(ChaveDoEscritorioAnterior, AMigracaoDaChaveEmbutidaDeixaAChaveNovaAoLadoDoBanco)
{
    PRECISA_DO_ADMINISTRADOR();
    Computador c;
    const QString database = c.bancoDaAna(c.pasta("Escritorio", 02775));
    {
        TDm dm(QStringLiteral("anterior"));
        dm.ConectaBanco(database, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        teste::GravaSenhasDeVersaoAnterior(dm);
    }
    firebird::LiberaBancoLocal(database);
    for (const Pessoa *p : {&Ana, &Beto}) EXPECT_EQ(c.inicia(*p, database).saida, QStringLiteral("pronta=")) << p->nome;
    const QString chave = c.chaveDe(Beto);
    ASSERT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
    EXPECT_EQ(c.chaveDe(Ana), chave);
    EXPECT_EQ(c.chaveDoArquivo(database + QStringLiteral(".chave")), chave);
    EXPECT_EQ(Criptografa(QStringLiteral("D"),
                          daBanco(database, QStringLiteral("select cfg_websms from config where cfg_codigo = 1")), chave),
              teste::SmsAntigo);
}

// A file someone put under the key file's name is never read, nor written
// through: an outsider's, left in the office's folder from before it was the
// group's, readable by the group (the start takes a key of its own, never
// that one, and it takes the file's place), and a link a member of the
// office put to a file only root reads, met by the administrator's
// velkor-dbinit (the link is replaced by the database's key file).
TEST(ChaveDoEscritorioPlantada, ArquivoDeForaOuLinkNaoEhLidoNemGravado)
{
    PRECISA_DO_ADMINISTRADOR();
    const QByteArray plantada = "[cifra]\nchave=PLANTADA\n";
    {
        SCOPED_TRACE("arquivo de quem não é do escritório");
        Computador c;
        // It was open to everyone with setgid: what anyone put there is the office's group's.
        const QString database = c.bancoDaAna(c.pasta("Escritorio", 02775));
        const QString arquivoChave = database + QStringLiteral(".chave");
        escreve(arquivoChave, plantada);
        daA(arquivoChave, Caio.uid, Escritorio, 0640);
        for (const Pessoa *p : {&Ana, &Beto}) EXPECT_EQ(c.inicia(*p, database).saida, QStringLiteral("pronta=")) << p->nome;
        const QString chave = c.chaveDe(Ana);
        EXPECT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
        EXPECT_EQ(c.chaveDe(Beto), chave);
        EXPECT_EQ(conferencia(database), ConferenciaChaveCifra(chave));
        EXPECT_EQ(c.chaveDoArquivo(arquivoChave), chave);
        EXPECT_EQ(donoDe(arquivoChave).uid, Ana.uid);
    }
    {
        SCOPED_TRACE("link para um arquivo só do root");
        Computador c;
        const QString database = c.bancoDaAna(c.pasta("Escritorio", 02775));
        const QString arquivoChave = database + QStringLiteral(".chave");
        QTemporaryDir doRoot;
        daA(doRoot.path(), 0, 0, 0700);
        const QString segredo = doRoot.filePath(QStringLiteral("segredo"));
        escreve(segredo, plantada);
        daA(segredo, 0, 0, 0600);
        ASSERT_TRUE(QFile::link(segredo, arquivoChave));
        ASSERT_EQ(::lchown(QFile::encodeName(arquivoChave).constData(), Beto.uid, Escritorio), 0);

        RODA_BEM(c.dbinit(Administrador, database));
        EXPECT_EQ(conteudo(segredo), plantada);
        EXPECT_EQ(donoDe(segredo).modo, 0600u);
        const Dono d = donoDe(arquivoChave);
        EXPECT_FALSE(d.link);
        EXPECT_EQ(d.uid, Ana.uid);
        EXPECT_EQ(d.gid, Escritorio);
        EXPECT_EQ(d.modo, 0640u);
        const QString chave = c.chaveDoArquivo(arquivoChave);
        ASSERT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
        EXPECT_EQ(c.inicia(Beto, database).saida, QStringLiteral("pronta="));
        EXPECT_EQ(c.chaveDe(Beto), chave);
    }
}

// One user who works with two local databases of different keys: opening
// the second, whose key he finds beside it, does not lose the first one's,
// which he had in his settings only (its folder, say, his to read but not
// to write): each opens as before.
TEST(ChaveDeDoisBancos, AInstalacaoGuardaAChaveDeCadaBancoQueAbriu)
{
    QTemporaryDir estacao, outraPasta;
    Instalacao::defineArquivo(estacao.filePath(QStringLiteral("instalacao.ini")));
    teste::BancoTeste primeiro;
    const QString outro = outraPasta.filePath(QStringLiteral("OUTRO.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), outro));
    QFile::setPermissions(outro, QFile::ReadOwner | QFile::WriteOwner);
    TDm segundo(QStringLiteral("segundo"));
    segundo.ConectaBanco(outro, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));

    ASSERT_TRUE(PreparaChaveCifra(primeiro.dm()).ok());
    const QString chavePrimeiro = Instalacao::ChaveCifra();
    {
        Transacao t(primeiro.dm());
        primeiro.dm().executa(QStringLiteral("update config set cfg_websms = ? where cfg_codigo = 1"),
                              {Criptografa(QStringLiteral("C"), teste::SmsAntigo)});
        t.confirma();
    }
    // The second's key, made by another user of the computer.
    const QString chaveSegundo = GeraChaveCifra();
    ASSERT_TRUE(GuardaChaveLocal(outro, chaveSegundo).isEmpty());
    {
        Transacao t(segundo);
        segundo.executa(QStringLiteral("update config set cfg_conferecifra = ? where cfg_codigo = 1"),
                        {ConferenciaChaveCifra(chaveSegundo)});
        t.confirma();
    }

    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const Desfecho doSegundo = PreparaChaveCifra(segundo);
        EXPECT_TRUE(doSegundo.ok()) << doSegundo.texto.toStdString();
        EXPECT_EQ(Instalacao::ChaveCifra(), chaveSegundo);
        ASSERT_TRUE(QFile::remove(ArquivoChaveLocal(primeiro.caminho())));
        const Desfecho doPrimeiro = PreparaChaveCifra(primeiro.dm());
        EXPECT_TRUE(doPrimeiro.ok()) << doPrimeiro.texto.toStdString();
        EXPECT_EQ(Instalacao::ChaveCifra(), chavePrimeiro);
        QSqlQuery q = primeiro.dm().executa(QStringLiteral("select cfg_websms from config where cfg_codigo = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Criptografa(QStringLiteral("D"), q.value(0).toString()), teste::SmsAntigo);
    }
    Instalacao::defineArquivo({});
}

// A run killed while it wrote the key beside the database left it under a
// name of its own: the next run that keeps the key there clears it (and a
// link laid under such a name), never the one a live run is writing.
// Two starts at once on a database without its key yet: the key the first
// keeps beside it is never replaced by the second's new one, which takes it
// instead; only a key the database already took (its check value) rewrites
// the file.
TEST(ChaveNova, NuncaTomaOLugarDaQueOutraExecucaoGuardou)
{
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    QString primeira = GeraChaveCifra();
    const QString feita = primeira;
    ASSERT_TRUE(GuardaChaveNovaLocal(database, &primeira).isEmpty());
    EXPECT_EQ(primeira, feita);
    QString segunda = GeraChaveCifra();
    ASSERT_TRUE(GuardaChaveNovaLocal(database, &segunda).isEmpty());
    EXPECT_EQ(segunda, feita) << "a segunda toma a que já estava ao lado do banco";
    EXPECT_EQ(LeChaveLocal(database).chave, feita);
    const QString daConferencia = GeraChaveCifra();
    ASSERT_TRUE(GuardaChaveLocal(database, daConferencia).isEmpty());
    EXPECT_EQ(LeChaveLocal(database).chave, daConferencia);
}

TEST(ChaveInterrompida, OQueUmaExecucaoMortaDeixouSaiEODeUmaVivaFica)
{
    QTemporaryDir pasta;
    const QString database = pasta.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(teste::TemplateBanco(), database));
    // What a killed run and a live one write under; and a copy the user
    // keeps of his own, which is none of the program's to remove.
    const QString arquivo = ArquivoChaveLocal(database);
    const QString temporaria = pasta.filePath(QStringLiteral(".VELKOR.FDB.chave.gravando-"));
    const QString morta = temporaria + QStringLiteral("a1b2c3"), viva = temporaria + QStringLiteral("d4e5f6"),
                  link = temporaria + QStringLiteral("g7h8i9"), doUsuario = arquivo + QStringLiteral(".antiga");
    for (const QString &f : {morta, viva, doUsuario}) {
        QFile escrita(f);
        ASSERT_TRUE(escrita.open(QIODevice::WriteOnly));
        escrita.write("[cifra]\nchave=");
    }
    ASSERT_TRUE(QFile::link(pasta.filePath(QStringLiteral("outro")), link));
    QProcess escrevendo;
    escrevendo.start(QStringLiteral("flock"), {QStringLiteral("-x"), viva, QStringLiteral("sh"), QStringLiteral("-c"),
                                               QStringLiteral("echo escrevendo; exec sleep 600")});
    ASSERT_TRUE(escrevendo.waitForStarted()) << "flock (util-linux) não instalado";
    ASSERT_TRUE(escrevendo.waitForReadyRead(30000));

    const QString chave = GeraChaveCifra();
    EXPECT_TRUE(GuardaChaveLocal(database, chave).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(morta));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(viva));
    EXPECT_TRUE(QFileInfo::exists(doUsuario));
    EXPECT_EQ(LeChaveLocal(database).chave, chave);
    escrevendo.kill();
    escrevendo.waitForFinished(30000);
}

// Where the file system cannot give a name only where none is, a key file
// takes its name as a second one of the file it was written to, which then
// loses the first. A run killed in between left both names: the key file
// still holds the database's key, and a colleague without the key in his
// settings reads it there (the stray name goes), rather than be told to
// delete it.
TEST(ChaveInterrompida, OsDoisNomesDeUmaGravacaoMortaNaoEscondemAChave)
{
    QTemporaryDir estacoes;
    Instalacao::defineArquivo(estacoes.filePath(QStringLiteral("primeira.ini")));
    teste::BancoTeste banco;
    ASSERT_TRUE(PreparaChaveCifra(banco.dm()).ok());
    const QString chave = Instalacao::ChaveCifra();
    const QString arquivo = ArquivoChaveLocal(banco.caminho());
    const QFileInfo info(arquivo);
    const QString segundoNome = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".gravando-k1l2m3");
    ASSERT_EQ(::link(QFile::encodeName(arquivo).constData(), QFile::encodeName(segundoNome).constData()), 0);

    Instalacao::defineArquivo(estacoes.filePath(QStringLiteral("segunda.ini")));
    const Desfecho d = PreparaChaveCifra(banco.dm());
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.isEmpty()) << d.texto.toStdString();
    EXPECT_EQ(Instalacao::ChaveCifra(), chave);
    EXPECT_FALSE(QFileInfo::exists(segundoNome));
    EXPECT_EQ(LeChaveLocal(banco.caminho()).chave, chave);
    Instalacao::defineArquivo({});
}

// On a server each installation keeps the key in its own settings: nothing is
// written beside the server's file, and a workstation without the key is
// told to copy it from another one.
TEST(ChaveNoServidor, FicaNaInstalacaoDeCadaEstacao)
{
    teste::ServidorFirebird servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << qPrintable(erro);
    const QString database = servidor.copiaModelo();
    ASSERT_FALSE(database.isEmpty());
    QTemporaryDir estacoes;
    TDm dm(QStringLiteral("servidor"));
    dm.ConectaBanco(database, QStringLiteral("SYSDBA"), servidor.senha());
    Instalacao::defineArquivo(estacoes.filePath(QStringLiteral("primeira.ini")));
    const Desfecho primeira = PreparaChaveCifra(dm);
    EXPECT_TRUE(primeira.ok()) << primeira.texto.toStdString();
    EXPECT_TRUE(primeira.texto.isEmpty()) << primeira.texto.toStdString();
    EXPECT_TRUE(chaveBemFeita(Instalacao::ChaveCifra()));
    EXPECT_TRUE(QDir(servidor.pasta()).entryList({QStringLiteral("*.chave*")}, QDir::Files).isEmpty());

    Instalacao::defineArquivo(estacoes.filePath(QStringLiteral("segunda.ini")));
    const Desfecho segunda = PreparaChaveCifra(dm);
    EXPECT_TRUE(segunda.recusou());
    EXPECT_TRUE(segunda.texto.contains(QStringLiteral("Copie a linha \"chave=\""))) << segunda.texto.toStdString();
    EXPECT_FALSE(segunda.texto.contains(QStringLiteral("ao lado"))) << segunda.texto.toStdString();
    Instalacao::defineArquivo({});
}

}  // namespace chavedoescritorio
