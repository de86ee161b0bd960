#include "bancoteste.h"

#include "vigiamensagens.h"

#include "core/base/instalacao.h"
#include "core/database/chavecifra.h"
#include "core/database/firebird.h"
#include "core/database/linhas.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/database/migracao.h"
#include "core/base/sessao.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace velkor::teste {

namespace {
const QString Usuario = QStringLiteral("SYSDBA");
const QString Senha = QStringLiteral("masterkey");

QString criaTemplateDoProcesso()
{
    static QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("TEMPLATE.FDB"));
    if (QFileInfo::exists(caminho)) return caminho;
    firebird::criaBanco(caminho, Usuario, Senha);
    TDm dm(QStringLiteral("template"));
    dm.ConectaBanco(caminho, Usuario, Senha);
    const auto r = AplicaScripts(dm, ScriptsDoPrograma());
    if (!r.ok())
        throw std::runtime_error(QStringLiteral("script %1: %2").arg(r.scriptComFalha).arg(r.erro).toStdString());
    return caminho;
}
}  // namespace

QString TemplateBanco()
{
    static const QString caminho = [] {
        const QString env = qEnvironmentVariable("VELKOR_TEST_TEMPLATE");
        if (!env.isEmpty() && QFileInfo::exists(env)) return env;
        return criaTemplateDoProcesso();
    }();
    return caminho;
}

BancoTeste::BancoTeste()
{
    if (!m_pasta.isValid()) throw std::runtime_error("sem pasta temporária");
    m_caminho = m_pasta.filePath(QStringLiteral("VELKOR.FDB"));
    if (!QFile::copy(TemplateBanco(), m_caminho)) throw std::runtime_error("cópia do banco modelo falhou");
    QFile::setPermissions(m_caminho, QFile::ReadOwner | QFile::WriteOwner);
    firebird::defineEsperaBloqueio(1);
    m_dm = std::make_unique<TDm>(QStringLiteral("FDConexao"));
    DefineDm(m_dm.get());
    m_dm->ConectaBanco(m_caminho, Usuario, Senha);
}

BancoTeste::~BancoTeste()
{
    m_dm.reset();
    DefineDm(nullptr);
}

std::unique_ptr<TDm> BancoTeste::outraConexao(const QString &nome)
{
    auto dm = std::make_unique<TDm>(nome);
    dm->ConectaBanco(m_caminho, Usuario, Senha);
    return dm;
}

void ComBanco::SetUp()
{
    reiniciaSessao();
    m_banco = std::make_unique<BancoTeste>();
    DefineArquivoLogErro(m_banco->pasta() + QStringLiteral("/velkor.log"));
    DefinePastaRegistros(m_banco->pasta());
    DefineCapturaMensagem([this](const QString &texto, int tipo) {
        VerificaCaixa(texto, tipo, errosEsperados);
        mensagens.emplace_back(texto, tipo);
        return tipo == MsgPergunta ? respostaPergunta : BotaoOk;
    });
}

void ComBanco::TearDown()
{
    DefineCapturaMensagem({});
    DefineArquivoLogErro({});
    DefinePastaRegistros({});
    m_banco.reset();
}

void ComBanco::instalacaoComChave()
{
    Instalacao::defineArquivo(m_banco->pasta() + QStringLiteral("/instalacao.ini"));
    const Desfecho d = PreparaChaveCifra(dm());
    ASSERT_TRUE(d.ok()) << d.texto.toStdString();
}

QVariantMap ComBanco::umaLinha(const QString &sql, const QVariantList &valores)
{
    return LeLinhas(dm(), sql, valores).registro(0);
}

QVariant ComBanco::umValor(const QString &sql, const QVariantList &valores)
{
    const Linhas l = LeLinhas(dm(), sql, valores);
    return l.vazio() || l.campos.isEmpty() ? QVariant() : l.valores.first().first();
}

QString ComBanco::logErro() const
{
    QFile f(ArquivoLogErro());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll());
}

}  // namespace velkor::teste
