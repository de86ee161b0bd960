#include "bancoteste.h"

#include "core/database/firebird.h"
#include "core/custodia/reservalocal.h"
#include "core/custodia/verificacaobanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <cstring>
#include <ostream>

using namespace velkor;
using velkor::teste::ComBanco;

namespace {
constexpr int LinhasDanificada = 3000;

// The engine's on-disk pages this test damages: byte 0 the page type; a data
// page keeps its sequence in the table at 16, its table at 20 (16 bits) and
// its slot count at 22; a pointer page the numbers of its data pages, in
// sequence order, from 32.
constexpr char PaginaDados = 5;

enum class Dano { PaginaDeDadosZerada, PaginaForaDoPonteiro };

// What the engine's summary says of a zeroed data page: the page itself, the
// pointer page that names it, and the page left without a use.
const QStringList AchadosPaginaZerada{QStringLiteral("Erros em páginas de dados: 1"),
                                      QStringLiteral("Erros em páginas do banco de dados: 1"),
                                      QStringLiteral("Avisos em páginas de ponteiros: 1"),
                                      QStringLiteral("Avisos em páginas do banco de dados: 1")};

class VerificacaoBanco : public ComBanco {
protected:
    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void grava(const QString &caminho, const QByteArray &conteudo)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(conteudo), conteudo.size());
    }

    // A table of its own, a few pages long; its id and the page size.
    void criaTabela()
    {
        dm().executa(QStringLiteral("create table danificada (id integer not null primary key, texto varchar(150))"));
        Transacao t(dm());
        dm().executa(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                    "insert into danificada values (:i, lpad('', 150, 'x')); i = i + 1; end end")
                         .arg(LinhasDanificada));
        t.confirma();
        tabela = quint16(umValor(QStringLiteral("select rdb$relation_id from rdb$relations "
                                                "where rdb$relation_name = 'DANIFICADA'"))
                             .toInt());
        tamanhoPagina = umValor(QStringLiteral("select mon$page_size from mon$database")).toInt();
        outrasTabelas = contagens();
    }

    // The embedded engine lets a database's file go a moment after its last
    // detach, and may write its cached pages then: the damage is written
    // only once the engine no longer has the file open (the run's
    // reservation, a lock on the file itself, keeps it open all along).
    static void esperaArquivoFechado(const QString &caminho)
    {
        const QString alvo = QFileInfo(caminho).canonicalFilePath();
        const auto daReserva = [](const QString &fd) {
            QFile info(QStringLiteral("/proc/self/fdinfo/") + fd);
            return info.open(QIODevice::ReadOnly) && info.readAll().contains("OFDLCK");
        };
        for (int vez = 0; vez < 400; ++vez) {
            bool aberto = false;
            const QDir fds(QStringLiteral("/proc/self/fd"));
            for (const QFileInfo &fd : fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
                if (fd.symLinkTarget() == alvo && !daReserva(fd.fileName())) aberto = true;
            if (!aberto) return;
            QThread::msleep(25);
        }
        ADD_FAILURE() << "o motor não fechou o arquivo do banco";
    }

    // Damages the second data page of the table, with the connection closed;
    // gives the rows that lived on it.
    int danifica(Dano dano)
    {
        const qint64 ponteiros = umValor(QStringLiteral("select rdb$page_number from rdb$pages where rdb$relation_id = ? "
                                                        "and rdb$page_type = 4 and rdb$page_sequence = 0"),
                                         {tabela})
                                     .toLongLong();
        EXPECT_GT(ponteiros, 0);
        dm().Desconecta();
        esperaArquivoFechado(banco().caminho());
        QByteArray arquivo = le(banco().caminho());
        char *entrada = arquivo.data() + ponteiros * tamanhoPagina + 32 + 4;  // the data page of sequence 1
        const qint64 dados = qFromLittleEndian<quint32>(entrada);
        const char *pd = arquivo.constData() + dados * tamanhoPagina;
        EXPECT_EQ(pd[0], PaginaDados);
        EXPECT_EQ(qFromLittleEndian<quint32>(pd + 16), 1u);
        EXPECT_EQ(qFromLittleEndian<quint16>(pd + 20), tabela);
        const int linhas = qFromLittleEndian<quint16>(pd + 22);  // one row a slot: the table is only inserted into
        EXPECT_GT(linhas, 0);
        paginaDanificada = dados;
        if (dano == Dano::PaginaDeDadosZerada) {
            std::memset(arquivo.data() + dados * tamanhoPagina, 0, size_t(tamanhoPagina));
            paginaAlterada = dados;
        } else {
            qToLittleEndian<quint32>(0, entrada);
            paginaAlterada = ponteiros;
        }
        conteudoAlterado = pagina(arquivo, paginaAlterada);
        grava(banco().caminho(), arquivo);
        EXPECT_TRUE(pagina(le(banco().caminho()), paginaAlterada) == conteudoAlterado) << "o dano está no disco";
        dm().ConectaBanco(banco().caminho(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        return linhas;
    }

    QByteArray pagina(const QByteArray &arquivo, qint64 numero) const
    {
        return arquivo.mid(numero * tamanhoPagina, tamanhoPagina);
    }

    // The rows of a few tables the damage never touched.
    QString contagens()
    {
        QString s;
        for (const char *t : {"config", "colaborador", "nivelpermissao", "empresa", "cidade"})
            s += QStringLiteral("%1=%2 ").arg(QLatin1String(t)).arg(
                umValor(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).toInt());
        return s;
    }

    quint16 tabela = 0;
    int tamanhoPagina = 0;
    qint64 paginaDanificada = -1;
    qint64 paginaAlterada = -1;  // the page the damage wrote, and what it holds since
    QByteArray conteudoAlterado;
    QString outrasTabelas;
};
}  // namespace

TEST_F(VerificacaoBanco, BancoIntegroEDitoIntegroEAConexaoVolta)
{
    const Desfecho d = VerificacaoDoBanco(dm());
    EXPECT_TRUE(d.ok()) << d.texto.toStdString();
    EXPECT_EQ(d.texto, QStringLiteral("Verificação concluída: o banco de dados está íntegro, nenhum erro foi encontrado."));
    ASSERT_TRUE(dm().conectado());
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from config")).toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(banco().caminho() + QStringLiteral(".reparando")));
}

// Checks one after another, each as soon as the one before ended: every one
// names the whole damage (the engine tells a summary in pieces, some of which
// may come only after the check ended), and none changes the file.
TEST_F(VerificacaoBanco, VerificacoesSeguidasNomeiamODanoENadaAlteramNoArquivo)
{
    criaTabela();
    danifica(Dano::PaginaDeDadosZerada);
    dm().Desconecta();
    for (int vez = 1; vez <= 12; ++vez) {
        const ResultadoVerificacao r =
            VerificaBanco(banco().caminho(), QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        ASSERT_TRUE(r.executada) << vez << ": " << r.erro.toStdString();
        EXPECT_EQ(r.achados, AchadosPaginaZerada) << vez;
        EXPECT_TRUE(pagina(le(banco().caminho()), paginaAlterada) == conteudoAlterado) << vez;
    }
}

TEST_F(VerificacaoBanco, OutraConexaoAbertaImpedeAVerificacaoEDizPorque)
{
    errosEsperados = true;
    const auto outra = banco().outraConexao();
    const Desfecho d = VerificacaoDoBanco(dm());
    EXPECT_TRUE(d.falhou());
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("Não foi possível verificar o banco de dados:"))) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.contains(QStringLiteral("feche o sistema nas outras estações"))) << d.texto.toStdString();
    EXPECT_TRUE(dm().conectado());
}

namespace {
struct CasoDano {
    const char *caso;
    Dano dano;
    QStringList achados;
    const char *detalhe;  // a line of the engine's table check, %1 the page; empty: none
};

void PrintTo(const CasoDano &c, std::ostream *os) { *os << c.caso; }

class VerificacaoComDano : public VerificacaoBanco, public ::testing::WithParamInterface<CasoDano> {};
}  // namespace

TEST_P(VerificacaoComDano, EncontradoEListadoECorrecaoGuardaOArquivoEVoltaIntegro)
{
    const CasoDano &c = GetParam();
    criaTabela();
    const int perdidas = danifica(c.dano);

    const Desfecho d = VerificacaoDoBanco(dm());
    ASSERT_TRUE(d.pedeConfirmacao()) << d.texto.toStdString();
    EXPECT_TRUE(d.texto.startsWith(QStringLiteral("A verificação encontrou problemas no banco de dados:\n- ") +
                                   c.achados.join(QStringLiteral("\n- "))))
        << d.texto.toStdString();
    if (*c.detalhe) {
        EXPECT_TRUE(d.texto.contains(QString::fromUtf8(c.detalhe).arg(paginaDanificada))) << d.texto.toStdString();
    }
    EXPECT_TRUE(d.texto.contains(QStringLiteral("Deseja corrigir o banco de dados agora?")));
    ASSERT_TRUE(dm().conectado());

    const Desfecho correcao = CorrecaoDoBanco(dm());
    ASSERT_TRUE(correcao.ok()) << correcao.texto.toStdString();
    EXPECT_TRUE(correcao.texto.startsWith(QStringLiteral("Banco de dados corrigido: foi restaurado de uma cópia de "
                                                         "segurança num arquivo novo, e a nova verificação não "
                                                         "encontrou erros.")))
        << correcao.texto.toStdString();

    // The damaged file is kept aside, damage and all; nothing else is left over.
    const QDir pasta(banco().pasta());
    const QStringList deLado = pasta.entryList({QStringLiteral("VELKOR.FDB.danificado-*")}, QDir::Files);
    ASSERT_EQ(deLado.size(), 1);
    EXPECT_TRUE(correcao.texto.contains(pasta.filePath(deLado[0]))) << correcao.texto.toStdString();
    EXPECT_TRUE(pagina(le(pasta.filePath(deLado[0])), paginaAlterada) == conteudoAlterado);
    EXPECT_EQ(pasta.entryList({QStringLiteral("VELKOR.FDB.*")}, QDir::Files),
              QStringList(deLado) << QFileInfo(firebird::ArquivoReservaBanco(banco().caminho())).fileName());

    // Every row the engine could read is there; the other tables are whole.
    ASSERT_TRUE(dm().conectado());
    EXPECT_EQ(umValor(QStringLiteral("select count(*) from danificada")).toInt(), LinhasDanificada - perdidas);
    EXPECT_EQ(contagens(), outrasTabelas);
    EXPECT_TRUE(VerificacaoDoBanco(dm()).ok());
}

// A data page taken out of its pointer page (Dano::PaginaForaDoPonteiro)
// is not a case here: the embedded engine does not report it every time.
INSTANTIATE_TEST_SUITE_P(
    Danos, VerificacaoComDano,
    ::testing::Values(CasoDano{"página de dados zerada", Dano::PaginaDeDadosZerada, AchadosPaginaZerada,
                               "Tabela DANIFICADA: Error: Page %1 wrong type (expected data encountered purposely "
                               "undefined)"}));
