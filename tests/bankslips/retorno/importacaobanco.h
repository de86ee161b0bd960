#pragma once
// The return import of one bank's own files over the import's ground: slip
// account 4 of that bank, whose titles the test adds.

#include "fixtureretorno.h"

namespace velkor::teste {

class ImportacaoDoBanco : public FixtureRetorno {
protected:
    // The ground's Itaú registers 2 and 3 (which hold slip numbers 123, 1235
    // and 1236 open) are of another current account at the agency: account 4
    // is the office's one register of its bank account, and the number of
    // its title is open in no other register the file cannot tell from it.
    void SetUp() override
    {
        FixtureRetorno::SetUp();
        sql("update conta set cta_conta = '67890-1' where cta_codigo in (2, 3)");
    }

    // Slip account 4 of the bank (its code in the bank table) with its return
    // generator; no agreement when `convenio` is null.
    void contaBoleto4(const char *descricao, int banco, const char *agencia, const char *conta, const char *carteira,
                      const char *convenio, int cnab)
    {
        sql("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, cta_agencia, cta_conta, "
            "cta_carteira, cta_convenio, cta_cnab) values (4, ?, 1, 1, ?, ?, ?, ?, ?, ?)",
            {QString::fromUtf8(descricao), banco, QString::fromLatin1(agencia), QString::fromLatin1(conta),
             QString::fromLatin1(carteira), convenio ? QVariant(QString::fromLatin1(convenio)) : QVariant(), cnab});
        sql("create generator gen_retcta4");
    }

    // Itaú's slip account 4 owing title 800 (89,90, slip 1236).
    void contaItauComTitulo800()
    {
        contaBoleto4("ITAU", 4, "0057-1", "12345-7", "109", nullptr, 1);
        TituloRetorno(dm(), 800, 600, "1236", 89.90, 4);
    }
    // Itaú's return paying slip 1236 in full, crediting 87,40 and keeping 2,50
    // of charge, read for account 4 (under another name: a renamed copy).
    retorno::LeituraRetorno leItauComTarifa(const char *nome = "341_retorno_importacao.ret")
    {
        QList<QByteArray> linhas = linhasFixture("341_retorno_importacao.ret");
        poe(linhas[3], 176, "0000000000250");
        poe(linhas[3], 254, "0000000008740");
        return le(juntaLinhas(linhas), 4, nome);
    }

    // A hand-typed return read for account 4 under its own name, no line of it bad.
    retorno::LeituraRetorno leConta4(const char *fixture)
    {
        const retorno::LeituraRetorno r = le(fixtureBoleto(fixture), 4, fixture);
        EXPECT_TRUE(r.linhasRuins.isEmpty()) << qPrintable(r.linhasRuins.join(u'\n'));
        return r;
    }
};

}  // namespace velkor::teste
