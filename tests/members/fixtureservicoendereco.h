#pragma once
// The installation settings in a file of the test's own, where the address
// services (postcode lookup, map) are switched on and pointed at local peers.

#include "bancoteste.h"

#include "core/base/instalacao.h"

#include <QTemporaryDir>

namespace velkor::teste {

class ServicoEndereco : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        Instalacao::defineArquivo(pasta.filePath(QStringLiteral("instalacao.ini")));
    }
    void TearDown() override
    {
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }
    QTemporaryDir pasta;
};

}  // namespace velkor::teste
