#include "bancoteste.h"
#include "senhasantigas.h"

#include "core/base/cifra.h"
#include "core/base/instalacao.h"
#include "core/custodia/chavecifra.h"
#include "core/custodia/chavelocal.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace velkor;

namespace {
using teste::ChaveDasVersoesAnteriores;
const QString &Sms = teste::SmsAntigo;
const QString &SenhaEmail1 = teste::SenhaEmailAntiga1;
const QString &SenhaEmail2 = teste::SenhaEmailAntiga2;

// A workstation: an installation settings file of its own (the program's
// again once it is gone).
class Estacao {
public:
    Estacao() { usa(); }
    ~Estacao() { Instalacao::defineArquivo({}); }
    void usa() const { Instalacao::defineArquivo(m_pasta.filePath(QStringLiteral("instalacao.ini"))); }
    QString arquivo() const { return m_pasta.filePath(QStringLiteral("instalacao.ini")); }

private:
    QTemporaryDir m_pasta;
};

class ChaveCifra : public teste::ComBanco {
protected:
    void TearDown() override
    {
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    void dadosDeVersaoAnterior() { teste::GravaSenhasDeVersaoAnterior(dm()); }

    QString websms() { return umValor(QStringLiteral("select cfg_websms from config where cfg_codigo = 1")).toString(); }
    QString mailsenha(int codigo)
    {
        return umValor(QStringLiteral("select emp_mailsenha from empresa where emp_codigo = ?"), {codigo}).toString();
    }
    QString conferencia()
    {
        return umValor(QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1")).toString();
    }
    // Every stored setting as it is, to show a refusal changed nothing.
    QStringList guardados()
    {
        return {websms(), mailsenha(901), mailsenha(902), mailsenha(903), mailsenha(904), conferencia()};
    }
};

bool chaveBemFeita(const QString &chave)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Z0-9]{93}$"));
    return forma.match(chave).hasMatch() && chave != ChaveDasVersoesAnteriores;
}
}  // namespace

TEST(SegredosDaInstalacao, CadaInstalacaoNovaFazOsSeus)
{
    Estacao a, b;
    a.usa();
    const QString senhaA = Instalacao::SenhaAdministradorLocal();
    EXPECT_EQ(Instalacao::SenhaAdministradorLocal(), senhaA) << "guardada na primeira vez";
    EXPECT_EQ(Instalacao::valor(QStringLiteral("banco/senha_local")).toString(), senhaA);
    EXPECT_EQ(QFile::permissions(a.arquivo()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    b.usa();
    const QString senhaB = Instalacao::SenhaAdministradorLocal();
    for (const QString &s : {senhaA, senhaB}) {
        EXPECT_GE(s.size(), 20);
        EXPECT_NE(s, QStringLiteral("plumvoxet"));
    }
    EXPECT_NE(senhaA, senhaB);

    const QString chave1 = GeraChaveCifra(), chave2 = GeraChaveCifra();
    EXPECT_TRUE(chaveBemFeita(chave1)) << chave1.toStdString();
    EXPECT_TRUE(chaveBemFeita(chave2)) << chave2.toStdString();
    EXPECT_NE(chave1, chave2);
    Instalacao::defineArquivo({});
}

TEST(SegredosDaInstalacao, SenhaGuardadaFica)
{
    Estacao a;
    Instalacao::defineValor(QStringLiteral("banco/senha_local"), QStringLiteral("Escolhida-Pelo-Adm"));
    EXPECT_EQ(Instalacao::SenhaAdministradorLocal(), QStringLiteral("Escolhida-Pelo-Adm"));
    Instalacao::defineArquivo({});
}

TEST(SegredosDaInstalacao, SemChaveNadaSeCifraNemSeDecifra)
{
    Estacao a;
    EXPECT_TRUE(Instalacao::ChaveCifra().isEmpty()) << "nenhuma chave embutida";
    EXPECT_THROW(Criptografa(QStringLiteral("C"), QStringLiteral("SEGREDO")), ErroComMensagem);
    EXPECT_THROW(Criptografa(QStringLiteral("D"), QStringLiteral("0A1B2C")), ErroComMensagem);
    EXPECT_EQ(Criptografa(QStringLiteral("C"), QString()), QString());
    Instalacao::defineArquivo({});
}

TEST(ChaveCifraEmBancoNovo, InstalacoesNovasFazemChavesDiferentesEOBancoGuardaSoAConferencia)
{
    QStringList chaves;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        teste::BancoTeste banco;
        Estacao estacao;
        const Desfecho d = PreparaChaveCifra(banco.dm());
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        const QString chave = Instalacao::ChaveCifra();
        EXPECT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
        EXPECT_FALSE(Instalacao::valor(QStringLiteral("cifra/chave_nova")).isValid());
        QSqlQuery q = banco.dm().executa(QStringLiteral("select cfg_conferecifra from config where cfg_codigo = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), ConferenciaChaveCifra(chave));
        EXPECT_FALSE(q.value(0).toString().contains(chave));
        // The next start finds it as it left it.
        EXPECT_TRUE(PreparaChaveCifra(banco.dm()).ok());
        EXPECT_EQ(Instalacao::ChaveCifra(), chave);
        chaves << chave;
    }
    EXPECT_NE(chaves[0], chaves[1]);
}

TEST_F(ChaveCifra, ChaveQueAInstalacaoJaTinhaFica)
{
    Estacao estacao;
    const QString propria = QStringLiteral("CHAVEPROPRIA0123456789");
    Instalacao::defineValor(QStringLiteral("cifra/chave"), propria);
    // What it stored was enciphered with its own key, as the database says.
    dm().executa(QStringLiteral("update config set cfg_websms = ?, cfg_cifrapropria = 1 where cfg_codigo = 1"),
                 {Criptografa(QStringLiteral("C"), Sms, propria)});
    const Desfecho d = PreparaChaveCifra(dm());
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(Instalacao::ChaveCifra(), propria);
    EXPECT_EQ(conferencia(), ConferenciaChaveCifra(propria));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), websms()), Sms);
}

TEST_F(ChaveCifra, PrimeiroInicioCifraDeNovoOQueAsVersoesAnterioresGuardaram)
{
    dadosDeVersaoAnterior();
    Estacao primeira;
    const Desfecho d = PreparaChaveCifra(dm());
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
    const QString chave = Instalacao::ChaveCifra();
    ASSERT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
    EXPECT_EQ(conferencia(), ConferenciaChaveCifra(chave));
    EXPECT_EQ(Criptografa(QStringLiteral("D"), websms()), Sms);
    EXPECT_EQ(Criptografa(QStringLiteral("D"), mailsenha(901)), SenhaEmail1);
    EXPECT_EQ(Criptografa(QStringLiteral("D"), mailsenha(902)), SenhaEmail2);
    EXPECT_NE(Criptografa(QStringLiteral("D"), websms(), ChaveDasVersoesAnteriores), Sms) << "cifrado com a nova";
    EXPECT_TRUE(mailsenha(903).isEmpty());
    EXPECT_EQ(mailsenha(904), QStringLiteral("nao e cifra"));

    // A second workstation without the key (the database's file taken to
    // another computer, without the key file beside it) is told to copy it;
    // nothing changes.
    ASSERT_TRUE(QFile::remove(ArquivoChaveLocal(banco().caminho())));
    const QStringList antes = guardados();
    Estacao segunda;
    const Desfecho sem = PreparaChaveCifra(dm());
    EXPECT_TRUE(sem.recusou());
    EXPECT_EQ(sem.caixa, MsgErro);
    EXPECT_TRUE(sem.texto.contains(QStringLiteral("esta instalação ainda não tem essa chave"))) << sem.texto.toStdString();
    EXPECT_TRUE(sem.texto.contains(segunda.arquivo())) << sem.texto.toStdString();
    EXPECT_TRUE(sem.texto.contains(QStringLiteral("[cifra]"))) << sem.texto.toStdString();
    EXPECT_EQ(guardados(), antes);
    EXPECT_TRUE(Instalacao::ChaveCifra().isEmpty());
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("cifra/chave_nova")).isValid());

    // With another key (or the old built-in one's successor of another office).
    Instalacao::defineValor(QStringLiteral("cifra/chave"), GeraChaveCifra());
    const Desfecho outra = PreparaChaveCifra(dm());
    EXPECT_TRUE(outra.recusou());
    EXPECT_TRUE(outra.texto.startsWith(QStringLiteral("A chave de cifra desta instalação não é a deste banco de dados")))
        << outra.texto.toStdString();
    EXPECT_EQ(guardados(), antes);

    // The key copied from the first workstation: it reads what the first stored.
    Instalacao::defineValor(QStringLiteral("cifra/chave"), chave);
    EXPECT_TRUE(PreparaChaveCifra(dm()).ok());
    EXPECT_EQ(Criptografa(QStringLiteral("D"), mailsenha(901)), SenhaEmail1);
    EXPECT_EQ(guardados(), antes);
}

// Once an installation's key enciphered a database's settings, the old
// built-in key never deciphers them again: with the check value emptied
// afterwards, a workstation without the key is told to copy it and nothing
// changes. A database that had its check value before the mark existed is
// marked by the next start with its key.
TEST_F(ChaveCifra, ConferenciaApagadaNuncaVoltaAChaveEmbutida)
{
    dadosDeVersaoAnterior();
    Estacao primeira;
    ASSERT_TRUE(PreparaChaveCifra(dm()).ok());
    const auto marca = [&] { return umValor(QStringLiteral("select cfg_cifrapropria from config")).toInt(); };
    EXPECT_EQ(marca(), 1);
    dm().executa(QStringLiteral("update config set cfg_cifrapropria = null"));
    ASSERT_TRUE(PreparaChaveCifra(dm()).ok());
    EXPECT_EQ(marca(), 1);

    dm().executa(QStringLiteral("update config set cfg_conferecifra = null"));
    const QStringList antes = guardados();
    ASSERT_TRUE(QFile::remove(ArquivoChaveLocal(banco().caminho())));  // the file taken to another computer
    Estacao segunda;
    const Desfecho d = PreparaChaveCifra(dm());
    EXPECT_TRUE(d.recusou());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("esta instalação ainda não tem essa chave"))) << d.texto.toStdString();
    EXPECT_EQ(guardados(), antes);
    EXPECT_TRUE(Instalacao::ChaveCifra().isEmpty());
}

// The administrator's tool, on a database an installation's key enciphered
// whose check value was emptied and whose key file is gone, makes no key of
// its own for the next start to take: that start would mark the database
// with a key that deciphers nothing. It says who has the key; a workstation
// without it is refused, and the one with it reads the settings as before.
TEST_F(ChaveCifra, SemConferenciaOVelkorDbinitNaoFazChaveParaUmBancoJaCifrado)
{
    dadosDeVersaoAnterior();
    Estacao primeira;
    ASSERT_TRUE(PreparaChaveCifra(dm()).ok());
    dm().executa(QStringLiteral("update config set cfg_conferecifra = null"));
    const QString arquivoChave = ArquivoChaveLocal(banco().caminho());
    ASSERT_TRUE(QFile::remove(arquivoChave));
    const QStringList antes = guardados();

    Estacao administrador;
    const Desfecho d = GuardaChaveAoLadoDoBanco(dm());
    EXPECT_TRUE(d.ok());
    EXPECT_TRUE(d.texto.contains(QStringLiteral("esta instalação ainda não tem essa chave"))) << d.texto.toStdString();
    EXPECT_FALSE(QFile::exists(arquivoChave));

    Estacao segunda;
    EXPECT_TRUE(PreparaChaveCifra(dm()).recusou());
    EXPECT_EQ(guardados(), antes);

    primeira.usa();
    const Desfecho daPrimeira = PreparaChaveCifra(dm());
    ASSERT_TRUE(daPrimeira.ok()) << daPrimeira.texto.toStdString();
    EXPECT_EQ(Criptografa(QStringLiteral("D"), mailsenha(902)), SenhaEmail2);
}

TEST_F(ChaveCifra, AChaveEmbutidaDasVersoesAnterioresNaoServeDeChaveDaInstalacao)
{
    dadosDeVersaoAnterior();
    Estacao estacao;
    Instalacao::defineValor(QStringLiteral("cifra/chave"), ChaveDasVersoesAnteriores);
    ASSERT_TRUE(PreparaChaveCifra(dm()).ok());
    const QString chave = Instalacao::ChaveCifra();
    EXPECT_TRUE(chaveBemFeita(chave)) << chave.toStdString();
    EXPECT_EQ(Criptografa(QStringLiteral("D"), mailsenha(902)), SenhaEmail2);
}

TEST(ChaveCifraEmBancoNovo, InicioInterrompidoSegueComAMesmaChave)
{
    Estacao estacao;
    const struct {
        const char *caso;
        bool bancoJaTomou;  // the transaction committed before the run stopped
    } casos[] = {{"parou antes da transação", false}, {"parou depois da transação", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        teste::BancoTeste banco;
        const QString nova = GeraChaveCifra();
        Instalacao::removeValor(QStringLiteral("cifra/chave"));
        Instalacao::defineValor(QStringLiteral("cifra/chave_nova"), nova);
        banco.dm().executa(QStringLiteral("update config set cfg_websms = ?, cfg_conferecifra = ? where cfg_codigo = 1"),
                           {Criptografa(QStringLiteral("C"), Sms, c.bancoJaTomou ? nova : ChaveDasVersoesAnteriores),
                            c.bancoJaTomou ? ConferenciaChaveCifra(nova) : QVariant(QMetaType(QMetaType::QString))});
        const Desfecho d = PreparaChaveCifra(banco.dm());
        ASSERT_TRUE(d.ok()) << d.texto.toStdString();
        EXPECT_EQ(Instalacao::ChaveCifra(), nova);
        EXPECT_FALSE(Instalacao::valor(QStringLiteral("cifra/chave_nova")).isValid());
        QSqlQuery q = banco.dm().executa(QStringLiteral("select cfg_websms from config where cfg_codigo = 1"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Criptografa(QStringLiteral("D"), q.value(0).toString()), Sms);
    }
}

TEST_F(ChaveCifra, BancoAindaSemAConferenciaNaoRecebeChaveNova)
{
    {
        auto outra = banco().outraConexao();
        outra->executa(QStringLiteral("alter table config drop cfg_conferecifra"));
    }
    Estacao estacao;
    const Desfecho sem = PreparaChaveCifra(dm());
    EXPECT_TRUE(sem.recusou());
    EXPECT_TRUE(sem.texto.startsWith(QStringLiteral("O banco de dados ainda não foi atualizado"))) << sem.texto.toStdString();
    EXPECT_TRUE(Instalacao::ChaveCifra().isEmpty());
    EXPECT_FALSE(Instalacao::valor(QStringLiteral("cifra/chave_nova")).isValid());

    Instalacao::defineValor(QStringLiteral("cifra/chave"), QStringLiteral("CHAVEPROPRIA0123456789"));
    EXPECT_TRUE(PreparaChaveCifra(dm()).ok());
}
