/*
 * Seeds the test database with the rows a remittance needs and wraps the calls the tests repeat.
 * SetUp writes the account, the members and the signed-in user; a test then adds titles with
 * titulo(), lists them with busca() and hands a choice of them to pedido(), whose request goes to
 * the generation. What the generation left is read back separately from the tables, the number
 * generator and the folder.
 */
#pragma once
// A slip account of bank 341 (CNAB 400) with its remittance generator, a
// city and district, two active members and a cancelled one, and a folder of
// the test's own for the files: the ground of the remittance tests.

#include "bancosteste.h"
#include "bancoteste.h"
#include "modulosteste.h"

#include "bankslips/bancos.h"
#include "bankslips/contaboleto.h"
#include "bankslips/geracaoremessa.h"
#include "bankslips/modulobanco.h"
#include "core/base/sessao.h"
#include "core/database/dm.h"

#include <QDateTime>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace velkor::teste {

// A fixed clock, so that the tests can spell out names and dates: 7 October 2020 gives the file
// 201007.REM, and 09:30 is the hour in its record.
inline const QDateTime kAgoraRemessa(QDate(2020, 10, 7), QTime(9, 30));

class FixtureRemessa : public ComModulosBanco<ComBanco> {
protected:
    QTemporaryDir pasta;

    void SetUp() override
    {
        ComModulosBanco::SetUp();
        // The test module's behaviour is shared between tests, so what an earlier one set is
        // cleared here.
        comportamento() = Comportamento{};
        auto &u = sessao().InfoUsuario;
        u.Usr_Codigo = 3;
        u.Usr_Nome = QStringLiteral("OPERADOR");
        sql("insert into cidade (cid_codigo, cid_descricao, cid_uf) values (1, 'MARINGA', 'PR')");
        sql("insert into bairro (bai_codigo, bai_descricao) values (1, 'ZONA 7')");
        conta(1, 4, "109");  // 341
        membro(500, "ANA LIMA", 1);
        membro(501, "BRUNO COSTA", 1);
        membro(502, "CARLA CANCELADA", 0);
    }

    void sql(const char *texto, const QVariantList &v = {}) { dm().executa(QString::fromUtf8(texto), v); }
    // The first column of the first row; -1 when there is no row, so that a missing row can't pass
    // for a count of zero.
    int quantos(const char *texto, const QVariantList &v = {})
    {
        QSqlQuery q = dm().executa(QString::fromUtf8(texto), v);
        return q.next() ? q.value(0).toInt() : -1;
    }

    // A slip account of the bank at that combo index, CNAB 400, with its remittance generator.
    void conta(int codigo, int banco, const char *carteira, const char *convenio = nullptr)
    {
        // `banco` is the combo index, not the bank's code: 4 is 341, and the tests use 2 for 104
        // and 8 for 748.
        dm().executa(QStringLiteral("insert into conta (cta_codigo, cta_descricao, cta_tipo, cta_boleto, cta_banco, "
                                    "cta_agencia, cta_conta, cta_carteira, cta_cobranca, cta_diasprotesto, "
                                    "cta_convenio, cta_instrucoes, cta_cedente, cta_cedentecnpj, cta_cedenteendereco, "
                                    "cta_cedentenumero, cta_cedentebairro, cta_cedentecidade, cta_cedenteestado, "
                                    "cta_cnab) values (?, ?, 1, 1, ?, '0057-1', '12345-7', ?, 'COB1', 5, ?, "
                                    "'NAO RECEBER APOS 30 DIAS', 'VELKOR ASSISTENCIA', '12.345.678/0001-95', "
                                    "'AV BRASIL', '100', 'CENTRO', 'MARINGA', 'PR', 1)"),
                     {codigo, QStringLiteral("CONTA %1").arg(codigo), banco, QString::fromLatin1(carteira),
                      convenio ? QVariant(QString::fromLatin1(convenio)) : QVariant()});
        dm().executa(QStringLiteral("create generator gen_remcta%1").arg(codigo));
    }
    // The contract number is the code plus 1000 (member 500 has contract 1500); a null `bairro`
    // makes a member without a district.
    void membro(qint64 codigo, const char *nome, int situacao, QVariant bairro = 1)
    {
        dm().executa(QStringLiteral("insert into pessoa (pes_codigo, pes_natureza, pes_nome, pes_situacao, cid_codigo, "
                                    "bai_codigo, pes_contrato, pes_cpfcnpj, pes_endereco, pes_numero, pes_cep) "
                                    "values (?, 1, ?, ?, 1, ?, ?, '123.456.789-09', 'RUA DAS FLORES', '10', "
                                    "'87020-000')"),
                     {codigo, QString::fromLatin1(nome), situacao, bairro, codigo + 1000});
    }
    // An open receivable title of the account; `pago` leaves nothing pending.
    void titulo(qint64 serie, int parcela, qint64 pessoa, const QDate &venc, int cta = 1, bool pago = false)
    {
        // The slip number is serie * 100 + parcela: title 10/2 gets 1002 and the text 02/03. An
        // installment past 99 would run into the next series' numbers.
        dm().executa(QStringLiteral("insert into recpag (rpg_codigo, rpg_parcela, rpg_tipo, rpg_natureza, "
                                    "rpg_origem, pes_codigo, rpg_dtemissao, rpg_dtvencimento, rpg_valor, "
                                    "rpg_vlrpago, rpg_pcldesc, rpg_nossonumero, cta_codigo) "
                                    "values (?, ?, 1, 1, 1, ?, ?, ?, 89.90, ?, ?, ?, ?)"),
                     {serie, parcela, pessoa, QDate(2020, 9, 1), venc, pago ? 89.90 : 0.0,
                      QStringLiteral("%1/03").arg(parcela, 2, 10, QChar(u'0')), QString::number(serie * 100 + parcela),
                      cta});
    }

    QList<TituloRemessa> busca(int cta = 1)
    {
        FiltroRemessa f;
        f.conta = cta;
        return BuscaTitulosRemessa(dm(), f);
    }
    TInfoCta infoConta(int cta = 1)
    {
        // The accounts are loaded at each call, so an update of `conta` made by a test shows in
        // its next request.
        for (const TInfoCta &c : CarregaContasBoleto())
            if (c.cta_codigo == cta) return c;
        ADD_FAILURE() << "conta " << cta;
        return {};
    }
    PedidoRemessa pedido(const QList<TituloRemessa> &titulos, int cta = 1)
    {
        PedidoRemessa p;
        p.conta = infoConta(cta);
        p.titulos = titulos;
        p.pasta = pasta.path();
        p.usuario = QStringLiteral("OPERADOR");
        p.agora = kAgoraRemessa;
        return p;
    }
    // Hidden files count too, since a temporary file's name starts with a dot. The list comes
    // sorted by name, and tests compare it in that order.
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); }
    int marcados() { return quantos("select count(*) from recpag where rem_codigo is not null"); }
    int remessas() { return quantos("select count(*) from remessabanco"); }
    int geradorRemessa(int cta = 1)
    {
        // A step of 0 reads the generator without advancing it.
        QSqlQuery q = dm().executa(QStringLiteral("select gen_id(gen_remcta%1, 0) from rdb$database").arg(cta));
        return q.next() ? q.value(0).toInt() : -1;
    }
};

}  // namespace velkor::teste
