// What the main window does with the database: configuration and company
// loads, the cash-desk gate, the collector's rescheduled titles and the close.

#include "core/shell/velkor.h"

#include "core/base/cifra.h"
#include "core/database/dm.h"
#include "core/database/linhas.h"
#include "core/database/gravacao.h"
#include "core/base/instalacao.h"
#include "core/database/listagem.h"
#include "core/base/locale.h"
#include "core/base/mensagem.h"
#include "core/base/programa.h"
#include "core/base/sessao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

namespace velkor {

namespace {
// Goes through text, so null, an absent column, blanks and anything that is not a whole number all
// give 0: " 12 " reads as 12, but "12.50" as 0. Callers can't tell a stored 0 from a missing
// value.
int inteiro(const QSqlRecord &r, const char *campo)
{
    bool ok = false;
    const int v = r.value(QLatin1String(campo)).toString().trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Columns that arrive as bytes are decoded as UTF-8 explicitly; null becomes an empty string.
QString texto(const QSqlRecord &r, const char *campo)
{
    const QVariant v = r.value(QLatin1String(campo));
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString decifrado(const QString &cifrado) { return Criptografa(QStringLiteral("D"), cifrado); }
}  // namespace

// One shared object, built on the first call. Callers get a reference, so what one of them sets is
// seen by all later ones.
GanchosPrincipal &ganchosPrincipal()
{
    static GanchosPrincipal g;
    return g;
}

// Tells whether the user may go on, and shows the reason itself when there is a text for it;
// callers need no message of their own. It reads the session's user, so the login must have filled
// InfoUsuario.
bool PassaPortao(PortaoItem portao)
{
    const auto &u = sessao().InfoUsuario;
    switch (portao) {
    case PortaoItem::Nenhum:
        return true;
    case PortaoItem::CaixaModo1:
        // Users of another cash-desk mode pass without any check; mode 1 falls through to the same
        // test as Caixa.
        if (u.Usr_TpCaixa != 1) return true;
        [[fallthrough]];
    case PortaoItem::Caixa: {
        const int estado = VerificaSituacaoCaixa();
        const QString msg = MensagemPortaoCaixa(estado, QDate::currentDate());
        if (!msg.isEmpty()) Mensagem(msg, MsgInformacao);
        // The state alone decides, not the message: a state other than 0 refuses even when its
        // text is empty.
        return estado == 0;
    }
    case PortaoItem::Abertura: {
        // The list serves both as test and as message. It comes first, so a desk it reports stops
        // the opening before today's state is looked at.
        const QString abertos = ListaCaixasAbertos(u.Usr_Codigo);
        if (!abertos.isEmpty()) {
            Mensagem(abertos, MsgInformacao);
            return false;
        }
        const int estado = VerificaSituacaoCaixa();
        const QString msg = MensagemAberturaCaixa(estado, QDate::currentDate());
        if (!msg.isEmpty()) Mensagem(msg, MsgInformacao);
        // Opening needs state 2 where the Caixa gate needs 0, so one state can't satisfy both.
        return estado == 2;
    }
    }
    // Reached only by a value outside the enum, which is refused.
    return false;
}

QString ArquivoImagemRequisicao() { return QDir(PastaDadosUsuario()).filePath(QStringLiteral("im.bmp")); }

// Refills the session's configuration and its InfoMail, and returns the module switches
// separately, as they are not kept in the session. If row 1 is missing, configuration and switches
// stay at their defaults, but the mail settings are still filled.
ModulosConfig CarregaConfSessao()
{
    ModulosConfig modulos;
    QSqlQuery q = Dm().executa(QStringLiteral(
        "select current_date as dtatual, cfg_plcmensalidade, cfg_plcfuneral, cfg_plcremocao, cfg_plctxadesao, "
        "cfg_plcreneg, cfg_plcemprestimo, cfg_plctarbancaria, cfg_qtdepclaut, cfg_idadelimite, cfg_descrecebimento, "
        "cfg_hrexpediente, cfg_prtfilho, cfg_codcliente, cfg_websms, cfg_cpfobrigatorio, cfg_modagenda, "
        "cfg_appcliente, cfg_plcabona, cfg_cxnegativo, cfg_preconsulta, cfg_tpagendamento, cfg_smsboasvindas, "
        "cfg_versao, cfg_buscartodosassociados, cfg_reaberturacaixa, cfg_permlctoretroativo, cfg_qtdepclimpcarne, "
        "cfg_qtdediaatcad, cfg_permitealtcarencia, cfg_imprecmen, cfg_tpordemcarne, cfg_dtvctodiamovcc, "
        "cfg_dtconctransf, cfg_modvenda, cfg_modconvenio, cfg_modfuntalivex, cfg_imreqmedica from config where cfg_codigo = 1"));
    // c refers to the session's own object, so the two values must be saved before the reset below
    // wipes them. The reset keeps settings of an earlier load from surviving when no row comes
    // back.
    TInfoCfg &c = sessao().InfoCfg;
    const int versao = c.Cfg_VersaoSistema;
    const QString registro = c.Cfg_registro;
    c = TInfoCfg();
    c.Cfg_VersaoSistema = versao;  // set by the main window, not a column
    c.Cfg_registro = registro;     // from the update service, not a column
    if (ProximaLinha(Dm(), q)) {
        const QSqlRecord r = q.record();
        // The date comes from the database server, not from this computer's clock.
        c.cfg_dtatual = r.value(QStringLiteral("dtatual")).toDate();
        c.Cfg_PclRecebimento = inteiro(r, "cfg_plcmensalidade");
        c.Cfg_PclFuneral = inteiro(r, "cfg_plcfuneral");
        c.Cfg_PclRemocao = inteiro(r, "cfg_plcremocao");
        c.Cfg_PclTxAdesao = inteiro(r, "cfg_plctxadesao");
        c.Cfg_PlcRenegociacao = inteiro(r, "cfg_plcreneg");
        c.Cfg_PlcEmprestimo = inteiro(r, "cfg_plcemprestimo");
        c.Cfg_PlcTarBancaria = inteiro(r, "cfg_plctarbancaria");
        c.Cfg_QtdePclAut = inteiro(r, "cfg_qtdepclaut");
        c.Cfg_idadeLimite = inteiro(r, "cfg_idadelimite");
        c.Cfg_DescontoRec = inteiro(r, "cfg_descrecebimento");
        c.Cfg_HrExpediente = inteiro(r, "cfg_hrexpediente");
        c.Cfg_PrtFilho = texto(r, "cfg_prtfilho");
        c.Cfg_CodCLiente = texto(r, "cfg_codcliente");
        c.Cfg_wsSms = decifrado(texto(r, "cfg_websms"));
        c.Cfg_cpfObrigatorio = inteiro(r, "cfg_cpfobrigatorio");
        c.Cfg_ModAgenda = inteiro(r, "cfg_modagenda");
        c.Cfg_ModAppCliente = inteiro(r, "cfg_appcliente");
        c.Cfg_plcAbonoPcl = inteiro(r, "cfg_plcabona");
        c.Cfg_fechaCaixaNeg = inteiro(r, "cfg_cxnegativo");
        c.Cfg_PreConsulta = texto(r, "cfg_preconsulta");
        c.Cfg_TpAgendamento = inteiro(r, "cfg_tpagendamento");
        c.Cfg_SmsBoasVindas = inteiro(r, "cfg_smsboasvindas");
        // This is the version stored in the database; Cfg_VersaoSistema, kept above, is a separate
        // value.
        c.Cfg_VerLocBd = inteiro(r, "cfg_versao");
        c.Cfg_TrazerTodosAssoc = inteiro(r, "cfg_buscartodosassociados");
        c.Cfg_ReaberturaCaixa = inteiro(r, "cfg_reaberturacaixa");
        c.Cfg_PermLctoRetroativo = inteiro(r, "cfg_permlctoretroativo");
        c.Cfg_QtdePclImpCarne = inteiro(r, "cfg_qtdepclimpcarne");
        c.Cfg_QtdeDiaAtCad = inteiro(r, "cfg_qtdediaatcad");
        c.Cfg_AltDtCarencia = inteiro(r, "cfg_permitealtcarencia");
        c.Cfg_ImpReciboRec = inteiro(r, "cfg_imprecmen");
        c.Cfg_tpOrdemCarne = inteiro(r, "cfg_tpordemcarne");
        c.Cfg_DtVctoDiaMovCc = inteiro(r, "cfg_dtvctodiamovcc");
        c.Cfg_DtConcTransf = inteiro(r, "cfg_dtconctransf");
        modulos.funeral = inteiro(r, "cfg_modfuntalivex") != 0;
        modulos.convenio = inteiro(r, "cfg_modconvenio") != 0;
        modulos.venda = inteiro(r, "cfg_modvenda") != 0;

        // The image is written only while the file does not exist; a file already there stays,
        // even if the column holds another image. If the file can't be opened, loading goes on
        // without it.
        const QByteArray imagem = r.value(QStringLiteral("cfg_imreqmedica")).toByteArray();
        const QString arquivo = ArquivoImagemRequisicao();
        if (!imagem.isEmpty() && !QFileInfo::exists(arquivo)) {
            QFile f(arquivo);
            if (f.open(QIODevice::WriteOnly)) f.write(imagem);
        }
    }

    // These mail settings come from the installation's own values, not from the config row. The
    // company's mail account is a separate one, filled by CarregaEmpSessao.
    Sessao &s = sessao();
    TInfoMail &m = s.InfoMail;
    m.Mail_Port = 587;
    m.Mail_host = Instalacao::valor(QStringLiteral("correio/servidor")).toString();
    m.Mail_userName = Instalacao::valor(QStringLiteral("correio/usuario")).toString();
    m.Mail_password = Instalacao::valor(QStringLiteral("correio/senha")).toString();
    m.Mail_Adress = QStringLiteral("VELKOR informa");
    m.Mail_text = m.Mail_userName;
    m.Mail_SSL = false;
    m.Mail_TLS = true;
    return modulos;
}

// Loads the company of the logged-in user, so Usr_EmpCodigo must be set before the call. Returns
// the emp_fantasia text, or an empty string when no row is found; the inner join means that a
// company without a matching city counts as not found.
QString CarregaEmpSessao()
{
    QSqlQuery q = Dm().executa(
        QStringLiteral("select a.*, coalesce(a.emp_vlrremocao,0) as vlrremocao, coalesce(a.emp_vlrtxadesao,0) as "
                       "vlrtxadesao, b.cid_descricao, b.cid_uf from empresa a inner join cidade b on (a.cid_codigo = "
                       "b.cid_codigo) where a.emp_codigo = ?"),
        {sessao().InfoUsuario.Usr_EmpCodigo});
    TInfoEmp &e = sessao().InfoEmp;
    TInfoMailCliente &m = sessao().InfoMailCliente;
    // Both are cleared before the fetch, so a failed lookup leaves them empty and not with the
    // previous company's data.
    e = TInfoEmp();
    m = TInfoMailCliente();
    if (!ProximaLinha(Dm(), q)) return {};
    const QSqlRecord r = q.record();
    e.Emp_Razao = texto(r, "emp_razao");
    // The separator is added even if a part is empty: "Rua A" and "10" give "Rua A, 10", and
    // without a number "Rua A, " remains.
    e.Emp_Logradouro = texto(r, "emp_endereco") + QStringLiteral(", ") + texto(r, "emp_numero");
    e.Emp_Bairro = texto(r, "emp_bairro");
    e.Emp_Fone = texto(r, "emp_fone");
    e.Emp_CidadeUF = texto(r, "cid_descricao") + QStringLiteral(" - ") + texto(r, "cid_uf");
    e.Emp_Cep = texto(r, "emp_cep");
    e.Emp_Parametro = texto(r, "emp_parametro");
    e.Emp_cnpj = texto(r, "emp_cnpj");
    e.Emp_Cidade = texto(r, "cid_descricao");
    e.Emp_UF = texto(r, "cid_uf");
    // Reads the coalesced alias and not the raw column from a.*, so a null amount arrives as 0.
    e.Emp_VlrTxAdesao = Money::fromVariant(r.value(QStringLiteral("vlrtxadesao")));
    e.Emp_VlrRemocao = Money::fromVariant(r.value(QStringLiteral("vlrremocao")));
    e.Emp_ModGuiaConsulta = inteiro(r, "emp_guiaconsulta");
    e.Emp_geradorAssoc = texto(r, "emp_geradorassoc");
    e.Chs_padrao = inteiro(r, "chs_padrao");
    e.Chs_Devolvido = inteiro(r, "chs_devolvido");
    e.Chs_transito = inteiro(r, "chs_transito");
    e.Chs_baixado = inteiro(r, "chs_baixado");
    e.Chs_repasse = inteiro(r, "chs_repasse");
    e.Ctc_codigo = inteiro(r, "ctc_codigo");
    e.Emp_AlteraTxAdesao = inteiro(r, "emp_alteratxadesao");
    e.Emp_DocAuxAssociado = inteiro(r, "emp_docauxassociado");
    // A company that never set its receipt copies prints one.
    e.Emp_qtdeViaRecibo =
        r.value(QStringLiteral("emp_qtdeviarecibo")).isNull() ? 1 : inteiro(r, "emp_qtdeviarecibo");

    m.Mail_Port = inteiro(r, "emp_mailporta");
    m.Mail_host = texto(r, "emp_mailsmtp");
    m.Mail_userName = texto(r, "emp_mailusuario");
    m.Mail_password = decifrado(texto(r, "emp_mailsenha"));
    // Uses Emp_Razao, so the company fields have to be filled first.
    m.Mail_Adress = e.Emp_Razao + QStringLiteral(" INFORMA ");
    m.Mail_text = m.Mail_userName;
    m.Mail_SSL = inteiro(r, "emp_mailssl") != 0;
    m.Mail_TLS = inteiro(r, "emp_mailtls") != 0;
    return texto(r, "emp_fantasia");
}

// Looks for a desk with status 0 whatever its opening date, so one left open on an earlier day
// counts as well. A single fetched row is enough for the answer.
bool ExisteCaixaAberto(int usrCodigo)
{
    QSqlQuery q = Dm().executa(QStringLiteral("select cai_dtabertura from caixa where col_codigo = ? and cai_status = 0"),
                               {usrCodigo});
    return ProximaLinha(Dm(), q);
}

void MarcaDeslogado(int usrCodigo)
{
    // Waits for a save of his row at the same moment; a failure is in the error log.
    ExecutaGravacaoRepetindo(Dm(), OpcoesGravacao{.form = QStringLiteral("FrmVelkor")}, [&] {
        // Only where this connection holds it: one a login elsewhere took over is that session's.
        Dm().executa(QStringLiteral("update colaborador set col_logado = 0 where col_codigo = ? and "
                                    "(col_logadoconexao is null or col_logadoconexao = current_connection)"),
                     {usrCodigo});
        // Reports success even if the update matched no row, since a login held by another
        // connection is meant to stay. Running the block again does no harm: it only sets the same
        // 0.
        return Desfecho::feito();
    });
}

}  // namespace velkor
