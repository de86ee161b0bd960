#include "vigiamensagens.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

namespace velkor::teste {

namespace {
class Vigia : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        // A test that ended the program (QCoreApplication::exit) leaves every
        // later event loop of the process returning at once; a turn of the
        // application's own loop clears that before the next test.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        DefineCapturaMensagem([](const QString &texto, int tipo) {
            VerificaCaixa(texto, tipo, false);
            return tipo == MsgPergunta ? BotaoNao : BotaoOk;
        });
    }
    void OnTestEnd(const ::testing::TestInfo &) override { DefineCapturaMensagem({}); }
};
}  // namespace

void InstalaVigiaMensagens() { ::testing::UnitTest::GetInstance()->listeners().Append(new Vigia); }

void VerificaCaixa(const QString &texto, int tipo, bool errosEsperados)
{
    if (tipo == MsgErro && !errosEsperados) ADD_FAILURE() << "caixa de erro inesperada: " << texto.toStdString();
    if (TDm *dm = DmAtual(); dm && dm->emTransacao())
        ADD_FAILURE() << "caixa mostrada com a transação aberta: " << texto.toStdString();
}

}  // namespace velkor::teste
