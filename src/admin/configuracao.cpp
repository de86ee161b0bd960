/*
 * Moves the single settings row between the database and a Configuracao record. Four tables pair a
 * column name with a pointer to the member that holds it, and both the load and the save loop over
 * these same tables, so the two directions cannot drift apart. Only the monitor's hour and the SMS
 * address are handled outside the tables, because they need a conversion of their own.
 * ConfirmaConfiguracao checks the values first and then runs GravaConfiguracao inside
 * ExecutaGravacao; GravaConfiguracao itself checks no value.
 */
#include "admin/configuracao.h"

#include "core/base/cifra.h"
#include "core/database/colunas.h"
#include "core/database/linhas.h"
#include "core/database/dm.h"
#include "core/base/erros.h"
#include "core/base/locale.h"
#include "core/database/gravacao.h"
#include "core/database/listagem.h"
#include "core/base/sqlliterals.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTime>

#include <variant>

namespace velkor {

namespace {

// How a column is written: integers with 0 as null or as 0, flags, pictures.
struct CampoInteiro {
    // With zeroNulo set, a 0 is written as null; without it the 0 is stored as a number. Reading
    // does not need the distinction, since toInt() turns a null into 0 as well.
    const char *coluna;
    int Configuracao::*membro;
    bool zeroNulo;
};
struct CampoFlag {
    const char *coluna;
    bool Configuracao::*membro;
};
struct CampoImagem {
    const char *coluna;
    QByteArray Configuracao::*membro;
};

// A new integer setting needs only its member and a line here: the load and the save both pick it
// up. The last value of the line decides whether 0 means "none" (the plc columns and
// cfg_qtdediaatcad) or is a value to keep.
const CampoInteiro camposInteiros[] = {
    {"cfg_plcmensalidade", &Configuracao::plcMensalidade, true},
    {"cfg_plctxadesao", &Configuracao::plcTxAdesao, true},
    {"cfg_plcremocao", &Configuracao::plcRemocao, true},
    {"cfg_plcfuneral", &Configuracao::plcFuneral, true},
    {"cfg_plctarbancaria", &Configuracao::plcTarBancaria, true},
    {"cfg_plcabona", &Configuracao::plcAbona, true},
    {"cfg_plcemprestimo", &Configuracao::plcEmprestimo, true},
    {"cfg_plcreneg", &Configuracao::plcReneg, true},
    {"cfg_qtdediaatcad", &Configuracao::qtdeDiaAtCad, true},
    {"cfg_tpimpreqmedica", &Configuracao::tpImpReqMedica, false},
    {"cfg_qtdepclaut", &Configuracao::qtdePclAut, false},
    {"cfg_qtdepclimpcarne", &Configuracao::qtdePclImpCarne, false},
    {"cfg_idadelimite", &Configuracao::idadeLimite, false},
    {"cfg_tpagendamento", &Configuracao::tpAgendamento, false},
    {"cfg_tpordemcarne", &Configuracao::tpOrdemCarne, false},
    {"cfg_permlctoretroativo", &Configuracao::permLctoRetroativo, false},
    {"cfg_qtdepclmon", &Configuracao::qtdePclMon, false},
};

// Written as 1 or 0; on reading, any number other than 0 counts as true and a null as false.
const CampoFlag camposFlag[] = {
    {"cfg_cxnegativo", &Configuracao::cxNegativo},
    {"cfg_recaposrec", &Configuracao::recAposRec},
    {"cfg_imprecmen", &Configuracao::impRecMen},
    {"cfg_infadrelfec", &Configuracao::infAdRelFec},
    {"cfg_cpfobrigatorio", &Configuracao::cpfObrigatorio},
    {"cfg_descrecebimento", &Configuracao::descRecebimento},
    {"cfg_modagenda", &Configuracao::modAgenda},
    {"cfg_modfuntalivex", &Configuracao::modFuntalivex},
    {"cfg_modconvenio", &Configuracao::modConvenio},
    {"cfg_modvenda", &Configuracao::modVenda},
    {"cfg_dtconctransf", &Configuracao::dtConcTransf},
    {"cfg_permitetrocaconvenio", &Configuracao::permiteTrocaConvenio},
    {"cfg_smsboasvindas", &Configuracao::smsBoasVindas},
    {"cfg_permitealtcarencia", &Configuracao::permiteAltCarencia},
    {"cfg_buscartodosassociados", &Configuracao::buscarTodosAssociados},
    {"cfg_reaberturacaixa", &Configuracao::reaberturaCaixa},
    {"cfg_hrexpediente", &Configuracao::hrExpediente},
    {"cfg_appcliente", &Configuracao::appCliente},
    {"cfg_dtvctodiamovcc", &Configuracao::dtVctoDiaMovCc},
};

// Texts; empty is stored as null.
struct CampoTexto {
    const char *coluna;
    QString Configuracao::*membro;
};
const CampoTexto camposTexto[] = {
    {"cfg_prtfilho", &Configuracao::prtFilho},
    {"cfg_codcliente", &Configuracao::codCliente},
    {"cfg_preconsulta", &Configuracao::preConsulta},
};

// The bytes go in and out untouched, with no decoding or change of picture format.
const CampoImagem camposImagem[] = {
    {"cfg_logo", &Configuracao::logo},
    {"cfg_imaux", &Configuracao::imAux},
    {"cfg_imreqmedica", &Configuracao::imReqMedica},
};

QString col(const char *nome) { return QString::fromLatin1(nome); }

// The mask edit "99:99:99" left blank reads as separators only.
bool horaVazia(const QString &hora)
{
    // For example "  :  :  " leaves only blanks and counts as empty, while "12:  :  " leaves "12"
    // and does not, so a half-typed hour still reaches the validity check in ConfirmaConfiguracao.
    QString t = hora;
    t.remove(u':');
    return t.trimmed().isEmpty();
}

}  // namespace

std::optional<Configuracao> CarregaConfiguracao(TDm &dm)
{
    QSqlQuery q = dm.executa(QStringLiteral("select * from config where cfg_codigo = 1"));
    if (!ProximaLinha(dm, q)) return std::nullopt;
    Configuracao cfg;
    // The column is looked up by name in the "select *", so the order of the columns in the
    // database does not matter. A null integer arrives as 0.
    for (const auto &c : camposInteiros) cfg.*c.membro = q.value(col(c.coluna)).toInt();
    for (const auto &c : camposFlag) cfg.*c.membro = q.value(col(c.coluna)).toInt() != 0;
    for (const auto &c : camposImagem) cfg.*c.membro = q.value(col(c.coluna)).toByteArray();
    for (const auto &c : camposTexto) cfg.*c.membro = q.value(col(c.coluna)).toString();
    cfg.horaMon = q.value(QStringLiteral("cfg_horamon")).toString();
    // Deciphered with "D" here and enciphered with "C" in GravaConfiguracao: the two calls must
    // stay a pair, or the address would change with each load and save.
    cfg.webSms = Criptografa(QStringLiteral("D"), q.value(QStringLiteral("cfg_websms")).toString());
    return cfg;
}

void GravaConfiguracao(TDm &dm, const Configuracao &cfg)
{
    ColunasValores colunas;
    for (const auto &c : camposInteiros) {
        const int v = cfg.*c.membro;
        // So plcFuneral = 0 goes out as null, but idadeLimite = 0 goes out as 0.
        colunas.emplace_back(col(c.coluna), (v == 0 && c.zeroNulo) ? QVariant() : QVariant(v));
    }
    for (const auto &c : camposFlag) colunas.emplace_back(col(c.coluna), QVariant(cfg.*c.membro ? 1 : 0));
    for (const auto &c : camposImagem) {
        const QByteArray &imagem = cfg.*c.membro;
        // The null for an empty picture carries the byte array type, unlike the untyped nulls of
        // the other columns.
        colunas.emplace_back(col(c.coluna), imagem.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(imagem));
    }
    for (const auto &c : camposTexto) {
        const QString &texto = cfg.*c.membro;
        // Trimming serves only the test for blank; a text with content is written as the record
        // holds it.
        colunas.emplace_back(col(c.coluna), texto.trimmed().isEmpty() ? QVariant() : QVariant(texto));
    }
    // A blank mask must be caught here, since its separators would otherwise count as text.
    colunas.emplace_back(QStringLiteral("cfg_horamon"), horaVazia(cfg.horaMon) ? QVariant() : TextoValor(cfg.horaMon, true));
    colunas.emplace_back(QStringLiteral("cfg_websms"), TextoValor(Criptografa(QStringLiteral("C"), cfg.webSms), true));

    const ComandoSql c = ComandoAlteracao(QStringLiteral("config"), colunas, QStringLiteral("cfg_codigo"), 1);
    // The update never inserts, so a missing row 1 shows only in the count of changed rows.
    // Throwing here keeps ConfirmaConfiguracao from reporting success for a save that stored
    // nothing.
    if (dm.executaComando(c.sql, c.valores) != 1)
        throw ErroBanco(QStringLiteral("A linha de configuração (cfg_codigo = 1) não existe."), c.sql);
}

// The checks run before the transaction opens and stop at the first one that fails, so the user
// sees one refusal at a time.
Desfecho ConfirmaConfiguracao(TDm &dm, const Configuracao &cfg)
{
    // The log gets the statement without its values: they hold the pictures
    // and the enciphered SMS address.
    OpcoesGravacao o;
    o.form = QStringLiteral("FrmConfiguracao");
    o.falha = QStringLiteral("Erro ao confirmar as configurações.");
    // Negative counts are refused together with 0; a fresh record passes with its default of 12.
    if (cfg.qtdePclImpCarne <= 0)
        return Desfecho::recusado(QStringLiteral("Informe quantas parcelas são impressas em cada carnê (\"Parcelas por "
                                                 "carnê\"): com 0 nenhum carnê é impresso."));
    // A blank list is accepted and stored as null. Otherwise the text must be one CodigosDaLista
    // can read, and the limit of 100 counts every character typed, commas and blanks included.
    if (cfg.prtFilho.size() > 100 || (!cfg.prtFilho.trimmed().isEmpty() && !CodigosDaLista(cfg.prtFilho)))
        return Desfecho::recusado(QStringLiteral("\"Parentescos de filho\" aceita apenas códigos de parentesco "
                                                 "separados por vírgula, por exemplo 3,4."));
    // The monitor's time of day as "hh:mm:ss": an hour 25 or minutes 70 are no time.
    if (!horaVazia(cfg.horaMon) && !QTime::fromString(cfg.horaMon.trimmed(), QStringLiteral("hh:mm:ss")).isValid())
        return Desfecho::recusado(MensagemHoraInvalida(QStringLiteral("Hora do monitor"), cfg.horaMon));
    // The code is optional: an empty one passes and becomes null.
    if (cfg.codCliente.trimmed().size() > 30)
        return Desfecho::recusado(QStringLiteral("\"Código do cliente\" tem no máximo 30 caracteres."));
    // An ErroBanco thrown by GravaConfiguracao surfaces inside this call, which turns it into the
    // message in o.falha.
    return ExecutaGravacao(dm, o, [&] {
        GravaConfiguracao(dm, cfg);
        return Desfecho::feito(QStringLiteral("Configuração realizada com sucesso."));
    });
}

}  // namespace velkor
