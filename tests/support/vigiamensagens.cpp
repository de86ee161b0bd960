#include "vigiamensagens.h"

#include "core/base/mensagem.h"
#include "core/database/dm.h"

#include <gtest/gtest.h>

namespace velkor::teste {

namespace {
class Vigia : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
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
