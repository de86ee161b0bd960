/*
 * Records history notes for a member and the outcome of a contact check: confirmed or cancelled.
 * Loading a contact keeps a snapshot of it inside the record, and the update later compares the
 * edited fields with that snapshot through the column table that both share. Mandatory fields are
 * checked before any recording starts, so an incomplete form writes nothing. A confirmed contact
 * changes the member's row, stamps the date and writes an event, in that order, while a cancelled
 * one leaves only an event.
 */
#include "members/notasassociado.h"

#include "core/base/carimbos.h"
#include "core/database/auditoria.h"
#include "core/database/colunas.h"
#include "core/database/dm.h"
#include "core/database/gravacao.h"
#include "members/valoressql.h"
#include "core/base/textos.h"

#include <QDate>
#include <QRegularExpression>

namespace velkor {

namespace {
// Separates the lines of the event text: a lone carriage return, with no line feed.
const QString CrNotas = QStringLiteral("\r");
}

Desfecho IncluiHistorico(TDm &dm, qint64 membro, const QString &titulo, const QString &texto)
{
    QStringList faltam;
    // Both fields are tested before refusing, so one answer names all that is missing; a text of
    // spaces alone counts as missing.
    if (titulo.trimmed().isEmpty()) faltam << QStringLiteral("Título");
    if (texto.trimmed().isEmpty()) faltam << QStringLiteral("Texto");
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    OpcoesGravacao o;
    o.form = QStringLiteral("Detalhamento do histórico");
    return ExecutaGravacao(dm, o, [&]() -> Desfecho {
        // The cut to 10000 and 400 characters comes after the capitals, so the limit holds for the
        // text as it is stored. The title loses its outer spaces, the note's text keeps them.
        dm.executa(QStringLiteral("insert into pessoahistorico (phi_codigo, pes_codigo, phi_data, phi_hora, "
                                  "phi_computador, phi_ip, phi_texto, phi_usuario, phi_titulo) values "
                                  "(gen_id(gen_pessoahistorico,1), ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {membro, QDate::currentDate(), HoraAtual(), sqlvalor::texto(NomeComputador()),
                    sqlvalor::texto(IpLocal()), sqlvalor::texto(EmMaiusculas(texto).left(10000)),
                    sqlvalor::texto(UsuarioLog()), sqlvalor::texto(EmMaiusculas(titulo.trimmed()).left(400))});
        return Desfecho::feito();
    });
}

namespace {
// Built once, on the first call, and used for both reading and updating: a column added here must
// also enter the select of CarregaContato. The captions repeat those that ContatoIncompleto
// returns, so a field goes by one name in both.
const ColunasRegistro<ContatoAssociado> &colunasContato()
{
    static const ColunasRegistro<ContatoAssociado> c = [] {
        using C = ContatoAssociado;
        ColunasRegistro<C> t;
        // The address is kept in capitals; the captions are the update screen's.
        t.texto(QStringLiteral("pes_cep"), &C::cep).rotulo(QStringLiteral("Cep"));
        t.maiusculo(QStringLiteral("pes_endereco"), &C::endereco).rotulo(QStringLiteral("Endereço"));
        t.maiusculo(QStringLiteral("pes_numero"), &C::numero).rotulo(QStringLiteral("Nº"));
        t.codigo(QStringLiteral("bai_codigo"), &C::bairro).rotulo(QStringLiteral("Bairro"));
        t.codigo(QStringLiteral("cid_codigo"), &C::cidade).rotulo(QStringLiteral("Cidade"));
        t.maiusculo(QStringLiteral("pes_referencia"), &C::referencia).rotulo(QStringLiteral("Referência"));
        t.texto(QStringLiteral("pes_fone"), &C::fone).rotulo(QStringLiteral("Fone"));
        t.texto(QStringLiteral("pes_whatsapp"), &C::whatsapp).rotulo(QStringLiteral("WhatsApp"));
        return t;
    }();
    return c;
}
}  // namespace

std::optional<ContatoAssociado> CarregaContato(TDm &dm, qint64 membro)
{
    auto c = colunasContato().primeiro(dm,
                                       QStringLiteral("select pes_cep, pes_endereco, pes_numero, bai_codigo, cid_codigo, "
                                                      "pes_referencia, pes_fone, pes_whatsapp from pessoa "
                                                      "where pes_natureza = 1 and pes_codigo = ?"),
                                       {membro});
    // The snapshot must be taken before anyone edits the record, since AtualizaContato hands it
    // over as the earlier state of the row.
    if (c) c->lido.guarda(*c);
    return c;
}

QStringList ContatoIncompleto(const ContatoAssociado &c)
{
    // Only unaccented letters and digits count as content, so an input mask left blank, such as "(
    // )     -    ", is empty, while "S/N" as a number leaves "SN" and is accepted.
    const auto vazio = [](const QString &t) {
        QString d = t;
        d.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
        return d.isEmpty();
    };
    QStringList r;
    if (vazio(c.cep)) r << QStringLiteral("Cep");
    if (vazio(c.numero)) r << QStringLiteral("Nº");
    // The codes start at 0 in the struct, so a district or city nobody chose is reported as
    // missing.
    if (c.bairro <= 0) r << QStringLiteral("Bairro");
    if (c.cidade <= 0) r << QStringLiteral("Cidade");
    if (vazio(c.fone)) r << QStringLiteral("Fone");
    // The street is tested only for spaces, unlike the masked fields. Reference and WhatsApp are
    // not required.
    if (c.endereco.trimmed().isEmpty()) r << QStringLiteral("Endereço");
    return r;
}

Desfecho AtualizaContato(TDm &dm, qint64 membro, const ContatoAssociado &c, const QString &bairro,
                         const QString &cidade, const QString &tela)
{
    const QStringList faltam = ContatoIncompleto(c);
    if (!faltam.isEmpty()) return Desfecho::faltam(faltam);
    OpcoesGravacao o;
    o.form = tela;
    o.falha = QStringLiteral("Erro ao atualizar cadastro.");
    // The body may run more than once when the row is busy, so it builds the change anew on each
    // run and alters nothing outside itself.
    return ExecutaGravacaoRepetindo(dm, o, [&]() -> Desfecho {
        AlteracaoLinha a = AlteracaoDoRegistro(colunasContato(), QStringLiteral("pessoa"), QStringLiteral("pes_codigo"),
                                               membro, c.lido ? &*c.lido : nullptr, c);
        // Narrows the key to nature 1, the same condition the load and the date stamp use, so a
        // code of another nature is not touched.
        a.maisChave = {{QStringLiteral("pes_natureza"), 1}};
        // Leaving here keeps a refused change from being stamped as confirmed or reported in an
        // event.
        if (Desfecho d = GravaAlteracaoLinha(dm, a); !d.ok()) return d;
        dm.executa(QStringLiteral("update pessoa set pes_dtultatcad = ? where pes_natureza = 1 and pes_codigo = ?"),
                   {QDate::currentDate(), membro});
        // The record holds only the codes of district and city, so their names come from the
        // caller. Street, number and reference are put in capitals again to match what the column
        // table stores.
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("ATUALIZAÇÃO CADASTRAL"), false,
                          QStringLiteral("1"),
                          QStringLiteral("CEP : ") + c.cep + CrNotas + QStringLiteral("ENDEREÇO : ") + EmMaiusculas(c.endereco) +
                              CrNotas + QStringLiteral("Nº : ") + EmMaiusculas(c.numero) + CrNotas + QStringLiteral("BAIRRO : ") +
                              bairro + CrNotas + QStringLiteral("REFERÊNCIA : ") + EmMaiusculas(c.referencia) + CrNotas +
                              QStringLiteral("CIDADE : ") + cidade + CrNotas + QStringLiteral("FONE : ") + c.fone + CrNotas +
                              QStringLiteral("WHATSAPP : ") + c.whatsapp);
        return Desfecho::feito(QStringLiteral("Cadastro atualizado com sucesso."));
    });
}

// Leaves pes_dtultatcad as it was, so a cancelled check does not pass for a confirmation.
Desfecho CancelaAtualizacaoContato(TDm &dm, qint64 membro, const QString &tela)
{
    return ExecutaGravacao(dm, tela, [&]() -> Desfecho {
        GravaEventoPessoa(QString::number(membro), tela, QStringLiteral("CANCELAMENTO DE ATUALIZAÇÃO"), false,
                          QStringLiteral("0"),
                          QStringLiteral("USUÁRIO CLICOU NO BOTÃO CANCELAR NÃO ATUALIZANDO ASSIM O CADASTRO."));
        return Desfecho::feito();
    });
}

}  // namespace velkor
