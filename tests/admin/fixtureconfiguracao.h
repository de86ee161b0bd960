#pragma once
// The configuration row on a fresh database with its own installation file,
// and pictures made to measure.

#include "bancoteste.h"

#include "core/base/instalacao.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSqlQuery>

namespace velkor::teste {

// A 40x30 picture of one colour (with a black dot) in the given format.
inline QByteArray figura(const char *formato, QColor cor)
{
    QImage imagem(40, 30, QImage::Format_RGB32);
    imagem.fill(cor);
    imagem.setPixelColor(3, 4, Qt::black);
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return dados;
}

class ConfiguracaoBanco : public ComBanco {
protected:
    void SetUp() override
    {
        ComBanco::SetUp();
        instalacaoComChave();
    }
    void TearDown() override
    {
        Instalacao::defineArquivo({});
        ComBanco::TearDown();
    }

    QVariant coluna(const QString &nome)
    {
        QSqlQuery q = dm().executa(QStringLiteral("select ") + nome + QStringLiteral(" from config where cfg_codigo = 1"));
        EXPECT_TRUE(q.next());
        return q.value(0);
    }
};

}  // namespace velkor::teste
