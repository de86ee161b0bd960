// The office's database on one computer, in the folders offices make, used by
// its people and by the administrator with the program's own tools: no run is
// led by another user's link to a file he may not touch, none leaves a lock
// file that shuts the others out, a refusal names who holds the file or what
// to change, and an update or a mend that could not be undone is not begun.

#include "core/base/donoarquivo.h"
#include "core/custodia/preparabanco.h"
#include "core/custodia/reservalocal.h"
#include "bancoteste.h"
#include "outrousuario.h"
#include "pessoasdoescritorio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

using namespace velkor;

// Its own names: the other tests of people of the office build with it.
namespace pastasdoescritorio {
namespace {

// The office's group and two of its people, each with a main group of his
// own (real users of the computer, pessoasdoescritorio.h); and the
// computer's administrator.
constexpr unsigned Escritorio = teste::GrupoEscritorio;
struct Pessoa {
    unsigned uid;
    const char *nome;
};
const Pessoa Ana{teste::Ana.uid, "A"}, Beto{teste::Beto.uid, "B"}, Administrador{0, "root"};

const QString SemDisco = QStringLiteral("sem disco");
const char *const NaoMonta = "este sistema não monta um disco para o teste";
const char *const SoRoot = "só o administrador do sistema faz os usuários do escritório";
bool semPessoas() { return ::geteuid() != 0 || !teste::PessoasDoEscritorio(); }

struct Estado {
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);
    mode_t modo = 0;
    ino_t inode = 0;
    bool existe() const { return uid != uid_t(-1); }
};
Estado estadoDe(const QString &arquivo)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0) return {};
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777), st.st_ino};
}

void daA(const QString &arquivo, uid_t uid, gid_t gid, mode_t modo)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    if (::lchown(nome.constData(), uid, gid) != 0 || ::chmod(nome.constData(), modo) != 0)
        ADD_FAILURE() << "chown/chmod " << arquivo.toStdString();
}

QStringList conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray le(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A computer's folders in a test's own: each person's home (his alone), and
// the folders a case makes, with their owners and modes.
struct Computador {
    QTemporaryDir base;
    QString casa;

    Computador()
    {
        daA(base.path(), 0, 0, 0755);
        casa = pasta(QStringLiteral("casa"), 0, 0, 0755);
        for (const Pessoa *p : {&Ana, &Beto, &Administrador})
            pasta(QStringLiteral("casa/") + QLatin1String(p->nome), p->uid, p->uid, 0700);
    }
    QString pasta(const QString &nome, uid_t dono, gid_t grupo, mode_t modo)
    {
        const QString caminho = base.filePath(nome);
        QDir().mkpath(caminho);
        daA(caminho, dono, grupo, modo);
        return caminho;
    }
    QString arquivo(const QString &nome, const QByteArray &texto, uid_t dono, gid_t grupo, mode_t modo)
    {
        const QString caminho = base.filePath(nome);
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size()) ADD_FAILURE() << "gravar " << nome.toStdString();
        f.close();
        daA(caminho, dono, grupo, modo);
        return caminho;
    }
    // A copy of the template, as a database the office uses.
    QString banco(const QString &nome, uid_t dono, gid_t grupo, mode_t modo)
    {
        const QString caminho = base.filePath(nome);
        if (!QFile::copy(teste::TemplateBanco(), caminho)) ADD_FAILURE() << "cópia do modelo";
        daA(caminho, dono, grupo, modo);
        return caminho;
    }
};

// `programa` run as `p` (of his own group and, but the administrator, the
// office's), at home in his folder, with the creation mask `mascara`, on a
// /tmp of its own (as a computer just started: the engine's lock tables of
// every run start afresh).
void iniciaComo(QProcess &proc, const Pessoa &p, const Computador &c, const QString &programa,
                const QStringList &argumentos, mode_t mascara = 022)
{
    teste::NumDiscoProprio(proc, QStringLiteral("/tmp"), false, "size=256m", {c.base.path()});
    const QString propria = c.casa + u'/' + QLatin1String(p.nome);
    proc.setProcessEnvironment(teste::AmbienteDaPessoa(propria));
    proc.setWorkingDirectory(propria);
    const QString id = QString::number(p.uid);
    proc.start(QStringLiteral(VELKOR_MARCA_TESTE),
               QStringList{QStringLiteral("--como"), id, id,
                           p.uid == 0 ? QStringLiteral("-") : QString::number(Escritorio), QStringLiteral("--executa"),
                           QString::number(mascara, 8), programa} +
                   argumentos);
}

struct Saida {
    int codigo = -1;
    QString texto;  // what it wrote, its output and its errors
};

Saida rodaComo(const Pessoa &p, const Computador &c, const QString &programa, const QStringList &argumentos,
               mode_t mascara = 022)
{
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    iniciaComo(proc, p, c, programa, argumentos, mascara);
    if (!proc.waitForFinished(300000)) return {-1, QStringLiteral("não terminou")};
    if (proc.exitCode() == teste::SemDiscoProprio) return {-1, SemDisco};
    return {proc.exitCode(), QString::fromUtf8(proc.readAll()).trimmed()};
}

Saida dbinitComo(const Pessoa &p, const Computador &c, const QString &database, mode_t mascara = 022)
{
    return rodaComo(p, c, QStringLiteral(VELKOR_DBINIT), {database}, mascara);
}

// What the program's own way of opening the file gets, as `p`.
QString abreComo(const Pessoa &p, const Computador &c, const QString &database)
{
    const Saida s = rodaComo(p, c, QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--abre"), database});
    return s.texto == SemDisco ? SemDisco : s.texto.simplified();
}

// `p`'s run that opens the file and keeps it open ("direto-segura": by the
// driver alone): what it wrote once it read the file, or failed to.
QString abreESegura(QProcess &proc, const Pessoa &p, const Computador &c, const QString &database,
                    const QString &modo = QStringLiteral("segura"))
{
    iniciaComo(proc, p, c, QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--abre"), database, modo});
    QString dito;
    if (!proc.waitForStarted(30000)) return QStringLiteral("não começou");
    while (!dito.contains(QStringLiteral("lido=")) && !dito.contains(QStringLiteral("erro=")) &&
           proc.waitForReadyRead(60000))
        dito += QString::fromUtf8(proc.readAllStandardOutput());
    if (proc.state() != QProcess::Running && proc.exitCode() == teste::SemDiscoProprio) return SemDisco;
    return dito;
}

const QString Lido = QStringLiteral("lido=AÇÃO");

}  // namespace

// ---- A link laid under the database's name, or on its way ----

namespace {
enum class Alvo {
    Segredo,  // a file only the administrator may read, in a folder of his alone
    Privado,  // a document of Ana's, in her own folder
    Cofre,    // the administrator's folder of his alone
    Novo,     // where the administrator wants the database made
};
struct CasoLink {
    const char *caso;
    mode_t modoDaPasta;   // the folder the link lies in: root's, and but 01777 the office's group's
    uid_t donoDoLink;
    bool pastaNoCaminho;  // the link stands for the database's folder ("Dados"), not its file
    Alvo alvo;
    const Pessoa *quem;   // who runs velkor-dbinit
    bool segue;           // the run follows it, and makes the database where it leads
};
void PrintTo(const CasoLink &c, std::ostream *os) { *os << c.caso; }
class LinkNoCaminho : public ::testing::TestWithParam<CasoLink> {};
}  // namespace

TEST_P(LinkNoCaminho, SoOLinkQueNinguemMaisPodiaPorLevaOBancoParaOutroLugar)
{
    // A person of the office replaces the database's name (or its folder's)
    // in the office's folder with a link to a file he may not touch; the
    // administrator, or the file's owner, then runs velkor-dbinit on the
    // database as he is told to. That run is refused and touches nothing:
    // neither the file the link leads to, nor its folder, nor the office's
    // folder. A link only the administrator could have laid there is
    // followed, and the database made where it leads.
    const CasoLink &c = GetParam();
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QByteArray segredo = QByteArray("senha=segredo do administrador\n").repeated(128);
    const QString cofre = pc.pasta(QStringLiteral("cofre"), 0, 0, 0700);
    const QString arquivoSecreto = pc.arquivo(QStringLiteral("cofre/config.txt"), segredo, 0, 0, 0600);
    const QString documentos = pc.pasta(QStringLiteral("casa/A/Documentos"), Ana.uid, Ana.uid, 0700);
    const QString privado = pc.arquivo(QStringLiteral("casa/A/Documentos/contrato.odt"), segredo, Ana.uid, Ana.uid, 0600);
    const QString administrador = pc.pasta(QStringLiteral("Administrador"), 0, 0, 0755);
    const QString novo = administrador + QStringLiteral("/VELKOR.FDB");
    const QString escritorio =
        pc.pasta(QStringLiteral("Escritório"), 0, c.modoDaPasta == 01777 ? 0 : Escritorio, c.modoDaPasta);

    QString alvo;
    switch (c.alvo) {
    case Alvo::Segredo: alvo = arquivoSecreto; break;
    case Alvo::Privado: alvo = privado; break;
    case Alvo::Cofre: alvo = cofre; break;
    case Alvo::Novo: alvo = novo; break;
    }
    const QString nomeDoLink = escritorio + (c.pastaNoCaminho ? QStringLiteral("/Dados") : QStringLiteral("/VELKOR.FDB"));
    const QString database = escritorio + (c.pastaNoCaminho ? QStringLiteral("/Dados/VELKOR.FDB") : QStringLiteral("/VELKOR.FDB"));
    ASSERT_TRUE(QFile::link(alvo, nomeDoLink));
    ASSERT_EQ(::lchown(QFile::encodeName(nomeDoLink).constData(), c.donoDoLink, c.donoDoLink), 0);
    const Estado antes = estadoDe(alvo);
    const QStringList noCofre = conteudo(cofre), nosDocumentos = conteudo(documentos);

    const Saida s = dbinitComo(*c.quem, pc, database);
    if (s.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    if (c.segue) {
        EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
        EXPECT_TRUE(QFileInfo(nomeDoLink).isSymLink());
        EXPECT_GT(QFileInfo(novo).size(), 1 << 20) << "o banco não foi criado para onde o link leva";
        // The database, its key and its lock file, all beside the real file.
        EXPECT_EQ(conteudo(administrador), (QStringList{QStringLiteral("VELKOR.FDB"), QStringLiteral("VELKOR.FDB.chave"),
                                                        QStringLiteral("VELKOR.FDB.reserva")}));
        return;
    }
    EXPECT_EQ(s.codigo, 1) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(QStringLiteral("não segue um link"))) << s.texto.toStdString();
    EXPECT_TRUE(s.texto.contains(nomeDoLink)) << s.texto.toStdString();
    const Estado depois = estadoDe(alvo);
    EXPECT_EQ(depois.inode, antes.inode);
    EXPECT_EQ(depois.uid, antes.uid);
    EXPECT_EQ(depois.modo, antes.modo);
    if (c.alvo != Alvo::Cofre) {
        EXPECT_TRUE(le(alvo) == segredo) << "o arquivo para onde o link leva foi alterado";
    }
    EXPECT_EQ(conteudo(cofre), noCofre);
    EXPECT_EQ(conteudo(documentos), nosDocumentos);
    EXPECT_FALSE(QFileInfo::exists(novo));
    EXPECT_EQ(conteudo(escritorio), QStringList{QFileInfo(nomeDoLink).fileName()});
    EXPECT_EQ(QFileInfo(nomeDoLink).symLinkTarget(), alvo);
}

INSTANTIATE_TEST_SUITE_P(
    Pastas, LinkNoCaminho,
    ::testing::Values(
        CasoLink{"do membro do grupo, pasta do grupo com setgid", 02775, Beto.uid, false, Alvo::Segredo, &Administrador,
                 false},
        CasoLink{"do membro do grupo, pasta do grupo sem setgid", 0775, Beto.uid, false, Alvo::Segredo, &Administrador,
                 false},
        CasoLink{"do membro do grupo, pasta com sticky de todos", 01777, Beto.uid, false, Alvo::Segredo,
                 &Administrador, false},
        CasoLink{"do membro do grupo, pasta do grupo com sticky", 03775, Beto.uid, false, Alvo::Segredo, &Administrador,
                 false},
        CasoLink{"ao documento de outra pessoa, que roda o velkor-dbinit", 02775, Beto.uid, false, Alvo::Privado, &Ana,
                 false},
        CasoLink{"no lugar da pasta do banco", 02775, Beto.uid, true, Alvo::Cofre, &Administrador, false},
        CasoLink{"do administrador, numa pasta que o grupo grava", 02775, 0, false, Alvo::Segredo, &Administrador,
                 false},
        CasoLink{"do administrador, numa pasta com sticky de todos", 01777, 0, false, Alvo::Novo, &Administrador, true},
        CasoLink{"do administrador, na pasta dele", 0755, 0, false, Alvo::Novo, &Administrador, true}));

TEST(LinkNoCaminho, AMarcaDaAtualizacaoNaoEGravadaPorUmLinkPostoNoNomeDela)
{
    // Beside the office's database (of an earlier version) a person of the
    // group lays a link under the name of the update's mark, to a file not
    // there yet in the administrator's own folder. The administrator's
    // update writes its mark in the office's folder, never where the link
    // leads.
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QString cofre = pc.pasta(QStringLiteral("cofre"), 0, 0, 0700);
    const QString pasta = pc.pasta(QStringLiteral("Escritório"), 0, Escritorio, 02775);
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    ASSERT_TRUE(teste::CopiaBancoAntesDe(4, database));
    daA(database, Ana.uid, Escritorio, 0660);
    const QString marca = ArquivoMarcaAtualizacao(database);
    ASSERT_TRUE(QFile::link(cofre + QStringLiteral("/authorized_keys"), marca));
    ASSERT_EQ(::lchown(QFile::encodeName(marca).constData(), Beto.uid, Beto.uid), 0);

    const Saida s = dbinitComo(Administrador, pc, database);
    if (s.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    EXPECT_EQ(s.codigo, 0) << s.texto.toStdString();
    EXPECT_EQ(conteudo(cofre), QStringList());
    EXPECT_FALSE(estadoDe(marca).existe());
}

// ---- The administrator's folder, the file given to the office ----

TEST(BancoEmUso, ARecusaDizQuemOTemENaoMexeNoArquivoDeReserva)
{
    // The office's database in its group folder: while Ana works on it,
    // root's velkor-dbinit and Beto's start are refused naming her program,
    // process and user, and leave her lock file as it is; the office opens it
    // as before once she ends, and the administrator's update keeps the lock
    // file the office's, read and written by the group.
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritório"), 0, Escritorio, 02770);
    const QString database = pc.banco(QStringLiteral("Escritório/VELKOR.FDB"), Ana.uid, Escritorio, 0660);
    const QString reserva = firebird::ArquivoReservaBanco(database);

    QProcess ana;
    const QString lido = abreESegura(ana, Ana, pc, database);
    if (lido == SemDisco) GTEST_SKIP() << NaoMonta;
    ASSERT_TRUE(lido.contains(Lido)) << lido.toStdString();
    const QString processo = QString::number(ana.processId());
    const Estado daReserva = estadoDe(reserva);
    const QByteArray nela = le(reserva);

    QString motivo;
    EXPECT_FALSE(firebird::ReservaBancoLocal(database, &motivo));
    const firebird::DonoDaReserva dono = firebird::QuemReservou(motivo);
    EXPECT_EQ(dono.processo, processo) << motivo.toStdString();
    EXPECT_EQ(dono.usuario, QStringLiteral("ana")) << motivo.toStdString();
    EXPECT_EQ(dono.programa, QStringLiteral("velkor-marca-teste")) << motivo.toStdString();

    const Saida root = dbinitComo(Administrador, pc, database);
    EXPECT_EQ(root.codigo, 1) << root.texto.toStdString();
    EXPECT_TRUE(root.texto.contains(QStringLiteral("processo %1, usuário ana").arg(processo))) << root.texto.toStdString();
    const QString beto = abreComo(Beto, pc, database);
    EXPECT_TRUE(beto.contains(QStringLiteral("erro=") + firebird::MotivoBancoReservado())) << beto.toStdString();
    EXPECT_TRUE(beto.contains(QStringLiteral("processo %1, usuário ana").arg(processo))) << beto.toStdString();
    EXPECT_EQ(conteudo(pasta), (QStringList{QStringLiteral("VELKOR.FDB"), QStringLiteral("VELKOR.FDB.reserva")}));
    EXPECT_EQ(estadoDe(reserva).inode, daReserva.inode);
    EXPECT_EQ(estadoDe(reserva).uid, daReserva.uid);
    EXPECT_TRUE(le(reserva) == nela);
    ana.kill();
    ana.waitForFinished(30000);

    for (const Pessoa *p : {&Beto, &Ana}) EXPECT_EQ(abreComo(*p, pc, database).section(u' ', -1), Lido) << p->nome;
    const Saida outraVez = dbinitComo(Administrador, pc, database);
    EXPECT_EQ(outraVez.codigo, 0) << outraVez.texto.toStdString();
    const Estado deReserva = estadoDe(reserva);
    EXPECT_EQ(deReserva.gid, Escritorio);
    EXPECT_EQ(deReserva.modo, 0660u);
    EXPECT_EQ(abreComo(Beto, pc, database).section(u' ', -1), Lido);
}

// ---- A database one person made, in a folder of the office's group ----

namespace {
struct CasoMascara {
    const char *caso;
    mode_t mascara;
};
void PrintTo(const CasoMascara &c, std::ostream *os) { *os << c.caso; }
class BancoDeUmaPessoa : public ::testing::TestWithParam<CasoMascara> {};
}  // namespace

TEST_P(BancoDeUmaPessoa, NinguemUsaOBancoNaPastaDoGrupoSemSetgidAteQueOsComandosSejamFeitos)
{
    // In the office's folder without setgid, the database Ana made there
    // with an earlier version, hers and her own group's. Her run and Beto's
    // (velkor-dbinit and the program's) make nothing beside it, and tell, in
    // Portuguese, that the folder lacks the setgid bit and the commands that
    // make it the office's group folder, naming the database; once the
    // administrator ran them as they stand, each opens it in turn, whatever
    // the mask, and the lock file is the office's.
    const CasoMascara &c = GetParam();
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritório"), 0, Escritorio, 0775);
    const QString database = pc.banco(QStringLiteral("Escritório/VELKOR.FDB"), Ana.uid, Ana.uid, 0660);
    const QStringList antes = conteudo(pasta);

    QString recusa;
    for (const Pessoa *p : {&Beto, &Ana}) {
        for (const bool programa : {false, true}) {
            const QString dito = programa ? abreComo(*p, pc, database) : dbinitComo(*p, pc, database, c.mascara).texto;
            if (dito == SemDisco) GTEST_SKIP() << NaoMonta;
            EXPECT_TRUE(dito.contains(QStringLiteral("sem o bit setgid"))) << dito.toStdString();
            EXPECT_TRUE(dito.contains(QStringLiteral("chgrp escritorio '%1' '%2'").arg(pasta, database))) << dito.toStdString();
            EXPECT_FALSE(dito.contains(QStringLiteral("usermod -aG escritorio %1").arg(NomeDoUsuario(p->uid))))
                << "já é do grupo";
            EXPECT_FALSE(dito.contains(QStringLiteral("I/O error"))) << dito.toStdString();
            EXPECT_EQ(conteudo(pasta), antes) << dito.toStdString();
            if (!programa) recusa = dito;
        }
    }
    QString comandos;
    for (const QString &linha : recusa.split(u'\n'))
        if (linha.startsWith(QStringLiteral("chgrp "))) comandos = linha;
    QProcess sh;
    sh.start(QStringLiteral("sh"), {QStringLiteral("-c"), comandos});
    ASSERT_TRUE(sh.waitForFinished(60000) && sh.exitCode() == 0) << comandos.toStdString();
    for (const Pessoa *p : {&Beto, &Ana, &Beto}) EXPECT_EQ(abreComo(*p, pc, database).section(u' ', -1), Lido) << p->nome;
    const Estado daReserva = estadoDe(database + QStringLiteral(".reserva"));
    EXPECT_EQ(daReserva.gid, Escritorio);
    EXPECT_EQ(daReserva.modo, 0660u);
}

INSTANTIATE_TEST_SUITE_P(Mascaras, BancoDeUmaPessoa,
                         ::testing::Values(CasoMascara{"umask 022", 022}, CasoMascara{"umask 002", 002}));

// ---- The office's folder with setgid: the ordinary set-up ----

TEST(PastaDoGrupo, OAdministradorCriaCadaUmAbreNaSuaVezEUmAtualizaODoOutro)
{
    // The administrator makes the database with velkor-dbinit in the office's
    // folder (2775): the file and its lock file are the office group's; Ana
    // and Beto each open it in turn, one at a time. Beto brings a database of
    // Ana's of an earlier version up to date: it stays hers and the office's.
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritório"), 0, Escritorio, 02775);
    const QString database = pasta + QStringLiteral("/VELKOR.FDB");
    const Saida criacao = dbinitComo(Administrador, pc, database);
    if (criacao.texto == SemDisco) GTEST_SKIP() << NaoMonta;
    ASSERT_EQ(criacao.codigo, 0) << criacao.texto.toStdString();
    for (const QString &a : {database, database + QStringLiteral(".reserva")}) {
        const Estado e = estadoDe(a);
        EXPECT_EQ(e.gid, Escritorio) << a.toStdString();
        EXPECT_EQ(e.modo, 0660u) << a.toStdString();
    }
    for (const Pessoa *p : {&Ana, &Beto, &Ana}) EXPECT_EQ(abreComo(*p, pc, database).section(u' ', -1), Lido) << p->nome;
    QProcess ana;
    ASSERT_TRUE(abreESegura(ana, Ana, pc, database).contains(Lido));
    const QString beto = abreComo(Beto, pc, database);
    EXPECT_TRUE(beto.contains(QStringLiteral("usuário ana"))) << beto.toStdString();
    ana.kill();
    ana.waitForFinished(30000);

    const QString antigo = pasta + QStringLiteral("/ANTIGO.FDB");
    ASSERT_TRUE(teste::CopiaBancoAntesDe(4, antigo));
    daA(antigo, Ana.uid, Escritorio, 0660);
    const Saida atualizacao = dbinitComo(Beto, pc, antigo, 002);
    EXPECT_EQ(atualizacao.codigo, 0) << atualizacao.texto.toStdString();
    EXPECT_TRUE(atualizacao.texto.contains(QStringLiteral("Versão do banco: "))) << atualizacao.texto.toStdString();
    const Estado e = estadoDe(antigo);
    EXPECT_EQ(e.uid, Ana.uid);
    EXPECT_EQ(e.gid, Escritorio);
    EXPECT_EQ(e.modo, 0660u);
    EXPECT_FALSE(QFileInfo::exists(ArquivoCopiaAtualizacao(antigo)));
    EXPECT_EQ(abreComo(Ana, pc, antigo).section(u' ', -1), Lido);
}

// ---- A file some may only read ----

TEST(ArquivoSoDeLeitura, QuemSoLeEQuemGravaNuncaTemOArquivoAoMesmoTempo)
{
    // The maker's version notes as an office keeps them: a database marked
    // read-only, the administrator's (0644), that the office's people may
    // only read. Every way into the engine holds the file first, the
    // driver's own attach too ("direto"): while the administrator's run has
    // it, nobody reads it; while two people read it at once, his run is
    // refused, naming one of them. Each run keeps the engine's lock tables
    // apart, so a reader beside a writer would read pages as they change.
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Versões"), 0, 0, 0755);
    const QString database = pc.banco(QStringLiteral("Versões/VERSOES.FDB"), 0, 0, 0644);
    QProcess gfix;
    QProcessEnvironment doSistema = QProcessEnvironment::systemEnvironment();
    for (const char *v : {"FIREBIRD", "FIREBIRD_LOCK", "VELKOR_FIREBIRD_PROPRIO", "VELKOR_FIREBIRD_LOCK_PROPRIO"})
        doSistema.remove(QLatin1String(v));
    gfix.setProcessEnvironment(doSistema);
    gfix.start(QStringLiteral("gfix"), {QStringLiteral("-mode"), QStringLiteral("read_only"), database});
    ASSERT_TRUE(gfix.waitForFinished(60000) && gfix.exitCode() == 0) << "gfix";

    const QString emUso = QStringLiteral("erro=") + firebird::MotivoBancoReservado();
    {
        QProcess administrador;
        const QString dele = abreESegura(administrador, Administrador, pc, database);
        if (dele == SemDisco) GTEST_SKIP() << NaoMonta;
        ASSERT_TRUE(dele.contains(Lido)) << dele.toStdString();
        const QString ana =
            rodaComo(Ana, pc, QStringLiteral(VELKOR_MARCA_TESTE), {QStringLiteral("--abre"), database, QStringLiteral("direto")})
                .texto;
        EXPECT_TRUE(ana.contains(emUso)) << ana.toStdString();
        EXPECT_TRUE(ana.contains(QStringLiteral("usuário root"))) << ana.toStdString();
        administrador.kill();
        administrador.waitForFinished(30000);
    }
    QProcess ana, beto;
    ASSERT_TRUE(abreESegura(ana, Ana, pc, database, QStringLiteral("direto-segura")).contains(Lido));
    ASSERT_TRUE(abreESegura(beto, Beto, pc, database, QStringLiteral("direto-segura")).contains(Lido));
    for (const char *modo : {"", "direto"}) {
        QStringList argumentos{QStringLiteral("--abre"), database};
        if (*modo) argumentos << QLatin1String(modo);
        const QString administrador = rodaComo(Administrador, pc, QStringLiteral(VELKOR_MARCA_TESTE), argumentos).texto;
        EXPECT_TRUE(administrador.contains(emUso)) << modo << ' ' << administrador.toStdString();
        EXPECT_TRUE(administrador.contains(QStringLiteral("usuário ana")) ||
                    administrador.contains(QStringLiteral("processo %1").arg(beto.processId())))
            << modo << ' ' << administrador.toStdString();
    }
    for (QProcess *p : {&ana, &beto}) {
        p->kill();
        p->waitForFinished(30000);
    }
    EXPECT_EQ(abreComo(Administrador, pc, database).section(u' ', -1), Lido);
}

// ---- A folder where only a file's owner may replace it ----

namespace {
struct CasoSticky {
    const char *caso;
    mode_t modoDaPasta;
    gid_t grupoDaPasta;
};
void PrintTo(const CasoSticky &c, std::ostream *os) { *os << c.caso; }
class PastaComSticky : public ::testing::TestWithParam<CasoSticky> {};
}  // namespace

TEST_P(PastaComSticky, NinguemComecaOQueNaoPoderiaDesfazer)
{
    // Ana's database, the office's, in a folder with the sticky bit, where a
    // file could take its name only by its owner's hand: every update (by
    // the program's way, and by velkor-dbinit on an earlier version) and
    // every mend, hers and Beto's, is refused before it begins, saying why:
    // the database stays as it was, at its version, with nothing beside it.
    const CasoSticky &c = GetParam();
    if (semPessoas()) GTEST_SKIP() << SoRoot;
    Computador pc;
    const QString pasta = pc.pasta(QStringLiteral("Escritório"), 0, c.grupoDaPasta, c.modoDaPasta);
    const QString antigo = pasta + QStringLiteral("/VELKOR.FDB");
    ASSERT_TRUE(teste::CopiaBancoAntesDe(4, antigo));
    daA(antigo, Ana.uid, Escritorio, 0660);
    const Estado antes = estadoDe(antigo);
    for (const Pessoa *p : {&Beto, &Ana}) {
        for (const char *modo : {"--atualiza-com-falha", "--corrige"}) {
            const Saida s = rodaComo(*p, pc, QStringLiteral(VELKOR_MARCA_TESTE), {QLatin1String(modo), antigo});
            if (s.texto == SemDisco) GTEST_SKIP() << NaoMonta;
            EXPECT_TRUE(s.texto.startsWith(QStringLiteral("erro="))) << modo << ' ' << s.texto.toStdString();
            EXPECT_TRUE(s.texto.contains(QStringLiteral("sticky"))) << modo << ' ' << s.texto.toStdString();
            EXPECT_EQ(estadoDe(antigo).inode, antes.inode) << modo;
            EXPECT_EQ(conteudo(pasta), QStringList{QStringLiteral("VELKOR.FDB")}) << modo;
        }
        const Saida dbinit = dbinitComo(*p, pc, antigo);
        EXPECT_EQ(dbinit.codigo, 1) << dbinit.texto.toStdString();
        EXPECT_TRUE(dbinit.texto.contains(QStringLiteral("sticky"))) << dbinit.texto.toStdString();
        EXPECT_EQ(estadoDe(antigo).inode, antes.inode);
        EXPECT_EQ(conteudo(pasta), QStringList{QStringLiteral("VELKOR.FDB")});
    }
    QTemporaryDir olhada;
    const QString copia = olhada.filePath(QStringLiteral("VELKOR.FDB"));
    ASSERT_TRUE(QFile::copy(antigo, copia));
    {
        TDm dm(QStringLiteral("versao"));
        dm.ConectaBanco(copia, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        EXPECT_EQ(VersaoBanco(dm), 3);
    }
    firebird::LiberaBancoLocal(copia);
}

INSTANTIATE_TEST_SUITE_P(Pastas, PastaComSticky,
                         ::testing::Values(CasoSticky{"pasta do grupo com sticky", 03775, Escritorio},
                                           CasoSticky{"pasta de todos com sticky", 01777, 0}));

}  // namespace pastasdoescritorio
