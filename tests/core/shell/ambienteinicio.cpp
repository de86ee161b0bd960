/*
 * Gives a test its own program folder, settings, installation file and error log in temporary
 * folders, and records message boxes instead of showing them. SetUp points the program's global
 * settings there before the test body runs, and TearDown clears the hooks and paths again. The
 * copy helpers place a template database where a test wants one.
 */
#include "ambienteinicio.h"

#include "vigiamensagens.h"

#include "bancoteste.h"
#include "core/database/dm.h"
#include "core/base/instalacao.h"
#include "core/base/logerro.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"

#include <QDir>
#include <QFile>
#include <QSettings>

namespace velkor::teste {

void AmbienteInicio::SetUp()
{
    reiniciaSessao();
    LimpaEncerramento();
    DefinePastaPrograma(m_programa.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_perfil.path());
    Instalacao::defineArquivo(m_perfil.filePath(QStringLiteral("instalacao.ini")));
    DefineArquivoLogErro(m_perfil.filePath(QStringLiteral("velkor.log")));
    // The box is checked first, then recorded. A question gets the answer the test put in
    // respostaPergunta, anything else gets OK.
    DefineCapturaMensagem([this](const QString &texto, int tipo) {
        VerificaCaixa(texto, tipo, errosEsperados);
        mensagens.emplace_back(texto, tipo);
        return tipo == MsgPergunta ? respostaPergunta : BotaoOk;
    });
}

void AmbienteInicio::TearDown()
{
    // The capture refers to this fixture, and the hooks a test installs may refer to its local
    // variables, so none may outlive the test.
    DefineCapturaMensagem({});
    TDm::DefineDialogoConexao({});
    TDm::DefineAvisoConexaoPerdida({});
    DefinePastaPrograma({});
    DefineArquivoLogErro({});
    Instalacao::defineArquivo({});
    LimpaEncerramento();
}

QString AmbienteInicio::criaBancoLocal()
{
    // QFile::copy does not create folders, so "Dados" must exist first.
    QDir(m_programa.path()).mkpath(QStringLiteral("Dados"));
    const QString caminho = m_programa.filePath(QStringLiteral("Dados/VELKOR.FDB"));
    QFile::copy(TemplateBanco(), caminho);
    // QFile::copy carries the template's permissions over; a read-only template would otherwise
    // give a database that cannot be written.
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    return caminho;
}

QString AmbienteInicio::copiaTemplate(const QString &nome)
{
    const QString caminho = m_perfil.filePath(nome);
    QFile::copy(TemplateBanco(), caminho);
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    return caminho;
}

bool AmbienteInicio::mostrou(const QString &texto) const
{
    for (const auto &m : mensagens)
        if (m.first == texto) return true;
    return false;
}

}  // namespace velkor::teste
